// Entry-field conversions: every accepted text, every refusal and its message,
// and correct rounding checked against MPFR as the exact reference.
#include "calc/numentry.h"

#include <gtest/gtest.h>
#include <cstdint>  // before mpfr.h, for its uintmax_t functions
#include <mpfr.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/errors.h"
#include "tests/support/expect_error.h"
#include "tests/support/extended_values.h"
#include "tests/support/german_locale.h"
#include "tests/support/x87layout.h"

using calc::ConvertError;
using calc::Extended;
using calc::OverflowError;
using calc::strToFloat;
using calc::strToInt;
using xt::dec;
using xt::sameBits;

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// what() is a C string, so a message reads only up to a NUL typed into the text.
std::string shown(const std::string& message) { return message.substr(0, message.find('\0')); }
std::string intError(const std::string& text) { return shown("\"" + text + "\" is an invalid integer"); }
std::string floatError(const std::string& text) { return shown("\"" + text + "\" is an invalid float"); }

struct IntCase {
    std::string text;
    std::optional<std::int32_t> value; // nullopt: refused
};

} // namespace

TEST(StrToInt, AcceptsAndRefuses) {
    const std::string ones32(32, '1');
    const std::vector<IntCase> cases = {
        {" 42", 42}, {"\t42", 42}, {" \t 7", 7}, {"42 ", {}}, {"+42", 42}, {"0", 0},
        // Only blanks and tabs lead: other control bytes, a no-break space and
        // any byte above ASCII (negative as a signed char) are refused.
        {"\n42", {}}, {"\r42", {}}, {"\v42", {}}, {"\f42", {}}, {"\xC2\xA0" "42", {}}, {"\xA0" "42", {}},
        {"\xFF" "42", {}},
        {"0x1F", 31}, {"$1f", 31}, {"x1F", 31}, {"X1f", 31}, {"0X1F", 31}, {"%101", 5}, {"&17", 15},
        {"-", {}}, {"+", {}}, {"$", {}}, {"0x", {}}, {"%", {}}, {"&", {}}, {"-$", {}},
        {"-$1", -1}, {"--1", {}}, {"- 1", {}}, {"0x-1", {}}, {"$-1", {}},
        {"2147483647", kMax}, {"2147483648", {}}, {"-2147483648", kMin}, {"-2147483649", {}},
        {"3000000000", {}}, {"99999999999999999999999", {}},
        {"$FFFFFFFF", -1}, {"$80000000", kMin}, {"-$80000000", kMin}, {"-$7FFFFFFF", -kMax},
        {"$100000000", {}}, {"$FFFFFFFFF", {}}, {"%" + ones32, -1}, {"%" + ones32 + "1", {}},
        {"&37777777777", -1}, {"&40000000000", {}},
        {"00000000000000000000000042", 42}, {"$000000000000000000000000FFFFFFFF", -1},
        // append(), not +: GCC 12 takes the moved sum for an overflow (-Warray-bounds).
        {std::string(245, ' ').append("1234567890"), 1234567890}, {std::string(246, ' ').append("1234567890"), {}},
        {"12a", {}}, {"", {}}, {"1 2", {}}, {"$g", {}}, {"%102", {}}, {"&8", {}}, {"0b1", {}},
        {"1e3", {}}, {"4.0", {}}, {std::string("4\0", 2), {}},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE("text: \"" + c.text + "\"");
        if (c.value) {
            EXPECT_EQ(*c.value, strToInt(c.text));
        } else {
            EXPECT_THROW_MSG(strToInt(c.text), ConvertError, intError(c.text));
        }
    }
}

namespace {

enum class Outcome { Value, Invalid, Overflow };

struct RealCase {
    std::string text;
    Outcome outcome;
    Extended value{};
};

// c.text converted through `view`, which holds the same bytes and may end inside a longer buffer.
void checkReal(const RealCase& c, std::string_view view) {
    SCOPED_TRACE("text: \"" + c.text.substr(0, 80) + "\" (" + std::to_string(c.text.size()) + " chars)");
    switch (c.outcome) {
    case Outcome::Value: {
        const Extended got = strToFloat(view);
        EXPECT_TRUE(sameBits(c.value, got)) << "expected " << xt::text(c.value) << ", got " << xt::text(got);
        break;
    }
    case Outcome::Invalid: EXPECT_THROW_MSG(strToFloat(view), ConvertError, floatError(c.text)); break;
    case Outcome::Overflow: EXPECT_THROW_MSG(strToFloat(view), OverflowError, "Floating point overflow"); break;
    }
}

void checkReal(const RealCase& c) { checkReal(c, c.text); }

} // namespace

