#pragma once

#include <string>

namespace quelvar {

// Gives the file `to` the extended attributes of the file `from`, its POSIX access ACL among them
// (system.posix_acl_access), and removes those `from` has not (an ACL `to` took from its folder's
// default). Call it after the mode is set: an ACL sets the mode's group bits from its mask. False
// where an attribute cannot be set or removed (this user may not, the file system keeps none);
// failures of other kinds are thrown with the message for `name`.
bool CopyExtendedAttributes(int from, int to, const std::string& name);

}  // namespace quelvar
