// Lightweight polylines: vertices in the plane of the normal at the
// elevation, segments straight or arcs by their bulge.
#include "DbPolyline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "DbArc.h"
#include "DbLine.h"
#include "DxfIo.h"
#include "GeHelpers.h"
#include "GePlane.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

// Keeps a flat chain of vertices as 2d points, bulges and widths in the plane set by m_normal and
// m_elevation, and works out world geometry from it on demand. Vertex i holds the bulge and widths
// of the segment that runs on to vertex (i + 1) % n. Measuring, drawing, extents and explode turn
// a bulged segment into a centre, radius and sweep with bulgeArc, and toWorld lifts plane points
// into the world. DXF reading collects groups in dxfInField and needs dxfInEnd afterwards, since
// vertex widths stay at -1 until then.
ODDB_DEFINE_MEMBERS(OdDbPolyline, OdDbCurve)

using namespace oddb;

namespace {

// The arc of a bulged segment from a to b in the polyline's plane: centre,
// radius, start angle and the signed sweep (positive counter-clockwise).
struct BulgeArc {
    // In the same 2d coordinates as the vertices, so it needs toWorld before it goes into world
    // output.
    OdGePoint2d center;
    double radius;
    double startAngle;
    // startAngle + sweep is the angle at b. The size stays below a full turn because atan stays
    // below a quarter turn.
    double sweep;
};

// The bulge is the tangent of a quarter of the sweep. From (0,0) to (2,0) with bulge 1 the sweep
// is pi, the radius 2 / (2 * sin(pi/2)) = 1, the centre (1,0) and the start angle pi, so the arc
// dips through (1,-1). The points must differ and the bulge must not be zero, or the radius has no
// value; callers test both first.
BulgeArc bulgeArc(const OdGePoint2d& a, const OdGePoint2d& b, double bulge) {
    BulgeArc arc;
    double sweep = 4.0 * std::atan(bulge);
    OdGeVector2d chord = b - a;
    double c = chord.length();
    double r = c / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    // The centre lies on the chord's perpendicular bisector.
    double h = r * std::cos(std::fabs(sweep) / 2.0);
    // The middle of the chord, from which the centre is stepped off along the perpendicular.
    OdGePoint2d mid(a.x + chord.x / 2.0, a.y + chord.y / 2.0);
    OdGeVector2d perp = chord.perpVector();
    perp.normalize();
    // A counter-clockwise arc has its centre to the left of the chord (h
    // turns negative, to the right, beyond half a turn); a clockwise one
    // the other way.
    double side = bulge > 0.0 ? 1.0 : -1.0;
    // With a chord of 2 to the right, bulge 0.5 gives r = 1.25 and h = 0.75, so the centre is
    // above the chord; bulge 2 gives the same r but h = -0.75, below it.
    arc.center = mid + perp * (h * side);
    arc.radius = r;
    arc.startAngle = std::atan2(a.y - arc.center.y, a.x - arc.center.x);
    arc.sweep = sweep;
    return arc;
}

}  // namespace

// A bad index is thrown, not returned as a result code. The setters call this before
// assertWriteEnabled, so a bad index is refused before anything is touched.
void OdDbPolyline::checkIndex(unsigned int i) const {
    if (i >= m_vertices.size()) throw OdError_InvalidIndex();
}

// The elevation serves as the z coordinate in the system of the normal. The result depends on the
// current m_normal and m_elevation, which matters while transformBy is replacing them.
OdGePoint3d OdDbPolyline::toWorld(const OdGePoint2d& p) const {
    return ocsToWcs(OdGePoint3d(p.x, p.y, m_elevation), m_normal);
}

// A negative width means "use the width the polyline has now". An index past the end appends: 9 on
// a polyline of 3 vertices inserts at 3.
void OdDbPolyline::addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth) {
    assertWriteEnabled();
    // Read before the new vertex goes in. With mixed widths getConstantWidth gives -1, and the
    // default falls back to 0.
    double cw = getConstantWidth();
    if (cw < 0.0) cw = 0.0;
    Vertex v;
    v.point = point;
    v.bulge = bulge;
    v.startWidth = startWidth < 0.0 ? cw : startWidth;
    v.endWidth = endWidth < 0.0 ? cw : endWidth;
    if (index > m_vertices.size()) index = (unsigned int)m_vertices.size();
    m_vertices.insert(m_vertices.begin() + index, v);
}

