// calc::Extended as formulas meet it, alike on every architecture: an integer
// of any width up to 64 bits becomes an extended number exactly, constructed
// and as the argument of calc's functions, never by way of the platform's
// long double (armhf's double holds 53 bits, not 64).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "calc/extended.h"
#include "tests/support/extended_values.h"

using calc::Extended;

namespace {

template <class I>
void expectExact(I v) {
    const std::string text = std::to_string(v);
    const Extended want = xt::dec(text);
    EXPECT_TRUE(xt::sameBits(want, Extended(v))) << text << ": " << xt::text(Extended(v));
    const Extended x = v;
    EXPECT_TRUE(xt::sameBits(want, x)) << text;
    EXPECT_TRUE(xt::sameBits(calc::fabs(want), calc::fabs(v))) << text;
    EXPECT_TRUE(xt::sameBits(calc::sqrt(calc::fabs(want)), calc::sqrt(calc::fabs(v)))) << text;
    EXPECT_TRUE(xt::sameBits(want * want, v * Extended(v))) << text;
}

template <class I>
void expectExactAtTheEnds() {
    using Limits = std::numeric_limits<I>;
    for (I v : {Limits::min(), Limits::max(), static_cast<I>(Limits::max() - 1), I{0}, I{1}}) expectExact(v);
}

} // namespace

TEST(Extended, IntegersOfEveryWidthAreExact) {
    expectExactAtTheEnds<signed char>();
    expectExactAtTheEnds<unsigned char>();
    expectExactAtTheEnds<short>();
    expectExactAtTheEnds<unsigned short>();
    expectExactAtTheEnds<int>();
    expectExactAtTheEnds<unsigned>();
    expectExactAtTheEnds<long>();
    expectExactAtTheEnds<unsigned long>();
    expectExactAtTheEnds<long long>();
    expectExactAtTheEnds<unsigned long long>();
    expectExact(std::int32_t{3040});  // a pixel count
    expectExact(std::int64_t{-9007199254740993});  // -(2^53 + 1): a double misses it
}

// The binary form fixed notation makes its digits from, at the ends of the
// layout, written out: a zero of either sign, the subnormals' scale (the
// smallest normal's, 2^-16445 for the significand's last bit), the step from
// the largest subnormal to the smallest normal, the largest value. Callers
// pass the magnitude, as fixed notation does.
TEST(Extended, BinaryFormAtTheEndsOfTheLayout) {
    using namespace calc::x87format;
    struct {
        const char* what;
        std::uint64_t significand;  // the layout
        std::uint16_t field;
        std::uint64_t formSignificand;  // significand · 2^exponent, top bit set
        int formExponent;
    } const rows[] = {
        {"zero", 0, 0, 0, -64},
        {"the smallest subnormal", 1, 0, kIntegerBit, -16445 - 63},
        {"the largest subnormal", kIntegerBit - 1, 0, ~std::uint64_t{0} << 1, -16445 - 1},
        {"the smallest normal", kIntegerBit, 1, kIntegerBit, -16382 - 63},
        {"one", kIntegerBit, kBias, kIntegerBit, -63},
        {"the largest", ~std::uint64_t{0}, kExponentField - 1, ~std::uint64_t{0}, 16383 - 63},
    };
    for (const auto& r : rows) {
        for (const std::uint16_t sign : {std::uint16_t{0}, kSignBit}) {
            const Extended x = x87::fromLayout(r.significand, static_cast<std::uint16_t>(sign | r.field));
            const calc::BinaryForm form = calc::binaryForm(calc::fabs(x));
            EXPECT_EQ(r.formSignificand, form.significand) << (sign ? "-" : "+") << r.what;
            EXPECT_EQ(r.formExponent, form.exponent) << (sign ? "-" : "+") << r.what;
        }
    }
}
