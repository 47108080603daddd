// 2D polylines of vertex objects.
#include "Db2dPolyline.h"

#include "CurveClasses.h"
#include "DbCurveGeometry.h"
#include "DbVertexList.h"
#include "DxfIo.h"
#include "GeHelpers.h"
#include "GiWorldDraw.h"

// Keeps a planar polyline as a list of vertex objects plus one normal, elevation and thickness
// shared by the whole chain. Vertex positions are plane coordinates; drawing, extents, exploding
// and the curve query first reduce the list to points and bulges with chainOf, then let bulgeChain
// place them in space. Edits that change the shape end in geometryChanged(), and transformBy
// rewrites the vertices and the shared plane data together. The DXF methods carry only the
// polyline's own fields.
ODDB_DEFINE_CURVE_MEMBERS(OdDb2dPolyline, OdDbCurve)

using namespace oddb;

namespace {

// The vertices on the curve (a spline frame's control points are not).
std::vector<ChainVertex> chainOf(const VertexList& list) {
    // Only x and y are taken: a vertex's own z plays no part in the shape, whose height comes from
    // the polyline's elevation.
    std::vector<ChainVertex> out;
    list.forEach([&](OdDbVertex* v) {
        const OdDb2dVertex* x = static_cast<const OdDb2dVertex*>(v);
        if (x->vertexType() == OdDb::k2dSplineCtlVertex) return;
        out.push_back(ChainVertex{OdGePoint2d(x->position().x, x->position().y), x->bulge()});
    });
    return out;
}

// Bits of DXF group 70, written by dxfOutFields and tested by dxfInField.
enum : int { kClosed = 1, kCurveFit = 2, kSplineFit = 4, k3dPolyline = 8, kPlinegen = 128 };

}  // namespace

OdDb2dPolyline::OdDb2dPolyline() : m_vertices(new VertexList) {}

// The list is built anew with this polyline as its owner, so that the copy does not share the
// other's list.
OdDb2dPolyline::OdDb2dPolyline(const OdDb2dPolyline& other)
    : OdDbCurve(other),
      m_vertices(new VertexList(*other.m_vertices, this)),
      m_polyType(other.m_polyType),
      m_closed(other.m_closed),
      m_plinegen(other.m_plinegen),
      m_defaultStartWidth(other.m_defaultStartWidth),
      m_defaultEndWidth(other.m_defaultEndWidth),
      m_thickness(other.m_thickness),
      m_elevation(other.m_elevation),
      m_normal(other.m_normal) {}

OdDb2dPolyline::~OdDb2dPolyline() = default;

// The type, the default widths and linetype generation do not enter the chain that bulgeChain
// builds, so their setters leave out geometryChanged(); closing, thickness and elevation do call
// it.
void OdDb2dPolyline::setPolyType(OdDb::Poly2dType t) { assertWriteEnabled(); m_polyType = t; }
void OdDb2dPolyline::makeClosed() { assertWriteEnabled(); m_closed = true; geometryChanged(); }
void OdDb2dPolyline::makeOpen() { assertWriteEnabled(); m_closed = false; geometryChanged(); }
void OdDb2dPolyline::setDefaultStartWidth(double w) { assertWriteEnabled(); m_defaultStartWidth = w; }
void OdDb2dPolyline::setDefaultEndWidth(double w) { assertWriteEnabled(); m_defaultEndWidth = w; }
void OdDb2dPolyline::setThickness(double t) { assertWriteEnabled(); m_thickness = t; geometryChanged(); }
void OdDb2dPolyline::setElevation(double e) { assertWriteEnabled(); m_elevation = e; geometryChanged(); }
void OdDb2dPolyline::setLinetypeGenerationOn() { assertWriteEnabled(); m_plinegen = true; }
void OdDb2dPolyline::setLinetypeGenerationOff() { assertWriteEnabled(); m_plinegen = false; }

void OdDb2dPolyline::setNormal(const OdGeVector3d& n) {
    // Checked before anything is touched: a zero vector has no direction, and the stored normal
    // has to be a unit vector because thickness and elevation are measured along it. (0, 0, 5) is
    // stored as (0, 0, 1).
    if (n.isZeroLength()) throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_normal = n.normal();
    geometryChanged();
}

OdDbObjectId OdDb2dPolyline::appendVertex(OdDb2dVertex* vertex) {
    OdDbObjectId id = m_vertices->append(this, vertex);
    geometryChanged();
    return id;
}

