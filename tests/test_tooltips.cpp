// The tooltips: what each input takes, in its unit; beside the diagonal and the
// search radius, the field of view and the radius in degrees, and on the scale
// the seeing it suits with both of those again, written with the results and
// only with them.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/errorbox.h"
#include "calc/numentry.h"
#include "calc/presets.h"
#include "tests/support/window_fixture.h"
#include "widgets/signal.h"

namespace {

using Tips = std::vector<std::string>;  // the diagonal's, the search radius's and the scale's tooltips

// The diagonal tells the field of view, the radius its degrees; the scale,
// which alone of the three takes the focus, tells the seeing and both of
// theirs, so that the keyboard reaches them too.
Tips tips(const std::string& fieldofview, const std::string& radiusdegrees, const std::string& seeing) {
    return {fieldofview, radiusdegrees, seeing + "\n" + fieldofview + "\n" + radiusdegrees};
}

// The tooltips calc writes with these results (test_scalestate pins them).
Tips tipsOf(const calc::ResultTexts& texts) { return {texts.fieldofview, texts.radiusdegrees, texts.scaledetails}; }

// The Atik 314 picked over the start values: its text's pixel size and its sensor.
calc::ResultTexts atikResults() {
    calc::ScaleState s;
    s.setStartValues();
    s.pxsize = calc::strToFloat("4.65"), s.pxwidth = calc::cameras[7].pxwidth, s.pxheight = calc::cameras[7].pxheight;
    s.calculate();
    return calc::resultTexts(s);
}

} // namespace

class Tooltips : public MainWindow {
protected:
    std::vector<widgets::Control*> results() { return {&f->l_imgdiagonal, &f->l_searchrad, &f->le_corvantile}; }
    std::vector<std::string> resultTips() {
        std::vector<std::string> tips;
        for (widgets::Control* control : results()) tips.push_back(control->tooltip());
        return tips;
    }
    // What a screen reader reads as the control's description.
    static std::string description(const widgets::Control& control) {
        const char* text = atk_object_get_description(gtk_widget_get_accessible(control.widget()));
        return text ? text : "";
    }
};

TEST_F(Tooltips, EachInputNamesItsUnitAndWhatItTakes) {
    struct {
        widgets::Control& control;
        std::vector<const char*> words;
    } const rows[] = {
        {f->le_pxsize, {"µm", "camera"}},
        {f->le_pxwidth, {"pixels", "$1F", "0x1F", "%101", "&17"}},
        {f->le_pxheight, {"pixels", "$1F", "0x1F", "%101", "&17"}},
        {f->le_focallength, {"mm", "reducer", "Barlow"}},
        {f->cb_cameras, {"µm", "pixels"}},
    };
    for (const auto& row : rows) {
        const std::string tip = row.control.tooltip();
        for (const char* word : row.words) EXPECT_NE(std::string::npos, tip.find(word)) << row.control.name() << ": " << tip;
    }
}

