// KPLineOperate: the break-line command - the pick, the drag, the snap of
// the end, the foot on the picked curve, the new line and the splits.
//
// What the curve is, where its foot lies and how a curve is cut are the
// rules of cadutil's break lines, whose code does that work here; the
// pick, the snap and the changes to the drawing go through this host's
// own calls and document lock.
#include "KPLineOperate.h"

#include <vector>

#include "AcEdCommandLine.h"
#include "DbBlockReference.h"
#include "DbCurve.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "KPBreakLineJig.h"
#include "KPCommon.h"
#include "acadutil_documents.h"
#include "break_line_foot.h"
#include "curve_split.h"

namespace {

// Draws a branch line from a picked curve to a dragged end and, on request, cuts the curves it
// meets. The picked curve is copied into a plain description and closed; the jig then supplies the
// end, which may snap to a nearby object before the foot on the curve is computed. The new line is
// added first, then the end's curve is split and last the picked one. Each split adds the pieces
// before it deletes the curve, so a failure can be undone. Pieces no longer than the length below
// are dropped.
const double kShortestPiece = 0.0001;

// The filter and the point chain of the snap's crossing polygon, released
// when the snap ends, whichever way.
class SnapSelection {
public:
    // Selects with a crossing polygon shaped as a diamond around the end. With the end at (10, 20)
    // and r = 2 its corners are (12, 20), (10, 22), (8, 20) and (10, 18), so the reach is 2 along
    // the axes and less along the diagonals.
    SnapSelection(const AcGePoint3d& endPt, double r, resbuf* filter) {
        const double corners[4][2] = {{r, 0}, {0, r}, {-r, 0}, {0, -r}};
        // Points at the link to fill next, first the head and then each rbnext, so the corners are
        // chained in order without a special case for the first.
        resbuf** tail = &points_;
        for (const auto& c : corners) {
            resbuf* rb = acutNewRb(RT3DPOINT);
            if (!rb) break;
            rb->resval.rpoint[0] = endPt.x + c[0];
            rb->resval.rpoint[1] = endPt.y + c[1];
            rb->resval.rpoint[2] = endPt.z;
            *tail = rb;
            tail = &rb->rbnext;
        }
        // Built only when the caller gives no filter. The caller's own filter is not kept in own_
        // and so is not released by the destructor.
        if (!filter) own_ = acutBuildList(RTDXF0, "LINE,ARC,CIRCLE,LWPOLYLINE,INSERT", 0);
        // False also when nothing was found; then the size is 0 and there is no set to free.
        selected_ = acedSSGet("CP", points_, nullptr, filter ? filter : own_, set_) == RTNORM;
    }
    ~SnapSelection() {
        if (selected_) acedSSFree(set_);
        if (own_) acutRelRb(own_);
        if (points_) acutRelRb(points_);
    }
    // A copy would release the same selection set and chains twice.
    SnapSelection(const SnapSelection&) = delete;
    SnapSelection& operator=(const SnapSelection&) = delete;

    long size() const {
        long n = 0;
        if (selected_) acedSSLength(set_, &n);
        return n;
    }
    // Gives a null id when the set has no such entry or its name has no object; the snap loop then
    // fails to open it and moves on.
    AcDbObjectId at(long i) const {
        ads_name entity;
        AcDbObjectId id;
        if (acedSSName(set_, i, entity) == RTNORM) acdbGetObjectId(id, entity);
        return id;
    }

private:
    resbuf* points_ = nullptr;
    resbuf* own_ = nullptr;
    ads_name set_ = {0, 0};
    bool selected_ = false;
};

// Measured as the distance along the curve at its end parameter. A failure counts as length 0, so
// such a piece is dropped as too short.
double lengthOf(const AcDbCurve* curve) {
    double end = 0.0, length = 0.0;
    if (curve->getEndParam(end) != eOk || curve->getDistAtParam(end, length) != eOk) return 0.0;
    return length;
}

}  // namespace

KPLineOperate::~KPLineOperate() = default;

