#pragma once
// The program's real number, `Extended`: the x87's 80-bit extended type, a
// 64-bit significand, an exponent range up to about 1.19e4932 with subnormals
// below 3.4e-4932, every operation rounded to nearest even. The results must
// be the same to the last digit on every machine, so where the platform's long
// double is not that type (arm64's binary128, armhf's double), an emulation
// stands in for it. Write formulas with the operators and the functions below,
// unqualified inside namespace calc, and never with long double's own.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "calc/emulatedextended.h"

namespace calc {

// The one place the choice is made.
inline constexpr bool kLongDoubleIsX87 =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

using Extended = std::conditional_t<kLongDoubleIsX87, long double, EmulatedExtended>;

// The native type's counterparts of EmulatedExtended's functions, so that one
// unqualified call reads the same for either.
inline bool isnan(long double x) { return std::isnan(x); }
inline bool isinf(long double x) { return std::isinf(x); }
inline bool isfinite(long double x) { return std::isfinite(x); }
inline bool signbit(long double x) { return std::signbit(x); }
inline long double fabs(long double x) { return std::fabs(x); }
inline long double sqrt(long double x) { return std::sqrt(x); }

// A finite |x| as significand · 2^exponent, the significand's top bit set (zero
// is 0 · 2^-64), the form exact decimal digits are made from.
struct BinaryForm {
    std::uint64_t significand;
    int exponent;
};
BinaryForm binaryForm(long double ax);
BinaryForm binaryForm(EmulatedExtended ax);

} // namespace calc
