#pragma once
// A window's layout as data: the window's settings and every control with its
// kind, geometry, texts, tab order and the name of the handler it calls.
#include <span>

namespace widgets {

enum class ControlKind { Button, Label, LabeledEdit, ComboBox, RadioGroup };
enum class LabelSide { Left, Right };
// The pixels between a labelled edit and its caption, at the layout's scale of 1.
inline constexpr int kCaptionGap = 3;

struct ControlLayout {
    const char* name;
    ControlKind kind;
    int left, top, width, height;
    int tabOrder;                // -1: the control takes no keyboard focus
    const char* text;            // text of an edit, caption of a button, label or group
    const char* handler;         // handler name bound by the form's class, or nullptr
    const char* labelText = nullptr;  // labelled edits: their caption label
    LabelSide labelSide = LabelSide::Left;
    bool tabStop = true;         // false: focus by the mouse only, never by Tab
    bool visible = true;
    bool enabled = true;
    std::span<const char* const> items = {};  // radio group items
    const char* font = nullptr;  // Pango font description ("Sans Bold 18px"); nullptr: the window's font
    const char* tooltip = nullptr;  // also the control's accessible description
    bool defaultButton = false;  // buttons: Enter in any of the window's edits presses it
    // Buttons: keys that press it from anywhere in the window, in GTK's notation ("<Control>q").
    std::span<const char* const> shortcuts = {};
};

// Whether the control takes keyboard focus at all (from a click, or by Tab).
constexpr bool takesFocus(const ControlLayout& row) {
    return row.tabOrder >= 0 && row.visible && row.enabled;
}
// Whether Tab and Shift+Tab land on it.
constexpr bool isTabStop(const ControlLayout& row) {
    return takesFocus(row) && row.tabStop;
}

struct FormLayout {
    const char* name;
    const char* caption;
    int left, top;
    int clientWidth, clientHeight;
    // The program's main window at a fixed size: a frame with a title bar and
    // its window menu; it moves and closes, never resizes, minimises or
    // maximises (widgets/fixedmainwindow.h).
    bool fixedMainWindow;
    const char* onCreate;
    std::span<const ControlLayout> controls;
    const char* font = nullptr;  // Pango font description for every control; nullptr: the theme's
    // The control that has the keyboard focus when the window first shows;
    // nullptr: the first of the tab chain, as GTK chooses.
    const char* firstFocus = nullptr;
};

} // namespace widgets
