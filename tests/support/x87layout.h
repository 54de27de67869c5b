#pragma once
// The x87's 80-bit layout, as the tests build numbers from it: a 64-bit
// significand whose top bit is the integer bit, then the sign and a 15-bit
// exponent. Compiles on every architecture; only x86 has the layout natively.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "calc/extended.h"
#include "calc/x87format.h"

namespace x87 {

// The two fields of the layout: the significand, then sign and biased exponent.
struct Layout {
    std::uint64_t significand;
    std::uint16_t signExponent;
};

// The integer bit as the exponent field says: set for normal numbers, clear
// for zeros and subnormals (field 0). Other patterns the arithmetic never makes.
inline std::uint64_t withIntegerBit(std::uint64_t significand, std::uint16_t signExponent) {
    using namespace calc::x87format;
    return (signExponent & kExponentField) != 0 ? significand | kIntegerBit : significand & ~kIntegerBit;
}

// The number with this layout as T: the x87's own long double (x86 only) or
// the emulation.
template <class T = calc::Extended>
T fromLayout(std::uint64_t significand, std::uint16_t signExponent) {
    if constexpr (std::is_same_v<T, long double>) {
        static_assert(sizeof(T) >= 10, "the x87 80-bit layout in a long double is expected");
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &significand, 8);
        std::memcpy(bytes + 8, &signExponent, 2);
        long double x;
        std::memcpy(&x, bytes, sizeof x);
        return x;
    } else {
        return T::fromBits(significand, signExponent);
    }
}

// The layout of x, the native x87 long double (x86 only) or the emulation.
template <class T>
Layout layoutOf(T x) {
    if constexpr (std::is_same_v<T, long double>) {
        static_assert(sizeof(T) >= 10, "the x87 80-bit layout in a long double is expected");
        Layout l;
        std::memcpy(&l.significand, &x, 8);
        std::memcpy(&l.signExponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
        return l;
    } else {
        return {x.significandBits(), x.signExponentBits()};
    }
}

} // namespace x87
