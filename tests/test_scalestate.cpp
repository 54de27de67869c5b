// The computation and the result texts, on the values a user meets; the
// field of view's and the seeing's arithmetic against MPFR.
#include <gtest/gtest.h>
#include <cstdint>  // before mpfr.h, for its uintmax_t functions
#include <mpfr.h>

#include <random>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/fixednotation.h"
#include "calc/presets.h"
#include "calc/resulttexts.h"
#include "calc/scalestate.h"
#include "tests/support/expect_error.h"
#include "tests/support/extended_values.h"

using calc::Extended;
using calc::ScaleState;
using xt::dec;

namespace {

ScaleState startState() {
    ScaleState s;
    s.setStartValues();
    return s;
}

// What Calculate shows after one change to the start values: the scale, the
// diagonal and the search radius, then the tooltips of the diagonal, the
// radius and the scale. The sides and the seeing are magnitudes like the
// diagonal; +Inf and Nan read as fixed() writes them.
struct Row {
    const char* what;
    void (*change)(ScaleState&);
    const char* scale;
    const char* diagonal;
    const char* radius;
    const char* fieldofview;
    const char* radiusdegrees;
    const char* seeing;
};

// A camera of the table loaded as its row gives it, at the start focal length.
template <std::size_t index>
void loadCamera(ScaleState& s) {
    const calc::TCamRec& camera = calc::cameras[index];
    s.pxsize = camera.pxsizex, s.pxwidth = camera.pxwidth, s.pxheight = camera.pxheight;
}

// Without a sensor nothing stops the scale short of the extended range's top:
// from a third of it on, three pixels' worth passes the range.
void scaleNearTheTop(ScaleState& s, Extended focallength) {
    s.pxsize = xt::max() / 1000, s.focallength = focallength;
    s.pxwidth = s.pxheight = 0;
}

const Row kRows[] = {
    {"start values", [](ScaleState&) {}, "2.8730", "174.34 arcmin", "Suchradius: 87.2 arcmin",
     "Field of view: 145.18 × 96.53 arcmin (2.420° × 1.609°)", "Search radius: 1.453°",
     "Suits seeing of 5.7″ to 8.6″ FWHM (stars 2 to 3 pixels wide)"},
    {"Atik 314", loadCamera<7>,
     "1.7127", "49.60 arcmin", "Suchradius: 24.8 arcmin", "Field of view: 39.74 × 29.69 arcmin (0.662° × 0.495°)",
     "Search radius: 0.413°",
     "Suits seeing of 3.4″ to 5.1″ FWHM (stars 2 to 3 pixels wide)"},
    {"ALCCD10", loadCamera<4>, "2.2284", "174.41 arcmin", "Suchradius: 87.2 arcmin",
     "Field of view: 144.85 × 97.16 arcmin (2.414° × 1.619°)", "Search radius: 1.453°",
     "Suits seeing of 4.5″ to 6.7″ FWHM (stars 2 to 3 pixels wide)"},
    {"focal length 1000", [](ScaleState& s) { s.focallength = 1000; }, "1.6089", "97.63 arcmin",
     "Suchradius: 48.8 arcmin", "Field of view: 81.30 × 54.06 arcmin (1.355° × 0.901°)", "Search radius: 0.814°",
     "Suits seeing of 3.2″ to 4.8″ FWHM (stars 2 to 3 pixels wide)"},
    {"width 3040", [](ScaleState& s) { s.pxwidth = 3040; }, "2.8730", "174.66 arcmin", "Suchradius: 87.3 arcmin",
     "Field of view: 145.56 × 96.53 arcmin (2.426° × 1.609°)", "Search radius: 1.456°",
     "Suits seeing of 5.7″ to 8.6″ FWHM (stars 2 to 3 pixels wide)"},
    {"no sensor", [](ScaleState& s) { s.pxwidth = s.pxheight = 0; }, "2.8730", "0.00 arcmin",
     "Suchradius: 0.0 arcmin", "Field of view: 0.00 × 0.00 arcmin (0.000° × 0.000°)", "Search radius: 0.000°",
     "Suits seeing of 5.7″ to 8.6″ FWHM (stars 2 to 3 pixels wide)"},
    {"negative pixel size", [](ScaleState& s) { s.pxsize = -dec("7.8"); }, "-2.8730", "174.34 arcmin",
     "Suchradius: 87.2 arcmin", "Field of view: 145.18 × 96.53 arcmin (2.420° × 1.609°)", "Search radius: 1.453°",
     "Suits seeing of 5.7″ to 8.6″ FWHM (stars 2 to 3 pixels wide)"},
    {"negative pixel size, zero width", [](ScaleState& s) { s.pxsize = -dec("7.8"), s.pxwidth = 0; }, "-2.8730",
     "96.53 arcmin", "Suchradius: 48.3 arcmin", "Field of view: 0.00 × 96.53 arcmin (0.000° × 1.609°)",
     "Search radius: 0.804°",
     "Suits seeing of 5.7″ to 8.6″ FWHM (stars 2 to 3 pixels wide)"},
    {"binning 2 doubles the pixel", [](ScaleState& s) { s.binning = 2; }, "5.7460", "348.69 arcmin",
     "Suchradius: 174.3 arcmin", "Field of view: 290.36 × 193.06 arcmin (4.839° × 3.218°)",
     "Search radius: 2.906°",
     "Suits seeing of 11.5″ to 17.2″ FWHM (stars 2 to 3 pixels wide)"},
    {"focal length 0", [](ScaleState& s) { s.focallength = 0; }, "+Inf", "+Inf arcmin", "Suchradius: +Inf arcmin",
     "Field of view: +Inf × +Inf arcmin (+Inf° × +Inf°)", "Search radius: +Inf°",
     "Suits seeing of +Inf″ to +Inf″ FWHM (stars 2 to 3 pixels wide)"},
    {"focal length 0, negative pixel", [](ScaleState& s) { s.focallength = 0, s.pxsize = -1; }, "-Inf",
     "+Inf arcmin", "Suchradius: +Inf arcmin", "Field of view: +Inf × +Inf arcmin (+Inf° × +Inf°)",
     "Search radius: +Inf°",
     "Suits seeing of +Inf″ to +Inf″ FWHM (stars 2 to 3 pixels wide)"},
    {"0/0", [](ScaleState& s) { s.focallength = 0, s.pxsize = 0; }, "Nan", "Nan arcmin", "Suchradius: Nan arcmin",
     "Field of view: Nan × Nan arcmin (Nan° × Nan°)", "Search radius: Nan°",
     "Suits seeing of Nan″ to Nan″ FWHM (stars 2 to 3 pixels wide)"},
    {"zero width, infinite scale", [](ScaleState& s) { s.focallength = 0, s.pxwidth = 0; }, "+Inf", "Nan arcmin",
     "Suchradius: Nan arcmin", "Field of view: Nan × +Inf arcmin (Nan° × +Inf°)", "Search radius: Nan°",
     "Suits seeing of +Inf″ to +Inf″ FWHM (stars 2 to 3 pixels wide)"},
    {"negative zero pixel size", [](ScaleState& s) { s.pxsize = -Extended(0); }, "-0.0000", "0.00 arcmin",
     "Suchradius: 0.0 arcmin",
     "Field of view: 0.00 × 0.00 arcmin (0.000° × 0.000°)", "Search radius: 0.000°",
     "Suits seeing of 0.0″ to 0.0″ FWHM (stars 2 to 3 pixels wide)"},
    {"no sensor, scale past a third of the top", [](ScaleState& s) { scaleNearTheTop(s, 0.5); }, "4.9080E+4931",
     "0.00 arcmin", "Suchradius: 0.0 arcmin",
     "Field of view: 0.00 × 0.00 arcmin (0.000° × 0.000°)", "Search radius: 0.000°",
     "Suits seeing of 9.8E+4931″ to +Inf″ FWHM (stars 2 to 3 pixels wide)"},
    {"no sensor, negative scale past a third of the top", [](ScaleState& s) {
         scaleNearTheTop(s, 0.5);
         s.pxsize = -s.pxsize;
     }, "-4.9080E+4931", "0.00 arcmin", "Suchradius: 0.0 arcmin",
     "Field of view: 0.00 × 0.00 arcmin (0.000° × 0.000°)", "Search radius: 0.000°",
     "Suits seeing of 9.8E+4931″ to +Inf″ FWHM (stars 2 to 3 pixels wide)"},
    {"no sensor, scale past half the top", [](ScaleState& s) { scaleNearTheTop(s, 0.25); }, "9.8160E+4931",
     "0.00 arcmin", "Suchradius: 0.0 arcmin",
     "Field of view: 0.00 × 0.00 arcmin (0.000° × 0.000°)", "Search radius: 0.000°",
     "Suits seeing of +Inf″ to +Inf″ FWHM (stars 2 to 3 pixels wide)"},
};

// All seven texts, each named in a failure.
void expectTexts(const calc::ResultTexts& want, const calc::ResultTexts& got, const std::string& what) {
    EXPECT_EQ(want.scale, got.scale) << what << ": scale";
    EXPECT_EQ(want.diagonal, got.diagonal) << what << ": diagonal";
    EXPECT_EQ(want.searchradius, got.searchradius) << what << ": search radius";
    EXPECT_EQ(want.fieldofview, got.fieldofview) << what << ": field of view";
    EXPECT_EQ(want.radiusdegrees, got.radiusdegrees) << what << ": radius in degrees";
    EXPECT_EQ(want.seeing, got.seeing) << what << ": seeing";
    EXPECT_EQ(want.seeing + "\n" + want.fieldofview + "\n" + want.radiusdegrees, got.scaledetails)
        << what << ": the scale's details";
}

// A real in the x87's extended format, as MPFR computes it: every operation is
// exact, then rounded to a 64-bit significand, to nearest, as the window's
// arithmetic is. The values here stay far inside the exponent range.
class Mpfr64 {
public:
    explicit Mpfr64(Extended x) {
        mpfr_init2(v_, 64);
        xt::toMpfr(v_, x);
    }
    Mpfr64(const Mpfr64& other) {
        mpfr_init2(v_, 64);
        mpfr_set(v_, other.v_, MPFR_RNDN);
    }
    Mpfr64& operator=(const Mpfr64&) = delete;
    ~Mpfr64() { mpfr_clear(v_); }
    friend Mpfr64 operator*(const Mpfr64& a, const Mpfr64& b) { return apply(mpfr_mul, a, b); }
    friend Mpfr64 operator/(const Mpfr64& a, const Mpfr64& b) { return apply(mpfr_div, a, b); }
    friend Mpfr64 operator+(const Mpfr64& a, const Mpfr64& b) { return apply(mpfr_add, a, b); }
    friend Mpfr64 sqrt(const Mpfr64& a) {
        Mpfr64 r(0);
        mpfr_sqrt(r.v_, a.v_, MPFR_RNDN);
        return r;
    }
    friend Mpfr64 abs(const Mpfr64& a) {
        Mpfr64 r(0);
        mpfr_abs(r.v_, a.v_, MPFR_RNDN);
        return r;
    }
    Extended value() const { return xt::rounded(v_); }

private:
    template <class Op>
    static Mpfr64 apply(Op op, const Mpfr64& a, const Mpfr64& b) {
        Mpfr64 r(0);
        op(r.v_, a.v_, b.v_, MPFR_RNDN);
        return r;
    }
    mpfr_t v_;
};

// A random value in [lo, hi) with all 64 bits of the significand in play.
Extended uniform(std::mt19937_64& rng, int lo, int hi) {
    const Extended unit = xt::ldexp(Extended(std::uint64_t{rng()}), -64);  // [0, 1)
    return Extended(lo) + Extended(hi - lo) * unit;
}

} // namespace