TEST_F(Tooltips, ResultTipsAreWrittenWithEachCalculateOnly) {
    uitest::BoxAnswerer answerer;  // for the texts on the way (-, 1e, 2e) and the overflow
    const Tips start = tipsOf(startResults());
    EXPECT_EQ(start, resultTips());
    const calc::ResultTexts atikTexts = atikResults();
    const Tips atik = tipsOf(atikTexts);
    struct {
        const char* what;
        std::function<void()> change;
        std::string scale;
        Tips tips;
        std::size_t boxes;  // shown by the change and Calculate together
    } const steps[] = {
        {"focal length 1000", [&] { typeOverAll(f->le_focallength, "1000"); }, "1.6089",
         tips("Field of view: 81.30 × 54.06 arcmin (1.355° × 0.901°)", "Search radius: 0.814°",
          "Suits seeing of 3.2″ to 4.8″ FWHM (stars 2 to 3 pixels wide)"),
         0},
        {"focal length 0", [&] { typeOverAll(f->le_focallength, "0"); }, "+Inf",
         tips("Field of view: +Inf × +Inf arcmin (+Inf° × +Inf°)", "Search radius: +Inf°",
          "Suits seeing of +Inf″ to +Inf″ FWHM (stars 2 to 3 pixels wide)"),
         0},
        {"pixel size 0 as well", [&] { typeOverAll(f->le_pxsize, "0"); }, "Nan",
         tips("Field of view: Nan × Nan arcmin (Nan° × Nan°)", "Search radius: Nan°",
          "Suits seeing of Nan″ to Nan″ FWHM (stars 2 to 3 pixels wide)"),
         0},
        {"negative pixel size, focal length 560", [&] {
             typeOverAll(f->le_pxsize, "-7.8");
             typeOverAll(f->le_focallength, "560");
         },
         "-2.8730", start, 1},
        {"Atik 314", [&] { pickFromList(f->cb_cameras, 7); }, atikTexts.scale, atik, 0},
        // The diagonal's square overflows: no result is written, tooltips included.
        {"pixel size 1e2470", [&] { typeOverAll(f->le_pxsize, "1e2470"); }, atikTexts.scale, atik, 2},
        // Twice the scale is in range, three times is not: that bound is +Inf and
        // no error box comes of it.
        {"no sensor, pixel size 2e4929, focal length 1", [&] {
             typeOverAll(f->le_pxwidth, "0");
             typeOverAll(f->le_pxheight, "0");
             typeOverAll(f->le_pxsize, "2e4929");
             typeOverAll(f->le_focallength, "1");
         },
         "4.1253E+4931",
         tips("Field of view: 0.00 × 0.00 arcmin (0.000° × 0.000°)", "Search radius: 0.000°",
          "Suits seeing of 8.3E+4931″ to +Inf″ FWHM (stars 2 to 3 pixels wide)"),
         1},
    };
    Tips before = resultTips();
    for (const auto& step : steps) {
        const std::size_t boxes = answerer.seen.size();
        step.change();
        EXPECT_EQ(before, resultTips()) << step.what << ": changed before Calculate";
        uitest::click(f->b_calculate.widget());
        EXPECT_EQ(step.scale, f->le_corvantile.text()) << step.what;
        EXPECT_EQ(step.tips, resultTips()) << step.what;
        for (widgets::Control* control : results())
            EXPECT_EQ(control->tooltip(), description(*control)) << step.what << ": " << control->name();
        EXPECT_EQ(step.boxes, answerer.seen.size() - boxes) << step.what;
        before = resultTips();
    }
    // The half-typed "-", "1e" and "2e", and the diagonal's overflow at Calculate.
    const std::vector<std::string> expected = {
        app::errorBoxText("\"-\" is an invalid float"), app::errorBoxText("\"1e\" is an invalid float"),
        app::errorBoxText("Floating point overflow"), app::errorBoxText("\"2e\" is an invalid float")};
    std::vector<std::string> seen;
    for (const uitest::BoxSeen& box : answerer.seen) seen.push_back(box.text);
    EXPECT_EQ(expected, seen);
}

TEST_F(Tooltips, RestingThePointerShowsThem) {
    std::vector<std::pair<widgets::Control*, std::string>> rows = {
        {&f->l_imgdiagonal, startResults().fieldofview},
        {&f->l_searchrad, startResults().radiusdegrees},
        {&f->le_corvantile, "Suits seeing of 5.7″ to 8.6″ FWHM (stars 2 to 3 pixels wide)\n"
                            "Field of view: 145.18 × 96.53 arcmin (2.420° × 1.609°)\n"
                            "Search radius: 1.453°"}};
    for (widgets::Control* input :
         std::initializer_list<widgets::Control*>{&f->le_pxsize, &f->le_pxwidth, &f->le_pxheight, &f->le_focallength,
                                                  &f->cb_cameras})
        rows.emplace_back(input, input->tooltip());
    for (const auto& [control, text] : rows) {
        uitest::hover(control->widget());
        EXPECT_TRUE(uitest::settledUntil([&] { return uitest::shownTooltip() == text; }))
            << control->name() << ": shows \"" << uitest::shownTooltip() << "\", expected \"" << text << '"';
    }
}

// The diagonal and the search radius are labels, which take no focus: what
// their tooltips say, the keyboard reaches on the scale's edit, whose tooltip
// Ctrl+F1 shows.
TEST_F(Tooltips, TheKeyboardReachesTheResultsTooltips) {
    gtk_widget_grab_focus(f->b_calculate.widget());
    uitest::pressKey("Tab");
    ASSERT_EQ(f->le_corvantile.widget(), focused());
    uitest::pressKey("F1", true);
    const calc::ResultTexts start = startResults();
    EXPECT_TRUE(uitest::settledUntil([&] {
        const std::string shown = uitest::shownTooltip();
        return shown.find(start.fieldofview) != std::string::npos &&
               shown.find(start.radiusdegrees) != std::string::npos && shown.find(start.seeing) != std::string::npos;
    })) << "shows \"" << uitest::shownTooltip() << '"';
    uitest::pressKey("F1", true);  // keyboard tooltips off again
}

