#include "widgets/windowframe.h"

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
