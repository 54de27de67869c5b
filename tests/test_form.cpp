// The component layer's form on its own: what it does with handlers that throw,
// with a layout that names a handler nothing binds or leaves a control out, and
// where Tab goes from controls that are no tab stops.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "app/errorbox.h"
#include "tests/support/expect_error.h"
#include "tests/support/uitest.h"
#include "widgets/controls.h"
#include "widgets/form.h"

namespace {

using widgets::ControlKind;

const widgets::ControlLayout kRows[] = {
    {.name = "b_go", .kind = ControlKind::Button, .left = 8, .top = 8, .width = 75, .height = 25, .tabOrder = 0,
     .text = "Go", .handler = "b_goClick"},
};
const widgets::FormLayout kLayout{.name = "TestForm", .caption = "Test", .left = 10, .top = 10, .clientWidth = 100,
                                  .clientHeight = 50, .fixedMainWindow = false, .onCreate = "FormCreate", .controls = kRows};

// Binds what it is given, by the layout's names.
class TestForm : public widgets::Form {
public:
    TestForm(std::function<void()> onCreate, std::function<void()> onGo) {
        applyLayout(kLayout);
        if (onCreate) bind("FormCreate", [onCreate](widgets::Control*) { onCreate(); });
        if (onGo) bind("b_goClick", [onGo](widgets::Control*) { onGo(); });
        created();
    }
    widgets::Button b_go{*this, "b_go"};
};

} // namespace

TEST(Form, ErrorInTheCreationHandlerGoesToTheErrorBoxAndTheWindowStays) {
    uitest::BoxAnswerer answerer;
    bool ranOn = false;
    TestForm form([] { throw std::runtime_error("Floating point overflow"); }, [&] { ranOn = true; });
    ASSERT_EQ(1u, answerer.seen.size());
    EXPECT_EQ(app::errorBoxText("Floating point overflow"), answerer.seen[0].text);
    uitest::showAndFocus(GTK_WIDGET(form.window()));
    uitest::click(form.b_go.widget());
    EXPECT_TRUE(ranOn);
}

// Whatever a handler throws, out of memory included, ends in the error box,
// never unwinding through GTK; after OK the window goes on.
TEST(Form, AnythingAHandlerThrowsGoesToTheErrorBox) {
    uitest::BoxAnswerer answerer;
    int clicks = 0;
    TestForm form([] {}, [&] {
        if (++clicks == 1) throw std::bad_alloc();
        if (clicks == 2) throw 42;
    });
    uitest::showAndFocus(GTK_WIDGET(form.window()));
    for (int i = 0; i < 3; ++i) uitest::click(form.b_go.widget());
    EXPECT_EQ(3, clicks);
    ASSERT_EQ(2u, answerer.seen.size());
    EXPECT_EQ(app::errorBoxText(std::bad_alloc().what()), answerer.seen[0].text);
    EXPECT_EQ(app::errorBoxText("Unknown error"), answerer.seen[1].text);
}

TEST(Form, LayoutNamingAHandlerNothingBindsIsAnErrorAtStart) {
    EXPECT_THROW_MSG(TestForm(nullptr, [] {}), std::logic_error, "no handler bound for FormCreate");
    EXPECT_THROW_MSG(TestForm([] {}, nullptr), std::logic_error, "no handler bound for b_goClick");
}

namespace {

// A form with a control its layout has no row for: that control would stand at
// the client area's corner at its own size, over the others, with no handler.
class FormWithAControlLeftOut : public widgets::Form {
public:
    FormWithAControlLeftOut() { applyLayout(kLayout); }
    widgets::Button b_go{*this, "b_go"};
    widgets::Button b_more{*this, "b_more"};
};

} // namespace

TEST(Form, LayoutLeavingAControlOutIsAnErrorAtStart) {
    EXPECT_THROW_MSG(FormWithAControlLeftOut(), std::logic_error, "layout leaves a control out");
}

namespace {

// Two neighbours in the tab order that take the focus from a click only,
// between two tab stops: Tab from either must skip the other.
const widgets::ControlLayout kSkippedPairRows[] = {
    {.name = "b_first", .kind = ControlKind::Button, .left = 8, .top = 8, .width = 75, .height = 25, .tabOrder = 0,
     .text = "First", .handler = nullptr},
    {.name = "le_one", .kind = ControlKind::LabeledEdit, .left = 8, .top = 40, .width = 80, .height = 31,
     .tabOrder = 1, .text = "1", .handler = nullptr, .tabStop = false},
    {.name = "le_two", .kind = ControlKind::LabeledEdit, .left = 8, .top = 75, .width = 80, .height = 31,
     .tabOrder = 2, .text = "2", .handler = nullptr, .tabStop = false},
    {.name = "b_last", .kind = ControlKind::Button, .left = 8, .top = 110, .width = 75, .height = 25, .tabOrder = 3,
     .text = "Last", .handler = nullptr},
};
const widgets::FormLayout kSkippedPairLayout{.name = "SkippedPairForm", .caption = "Test", .left = 10, .top = 10,
                                             .clientWidth = 100, .clientHeight = 145, .fixedMainWindow = false,
                                             .onCreate = nullptr, .controls = kSkippedPairRows};

class SkippedPairForm : public widgets::Form {
public:
    SkippedPairForm() {
        applyLayout(kSkippedPairLayout);
        created();
    }
    widgets::Button b_first{*this, "b_first"};
    widgets::LabeledEdit le_one{*this, "le_one"};
    widgets::LabeledEdit le_two{*this, "le_two"};
    widgets::Button b_last{*this, "b_last"};
};

} // namespace

// From a control reached by a click, Tab goes on to the next tab stop after it
// and Shift+Tab back to the one before, past a neighbour that is no tab stop
// either: a step the wrong way, or onto that neighbour, would strand the focus.
TEST(Form, TabFromAControlThatIsNoTabStopPassesItsNeighbourTheRightWay) {
    SkippedPairForm form;
    uitest::showAndFocus(GTK_WIDGET(form.window()));
    struct {
        widgets::LabeledEdit& from;
        bool shift;
        widgets::Button& lands;
    } const rows[] = {
        {form.le_one, false, form.b_last},
        {form.le_one, true, form.b_first},
        {form.le_two, false, form.b_last},
        {form.le_two, true, form.b_first},
    };
    auto focused = [&]() -> std::string {
        for (const char* name : {"b_first", "le_one", "le_two", "b_last"})
            if (form.findControl(name)->widget() == gtk_window_get_focus(form.window())) return name;
        return "no control";
    };
    for (const auto& r : rows) {
        uitest::click(r.from.widget());
        ASSERT_EQ(r.from.name(), focused());
        uitest::pressKey("Tab", false, r.shift);
        EXPECT_EQ(r.lands.name(), focused()) << (r.shift ? "Shift+Tab" : "Tab") << " from " << r.from.name();
    }
}
