// Where the arrow command puts its arrows on the lines that a dragged range
// crosses: at a line's start or end that lies inside the range (pointing
// along the line, out of the range), or in the middle of a line that runs
// through it. A lightweight polyline of more than two vertices is looked at
// vertex by vertex, and refused where only its middle could take an arrow.
#pragma once

#include "GeExtents3d.h"
#include "GePoint3d.h"
#include "GePoint3dArray.h"
#include "rovadad/previews/KpEntArrow.h"

enum ArrowPlaceResult {
    kNoArrowPlace = 0,      // the line neither ends in the range nor runs through it
    kEndArrowPlace = 1,     // an arrow at its start (kind 0) or end (kind 1)
    kMiddleArrowPlace = 2,  // an arrow in its middle (kind 2)
    kRefusedArrowPlace = 3, // a polyline of many vertices that can take none
};

// One curve: its start and end, the vertices of a lightweight polyline (empty
// for any other curve), and where it crosses the range's outline (the first
// two count).
ArrowPlaceResult PlaceArrow(const OdGePoint3d& start, const OdGePoint3d& end, const OdGePoint3dArray& vertices,
                            const OdGePoint3dArray& crossings, const OdGeExtents3d& range, ArrowItem& place);