TEST(ScaleState, FieldOfViewIsTheDiagonalsOwnExtendedArithmetic) {
    // Each step rounded to extended, in the order the window computes: the
    // scale, the sides' products, then arcmin and degrees by two divisions; the
    // radius from the diagonal made of the same products; the seeing from the
    // scale's magnitude times 2 and 3.
    std::mt19937_64 rng(17);
    std::uniform_int_distribution<std::int32_t> side(-20000, 20000);
    for (int i = 0; i < 5000; ++i) {
        ScaleState s = startState();
        s.pxsize = uniform(rng, -20, 20), s.focallength = uniform(rng, 1, 10000);
        s.pxwidth = side(rng), s.pxheight = side(rng);
        s.calculate();

        Mpfr64 scale = Mpfr64(s.pxsize) * Mpfr64(s.binning) * Mpfr64(calc::kArcsecPerRadianMilli) /
                       Mpfr64(s.focallength);
        Mpfr64 a = Mpfr64(s.pxwidth) * scale, b = Mpfr64(s.pxheight) * scale;
        Mpfr64 width = abs(a), height = abs(b);
        const std::string at = "at " + xt::text(s.pxsize) + " µm, " + xt::text(s.focallength) + " mm";
        ASSERT_EQ(width.value(), s.imgwidth) << at;
        ASSERT_EQ(height.value(), s.imgheight) << at;

        const Mpfr64 sixty(60);
        Mpfr64 w = width / sixty, h = height / sixty;
        std::string expected = "Field of view: " + calc::fixed(w.value(), 2) + " × " + calc::fixed(h.value(), 2) +
                               " arcmin (" + calc::fixed((w / sixty).value(), 3) + "° × " +
                               calc::fixed((h / sixty).value(), 3) + "°)";
        ASSERT_EQ(expected, calc::resultTexts(s).fieldofview);
        Mpfr64 radius = sqrt(a * a + b * b) / Mpfr64(7200);
        ASSERT_EQ("Search radius: " + calc::fixed(radius.value(), 3) + "°", calc::resultTexts(s).radiusdegrees);
        const Mpfr64 perPixel = abs(scale);
        ASSERT_EQ("Suits seeing of " + calc::fixed((Mpfr64(2) * perPixel).value(), 1) + "″ to " +
                      calc::fixed((Mpfr64(3) * perPixel).value(), 1) + "″ FWHM (stars 2 to 3 pixels wide)",
                  calc::resultTexts(s).seeing);
    }
}