// Later vertices move down by one. The vertex before the gap keeps its own bulge and widths, which
// now apply to the segment to its new neighbour.
void OdDbPolyline::removeVertexAt(unsigned int index) {
    checkIndex(index);
    assertWriteEnabled();
    m_vertices.erase(m_vertices.begin() + index);
}

// With reuse the first n vertices are kept, and the list never grows: n = 5 on 3 vertices leaves
// 3. Without reuse n has no effect and the list is emptied.
void OdDbPolyline::reset(bool reuse, unsigned int n) {
    assertWriteEnabled();
    if (!reuse) m_vertices.clear();
    else if (n < m_vertices.size()) m_vertices.resize(n);
}

void OdDbPolyline::getPointAt(unsigned int i, OdGePoint3d& p) const {
    checkIndex(i);
    p = toWorld(m_vertices[i].point);
}
// The 2d form gives the stored plane coordinates, without elevation or normal.
void OdDbPolyline::getPointAt(unsigned int i, OdGePoint2d& p) const {
    checkIndex(i);
    p = m_vertices[i].point;
}
void OdDbPolyline::setPointAt(unsigned int i, const OdGePoint2d& p) {
    checkIndex(i);
    assertWriteEnabled();
    m_vertices[i].point = p;
}
double OdDbPolyline::getBulgeAt(unsigned int i) const {
    checkIndex(i);
    return m_vertices[i].bulge;
}
void OdDbPolyline::setBulgeAt(unsigned int i, double b) {
    checkIndex(i);
    assertWriteEnabled();
    m_vertices[i].bulge = b;
}
void OdDbPolyline::getWidthsAt(unsigned int i, double& s, double& e) const {
    checkIndex(i);
    s = m_vertices[i].startWidth;
    e = m_vertices[i].endWidth;
}
// Stores both widths as given; the negative shorthand of addVertexAt is not resolved here.
void OdDbPolyline::setWidthsAt(unsigned int i, double s, double e) {
    checkIndex(i);
    assertWriteEnabled();
    m_vertices[i].startWidth = s;
    m_vertices[i].endWidth = e;
}

// The order of the tests matters. A lone vertex is a point even when closed, the last vertex of an
// open polyline starts no segment, and equal points are reported before the bulge is looked at
// because they span no arc.
OdDbPolyline::SegType OdDbPolyline::segType(unsigned int i) const {
    checkIndex(i);
    size_t n = m_vertices.size();
    if (n == 1) return kPoint;
    if (i + 1 == n && !m_closed) return kPoint;
    const Vertex& a = m_vertices[i];
    const Vertex& b = m_vertices[(i + 1) % n];
    if (a.point.isEqualTo(b.point)) return kCoincident;
    return a.bulge == 0.0 ? kLine : kArc;
}

void OdDbPolyline::setClosed(bool c) { assertWriteEnabled(); m_closed = c; }
bool OdDbPolyline::hasBulges() const {
    for (const Vertex& v : m_vertices)
        if (v.bulge != 0.0) return true;
    return false;
}
bool OdDbPolyline::hasWidth() const {
    for (const Vertex& v : m_vertices)
        if (v.startWidth != 0.0 || v.endWidth != 0.0) return true;
    return false;
}
// Gives -1 when the widths differ, so a caller must test the sign before using the result. Widths
// 2,2 and 2,2 give 2; widths 2,2 and 2,3 give -1. The comparison is exact, and an empty polyline
// gives 0.
double OdDbPolyline::getConstantWidth() const {
    if (m_vertices.empty()) return 0.0;
    double w = m_vertices[0].startWidth;
    for (const Vertex& v : m_vertices)
        if (v.startWidth != w || v.endWidth != w) return -1.0;
    return w;
}
// Overwrites the start and end widths of the vertices, so tapers are lost. On an empty polyline
// nothing is kept for vertices added later.
void OdDbPolyline::setConstantWidth(double w) {
    assertWriteEnabled();
    for (Vertex& v : m_vertices) v.startWidth = v.endWidth = w;
}
void OdDbPolyline::setPlinegen(bool p) { assertWriteEnabled(); m_plinegen = p; }
void OdDbPolyline::setElevation(double e) { assertWriteEnabled(); m_elevation = e; }
// Stored at unit length, as transformBy and getGeomExtents measure the thickness along it.
void OdDbPolyline::setNormal(const OdGeVector3d& n) { assertWriteEnabled(); m_normal = n.normal(); }
void OdDbPolyline::setThickness(double t) { assertWriteEnabled(); m_thickness = t; }

