// What the window does when a person types, picks cameras and presses buttons:
// real key and pointer events, the real error box answered with a real click.
#include <string>
#include <vector>

#include "app/errorbox.h"
#include "calc/numentry.h"
#include "calc/presets.h"
#include "tests/support/extended_values.h"
#include "tests/support/window_fixture.h"

namespace {

// The edit's text and the field its handler stored, after a run.
template <class T>
struct Stored {
    std::string text;
    T stored;
    bool operator==(const Stored&) const = default;
};

template <class T>
Recorder<Stored<T>> recordStored(widgets::LabeledEdit& edit, const T& field) {
    return Recorder<Stored<T>>(edit, [&edit, &field] { return Stored<T>{edit.text(), field}; });
}

std::string box(const std::string& message) {
    return app::errorBoxText(message);
}

} // namespace

class Interaction : public MainWindow {
protected:
    void pickCamera(int index) { pickFromList(f->cb_cameras, index); }
    void expectResults(const std::string& scale, const std::string& diagonal, const std::string& radius) {
        EXPECT_EQ(scale, f->le_corvantile.text());
        EXPECT_EQ(diagonal, f->l_imgdiagonal.caption());
        EXPECT_EQ(radius, f->l_searchrad.caption());
    }
    void expectResults(const calc::ResultTexts& texts) { expectResults(texts.scale, texts.diagonal, texts.searchradius); }
};

TEST_F(Interaction, TypingOverTheFocalLengthStoresEachTextButTheEmptyOne) {
    auto rec = recordStored(f->le_focallength, f->focallength);
    gtk_widget_grab_focus(f->b_close.widget());
    uitest::pressKey("Tab");  // Tab into an edit selects all of "560"
    uitest::typeText("1000");
    using Step = Stored<calc::Extended>;
    EXPECT_EQ((std::vector<Step>{{"", 560}, {"1", 1}, {"10", 10}, {"100", 100}, {"1000", 1000}}), rec.steps);
    expectResults(startResults());  // nothing recomputed yet
    uitest::click(f->b_calculate.widget());
    expectResults("1.6089", "97.63 arcmin", "Suchradius: 48.8 arcmin");
}

TEST_F(Interaction, EachEditStoresOnlyItsOwnField) {
    struct {
        widgets::LabeledEdit& edit;
        const char* typed;
        calc::Extended focallength, pxsize;
        int pxwidth, pxheight;
    } const rows[] = {
        {f->le_pxheight, "1500", 560, xt::dec("7.8"), 3032, 1500},
        {f->le_pxwidth, "4000", 560, xt::dec("7.8"), 4000, 1500},
        {f->le_pxsize, "5.5", 560, xt::dec("5.5"), 4000, 1500},
        {f->le_focallength, "800", 800, xt::dec("5.5"), 4000, 1500},
    };
    for (const auto& r : rows) {
        typeOverAll(r.edit, r.typed);
        // Bit for bit: == would take a -0 for a +0.
        EXPECT_TRUE(xt::sameBits(r.focallength, f->focallength)) << r.typed << ": " << xt::bits(f->focallength);
        EXPECT_TRUE(xt::sameBits(r.pxsize, f->pxsize)) << r.typed << ": " << xt::bits(f->pxsize);
        EXPECT_EQ(r.pxwidth, f->pxwidth) << r.typed;
        EXPECT_EQ(r.pxheight, f->pxheight) << r.typed;
    }
    // Pasted, as a typed "-" alone raises a box first: stored as -0, whose scale reads "-Inf", not "+Inf".
    pasteOverAll(f->le_focallength, "-0", [&] { return f->le_focallength.text() == "-0"; });
    EXPECT_TRUE(xt::sameBits(xt::dec("-0"), f->focallength)) << xt::bits(f->focallength);
    EXPECT_EQ(1, f->binning);
}

TEST_F(Interaction, EmptiedEditKeepsItsValue) {
    selectAllIn(f->le_pxwidth);
    uitest::pressKey("BackSpace");
    EXPECT_EQ("", f->le_pxwidth.text());
    EXPECT_EQ(3032, f->pxwidth);
}

TEST_F(Interaction, EveryInvalidTextOnTheWayRaisesTheErrorBox) {
    uitest::BoxAnswerer answerer;
    selectAllIn(f->le_pxsize);
    uitest::pressKey("BackSpace");
    uitest::typeText("7,8");
    ASSERT_EQ(2u, answerer.seen.size());
    EXPECT_EQ(box("\"7,\" is an invalid float"), answerer.seen[0].text);
    EXPECT_EQ(box("\"7,8\" is an invalid float"), answerer.seen[1].text);
    EXPECT_EQ("corvantile_window_tests", answerer.seen[0].title);
    EXPECT_EQ(7, f->pxsize);
    EXPECT_EQ("7,8", f->le_pxsize.text());

    // After OK the user goes on typing.
    typeOverAll(f->le_pxwidth, "-5");
    ASSERT_EQ(3u, answerer.seen.size());
    EXPECT_EQ(box("\"-\" is an invalid integer"), answerer.seen[2].text);
    EXPECT_EQ(-5, f->pxwidth);

    typeOverAll(f->le_pxheight, "12a");
    ASSERT_EQ(4u, answerer.seen.size());
    EXPECT_EQ(box("\"12a\" is an invalid integer"), answerer.seen[3].text);
    EXPECT_EQ(12, f->pxheight);
    EXPECT_EQ("12a", f->le_pxheight.text());
    uitest::pressKey("BackSpace");
    uitest::typeText("0");
    EXPECT_EQ(120, f->pxheight);
    EXPECT_EQ(4u, answerer.seen.size());
}

