// Formulas where calc::Extended is the emulation (arm64, armhf; amd64 with
// CALC_EMULATE_EXTENDED), type-checked by refused.sh and never run. The file as
// it is compiles without a warning: integers of every width and doubles become
// extended numbers exactly, and calc's functions take them. The line after
// each "#if REFUSED == __LINE__" must not compile there, the error on that
// line: each is a way for the platform's long double, another type there
// (arm64's binary128, armhf's double), to slip into a formula and round twice.
// Where long double is the x87's they all compile, so none fails for a typo.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "calc/extended.h"

// EMULATED_PATH is 1 or 0 as the test expects; a build that takes the other
// type checks nothing.
static_assert(std::is_same_v<calc::Extended, calc::EmulatedExtended> == EMULATED_PATH);

namespace calc {

// As formulas are written: unqualified inside namespace calc.
Extended formulas(std::int32_t pixels, std::int64_t wide, std::uint64_t bits, long double ld) {
    Extended x = 3040;
    x = Extended(pixels) * x + wide - bits;
    x = x + short{1} + 1u + 1l + 1ll + 1ul + 1ull + 'a' + std::int8_t{1} + std::uint16_t{1} + 0.5 + 0.5f;
    x = sqrt(2) + fabs(-3) + calc::sqrt(pixels) + calc::fabs(wide) + sqrt(0.5);
    static_assert(std::is_same_v<decltype(sqrt(2)), Extended>);
    static_assert(std::is_same_v<decltype(calc::fabs(bits)), Extended>);
    if (isnan(x) || isinf(x) || !isfinite(1) || signbit(wide)) x = binaryForm(fabs(x)).exponent;
    // The platform's long double by name only.
    ld = EmulatedExtended::fromLongDouble(ld).toLongDouble();
#if REFUSED == __LINE__
    x = 0.1L;
#endif
#if REFUSED == __LINE__
    x = x * 0.1L;
#endif
#if REFUSED == __LINE__
    x = ld;
#endif
#if REFUSED == __LINE__
    x = Extended(ld);
#endif
#if REFUSED == __LINE__
    ld = x;
#endif
#if REFUSED == __LINE__
    ld = static_cast<long double>(x);
#endif
#if REFUSED == __LINE__
    x = static_cast<double>(x);
#endif
#if REFUSED == __LINE__
    ld = calc::sqrt(2);
#endif
#if REFUSED == __LINE__
    x = calc::sqrt(2.0L);
#endif
#if REFUSED == __LINE__
    x = fabs(ld);
#endif
#if REFUSED == __LINE__
    x = isnan(ld) || isinf(ld) || isfinite(ld) || signbit(ld);
#endif
#if REFUSED == __LINE__
    x = binaryForm(ld).exponent;
#endif
#if REFUSED == __LINE__
    x = std::sqrt(x);
#endif
#if REFUSED == __LINE__
    x = static_cast<__int128>(wide) * wide;  // wider than 64 bits (no such type on armhf)
#endif
    return x;
}

} // namespace calc
