#pragma once
// Fixed notation, the window's two number-to-text rules: fixed() for every
// real it computes and writes, at a count of decimals, and pixelSizeText()
// for a camera's pixel size from the table, the shortest text that reads back.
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

// The shortest decimal text, with at least one decimal, that reads back as the
// table's double. After a camera load pxsize holds the table's double only when
// the edit's text did not change; otherwise it holds the value of this text
// (the extended nearest 4.65, not the double 4.65; the same for exact ones such as 9.0).
//   pixelSizeText(4.65) -> "4.65"   pixelSizeText(9.0) -> "9.0"   pixelSizeText(6.05) -> "6.05"
// Every finite double has its text, in fixed notation however large or small:
//   pixelSizeText(1e-300) -> "0.000…0001" (299 zeros behind the point, then the 1)
//   pixelSizeText(1e100)  -> "10000000000000000159…815104.0", the double's 101 integer digits
std::string pixelSizeText(double pxsize);

} // namespace calc