OdDbObjectId OdDb2dPolyline::insertVertexAt(const OdDbObjectId& indexVertexId, OdDb2dVertex* vertex) {
    OdDbObjectId id = m_vertices->insertAfter(this, indexVertexId, vertex);
    geometryChanged();
    return id;
}

OdDbObjectIteratorPtr OdDb2dPolyline::vertexIterator() const { return m_vertices->iterator(this); }

// Replaces the vertex's z with the elevation before leaving plane coordinates, so the result
// agrees with the drawn curve.
OdGePoint3d OdDb2dPolyline::vertexPosition(const OdDb2dVertex& vertex) const {
    OdGePoint3d p = vertex.position();
    return ocsToWcs(OdGePoint3d(p.x, p.y, m_elevation), m_normal);
}

OdResult OdDb2dPolyline::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    // release() hands the new curve to the caller, who has to delete it. The tolerance is not
    // used, since lines and arcs represent the chain exactly.
    curve = bulgeChain(chainOf(*m_vertices), m_closed, m_normal, m_elevation).release();
    return eOk;
}

OdResult OdDb2dPolyline::subErase(bool erasing) {
    m_vertices->setErased(erasing);
    return eOk;
}

void OdDb2dPolyline::becameResident() { m_vertices->becameResident(this); }

OdResult OdDb2dPolyline::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    bool bulges = false;
    m_vertices->forEach([&](OdDbVertex* v) {
        if (static_cast<OdDb2dVertex*>(v)->bulge() != 0.0) bulges = true;
    });
    // A bulge describes a circular arc, which unequal scaling would turn into an elliptical one
    // that no bulge can express. Straight chains accept such a matrix. The test comes before any
    // change, so a refusal leaves the polyline as it was.
    if (bulges && !m.isUniScaledOrtho(OdGeTol(1e-9, 1e-9))) return eCannotScaleNonUniformly;
    OdGeVector3d ax, ay;
    ocsAxes(m_normal, ax, ay);
    // Widths follow the stretch of the plane's x axis alone: with that axis along X, a scale of 2
    // in x and 3 in y doubles them.
    double widthScale = (m * ax).length();
    OdGeVector3d thick = m * (m_normal * m_thickness);
    OdGeVector3d normal = transformNormal(m, m_normal);
    bool mirror = mirrorsPlane(m);
    // The loop below overwrites the elevation at its first vertex while later vertices still need
    // the old plane to find their place in space, so the old values are kept.
    OdGeVector3d oldNormal = m_normal;
    double oldElevation = m_elevation;
    assertWriteEnabled();
    m_normal = normal;
    // Only the part of the moved thickness vector along the new normal is kept, with its sign. A
    // uniform scale of 2 turns thickness 3 into 6.
    m_thickness = thick.dotProduct(m_normal);
    bool first = true;
    m_vertices->forEachWritable([&](OdDbVertex* v) {
        OdDb2dVertex* x = static_cast<OdDb2dVertex*>(v);
        OdGePoint3d p = x->position();
        // Each vertex goes from the old plane to world space, through the matrix, and into the new
        // plane. With normal Z, elevation 5 and a uniform scale of 2, (1, 2) becomes (2, 4, 10) in
        // space: position (2, 4), elevation 10.
        OdGePoint3d w = m * ocsToWcs(OdGePoint3d(p.x, p.y, oldElevation), oldNormal);
        OdGePoint3d o = wcsToOcs(w, m_normal);
        if (first) m_elevation = o.z;
        first = false;
        x->setPosition(OdGePoint3d(o.x, o.y, p.z));
        // The sign of a bulge gives the arc's turning direction, which a mirrored plane reverses.
        if (mirror) x->setBulge(-x->bulge());
        x->setStartWidth(x->startWidth() * widthScale);
        x->setEndWidth(x->endWidth() * widthScale);
    });
    // With no vertex to supply the elevation, the plane's own origin is sent the same way.
    if (first) m_elevation = wcsToOcs(m * ocsToWcs(OdGePoint3d(0, 0, oldElevation), oldNormal), m_normal).z;
    m_defaultStartWidth *= widthScale;
    m_defaultEndWidth *= widthScale;
    geometryChanged();
    return eOk;
}

