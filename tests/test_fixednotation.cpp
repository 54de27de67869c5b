// Fixed notation against MPFR as the exact reference: the binary value is
// scaled exactly and rounded with mpfr_round, which takes halves away from zero.
// The pixel sizes' shortest texts against strtod: each reads back as its double.
#include <gtest/gtest.h>
#include <cstdint>  // before mpfr.h, for its uintmax_t functions
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "calc/fixednotation.h"
#include "tests/support/expect_error.h"
#include "tests/support/extended_values.h"

using calc::Extended;
using calc::fixed;
using xt::dec;

namespace {

std::string reference(Extended x, int decimals) {
    mpfr_t v;
    mpfr_init2(v, 512);  // m·10^40 needs under 200 bits: every step is exact
    xt::toMpfr(v, calc::fabs(x));
    for (int i = 0; i < decimals; ++i) mpfr_mul_ui(v, v, 10, MPFR_RNDN);
    mpfr_round(v, v);
    char* s = nullptr;
    mpfr_asprintf(&s, "%.0Rf", v);
    std::string digits(s);
    mpfr_free_str(s);
    mpfr_clear(v);
    if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
    // Appended in place: putting "." in front of a temporary string makes GCC
    // 12 on arm64 at -O3 warn (-Wrestrict) of an overlap that cannot happen.
    const std::size_t point = digits.size() - decimals;
    std::string out = calc::signbit(x) ? "-" : "";
    out.append(digits, 0, point);
    if (decimals > 0) out.append(".").append(digits, point);
    return out;
}

const Extended kInf = xt::infinity();
const Extended kNan = xt::nan();
const Extended kDenormMin = xt::denormMin();

struct Case {
    Extended x;
    int decimals;
    const char* text;
};

// The worked examples of fixednotation.h first, one a line as written there;
// then the ties around them: just below, on and just above, both signs.
const Case kCases[] = {
    {dec("2.87297678"), 4, "2.8730"},
    {dec("87.25"), 1, "87.3"},
    {dec("-0.125"), 2, "-0.13"},
    {dec("-0.00001"), 4, "-0.0000"},
    {dec("-0"), 1, "-0.0"},
    {dec("1e20"), 0, "100000000000000000000"},
    {kInf, 2, "+Inf"},
    {-kInf, 2, "-Inf"},
    {kNan, 2, "Nan"},
    {dec("1e35"), 0, "99999999999999999997871448567840768"},  // the extended nearest 10^35 lies below it
    {dec("100000000000000000006878647822581760"), 0, "1E+35"},  // the next one up is the first above
    {dec("1.25e35"), 1, "1.2E+35"},  // the nearest extended lies below 1.25e35
    {dec("-1e100"), 2, "-1.00E+100"},

    {xt::nextafter(dec("87.25"), 0), 1, "87.2"},
    {xt::nextafter(dec("87.25"), 100), 1, "87.3"},
    {dec("-87.25"), 1, "-87.3"},
    {xt::nextafter(dec("-87.25"), 0), 1, "-87.2"},
    {dec("0.125"), 2, "0.13"},
    {xt::nextafter(dec("0.125"), 0), 2, "0.12"},
    {dec("0.5"), 0, "1"},
    {dec("-0.5"), 0, "-1"},
    {dec("2.5"), 0, "3"},
    {xt::nextafter(dec("0.5"), 0), 0, "0"},
    {Extended(0), 0, "0"},
    {Extended(0), 3, "0.000"},
    {-kDenormMin, 2, "-0.00"},
    {dec("123456789012345678901234567890"), 2, "123456789012345678899921813504.00"},
    {dec("9e34"), 2, "90000000000000000001687183412953088.00"},  // above 2^116, still in full
    {dec("0.1"), 40, "0.1000000000000000000013552527156068805425"},
    {-kInf, 0, "-Inf"},
    {kNan, 4, "Nan"},
    {-kNan, 4, "Nan"},  // the x87's 0/0; the emulation's NaN is positive
    // From 10^35 on: exponent form. No value there is a decimal tie (it would
    // need a factor 5^54 in a 64-bit significand), so only the sides of one occur.
    {dec("1.35e35"), 1, "1.4E+35"},  // the nearest extended lies above 1.35e35
    {dec("9.96e40"), 1, "1.0E+41"},
    {xt::max(), 3, "1.190E+4932"},
};

} // namespace

TEST(FixedNotation, WorkedExamplesAndTies) {
    for (const Case& c : kCases) EXPECT_EQ(c.text, fixed(c.x, c.decimals)) << "x=" << xt::text(c.x) << " d=" << c.decimals;
}

TEST(FixedNotation, ReferenceAgreesOnTheFiniteCases) {
    // The table above was written by hand; the reference must reproduce its
    // full-form rows, or it is no reference.
    for (const Case& c : kCases)
        if (calc::isfinite(c.x) && calc::fabs(c.x) <= dec("1e35")) {
            EXPECT_EQ(c.text, reference(c.x, c.decimals)) << xt::text(c.x);
        }
}

