// The extended type's emulation against the x87 itself: every operation calc
// uses, on the roundings that can go wrong (ties to even, subnormals, overflow,
// NaN and infinities, signed zeros) and on random operands over the whole
// range. Built on x86 only, where the hardware is the reference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "calc/extended.h"
#include "tests/support/x87bits.h"

using calc::EmulatedExtended;
using x87::describe;
using x87::emulated;
using x87::same;

namespace {

using Limits = std::numeric_limits<long double>;
constexpr long double kInf = Limits::infinity();
constexpr long double kNan = Limits::quiet_NaN();
constexpr long double kMax = Limits::max();
constexpr long double kMinNormal = Limits::min();
constexpr long double kDenormMin = Limits::denorm_min();

enum class Op { add, sub, mul, div };

long double nativeOp(Op op, long double a, long double b) {
    // volatile: computed by the hardware at run time, never folded by the compiler.
    volatile long double x = a, y = b;
    switch (op) {
    case Op::add: return x + y;
    case Op::sub: return x - y;
    case Op::mul: return x * y;
    case Op::div: return x / y;
    }
    return 0;
}

EmulatedExtended emulatedOp(Op op, EmulatedExtended a, EmulatedExtended b) {
    switch (op) {
    case Op::add: return a + b;
    case Op::sub: return a - b;
    case Op::mul: return a * b;
    case Op::div: return a / b;
    }
    return 0;
}

const char* name(Op op) {
    static const char* const names[] = {"+", "-", "*", "/"};
    return names[static_cast<int>(op)];
}

// One line of the verdict: the operands and both results, as bits.
std::string both(long double a, Op op, long double b, long double want, EmulatedExtended got) {
    return describe(emulated(a)) + " " + name(op) + " " + describe(emulated(b)) + ": x87 " + describe(emulated(want)) +
           ", emulated " + describe(got);
}

void expectSameOp(Op op, long double a, long double b) {
    const long double want = nativeOp(op, a, b);
    const EmulatedExtended got = emulatedOp(op, emulated(a), emulated(b));
    EXPECT_TRUE(same(want, got)) << both(a, op, b, want, got);
}

struct Case {
    Op op;
    long double a, b;
};

const long double kUlpAtOne = std::ldexp(1.0L, -63);

const Case kCases[] = {
    // Ties at 1: half an ulp goes to the even neighbour, down here and up there.
    {Op::add, 1, kUlpAtOne / 2},
    {Op::add, 1 + kUlpAtOne, kUlpAtOne / 2},
    {Op::add, 1, kUlpAtOne / 2 + kUlpAtOne / 4},  // just above the tie
    {Op::sub, 1, kUlpAtOne / 4},                  // below 1 the ulp halves: a tie again
    {Op::add, -1, -kUlpAtOne / 2},
    {Op::mul, 1 + kUlpAtOne, 1 + kUlpAtOne},
    {Op::div, 1, 3},
    {Op::div, 2, 3},
    {Op::div, 7.8L, 560},
    // Subnormals: made, rounded (a tie at the smallest goes to zero, even), and undone.
    {Op::mul, kMinNormal, 0.5L},
    {Op::div, kDenormMin, 2},
    {Op::mul, kDenormMin, 1.5L},
    {Op::mul, kDenormMin * 3, 0.5L},
    {Op::div, kMinNormal, 3},
    {Op::sub, kMinNormal, kDenormMin},
    {Op::add, kMinNormal - kDenormMin, kDenormMin},
    {Op::mul, kMinNormal, 1 - kUlpAtOne / 2},
    {Op::mul, std::ldexp(1.0L, -16400), std::ldexp(1.0L, -100)},  // below every subnormal
    {Op::div, kDenormMin, 1e30L},
    {Op::mul, kDenormMin, 1e30L},
    // Overflow to an infinity, and the largest value just kept.
    {Op::mul, kMax, 2},
    {Op::add, kMax, kMax},
    {Op::div, kMax, 0.5L},
    {Op::mul, -kMax, 1.5L},
    {Op::add, kMax, std::ldexp(1.0L, 16383 - 65)},  // half an ulp below the tie: stays finite
    {Op::mul, kMax, 1},
    {Op::div, 1e4000L, 1e-1000L},
    // Infinities, NaN and signed zeros.
    {Op::div, 1, 0},
    {Op::div, -1, 0},
    {Op::div, 1, -0.0L},
    {Op::div, 0, 0},
    {Op::sub, kInf, kInf},
    {Op::mul, kInf, 0},
    {Op::add, kInf, 1},
    {Op::mul, -kInf, -2},
    {Op::div, 1, kInf},
    {Op::div, -1, kInf},
    {Op::add, kNan, 1},
    {Op::mul, kNan, kInf},
    {Op::add, -0.0L, 0.0L},
    {Op::add, -0.0L, -0.0L},
    {Op::sub, 1, 1},
    {Op::mul, -0.0L, 5},
    {Op::mul, -1, 0},
};

// Any bit pattern the arithmetic makes: the integer bit agrees with the
// exponent; the exponents are spread evenly, so the ends of the range come up.
long double randomExtended(std::mt19937_64& rng) {
    const std::uint64_t significand = rng();
    const auto signExponent = static_cast<std::uint16_t>(rng());
    return x87::native(x87::withIntegerBit(significand, signExponent), signExponent);
}

} // namespace

