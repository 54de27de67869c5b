// The calculation tests' reference for extended values (extended_values.h), on
// every architecture: sameBits tells apart what == merges, and the rounding
// into the x87 format gives the layouts worked out by hand here, at the
// subnormal step and its ties, where a reference that shared the emulation's
// method would share its faults.
#include <gtest/gtest.h>
#include <cstdint>  // before mpfr.h, for its uintmax_t functions
#include <mpfr.h>

#include <cstdio>
#include <string>

#include "tests/support/extended_values.h"

using calc::Extended;
using x87::fromLayout;

namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

std::string layoutText(Extended x) {
    const x87::Layout l = x87::layoutOf(x);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04x:%016llx", l.signExponent, static_cast<unsigned long long>(l.significand));
    return buf;
}

} // namespace

// Every other comparison of the calculation tests rests on this one: a
// sameBits that said yes too often would let whole suites pass.
TEST(ExtendedReference, SameBitsTellsApartWhatEqualityMerges) {
    const Extended one = 1, nan = xt::nan();
    const Extended otherNan = fromLayout(kTop | kTop >> 1 | 1, 0x7fff);  // another payload
    struct {
        const char* what;
        Extended a, b;
        bool same;
    } const rows[] = {
        {"+0 and -0", Extended(0), -Extended(0), false},
        {"-0 and -0", -Extended(0), -Extended(0), true},
        {"1 and its upper neighbour", one, fromLayout(kTop | 1, 16383), false},
        {"1 and 1", one, fromLayout(kTop, 16383), true},
        {"the two smallest subnormals", xt::denormMin(), fromLayout(2, 0), false},
        {"the largest subnormal and the smallest normal", fromLayout(kTop - 1, 0), xt::minNormal(), false},
        {"+Inf and -Inf", xt::infinity(), -xt::infinity(), false},
        {"+Inf and the largest", xt::infinity(), xt::max(), false},
        {"a NaN and itself", nan, nan, true},
        {"a NaN and its negation", nan, -nan, false},
        {"two NaN payloads", nan, otherNan, false},
        {"a NaN and +Inf", nan, xt::infinity(), false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.same, xt::sameBits(r.a, r.b)) << r.what << ": " << layoutText(r.a) << ", " << layoutText(r.b);
        EXPECT_EQ(r.same, xt::sameBits(r.b, r.a)) << r.what << ", the other way round";
    }
}

// The layout as a number, worked by hand: significand · 2^(field − 16383 − 63),
// a subnormal at the smallest normal's scale.
TEST(ExtendedReference, ToMpfrGivesTheLayoutsValue) {
    struct {
        Extended x;
        std::uint64_t significand;  // x = ± significand · 2^exponent
        long exponent;
        bool negative;
    } const rows[] = {
        {xt::denormMin(), 1, -16445, false},
        {fromLayout(3, 0x8000), 3, -16445, true},
        {fromLayout(kTop - 1, 0), kTop - 1, -16445, false},
        {xt::minNormal(), 1, -16382, false},
        {Extended(1), 1, 0, false},
        {fromLayout(kTop | 1, 16383 + 0x8000), kTop | 1, -63, true},
        {xt::max(), ~std::uint64_t{0}, 16384 - 64, false},
    };
    MPFR_DECL_INIT(got, 64);
    MPFR_DECL_INIT(want, 64);
    for (const auto& r : rows) {
        xt::toMpfr(got, r.x);
        mpfr_set_uj_2exp(want, r.significand, r.exponent, MPFR_RNDN);
        if (r.negative) mpfr_neg(want, want, MPFR_RNDN);
        EXPECT_TRUE(mpfr_equal_p(want, got)) << layoutText(r.x);
    }
    xt::toMpfr(got, -Extended(0));
    EXPECT_TRUE(mpfr_zero_p(got) && mpfr_signbit(got));
}

