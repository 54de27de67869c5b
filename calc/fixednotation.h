#pragma once
// Fixed notation: the one number-to-text rule for every real the window writes.
#include <string>

#include "calc/extended.h"

namespace calc {

// Largest count of decimals fixed() accepts.
inline constexpr int kMaxDecimals = 40;

// fixed(x, d): x written with exactly d digits after a "." (never the locale's
// separator), every integer digit, no grouping and no exponent. The exact binary
// value is rounded, halves away from zero, and the sign of x is always kept.
//   fixed(2.87297678L, 4) -> "2.8730"
//   fixed(87.25L, 1)      -> "87.3"      printf's "%.1Lf" gives "87.2" (ties to even)
//   fixed(-0.125L, 2)     -> "-0.13"
//   fixed(-0.00001L, 4)   -> "-0.0000"   the minus survives rounding to zero
//   fixed(-0.0L, 1)       -> "-0.0"
//   fixed(1e20L, 0)       -> "100000000000000000000"
//   fixed(+inf, 2) -> "+Inf"   fixed(-inf, 2) -> "-Inf"   fixed(nan, 2) -> "Nan"
// A NaN's sign is not written: 0/0 sets it on the x87 and not in the emulation
// (calc/emulatedextended.h), so that text would differ between machines.
// Magnitudes from 10^35 on would need dozens of integer digits; they take an
// exponent form instead: one digit, d decimals, "E", sign, at least two digits.
// The limit is on the exact value, and 10^35 is no extended number:
//   fixed(1e35L, 0)       -> "99999999999999999997871448567840768"   the nearest lies below
//   fixed(100000000000000000006878647822581760.0L, 0) -> "1E+35"   the next one up
//   fixed(1.25e35L, 1)    -> "1.2E+35"   the extended nearest 1.25e35 lies below it
//   fixed(-1e100L, 2)     -> "-1.00E+100"
// Throws std::out_of_range when d is outside 0 … kMaxDecimals.
std::string fixed(Extended x, int decimals);

} // namespace calc
