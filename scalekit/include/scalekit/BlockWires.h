// Rescaling and turning placed block references so that the wires ending
// on them stay connected. A wire is a line, an arc or a lightweight
// polyline; an end lies on a block when its X and Y fall inside the
// block's box (its extents widened by 0.01 in X and Y, bounds included,
// Z not compared). The routines take the entities open for write and
// everything else as arguments; the commands select, open and redraw.
#pragma once

#include <functional>

#include "GeExtents3d.h"
#include "GePoint3d.h"
#include "GePoint3dArray.h"
#include "GeScale3d.h"
#include "RxObject.h"

class OdDbArc;
class OdDbBlockReference;
class OdDbEntity;

namespace scalekit {

// The box of a block reference: its extents widened by 0.01 in X and Y.
struct BlockBox {
    OdGeExtents3d extents;          // the widened box; invalid when the reference has no extents
    bool holds(const OdGePoint3d& point) const;
    OdGePoint3d centre() const;     // middle of the X and Y ranges, Z of the box's minimum
};
BlockBox BoxOfBlock(const OdDbBlockReference& reference);

// A world point into the object coordinate system that a polyline's
// vertices are written in (the command hands the host's sds_trans to the
// current UCS normal); false when it cannot be converted.
using ToObjectCoords = std::function<bool(const OdGePoint3d& world, OdGePoint3d& object)>;

// The counter-clockwise angle of to - from about +Z from the X axis, [0, 2π).
double AngleInXY(const OdGePoint3d& from, const OdGePoint3d& to);

// An arc's start, middle and end points (the middle at the mean of the
// angles, the end angle raised past the start), all at the centre's Z.
struct ArcPoints {
    OdGePoint3d start, middle, end;
};
ArcPoints PointsOfArc(const OdDbArc& arc);

// Makes the arc the one through start, middle and end. Three points on a
// line, or a start equal to the end, have no centre: the arc is left as it
// was and the result is false, never an arc of infinite radius.
bool SetArcThrough(OdDbArc& arc, const OdGePoint3d& start, const OdGePoint3d& middle, const OdGePoint3d& end);

// What rescaling did to one reference.
struct Rescale {
    BlockBox oldBox;                // before the change
    double ratioX = 1.0;            // new X factor over old (an old 0 counts as 0.0001)
    double ratioY = 1.0;
};
// Gives the reference the coefficient as X and Y factor, each keeping the
// sign of the old one (a mirrored block stays mirrored); Z stays.
Rescale RescaleBlock(OdDbBlockReference& reference, double coefficient);
// Moves each end of the wire that lies on the old box towards or away from
// the insertion point by the ratios, to the insertion point's Z. An arc
// with neither end on the box is left alone. True when the wire was
// written (a line's ends are always written back).
bool FollowRescale(OdDbEntity& wire, const Rescale& rescale, const OdGePoint3d& insertion,
                   const ToObjectCoords& toObject);

// What turning did to one reference.
struct Turn {
    BlockBox oldBox;                // before the turn
    BlockBox newBox;                // after it
};
// Sets the reference's rotation to the angle (radians; it replaces the old
// rotation) and moves it so that it turns about the centre of its box.
Turn TurnBlock(OdDbBlockReference& reference, double angle);
// The points where the pieces of the turned block meet the wire, the wire
// taken as extended (a line as a whole line, an arc as its circle).
void MeetingPoints(const OdRxObjectPtrArray& pieces, const OdDbEntity& wire, OdGePoint3dArray& found);
// Snaps the ends of the wire that lay on the old box onto the found points
// (the rules for lines, arcs and polylines of the turn command). A line
// whose ends would meet, and a polyline of one vertex, are left alone.
// True when the wire was written.
bool SnapToTurnedBlock(OdDbEntity& wire, const OdGePoint3dArray& found, const Turn& turn,
                       const OdGePoint3d& insertion, const ToObjectCoords& toObject);

}  // namespace scalekit
