#pragma once
// The x87's 80-bit extended number for machines whose long double is another
// type (arm64's binary128, armhf's double). It is kept in the x87's own layout,
// and MPFR does every operation at 64 bits with the x87's exponent range and
// subnormals, rounded to nearest even, so each result is the x87's bit for bit
// (NaNs aside: they are all one quiet NaN here). See calc/extended.h.
#include <cstdint>
#include <string>

namespace calc {

class EmulatedExtended {
public:
    EmulatedExtended() = default;  // +0
    // Exact: every int, 64-bit integer and double is an extended number.
    EmulatedExtended(int v);
    EmulatedExtended(std::uint64_t v);
    EmulatedExtended(double v);
    // Rounded to nearest even where the platform's long double is wider.
    EmulatedExtended(long double v);

    // The x87 layout: the 64-bit significand with its explicit integer bit, and
    // the sign with the 15-bit biased exponent.
    static EmulatedExtended fromBits(std::uint64_t significand, std::uint16_t signExponent);
    std::uint64_t significandBits() const { return significand_; }
    std::uint16_t signExponentBits() const { return signExponent_; }

    // A decimal text in the syntax strtold reads ("-1.5e-3"), correctly
    // rounded; beyond the range it is an infinity, as strtold gives.
    static EmulatedExtended fromDecimal(const std::string& text);

    // The value in the platform's long double, rounded to nearest.
    explicit operator long double() const;

    friend EmulatedExtended operator+(EmulatedExtended a, EmulatedExtended b);
    friend EmulatedExtended operator-(EmulatedExtended a, EmulatedExtended b);
    friend EmulatedExtended operator*(EmulatedExtended a, EmulatedExtended b);
    friend EmulatedExtended operator/(EmulatedExtended a, EmulatedExtended b);
    friend EmulatedExtended operator-(EmulatedExtended a) { return fromBits(a.significand_, a.signExponent_ ^ 0x8000); }
    friend EmulatedExtended sqrt(EmulatedExtended a);
    friend EmulatedExtended fabs(EmulatedExtended a) { return fromBits(a.significand_, a.signExponent_ & 0x7fff); }

    // IEEE comparisons: a NaN is unordered, -0 equals +0.
    friend bool operator==(EmulatedExtended a, EmulatedExtended b);
    friend bool operator<(EmulatedExtended a, EmulatedExtended b);
    friend bool operator<=(EmulatedExtended a, EmulatedExtended b) { return a < b || a == b; }
    friend bool operator>(EmulatedExtended a, EmulatedExtended b) { return b < a; }
    friend bool operator>=(EmulatedExtended a, EmulatedExtended b) { return b <= a; }

    friend bool signbit(EmulatedExtended a) { return (a.signExponent_ & 0x8000) != 0; }
    friend bool isnan(EmulatedExtended a) { return a.isSpecial() && (a.significand_ << 1) != 0; }
    friend bool isinf(EmulatedExtended a) { return a.isSpecial() && (a.significand_ << 1) == 0; }
    friend bool isfinite(EmulatedExtended a) { return !a.isSpecial(); }

private:
    bool isSpecial() const { return (signExponent_ & 0x7fff) == 0x7fff; }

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
