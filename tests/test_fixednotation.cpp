// Fixed notation against MPFR as the exact reference: the binary value is
// scaled exactly and rounded with mpfr_round, which takes halves away from zero.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "calc/fixednotation.h"

using calc::fixed;

namespace {

std::string reference(long double x, int decimals) {
    mpfr_t v;
    mpfr_init2(v, 512);  // m·10^40 needs under 200 bits: every step is exact
    mpfr_set_ld(v, std::fabs(x), MPFR_RNDN);
    for (int i = 0; i < decimals; ++i) mpfr_mul_ui(v, v, 10, MPFR_RNDN);
    mpfr_round(v, v);
    char* s = nullptr;
    mpfr_asprintf(&s, "%.0Rf", v);
    std::string digits(s);
    mpfr_free_str(s);
    mpfr_clear(v);
    if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string out = std::signbit(x) ? "-" : "";
    out += digits.substr(0, digits.size() - decimals);
    if (decimals > 0) out += "." + digits.substr(digits.size() - decimals);
    return out;
}

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNan = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kDenormMin = std::numeric_limits<long double>::denorm_min();

struct Case {
    long double x;
    int decimals;
    const char* text;
};

// The worked examples of fixednotation.h first, one a line as written there;
// then the ties around them: just below, on and just above, both signs.
const Case kCases[] = {
    {2.87297678L, 4, "2.8730"},
    {87.25L, 1, "87.3"},
    {-0.125L, 2, "-0.13"},
    {-0.00001L, 4, "-0.0000"},
    {-0.0L, 1, "-0.0"},
    {1e20L, 0, "100000000000000000000"},
    {kInf, 2, "+Inf"},
    {-kInf, 2, "-Inf"},
    {kNan, 2, "Nan"},
    {1e35L, 0, "99999999999999999997871448567840768"},  // the extended nearest 10^35 lies below it
    {100000000000000000006878647822581760.0L, 0, "1E+35"},  // the next one up is the first above
    {1.25e35L, 1, "1.2E+35"},  // the nearest extended lies below 1.25e35
    {-1e100L, 2, "-1.00E+100"},

    {std::nextafter(87.25L, 0.0L), 1, "87.2"},
    {std::nextafter(87.25L, 100.0L), 1, "87.3"},
    {-87.25L, 1, "-87.3"},
    {std::nextafter(-87.25L, 0.0L), 1, "-87.2"},
    {0.125L, 2, "0.13"},
    {std::nextafter(0.125L, 0.0L), 2, "0.12"},
    {0.5L, 0, "1"},
    {-0.5L, 0, "-1"},
    {2.5L, 0, "3"},
    {std::nextafter(0.5L, 0.0L), 0, "0"},
    {0.0L, 0, "0"},
    {0.0L, 3, "0.000"},
    {-kDenormMin, 2, "-0.00"},
    {123456789012345678901234567890.0L, 2, "123456789012345678899921813504.00"},
    {0.1L, 40, "0.1000000000000000000013552527156068805425"},
    {-kInf, 0, "-Inf"},
    {kNan, 4, "Nan"},
    {-kNan, 4, "Nan"},
    // From 10^35 on: exponent form. No value there is a decimal tie (it would
    // need a factor 5^54 in a 64-bit significand), so only the sides of one occur.
    {1.35e35L, 1, "1.4E+35"},  // the nearest extended lies above 1.35e35
    {9.96e40L, 1, "1.0E+41"},
    {std::numeric_limits<long double>::max(), 3, "1.190E+4932"},
};

} // namespace

TEST(FixedNotation, WorkedExamplesAndTies) {
    for (const Case& c : kCases) EXPECT_EQ(c.text, fixed(c.x, c.decimals)) << "x=" << c.x << " d=" << c.decimals;
}

TEST(FixedNotation, ReferenceAgreesOnTheFiniteCases) {
    // The table above was written by hand; the reference must reproduce its
    // full-form rows, or it is no reference.
    for (const Case& c : kCases)
        if (std::isfinite(c.x) && std::fabs(c.x) <= 1e35L) {
            EXPECT_EQ(c.text, reference(c.x, c.decimals)) << c.x;
        }
}

TEST(FixedNotation, MatchesExactReferenceOnRandomValues) {
    std::mt19937_64 rng(20261215);
    std::uniform_int_distribution<int> decimals(0, calc::kMaxDecimals);
    std::uniform_int_distribution<int> binaryExp(-16440, 116);  // denormals up to just below 10^35
    for (int i = 0; i < 4000; ++i) {
        long double x = std::ldexp(static_cast<long double>(rng()), binaryExp(rng) - 64);
        if (!(std::fabs(x) < 1e35L)) continue;
        if (rng() & 1) x = -x;
        int d = decimals(rng);
        ASSERT_EQ(reference(x, d), fixed(x, d)) << "x=" << x << " d=" << d;
    }
}

TEST(FixedNotation, MatchesExactReferenceOnTies) {
    // k/2^j has j decimals exactly; at d = j - 1 it is a tie whenever k is odd.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 2000; ++i) {
        int j = 1 + static_cast<int>(rng() % 30);
        long double x = std::ldexp(static_cast<long double>(rng() >> 20 | 1), -j);
        if (rng() & 1) x = -x;
        ASSERT_EQ(reference(x, j - 1), fixed(x, j - 1)) << "x=" << x;
    }
}

TEST(FixedNotation, ExponentFormMatchesReference) {
    std::mt19937_64 rng(35);
    for (int i = 0; i < 1000; ++i) {
        long double x = std::ldexp(static_cast<long double>(rng() | 1ULL << 63), 53 + static_cast<int>(rng() % 16300));
        if (!(x > 1e35L) || std::isinf(x)) continue;
        int d = static_cast<int>(rng() % 25);
        mpfr_t v;
        mpfr_init2(v, 64);
        mpfr_set_ld(v, x, MPFR_RNDN);
        mpfr_exp_t e = 0;
        char* s = mpfr_get_str(nullptr, &e, 10, d + 1, v, MPFR_RNDN);
        std::string digits(s);
        mpfr_free_str(s);
        mpfr_clear(v);
        std::string expected = digits.substr(0, 1) + (d > 0 ? "." + digits.substr(1) : "") + "E+" +
                               (e - 1 < 10 ? "0" : "") + std::to_string(e - 1);
        ASSERT_EQ(expected, fixed(x, d)) << "x=" << x << " d=" << d;
    }
}

TEST(FixedNotation, RejectsDecimalsOutOfRange) {
    EXPECT_THROW(fixed(1.0L, -1), std::out_of_range);
    EXPECT_THROW(fixed(1.0L, calc::kMaxDecimals + 1), std::out_of_range);
}