TEST(EmulatedExtended, RoundsLikeTheX87AtTheEdges) {
    for (const Case& c : kCases) {
        expectSameOp(c.op, c.a, c.b);
        expectSameOp(c.op, c.b, c.a);
    }
}

TEST(EmulatedExtended, SquareRootLikeTheX87) {
    const long double cases[] = {2, 0.5L, 3, 1e4000L, kMax, kMinNormal, kDenormMin, kDenormMin * 7,
                                 -0.0L, 0, -1, kInf, -kInf, kNan, 1 + kUlpAtOne};
    for (long double x : cases) {
        volatile long double v = x;
        const long double want = std::sqrt(v);
        EXPECT_TRUE(same(want, sqrt(emulated(x)))) << describe(emulated(x));
    }
}

TEST(EmulatedExtended, ComparesLikeTheX87) {
    const long double values[] = {-kInf, -kMax, -1, -kDenormMin, -0.0L, 0, kDenormMin, 1, 1 + kUlpAtOne, kMax, kInf, kNan};
    for (long double a : values)
        for (long double b : values) {
            EXPECT_EQ(a == b, emulated(a) == emulated(b)) << describe(emulated(a)) << " == " << describe(emulated(b));
            EXPECT_EQ(a < b, emulated(a) < emulated(b)) << describe(emulated(a)) << " < " << describe(emulated(b));
            EXPECT_EQ(a >= b, emulated(a) >= emulated(b)) << describe(emulated(a)) << " >= " << describe(emulated(b));
        }
}

