#pragma once
// The x87's 80-bit extended number for machines whose long double is another
// type (arm64's binary128, armhf's double). It is kept in the x87's own layout,
// and MPFR does every operation at 64 bits with the x87's exponent range and
// subnormals, rounded to nearest even, so each result is the x87's bit for bit.
// NaNs aside: the x87 makes an invalid operation (0/0, ∞ − ∞, √−1) its default
// NaN, whose sign bit is set, and carries an operand NaN's sign on; here every
// NaN is the one positive quiet NaN. So a NaN's sign is no result: fixed()
// writes every NaN "Nan", and nothing else the program writes looks at it.
// See calc/extended.h.
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "calc/x87format.h"

namespace calc {

class EmulatedExtended {
public:
    EmulatedExtended() = default;  // +0
    // Exact: every integer of up to 64 bits, whatever its type, and every
    // double is an extended number. A wider integer does not compile, and a
    // long double is refused: it is the platform's own type (arm64's binary128,
    // armhf's double), whose values and arithmetic are not the x87's.
    template <std::integral I>
        requires(sizeof(I) <= sizeof(std::int64_t))
    EmulatedExtended(I v)
        : EmulatedExtended(
              fromInteger(static_cast<std::conditional_t<std::is_signed_v<I>, std::int64_t, std::uint64_t>>(v))) {}
    EmulatedExtended(double v);
    EmulatedExtended(long double v) = delete;

    // From and to the platform's long double, rounded to nearest even where
    // the other type is narrower: by name only, so that no formula passes
    // through it unseen (the tests compare with the x87's own long double).
    static EmulatedExtended fromLongDouble(long double v);
    long double toLongDouble() const;

    // The x87 layout: the 64-bit significand with its explicit integer bit, and
    // the sign with the 15-bit biased exponent.
    static EmulatedExtended fromBits(std::uint64_t significand, std::uint16_t signExponent);
    std::uint64_t significandBits() const { return significand_; }
    std::uint16_t signExponentBits() const { return signExponent_; }

    // A decimal text in the syntax strtold reads ("-1.5e-3"), correctly
    // rounded; beyond the range it is an infinity, as strtold gives.
    static EmulatedExtended fromDecimal(const std::string& text);

    friend EmulatedExtended operator+(EmulatedExtended a, EmulatedExtended b);
    friend EmulatedExtended operator-(EmulatedExtended a, EmulatedExtended b);
    friend EmulatedExtended operator*(EmulatedExtended a, EmulatedExtended b);
    friend EmulatedExtended operator/(EmulatedExtended a, EmulatedExtended b);
    friend EmulatedExtended operator-(EmulatedExtended a) {
        return fromBits(a.significand_, a.signExponent_ ^ x87format::kSignBit);
    }
    friend EmulatedExtended sqrt(EmulatedExtended a);
    friend EmulatedExtended fabs(EmulatedExtended a) {
        return fromBits(a.significand_, a.signExponent_ & x87format::kExponentField);
    }

    // IEEE comparisons: a NaN is unordered, -0 equals +0.
    friend bool operator==(EmulatedExtended a, EmulatedExtended b);
    friend bool operator<(EmulatedExtended a, EmulatedExtended b);
    friend bool operator<=(EmulatedExtended a, EmulatedExtended b) { return a < b || a == b; }
    friend bool operator>(EmulatedExtended a, EmulatedExtended b) { return b < a; }
    friend bool operator>=(EmulatedExtended a, EmulatedExtended b) { return b <= a; }

    friend bool signbit(EmulatedExtended a) { return (a.signExponent_ & x87format::kSignBit) != 0; }
    friend bool isnan(EmulatedExtended a) { return a.isSpecial() && (a.significand_ << 1) != 0; }
    friend bool isinf(EmulatedExtended a) { return a.isSpecial() && (a.significand_ << 1) == 0; }
    friend bool isfinite(EmulatedExtended a) { return !a.isSpecial(); }

private:
    static EmulatedExtended fromInteger(std::int64_t v);
    static EmulatedExtended fromInteger(std::uint64_t v);
    bool isSpecial() const { return (signExponent_ & x87format::kExponentField) == x87format::kExponentField; }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

// The friends above, for qualified calls too (calc::sqrt(x)).
EmulatedExtended sqrt(EmulatedExtended a);
EmulatedExtended fabs(EmulatedExtended a);
bool signbit(EmulatedExtended a);
bool isnan(EmulatedExtended a);
bool isinf(EmulatedExtended a);
bool isfinite(EmulatedExtended a);

} // namespace calc
