#pragma once
// The application icon as every window of the program carries it: the window
// manager's icon property (_NET_WM_ICON) with every size, written straight from
// images linked in already decoded and run-length coded (widgets/iconruns.h),
// and the older single-pixmap hint (WM_HINTS) from the image nearest 48 pixels.
#include <gtk/gtk.h>

#include <cstdint>
#include <span>
#include <vector>

namespace widgets {

class WindowIcon {
public:
    WindowIcon() = default;
    ~WindowIcon();
    WindowIcon(const WindowIcon&) = delete;
    WindowIcon& operator=(const WindowIcon&) = delete;

    // One image, size × size pixels. The words must outlive every window: they
    // are sent as they lie. Throws std::invalid_argument when the runs do not
    // hold exactly size × size pixels.
    void add(int size, std::span<const std::uint32_t> runs);

    // Gives window the icon as soon as it is realized, before it can map.
    void applyTo(GtkWidget* window);

private:
    struct RunImage {
        int size;
        std::span<const std::uint32_t> runs;
    };
    std::vector<RunImage> images_;
    GdkPixmap* hintPixmap_ = nullptr;  // drawn once, shared by all windows
    GdkBitmap* hintMask_ = nullptr;
    void set(GdkWindow* window);
    void writeImages(GdkWindow* window);
    void drawHint(GdkWindow* window);
};

} // namespace widgets
