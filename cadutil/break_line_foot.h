// Where a break line starts on the curve it breaks: the foot that the drag
// preview draws from and that KpLineOperate makes the line from, worked
// out in one place so that the line made is the line shown.
#pragma once

#include "DbCurve.h"
#include "GePoint3d.h"

#include "cadutil_export.h"

namespace cadutil {

// The picked curve as the drag and the foot take it.
struct BreakLineCurve {
    OdGePoint3d start, end;       // a line's ends; an arc's angles in their x
    OdGePoint3d centre;           // an arc's or circle's centre
    double radius = 0.0;
    int kind = 0;                 // 1 line or straight segment, 2 arc, 3 circle
    bool polyline = false;        // the break line is made as a polyline
    double startWidth = 0.0;      // the picked polyline segment's widths
    double endWidth = 0.0;
};

// The curve as a break line leaves it: a line, an arc, a circle, or the
// segment of a lightweight polyline that the pick lies strictly inside (a
// straight one as a line, a bulged one as an arc running counter-clockwise
// from its start angle to its end angle). False for any other curve, a
// pick on a vertex or on the closing segment, or a polyline that gives no
// answer.
CADUTIL_API bool breakLineCurve(BreakLineCurve& curve, const OdDbCurve* picked, const OdGePoint3d& pick);

// The foot on the picked curve for the end point: on the line through
// start and end, its perpendicular foot (kind 1); on an arc (kind 2,
// start and end angles in the x of start and end) or a circle (kind 3),
// where the line from the end point to the centre, extended, crosses it -
// the crossing nearer to the end point when there are two. False when the
// line crosses the arc neither once nor twice, or the circle not exactly
// twice, or the kind is none of these.
CADUTIL_API bool breakLineFoot(OdGePoint3d& foot, const OdGePoint3d& endPoint, const OdGePoint3d& start, const OdGePoint3d& end,
                   const OdGePoint3d& centre, double radius, int kind);

}  // namespace cadutil
