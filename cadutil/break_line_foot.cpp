// The curve a break line leaves, and its foot there.
#include "break_line_foot.h"

#include <utility>

#include "DbArc.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "GePoint3dArray.h"
#include "KpGeo.h"

namespace cadutil {

namespace {

// Of two crossings, the second when it is strictly nearer to the end
// point, else the first.
const OdGePoint3d& nearerOfTwo(const OdGePoint3dArray& points, const OdGePoint3d& endPoint) {
    // Reads both elements, so a caller must first make sure that there are two crossings.
    return points[1].distanceTo(endPoint) < points[0].distanceTo(endPoint) ? points[1] : points[0];
}

}  // namespace

// The arc, circle and ray made here are scratch objects that are never added to a database. For
// kinds 2 and 3 foot is written only when the result is true.
bool breakLineFoot(OdGePoint3d& foot, const OdGePoint3d& endPoint, const OdGePoint3d& start, const OdGePoint3d& end,
                   const OdGePoint3d& centre, double radius, int kind) {
    if (kind == 1) {
        KpGeo::GetUprightPoint(foot, start, end, endPoint);
        return true;
    }
    if (kind != 2 && kind != 3) return false;
    OdDbLinePtr ray = OdDbLine::createObject();
    ray->setStartPoint(endPoint);
    ray->setEndPoint(centre);
    OdGePoint3dArray points;
    if (kind == 2) {
        OdDbArcPtr arc = OdDbArc::createObject();
        arc->setCenter(centre);
        arc->setRadius(radius);
        // The x of start and end holds an angle in radians here, not a coordinate, as
        // breakLineCurve packs it.
        arc->setStartAngle(start.x);
        arc->setEndAngle(end.x);
        // kExtendArg extends the ray but not the arc. With centre (0,0), radius 5 and end point
        // (10,0), the extended ray meets the full circle at (5,0) and (-5,0); the arc yields only
        // those of the two that lie on it.
        arc->intersectWith(ray.get(), OdDb::kExtendArg, points);
        if (points.size() == 1) {
            // A single crossing is taken even on the far side of the centre: with an arc only
            // around (5,0), the end point (-10,0) still gets (5,0).
            foot = points[0];
            return true;
        }
        if (points.size() != 2) return false;
        foot = nearerOfTwo(points, endPoint);
        return true;
    }
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(centre);
    circle->setNormal(OdGeVector3d::kZAxis);
    circle->setRadius(radius);
    circle->intersectWith(ray.get(), OdDb::kExtendArg, points);
    if (points.size() != 2) return false;
    // In the example above the distances are 5 and 15, so (5,0) is the foot.
    foot = nearerOfTwo(points, endPoint);
    return true;
}

namespace {

// The segment of a polyline that the pick lies strictly inside; false on
// a vertex, on the closing segment, or when the polyline gives no answer.
bool polylineSegment(BreakLineCurve& g, const OdDbPolyline* polyline, const OdGePoint3d& picked) {
    OdGePoint3d nearest;
    double param = 0.0;
    // The pick may lie off the curve, so it is first moved to the nearest point on it, which
    // getParamAtPoint needs.
    if (polyline->getClosestPointTo(picked, nearest, false) != eOk) return false;
    if (polyline->getParamAtPoint(nearest, param) != eOk) return false;
    unsigned n = polyline->numVerts();
    for (unsigned i = 0; i + 1 < n; ++i) {
        // Vertices have whole parameters: 2.4 lies in segment 2, while 2.0 matches no segment.
        // With 4 vertices i stops at 2, so 3.5 on the closing segment matches none either.
        if (!(i < param && param < i + 1.0)) continue;
        // Set before the shape is known, as both kinds need them. A failure further down therefore
        // returns false with g partly filled.
        polyline->getWidthsAt(i, g.startWidth, g.endWidth);
        g.polyline = true;
        double bulge = polyline->getBulgeAt(i);
        if (bulge == 0.0) {
            polyline->getPointAt(i, g.start);
            polyline->getPointAt(i + 1, g.end);
            g.kind = 1;
            return true;
        }
        OdGeCircArc3d arc;
        if (polyline->getArcSegAt(i, arc) != eOk) return false;
        g.centre = arc.center();
        g.radius = arc.radius();
        OdGePoint3d from, to;
        polyline->getPointAt(i, from);
        polyline->getPointAt(i + 1, to);
        // The arc runs counter-clockwise from its start angle to its end angle.
        if (bulge < 0) std::swap(from, to);
        // By now the ends are in counter-clockwise order: a clockwise segment from angle 1.57 to 0
        // is stored as start 0 and end 1.57.
        g.start = OdGePoint3d(KpGeo::GetAngelToHor(g.centre, from), 0, 0);
        g.end = OdGePoint3d(KpGeo::GetAngelToHor(g.centre, to), 0, 0);
        g.kind = 2;
        return true;
    }
    return false;
}

}  // namespace

bool breakLineCurve(BreakLineCurve& g, const OdDbCurve* curve, const OdGePoint3d& picked) {
    // Clears what an earlier pick left, such as the polyline flag and widths, which only the
    // polyline branch sets.
    g = BreakLineCurve();
    if (const OdDbLine* line = OdDbLine::cast(curve).get()) {
        g.start = line->startPoint();
        g.end = line->endPoint();
        g.kind = 1;
        return true;
    }
    if (const OdDbArc* arc = OdDbArc::cast(curve).get()) {
        g.centre = arc->center();
        g.radius = arc->radius();
        g.start = OdGePoint3d(arc->startAngle(), 0, 0);
        g.end = OdGePoint3d(arc->endAngle(), 0, 0);
        g.kind = 2;
        return true;
    }
    if (const OdDbCircle* circle = OdDbCircle::cast(curve).get()) {
        g.centre = circle->center();
        g.radius = circle->radius();
        // A circle has no ends, so start and end keep their defaults; breakLineFoot does not read
        // them for kind 3.
        g.kind = 3;
        return true;
    }
    // Only here does the pick matter, as the other curves are taken whole.
    if (const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get()) return polylineSegment(g, polyline, picked);
    return false;
}

}  // namespace cadutil