TEST(StrToFloat, AcceptsAndRefuses) {
    using enum Outcome;
    const Extended denormal = dec("1e-4940");
    ASSERT_TRUE(xt::subnormal(denormal));
    const std::vector<RealCase> cases = {
        {"5.", Value, dec("5")}, {".5", Value, dec("0.5")}, {"1e3", Value, dec("1000")},
        {"-2.5E-1", Value, dec("-0.25")}, {"+5", Value, dec("5")}, {" 7.8 ", Value, dec("7.8")},
        {"\t7.8\n", Value, dec("7.8")}, {"\x01" "7.8\x1f", Value, dec("7.8")},
        {std::string("\0" "7.8\0", 5), Value, dec("7.8")}, {"1e+3", Value, dec("1000")}, {"0", Value, dec("0")},
        {"-0", Value, dec("-0")}, {"-0.0e-7", Value, dec("-0")}, {"4.65", Value, dec("4.65")},
        {"0.1", Value, dec("0.1")}, {"000000000000000000000000000560", Value, dec("560")},
        {"1e27", Value, dec("1e27")}, {"1e28", Value, dec("1e28")},
        {"1e-27", Value, dec("1e-27")}, {"1e-28", Value, dec("1e-28")},
        {"12345678901234567890123", Value, dec("12345678901234567890123")},
        {".", Invalid}, {"e5", Invalid}, {"1e", Invalid}, {"5e", Invalid}, {"1e+", Invalid}, {"1.2.3", Invalid},
        {"7,8", Invalid}, {"7.8.1", Invalid}, {"", Invalid}, {" \t\n", Invalid}, {"-", Invalid}, {"+.e1", Invalid},
        {"inf", Invalid}, {"nan", Invalid}, {"0x10", Invalid}, {"1_000", Invalid}, {"1 .5", Invalid},
        {"--1", Invalid}, {"1e3.5", Invalid}, {"1,000.5", Invalid}, {"1.5 ,", Invalid}, {"7.8f", Invalid},
        {std::string("7\0.8", 4), Invalid}, {std::string("7.8\0x", 5), Invalid},
        {"7.8\x7f", Invalid}, {"\x7f" "7.8", Invalid},
        {"1e5000", Overflow}, {"-1e5000", Overflow}, {"1" + std::string(4999, '0'), Overflow},
        {"1e999999999999999999999", Overflow}, {"0.001e999999999999999999999", Overflow},
        {"1e-5000", Value, dec("0")}, {"-1e-5000", Value, dec("-0")}, {"1e-4940", Value, denormal},
        {"0e99999", Value, dec("0")}, {"0e999999999999999999999", Value, dec("0")},
        {"1e-999999999999999999999", Value, dec("0")}, {"-1e-999999999999999999999", Value, dec("-0")},
        {std::string(300, '9'), Value, dec("1e300")}, {"0." + std::string(299, '0') + "1", Value, dec("1e-300")},
        {"0." + std::string(100000, '3'), Value, Extended(1) / Extended(3)},
        {"1" + std::string(5000, '0') + "e-5000", Value, dec("1")},
    };
    for (const RealCase& c : cases) checkReal(c);
}

// The shortcuts past either end of the range look at where the first
// significant digit stands, not the last: many digits under a large exponent
// of the other sign, or a long fraction behind a long integer part, still make
// a number of ordinary size.
TEST(StrToFloat, LongTextsKeepTheirLeadingDigit) {
    using enum Outcome;
    // append(), not +: GCC 12 takes the moved sum for an overflow (-Warray-bounds).
    const std::string aboutE1000 = std::string("1").append(5999, '0').append("1e-5000");
    const std::string longFraction = std::string("1").append(999, '0').append(".").append(9000, '7');
    const std::string smallWithLongFraction = std::string("0.").append(1000, '0').append(9000, '3').append("e5000");
    const std::string largeBelowE = std::string(6000, '9').append("e-10000");
    const std::vector<RealCase> cases = {
        {aboutE1000, Value, dec(aboutE1000)},
        {longFraction, Value, dec(longFraction)},
        {smallWithLongFraction, Value, dec(smallWithLongFraction)},
        {largeBelowE, Value, dec(largeBelowE)},
    };
    for (const RealCase& c : cases) {
        ASSERT_FALSE(calc::isinf(c.value) || c.value == Extended(0)) << c.text.substr(0, 40);
        checkReal(c);
    }
}

namespace {

// A finite extended value with random sign, significand and exponent field;
// narrow exponents keep values near 1, where short decimals take the exact
// one-operation path rather than the full reading of the decimal.
Extended randomExtended(std::mt19937_64& rng, bool narrow) {
    const std::uint64_t mantissaBits = rng();
    const unsigned exponentField = narrow ? 16383 - 70 + static_cast<unsigned>(rng() % 141)
                                          : static_cast<unsigned>(rng() % 0x7FFF);
    const auto signAndExponent = static_cast<std::uint16_t>(exponentField | ((rng() & 1) << 15));
    return x87::fromLayout(x87::withIntegerBit(mantissaBits, signAndExponent), signAndExponent);
}

} // namespace

