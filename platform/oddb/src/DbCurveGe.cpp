// The geometry of the first curve kinds (line, circle, arc, lightweight
// polyline) as the curve queries and intersections take it, and the
// lightweight polyline's segment queries.
#include "DbArc.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbPolyline.h"

#include "DbCurveGeometry.h"
#include "GeHelpers.h"

using namespace oddb;

// Builds the geometric curves that stand for a line, a circle, an arc and a polyline, and answers
// questions about one polyline segment by its index. Each getOdGeCurve hands back a new object
// that the caller must free; geCurveOf does so by putting it in a unique_ptr. The polyline goes
// through bulgeChain for the whole curve and through bulgeArc for a single arc segment.
OdResult OdDbLine::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    OdGeVector3d d = m_end - m_start;
    double len = d.length();
    OdGeLineSeg3d* seg = new OdGeLineSeg3d;
    // The parameter is the distance from the start: from (0,0,0) to (3,4,0) the direction is
    // (0.6,0.8,0) and the range 0 to 5. A line of no length keeps its zero vector, which avoids a
    // division by zero.
    seg->set(m_start, len > 0.0 ? d / len : d, OdGeInterval(0.0, len));
    curve = seg;
    return eOk;
}

OdResult OdDbCircle::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    OdGeVector3d ax, ay;
    ocsAxes(m_normal, ax, ay);
    curve = new OdGeCircArc3d(m_center, m_normal, ax, m_radius, 0.0, Oda2PI);
    return eOk;
}

OdResult OdDbArc::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    OdGeVector3d ax, ay;
    ocsAxes(m_normal, ax, ay);
    double start = normalizeAngle(m_startAngle);
    // The end is start plus sweep, not the stored end angle, so the range rises through zero too:
    // an arc from 350 to 10 degrees runs from 350 to 370.
    curve = new OdGeCircArc3d(m_center, m_normal, ax, m_radius, start, start + sweepAngle());
    return eOk;
}

namespace {

std::vector<ChainVertex> chainOf(const OdDbPolyline& p) {
    std::vector<ChainVertex> v;
    v.reserve(p.vertices().size());
    for (const auto& x : p.vertices()) v.push_back(ChainVertex{x.point, x.bulge});
    return v;
}

}  // namespace

OdResult OdDbPolyline::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    curve = bulgeChain(chainOf(*this), m_closed, m_normal, m_elevation).release();
    return eOk;
}

OdResult OdDbPolyline::getLineSegAt(unsigned int index, OdGeLineSeg2d& line) const {
    if (index >= numVerts()) return eInvalidIndex;
    if (segType(index) != kLine) return eNotApplicable;
    // The wrap serves the closing segment: with 4 vertices, segment 3 runs from vertex 3 to vertex
    // 0.
    line.set(m_vertices[index].point, m_vertices[(index + 1) % m_vertices.size()].point);
    return eOk;
}

OdResult OdDbPolyline::getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const {
    OdGeLineSeg2d l;
    OdResult r = getLineSegAt(index, l);
    if (r != eOk) return r;
    line.set(toWorld(l.startPoint()), toWorld(l.endPoint()));
    return eOk;
}

OdResult OdDbPolyline::getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const {
    if (index >= numVerts()) return eInvalidIndex;
    if (segType(index) != kArc) return eNotApplicable;
    const Vertex& a = m_vertices[index];
    const Vertex& b = m_vertices[(index + 1) % m_vertices.size()];
    BulgeArc g = bulgeArc(a.point, b.point, a.bulge);
    arc.set(g.center, g.radius, normalizeAngle(g.startAngle), normalizeAngle(g.startAngle + g.sweep), g.sweep < 0.0);
    return eOk;
}

OdResult OdDbPolyline::getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const {
    if (index >= numVerts()) return eInvalidIndex;
    if (segType(index) != kArc) return eNotApplicable;
    const Vertex& a = m_vertices[index];
    const Vertex& b = m_vertices[(index + 1) % m_vertices.size()];
    BulgeArc g = bulgeArc(a.point, b.point, a.bulge);
    OdGePoint3d c = toWorld(g.center);
    OdGeVector3d n = m_normal.normal();
    // The axis is turned over for a clockwise arc and angle 0 is laid on the start vertex, so the
    // parameter rises from 0 to the size of the sweep either way.
    arc.set(c, g.sweep > 0.0 ? n : -n, toWorld(a.point) - c, g.radius, 0.0, std::fabs(g.sweep));
    return eOk;
}

bool OdDbPolyline::onSegAt(unsigned int index, const OdGePoint2d& point, double& param) const {
    if (index >= numVerts()) return false;
    OdGeLineSeg2d line;
    if (getLineSegAt(index, line) == eOk) {
        if (!line.isOn(point)) return false;
        param = index + line.paramOf(point);
        return true;
    }
    OdGeCircArc2d arc;
    if (getArcSegAt(index, arc) != eOk || !arc.isOn(point)) return false;
    double a = std::atan2(point.y - arc.center().y, point.x - arc.center().x);
    double d = normalizeAngle(arc.isClockWise() ? arc.startAng() - a : a - arc.startAng());
    // A point within tolerance of an end can fall just outside the sweep. For a half turn the
    // split is at 270 degrees: 359 counts as the start, 181 as the end.
    if (d > arc.sweep()) d = d > 0.5 * (arc.sweep() + Oda2PI) ? 0.0 : arc.sweep();
    param = index + d / arc.sweep();
    return true;
}