OdResult OdDbPolyline::getStartParam(double& p) const {
    if (m_vertices.empty()) return eDegenerateGeometry;
    p = 0.0;
    return eOk;
}
// One unit of parameter stands for one segment: 4 vertices run from 0 to 3 when open and from 0 to
// 4 when closed. A lone open vertex has the range 0 to 0.
OdResult OdDbPolyline::getEndParam(double& p) const {
    if (m_vertices.empty()) return eDegenerateGeometry;
    p = (double)(m_closed ? m_vertices.size() : m_vertices.size() - 1);
    return eOk;
}
OdResult OdDbPolyline::getStartPoint(OdGePoint3d& p) const {
    if (m_vertices.empty()) return eDegenerateGeometry;
    p = toWorld(m_vertices.front().point);
    return eOk;
}
// A closed polyline ends where it starts, at its first vertex.
OdResult OdDbPolyline::getEndPoint(OdGePoint3d& p) const {
    if (m_vertices.empty()) return eDegenerateGeometry;
    p = toWorld(m_closed ? m_vertices.front().point : m_vertices.back().point);
    return eOk;
}

// The whole part of the parameter picks the segment and the fraction the place on it: 2.25 is a
// quarter of the way from vertex 2 to the next. Values outside 0 to the end parameter are refused,
// not clamped.
OdResult OdDbPolyline::getPointAtParam(double param, OdGePoint3d& p) const {
    double end;
    if (getEndParam(end) != eOk) return eDegenerateGeometry;
    if (param < 0.0 || param > end) return eInvalidInput;
    size_t n = m_vertices.size();
    size_t i = (size_t)std::floor(param);
    // The end parameter itself gives an index one past the last segment, so the end point is
    // returned directly. This also covers a lone open vertex, which has no segment.
    if (i >= (m_closed ? n : n - 1)) {
        return getEndPoint(p);
    }
    double t = param - (double)i;
    const Vertex& a = m_vertices[i];
    const Vertex& b = m_vertices[(i + 1) % n];
    // Equal points go the straight way even with a bulge, because bulgeArc would divide zero by a
    // sine and have no direction for the centre.
    if (a.bulge == 0.0 || a.point.isEqualTo(b.point)) {
        p = toWorld(OdGePoint2d(a.point.x + (b.point.x - a.point.x) * t, a.point.y + (b.point.y - a.point.y) * t));
        return eOk;
    }
    BulgeArc arc = bulgeArc(a.point, b.point, a.bulge);
    // The angle runs evenly with t, so equal steps of the parameter are equal lengths along one
    // arc. A negative sweep goes clockwise without a special case.
    double ang = arc.startAngle + arc.sweep * t;
    p = toWorld(OdGePoint2d(arc.center.x + arc.radius * std::cos(ang), arc.center.y + arc.radius * std::sin(ang)));
    return eOk;
}

