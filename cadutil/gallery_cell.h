// What the block galleries of the two hosts' libraries do alike: the grid
// of a page (items per page, the reserved page and pick cells, the last
// page, the rectangle of the enlarged preview), the background and frame
// of a cell, the mapping of drawing points into a cell, and the arc of a
// bulged polyline segment. Each gallery keeps its own control, names and
// drawing of entities; these are the rules they share.
#pragma once

#include <afxwin.h>

#include "GePoint3d.h"

#include "cadutil_export.h"

namespace cadutil {

// A page of rows x columns cells; non-zero flags reserve the last cell of
// the last row (page cell) and the one before it (pick cell).
struct CADUTIL_API GalleryGrid {
    int rows = 2;
    int columns = 7;
    int pageSymbol = 1;
    int pickSymbol = 1;

    // rows x columns, less one for each reserved cell.
    int itemsPerPage() const;
    bool isPageCell(int row, int column) const;
    bool isPickCell(int row, int column) const;
};

// (count - 1) / perPage, truncating toward zero: 0 for no items. A page
// holding no items (perPage 0 or less) counts as holding one.
CADUTIL_API int galleryLastPage(int count, int perPage);

// The rectangle of the enlarged preview of a cell: the whole client area
// for zoom 0, else zoom x zoom cells centred on the cell and moved inside
// the client area (left, then right, then top, then bottom edge).
CADUTIL_API CRect galleryZoomBox(const CRect& client, const CRect& cell, int zoom, int cellWidth, int cellHeight);

// Fills the cell (black in mode 0, light grey otherwise) and draws its
// frame: grey or, selected, green in mode 0; raised or, selected, sunken in
// mode 1; black in any other mode. The pen in the device context is put
// back; the hollow stock brush is left selected.
CADUTIL_API void drawGalleryFrame(CDC* dc, const CRect& cell, int mode, bool selected);

// A pixel coordinate from a drawing length: truncated toward zero, kept
// within what GDI coordinates hold (0 for not a number).
CADUTIL_API int galleryPixel(double value);

// Where the points of a drawing go in one cell:
//   x = left + offset.x + trunc((p.x - base.x) * scale)
//   y = top  + offset.y - trunc((p.y - base.y) * scale)
// so that y grows downward and the base lands on the cell's offset.
struct CADUTIL_API GalleryMapping {
    CRect cell;
    CPoint offset;
    OdGePoint3d base;
    double scale;

    CPoint operator()(const OdGePoint3d& p) const;
    // The rectangle from (centre - (rx, ry)) to (centre + (rx, ry)), its
    // top from the larger y.
    CRect square(const OdGePoint3d& centre, double rx, double ry) const;
};

// The circle of a bulged segment from p1 to p2 (bulge not 0, the points
// apart): radius (b^2 + 1) d / 4|b| and its centre, at the z of the chord's
// middle.
CADUTIL_API void galleryBulgeCircle(const OdGePoint3d& p1, const OdGePoint3d& p2, double bulge, double& radius,
                                    OdGePoint3d& centre);

// The arc of a bulged polyline segment from a to b (points already
// transformed), counter-clockwise for a positive bulge, then the pen at b.
// Coinciding points draw nothing.
CADUTIL_API void drawGalleryBulge(CDC* dc, const GalleryMapping& map, const OdGePoint3d& a, const OdGePoint3d& b,
                                  double bulge);

}  // namespace cadutil
