#include "resources/icondraw.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rgba {
    double r, g, b, a;
};

constexpr Rgba kSkyTop{0.15, 0.25, 0.50, 1.0};
constexpr Rgba kSkyBottom{0.04, 0.07, 0.20, 1.0};
constexpr Rgba kStar{0.96, 0.98, 1.0, 1.0};
constexpr Rgba kBlueStar{0.78, 0.87, 1.0, 1.0};
constexpr Rgba kWarmStar{1.0, 0.89, 0.72, 1.0};
constexpr Rgba kFrame{1.0, 0.71, 0.24, 1.0};

using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void setColour(cairo_t* cr, const Rgba& c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

void roundedSquare(cairo_t* cr, double x, double y, double side, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + side - radius, y + side - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + side - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void sky(cairo_t* cr, double x, double side, double radius) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, x, 0, x + side);
    cairo_pattern_add_color_stop_rgb(gradient, 0, kSkyTop.r, kSkyTop.g, kSkyTop.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, kSkyBottom.r, kSkyBottom.g, kSkyBottom.b);
    roundedSquare(cr, x, x, side, radius);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

// A radial fade from the colour at the centre to nothing at the radius.
void glow(cairo_t* cr, double cx, double cy, double radius, const Rgba& c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Four thin tapering rays, fading outwards: the diffraction cross of a bright star.
void rays(cairo_t* cr, double cx, double cy, double length, double halfWidth, const Rgba& c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, length);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.15);
    for (int axis = 0; axis < 2; ++axis) {
        const double dx = axis ? halfWidth : 0, dy = axis ? 0 : halfWidth;
        const double lx = axis ? 0 : length, ly = axis ? length : 0;
        cairo_move_to(cr, cx - lx, cy - ly);
        cairo_line_to(cr, cx + dx, cy + dy);
        cairo_line_to(cr, cx + lx, cy + ly);
        cairo_line_to(cr, cx - dx, cy - dy);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void disc(cairo_t* cr, double cx, double cy, double radius, const Rgba& c) {
    setColour(cr, c);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Amber corner brackets of a square whose outer edges are lo and hi on both
// axes, thickness and arm length in whole pixels so the lines stay crisp.
void brackets(cairo_t* cr, double lo, double hi, double thick, double arm) {
    setColour(cr, kFrame);
    for (double x : {lo, hi - arm})
        for (double y : {lo, hi - thick}) cairo_rectangle(cr, x, y, arm, thick);
    for (double x : {lo, hi - thick})
        for (double y : {lo, hi - arm}) cairo_rectangle(cr, x, y, thick, arm);
    cairo_fill(cr);
}

// The vector drawing for 48 px and up, laid out on a 256-unit grid. Line
// thicknesses and the frame are rounded to whole pixels at every size.
void drawLarge(cairo_t* cr, int n) {
    const double s = n / 256.0;
    sky(cr, 8 * s, 240 * s, 48 * s);

    const double c = n / 2.0;
    const double lo = std::round(72 * s), hi = n - lo;
    const double thick = std::max(1.0, std::round(6 * s));
    brackets(cr, lo, hi, thick, std::round(30 * s));

    glow(cr, c, c, 40 * s, kStar, 0.45);
    rays(cr, c, c, 50 * s, std::max(0.75, 5 * s), kStar);
    disc(cr, c, c, 11 * s, kStar);

    struct Small {
        double x, y, r;
        const Rgba& colour;
        bool rayed;
    };
    const Small stars[] = {
        {48, 52, 6.5, kStar, true},     {208, 44, 4.0, kBlueStar, false},
        {212, 206, 5.5, kWarmStar, true}, {46, 204, 3.5, kBlueStar, false},
        {152, 32, 2.5, kStar, false},   {30, 138, 2.5, kStar, false},
        {228, 126, 3.0, kWarmStar, false}, {112, 226, 2.5, kStar, false},
    };
    for (const Small& st : stars) {
        const double x = st.x * s, y = st.y * s, r = std::max(0.6, st.r * s);
        glow(cr, x, y, 3 * r, st.colour, 0.35);
        if (st.rayed) rays(cr, x, y, 3.4 * st.r * s, std::max(0.5, 0.35 * st.r * s), st.colour);
        disc(cr, x, y, r, st.colour);
    }
}

// A hand-placed layout for the sizes where every pixel counts.
struct PixelStar {
    int x, y;
    double alpha;
    bool plus; // a centre pixel with four dimmer neighbours
};

struct PixelLayout {
    int margin;
    double radius;
    int frameLo, frameHi, arm; // frame edges as pixel indices, inclusive
    std::vector<double> ray;   // alpha of the big star's rays, pixel by pixel outwards
    double haze;               // alpha of the four pixels diagonal to its core
    std::vector<PixelStar> stars;
};

void pixel(cairo_t* cr, int x, int y, const Rgba& c, double alpha) {
    setColour(cr, c, alpha);
    cairo_rectangle(cr, x, y, 1, 1);
    cairo_fill(cr);
}

void drawPixels(cairo_t* cr, int n, const PixelLayout& l) {
    sky(cr, l.margin, n - 2 * l.margin, l.radius);
    brackets(cr, l.frameLo, l.frameHi + 1, 1, l.arm);

    // The big star's core is the 2x2 block at the centre of the even-sized icon.
    const int a = n / 2 - 1, b = n / 2;
    for (int x : {a, b})
        for (int y : {a, b}) pixel(cr, x, y, kStar, 1.0);
    for (std::size_t i = 0; i < l.ray.size(); ++i) {
        const int d = static_cast<int>(i) + 1;
        for (int k : {a, b}) {
            pixel(cr, a - d, k, kStar, l.ray[i]);
            pixel(cr, b + d, k, kStar, l.ray[i]);
            pixel(cr, k, a - d, kStar, l.ray[i]);
            pixel(cr, k, b + d, kStar, l.ray[i]);
        }
    }
    if (l.haze > 0)
        for (int x : {a - 1, b + 1})
            for (int y : {a - 1, b + 1}) pixel(cr, x, y, kStar, l.haze);

    for (const PixelStar& st : l.stars) {
        pixel(cr, st.x, st.y, kStar, st.alpha);
        if (st.plus)
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                pixel(cr, st.x + dx, st.y + dy, kStar, st.alpha * 0.4);
    }
}

const PixelLayout kLayout16{
    0, 3.5, 4, 11, 3, {0.5, 0.18}, 0.0,
    {{2, 3, 1.0, false}, {13, 2, 0.6, false}, {12, 13, 0.9, false}, {2, 12, 0.5, false},
     {14, 8, 0.35, false}},
};

const PixelLayout kLayout32{
    1, 6.5, 8, 23, 5, {0.85, 0.55, 0.3, 0.12}, 0.25,
    {{6, 7, 1.0, true}, {25, 5, 0.95, false}, {19, 3, 0.5, false}, {25, 25, 0.9, true},
     {6, 25, 0.7, false}, {14, 28, 0.45, false}, {28, 15, 0.5, false}, {3, 17, 0.35, false}},
};

} // namespace

IconSurface drawIcon(int n) {
    IconSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    if (n == 16)
        drawPixels(cr.get(), n, kLayout16);
    else if (n == 32)
        drawPixels(cr.get(), n, kLayout32);
    else
        drawLarge(cr.get(), n);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("drawing failed: ") +
                                 cairo_status_to_string(cairo_status(cr.get())));
    cairo_surface_flush(surface.get());
    return surface;
}