// Adds up the segments before the parameter and the reached part of the one it falls in. With
// segments of length 4 and 2, parameter 1.5 gives 4 + 2 * 0.5 = 5.
OdResult OdDbPolyline::getDistAtParam(double param, double& dist) const {
    double end;
    if (getEndParam(end) != eOk) return eDegenerateGeometry;
    if (param < 0.0 || param > end) return eInvalidInput;
    size_t n = m_vertices.size();
    dist = 0.0;
    for (size_t i = 0; (double)i < param && i < (m_closed ? n : n - 1); ++i) {
        // Segments already passed count in full; the one the parameter falls in counts by what is
        // left.
        double t = std::min(1.0, param - (double)i);
        const Vertex& a = m_vertices[i];
        const Vertex& b = m_vertices[(i + 1) % n];
        double chord = a.point.distanceTo(b.point);
        if (a.bulge == 0.0 || chord == 0.0) {
            dist += chord * t;
        } else {
            BulgeArc arc = bulgeArc(a.point, b.point, a.bulge);
            // Arc length is radius times angle; the sweep of a clockwise arc is negative and must
            // not shorten the distance.
            dist += arc.radius * std::fabs(arc.sweep) * t;
        }
    }
    return eOk;
}

// The sum runs round to the first vertex again, so an open polyline is measured as if it were
// closed. Vertices (0,0) and (2,0), both with bulge 1, have a shoelace sum of 0 and two half discs
// of pi/2 each, which gives pi, the circle of radius 1.
OdResult OdDbPolyline::getArea(double& area) const {
    // The shoelace sum of the chords, plus the circular segments of the arcs.
    size_t n = m_vertices.size();
    area = 0.0;
    if (n < 2) return eOk;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = m_vertices[i];
        const Vertex& b = m_vertices[(i + 1) % n];
        sum += a.point.x * b.point.y - b.point.x * a.point.y;
        if (a.bulge != 0.0) {
            double chord = a.point.distanceTo(b.point);
            if (chord == 0.0) continue;
            BulgeArc arc = bulgeArc(a.point, b.point, a.bulge);
            double th = std::fabs(arc.sweep);
            // The sector less the triangle between the centre and the chord. Beyond half a turn
            // sin(th) is negative, so the triangle is added, as it should be for the larger piece.
            double segment = 0.5 * arc.radius * arc.radius * (th - std::sin(th));
            // Doubled because the shoelace sum holds twice the area. A positive bulge swells to
            // the right of the direction of travel, which is outward on a counter-clockwise loop,
            // so its sign agrees with that of the loop.
            sum += 2.0 * (a.bulge > 0.0 ? segment : -segment);
        }
    }
    // The sign tells only the direction of travel, so it is dropped.
    area = std::fabs(sum) / 2.0;
    return eOk;
}

// Takes the points to the world, settles the new normal, then brings the points back into the new
// plane. The refusals come before the first change, so a failed call leaves the polyline as it
// was.
OdResult OdDbPolyline::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    bool uniform = m.isUniScaledOrtho(OdGeTol(1e-9, 1e-9));
    // Uneven scaling turns a circular arc into an ellipse, which a bulge cannot describe. Straight
    // polylines may still be scaled that way.
    if (!uniform && hasBulges()) return eCannotScaleNonUniformly;
    std::vector<OdGePoint3d> world;
    world.reserve(m_vertices.size());
    // Must come before m_normal and m_elevation are replaced, since toWorld reads both.
    for (const Vertex& v : m_vertices) world.push_back(m * toWorld(v.point));
    OdGeVector3d ax, ay;
    ocsAxes(m_normal, ax, ay);
    // The stretch along the plane's own x axis is used for the widths. Under uniform scaling it is
    // the same in every direction.
    double widthScale = (m * ax).length();
    OdGeVector3d thick = m * (m_normal * m_thickness);
    OdGeVector3d normal = transformNormal(m, m_normal);
    bool mirror = mirrorsPlane(m);
    assertWriteEnabled();
    m_normal = normal;
    // The part of the moved thickness vector that lies along the new normal, sign included.
    m_thickness = thick.dotProduct(m_normal);
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        OdGePoint3d o = wcsToOcs(world[i], m_normal);
        // The vertices stay in one plane under the transform, so the first one's height serves for
        // the whole polyline.
        if (i == 0) m_elevation = o.z;
        Vertex& v = m_vertices[i];
        v.point.set(o.x, o.y);
        // A mirror turns counter-clockwise arcs into clockwise ones; without the change of sign
        // they would swell to the other side of their chords.
        if (mirror) v.bulge = -v.bulge;
        v.startWidth *= widthScale;
        v.endWidth *= widthScale;
    }
    return eOk;
}

