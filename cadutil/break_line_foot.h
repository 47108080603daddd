// Where a break line starts on the curve it breaks: the foot that the drag
// preview draws from and that KpLineOperate makes the line from, worked
// out in one place so that the line made is the line shown.
#pragma once

#include "GePoint3d.h"

namespace cadutil {

// The foot on the picked curve for the end point: on the line through
// start and end, its perpendicular foot (kind 1); on an arc (kind 2,
// start and end angles in the x of start and end) or a circle (kind 3),
// where the line from the end point to the centre, extended, crosses it -
// the crossing nearer to the end point when there are two. False when the
// line crosses the arc neither once nor twice, or the circle not exactly
// twice, or the kind is none of these.
bool breakLineFoot(OdGePoint3d& foot, const OdGePoint3d& endPoint, const OdGePoint3d& start, const OdGePoint3d& end,
                   const OdGePoint3d& centre, double radius, int kind);

}  // namespace cadutil
