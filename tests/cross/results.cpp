// Every kind of result calc produces, for a fixed set of inputs, one line each:
// number entry (the value's exact binary form, or the error text), fixed
// notation at every count of decimals, the state's six texts or its overflow,
// and the arithmetic itself on operands over the whole extended range. Built
// for each architecture and run there (make check-cross); the outputs must be
// the same byte for byte as on amd64, whose x87 is the reference.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <string>
#include <type_traits>

#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/fixednotation.h"
#include "calc/floatingpoint.h"
#include "calc/numentry.h"
#include "calc/resulttexts.h"
#include "calc/scalestate.h"
#include "tests/support/x87layout.h"

using calc::Extended;

namespace {

// Any value the arithmetic makes: the integer bit agrees with the exponent.
Extended randomExtended(std::mt19937_64& rng) {
    const std::uint64_t significand = rng();
    const auto signExponent = static_cast<std::uint16_t>(rng());
    return x87::fromLayout(x87::withIntegerBit(significand, signExponent), signExponent);
}

// The exact value: sign, significand and power of two; every NaN alike.
std::string exact(Extended x) {
    if (calc::isnan(x)) return "nan";
    if (calc::isinf(x)) return calc::signbit(x) ? "-inf" : "+inf";
    const calc::BinaryForm b = calc::binaryForm(calc::fabs(x));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%c%016" PRIx64 "p%d", calc::signbit(x) ? '-' : '+', b.significand, b.exponent);
    return buf;
}

template <class F>
std::string orError(F f) {
    try {
        return f();
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

void numberEntry(std::mt19937_64& rng) {
    const char* const texts[] = {
        "7.8", " 4.65\n", "-2.5E-1", "5.", ".5", "206.265", "1e35", "1e-5000", "1e5000", "-1e5000", "7,8",
        "1.18973149535723176502e+4932", "1.18973149535723176508e+4932", "3.6451995318824746025e-4951", "1.8e-4951",
        "1.00000000000000000005421010862427522170037264004349708557128906250",
        "1.00000000000000000005421010862427522170037264004349708557128906251", "0e99999", "-0", "12a", "",
    };
    for (const char* text : texts)
        std::printf("strToFloat \"%s\": %s\n", text, orError([&] { return exact(calc::strToFloat(text)); }).c_str());
    for (int i = 0; i < 3000; ++i) {
        // One draw a statement: the order of a call's arguments differs between compilers.
        const std::uint64_t whole = rng() % 100000000000u, fraction = rng();
        const int exponent = static_cast<int>(rng() % 9900) - 4960;
        char text[80];
        std::snprintf(text, sizeof text, "%" PRIu64 ".%" PRIu64 "e%d", whole, fraction, exponent);
        std::printf("strToFloat %s: %s\n", text, orError([&] { return exact(calc::strToFloat(text)); }).c_str());
    }
}

void fixedNotation(std::mt19937_64& rng) {
    for (int i = 0; i < 3000; ++i) {
        const Extended x = randomExtended(rng);
        // Small magnitudes too, where the window's results lie.
        const std::string whole = std::to_string(rng() % 100000);
        const Extended y = calc::strToFloat(whole + "." + std::to_string(rng() % 100000));
        const int d = static_cast<int>(rng() % (calc::kMaxDecimals + 1));
        std::printf("fixed %s %d: %s\n", exact(x).c_str(), d, calc::fixed(x, d).c_str());
        std::printf("fixed %s %d: %s\n", exact(y).c_str(), d, calc::fixed(y, d).c_str());
    }
}

void stateResults(std::mt19937_64& rng) {
    for (int i = 0; i < 2000; ++i) {
        calc::ScaleState s;
        s.setStartValues();
        std::string pixel = std::to_string(rng() % 3000) + ".";
        pixel += std::to_string(rng() % 1000) + "e";
        pixel += std::to_string(static_cast<int>(rng() % 5) - 2 + (i % 50 == 0 ? 2470 : 0));
        std::string focal = std::to_string(i % 100 == 1 ? 0 : rng() % 5000) + ".";
        focal += std::to_string(rng() % 100);
        s.pxsize = calc::strToFloat(pixel);
        s.focallength = calc::strToFloat(focal);
        s.binning = static_cast<int>(1 + rng() % 4);
        s.pxwidth = static_cast<std::int32_t>(rng() % 20000);
        s.pxheight = static_cast<std::int32_t>(rng() % 20000);
        const std::string texts = orError([&] {
            s.calculate();
            const calc::ResultTexts t = calc::resultTexts(s);
            return t.scale + " | " + t.diagonal + " | " + t.searchradius + " | " + t.fieldofview + " | " +
                   t.radiusdegrees + " | " + t.seeing;
        });
        std::printf("state %s µm %s mm ×%s %d × %d: %s\n", pixel.c_str(), focal.c_str(), exact(s.binning).c_str(),
                    s.pxwidth, s.pxheight, texts.c_str());
    }
}

void arithmetic(std::mt19937_64& rng) {
    for (int i = 0; i < 10000; ++i) {
        const Extended a = randomExtended(rng);
        // Half the time a second operand of about the same size, so that sums cancel and round.
        const Extended b = rng() & 1 ? randomExtended(rng) : a * calc::strToFloat("1." + std::to_string(rng() % 1000));
        std::printf("%s %s: + %s - %s * %s / %s sqrt %s\n", exact(a).c_str(), exact(b).c_str(), exact(a + b).c_str(),
                    exact(a - b).c_str(), exact(a * b).c_str(), exact(a / b).c_str(), exact(calc::sqrt(a)).c_str());
    }
}

// Products just below the smallest normal, where a subnormal keeps a few bits
// fewer than 64: rounding twice (to 64 bits, then to those) is wrong there often.
void subnormals(std::mt19937_64& rng) {
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t high = std::uint64_t{1} << 63;
        const std::uint64_t sa = rng() | high, sb = rng() | high;
        const auto ea = static_cast<std::uint16_t>(1 + rng() % 4);
        const Extended a = x87::fromLayout(sa, ea), b = x87::fromLayout(sb, 16382);  // b in [0.5, 1)
        std::printf("%s %s: * %s\n", exact(a).c_str(), exact(b).c_str(), exact(a * b).c_str());
    }
}

} // namespace

int main() {
    calc::quietFloatingPoint();
    std::mt19937_64 rng(26);
    numberEntry(rng);
    fixedNotation(rng);
    stateResults(rng);
    arithmetic(rng);
    subnormals(rng);
}