// The vertices alone are not enough, since an arc can reach beyond them: (0,0) to (2,0) with bulge
// 1 goes down to y = -1. Each arc therefore adds its own box.
OdResult OdDbPolyline::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    size_t n = m_vertices.size();
    if (n == 0) return eInvalidExtents;
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = m_vertices[i];
        ext.addPoint(toWorld(a.point));
        if (a.bulge == 0.0 || (i + 1 == n && !m_closed)) continue;
        const Vertex& b = m_vertices[(i + 1) % n];
        if (a.point.isEqualTo(b.point)) continue;
        BulgeArc arc = bulgeArc(a.point, b.point, a.bulge);
        double s = arc.startAngle, e = arc.startAngle + arc.sweep;
        // A clockwise arc has its end angle below its start; the swap gives addArcExtents a rising
        // range over the same points.
        if (arc.sweep < 0.0) std::swap(s, e);
        OdGeExtents3d ae;
        addArcExtents(ae, toWorld(arc.center), arc.radius, m_normal, s, e);
        ext.addExt(ae);
    }
    // The box is joined with a copy moved by the thickness, so it covers the extruded shape, also
    // for a negative thickness.
    if (m_thickness != 0.0) {
        OdGeExtents3d top = ext;
        top.expandBy(m_normal.normal() * m_thickness);
        ext.addExt(top);
    }
    return eOk;
}

// The plane comes from the normal and elevation alone, so the answer is planar even when the
// vertices lie on one line or there are none.
OdResult OdDbPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    plane.set(ocsToWcs(OdGePoint3d(0.0, 0.0, m_elevation), m_normal), m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

// Makes one line or arc per segment, each with this polyline's properties, normal and thickness.
// Segments between equal points give nothing, so there can be fewer pieces than segments.
OdResult OdDbPolyline::explode(OdRxObjectPtrArray& entities) const {
    size_t n = m_vertices.size();
    if (n < 2) return eNotApplicable;
    size_t segments = m_closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vertex& a = m_vertices[i];
        const Vertex& b = m_vertices[(i + 1) % n];
        if (a.point.isEqualTo(b.point)) continue;
        if (a.bulge == 0.0) {
            OdDbLinePtr line = OdDbLine::createObject();
            line->setPropertiesFrom(this);
            line->setStartPoint(toWorld(a.point));
            line->setEndPoint(toWorld(b.point));
            line->setNormal(m_normal);
            line->setThickness(m_thickness);
            entities.append(OdRxObjectPtr(line.get()));
            continue;
        }
        BulgeArc arc = bulgeArc(a.point, b.point, a.bulge);
        double s = arc.startAngle, e = arc.startAngle + arc.sweep;
        // The arc entity runs counter-clockwise from start to end, so a clockwise segment swaps
        // its ends: the same points, with the piece starting at b.
        if (arc.sweep < 0.0) std::swap(s, e);
        OdDbArcPtr piece = OdDbArc::createObject();
        piece->setPropertiesFrom(this);
        piece->setNormal(m_normal);
        piece->setCenter(toWorld(arc.center));
        piece->setRadius(arc.radius);
        // Adding the sweep to the start angle can leave the usual range of one turn, as when a
        // start of pi/2 and a sweep of -pi give -pi/2.
        piece->setStartAngle(normalizeAngle(s));
        piece->setEndAngle(normalizeAngle(e));
        piece->setThickness(m_thickness);
        entities.append(OdRxObjectPtr(piece.get()));
    }
    return eOk;
}

