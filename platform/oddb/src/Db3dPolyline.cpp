// 3D polylines of vertex objects.
#include "Db3dPolyline.h"

#include "CurveClasses.h"
#include "DbCurveGeometry.h"
#include "DbVertexList.h"
#include "DxfIo.h"
#include "GiWorldDraw.h"

// Keeps a polyline of straight segments through vertex objects placed directly in world
// coordinates, with no normal, elevation, bulges or widths. The queries, drawing and exploding all
// start from pointsOf, which gathers the points that lie on the curve. getPlane has to work out
// from those points whether they share a line or a plane, since none is stored. Changes of
// vertices or closure report geometryChanged(), and the DXF methods handle the closed flag and the
// spline type.
ODDB_DEFINE_CURVE_MEMBERS(OdDb3dPolyline, OdDbCurve)

using namespace oddb;

namespace {

std::vector<OdGePoint3d> pointsOf(const VertexList& list) {
    std::vector<OdGePoint3d> out;
    list.forEach([&](OdDbVertex* v) {
        const OdDb3dPolylineVertex* x = static_cast<const OdDb3dPolylineVertex*>(v);
        // Control points of a spline frame stay in the list but are not on the curve, so they must
        // not reach extents, drawing or plane tests.
        if (x->vertexType() != OdDb::k3dControlVertex) out.push_back(x->position());
    });
    return out;
}

// Bits of DXF group 70; 8 tells a 3D polyline from a 2D one, as both are written as POLYLINE.
enum : int { kClosed = 1, kSplineFit = 4, k3dPolyline = 8 };

}  // namespace

OdDb3dPolyline::OdDb3dPolyline() : m_vertices(new VertexList) {}

OdDb3dPolyline::OdDb3dPolyline(const OdDb3dPolyline& other)
    : OdDbCurve(other),
      m_vertices(new VertexList(*other.m_vertices, this)),
      m_polyType(other.m_polyType),
      m_closed(other.m_closed) {}

OdDb3dPolyline::~OdDb3dPolyline() = default;

// Only the label changes; the vertices are not recomputed, so the shape stays as it is.
void OdDb3dPolyline::setPolyType(OdDb::Poly3dType t) { assertWriteEnabled(); m_polyType = t; }
void OdDb3dPolyline::makeClosed() { assertWriteEnabled(); m_closed = true; geometryChanged(); }
void OdDb3dPolyline::makeOpen() { assertWriteEnabled(); m_closed = false; geometryChanged(); }

OdDbObjectId OdDb3dPolyline::appendVertex(OdDb3dPolylineVertex* vertex) {
    OdDbObjectId id = m_vertices->append(this, vertex);
    geometryChanged();
    return id;
}

OdDbObjectId OdDb3dPolyline::insertVertexAt(const OdDbObjectId& indexVertexId, OdDb3dPolylineVertex* vertex) {
    OdDbObjectId id = m_vertices->insertAfter(this, indexVertexId, vertex);
    geometryChanged();
    return id;
}

OdDbObjectIteratorPtr OdDb3dPolyline::vertexIterator() const { return m_vertices->iterator(this); }

OdResult OdDb3dPolyline::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    // Ownership of the new curve passes to the caller.
    curve = pointChain(pointsOf(*m_vertices), m_closed).release();
    return eOk;
}

OdResult OdDb3dPolyline::subErase(bool erasing) {
    // The vertices are erased and restored along with their polyline.
    m_vertices->setErased(erasing);
    return eOk;
}

void OdDb3dPolyline::becameResident() { m_vertices->becameResident(this); }

OdResult OdDb3dPolyline::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    m_vertices->forEachWritable([&](OdDbVertex* v) {
        OdDb3dPolylineVertex* x = static_cast<OdDb3dPolylineVertex*>(v);
        // Any matrix is accepted, unlike for a 2D polyline with arcs, because straight segments
        // stay straight. The loop also moves control points, so the frame keeps its place relative
        // to the curve.
        x->setPosition(m * x->position());
    });
    geometryChanged();
    return eOk;
}

OdResult OdDb3dPolyline::getGeomExtents(OdGeExtents3d& ext) const {
    std::vector<OdGePoint3d> pts = pointsOf(*m_vertices);
    if (pts.empty()) return eInvalidExtents;
    ext = OdGeExtents3d();
    // Straight segments cannot leave the box of their ends, so the points are enough.
    for (const OdGePoint3d& p : pts) ext.addPoint(p);
    return eOk;
}

