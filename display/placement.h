#pragma once
// Where a window asked for at a fixed place goes on the screen it meets. A
// place chosen for a large screen leaves the window partly off a small one,
// out of reach of the mouse; window managers usually move it back, but
// without one nothing does.
#include <gdk/gdk.h>

#include <cstdint>
#include <optional>
#include <span>

namespace display {

// The part of a monitor that windows may use: the monitor less the desktop's
// panels, where the window manager announces a work area (_NET_WORKAREA) for
// the current desktop.
GdkRectangle usableArea(GdkScreen* screen, int monitor);

// The monitor a window asked for at (x, y), root coordinates, opens on: the
// one at that top-left corner, or the nearest to it.
int monitorAt(GdkScreen* screen, int x, int y);

// The place for a window of the wanted rectangle (the outside of its frame,
// display/frame.h, as a window's place is given; root coordinates) on the
// area of its monitor it must lie on (usableArea()): the wanted place when the
// window lies wholly on the area, else moved just enough to lie on it. A
// window larger than the area keeps its top-left corner, and so its title
// bar, on the area.
//   area {0, 0, 1600, 1200}, wanted {909, 301, 316, 303} -> {909, 301}
//   area {0, 0, 1024, 768},  wanted {909, 301, 316, 303} -> {708, 301}
//   area {0, 0, 800, 600},   wanted {909, 301, 316, 303} -> {484, 297}
//   area {0, 24, 1024, 744}, wanted {-50, 0, 316, 303}   -> {0, 24}
//   area {0, 0, 800, 600},   wanted {909, 301, 900, 303} -> {0, 297}
GdkPoint placeWithin(const GdkRectangle& area, const GdkRectangle& wanted);

// The current desktop's work area from the window manager's announcement:
// x, y, width and height per desktop (_NET_WORKAREA) and the current
// desktop's number (_NET_CURRENT_DESKTOP), 32-bit items as the X server holds
// them. Any client may write these, so any items are taken (fuzzed:
// tests/fuzz/fuzz_workarea): the first desktop's area when the number is
// missing or names no desktop; nothing when no whole area is given, it is
// empty, or it reaches past 65535 (X gives a screen's size in 16 bits).
//   {0, 32, 1024, 560}, {}                   -> {0, 32, 1024, 560}
//   {0, 0, 1024, 768, 0, 32, 1024, 560}, {1} -> {0, 32, 1024, 560}
//   {0, 0, 1024, 768, 0, 32, 1024, 560}, {2} -> {0, 0, 1024, 768}
//   {0, 0, 0, 768}, {}                       -> nothing
//   {65000, 0, 1024, 768}, {}                -> nothing
//   {0, 0, 1024}, {}                         -> nothing
std::optional<GdkRectangle> currentWorkArea(std::span<const std::uint32_t> areas,
                                            std::span<const std::uint32_t> currentDesktop);

} // namespace display
