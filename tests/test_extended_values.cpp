// The calculation tests' own way to write extended values (extended_values.h)
// against the x87 itself: reading decimals, scaling by powers of two, the
// neighbours, the limits and the exact trip through MPFR. Elsewhere those
// tests lean on it without a hardware reference, so it is checked here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "tests/support/extended_values.h"

namespace {

using Limits = std::numeric_limits<long double>;

// Every bit, and the value for the failure message.
void expectSame(long double want, long double got, const std::string& what) {
    EXPECT_TRUE(xt::sameBits(want, got)) << what << ": want " << xt::text(want) << ", got " << xt::text(got);
}

} // namespace

TEST(ExtendedValues, ReadDecimalsAsStrtold) {
    // Ordinary values, the ends of the range, and each side of two ties among
    // the subnormals: half the smallest (2^-16446 = 1.822599765941237301264…e-4951)
    // and one and a half times it (5.467799297823711903792…e-4951).
    for (const char* text : {"7.8", "-0.1", "4.65", "1e35", "-0", "0", "1e-4940", "1.5e-4940",
                             "1.18973149535723176502e+4932", "1.18973149535723176508e+4932", "1e5000", "-1e5000",
                             "1.8225997659412373012e-4951", "1.8225997659412373013e-4951",
                             "5.4677992978237119037e-4951", "5.4677992978237119038e-4951", "1e-5000"})
        expectSame(std::strtold(text, nullptr), xt::dec(text), text);
    EXPECT_THROW(xt::dec("7,8"), std::invalid_argument);
}

TEST(ExtendedValues, LimitsAndNeighboursAsTheHardwareHas) {
    expectSame(Limits::max(), xt::max(), "max");
    expectSame(Limits::min(), xt::minNormal(), "min");
    expectSame(Limits::denorm_min(), xt::denormMin(), "denorm_min");
    expectSame(Limits::infinity(), xt::infinity(), "infinity");
    EXPECT_TRUE(std::isnan(xt::nan()));

    struct Row {
        long double x, toward;
    };
    const Row rows[] = {
        {87.25L, 0}, {87.25L, 100}, {-87.25L, 0}, {-87.25L, -100}, {1, 2}, {1, 0}, {2, 0},
        {0, 1}, {0, -1}, {-0.0L, 1}, {Limits::denorm_min(), 0}, {-Limits::denorm_min(), 0},
        {Limits::min(), 0}, {std::nextafter(Limits::min(), 0.0L), 1}, {Limits::max(), Limits::infinity()},
        {-Limits::max(), -Limits::infinity()}, {Limits::max(), 0},
    };
    for (const Row& r : rows)
        expectSame(std::nextafter(r.x, r.toward), xt::nextafter(r.x, r.toward),
                   "nextafter(" + xt::text(r.x) + ", " + xt::text(r.toward) + ")");
}

TEST(ExtendedValues, PowersOfTwoRoundAsLdexp) {
    // Into the subnormals with ties both ways (3·2^-16446 lies halfway between
    // one and two smallest subnormals, 5·2^-16446 between two and three), and
    // past the top.
    struct Row {
        long double x;
        long e;
    };
    const Row rows[] = {
        {1, -63}, {1, 64}, {1, -16445}, {1, -16446}, {3, -16446}, {5, -16446}, {7, -16447},
        {-3, -16446}, {0x1.fffffffffffffffep0L, -16383}, {1, 16383}, {1, 16384}, {-1.5L, 16384},
    };
    for (const Row& r : rows)
        expectSame(std::ldexp(r.x, static_cast<int>(r.e)), xt::ldexp(r.x, r.e),
                   "ldexp(" + xt::text(r.x) + ", " + std::to_string(r.e) + ")");
}

TEST(ExtendedValues, MpfrTripIsExact) {
    MPFR_DECL_INIT(m, 64);
    for (long double x : {7.8L, -0.0L, Limits::max(), Limits::denorm_min(), -Limits::min(),
                          std::nextafter(Limits::min(), 0.0L), Limits::infinity(), -Limits::infinity()}) {
        xt::toMpfr(m, x);
        EXPECT_EQ(0, mpfr_cmp_ld(m, x)) << xt::text(x);
        expectSame(x, xt::rounded(m), "back from MPFR: " + xt::text(x));
    }
}