OdResult OdDb3dPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    // Set first, so that the failing returns below leave kNonPlanar behind.
    planarity = OdDb::kNonPlanar;
    std::vector<OdGePoint3d> pts = pointsOf(*m_vertices);
    if (pts.empty()) return eDegenerateGeometry;
    // The point farthest from the first gives the longest base line, which makes the tests below
    // least sensitive to rounding.
    OdGeVector3d far;
    for (const OdGePoint3d& p : pts)
        if ((p - pts[0]).lengthSqrd() > far.lengthSqrd()) far = p - pts[0];
    if (far.isZeroLength()) return eDegenerateGeometry;
    OdGeVector3d n;
    for (const OdGePoint3d& p : pts) {
        OdGeVector3d c = far.crossProduct(p - pts[0]);
        // The longest cross product belongs to the point farthest from the base line. For (0,0,0),
        // (10,0,0), (10,5,0), far is (10,5,0) and n becomes (0,0,-50), later normalized to
        // (0,0,-1).
        if (c.lengthSqrd() > n.lengthSqrd()) n = c;
    }
    double size = far.length();
    // The length of n is size times the greatest distance from the base line, so this accepts
    // distances up to 1e-12 of size as a straight line.
    if (n.length() <= 1e-12 * size * size) {
        // Many planes contain a line; this picks one whose normal leans as near to the Z axis as
        // it can. For far = (10,0,0), side is (0,-10,0) and the normal (0,0,-1). A line parallel
        // to Z gives a zero side and takes a perpendicular instead.
        OdGeVector3d side = far.crossProduct(OdGeVector3d::kZAxis);
        if (side.isZeroLength()) side = far.perpVector();
        plane.set(pts[0], far.crossProduct(side).normal());
        planarity = OdDb::kLinear;
        return eOk;
    }
    n.normalize();
    for (const OdGePoint3d& p : pts)
        if (std::fabs((p - pts[0]).dotProduct(n)) > 1e-9 * size) return eNotApplicable;
    plane.set(pts[0], n);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDb3dPolyline::explode(OdRxObjectPtrArray& entities) const {
    std::unique_ptr<OdGeCompositeCurve3d> chain = pointChain(pointsOf(*m_vertices), m_closed);
    if (chain->numCurves() == 0) return eNotApplicable;
    // There is no thickness to pass on, so the Z axis merely fills the normal's place.
    explodeChain(*chain, this, OdGeVector3d::kZAxis, 0.0, entities);
    return eOk;
}

bool OdDb3dPolyline::worldDraw(OdGiWorldDraw* wd) const {
    std::vector<OdGePoint3d> pts = pointsOf(*m_vertices);
    if (pts.empty()) return true;
    // Closing is drawn by repeating the first point. With two points that would only retrace the
    // one segment. A single point is doubled below to give a zero-length line.
    if (m_closed && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() == 1) pts.push_back(pts.front());
    wd->geometry().polyline((OdInt32)pts.size(), pts.data());
    return true;
}

void OdDb3dPolyline::dxfOutFields(OdDxfOut& out) const {
    OdDbCurve::dxfOutFields(out);
    out.subclass("AcDb3dPolyline");
    out.i16(66, 1);
    out.point(10, OdGePoint3d());
    // A closed cubic spline gives 8 + 1 + 4 = 13, followed by group 75 = 6.
    out.i16(70, k3dPolyline | (m_closed ? kClosed : 0) | (m_polyType != OdDb::k3dSimplePoly ? kSplineFit : 0));
    if (m_polyType == OdDb::k3dQuadSplinePoly) out.i16(75, 5);
    if (m_polyType == OdDb::k3dCubicSplinePoly) out.i16(75, 6);
}

bool OdDb3dPolyline::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        // Elevation, thickness and widths have no field here, so their groups are consumed and
        // dropped.
        case 66: case 10: case 20: case 30: case 39: case 40: case 41: return true;
        case 70: {
            int f = in.i16(g);
            m_closed = (f & kClosed) != 0;
            // Cubic stands in only until group 75 names the kind; a kind already read from 75 is
            // kept, so the two groups may come in either order.
            if ((f & kSplineFit) && m_polyType == OdDb::k3dSimplePoly) m_polyType = OdDb::k3dCubicSplinePoly;
            return true;
        }
        case 75: {
            int t = in.i16(g);
            if (t == 5) m_polyType = OdDb::k3dQuadSplinePoly;
            if (t == 6) m_polyType = OdDb::k3dCubicSplinePoly;
            return true;
        }
        case 71: case 72: case 73: case 74: case 210: case 220: case 230: return true;
        default: return OdDbCurve::dxfInField(in, g);
    }
}