TEST(StrToFloat, RandomRoundTrips) {
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 3000; ++i) {
        const Extended v = randomExtended(rng, i % 2 == 0);
        ASSERT_TRUE(calc::isfinite(v));

        // 21 significant digits identify every extended value.
        const std::string full = xt::text(v);
        ASSERT_TRUE(sameBits(v, strToFloat(full))) << full;

        // Shorter prints are new decimals; MPFR says where they round to.
        const std::string text = xt::text(v, 1 + i % 20);
        const Extended expected = dec(text);
        if (calc::isinf(expected)) {
            EXPECT_THROW_MSG(strToFloat(text), OverflowError, "Floating point overflow");
        } else {
            const Extended got = strToFloat(text);
            ASSERT_TRUE(sameBits(expected, got)) << text << " gave " << xt::text(got);
        }
    }
}

namespace {

// The exact decimal of lo + 2^k as "0.<digits>e<exp>", the last digit
// non-zero, so it can be nudged just above or just below.
struct ExactDecimal {
    std::string digits;
    long exponent;

    std::string text(const std::string& d) const { return "0." + d + "e" + std::to_string(exponent); }
    std::string exact() const { return text(digits); }
    std::string above() const { return text(digits + "1"); }
    std::string below() const {
        std::string d = digits;
        --d.back();
        return text(d + "9");
    }
};

ExactDecimal exactDecimal(Extended lo, long k) {
    mpfr_t x, step, back;
    mpfr_inits2(80, x, step, back, static_cast<mpfr_ptr>(nullptr));
    xt::toMpfr(x, lo);
    mpfr_set_ui_2exp(step, 1, k, MPFR_RNDN);
    mpfr_add(x, x, step, MPFR_RNDN);
    // No such point has more than about 11500 significant digits.
    mpfr_exp_t exp10 = 0;
    char* raw = mpfr_get_str(nullptr, &exp10, 10, 12000, x, MPFR_RNDN);
    ExactDecimal d{raw, static_cast<long>(exp10)};
    mpfr_free_str(raw);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    // Exact means it reads back unrounded and equal.
    EXPECT_EQ(0, mpfr_strtofr(back, d.exact().c_str(), nullptr, 10, MPFR_RNDN));
    EXPECT_TRUE(mpfr_equal_p(x, back));
    mpfr_clears(x, step, back, static_cast<mpfr_ptr>(nullptr));
    return d;
}

} // namespace

// Halfway points between neighbouring extended values are where rounding
// faults show: exactly on them ties go to the even significand, and a digit
// thousands of places down must still tip the result either way.
TEST(StrToFloat, HalfwayCases) {
    using enum Outcome;
    const Extended zero = 0;
    const Extended one = 1;
    const Extended ulpAtOne = xt::ldexp(one, -63);
    const Extended two64 = xt::ldexp(one, 64);
    const Extended minDenormal = xt::ldexp(one, -16445);
    const Extended minNormal = xt::ldexp(one, -16382);
    const Extended maxDenormal = xt::nextafter(minNormal, 0);
    const Extended maxFinite = xt::max();
    struct Row {
        Extended lo;
        long k; // the halfway point is lo + 2^k
        Outcome belowOutcome, exactOutcome, aboveOutcome;
        Extended below, exact, above;
    };
    const std::vector<Row> rows = {
        {one, -64, Value, Value, Value, one, one, one + ulpAtOne},
        {one + ulpAtOne, -64, Value, Value, Value, one + ulpAtOne, one + 2 * ulpAtOne, one + 2 * ulpAtOne},
        {two64, 0, Value, Value, Value, two64, two64, two64 + 2},
        {two64 + 2, 0, Value, Value, Value, two64 + 2, two64 + 4, two64 + 4},
        {zero, -16446, Value, Value, Value, zero, zero, minDenormal},
        {minDenormal, -16446, Value, Value, Value, minDenormal, 2 * minDenormal, 2 * minDenormal},
        {maxDenormal, -16446, Value, Value, Value, maxDenormal, minNormal, minNormal},
        {maxFinite, 16319, Value, Overflow, Overflow, maxFinite, zero, zero},
    };
    for (const Row& r : rows) {
        const ExactDecimal d = exactDecimal(r.lo, r.k);
        const RealCase cases[] = {
            {d.below(), r.belowOutcome, r.below},
            {d.exact(), r.exactOutcome, r.exact},
            {d.above(), r.aboveOutcome, r.above},
        };
        for (const RealCase& c : cases) {
            checkReal(c);
            checkReal({"-" + c.text, c.outcome, -c.value});
        }
    }
}

