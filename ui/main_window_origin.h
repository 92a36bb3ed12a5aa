#pragma once

#include <QString>

#include "core/profile_origin.h"

namespace quelvar {

// What the window says about a node file's side file in its warnings: "" for one it took (or none),
// else why its unit was not taken. `nodeFile` as the file box names it.
QString OriginWarning(const OriginRead& origin, const QString& nodeFile);

}  // namespace quelvar