TEST(FixedNotation, MatchesExactReferenceOnRandomValues) {
    std::mt19937_64 rng(20261215);
    std::uniform_int_distribution<int> decimals(0, calc::kMaxDecimals);
    // Denormals up to just below 10^35, which lies between 2^116 and 2^117.
    // Every fourth value is drawn from [2^116, 2^117) and kept below 10^35, the
    // longest full forms: a draw over all exponents almost never lands there.
    std::uniform_int_distribution<int> binaryExp(-16440, 117);
    const Extended limit = dec("1e35");
    const Extended topBinade = xt::ldexp(Extended(1), 116);
    int inTopBinade = 0;
    for (int i = 0; i < 4000; ++i) {
        const bool top = i % 4 == 0;
        const std::uint64_t significand = top ? rng() | std::uint64_t{1} << 63 : rng();
        Extended x = xt::ldexp(Extended(significand), (top ? 117 : binaryExp(rng)) - 64);
        if (!(calc::fabs(x) < limit)) continue;
        if (x >= topBinade) ++inTopBinade;
        if (rng() & 1) x = -x;
        int d = decimals(rng);
        ASSERT_EQ(reference(x, d), fixed(x, d)) << "x=" << xt::text(x) << " d=" << d;
    }
    EXPECT_GT(inTopBinade, 100) << "[2^116, 10^35) was hardly drawn";
}

TEST(FixedNotation, MatchesExactReferenceOnTies) {
    // k/2^j has j decimals exactly; at d = j - 1 it is a tie whenever k is odd.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 2000; ++i) {
        int j = 1 + static_cast<int>(rng() % 30);
        Extended x = xt::ldexp(Extended(std::uint64_t{rng() >> 20 | 1}), -j);
        if (rng() & 1) x = -x;
        ASSERT_EQ(reference(x, j - 1), fixed(x, j - 1)) << "x=" << xt::text(x);
    }
}

TEST(FixedNotation, ExponentFormMatchesReference) {
    std::mt19937_64 rng(35);
    const Extended limit = dec("1e35");
    for (int i = 0; i < 1000; ++i) {
        const Extended significand(std::uint64_t{rng() | 1ULL << 63});
        const Extended x = xt::ldexp(significand, 53 + static_cast<int>(rng() % 16300));
        if (!(x > limit) || calc::isinf(x)) continue;
        int d = static_cast<int>(rng() % 25);
        mpfr_t v;
        mpfr_init2(v, 64);
        xt::toMpfr(v, x);
        mpfr_exp_t e = 0;
        char* s = mpfr_get_str(nullptr, &e, 10, d + 1, v, MPFR_RNDN);
        std::string digits(s);
        mpfr_free_str(s);
        mpfr_clear(v);
        // Appended in place, as in reference().
        std::string expected(digits, 0, 1);
        if (d > 0) expected.append(".").append(digits, 1);
        expected.append(e - 1 < 10 ? "E+0" : "E+").append(std::to_string(e - 1));
        ASSERT_EQ(expected, fixed(x, d)) << "x=" << xt::text(x) << " d=" << d;
    }
}

TEST(FixedNotation, RejectsDecimalsOutOfRange) {
    EXPECT_THROW_MSG(fixed(Extended(1), -1), std::out_of_range, "fixed notation: decimals out of range");
    EXPECT_THROW_MSG(fixed(Extended(1), calc::kMaxDecimals + 1), std::out_of_range,
                     "fixed notation: decimals out of range");
}

TEST(PixelSizeText, IsShortestThatReadsBack) {
    struct {
        double pxsize;
        const char* text;
    } const rows[] = {{4.65, "4.65"}, {6.05, "6.05"}, {5.12, "5.12"}, {9.0, "9.0"}, {7.8, "7.8"},
                      {5.4, "5.4"},   {4.4, "4.4"},   {7.4, "7.4"},   {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto& r : rows) EXPECT_EQ(r.text, calc::pixelSizeText(r.pxsize));
}

// A fixed form longer than a small buffer must still be whole: the largest
// double has 309 integer digits, the smallest normal 17 significant digits
// behind 307 zeros.
TEST(PixelSizeText, OfEveryFiniteDoubleReadsBack) {
    using Limits = std::numeric_limits<double>;
    const std::string maxDigits = "17976931348623157081452742373170435679807056752584499659891747680315726078002853876"
                                  "05895586327668781715404589535143824642343213268894641827684675467035375169860499105"
                                  "76551282076245490090389328944075868508455133942304583236903222948165808559332123348"
                                  "274797826204144723168738177180919299881250404026184124858368";
    struct {
        double pxsize;
        std::string text;  // empty: the text is only read back
    } const rows[] = {
        {1e100, "10000000000000000159028911097599180468360808563945281389781327557747838772170381060813469985856815104.0"},
        {Limits::max(), maxDigits + ".0"},
        {-Limits::max(), "-" + maxDigits + ".0"},
        {1e-300, std::string("0.").append(299, '0').append("1")},
        {Limits::denorm_min(), std::string("0.").append(323, '0').append("5")},
        {-Limits::denorm_min(), std::string("-0.").append(323, '0').append("5")},
        {1e300, ""},
        {Limits::min(), ""},
        {-Limits::min(), ""},
        {std::nextafter(Limits::min(), 0.0), ""},  // the largest subnormal
    };
    for (const auto& r : rows) {
        const std::string text = calc::pixelSizeText(r.pxsize);
        SCOPED_TRACE(text);
        if (!r.text.empty()) {
            EXPECT_EQ(r.text, text);
        }
        char* end = nullptr;
        const double back = std::strtod(text.c_str(), &end);
        EXPECT_EQ(text.c_str() + text.size(), end);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r.pxsize), std::bit_cast<std::uint64_t>(back));
    }
}