// Returns 1 for a finished line and also for a cancelled drag; the cancel sets both points to the
// origin and leaves lineId and the lists as they were. 0 means a pick that does not serve, no
// foot, or a line that could not be added, and nothing has been split by then.
int KPLineOperate::drawVBreakLine(AcDbObjectIdArray& startIds, AcDbObjectIdArray& endIds, AcDbObjectId& lineId,
                                  AcGePoint3d& startPt, AcGePoint3d& endPt, int breakStart, int breakEnd,
                                  int snapEnd, CString layer, resbuf* filter) {
    ads_name picked;
    ads_point at;
    if (acedEntSel("\n请选择一个实体:", picked, at) != RTNORM) return 0;
    AcDbObjectId pickedId;
    if (acdbGetObjectId(pickedId, picked) != Acad::eOk) return 0;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, pickedId, AcDb::kForRead) != Acad::eOk) return 0;
    const AcDbEntity* entity = AcDbEntity::cast(object).get();
    if (!entity) {
        acdbClose(object);
        return 0;
    }
    const AcDbCurve* curve = AcDbCurve::cast(entity).get();
    if (!curve) {
        acdbClose(object);
        acutPrintf("\n请选择一条曲线!");
        return 0;
    }
    // Everything needed later is copied out, so that the curve need not stay open while the user
    // drags or while it is split and deleted.
    Curve description;
    description.layer = entity->layer().toNarrow().c_str();
    description.colour = entity->colorIndex();
    description.linetype = entity->linetype().toNarrow().c_str();
    // An empty layer name accepts a curve on any layer.
    if (!layer.IsEmpty() && layer != description.layer) {
        acdbClose(object);
        acutPrintf("\n请选择给定层上的线段!");
        return 0;
    }
    const AcGePoint3d pick(at[0], at[1], at[2]);
    cadutil::BreakLineCurve geometry;
    if (!cadutil::breakLineCurve(geometry, curve, pick)) {
        acdbClose(object);
        acutPrintf("\n请选择直线，圆，弧或者复合线!");
        return 0;
    }
    acdbClose(object);
    // The two similar fields serve different steps: mode tells the foot computation what the curve
    // is, while kind tells CreateBranchLine whether to make a line (1) or a polyline (2).
    description.mode = geometry.kind;
    description.kind = geometry.polyline ? 2 : 1;
    description.a = geometry.start;
    description.b = geometry.end;
    description.centre = geometry.centre;
    description.radius = geometry.radius;
    description.startWidth = geometry.startWidth;
    description.endWidth = geometry.endWidth;

    AcGePoint3d dragged;
    {
        KPBreakLineJig jig(pick, description);
        if (!jig.dragPoint()) {
            startPt = endPt = AcGePoint3d::kOrigin;
            return 1;
        }
        dragged = jig.point();
    }
    // The foot starts as the picked point and the end as the dragged one; the next call may
    // replace both.
    AcGePoint3d foot = pick, end = dragged;
    Snapped snapped;
    if (!SnapEndAndFindFoot(&foot, &end, description, snapEnd, filter, snapped)) return 0;

    // The line first: only once it is in does anything else change.
    AcDbObjectId made;
    // The new line takes its layer, linetype, colour and widths from the picked curve.
    if (!CreateBranchLine(made, foot, end, description.kind, description.layer, description.linetype,
                          description.colour, description.startWidth, description.endWidth))
        return 0;
    // A snapped block reference is listed but never split, whatever breakEnd says; so is a snapped
    // curve when breakEnd is 0.
    if (!snapped.id.isNull()) {
        if (breakEnd && snapped.isCurve)
            SplitOrList(endIds, snapped.id, end);
        else
            endIds.append(snapped.id);
    }
    // A picked curve that the end snapped to and that was split there is
    // gone by now: its pieces are the end's, and nothing is listed here.
    if (!breakStart)
        startIds.append(pickedId);
    else if (!pickedId.isErased())
        SplitOrList(startIds, pickedId, foot);
    lineId = made;
    // The caller's points are written only now, so a failure after the drag leaves them untouched.
    startPt = foot;
    endPt = end;
    return 1;
}

int KPLineOperate::drawVBreakLine(AcDbObjectIdArray& startIds, AcDbObjectIdArray& endIds, AcDbObjectId& lineId,
                                  int breakStart, int breakEnd) {
    AcGePoint3d startPt, endPt;
    // No snap, layer test or filter: nothing is looked for at the end, and endIds receives
    // nothing.
    return drawVBreakLine(startIds, endIds, lineId, startPt, endPt, breakStart, breakEnd, 0, CString(), nullptr);
}

int KPLineOperate::drawVBreakLine(AcDbObjectIdArray& startIds, AcDbObjectIdArray& endIds, AcDbObjectId& lineId,
                                  AcGePoint3d& startPt, AcGePoint3d& endPt, int breakStart, int breakEnd) {
    return drawVBreakLine(startIds, endIds, lineId, startPt, endPt, breakStart, breakEnd, 0, CString(), nullptr);
}

