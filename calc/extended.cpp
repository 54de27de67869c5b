#include "calc/extended.h"

#include <bit>

#include "calc/x87format.h"

namespace calc {

#if CALC_LONG_DOUBLE_IS_X87
BinaryForm binaryForm(long double ax) {
    int e = 0;
    const long double fraction = std::frexp(ax, &e);  // ax = fraction·2^e, fraction in [0.5, 1)
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), e - 64};
}
#endif

BinaryForm binaryForm(EmulatedExtended ax) {
    const std::uint64_t significand = ax.significandBits();
    if (significand == 0) return {0, -64};
    using namespace x87format;
    const int biased = ax.signExponentBits() & kExponentField;
    // A subnormal has the same scale as the smallest normal (field 1).
    const int exponent = (biased == 0 ? 1 : biased) - kBias - (kSignificandBits - 1);
    const int shift = std::countl_zero(significand);
    return {significand << shift, exponent - shift};
}

} // namespace calc
