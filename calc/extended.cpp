#include "calc/extended.h"

#include <bit>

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
    const int biased = ax.signExponentBits() & 0x7fff;
    // A subnormal is its significand times 2^-16445, the same scale as the smallest normal's.
    const int exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
    const int shift = std::countl_zero(significand);
    return {significand << shift, exponent - shift};
}

} // namespace calc
