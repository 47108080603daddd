// The pixel pen; see pixelpen.h.
#include "vaelmor/afx/pixelpen.h"

#include <cmath>
#include <cstdlib>

namespace vaelmor::afx {

ImageResource blankPicture(const ResourceKey& key, int width, int height, uint32_t ground) {
    ImageResource image;
    image.key = key;
    image.width = width;
    image.height = height;
    image.argb.assign((size_t)width * (size_t)height, ground);
    return image;
}

PixelPen::PixelPen(ImageResource& image, int cellLeft, int cellWidth) : image_(image) {
    setCell(cellLeft, cellWidth);
}

void PixelPen::setCell(int cellLeft, int cellWidth) {
    left_ = cellLeft;
    width_ = cellWidth > 0 ? cellWidth : image_.width - cellLeft;
}

void PixelPen::dot(int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= image_.height || left_ + x >= image_.width) return;
    image_.argb[(size_t)y * (size_t)image_.width + (size_t)(left_ + x)] = colour;
}

void PixelPen::line(int x0, int y0, int x1, int y1, uint32_t colour) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        dot(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void PixelPen::box(int x0, int y0, int x1, int y1, uint32_t colour) {
    line(x0, y0, x1, y0, colour);
    line(x1, y0, x1, y1, colour);
    line(x1, y1, x0, y1, colour);
    line(x0, y1, x0, y0, colour);
}

void PixelPen::circle(int cx, int cy, int r, uint32_t colour) {
    const int steps = 8 * r + 8;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        dot(cx + (int)std::lround(r * std::cos(a)), cy + (int)std::lround(r * std::sin(a)), colour);
    }
}

}  // namespace vaelmor::afx