// Exact values m · 2^e, and 64-bit ones that MPFR rounded (ternary: the
// direction of that rounding), into the layouts they round to. One unit of the
// subnormals is 2^-16445, so half a unit is 2^-16446.
TEST(ExtendedReference, RoundsIntoTheLayoutsWorkedByHand) {
    struct {
        const char* what;
        std::uint64_t m;
        long e;
        int ternary;
        std::uint64_t significand;
        std::uint16_t signExponent;
    } const rows[] = {
        {"half the smallest subnormal: a tie, to 0 (even)", 1, -16446, 0, 0, 0},
        {"the same, rounded down from above it", 1, -16446, -1, 1, 0},
        {"the same, rounded up from below it", 1, -16446, 1, 0, 0},
        {"one and a half units: a tie, to 2 (even)", 3, -16446, 0, 2, 0},
        {"two and a half units: a tie, to 2 (even)", 5, -16446, 0, 2, 0},
        {"two and a half units, from below", 5, -16446, 1, 2, 0},
        {"two and a half units, from above", 5, -16446, -1, 3, 0},
        {"just above one and a half units", 7, -16447, 0, 2, 0},  // 1.75
        {"a quarter unit: below the tie", 1, -16447, 0, 0, 0},
        {"far below every subnormal", 1, -20000, -1, 0, 0},
        {"the largest subnormal and a half: a tie, up into the normals", 2 * (kTop - 1) + 1, -16446, 0, kTop, 1},
        {"the same tie, from below", 2 * (kTop - 1) + 1, -16446, 1, kTop - 1, 0},
        {"a subnormal of 62 bits, its lowest bit a tie", (std::uint64_t{1} << 62) | 3, -16446, 0,
         (std::uint64_t{1} << 61) | 2, 0},
        {"the smallest normal, exact", 1, -16382, 0, kTop, 1},
        {"1", 1, 0, 0, kTop, 16383},
        {"1 + 2^-63, exact", kTop | 1, -63, 0, kTop | 1, 16383},
        {"the largest", ~std::uint64_t{0}, 16384 - 64, 0, ~std::uint64_t{0}, 0x7ffe},
        {"2^16384: past the largest", 1, 16384, 0, kTop, 0x7fff},
    };
    MPFR_DECL_INIT(v, 64);
    for (const auto& r : rows) {
        ASSERT_EQ(0, mpfr_set_uj_2exp(v, r.m, r.e, MPFR_RNDN)) << r.what;
        const Extended want = fromLayout(r.significand, r.signExponent);
        const Extended got = xt::rounded(v, r.ternary);
        EXPECT_TRUE(xt::sameBits(want, got)) << r.what << ": want " << layoutText(want) << ", got " << layoutText(got);
        // The negative value rounds to the same magnitude, the ternary mirrored.
        mpfr_neg(v, v, MPFR_RNDN);
        const Extended negated = xt::rounded(v, -r.ternary);
        EXPECT_TRUE(xt::sameBits(-want, negated)) << "-(" << r.what << "): got " << layoutText(negated);
    }
}

// Values of more than 64 bits: MPFR rounds them to 64 first, then they go in
// as above; the ties at 64 bits go to the even significand.
TEST(ExtendedReference, RoundsWideValuesOnce) {
    MPFR_DECL_INIT(v, 200);
    struct {
        const char* what;
        unsigned long stepCount;  // the step is stepCount · 2^stepExponent:
        long stepExponent;        // v = 1 + step, or (for the subnormal rows) 2^-16382 − step
        bool belowTheSmallestNormal;
        std::uint64_t significand;
        std::uint16_t signExponent;
    } const rows[] = {
        {"1 + 2^-64: a tie, to 1 (even)", 1, -64, false, kTop, 16383},
        {"1 + 2^-65: below the tie", 1, -65, false, kTop, 16383},
        {"smallest normal − 2^-16446: a tie between the largest subnormal and it", 1, -16446, true, kTop, 1},
        {"smallest normal − 2^-16447: nearer it", 1, -16447, true, kTop, 1},
        {"smallest normal − 3·2^-16447: nearer the largest subnormal", 3, -16447, true, kTop - 1, 0},
    };
    for (const auto& r : rows) {
        MPFR_DECL_INIT(step, 200);
        mpfr_set_ui_2exp(step, r.stepCount, r.stepExponent, MPFR_RNDN);
        if (!r.belowTheSmallestNormal) {
            mpfr_add_ui(v, step, 1, MPFR_RNDN);
        } else {
            mpfr_set_ui_2exp(v, 1, -16382, MPFR_RNDN);
            mpfr_sub(v, v, step, MPFR_RNDN);
        }
        const Extended got = xt::rounded(v);
        EXPECT_TRUE(xt::sameBits(fromLayout(r.significand, r.signExponent), got)) << r.what << ": got " << layoutText(got);
    }
}
