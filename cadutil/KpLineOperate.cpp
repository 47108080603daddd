// KpLineOperate: the break-line command - the pick, the drag, the snap of
// the end, the foot on the picked curve, the new line and the splits.
#include "KpLineOperate.h"

#include "CAsdkVerticBreakLineJig.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbLayerTable.h"
#include "DbLine.h"
#include "DbLinetypeTable.h"
#include "DbPolyline.h"
#include "KpEnt.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "break_line_foot.h"
#include "odre.h"

namespace {

// Carries a break-line command from the pick to the finished line and its splits. The longest
// drawVBreakLine does the work and the other overloads only fill in its arguments. It reduces the
// picked curve to plain geometry, lets the jig move the end, has resetEndPoint settle both ends,
// has CreateCZFX add the line, and hands the curves to be cut to splitOrList. The order matters:
// every step that can fail the command comes before the first split, and the end is split before
// the picked curve, since both may be the same entity.
const double kHalfPi = 1.5707963267948966;

// A chain of point buffers, as a polygon selection takes it.
class PointChain {
public:
    // The tail pointer holds the address of the link to fill next, first head_ and then each
    // buffer's rbnext, so the first point needs no special case. If a buffer cannot be had, the
    // chain ends with the points made so far.
    explicit PointChain(const OdGePoint3d* points, int count) {
        sds_resbuf** tail = &head_;
        for (int i = 0; i < count; ++i) {
            sds_resbuf* rb = sds_newrb(RT3DPOINT);
            if (!rb) break;
            rb->resval.rpoint[0] = points[i].x;
            rb->resval.rpoint[1] = points[i].y;
            rb->resval.rpoint[2] = points[i].z;
            *tail = rb;
            tail = &rb->rbnext;
        }
    }
    // sds_relrb releases the whole linked list, so the head is enough.
    ~PointChain() {
        if (head_) sds_relrb(head_);
    }
    // A copy would share the chain and release it a second time.
    PointChain(const PointChain&) = delete;
    PointChain& operator=(const PointChain&) = delete;
    sds_resbuf* get() const { return head_; }

private:
    sds_resbuf* head_ = nullptr;
};

// Gives the null id both for a table that cannot be opened and for a name that is not in it, so
// callers need only one test.
OdDbObjectId recordNamed(OdDbObjectId tableId, const OdString& name) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
    return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

}  // namespace

KpLineOperate::~KpLineOperate() = default;

int KpLineOperate::drawVBreakLine(OdDbObjectIdArray& pickedPieces, OdDbObjectIdArray& endPieces,
                                  OdDbObjectId& newLine, OdGePoint3d& foot, OdGePoint3d& endPoint, int splitPicked,
                                  int splitEnd, int snap, CString layer, sds_resbuf* filter) {
    sds_name name;
    sds_point picked;
    if (sds_entsel("\n请选择一个实体:", name, picked) != RTNORM) return 0;
    OdDbObjectId pickedId;
    odreGetObjectId(pickedId, name);
    if (!pickedId.isValid()) return 0;
    OdDbEntityPtr entity = OdDbEntity::cast(pickedId.openObject().get());
    if (entity.isNull()) return 0;
    OdDbCurvePtr curve = OdDbCurve::cast(entity.get());
    if (curve.isNull()) {
        sds_printf("\n请选择一条曲线!");
        return 0;
    }
    // Layer, linetype and colour are read while the curve is open, because it is released before
    // the drag and CreateCZFX needs them afterwards.
    CString curveLayer = KpGlb::TransToCStr(curve->layer());
    CString linetype = KpGlb::TransToCStr(curve->linetype());
    OdUInt16 colour = curve->colorIndex();
    if (!layer.IsEmpty() && layer != curveLayer) {
        sds_printf("\n请选择给定层上的线段!");
        return 0;
    }
    OdGePoint3d pickPoint(picked[0], picked[1], picked[2]);
    cadutil::BreakLineCurve g;
    if (!cadutil::breakLineCurve(g, curve.get(), pickPoint)) {
        sds_printf("\n请选择直线，圆，弧或者复合线!");
        return 0;
    }
    // Both pointers refer to the same object, so both must let go before it stops being held open;
    // splitOrList later opens the curve again by its id and may erase it.
    curve.release();
    entity.release();

    CAsdkVerticBreakLineJig jig(odreGetUiBase(), pickPoint, g.start, g.end, g.centre, g.radius, g.kind, colour);
    if (jig.runDrag() != OdEdJig::kNormal) {
        sds_printf("\nJig拖动错误!\n");
        return 0;
    }
    // Both points go to resetEndPoint by reference: the end may come back moved to the snapped
    // point, and the foot starts as the pick point and comes back as the computed one.
    OdGePoint3d endAt = jig.point();
    OdGePoint3d footAt = pickPoint;
    Snapped snapped;
    if (!resetEndPoint(snapped, footAt, endAt, g.start, g.end, g.centre, g.radius, g.kind, snap, filter)) return 0;
    if (splitPicked && !pickedId.isValid()) return 0;

    // The line first: only once it is in does anything else change.
    OdDbObjectId lineId;
    // A polyline gives kind 2, because only a polyline can carry the start and end widths; the
    // other curves give a plain line.
    if (!CreateCZFX(lineId, footAt, endAt, g.polyline ? 2 : 1, curveLayer, linetype, colour, g.startWidth,
                    g.endWidth))
        return 0;
    if (!snapped.id.isNull()) {
        if (splitEnd && snapped.isCurve)
            splitOrList(endPieces, snapped.id, endAt);
        else
            endPieces.append(snapped.id);
    }
    if (!splitPicked) {
        pickedPieces.append(pickedId);
    } else if (!pickedId.isErased()) {
        splitOrList(pickedPieces, pickedId, footAt);
    }
    // A picked curve that the end snapped to and that was split there is
    // gone by now; its pieces are the end pieces.
    newLine = lineId;
    // The results are written only after the last failing return, so a 0 leaves the caller's
    // points, line id and arrays as they were.
    foot = footAt;
    endPoint = endAt;
    return 1;
}

