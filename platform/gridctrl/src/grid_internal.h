// What the grid control's source files share and nobody else needs.
#pragma once

#include "GridCtrl.h"

namespace vaelmor::grid {

// The rectangle a cell draws into: one pixel less where grid lines run.
inline CRect contentRect(const CRect& cell, int lines, bool fixed) {
    CRect r = cell;
    if (fixed) return r;
    if (lines & GVL_VERT) r.right -= 1;
    if (lines & GVL_HORZ) r.bottom -= 1;
    return r;
}

// A point of the grid's client area relative to a cell's top left corner.
inline CPoint relativeTo(CPoint point, const CRect& cell) { return CPoint(point.x - cell.left, point.y - cell.top); }

}  // namespace vaelmor::grid
