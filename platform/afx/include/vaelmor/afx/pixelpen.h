// Drawing a picture resource pixel by pixel, as the modules draw their
// button pictures: dots, straight strokes and circles in one colour each,
// clipped to a cell of the picture, so that a strip of pictures side by
// side (a toolbar's bitmap) is drawn one cell after the other with the
// cell's own coordinates.
#pragma once

#include <cstdint>

#include "vaelmor/afx/resources.h"

namespace vaelmor::afx {

// A picture of width x height pixels, every one of them `ground`.
ImageResource blankPicture(const ResourceKey& key, int width, int height, uint32_t ground);

class PixelPen {
public:
    // The pen draws into `image`, in the cell from column `cellLeft` that is
    // `cellWidth` pixels wide (the whole picture when cellWidth is 0).
    explicit PixelPen(ImageResource& image, int cellLeft = 0, int cellWidth = 0);

    // The pen moves to another cell of the same picture.
    void setCell(int cellLeft, int cellWidth);

    // One pixel; a point outside the cell is left out.
    void dot(int x, int y, uint32_t colour);
    // A stroke from (x0, y0) to (x1, y1), both ends drawn (Bresenham's walk).
    void line(int x0, int y0, int x1, int y1, uint32_t colour);
    // The outline of the rectangle with the corners (x0, y0) and (x1, y1).
    void box(int x0, int y0, int x1, int y1, uint32_t colour);
    // The outline of the circle of radius r around (cx, cy).
    void circle(int cx, int cy, int r, uint32_t colour);

private:
    ImageResource& image_;
    int left_ = 0, width_ = 0;
};

}  // namespace vaelmor::afx