int KpLineOperate::drawVBreakLine(OdDbObjectIdArray& pickedPieces, OdDbObjectIdArray& endPieces,
                                  OdDbObjectId& newLine, OdGePoint3d& foot, OdGePoint3d& endPoint, int splitPicked,
                                  int splitEnd) {
    return drawVBreakLine(pickedPieces, endPieces, newLine, foot, endPoint, splitPicked, splitEnd, 0, CString(),
                          nullptr);
}

int KpLineOperate::drawVBreakLine(OdDbObjectIdArray& pickedPieces, OdDbObjectIdArray& endPieces,
                                  OdDbObjectId& newLine, OdGePoint3d& foot, OdGePoint3d& endPoint, int splitPicked,
                                  CString layer) {
    return drawVBreakLine(pickedPieces, endPieces, newLine, foot, endPoint, splitPicked, 0, 0, layer, nullptr);
}

int KpLineOperate::drawVBreakLine(OdDbObjectIdArray& pickedPieces, OdDbObjectIdArray& endPieces,
                                  OdDbObjectId& newLine, int splitPicked, int splitEnd) {
    OdGePoint3d foot, endPoint;
    return drawVBreakLine(pickedPieces, endPieces, newLine, foot, endPoint, splitPicked, splitEnd, 0, CString(),
                          nullptr);
}

int KpLineOperate::drawVBreakLine(OdDbObjectIdArray& pickedPieces, OdDbObjectIdArray& endPieces,
                                  OdDbObjectId& newLine, int splitPicked, CString layer) {
    OdGePoint3d foot, endPoint;
    return drawVBreakLine(pickedPieces, endPieces, newLine, foot, endPoint, splitPicked, 0, 0, layer, nullptr);
}

// For callers that want only the line: the piece lists and both points are local and dropped,
// though the picked curve is still split when asked.
int KpLineOperate::drawVBreakLine(OdDbObjectId& newLine, int splitPicked) {
    OdDbObjectIdArray pickedPieces, endPieces;
    OdGePoint3d foot, endPoint;
    return drawVBreakLine(pickedPieces, endPieces, newLine, foot, endPoint, splitPicked, 0, 0, CString(), nullptr);
}

