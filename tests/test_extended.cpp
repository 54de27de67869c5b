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
