#pragma once
// The frame a window manager draws around a window: its borders and its title
// bar, which GNOME's window manager draws at the desktop's text DPI (72 pixels
// high at 384 DPI). A window sized and placed without it can leave its title
// bar, or its own last rows, off the screen. The window manager tells it
// (_NET_FRAME_EXTENTS), before the window maps when asked
// (_NET_REQUEST_FRAME_EXTENTS) and again whenever it changes.
#include <gdk/gdk.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

namespace display {

struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;

    int width() const { return left + right; }
    int height() const { return top + bottom; }
    bool operator==(const FrameExtents&) const = default;
};

// The frame taken where a window manager tells none, at a DPI factor (the
// desktop's DPI ÷ 96, at least 1): 8-pixel borders and a 32-pixel title bar,
// 16 × 40 pixels in all at 96 DPI, grown with the DPI as title bars and the
// texts in them grow, to whole pixels.
//   1 -> {8, 8, 32, 8}, 1.5 -> {12, 12, 48, 12}, 4 -> {32, 32, 128, 32}
FrameExtents assumedFrame(double dpiFactor);

// The extents from a _NET_FRAME_EXTENTS property: left, right, top and bottom,
// 32-bit items as the X server holds them. Any client may write it, so any
// items are taken (fuzzed: tests/fuzz/fuzz_frameextents): nothing unless there
// are four, each within X's 16-bit sizes; items after the fourth are left.
//   {1, 1, 20, 1} -> {1, 1, 20, 1}, {0, 0, 37, 0, 9} -> {0, 0, 37, 0},
//   {1, 1, 20} -> nothing, {0, 0, 65536, 0} -> nothing
std::optional<FrameExtents> frameExtentsOf(std::span<const std::uint32_t> items);

// The extents the window manager tells for a realized top-level window now.
std::optional<FrameExtents> toldFrame(GdkWindow* window);

// Asks the window manager for the frame it will draw around the realized,
// not yet mapped window, and waits up to `bound` for the answer; nothing when
// no window manager offers to answer (none runs, or it does not announce the
// request in _NET_SUPPORTED: sway, labwc and weston) or none came in time.
// openbox 3.6 answers 0, 0, 0, 0 about one time in two before it frames the
// window with 1, 1, 20, 1: an answer of no frame at all counts as none.
std::optional<FrameExtents> askFrame(GdkWindow* window, std::chrono::milliseconds bound);

// Whether an X event tells that a window's frame extents changed.
bool isFrameChange(GdkWindow* window, const void* xevent);

// Whether the window manager has put the window into a window of its own, its
// frame, as X11 window managers do. A window manager that takes a window's
// place as its frame's corner reparents it; the XWayland of sway and labwc
// frames its windows from outside, on the compositor's output, and takes a
// window's place as its client area's corner. Nothing is known before the map.
bool reparented(GdkWindow* window);

} // namespace display
