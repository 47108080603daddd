// KpLineOperate: break lines - a straight line that starts on a curve the
// user picks (a line, an arc, a circle or a segment of a lightweight
// polyline), at right angles to it, and ends where the user clicks, shown
// by a drag while the cursor moves. The end may snap to the nearest entity
// around it, and the picked curve and the curve snapped to may be split
// where the line meets them. The line takes the picked curve's layer,
// linetype and colour, and a polyline's widths.
//
// The drawing changes only when the line is made: the line first, then the
// splits, so that a line that cannot be made leaves every curve as it was
// and is reported as a failure. A curve that cannot be split whole stays
// as it was and is listed instead of its pieces.
#pragma once

#include <afx.h>

#include "DbCurve.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "sds.h"

#include "cadutil_export.h"

class CADUTIL_API KpLineOperate {
public:
    KpLineOperate() = default;
    virtual ~KpLineOperate();

    // Picks the curve, drags the line and makes it. 1 when the line was
    // made, 0 otherwise. pickedPieces receives the pieces of the picked
    // curve (or its id when it is not split), endPieces those of the curve
    // at the end (or the id of what the end snapped to); neither is emptied
    // first. newLine, foot and endPoint receive the line and its two ends.
    // A non-empty layer asks for a curve on that layer; a null filter
    // snaps to lines, arcs, circles, polylines and block references.
    static int drawVBreakLine(OdDbObjectIdArray& pickedPieces, OdDbObjectIdArray& endPieces, OdDbObjectId& newLine,
                              OdGePoint3d& foot, OdGePoint3d& endPoint, int splitPicked, int splitEnd, int snap,
                              CString layer, sds_resbuf* filter);
    static int drawVBreakLine(OdDbObjectIdArray& pickedPieces, OdDbObjectIdArray& endPieces, OdDbObjectId& newLine,
                              OdGePoint3d& foot, OdGePoint3d& endPoint, int splitPicked, int splitEnd);
    static int drawVBreakLine(OdDbObjectIdArray& pickedPieces, OdDbObjectIdArray& endPieces, OdDbObjectId& newLine,
                              OdGePoint3d& foot, OdGePoint3d& endPoint, int splitPicked, CString layer);
    static int drawVBreakLine(OdDbObjectIdArray& pickedPieces, OdDbObjectIdArray& endPieces, OdDbObjectId& newLine,
                              int splitPicked, int splitEnd);
    static int drawVBreakLine(OdDbObjectIdArray& pickedPieces, OdDbObjectIdArray& endPieces, OdDbObjectId& newLine,
                              int splitPicked, CString layer);
    static int drawVBreakLine(OdDbObjectId& newLine, int splitPicked);

private:
    friend class KpLineOperateTestAccess;  // the tests split curves directly

    // What the end snapped to.
    struct Snapped {
        OdDbObjectId id;        // null when the end did not snap
        bool isCurve = false;   // a curve (split on request), not a block reference
    };

    // The snap and the foot: with snap set, the end point moves to the
    // nearest point of the nearest entity around it (a block reference's
    // insertion point); then the foot on the picked curve is worked out
    // from it. Nothing in the drawing changes. 0 when the snap selection
    // holds an id that names nothing or no foot is found.
    static int resetEndPoint(Snapped& snapped, OdGePoint3d& foot, OdGePoint3d& endPoint, const OdGePoint3d& start,
                             const OdGePoint3d& end, const OdGePoint3d& centre, double radius, int kind, int snap,
                             sds_resbuf* filter);
    // Splits the curve at the point into copies of it (gap factor 0: no
    // gap) appended to model space, their ids appended to pieces. 1 when
    // split; 0 when the curve is of a kind that is not split, the point is
    // not inside it, or a piece could not be added (the pieces added are
    // then erased again, so nothing is left beside the curve).
    static int breakEntByPoint(OdDbObjectIdArray& pieces, OdDbCurve* curve, OdGePoint3d point, double gapFactor);
    // The break line from p1 to p2: a line (kind 1) or a two-vertex
    // lightweight polyline with the widths. 1 when it joined model space.
    static int CreateCZFX(OdDbObjectId& newId, OdGePoint3d p1, OdGePoint3d p2, int kind, CString layer,
                          CString linetype, OdUInt16 colour, double startWidth, double endWidth);
    // Splits the curve of the id at the point and erases it, or lists it
    // when it cannot be split whole.
    static void splitOrList(OdDbObjectIdArray& pieces, OdDbObjectId curveId, const OdGePoint3d& point);
};
