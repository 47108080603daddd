// Reading a PNG back with cairo.
#include "PngPixels.h"

#include <cairo.h>

#include <algorithm>

// Decodes a picture once, in the constructor, into a flat array of 0xRRGGBB values, and answers
// every later question from that array. The counting methods read through at, which gives white
// beyond the edges, so a box may run over the border without adding painted pixels. Boxes include
// both corners and take them in either order, which suits callers whose y axis points up.
PngPixels::PngPixels(const std::string& linuxPath) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(linuxPath.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        width_ = cairo_image_surface_get_width(s);
        height_ = cairo_image_surface_get_height(s);
        int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        pixels_.resize((size_t)width_ * (size_t)height_);
        for (int y = 0; y < height_; ++y) {
            const auto* row = reinterpret_cast<const unsigned*>(data + (size_t)y * (size_t)stride);
            // Rows in cairo's buffer lie a stride apart, which may exceed the width; the copy
            // closes them up. The mask drops the top byte.
            for (int x = 0; x < width_; ++x) pixels_[(size_t)y * (size_t)width_ + (size_t)x] = row[x] & 0xFFFFFF;
        }
    }
    // Also reached after a failed load, since cairo returns an error surface rather than null. The
    // pixels must be copied by now, as data belongs to the surface.
    cairo_surface_destroy(s);
}

unsigned PngPixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFF;
    return pixels_[(size_t)y * (size_t)width_ + (size_t)x];
}

int PngPixels::painted(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) n += at(x, y) != 0xFFFFFF;
    return n;
}

bool PngPixels::shows(unsigned pixel, unsigned rgb) {
    // Over white a channel of the colour c at coverage a reads
    // 255 - a (255 - c): full channels stay full, the others drop.
    for (int shift : {16, 8, 0}) {
        int p = (int)(pixel >> shift) & 0xFF, c = (int)(rgb >> shift) & 0xFF;
        // The third is measured against the drop of full coverage: for blue 0x0000FF, red and
        // green must each have fallen by 85, to 170 or less, while blue may sit as low as 240.
        if (c == 0xFF) {
            if (p < 0xF0) return false;
        } else if (255 - p < (255 - c) / 3) {
            return false;
        }
    }
    // A blend with another colour is no showing of this one.
    int pr = (int)(pixel >> 16) & 0xFF, pg = (int)(pixel >> 8) & 0xFF, pb = (int)pixel & 0xFF;
    int cr = (int)(rgb >> 16) & 0xFF, cg = (int)(rgb >> 8) & 0xFF, cb = (int)rgb & 0xFF;
    double ar = cr < 255 ? (255.0 - pr) / (255 - cr) : -1, ag = cg < 255 ? (255.0 - pg) / (255 - cg) : -1,
           ab = cb < 255 ? (255.0 - pb) / (255 - cb) : -1;
    // Each channel below 255 gives its own estimate of the coverage, and the estimates must agree
    // within 0.1. Half-covered 0x0078C8 reads about (128, 188, 228), or 0.50, 0.50 and 0.49. Full
    // channels stay at -1 and are left out, having no drop to measure.
    double lo = 2, hi = -1;
    for (double a : {ar, ag, ab})
        if (a >= 0) lo = std::min(lo, a), hi = std::max(hi, a);
    return hi - lo < 0.1;
}

int PngPixels::showing(unsigned rgb, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) n += shows(at(x, y), rgb);
    return n;
}