TEST_F(Interaction, TypingIntoTheScaleEditChangesNothing) {
    uitest::click(f->le_corvantile.widget());
    uitest::pressKey("End");
    uitest::typeText("99");
    EXPECT_EQ(startResults().scale + "99", f->le_corvantile.text());
    EXPECT_EQ(560, f->focallength);
    EXPECT_EQ(xt::dec("7.8"), f->pxsize);
    EXPECT_EQ(3032, f->pxwidth);
    EXPECT_EQ(2016, f->pxheight);
    uitest::click(f->b_calculate.widget());
    EXPECT_EQ(startResults().scale, f->le_corvantile.text());
}

TEST_F(Interaction, CamerasLoadTheirValuesAndResultsFollowOnCalculate) {
    struct {
        int index;
        const char* name;
        const char* pxsize;
        const char* width;
        const char* height;
        std::size_t editChanges;  // handler runs of the three edits the pick caused
    } const picks[] = {
        {0, "ALCCD6/QHY8", "7.8", "3032", "2016", 0}, {1, "ALCCD8Pro", "7.8", "3032", "2016", 0},
        {7, "Atik 314", "4.65", "1392", "1040", 3},  {4, "ALCCD10", "6.05", "3900", "2616", 3},
        {6, "ALCCD11", "9.0", "4032", "2688", 3},    {10, "Atik 4000", "7.4", "2048", "2048", 3},
    };
    ASSERT_EQ(static_cast<int>(calc::cameras.size()), f->cb_cameras.count());
    std::string shownPxsize = f->le_pxsize.text();
    for (const auto& p : picks) {
        auto size = recordStored(f->le_pxsize, f->pxsize);
        auto width = recordStored(f->le_pxwidth, f->pxwidth), height = recordStored(f->le_pxheight, f->pxheight);
        pickCamera(p.index);
        EXPECT_EQ(p.index, f->cb_cameras.itemIndex());
        EXPECT_EQ(p.name, f->cb_cameras.text());
        EXPECT_EQ(p.pxsize, f->le_pxsize.text()) << p.name;
        EXPECT_EQ(p.width, f->le_pxwidth.text()) << p.name;
        EXPECT_EQ(p.height, f->le_pxheight.text()) << p.name;
        // A program-set text runs its handler once, however GTK replaces it inside.
        EXPECT_EQ(p.editChanges, size.steps.size() + width.steps.size() + height.steps.size()) << p.name;
        EXPECT_EQ(std::stoi(p.width), f->pxwidth);
        EXPECT_EQ(std::stoi(p.height), f->pxheight);
        uitest::click(f->b_calculate.widget());
        // calc's results (test_scalestate pins them) for the values the pick
        // stored: the row's pixel size, or the value of its text where the
        // edit's text changed and its handler reread it.
        calc::ScaleState want;
        want.setStartValues();
        const calc::TCamRec& camera = calc::cameras[static_cast<std::size_t>(p.index)];
        want.pxsize = p.pxsize == shownPxsize ? calc::Extended(camera.pxsizex) : calc::strToFloat(p.pxsize);
        want.pxwidth = camera.pxwidth, want.pxheight = camera.pxheight;
        want.calculate();
        expectResults(calc::resultTexts(want));
        shownPxsize = p.pxsize;
    }
}

TEST_F(Interaction, CameraWhoseTextIsAlreadyShownKeepsItsExactPixelSize) {
    pickCamera(1);  // "7.8" stays in the edit: no edit handler rereads it
    EXPECT_EQ(calc::Extended(7.8), f->pxsize);  // the double 7.8
    EXPECT_NE(xt::dec("7.8"), f->pxsize);
}

// Picking the camera already shown is a choice too: it loads the camera again
// over whatever was typed, by mouse and by keyboard alike.
TEST_F(Interaction, PickingTheShownCameraAgainLoadsItAgain) {
    typeOverAll(f->le_pxwidth, "1000");
    clickInList(f->cb_cameras, 0);  // ALCCD6/QHY8, shown since the start
    EXPECT_EQ("3032", f->le_pxwidth.text());
    EXPECT_EQ(3032, f->pxwidth);
    EXPECT_EQ("7.8", f->le_pxsize.text());
    EXPECT_EQ("2016", f->le_pxheight.text());

    pickCamera(7);  // Atik 314
    typeOverAll(f->le_pxwidth, "2000");
    EXPECT_EQ(2000, f->pxwidth);
    pickCamera(7);
    EXPECT_EQ("1392", f->le_pxwidth.text());
    EXPECT_EQ(1392, f->pxwidth);
    typeOverAll(f->le_pxheight, "5");
    clickInList(f->cb_cameras, 7);
    EXPECT_EQ(1040, f->pxheight);
}