// The start values written out, here alone: the window's tests ask
// setStartValues() and resultTexts() for them.
TEST(ScaleState, StartValues) {
    const ScaleState s = startState();
    EXPECT_TRUE(xt::sameBits(dec("7.8"), s.pxsize)) << xt::text(s.pxsize);
    EXPECT_TRUE(xt::sameBits(dec("560"), s.focallength)) << xt::text(s.focallength);
    EXPECT_TRUE(xt::sameBits(dec("1"), s.binning)) << xt::text(s.binning);
    EXPECT_EQ(3032, s.pxwidth);
    EXPECT_EQ(2016, s.pxheight);
}

TEST(ScaleState, ResultTexts) {
    for (const Row& r : kRows) {
        ScaleState s = startState();
        r.change(s);
        s.calculate();
        expectTexts({r.scale, r.diagonal, r.radius, r.fieldofview, r.radiusdegrees, r.seeing}, calc::resultTexts(s),
                    r.what);
    }
}

// 0/0 gives the x87's default NaN, whose sign bit is set, and the emulation's
// one positive NaN (calc/emulatedextended.h): no text may tell them apart.
TEST(ScaleState, NanResultsReadTheSameWhateverTheirSign) {
    auto texts = [](Extended nan) {
        ScaleState s = startState();
        s.scale = s.imgwidth = s.imgheight = s.imgdiagonal = nan;
        const calc::ResultTexts t = calc::resultTexts(s);
        return std::vector<std::string>{t.scale, t.diagonal, t.searchradius, t.fieldofview, t.radiusdegrees, t.seeing};
    };
    ASSERT_TRUE(calc::signbit(-xt::nan()));
    ASSERT_FALSE(calc::signbit(xt::nan()));
    EXPECT_EQ(texts(xt::nan()), texts(-xt::nan()));
    EXPECT_EQ("Nan", texts(-xt::nan()).front());
}

