#pragma once
// The application icon, drawn with cairo. The motif: a night-blue rounded
// square, a bright star with four rays inside amber focusing brackets, and a
// few smaller stars around it. 16 and 32 px are drawn pixel by pixel, because
// scaled-down vector art turns to mush there; 48 px and up are vector art.
#include <cairo.h>

#include <memory>

using IconSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The icon n pixels square, as cairo's premultiplied ARGB. Throws
// std::runtime_error when cairo fails.
IconSurface drawIcon(int n);
