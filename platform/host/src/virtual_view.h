// The host's virtual view, which makes picking deterministic: a plan view of
// VIEWSIZE drawing units in height around VIEWCTR, shown on a screen of
// 1000 x 750 pixels, with a pick box of PICKBOX pixels. ZOOM changes it.
#pragma once

namespace vaelmor::host {

struct VirtualView {
    static constexpr double kScreenWidth = 1000.0;     // pixels
    static constexpr double kScreenHeight = 750.0;

    double centerX = 210.0, centerY = 148.5;           // VIEWCTR, a new A3 drawing's middle
    double height = 297.0;                             // VIEWSIZE

    double width() const { return height * kScreenWidth / kScreenHeight; }
    // Drawing units per pixel.
    double unitsPerPixel() const { return height / kScreenHeight; }
    // Half the side of the pick square in drawing units.
    double pickHalfSize(int pickBoxPixels) const { return pickBoxPixels * unitsPerPixel(); }

    // ZOOM W: the window fills the screen, its longer side fitted.
    bool zoomWindow(double x1, double y1, double x2, double y2);
    // ZOOM E: the extents with a small margin; a point or a line still
    // gets a view of some size.
    bool zoomExtents(double minX, double minY, double maxX, double maxY);
    // ZOOM C: a centre and a height.
    bool zoomCenter(double x, double y, double newHeight);
    // ZOOM scale: "2" or "2x" shows twice as large, around the same centre.
    bool zoomScale(double factor);
};

}  // namespace vaelmor::host
