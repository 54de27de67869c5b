#include "widgets/windowframe.h"

#include <gdk/gdkx.h>

#include <chrono>

#include "widgets/signal.h"

namespace widgets {
namespace {

// The longest wait for an answer before the map: the window managers that
// answer do so within a few tens of milliseconds (openbox, xfwm4, mutter),
// and a late answer still comes as a change, followed like any other.
constexpr std::chrono::milliseconds kAnswerBound{250};

} // namespace

void WindowFrame::ask(GtkWindow* window) {
    gtk_widget_realize(GTK_WIDGET(window));
    window_ = GTK_WIDGET(window)->window;
    gdk_window_set_events(window_, static_cast<GdkEventMask>(gdk_window_get_events(window_) | GDK_PROPERTY_CHANGE_MASK));
    told_ = display::askFrame(window_, kAnswerBound);
    gdk_window_add_filter(window_, &WindowFrame::onFrameEvent, this);
}

namespace {

// A window manager runs, and has taken the window on without reparenting it.
// With none running there is no frame, and the window's place is taken as a
// frame's corner, as at the start.
bool framedFromOutside(GtkWindow* window) {
    GdkWindow* shown = GTK_WIDGET(window)->window;
    return shown && gdk_window_is_visible(shown) &&
           g_strcmp0(gdk_x11_screen_get_window_manager_name(gdk_drawable_get_screen(shown)), "unknown") != 0 &&
           !display::reparented(shown);
}

} // namespace

GdkPoint WindowFrame::frameCorner(GtkWindow* window, const display::FrameExtents& frame) const {
    GdkPoint corner{0, 0};
    gtk_window_get_position(window, &corner.x, &corner.y);
    if (framedFromOutside(window)) corner = {corner.x - frame.left, corner.y - frame.top};
    return corner;
}

void WindowFrame::moveFrameTo(GtkWindow* window, GdkPoint corner, const display::FrameExtents& frame) const {
    if (framedFromOutside(window)) corner = {corner.x + frame.left, corner.y + frame.top};
    gtk_window_move(window, corner.x, corner.y);
}

GdkFilterReturn WindowFrame::onFrameEvent(GdkXEvent* xevent, GdkEvent*, gpointer data) noexcept {
    auto* frame = static_cast<WindowFrame*>(data);
    if (!display::isFrameChange(frame->window_, xevent)) return GDK_FILTER_CONTINUE;
    const std::optional<display::FrameExtents> told = display::toldFrame(frame->window_);
    if (told == frame->told_) return GDK_FILTER_CONTINUE;
    frame->told_ = told;
    guarded([frame] { frame->onChange_(); });
    return GDK_FILTER_CONTINUE;
}

} // namespace widgets