namespace {

// Tooltips appear as soon as GTK is asked for them while one of these lives,
// so that once the events pending are handled, every tooltip GTK would show
// is on the screen; GTK's delays come back after.
class TooltipsAtOnce {
public:
    TooltipsAtOnce() {
        for (auto& [name, value] : saved_) {
            g_object_get(gtk_settings_get_default(), name, &value, nullptr);
            gtk_settings_set_long_property(gtk_settings_get_default(), name, 0, "tests");
        }
    }
    ~TooltipsAtOnce() {
        for (const auto& [name, value] : saved_) gtk_settings_set_long_property(gtk_settings_get_default(), name, value, "tests");
    }
    TooltipsAtOnce(const TooltipsAtOnce&) = delete;
    TooltipsAtOnce& operator=(const TooltipsAtOnce&) = delete;

private:
    std::pair<const char*, gint> saved_[2] = {{"gtk-tooltip-timeout", 0}, {"gtk-tooltip-browse-timeout", 0}};
};

// GTK's tooltip window, once it has shown a tooltip; nullptr before.
GtkWidget* tooltipWindow() {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        if (g_strcmp0(gtk_widget_get_name(GTK_WIDGET(w->data)), "gtk-tooltip") == 0) found = GTK_WIDGET(w->data);
    g_list_free(windows);
    return found;
}

bool tooltipOnScreen() {
    GtkWidget* window = tooltipWindow();
    return window && gtk_widget_get_mapped(window);
}

bool errorBoxMapped() {
    bool mapped = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        mapped = mapped || (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)));
    g_list_free(windows);
    return mapped;
}

// Rests the pointer on a control and waits for its tooltip on the screen.
void restOn(widgets::Control& control) {
    uitest::hover(control.widget());
    uitest::waitUntil([&] { return uitest::shownTooltip() == control.tooltip(); }, control.name() + "'s tooltip");
}

} // namespace

// The pointer resting on Breite(px): each refused text marks the edit, and the
// mark's new tooltip line made GTK ask for the tooltip again just as the box
// came up, over whose first line, the one naming what was refused, it opened.
TEST_F(Tooltips, NoneOpensOverTheErrorBox) {
    TooltipsAtOnce atOnce;
    uitest::BoxAnswerer answerer(uitest::BoxAnswerer::Answer::PressReturn);  // the pointer stays where it rests
    int shownOverTheBox = 0;
    answerer.inspect = [&](GtkWidget*) {
        uitest::settle();
        uitest::hover(f->le_pxwidth.widget());  // the pointer moving on the edit again while the box is up
        if (tooltipOnScreen()) ++shownOverTheBox;
    };
    uitest::click(f->le_pxwidth.widget());
    uitest::pressKey("End");
    restOn(f->le_pxwidth);
    int mapsOverTheBox = 0;
    struct Watch {
        GtkWidget* tooltip = tooltipWindow();
        gulong id;
        ~Watch() { g_signal_handler_disconnect(tooltip, id); }
    } const watch{.id = widgets::connect<void()>(tooltipWindow(), "map", [&] {
        if (errorBoxMapped()) ++mapsOverTheBox;
    })};
    for (const char* refused : {"x", "y"}) {
        uitest::typeText(refused);
        uitest::waitUntil([&] { return !errorBoxMapped(); }, "the box to be answered");
        restOn(f->le_pxwidth);  // seen on the screen again, now with the mark's line
    }
    ASSERT_EQ(2u, answerer.seen.size());
    EXPECT_NE(std::string::npos, f->le_pxwidth.tooltip().find("Calculate uses 3032")) << f->le_pxwidth.tooltip();
    EXPECT_EQ(0, mapsOverTheBox) << "a tooltip opened while the error box was up";
    EXPECT_EQ(0, shownOverTheBox) << "a tooltip was on the screen while the error box was up";
}

// A tooltip already on the screen goes when the box appears (GTK hides it as
// the box is built). Every key and click hides tooltips too, so the box is
// raised here with no input, as an error of a handler run from a timer would
// raise it.
TEST_F(Tooltips, OneShownIsHiddenWhenTheErrorBoxAppears) {
    TooltipsAtOnce atOnce;
    uitest::BoxAnswerer answerer(uitest::BoxAnswerer::Answer::PressReturn);
    bool shownWithTheBox = true;
    answerer.inspect = [&](GtkWidget*) {
        uitest::settle();
        shownWithTheBox = tooltipOnScreen();
    };
    restOn(f->le_focallength);
    // Called from GLib's C code; what the handler throws goes to the box through guarded().
    g_idle_add(+[](gpointer) noexcept -> gboolean {
        widgets::guarded([] { throw std::runtime_error("refused"); });
        return FALSE;
    }, nullptr);
    uitest::waitUntil([&] { return answerer.seen.size() == 1; }, "the error box");
    EXPECT_FALSE(shownWithTheBox) << "the tooltip stayed over the error box";
}
