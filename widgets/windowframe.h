#pragma once
// The frame the window manager draws around one of the program's top-level
// windows, as it tells it (display/frame.h): asked for before the window maps,
// then followed, at the map and whenever it changes (GNOME's window manager
// draws its title bar anew at each text DPI the desktop announces). Until the
// window manager tells one, the frame a title bar at the desktop's DPI needs
// is taken.
#include <gtk/gtk.h>

#include <functional>
#include <optional>

#include "display/frame.h"
#include "display/textscale.h"

namespace widgets {

class WindowFrame {
public:
    // onChange runs each time the window manager tells other extents than before.
    explicit WindowFrame(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // Realizes the window (its hints for the window manager written before,
    // as the frame follows them), asks for its frame, waiting a moment for the
    // answer, and follows it from then on. The window must be gone before
    // this object is: its watch stays on the window.
    void ask(GtkWindow* window);

    // The frame told, or the one taken at the desktop's scale.
    display::FrameExtents extents(const display::TextScale& desktop) const {
        return told_ ? *told_ : desktop.assumedFrame();
    }

    // The window's place as its frame's top-left corner, and the window moved
    // so that its frame's corner stands at a place: where the window manager
    // frames the window from outside (display::reparented()), its place is its
    // client area's, the frame's left and top away.
    GdkPoint frameCorner(GtkWindow* window, const display::FrameExtents& frame) const;
    void moveFrameTo(GtkWindow* window, GdkPoint corner, const display::FrameExtents& frame) const;

private:
    static GdkFilterReturn onFrameEvent(GdkXEvent* xevent, GdkEvent*, gpointer frame) noexcept;

    std::function<void()> onChange_;
    GdkWindow* window_ = nullptr;
    std::optional<display::FrameExtents> told_;
};

} // namespace widgets
