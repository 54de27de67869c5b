#pragma once
// Icon images in the window manager's form, run-length coded: pairs of 32-bit
// words (count, pixel), each pixel alpha in the top byte, then red, green and
// blue, not premultiplied, rows top-down.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace widgets {

// Copies an image's pixels out of its runs into the caller's buffer, as many as
// fit per call. The window icon (widgets/windowicon) reads every image whole
// into its icon property, as longs, and the one nearest 48 pixels into the
// hint's pixmap; a smaller buffer (the icon test's) takes them a chunk at a
// time, runs crossing the chunk ends.
class IconRunReader {
public:
    explicit IconRunReader(std::span<const std::uint32_t> runs) : runs_(runs) {}

    // Copies the next pixels into out, as many as fit; returns how many, 0 at the end.
    template <class Word, std::size_t Extent>
    std::size_t read(std::span<Word, Extent> out) {
        std::size_t n = 0;
        while (n < out.size() && run_ + 1 < runs_.size()) {
            const std::size_t take = std::min<std::size_t>(out.size() - n, runs_[run_] - used_);
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(n), take, Word{runs_[run_ + 1]});
            n += take;
            used_ += static_cast<std::uint32_t>(take);
            if (used_ == runs_[run_]) {
                run_ += 2;
                used_ = 0;
            }
        }
        return n;
    }

private:
    std::span<const std::uint32_t> runs_;
    std::size_t run_ = 0;     // index of the current run's count
    std::uint32_t used_ = 0;  // how many of its pixels are handed out
};

} // namespace widgets
