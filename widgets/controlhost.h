#pragma once
// What the parts of a form ask of the form they stand on: its window and
// client area, its shortcuts, its text scale, its controls by name, whether it
// is being torn down. Form is the one that answers; the controls and the
// form's key workarounds see it through here, so that the form can include
// them without their including the form.
#include <gtk/gtk.h>

#include <string_view>

#include "display/textscale.h"

namespace widgets {

class Control;

class ControlHost {
public:
    virtual GtkWindow* window() const = 0;
    virtual GtkFixed* client() const = 0;
    // The window's keyboard shortcuts. GTK runs them before the focused control
    // sees the key, and not while a modal box holds the keyboard.
    virtual GtkAccelGroup* shortcuts() const = 0;
    // The desktop's text scale the layout stands at now; 1 until it is applied.
    virtual const display::TextScale& scale() const = 0;
    // From the moment the window is being destroyed: no control event runs then.
    virtual bool closing() const = 0;
    virtual Control* findControl(std::string_view name) const = 0;

protected:
    ControlHost() = default;
    ~ControlHost() = default;
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

private:
    // A control registers with its host as it is made, by its name.
    friend class Control;
    virtual void add(Control& control) = 0;
};

} // namespace widgets