// A segment with a width is drawn as the filled band it covers, as hosts
// show wide polylines (and as the cells of a colour field are drawn): a
// quadrilateral for a straight segment, a band of short pieces for an
// arc, the width running from the start width to the end width.
void OdDbPolyline::drawWideSegment(OdGiWorldDraw* wd, unsigned int i) const {
    const Vertex& a = m_vertices[i];
    const Vertex& b = m_vertices[(i + 1) % m_vertices.size()];
    std::vector<OdGePoint3d> band;
    if (a.bulge == 0.0) {
        OdGeVector2d along = b.point - a.point;
        OdGeVector2d side = along.perpVector();
        // Has no direction when the points are equal; worldDraw does not call this for such
        // segments.
        side.normalize();
        // Out along one side and back along the other, so the outline does not cross itself.
        band = {toWorld(a.point + side * (a.startWidth / 2.0)), toWorld(b.point + side * (a.endWidth / 2.0)),
                toWorld(b.point - side * (a.endWidth / 2.0)), toWorld(a.point - side * (a.startWidth / 2.0))};
    } else {
        BulgeArc arc = bulgeArc(a.point, b.point, a.bulge);
        // No step is wider than pi/32, and there are at least 8: a half circle takes 32 pieces, a
        // very flat arc 8.
        const int pieces = std::max(8, (int)std::ceil(std::fabs(arc.sweep) / (M_PI / 32.0)));
        std::vector<OdGePoint3d> outer, inner;
        for (int k = 0; k <= pieces; ++k) {
            double t = (double)k / pieces;
            double angle = arc.startAngle + arc.sweep * t;
            double half = (a.startWidth + (a.endWidth - a.startWidth) * t) / 2.0;
            OdGeVector2d radial(std::cos(angle), std::sin(angle));
            outer.push_back(toWorld(arc.center + radial * (arc.radius + half)));
            // A half width larger than the radius would put the inner edge on the far side of the
            // centre; it stops at the centre instead.
            inner.push_back(toWorld(arc.center + radial * std::max(0.0, arc.radius - half)));
        }
        band = outer;
        // The inner edge is added backwards so that the outline returns to its start as one closed
        // ring.
        band.insert(band.end(), inner.rbegin(), inner.rend());
    }
    // The fill type is put back after the polygon, so what is drawn next is not filled by
    // accident.
    OdGiFillType old = wd->subEntityTraits().fillType();
    wd->subEntityTraits().setFillType(kOdGiFillAlways);
    wd->geometry().polygon((OdInt32)band.size(), band.data());
    wd->subEntityTraits().setFillType(old);
}

bool OdDbPolyline::worldDraw(OdGiWorldDraw* wd) const {
    size_t n = m_vertices.size();
    if (n == 0) return true;
    // Runs of straight segments go as one polyline; each arc on its own.
    std::vector<OdGePoint3d> run;
    // Must be called before anything that breaks the run, and once after the loop, or the gathered
    // segments would be lost or joined across the gap.
    auto flush = [&]() {
        if (run.size() >= 2) wd->geometry().polyline((OdInt32)run.size(), run.data(), &m_normal);
        run.clear();
    };
    size_t segments = m_closed ? n : n - 1;
    if (n == 1) {
        OdGePoint3d p = toWorld(m_vertices[0].point);
        OdGePoint3d pts[2] = {p, p};
        // A lone vertex is drawn as a polyline of no length, so it still reaches the output.
        wd->geometry().polyline(2, pts, &m_normal);
        return true;
    }
    for (size_t i = 0; i < segments; ++i) {
        const Vertex& a = m_vertices[i];
        const Vertex& b = m_vertices[(i + 1) % n];
        OdGePoint3d pa = toWorld(a.point), pb = toWorld(b.point);
        if ((a.startWidth > 0.0 || a.endWidth > 0.0) && !a.point.isEqualTo(b.point)) {
            flush();
            drawWideSegment(wd, (unsigned int)i);
            continue;
        }
        if (a.bulge == 0.0 || a.point.isEqualTo(b.point)) {
            // The start goes in only for an empty run, since otherwise it is the end of the
            // segment before: three straight segments make four points.
            if (run.empty()) run.push_back(pa);
            run.push_back(pb);
            continue;
        }
        flush();
        BulgeArc arc = bulgeArc(a.point, b.point, a.bulge);
        OdGePoint3d mid;
        // Half the sweep gives a point on the arc itself, which tells the three-point arc which
        // side of the chord to take.
        double ang = arc.startAngle + arc.sweep / 2.0;
        mid = toWorld(OdGePoint2d(arc.center.x + arc.radius * std::cos(ang), arc.center.y + arc.radius * std::sin(ang)));
        wd->geometry().circularArc(pa, mid, pb);
    }
    flush();
    return true;
}

