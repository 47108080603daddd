// The virtual view and its zooms.
#include "virtual_view.h"

#include <algorithm>
#include <cmath>

namespace vaelmor::host {

namespace {
// NaN, infinities, zero and negatives fail, so an accepted height is finite and can be divided by.
bool usable(double v) { return std::isfinite(v) && v > 1e-12 && v < 1e15; }
}  // namespace

bool VirtualView::zoomWindow(double x1, double y1, double x2, double y2) {
    double w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
    // The width counts as the height it needs at 4:3: a 100 by 50 window gives max(50, 75) = 75.
    double needed = std::max(h, w * kScreenHeight / kScreenWidth);
    if (!usable(needed)) return false;
    centerX = (x1 + x2) / 2;
    centerY = (y1 + y2) / 2;
    height = needed;
    return true;
}

bool VirtualView::zoomExtents(double minX, double minY, double maxX, double maxY) {
    // Negated so that NaN bounds are refused along with inverted ones.
    if (!(minX <= maxX && minY <= maxY)) return false;
    double w = maxX - minX, h = maxY - minY;
    double needed = std::max(h, w * kScreenHeight / kScreenWidth) * 1.05;
    if (!usable(needed)) needed = 10.0;
    centerX = (minX + maxX) / 2;
    centerY = (minY + maxY) / 2;
    height = needed;
    return true;
}

bool VirtualView::zoomCenter(double x, double y, double newHeight) {
    if (!usable(newHeight) || !std::isfinite(x) || !std::isfinite(y)) return false;
    centerX = x;
    centerY = y;
    height = newHeight;
    return true;
}

bool VirtualView::zoomScale(double factor) {
    // The quotient is checked before it is stored, so a refused factor leaves the view unchanged.
    if (!usable(factor) || !usable(height / factor)) return false;
    height /= factor;
    return true;
}

}  // namespace vaelmor::host