OdResult OdDb2dPolyline::getGeomExtents(OdGeExtents3d& ext) const {
    std::vector<ChainVertex> chain = chainOf(*m_vertices);
    if (chain.empty()) return eInvalidExtents;
    ext = OdGeExtents3d();
    // The vertices are added on their own, so that a chain whose points all coincide still has
    // extents.
    for (const ChainVertex& v : chain) ext.addPoint(ocsToWcs(OdGePoint3d(v.point.x, v.point.y, m_elevation), m_normal));
    OdGeExtents3d curve;
    // Arcs can reach past their ends: from (0, 0) to (2, 0) with bulge 1, the half circle goes
    // down to y = -1, which the vertices alone would miss.
    if (bulgeChain(chain, m_closed, m_normal, m_elevation)->getGeomExtents(curve)) ext.addExt(curve);
    if (m_thickness != 0.0) {
        OdGeExtents3d top = ext;
        top.expandBy(m_normal * m_thickness);
        ext.addExt(top);
    }
    return eOk;
}

OdResult OdDb2dPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    // Needs no vertices: the plane passes through its coordinate origin raised by the elevation,
    // so even an empty polyline is planar.
    plane.set(ocsToWcs(OdGePoint3d(0.0, 0.0, m_elevation), m_normal), m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDb2dPolyline::explode(OdRxObjectPtrArray& entities) const {
    std::unique_ptr<OdGeCompositeCurve3d> chain = bulgeChain(chainOf(*m_vertices), m_closed, m_normal, m_elevation);
    // Without any segment the output array is left untouched.
    if (chain->numCurves() == 0) return eNotApplicable;
    explodeChain(*chain, this, m_normal, m_thickness, entities);
    return eOk;
}

bool OdDb2dPolyline::worldDraw(OdGiWorldDraw* wd) const {
    std::vector<ChainVertex> vertices = chainOf(*m_vertices);
    if (vertices.empty()) return true;
    std::unique_ptr<OdGeCompositeCurve3d> chain = bulgeChain(vertices, m_closed, m_normal, m_elevation);
    if (chain->numCurves() == 0) {
        // Vertices all in one place: a dot there.
        OdGePoint3d p = ocsToWcs(OdGePoint3d(vertices[0].point.x, vertices[0].point.y, m_elevation), m_normal);
        OdGePoint3d pts[2] = {p, p};
        wd->geometry().polyline(2, pts, &m_normal);
        return true;
    }
    drawChain(wd, *chain, &m_normal);
    return true;
}

void OdDb2dPolyline::dxfOutFields(OdDxfOut& out) const {
    OdDbCurve::dxfOutFields(out);
    out.subclass("AcDb2dPolyline");
    out.i16(66, 1);
    out.point(10, OdGePoint3d(0.0, 0.0, m_elevation));
    if (m_thickness != 0.0) out.real(39, m_thickness);
    // Closed with linetype generation gives 1 + 128 = 129; a closed cubic spline gives 1 + 4 = 5
    // and is told from a quadratic one by group 75.
    int flags = (m_closed ? kClosed : 0) | (m_plinegen ? kPlinegen : 0);
    if (m_polyType == OdDb::k2dFitCurvePoly) flags |= kCurveFit;
    if (m_polyType == OdDb::k2dQuadSplinePoly || m_polyType == OdDb::k2dCubicSplinePoly) flags |= kSplineFit;
    out.i16(70, flags);
    if (m_defaultStartWidth != 0.0) out.real(40, m_defaultStartWidth);
    if (m_defaultEndWidth != 0.0) out.real(41, m_defaultEndWidth);
    if (m_polyType == OdDb::k2dQuadSplinePoly) out.i16(75, 5);
    if (m_polyType == OdDb::k2dCubicSplinePoly) out.i16(75, 6);
    out.normal(m_normal);
}

bool OdDb2dPolyline::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        // Returning true marks a group as consumed. Group 66 and the x and y of the dummy point
        // carry nothing to keep; its z, group 30, is the elevation.
        case 66: case 10: case 20: return true;
        case 30: m_elevation = in.real(g); return true;
        case 39: m_thickness = in.real(g); return true;
        case 70: {
            int f = in.i16(g);
            m_closed = (f & kClosed) != 0;
            m_plinegen = (f & kPlinegen) != 0;
            if (f & kCurveFit) m_polyType = OdDb::k2dFitCurvePoly;
            else if ((f & kSplineFit) && m_polyType == OdDb::k2dSimplePoly) m_polyType = OdDb::k2dCubicSplinePoly;
            return true;
        }
        case 75: {
            int t = in.i16(g);
            if (t == 5) m_polyType = OdDb::k2dQuadSplinePoly;
            if (t == 6) m_polyType = OdDb::k2dCubicSplinePoly;
            return true;
        }
        case 40: m_defaultStartWidth = in.real(g); return true;
        case 41: m_defaultEndWidth = in.real(g); return true;
        case 71: case 72: case 73: case 74: return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: return OdDbCurve::dxfInField(in, g);
    }
}
