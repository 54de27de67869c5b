/*
 * Masks every floating-point trap, then clears flags already raised, in the calling thread.
 */
#include "calc/floatingpoint.h"

#include <cfenv>

namespace calc {

void quietFloatingPoint() {
    fedisableexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
}

} // namespace calc