void OdDbPolyline::dxfOutFields(OdDxfOut& out) const {
    OdDbCurve::dxfOutFields(out);
    out.subclass("AcDbPolyline");
    // The format knows no polyline of one vertex (readers drop it or refuse
    // the file), so a single vertex is written twice: the polyline keeps its
    // place as one of no length.
    const bool single = m_vertices.size() == 1;
    out.i32(90, single ? 2L : (long)m_vertices.size());
    // Bit 1 is closed and bit 128 is m_plinegen, so both together give 129.
    out.i16(70, (m_closed ? 1 : 0) | (m_plinegen ? 128 : 0));
    double cw = getConstantWidth();
    if (cw > 0.0) out.real(43, cw);
    if (m_elevation != 0.0) out.real(38, m_elevation);
    if (m_thickness != 0.0) out.real(39, m_thickness);
    // A shared positive width goes out once as group 43, a shared zero width is left out, and
    // mixed widths, marked by -1, go out with each vertex as 40 and 41.
    bool widths = cw < 0.0;
    for (size_t i = 0; i < (single ? 2u : m_vertices.size()); ++i) {
        const Vertex& v = m_vertices[single ? 0 : i];
        out.point2d(10, v.point);
        if (widths) {
            out.real(40, v.startWidth);
            out.real(41, v.endWidth);
        }
        if (v.bulge != 0.0) out.real(42, v.bulge);
    }
    out.normal(m_normal);
}

// Group 10 opens a new vertex, and the groups 20, 40, 41 and 42 after it fill the latest one, so
// the order of the groups carries meaning.
bool OdDbPolyline::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        // The count only reserves room and is held between 0 and 1000000, so a wild number in the
        // file cannot claim huge memory. The list grows by the vertices really read.
        case 90: m_vertices.reserve((size_t)std::max(0L, std::min(in.i32(g), 1000000L))); return true;
        case 70: {
            int f = in.i16(g);
            m_closed = (f & 1) != 0;
            m_plinegen = (f & 128) != 0;
            return true;
        }
        case 43: m_constantWidthRead = in.real(g); return true;
        case 38: m_elevation = in.real(g); return true;
        case 39: m_thickness = in.real(g); return true;
        case 10: {
            Vertex v;
            v.point.x = in.real(g);
            v.startWidth = v.endWidth = -1.0;  // the constant width unless given
            m_vertices.push_back(v);
            return true;
        }
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: break;
    }
    // Before the first group 10 there is no vertex to fill, so the group is passed to the base
    // class.
    if (m_vertices.empty()) return OdDbCurve::dxfInField(in, g);
    Vertex& v = m_vertices.back();
    switch (g.code) {
        case 20: v.point.y = in.real(g); return true;
        case 40: v.startWidth = in.real(g); return true;
        case 41: v.endWidth = in.real(g); return true;
        case 42: v.bulge = in.real(g); return true;
        case 91: return true;  // vertex identifier
        default: return OdDbCurve::dxfInField(in, g);
    }
}

// Resolves the -1 marks once everything has been read, so group 43 counts wherever it stands among
// the vertices. Start and end are tested apart, as a vertex may give just one of them.
void OdDbPolyline::dxfInEnd(OdDxfIn&) {
    for (Vertex& v : m_vertices) {
        if (v.startWidth < 0.0) v.startWidth = m_constantWidthRead;
        if (v.endWidth < 0.0) v.endWidth = m_constantWidthRead;
    }
}