// Calculate pressed twice shows the same texts: nothing of one calculation
// (a leftover flag, an input overwritten with a result) leaks into the next.
TEST(ScaleState, CalculatingAgainChangesNothing) {
    for (const Row& r : kRows) {
        ScaleState s = startState();
        r.change(s);
        s.calculate();
        const calc::ResultTexts first = calc::resultTexts(s);
        s.calculate();
        expectTexts(first, calc::resultTexts(s), std::string(r.what) + ", calculated again");
    }
}

TEST(ScaleState, OverflowStopsWhereItHappens) {
    // The scale itself overflows: nothing after it is written.
    ScaleState s = startState();
    s.scale = 1, s.imgdiagonal = 2;
    s.pxsize = xt::max();
    s.focallength = dec("1e-10");
    EXPECT_THROW_MSG(s.calculate(), calc::OverflowError, "Floating point overflow");
    EXPECT_EQ(1, s.scale);
    EXPECT_EQ(2, s.imgdiagonal);

    // Only the diagonal's square overflows: the scale is already stored.
    s = startState();
    s.imgdiagonal = 2;
    s.pxsize = dec("1e2470");
    EXPECT_THROW_MSG(s.calculate(), calc::OverflowError, "Floating point overflow");
    EXPECT_GT(s.scale, dec("1e2469"));  // 3.68e2469
    EXPECT_EQ(2, s.imgdiagonal);
}

TEST(ScaleState, InfiniteInputIsNoOverflow) {
    ScaleState s = startState();
    s.pxsize = xt::infinity();
    EXPECT_NO_THROW(s.calculate());
    EXPECT_EQ("+Inf", calc::resultTexts(s).scale);
}
