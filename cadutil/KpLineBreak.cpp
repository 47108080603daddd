// KpLineOperate::breakEntByPoint: a line, an arc or an open lightweight
// polyline cut at a point into copies of itself that meet there (or stand
// apart by a gap). The pieces are copies, so they keep the curve's layer,
// colour, linetype and XData.
//
// The pieces join model space one by one; when one is refused, those
// already in are erased again, so that a failed split leaves the curve
// alone in the drawing.
#include "KpLineOperate.h"

#include <algorithm>
#include <cmath>

#include "DbArc.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "KpEnt.h"
#include "KpGeo.h"

namespace {

const double kTwoPi = 6.283185307179586;
const double kMaximumGap = 150.0;

// The pieces made so far, erased again unless kept.
class NewPieces {
public:
    explicit NewPieces(OdDbObjectIdArray& into) : into_(into) {}
    ~NewPieces() {
        if (kept_) return;
        for (const OdDbObjectId& id : made_) {
            if (KpEnt::DeleteEnt(id) == eOk) continue;
            OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
            if (!object.isNull()) object->erase(true);
        }
    }
    NewPieces(const NewPieces&) = delete;
    NewPieces& operator=(const NewPieces&) = delete;

    bool add(OdDbEntity* piece) {
        OdDbObjectId id;
        if (KpEnt::AddEntToModalSpace(id, piece) != eOk) return false;
        made_.append(id);
        return true;
    }
    bool empty() const { return made_.isEmpty(); }
    // The split succeeded: the pieces stay and are reported.
    void keep() {
        kept_ = true;
        into_.append(made_);
    }

private:
    OdDbObjectIdArray& into_;
    OdDbObjectIdArray made_;
    bool kept_ = false;
};

template <class T>
OdSmartPtr<T> copyOf(const T* curve) {
    return OdSmartPtr<T>(T::cast(curve->clone().get()));
}

int breakLine(NewPieces& pieces, const OdDbLine* line, const OdGePoint3d& at, double gapFactor) {
    OdGePoint3d start = line->startPoint(), end = line->endPoint(), point;
    if (line->getClosestPointTo(at, point, false) != eOk) return 0;
    double gap = gapFactor * std::min(kMaximumGap, std::min(point.distanceTo(start), point.distanceTo(end)) / 2.0);
    OdGeVector3d along = end - start;
    if (!along.isZeroLength()) along.normalize();
    OdGePoint3d a = point - along * gap, b = point + along * gap;
    if (start.distanceTo(a) > 0.00001) {
        OdDbLinePtr first = copyOf(line);
        first->setEndPoint(a);
        if (!pieces.add(first.get())) return 0;
    }
    if (b.distanceTo(end) > 0.00001) {
        OdDbLinePtr second = copyOf(line);
        second->setStartPoint(b);
        if (!pieces.add(second.get())) return 0;
    }
    // A line with no length gives no piece, and must not go for nothing.
    return pieces.empty() ? 0 : 1;
}

int breakArc(NewPieces& pieces, const OdDbArc* arc, const OdGePoint3d& at, double gapFactor) {
    double a = KpGeo::GetAngelToHor(arc->center(), at);
    double s = arc->startAngle(), e = arc->endAngle();
    while (e < s) e += kTwoPi;
    while (a < s) a += kTwoPi;
    if (!(s < a && a < e)) return 0;
    double r = arc->radius();
    double half = gapFactor * std::min(kMaximumGap, std::min(r * std::fabs(a - s), r * std::fabs(e - a)) / 2.0) / r;
    OdDbArcPtr first = copyOf(arc);
    first->setEndAngle(a - half);
    if (!pieces.add(first.get())) return 0;
    OdDbArcPtr second = copyOf(arc);
    second->setStartAngle(a + half);
    if (!pieces.add(second.get())) return 0;
    return 1;
}

// The bulge of the part of the bulged segment from -> to that runs from
// `from` to p, p on the segment's arc (all in the polyline's plane): a
// quarter of the part's included angle, signed like the segment's.
double partBulge(const OdGePoint2d& from, const OdGePoint2d& to, double bulge, const OdGePoint2d& p,
                 const OdGePoint2d& partFrom) {
    double theta = 4.0 * std::atan(bulge);
    OdGeVector2d chord = to - from;
    double length = chord.length();
    OdGeVector2d left(-chord.y / length, chord.x / length);
    OdGePoint2d centre = from + chord / 2.0 + left * (length / 2.0 / std::tan(theta / 2.0));
    OdGeVector2d u = partFrom - centre, v = p - centre;
    double angle = std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
    if (bulge < 0) angle = -angle;
    if (angle < 0) angle += kTwoPi;
    double part = std::tan(angle / 4.0);
    return bulge < 0 ? -part : part;
}

// The bulge from vertex `from` of segment `segment` to p (p after the
// vertex) or from p to the segment's end vertex: what the cut segment keeps.
double cutBulge(const OdDbPolyline* polyline, unsigned segment, const OdGePoint2d& p, bool fromStart) {
    double bulge = polyline->getBulgeAt(segment);
    OdGePoint2d a, b;
    polyline->getPointAt(segment, a);
    polyline->getPointAt(segment + 1, b);
    if (fromStart) {
        if (p.isEqualTo(a)) return 0.0;
        if (p.isEqualTo(b)) return bulge;
    } else {
        if (p.isEqualTo(a)) return bulge;
        if (p.isEqualTo(b)) return 0.0;
    }
    if (bulge == 0.0 || a.isEqualTo(b)) return 0.0;
    return fromStart ? partBulge(a, b, bulge, p, a) : partBulge(a, b, bulge, b, p);
}

OdGePoint2d inPlane(const OdDbPolyline* polyline, const OdGePoint3d& world) {
    OdGePoint3d p = OdGeMatrix3d::worldToPlane(polyline->normal()) * world;
    return OdGePoint2d(p.x, p.y);
}

int breakPolyline(NewPieces& pieces, const OdDbPolyline* polyline, const OdGePoint3d& at, double gapFactor) {
    if (polyline->isClosed()) return 0;
    unsigned count = polyline->numVerts();
    OdGePoint3d point;
    if (count < 2 || polyline->getClosestPointTo(at, point, false) != eOk) return 0;
    double startParam = 0.0, endParam = 0.0, ls = 0.0, lp = 0.0, le = 0.0;
    if (polyline->getStartParam(startParam) != eOk || polyline->getEndParam(endParam) != eOk ||
        polyline->getDistAtParam(startParam, ls) != eOk || polyline->getDistAtPoint(point, lp) != eOk ||
        polyline->getDistAtParam(endParam, le) != eOk)
        return 0;
    double gap = gapFactor * std::min(kMaximumGap, std::min(lp - ls, le - lp) / 2.0);
    OdGePoint3d a, b;
    if (polyline->getPointAtDist(lp - gap, a) != eOk || polyline->getPointAtDist(lp + gap, b) != eOk) return 0;
    // n and m: the first vertices after the first whose length along the
    // polyline reaches A's and B's.
    unsigned n = 0, m = 0;
    for (unsigned i = 1; i < count && (!n || !m); ++i) {
        double length = 0.0;
        if (polyline->getDistAtParam((double)i, length) != eOk) return 0;
        if (!n && length >= lp - gap) n = i;
        if (!m && length >= lp + gap) m = i;
    }
    if (!n || !m) return 0;

    OdGePoint2d a2 = inPlane(polyline, a), b2 = inPlane(polyline, b);
    double bulgeBeforeA = cutBulge(polyline, n - 1, a2, true);
    double bulgeAfterB = cutBulge(polyline, m - 1, b2, false);
    OdGeVector3d normal = KpGeo::GetNormal();
    OdGePoint3d aEcs = KpGeo::Wcs2Ecs(a, normal, false), bEcs = KpGeo::Wcs2Ecs(b, normal, false);

    OdDbPolylinePtr first = copyOf(polyline);
    double startWidth = 0.0, endWidth = 0.0;
    first->setBulgeAt(n - 1, bulgeBeforeA);
    polyline->getWidthsAt(n, startWidth, endWidth);
    first->addVertexAt(n, OdGePoint2d(aEcs.x, aEcs.y), 0.0, startWidth, endWidth);
    while (first->numVerts() > n + 1) first->removeVertexAt(n + 1);

    OdDbPolylinePtr second = copyOf(polyline);
    polyline->getWidthsAt(m, startWidth, endWidth);
    second->addVertexAt(m, OdGePoint2d(bEcs.x, bEcs.y), bulgeAfterB, startWidth, endWidth);
    for (unsigned i = 0; i < m; ++i) second->removeVertexAt(0);

    if (!pieces.add(first.get()) || !pieces.add(second.get())) return 0;
    return 1;
}

}  // namespace

int KpLineOperate::breakEntByPoint(OdDbObjectIdArray& pieces, OdDbCurve* curve, OdGePoint3d point,
                                   double gapFactor) {
    if (!curve) return 0;
    NewPieces made(pieces);
    int split = 0;
    if (const OdDbLine* line = OdDbLine::cast(curve).get())
        split = breakLine(made, line, point, gapFactor);
    else if (const OdDbArc* arc = OdDbArc::cast(curve).get())
        split = breakArc(made, arc, point, gapFactor);
    else if (const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get())
        split = breakPolyline(made, polyline, point, gapFactor);
    if (split) made.keep();
    return split;
}