TEST_F(Interaction, FreeTextInTheCameraBoxLoadsNothing) {
    pickCamera(7);
    uitest::click(f->cb_cameras.entry());
    uitest::pressKey("End");
    uitest::typeText("x");
    EXPECT_EQ("Atik 314x", f->cb_cameras.text());
    EXPECT_EQ(-1, f->cb_cameras.itemIndex());
    EXPECT_EQ("4.65", f->le_pxsize.text());
    EXPECT_EQ(1392, f->pxwidth);
    EXPECT_EQ(1040, f->pxheight);
}

// The window opens with the focus in the focal length, its text selected: a
// first Enter calculates (it once pressed Close and ended the program), and
// typing replaces the focal length.
TEST_F(Interaction, TheFirstKeysGoToTheFocalLength) {
    ASSERT_EQ(f->le_focallength.widget(), focused());
    uitest::pressKey("Return");
    EXPECT_FALSE(f->closing());
    expectResults(startResults());
    uitest::typeText("1000");
    EXPECT_EQ("1000", f->le_focallength.text());
    uitest::pressKey("Return");
    expectResults("1.6089", "97.63 arcmin", "Suchradius: 48.8 arcmin");
}

TEST_F(Interaction, CalculateByKeyboard) {
    typeOverAll(f->le_focallength, "1000");
    gtk_widget_grab_focus(f->b_calculate.widget());
    uitest::pressKey("space");
    expectResults("1.6089", "97.63 arcmin", "Suchradius: 48.8 arcmin");
}

TEST_F(Interaction, EnterCalculatesInEveryEditAndTheCameraText) {
    // Before each Enter the focal length changes, so each one shows its own results.
    struct {
        GtkWidget* place;
        const char* key;
        const char* focallength;
        const char* scale;
        const char* diagonal;
        const char* radius;
    } const rows[] = {
        {f->le_pxsize.widget(), "Return", "1000", "1.6089", "97.63 arcmin", "Suchradius: 48.8 arcmin"},
        {f->le_focallength.widget(), "KP_Enter", "800", "2.0111", "122.04 arcmin", "Suchradius: 61.0 arcmin"},
        {f->le_pxwidth.widget(), "KP_Enter", "1120", "1.4365", "87.17 arcmin", "Suchradius: 43.6 arcmin"},
        {f->le_pxheight.widget(), "Return", "700", "2.2984", "139.48 arcmin", "Suchradius: 69.7 arcmin"},
        {f->le_corvantile.widget(), "Return", "1400", "1.1492", "69.74 arcmin", "Suchradius: 34.9 arcmin"},
        {f->cb_cameras.entry(), "KP_Enter", "2000", "0.8044", "48.82 arcmin", "Suchradius: 24.4 arcmin"},
    };
    EXPECT_EQ(f->b_calculate.widget(), gtk_window_get_default_widget(f->window()));
    for (const auto& r : rows) {
        const std::string before = f->l_imgdiagonal.caption();
        typeOverAll(f->le_focallength, r.focallength);
        EXPECT_EQ(before, f->l_imgdiagonal.caption()) << "typing " << r.focallength << " calculated";
        uitest::click(r.place);
        ASSERT_EQ(r.place, focused()) << r.focallength;
        uitest::pressKey(r.key);
        EXPECT_TRUE(uitest::settledUntil([&] { return f->l_imgdiagonal.caption() == r.diagonal; }))
            << r.key << " in " << G_OBJECT_TYPE_NAME(r.place) << " at " << r.focallength << " mm";
        expectResults(r.scale, r.diagonal, r.radius);
        EXPECT_EQ(r.place, focused()) << r.focallength;  // the focus stays where the user typed
    }
    EXPECT_EQ("ALCCD6/QHY8", f->cb_cameras.text());  // Enter in the camera text loads no camera
    EXPECT_EQ(0, f->cb_cameras.itemIndex());
}

TEST_F(Interaction, EnterInTheErrorBoxAnswersOkAndTheNextEnterCalculates) {
    uitest::BoxAnswerer answerer(uitest::BoxAnswerer::Answer::PressReturn);
    typeOverAll(f->le_focallength, "2x");
    ASSERT_EQ(1u, answerer.seen.size());
    EXPECT_EQ(box("\"2x\" is an invalid float"), answerer.seen[0].text);
    EXPECT_EQ("2x", f->le_focallength.text());
    EXPECT_EQ(2, f->focallength);
    expectResults(startResults());  // that Return only answered the box
    ASSERT_EQ(f->le_focallength.widget(), focused());
    uitest::pressKey("Return");  // calculates with the stored 2 mm
    EXPECT_TRUE(uitest::settledUntil([&] { return f->le_corvantile.text() == "804.4335"; })) << f->le_corvantile.text();
    expectResults("804.4335", "48816.44 arcmin", "Suchradius: 24408.2 arcmin");
    EXPECT_EQ(1u, answerer.seen.size());
}
