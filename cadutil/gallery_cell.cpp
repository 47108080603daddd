// The rules the block galleries share: grid, frame, mapping, bulges.
#include "gallery_cell.h"

#include <algorithm>
#include <cmath>

namespace cadutil {

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kLightGrey = RGB(192, 192, 192);

OdGePoint3d midpoint(const OdGePoint3d& a, const OdGePoint3d& b) {
    return OdGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

}  // namespace

int GalleryGrid::itemsPerPage() const {
    int perPage = rows * columns;
    if (pageSymbol) --perPage;
    if (pickSymbol) --perPage;
    return perPage;
}

bool GalleryGrid::isPageCell(int row, int column) const {
    return pageSymbol && row == rows - 1 && column == columns - 1;
}

bool GalleryGrid::isPickCell(int row, int column) const {
    return pickSymbol && row == rows - 1 && column == columns - 2;
}

int galleryLastPage(int count, int perPage) {
    return std::max((count - 1) / std::max(perPage, 1), 0);
}

CRect galleryZoomBox(const CRect& client, const CRect& cell, int zoom, int cellWidth, int cellHeight) {
    if (zoom == 0) return client;
    int width = zoom * cellWidth, height = zoom * cellHeight;
    int left = (cell.left + cell.right) / 2 - width / 2;
    int top = (cell.top + cell.bottom) / 2 - height / 2;
    if (left < client.left) left = client.left;
    if (left + width > client.right) left = client.right - width;
    if (top < client.top) top = client.top;
    if (top + height > client.bottom) top = client.bottom - height;
    return CRect(left, top, left + width, top + height);
}

void drawGalleryFrame(CDC* dc, const CRect& cell, int mode, bool selected) {
    CPen white(PS_SOLID, 1, kWhite), green(PS_SOLID, 1, kGreen), grey(PS_SOLID, 1, kGrey),
        black(PS_SOLID, 1, kBlack);
    dc->FillSolidRect(&cell, mode == 0 ? kBlack : kLightGrey);
    CPen* previous = dc->SelectObject(&black);
    dc->SelectStockObject(NULL_BRUSH);

    const int L = cell.left, T = cell.top, R = cell.right, B = cell.bottom;
    auto topLeft = [&](CPen* pen, int l, int t, int r, int b) {
        dc->SelectObject(pen);
        dc->MoveTo(l, b);
        dc->LineTo(l, t);
        dc->LineTo(r, t);
    };
    auto bottomRight = [&](CPen* pen, int l, int t, int r, int b) {
        dc->SelectObject(pen);
        dc->MoveTo(r, t);
        dc->LineTo(r, b);
        dc->LineTo(l, b);
    };
    if (mode == 0) {
        CPen* pen = selected ? &green : &grey;
        topLeft(pen, L, T, R - 1, B - 1);
        bottomRight(pen, L, T, R - 1, B - 1);
    } else if (mode == 1) {
        // Raised when not selected, sunken when selected.
        topLeft(selected ? &black : &white, L, T, R - 1, B - 1);
        topLeft(selected ? &grey : &white, L + 1, T + 1, R - 2, B - 2);
        bottomRight(&black, L, T, R - 1, B - 1);
        bottomRight(selected ? &white : &grey, L + 1, T + 1, R - 2, B - 2);
    } else {
        topLeft(&black, L, T, R - 1, B - 1);
        bottomRight(&black, L, T, R - 1, B - 1);
    }
    dc->SelectObject(previous);
}

int galleryPixel(double value) {
    // An entity of a nested reference far from the block's own extents
    // would otherwise overflow the conversion.
    if (std::isnan(value)) return 0;
    return (int)std::clamp(value, -1.0e8, 1.0e8);
}

CPoint GalleryMapping::operator()(const OdGePoint3d& p) const {
    return CPoint(cell.left + offset.x + galleryPixel((p.x - base.x) * scale),
                  cell.top + offset.y - galleryPixel((p.y - base.y) * scale));
}

CRect GalleryMapping::square(const OdGePoint3d& centre, double rx, double ry) const {
    CPoint topLeft = (*this)(OdGePoint3d(centre.x - rx, centre.y + ry, centre.z));
    CPoint bottomRight = (*this)(OdGePoint3d(centre.x + rx, centre.y - ry, centre.z));
    return CRect(topLeft, bottomRight);
}

void galleryBulgeCircle(const OdGePoint3d& p1, const OdGePoint3d& p2, double bulge, double& radius,
                        OdGePoint3d& centre) {
    double chord = p1.distanceTo(p2);
    radius = (bulge * bulge + 1) * chord / (4 * std::fabs(bulge));
    OdGeVector3d direction = bulge >= 0 ? p2 - p1 : p1 - p2;
    OdGeVector3d perpendicular(-direction.y, direction.x, 0);
    perpendicular /= perpendicular.length();
    centre = midpoint(p1, p2) + perpendicular * (radius - std::fabs(bulge) * chord / 2);
}

void drawGalleryBulge(CDC* dc, const GalleryMapping& map, const OdGePoint3d& a, const OdGePoint3d& b, double bulge) {
    if (a.distanceTo(b) > 0) {
        double radius = 0;
        OdGePoint3d centre;
        galleryBulgeCircle(a, b, bulge, radius, centre);
        CRect box = map.square(centre, radius, radius);
        dc->Arc(&box, bulge > 0 ? map(a) : map(b), bulge > 0 ? map(b) : map(a));
    }
    dc->MoveTo(map(b));
}

}  // namespace cadutil
