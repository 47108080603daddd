// A line, an arc or an open lightweight polyline cut at a point into
// copies of itself that meet there (or stand apart by a gap).
#include "curve_split.h"

#include <algorithm>
#include <cmath>

#include "DbArc.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "KpGeo.h"

namespace cadutil {

namespace {

const double kTwoPi = 6.283185307179586;
const double kMaximumGap = 150.0;

using Pieces = std::vector<OdDbEntityPtr>;

template <class T>
OdSmartPtr<T> copyOf(const T* curve) {
    return OdSmartPtr<T>(T::cast(curve->clone().get()));
}

bool splitLine(Pieces& pieces, const OdDbLine* line, const OdGePoint3d& at, const CurveSplit& how) {
    const double gapFactor = how.gapFactor;
    OdGePoint3d start = line->startPoint(), end = line->endPoint(), point;
    if (line->getClosestPointTo(at, point, false) != eOk) return false;
    double gap = gapFactor * std::min(kMaximumGap, std::min(point.distanceTo(start), point.distanceTo(end)) / 2.0);
    OdGeVector3d along = end - start;
    if (!along.isZeroLength()) along.normalize();
    OdGePoint3d a = point - along * gap, b = point + along * gap;
    if (start.distanceTo(a) > how.shortestLine) {
        OdDbLinePtr first = copyOf(line);
        first->setEndPoint(a);
        pieces.push_back(first);
    }
    if (b.distanceTo(end) > how.shortestLine) {
        OdDbLinePtr second = copyOf(line);
        second->setStartPoint(b);
        pieces.push_back(second);
    }
    // A line with no length gives no piece, and must not go for nothing.
    return !pieces.empty();
}

bool splitArc(Pieces& pieces, const OdDbArc* arc, const OdGePoint3d& at, const CurveSplit& how) {
    const double gapFactor = how.gapFactor;
    double a = KpGeo::GetAngelToHor(arc->center(), at);
    double s = arc->startAngle(), e = arc->endAngle();
    while (e < s) e += kTwoPi;
    while (a < s) a += kTwoPi;
    if (!(s < a && a < e)) return false;
    double r = arc->radius();
    double half = gapFactor * std::min(kMaximumGap, std::min(r * std::fabs(a - s), r * std::fabs(e - a)) / 2.0) / r;
    OdDbArcPtr first = copyOf(arc);
    first->setEndAngle(a - half);
    pieces.push_back(first);
    OdDbArcPtr second = copyOf(arc);
    second->setStartAngle(a + half);
    pieces.push_back(second);
    return true;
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

bool splitPolyline(Pieces& pieces, const OdDbPolyline* polyline, const OdGePoint3d& at, const CurveSplit& how) {
    const double gapFactor = how.gapFactor;
    if (polyline->isClosed()) return false;
    unsigned count = polyline->numVerts();
    OdGePoint3d point;
    if (count < 2 || polyline->getClosestPointTo(at, point, false) != eOk) return false;
    double startParam = 0.0, endParam = 0.0, ls = 0.0, lp = 0.0, le = 0.0;
    if (polyline->getStartParam(startParam) != eOk || polyline->getEndParam(endParam) != eOk ||
        polyline->getDistAtParam(startParam, ls) != eOk || polyline->getDistAtPoint(point, lp) != eOk ||
        polyline->getDistAtParam(endParam, le) != eOk)
        return false;
    double gap = gapFactor * std::min(kMaximumGap, std::min(lp - ls, le - lp) / 2.0);
    OdGePoint3d a, b;
    if (polyline->getPointAtDist(lp - gap, a) != eOk || polyline->getPointAtDist(lp + gap, b) != eOk) return false;
    // n and m: the first vertices after the first whose length along the
    // polyline reaches A's and B's.
    unsigned n = 0, m = 0;
    for (unsigned i = 1; i < count && (!n || !m); ++i) {
        double length = 0.0;
        if (polyline->getDistAtParam((double)i, length) != eOk) return false;
        if (!n && length >= lp - gap) n = i;
        if (!m && length >= lp + gap) m = i;
    }
    if (!n || !m) return false;

    OdGePoint2d a2 = inPlane(polyline, a), b2 = inPlane(polyline, b);
    double bulgeBeforeA = cutBulge(polyline, n - 1, a2, true);
    double bulgeAfterB = cutBulge(polyline, m - 1, b2, false);
    const OdGePoint2d aVertex = how.vertexOf(a), bVertex = how.vertexOf(b);

    OdDbPolylinePtr first = copyOf(polyline);
    double startWidth = 0.0, endWidth = 0.0;
    first->setBulgeAt(n - 1, bulgeBeforeA);
    polyline->getWidthsAt(n, startWidth, endWidth);
    first->addVertexAt(n, aVertex, 0.0, startWidth, endWidth);
    while (first->numVerts() > n + 1) first->removeVertexAt(n + 1);

    OdDbPolylinePtr second = copyOf(polyline);
    polyline->getWidthsAt(m, startWidth, endWidth);
    second->addVertexAt(m, bVertex, bulgeAfterB, startWidth, endWidth);
    for (unsigned i = 0; i < m; ++i) second->removeVertexAt(0);

    pieces.push_back(first);
    pieces.push_back(second);
    return true;
}

}  // namespace

bool splitCurve(std::vector<OdDbEntityPtr>& pieces, const OdDbCurve* curve, const OdGePoint3d& point,
                const CurveSplit& how) {
    Pieces made;
    bool split = false;
    if (!curve) return false;
    if (const OdDbLine* line = OdDbLine::cast(curve).get())
        split = splitLine(made, line, point, how);
    else if (const OdDbArc* arc = OdDbArc::cast(curve).get())
        split = splitArc(made, arc, point, how);
    else if (const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get())
        split = how.vertexOf && splitPolyline(made, polyline, point, how);
    if (!split) return false;
    pieces.insert(pieces.end(), made.begin(), made.end());
    return true;
}

}  // namespace cadutil