namespace {

// Restores the numeric locale, and LOCPATH, however the test ends.
class NumericLocale {
public:
    NumericLocale() : saved_(std::setlocale(LC_NUMERIC, nullptr)) {
        if (const char* path = std::getenv("LOCPATH")) savedPath_ = path;
    }
    ~NumericLocale() {
        if (savedPath_) setenv("LOCPATH", savedPath_->c_str(), 1);
        else unsetenv("LOCPATH");
        std::setlocale(LC_NUMERIC, saved_.c_str());
    }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

    bool useDecimalComma() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) return true;
        const std::optional<std::string> path = germanlocale::build(testing::TempDir() + "corvantile-locales");
        if (!path) return false;
        setenv("LOCPATH", path->c_str(), 1);
        return std::setlocale(LC_NUMERIC, germanlocale::kName) && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    }

private:
    std::string saved_;
    std::optional<std::string> savedPath_;
};

} // namespace

// Users in decimal-comma locales still type ".": the process locale must not matter.
TEST(StrToFloat, IgnoresTheProcessLocale) {
    NumericLocale locale;
    ASSERT_TRUE(locale.useDecimalComma()) << "no decimal-comma locale could be set or made (Debian package locales)";
    const std::vector<RealCase> cases = {
        {"7.8", Outcome::Value, dec("7.8")},
        {"0.1234567890123456789012345", Outcome::Value, dec("0.1234567890123456789012345")},
        {"1.5e-4940", Outcome::Value, dec("1.5e-4940")},
        {"7,8", Outcome::Invalid},
    };
    for (const RealCase& c : cases) checkReal(c);
}

// A view need not end at a NUL: the byte after it belongs to another text and
// is never read, though it be a sign, a point or a prefix; an empty view may
// point nowhere at all.
TEST(NumEntry, ReadsNothingPastTheView) {
    EXPECT_THROW_MSG(strToInt(std::string_view{}), ConvertError, intError(""));
    EXPECT_THROW_MSG(strToFloat(std::string_view{}), ConvertError, floatError(""));
    using enum Outcome;
    struct {
        std::string_view buffer;
        std::size_t length;  // the view: the buffer's first `length` bytes
        std::optional<std::int32_t> integer;  // nullopt: refused
        Outcome real;
        Extended value{};
    } const rows[] = {
        {"-5", 0, {}, Invalid},
        {" \t-5", 2, {}, Invalid},  // blanks only, then a sign
        {"-$1", 1, {}, Invalid},    // a sign, then a prefix
        {"1e-5", 2, {}, Invalid},   // an exponent without digits, then its sign
        {"5.5", 1, 5, Value, dec("5")},
        {"1e5", 1, 1, Value, dec("1")},
        {"5,5", 1, 5, Value, dec("5")},
    };
    for (const auto& row : rows) {
        const std::string_view view = row.buffer.substr(0, row.length);
        const std::string text(view);
        SCOPED_TRACE("the first " + std::to_string(row.length) + " bytes of \"" + std::string(row.buffer) + "\"");
        if (row.integer) {
            EXPECT_EQ(*row.integer, strToInt(view));
        } else {
            EXPECT_THROW_MSG(strToInt(view), ConvertError, intError(text));
        }
        checkReal({text, row.real, row.value}, view);
    }
}

// The examples written in numentry.h, so the header cannot drift from the code.
TEST(NumEntry, HeaderExamplesHold) {
    EXPECT_EQ(42, strToInt("42"));
    EXPECT_EQ(-17, strToInt(" \t-17"));
    EXPECT_EQ(31, strToInt("$1f"));
    EXPECT_EQ(31, strToInt("0X1F"));
    EXPECT_EQ(5, strToInt("%101"));
    EXPECT_EQ(15, strToInt("&17"));
    EXPECT_EQ(-1, strToInt("-$1"));
    EXPECT_EQ(-1, strToInt("$FFFFFFFF"));
    EXPECT_THROW_MSG(strToInt("2147483648"), ConvertError, "\"2147483648\" is an invalid integer");
    EXPECT_THROW_MSG(strToInt("42 "), ConvertError, "\"42 \" is an invalid integer");

    // Bit for bit: == would take a -0 for the +0 that 1e-5000 reads as.
    for (const RealCase& c : std::vector<RealCase>{{"7.8", Outcome::Value, dec("7.8")},
                                                   {" 4.65\n", Outcome::Value, dec("4.65")},
                                                   {"-2.5E-1", Outcome::Value, dec("-0.25")},
                                                   {"5.", Outcome::Value, dec("5")},
                                                   {".5", Outcome::Value, dec("0.5")},
                                                   {"1e-5000", Outcome::Value, dec("0")}})
        checkReal(c);
    EXPECT_THROW_MSG(strToFloat("7,8"), ConvertError, "\"7,8\" is an invalid float");
    EXPECT_THROW_MSG(strToFloat("1e5000"), OverflowError, "Floating point overflow");
}