TEST(EmulatedExtended, ConvertsLikeTheX87) {
    for (int v : {0, 1, -1, 2147483647, -2147483647 - 1, 3032}) EXPECT_TRUE(same(v, EmulatedExtended(v))) << v;
    for (std::uint64_t v : {std::uint64_t{0}, std::uint64_t{1} << 63, ~std::uint64_t{0}, std::uint64_t{9999999999999999999u}})
        EXPECT_TRUE(same(static_cast<long double>(v), EmulatedExtended(v))) << v;
    for (std::int64_t v : {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                           std::int64_t{-9007199254740993}})
        EXPECT_TRUE(same(static_cast<long double>(v), EmulatedExtended(v))) << v;
    for (short v : {std::numeric_limits<short>::min(), short{-1}})
        EXPECT_TRUE(same(v, EmulatedExtended(v))) << v;
    EXPECT_TRUE(same(255, EmulatedExtended(static_cast<unsigned char>(255))));
    for (double v : {7.8, 4.65, 6.05, -0.0, 1e308, std::numeric_limits<double>::denorm_min(),
                     std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(same(v, EmulatedExtended(v))) << v;
    // The platform's long double, the x87's here: exact both ways.
    std::mt19937_64 rng(64);
    for (int i = 0; i < 2000; ++i) {
        const long double x = randomExtended(rng);
        ASSERT_TRUE(same(x, EmulatedExtended::fromLongDouble(x))) << describe(emulated(x));
        ASSERT_TRUE(same(emulated(x).toLongDouble(), emulated(x))) << describe(emulated(x));
    }
}

// The decimal reading strToFloat uses where long double is not the x87's,
// against glibc's strtold: ties, the ends of the range, overflow.
TEST(EmulatedExtended, ReadsDecimalsLikeStrtold) {
    const char* const texts[] = {
        "7.8", "206.265", "-2.5e-1", "1e35", "1.00000000000000000005421010862427522170037264004349708557128906250",
        "1.00000000000000000005421010862427522170037264004349708557128906251",  // just above that tie
        "1.18973149535723176502e+4932", "1.18973149535723176508e+4932",        // the largest, then overflow
        "1e5000", "-1e5000", "3.6451995318824746025e-4951", "1.8e-4951",        // smallest subnormal, half of it
        "1e-5000", "-0", "123456789012345678901234567890", "0.1", "3.3621031431120935063e-4932",
    };
    for (const char* text : texts) {
        const long double want = std::strtold(text, nullptr);
        EXPECT_TRUE(same(want, EmulatedExtended::fromDecimal(text))) << text;
    }
    std::mt19937_64 rng(26);
    for (int i = 0; i < 2000; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "%llu.%llue%d", static_cast<unsigned long long>(rng() % 100000000000ULL),
                      static_cast<unsigned long long>(rng()), static_cast<int>(rng() % 9900) - 4960);
        const long double want = std::strtold(text, nullptr);
        ASSERT_TRUE(same(want, EmulatedExtended::fromDecimal(text))) << text;
    }
}

TEST(EmulatedExtended, BinaryFormLikeTheNativeOne) {
    std::mt19937_64 rng(16445);
    for (int i = 0; i < 20000; ++i) {
        const long double x = std::fabs(randomExtended(rng));
        if (!std::isfinite(x)) continue;
        const calc::BinaryForm want = calc::binaryForm(x), got = calc::binaryForm(emulated(x));
        ASSERT_EQ(want.significand, got.significand) << describe(emulated(x));
        ASSERT_EQ(want.exponent, got.exponent) << describe(emulated(x));
    }
}

// The random draws above seldom reach a zero or a subnormal, where the
// emulation's binary form takes its own branch.
TEST(EmulatedExtended, BinaryFormLikeTheNativeOneAtTheEdges) {
    const long double edges[] = {0, kDenormMin, kMinNormal - kDenormMin, kMinNormal, 1, kMax};
    for (long double edge : edges)
        for (long double x : {edge, -edge}) {
            const calc::BinaryForm want = calc::binaryForm(std::fabs(x)), got = calc::binaryForm(fabs(emulated(x)));
            EXPECT_EQ(want.significand, got.significand) << describe(emulated(x));
            EXPECT_EQ(want.exponent, got.exponent) << describe(emulated(x));
        }
}

TEST(EmulatedExtended, RandomOperandsLikeTheX87) {
    std::mt19937_64 rng(80);
    for (int i = 0; i < 200000; ++i) {
        const Op op = static_cast<Op>(rng() % 4);
        const long double a = randomExtended(rng);
        // Half the time an operand of a nearby size, so that sums cancel and round.
        const long double b = rng() & 1 ? randomExtended(rng) : a * std::ldexp(1.0L + static_cast<long double>(rng() % 1000) / 999, static_cast<int>(rng() % 130) - 65);
        const long double want = nativeOp(op, a, b);
        const EmulatedExtended got = emulatedOp(op, emulated(a), emulated(b));
        ASSERT_TRUE(same(want, got)) << both(a, op, b, want, got);
    }
}

// Products just below the smallest normal keep a few bits fewer than 64, where
// rounding first to 64 bits and then to those would often be wrong.
TEST(EmulatedExtended, SubnormalProductsRoundOnce) {
    std::mt19937_64 rng(16382);
    for (int i = 0; i < 20000; ++i) {
        const long double a = x87::native(rng() | std::uint64_t{1} << 63, static_cast<std::uint16_t>(1 + rng() % 4));
        const long double b = x87::native(rng() | std::uint64_t{1} << 63, 16382);  // in [0.5, 1)
        expectSameOp(Op::mul, a, b);
        expectSameOp(Op::div, a, b * 2);
    }
}

// Every verdict above rests on same(): one that said yes too often would let
// the whole suite pass. It tells apart the signs of zero and neighbours, and a
// NaN from a number; NaNs match whatever their payloads, as documented.
TEST(EmulatedExtended, SameTellsTwoValuesApart) {
    const EmulatedExtended nan = EmulatedExtended::fromBits(std::uint64_t{3} << 62, 0x7fff);
    struct {
        const char* what;
        long double want;
        EmulatedExtended got;
        bool same;
    } const rows[] = {
        {"+0 for -0", 0.0L, -EmulatedExtended(0), false},
        {"-0 for +0", -0.0L, EmulatedExtended(0), false},
        {"-0 for -0", -0.0L, -EmulatedExtended(0), true},
        {"1 for its upper neighbour", 1, emulated(1 + kUlpAtOne), false},
        {"1 for its lower neighbour", 1, emulated(1 - kUlpAtOne / 2), false},
        {"the smallest subnormal for twice it", kDenormMin, emulated(2 * kDenormMin), false},
        {"+Inf for the largest", kInf, emulated(kMax), false},
        {"+Inf for -Inf", kInf, emulated(-kInf), false},
        {"1 for a NaN", 1, nan, false},
        {"+Inf for a NaN", kInf, nan, false},
        {"a NaN for +Inf", kNan, emulated(kInf), false},
        {"a negative NaN of another payload for the emulation's NaN", x87::native((std::uint64_t{3} << 62) | 5, 0xffff),
         nan, true},
        {"7.8 for 7.8", 7.8L, emulated(7.8L), true},
    };
    for (const auto& r : rows) EXPECT_EQ(r.same, same(r.want, r.got)) << r.what;
}
