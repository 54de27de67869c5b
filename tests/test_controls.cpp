// Each control kind's event rules on a small form of its own, driven with real
// keys and clicks, so that a failure names the control kind that broke the
// rule: the edit raises the emptied text and then the new one for a replaced
// selection, the combo box raises a pick of the entry already shown, and
// what the program itself sets raises nothing (the edit's set text, once).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/camera_list.h"
#include "tests/support/edit_typing.h"
#include "tests/support/uitest.h"
#include "widgets/controls.h"
#include "widgets/form.h"

namespace {

using widgets::ControlKind;

const char* const kGroupItems[] = {"one", "two", "three"};
const widgets::ControlLayout kRows[] = {
    {.name = "le_edit", .kind = ControlKind::LabeledEdit, .left = 8, .top = 8, .width = 80, .height = 31,
     .tabOrder = 0, .text = "560", .handler = "changed"},
    {.name = "cb_list", .kind = ControlKind::ComboBox, .left = 8, .top = 45, .width = 136, .height = 33,
     .tabOrder = 1, .text = "", .handler = "changed"},
    {.name = "rg_group", .kind = ControlKind::RadioGroup, .left = 8, .top = 85, .width = 72, .height = 96,
     .tabOrder = 2, .text = "Group", .handler = "changed", .items = kGroupItems},
};
const widgets::FormLayout kLayout{.name = "ControlsForm", .caption = "Test", .left = 10, .top = 10,
                                  .clientWidth = 152, .clientHeight = 189, .fixedMainWindow = false,
                                  .onCreate = nullptr, .controls = kRows};

// One of each kind with events, and every event recorded as its control's
// name and what the control shows then.
class ControlsForm : public widgets::Form {
public:
    ControlsForm() {
        applyLayout(kLayout);
        bind("changed", [this](widgets::Control* sender) { events.push_back(sender->name() + ": " + shown(*sender)); });
        created();
        for (const char* entry : {"One", "Two", "Three"}) cb_list.append(entry);
        cb_list.setItemIndex(0);
        uitest::showAndFocus(GTK_WIDGET(window()));
    }
    widgets::LabeledEdit le_edit{*this, "le_edit"};
    widgets::ComboBox cb_list{*this, "cb_list"};
    widgets::RadioGroup rg_group{*this, "rg_group"};
    std::vector<std::string> events;

private:
    std::string shown(const widgets::Control& sender) const {
        if (&sender == &le_edit) return le_edit.text();
        if (&sender == &cb_list) return cb_list.text() + " (" + std::to_string(cb_list.itemIndex()) + ")";
        return std::to_string(rg_group.itemIndex());
    }
};

using Events = std::vector<std::string>;

// The radio group's item buttons, in their order.
std::vector<GtkWidget*> itemsOf(const widgets::RadioGroup& group) {
    std::vector<GtkWidget*> items;
    GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_bin_get_child(GTK_BIN(group.widget()))));
    for (GList* c = children; c; c = c->next) items.push_back(GTK_WIDGET(c->data));
    g_list_free(children);
    return items;
}

} // namespace

// GTK reports a replaced selection as one change; the edit's handler sees
// both steps, the emptied text first, as the program reads every text on the
// way (a refused one brings up the error box).
TEST(LabeledEditEvents, TypingOverASelectionRaisesTheEmptiedTextThenTheNewOne) {
    ControlsForm form;
    selectAllIn(form.le_edit);
    uitest::typeText("7");
    EXPECT_EQ((Events{"le_edit: ", "le_edit: 7"}), form.events);
}

// The program's own text raises the event once, whatever GTK's setting of it
// deletes and inserts inside; the same text again raises none.
TEST(LabeledEditEvents, AProgramSetTextRaisesOneEventAndTheSameTextNone) {
    ControlsForm form;
    form.le_edit.setText("800");
    form.le_edit.setText("800");
    uitest::settle();
    EXPECT_EQ((Events{"le_edit: 800"}), form.events);
}

// Picking the entry already shown is a choice too (the window loads its
// camera again): one event, as for another entry, by keyboard or by mouse.
TEST(ComboBoxEvents, PickingTheShownEntryAgainRaisesOneEvent) {
    ControlsForm form;
    struct {
        const char* how;
        int index;
        bool mouse;
        const char* event;
    } const picks[] = {
        {"the shown entry by keyboard", 0, false, "cb_list: One (0)"},
        {"the shown entry by mouse", 0, true, "cb_list: One (0)"},
        {"another entry", 2, false, "cb_list: Three (2)"},
        {"that one again by mouse", 2, true, "cb_list: Three (2)"},
    };
    for (const auto& p : picks) {
        form.events.clear();
        if (p.mouse)
            clickInList(form.cb_list, p.index);
        else
            pickFromList(form.cb_list, p.index);
        EXPECT_EQ((Events{p.event}), form.events) << p.how;
    }
}

// What the program selects, fills in or clears raises no event; the user's
// own choice in the same control does.
TEST(ComboBoxEvents, ProgramMadeChangesRaiseNoneTheUsersPickOne) {
    ControlsForm form;
    form.cb_list.setItemIndex(1);
    form.cb_list.clear();
    form.cb_list.append("Four");
    form.cb_list.setItemIndex(0);
    uitest::settle();
    EXPECT_EQ(Events{}, form.events);
    pickFromList(form.cb_list, 0);
    EXPECT_EQ((Events{"cb_list: Four (0)"}), form.events);
}

TEST(RadioGroupEvents, AProgramMadeSelectionRaisesNoneTheUsersClickOne) {
    ControlsForm form;
    form.rg_group.setItemIndex(2);
    uitest::settle();
    EXPECT_EQ(2, form.rg_group.itemIndex());
    EXPECT_EQ(Events{}, form.events);
    const std::vector<GtkWidget*> items = itemsOf(form.rg_group);
    ASSERT_EQ(3u, items.size());
    uitest::click(items[1]);
    EXPECT_EQ((Events{"rg_group: 1"}), form.events);
}
