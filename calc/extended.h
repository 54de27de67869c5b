#pragma once
// The program's real number, `Extended`: the x87's 80-bit extended type, a
// 64-bit significand, an exponent range up to about 1.19e4932 with subnormals
// below 3.4e-4932, every operation rounded to nearest even. The results must
// be the same to the last digit on every machine, so where the platform's long
// double is not that type (arm64's binary128, armhf's double), an emulation
// stands in for it. Write formulas with the operators and the functions below,
// unqualified inside namespace calc, and never with long double's own.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "calc/emulatedextended.h"

// The one place the choice is made, for the preprocessor too: long double is
// the x87's where it has a 64-bit significand and a range up to 2^16384.
// CALC_EMULATE_EXTENDED takes the emulation there as well, so that amd64 can
// check what compiles on the emulated path (tests/compile).
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && !defined(CALC_EMULATE_EXTENDED)
#define CALC_LONG_DOUBLE_IS_X87 1
#else
#define CALC_LONG_DOUBLE_IS_X87 0
#endif

namespace calc {

inline constexpr bool kLongDoubleIsX87 = CALC_LONG_DOUBLE_IS_X87;

using Extended = std::conditional_t<kLongDoubleIsX87, long double, EmulatedExtended>;

#if CALC_LONG_DOUBLE_IS_X87
// The native type's counterparts of EmulatedExtended's functions, so that one
// unqualified call reads the same for either. Only here: on the emulated path
// they would take an integer or a long double into the platform's arithmetic
// (calc::sqrt(2) in binary128 on arm64, in double on armhf), rounding twice.
inline bool isnan(long double x) { return std::isnan(x); }
inline bool isinf(long double x) { return std::isinf(x); }
inline bool isfinite(long double x) { return std::isfinite(x); }
inline bool signbit(long double x) { return std::signbit(x); }
inline long double fabs(long double x) { return std::fabs(x); }
inline long double sqrt(long double x) { return std::sqrt(x); }
#endif

// A finite |x| as significand · 2^exponent, the significand's top bit set (zero
// is 0 · 2^-64), the form exact decimal digits are made from.
struct BinaryForm {
    std::uint64_t significand;
    int exponent;
};
#if CALC_LONG_DOUBLE_IS_X87
BinaryForm binaryForm(long double ax);
#endif
BinaryForm binaryForm(EmulatedExtended ax);

} // namespace calc