int KPLineOperate::drawVBreakLine(AcDbObjectId& lineId, int breakStart) {
    // The lists and points are needed by the full version and are dropped on return.
    AcDbObjectIdArray startIds, endIds;
    AcGePoint3d startPt, endPt;
    return drawVBreakLine(startIds, endIds, lineId, startPt, endPt, breakStart, 0, 0, CString(), nullptr);
}

int KPLineOperate::drawVBreakLine(AcDbObjectIdArray& startIds, AcDbObjectIdArray& endIds, AcDbObjectId& lineId,
                                  int breakStart, CString layer) {
    AcGePoint3d startPt, endPt;
    return drawVBreakLine(startIds, endIds, lineId, startPt, endPt, breakStart, 0, 0, layer, nullptr);
}

int KPLineOperate::drawVBreakLine(AcDbObjectIdArray& startIds, AcDbObjectIdArray& endIds, AcDbObjectId& lineId,
                                  AcGePoint3d& startPt, AcGePoint3d& endPt, int breakStart, CString layer) {
    return drawVBreakLine(startIds, endIds, lineId, startPt, endPt, breakStart, 0, 0, layer, nullptr);
}

// Moves the end to the nearest offered point when snapEnd is set, then computes the foot for that
// end. An end with nothing in range stays where it was dragged, which is no failure; the result is
// 0 only when the foot cannot be found.
int KPLineOperate::SnapEndAndFindFoot(AcGePoint3d* startPt, AcGePoint3d* endPt, const Curve& curve, int snapEnd,
                                      resbuf* filter, Snapped& snapped) {
    snapped = Snapped();
    if (snapEnd) {
        double r = 0.0;
        KPCommon::GetSnapRange(r);
        SnapSelection selection(*endPt, r, filter);
        // Larger than any distance expected, so the first offer is taken. The strict comparison
        // below keeps the earlier of two equal offers: of distances 1.5, 0.8 and 0.8 the second
        // wins.
        double best = 9999999999.0;
        AcGePoint3d bestPoint;
        for (long i = 0, n = selection.size(); i < n; ++i) {
            const AcDbObjectId id = selection.at(i);
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3d offered;
            bool isCurve = false, offers = false;
            // A block reference offers its insertion point and a curve its nearest point; the
            // false argument keeps that point on the curve itself, not on its extension.
            if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity).get()) {
                offered = reference->position();
                offers = true;
            } else if (const AcDbCurve* c = AcDbCurve::cast(entity).get()) {
                offers = isCurve = c->getClosestPointTo(*endPt, offered, false) == eOk;
            }
            acdbClose(entity);
            if (!offers) continue;
            const double distance = offered.distanceTo(*endPt);
            if (distance < best) {
                best = distance;
                bestPoint = offered;
                snapped.id = id;
                snapped.isCurve = isCurve;
            }
        }
        // Set after the loop, so that all distances are measured from the dragged end, and before
        // the foot is computed, so that the foot belongs to the snapped end.
        if (!snapped.id.isNull()) *endPt = bestPoint;
    }
    return cadutil::breakLineFoot(*startPt, *endPt, curve.a, curve.b, curve.centre, curve.radius, curve.mode) ? 1
                                                                                                               : 0;
}

// Adds the pieces of the curve to model space and their ids to the list, or changes neither and
// returns 0. The curve itself stays; deleting it is up to the caller.
int KPLineOperate::SplitCurveAt(AcDbEntity* curve, AcGePoint3d point, AcDbObjectIdArray& ids, double gapFactor) {
    const AcDbCurve* c = AcDbCurve::cast(curve).get();
    if (!c) return 0;
    cadutil::CurveSplit how;
    how.gapFactor = gapFactor;
    how.shortestLine = kShortestPiece;
    // A cut point becomes a vertex of the polyline's own plane.
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    // For other curves the normal remains the Z axis.
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(c).get()) normal = polyline->normal();
    how.vertexOf = [normal](const AcGePoint3d& p) {
        AcGePoint3d ecs = p;
        // The fallback computes the same plane coordinates without the host. The difference
        // matters for a mirrored polyline: with normal (0, 0, -1) the world point (3, 5, 0)
        // becomes (-3, 5).
        if (!WcsToEcs(p, ecs, normal, 0)) ecs = AcGeMatrix3d::worldToPlane(normal) * p;
        return AcGePoint2d(ecs.x, ecs.y);
    };
    std::vector<OdDbEntityPtr> pieces;
    if (!cadutil::splitCurve(pieces, c, point, how)) return 0;
    // A piece of no length (a cut at a polyline's end) is left out.
    std::vector<OdDbEntityPtr> kept;
    for (const OdDbEntityPtr& piece : pieces) {
        const AcDbCurve* part = AcDbCurve::cast(piece).get();
        // A piece of length 0.00005 is dropped, one of 0.5 is kept; a piece that is no curve is
        // dropped too.
        if (part && lengthOf(part) > kShortestPiece) kept.push_back(piece);
    }
    if (kept.empty()) return 0;
    // A separate list, so that undoing touches only this call's pieces and not ids the caller
    // already holds.
    AcDbObjectIdArray added;
    for (const OdDbEntityPtr& piece : kept) {
        AcDbObjectId id;
        if (KPCommon::AddEntToModalSpace(id, piece.get(), 0) != Acad::eOk) {
            // Nothing is left beside the curve.
            for (const AcDbObjectId& made : added) KPCommon::DeleteEnt(made);
            return 0;
        }
        // Added with 0 as the last argument, the piece is closed here; CreateBranchLine passes 1
        // and closes nothing itself.
        acdbClose(piece.get());
        added.append(id);
    }
    ids.append(added);
    return 1;
}

