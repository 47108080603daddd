// KPLineOperate: break lines - a straight line that leaves a curve the
// user picks (a line, an arc, a circle or a segment of a lightweight
// polyline) at right angles, and ends where the user clicks, shown by a
// drag (KPBreakLineJig) while the cursor moves. The end may snap to the
// nearest line, arc, circle, polyline or block reference around it, and
// the picked curve and the curve snapped to may be split where the line
// meets them. The line takes the picked curve's layer, linetype and
// colour, and a polyline segment's widths.
//
// The drawing changes only once the line is made: the snap and the foot
// are worked out first, the line is added, and only then are the curves
// split, so that a break line that cannot be made leaves every curve as it
// was. A curve that is not split stays and is listed instead of pieces.
#pragma once

#include <afx.h>

#include "AcadAll.h"

#include "acadutil_export.h"

class ACADUTIL_API KPLineOperate {
public:
    KPLineOperate() = default;
    virtual ~KPLineOperate();

    // Picks the curve, drags the line and makes it: 1 when the line was
    // made, and 1 as well when the drag was cancelled (then nothing is made
    // and both points are the origin); 0 otherwise, with nothing changed.
    // startIds receives the picked curve's id or the ids of its pieces,
    // endIds those of what the end snapped to; neither is emptied first.
    // lineId, startPt and endPt receive the line and its two ends.
    // breakStart splits the picked curve at the foot; snapEnd snaps the end
    // to the nearest entity, which breakEnd splits too. A non-empty layer
    // asks for a curve on that layer (compared exactly). filter, the
    // caller's, replaces the snap's selection of lines, arcs, circles,
    // polylines and block references.
    static int drawVBreakLine(AcDbObjectIdArray& startIds, AcDbObjectIdArray& endIds, AcDbObjectId& lineId,
                              AcGePoint3d& startPt, AcGePoint3d& endPt, int breakStart, int breakEnd, int snapEnd,
                              CString layer, resbuf* filter);
    static int drawVBreakLine(AcDbObjectIdArray& startIds, AcDbObjectIdArray& endIds, AcDbObjectId& lineId,
                              int breakStart, int breakEnd);
    static int drawVBreakLine(AcDbObjectIdArray& startIds, AcDbObjectIdArray& endIds, AcDbObjectId& lineId,
                              AcGePoint3d& startPt, AcGePoint3d& endPt, int breakStart, int breakEnd);
    static int drawVBreakLine(AcDbObjectId& lineId, int breakStart);
    static int drawVBreakLine(AcDbObjectIdArray& startIds, AcDbObjectIdArray& endIds, AcDbObjectId& lineId,
                              int breakStart, CString layer);
    static int drawVBreakLine(AcDbObjectIdArray& startIds, AcDbObjectIdArray& endIds, AcDbObjectId& lineId,
                              AcGePoint3d& startPt, AcGePoint3d& endPt, int breakStart, CString layer);

    // The picked curve as the drag, the foot and the new line take it.
    struct Curve {
        int mode = 0;              // 1 line or straight segment, 2 arc, 3 circle
        int kind = 1;              // the new line: 1 a line, 2 a polyline
        AcGePoint3d a, b;          // a line's ends; an arc's start and end angles in their x
        AcGePoint3d centre;
        double radius = 0.0;
        double startWidth = 0.0;   // the picked polyline segment's widths
        double endWidth = 0.0;
        CString layer, linetype;
        unsigned short colour = 0;
    };

private:
    friend class KPLineOperateTestAccess;  // the tests split curves and convert points directly

    // What the end snapped to: null when it did not.
    struct Snapped {
        AcDbObjectId id;
        bool isCurve = false;  // a curve (split on request), not a block reference
    };

    // With snapEnd, endPt moves to the nearest point of the nearest entity
    // around it (a block reference's insertion point); then startPt becomes
    // the foot on the picked curve. Nothing in the drawing changes. 0 when
    // the curve has no foot for that end.
    static int SnapEndAndFindFoot(AcGePoint3d* startPt, AcGePoint3d* endPt, const Curve& curve, int snapEnd,
                                  resbuf* filter, Snapped& snapped);
    // Copies of the curve cut at the point, appended to model space, their
    // ids to ids; the curve itself is left alone. 1 when it was split.
    // Pieces of no length (0.0001 or less) are not made.
    static int SplitCurveAt(AcDbEntity* curve, AcGePoint3d point, AcDbObjectIdArray& ids, double gapFactor);
    // The break line: a line (kind 1) or a two-vertex lightweight polyline
    // with the widths. 1 when it joined model space.
    static int CreateBranchLine(AcDbObjectId& id, AcGePoint3d startPt, AcGePoint3d endPt, int kind, CString layer,
                                CString linetype, int colourIndex, double startWidth, double endWidth);
    // A world point in the object system of the normal (disp non-zero: as
    // a displacement). 1 on success.
    static int WcsToEcs(const AcGePoint3d& in, AcGePoint3d& out, AcGeVector3d normal, int disp);
    // Splits the curve of the id at the point and erases it, or lists it.
    static void SplitOrList(AcDbObjectIdArray& ids, AcDbObjectId curveId, const AcGePoint3d& point);
};
