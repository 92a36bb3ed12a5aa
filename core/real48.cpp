/*
 * Supplies the failure that a Real48 store throws on overflow.
 */
#include "core/real48.h"

#include "core/failure.h"

namespace quelvar {

void Real48::Overflow() { throw Failure(kFloatingPointOverflow); }

}  // namespace quelvar
