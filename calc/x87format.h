#pragma once
// The x87's 80-bit extended format in numbers, for the code that takes its
// layout apart or builds one: a 64-bit significand whose top bit is the integer
// bit, then the sign bit and a 15-bit biased exponent field.
#include <cstdint>

namespace calc::x87format {

inline constexpr int kSignificandBits = 64;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint16_t kSignBit = 0x8000;
// The exponent field; all ones for the infinities and NaNs, 0 for zeros and subnormals.
inline constexpr std::uint16_t kExponentField = 0x7fff;
inline constexpr int kBias = 16383;
// A normal number is its significand times 2^(field - kBias - 63); a subnormal
// has the smallest normal's scale, its significand times 2^-16445.
inline constexpr int kSubnormalScale = kBias - 1 + kSignificandBits - 1;

} // namespace calc::x87format
