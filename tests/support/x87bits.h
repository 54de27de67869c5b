#pragma once
// The native x87 long double and calc::EmulatedExtended side by side, for the
// tests that check the emulation against the hardware (x86 only).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/emulatedextended.h"
#include "tests/support/x87layout.h"

namespace x87 {

static_assert(sizeof(long double) >= 10, "the x87 80-bit layout in a long double is expected");

inline calc::EmulatedExtended emulated(long double x) {
    const Layout l = layoutOf(x);
    return calc::EmulatedExtended::fromBits(l.significand, l.signExponent);
}

inline long double native(std::uint64_t significand, std::uint16_t signExponent) {
    return fromLayout<long double>(significand, signExponent);
}

// The same number bit for bit; any NaN matches any NaN (the x87's carry a
// sign and payload, the emulation's are all one).
inline bool same(long double want, calc::EmulatedExtended got) {
    if (std::isnan(want)) return isnan(got);
    const calc::EmulatedExtended w = emulated(want);
    return w.significandBits() == got.significandBits() && w.signExponentBits() == got.signExponentBits();
}

inline std::string describe(calc::EmulatedExtended x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04x:%016llx", x.signExponentBits(),
                  static_cast<unsigned long long>(x.significandBits()));
    return buf;
}

} // namespace x87