// Kind 1 gives a line with the points as they are; any other kind gives a polyline of two
// vertices, which takes x and y and carries the widths.
int KPLineOperate::CreateBranchLine(AcDbObjectId& id, AcGePoint3d startPt, AcGePoint3d endPt, int kind,
                                    CString layer, CString linetype, int colourIndex, double startWidth,
                                    double endWidth) {
    AcDbEntity* entity = nullptr;
    if (kind == 1) {
        entity = new AcDbLine(startPt, endPt);
    } else {
        auto* polyline = new AcDbPolyline;
        polyline->addVertexAt(0, AcGePoint2d(startPt.x, startPt.y), 0.0, startWidth, endWidth);
        polyline->addVertexAt(1, AcGePoint2d(endPt.x, endPt.y), 0.0, startWidth, endWidth);
        entity = polyline;
    }
    // The entity belongs to no drawing yet: its layer and linetype are the
    // working drawing's records of those names.
    const AcDbObjectId layerId = acadutil::workingLayerId(layer), linetypeId = acadutil::workingLinetypeId(linetype);
    // A name without a record gives a null id, and the entity then keeps the layer or linetype it
    // was created with.
    if (!layerId.isNull()) entity->setLayer(layerId, true);
    if (!linetypeId.isNull()) entity->setLinetype(linetypeId, true);
    entity->setColorIndex((OdUInt16)colourIndex, true);
    return KPCommon::AddEntToModalSpace(id, entity, 1) == Acad::eOk ? 1 : 0;
}

// Has the host transform from world coordinates, code 0, to the plane given by its normal, which
// acedTrans takes as a 3D point. A non-zero disp treats the input as a displacement instead of a
// point. The output is written only on success.
int KPLineOperate::WcsToEcs(const AcGePoint3d& in, AcGePoint3d& out, AcGeVector3d normal, int disp) {
    resbuf from, to;
    from.restype = RTSHORT;
    from.resval.rint = 0;
    to.restype = RT3DPOINT;
    to.resval.rpoint[0] = normal.x;
    to.resval.rpoint[1] = normal.y;
    to.resval.rpoint[2] = normal.z;
    ads_point p = {in.x, in.y, in.z}, result;
    if (acedTrans(p, &from, &to, disp, result) != RTNORM) return 0;
    out.set(result[0], result[1], result[2]);
    return 1;
}

// Leaves in the list either the pieces, with the curve deleted, or the curve itself when it could
// not be opened, cut or deleted, so the caller always gets ids that stand for the whole curve.
void KPLineOperate::SplitOrList(AcDbObjectIdArray& ids, AcDbObjectId curveId, const AcGePoint3d& point) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, curveId, AcDb::kForRead) != Acad::eOk) {
        ids.append(curveId);
        return;
    }
    // Kept apart from the caller's list until the curve is really gone, so that the pieces can
    // still be withdrawn.
    AcDbObjectIdArray pieces;
    const int split = SplitCurveAt(entity, point, pieces, 0.0);
    // Closed before the deletion, which could not open the curve for writing while it is held for
    // reading.
    acdbClose(entity);
    if (!split) {
        ids.append(curveId);
        return;
    }
    KPCommon::DeleteEnt(curveId);
    if (!curveId.isErased()) {
        // The curve stayed: its pieces go again, so that nothing lies doubled.
        for (const AcDbObjectId& piece : pieces) KPCommon::DeleteEnt(piece);
        ids.append(curveId);
        return;
    }
    ids.append(pieces);
}
