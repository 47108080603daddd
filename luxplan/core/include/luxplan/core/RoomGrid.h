// The room grid of the point method: the lattice of countX x countY cells
// over the extents of the room's outline, of which the points inside the
// outline or on it are kept (RoomOutlineFilter, which answers as
// KpGeo::IsPointInPolygon does), z = 0, column by column from the lower
// left. The horizontal illuminance and the glare over the room are worked
// out at these points.
#pragma once

#include "GeExtents3d.h"
#include "GePoint3d.h"
#include "OdArray.h"

struct RoomGrid {
    OdArray<OdGePoint3d> points;  // the kept lattice points
    double stepX = 0.0;           // the lattice's spacing along X, drawing units
    double stepY = 0.0;           // and along Y
};

// The grid of the outline's vertices (in order, closed or not) within its
// extents; false, with nothing laid, for extents without area (below
// 0.0001 either way, an empty box too). A count below one counts as one
// cell, so that the lattice is the extents' two edges.
bool LayRoomGrid(const OdGePoint3dArray& outline, const OdGeExtents3d& extents, int countX, int countY,
                 RoomGrid& grid);
