// The tooltips: what each input takes, in its unit; beside the diagonal and the
// search radius, the field of view and the radius in degrees, written with the
// results and only with them.
#include <functional>
#include <string>
#include <vector>

#include "tests/window_fixture.h"

namespace {

constexpr const char* kStartFieldOfView = "Field of view: 145.18 × 96.53 arcmin (2.420° × 1.609°)";
constexpr const char* kStartRadius = "Search radius: 1.453°";

} // namespace

class Tooltips : public MainWindow {
protected:
    std::vector<std::string> resultTips() { return {f->l_imgdiagonal.tooltip(), f->l_searchrad.tooltip()}; }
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
    uitest::BoxAnswerer answerer;  // "-" on the way to -7.8
    EXPECT_EQ((std::vector<std::string>{kStartFieldOfView, kStartRadius}), resultTips());
    struct {
        const char* what;
        std::function<void()> change;
        const char* scale;
        const char* fieldofview;
        const char* radius;
    } const steps[] = {
        {"focal length 1000", [&] { typeOverAll(f->le_focallength, "1000"); }, "1.6089",
         "Field of view: 81.30 × 54.06 arcmin (1.355° × 0.901°)", "Search radius: 0.814°"},
        {"focal length 0", [&] { typeOverAll(f->le_focallength, "0"); }, "+Inf",
         "Field of view: +Inf × +Inf arcmin (+Inf° × +Inf°)", "Search radius: +Inf°"},
        {"pixel size 0 as well", [&] { typeOverAll(f->le_pxsize, "0"); }, "Nan",
         "Field of view: Nan × Nan arcmin (Nan° × Nan°)", "Search radius: Nan°"},
        {"negative pixel size, focal length 560", [&] {
             typeOverAll(f->le_pxsize, "-7.8");
             typeOverAll(f->le_focallength, "560");
         },
         "-2.8730", kStartFieldOfView, kStartRadius},
        {"Atik 314", [&] { pickFromList(f->cb_cameras, 7); }, "1.7127",
         "Field of view: 39.74 × 29.69 arcmin (0.662° × 0.495°)", "Search radius: 0.413°"},
    };
    std::vector<std::string> before = resultTips();
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(before, resultTips()) << step.what << ": changed before Calculate";
        uitest::click(f->b_calculate.widget());
        EXPECT_EQ(step.scale, f->le_corvantile.text()) << step.what;
        EXPECT_EQ((std::vector<std::string>{step.fieldofview, step.radius}), resultTips()) << step.what;
        before = resultTips();
    }
    EXPECT_EQ(1u, answerer.seen.size());
}

TEST_F(Tooltips, RestingThePointerShowsThem) {
    std::vector<std::pair<widgets::Control*, std::string>> rows = {
        {&f->l_imgdiagonal, kStartFieldOfView}, {&f->l_searchrad, kStartRadius}};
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