// Works in two stages: a crossing selection around the end is searched for the nearest point, then
// the foot is computed from the end as it stands after that. Doing it the other way round would
// leave the line off its right angle after a snap.
int KpLineOperate::resetEndPoint(Snapped& snapped, OdGePoint3d& foot, OdGePoint3d& endPoint,
                                 const OdGePoint3d& start, const OdGePoint3d& end, const OdGePoint3d& centre,
                                 double radius, int kind, int snap, sds_resbuf* filter) {
    snapped = Snapped();
    if (snap) {
        double range = KpGlb::GetSnapRange();
        OdGePoint3d corners[4];
        // The corners lie at 0, 90, 180 and 270 degrees, so the area is a diamond and not a
        // square. With a range of 10 around (0,0) they are (10,0), (0,10), (-10,0) and (0,-10),
        // and the point (9,9) is outside.
        for (int i = 0; i < 4; ++i) corners[i] = KpGeo::Polar(endPoint, i * kHalfPi, range);
        PointChain polygon(corners, 4);
        // Built only when the caller gave no filter, and only this list is released below; a
        // caller's filter remains the caller's.
        sds_resbuf* builtIn = filter ? nullptr : sds_buildlist(RTDXF0, "LINE,ARC,CIRCLE,LWPOLYLINE,INSERT", 0);
        sds_name set = {0, 0};
        // An empty selection is no failure: the count stays 0, the end stays where it was clicked
        // and the foot is still worked out.
        bool selected = sds_ssget("CP", polygon.get(), nullptr, filter ? filter : builtIn, set) == RTNORM;
        // Set instead of returning from inside the loop, so that the selection set and the
        // built-in filter are released first.
        bool lost = false;
        double best = 9999999999.0;
        OdGePoint3d bestPoint;
        long count = 0;
        if (selected) sds_sslength(set, &count);
        for (long i = 0; i < count && !lost; ++i) {
            sds_name member;
            OdDbObjectId id;
            if (sds_ssname(set, i, member) == RTNORM) odreGetObjectId(id, member);
            if (!id.isValid()) {
                lost = true;
                break;
            }
            OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
            OdGePoint3d offered;
            bool isCurve = false;
            if (const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get()) {
                offered = reference->position();
            } else if (const OdDbCurve* curve = OdDbCurve::cast(entity).get()) {
                // The false keeps the nearest point within the curve's own ends instead of on its
                // extension.
                if (curve->getClosestPointTo(endPoint, offered, false) != eOk) continue;
                isCurve = true;
            } else {
                continue;
            }
            double distance = offered.distanceTo(endPoint);
            // Strictly less, so the first of several equally near entities wins: with distances 5,
            // 3 and 3 the second is kept.
            if (distance < best) {
                best = distance;
                bestPoint = offered;
                snapped.id = id;
                snapped.isCurve = isCurve;
            }
        }
        if (selected) sds_ssfree(set);
        if (builtIn) sds_relrb(builtIn);
        if (lost) {
            snapped = Snapped();
            return 0;
        }
        // Moved only after the loop, since all distances are measured from the point as it came
        // in.
        if (!snapped.id.isNull()) endPoint = bestPoint;
    }
    return cadutil::breakLineFoot(foot, endPoint, start, end, centre, radius, kind) ? 1 : 0;
}

// The entity is built completely before it joins model space, so a failure up to then leaves the
// drawing without a half-made line.
int KpLineOperate::CreateCZFX(OdDbObjectId& newId, OdGePoint3d p1, OdGePoint3d p2, int kind, CString layer,
                              CString linetype, OdUInt16 colour, double startWidth, double endWidth) {
    OdDbEntityPtr entity;
    if (kind == 1) {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(p1);
        line->setEndPoint(p2);
        entity = line;
    } else {
        OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        // The vertices are flat, so the z of both points is dropped; the bulge of 0 makes the
        // segment straight.
        polyline->addVertexAt(0, OdGePoint2d(p1.x, p1.y), 0.0, startWidth, endWidth);
        polyline->addVertexAt(1, OdGePoint2d(p2.x, p2.y), 0.0, startWidth, endWidth);
        entity = polyline;
    }
    // The entity belongs to no drawing yet, so its layer and linetype are
    // given as the current drawing's records of those names, when it has them.
    if (OdDbDatabase* db = odreGetDatabase()) {
        OdDbObjectId layerId = recordNamed(db->getLayerTableId(), KpGlb::TransToOdStr(layer));
        if (!layerId.isNull()) entity->setLayer(layerId);
        OdDbObjectId linetypeId = recordNamed(db->getLinetypeTableId(), KpGlb::TransToOdStr(linetype));
        if (!linetypeId.isNull()) entity->setLinetype(linetypeId);
    }
    entity->setColorIndex(colour);
    return KpEnt::AddEntToModalSpace(newId, entity.get()) == eOk ? 1 : 0;
}

// The list gains either the new pieces or the curve's own id, never both, so it names what is left
// in the drawing.
void KpLineOperate::splitOrList(OdDbObjectIdArray& pieces, OdDbObjectId curveId, const OdGePoint3d& point) {
    OdDbCurvePtr curve = OdDbCurve::cast(curveId.openObject().get());
    // The pieces are collected here first, so that ids erased again after a refused deletion never
    // reach the caller's list.
    OdDbObjectIdArray made;
    if (curve.isNull() || !breakEntByPoint(made, curve.get(), point, 0.0)) {
        pieces.append(curveId);
        return;
    }
    curve.release();
    if (KpEnt::DeleteEnt(curveId) != eOk) {
        // The host kept the curve: its pieces go again, so that nothing
        // lies doubled. What kept the curve keeps its copies too, so they
        // are erased directly when the host refuses them as well.
        for (const OdDbObjectId& piece : made) {
            if (KpEnt::DeleteEnt(piece) == eOk) continue;
            OdDbObjectPtr object = piece.openObject(OdDb::kForWrite);
            if (!object.isNull()) object->erase(true);
        }
        pieces.append(curveId);
        return;
    }
    pieces.append(made);
}
