// The vertices of 2D and 3D polylines.
#include "Db2dVertex.h"
#include "Db3dPolylineVertex.h"

#include "CurveClasses.h"
#include "DxfIo.h"

// Holds the data of polyline vertices and maps it to and from DXF groups. Setters that alter the
// curve's shape, such as those for type and position, finish with polylineChanged so that the
// owning polyline is touched. In DXF the vertex type is packed into the bits of group 70, which
// the writers assemble and the readers take apart. The readers assign fields directly, without
// that notice.
ODDB_DEFINE_CURVE_MEMBERS(OdDbVertex, OdDbEntity)
ODDB_DEFINE_CURVE_MEMBERS(OdDb2dVertex, OdDbVertex)
ODDB_DEFINE_CURVE_MEMBERS(OdDb3dPolylineVertex, OdDbVertex)

namespace {

// The vertex flags of DXF (group 70).
enum : int {
    // Separate bits that can be combined: a curve-fit vertex with a tangent has 1 | 2 = 3.
    kCurveFitExtra = 1, kCurveFitTangent = 2, kSplineFit = 8, kSplineFrame = 16, k3dPolylineVertex = 32
};

}  // namespace

// --- 2D

void OdDb2dVertex::setVertexType(OdDb::Vertex2dType type) {
    assertWriteEnabled();
    m_type = type;
    // Comes after the assignment, so the polyline is touched when the vertex already holds its new
    // value.
    polylineChanged();
}

void OdDb2dVertex::setPosition(const OdGePoint3d& p) {
    assertWriteEnabled();
    m_position = p;
    polylineChanged();
}

void OdDb2dVertex::setBulge(double b) {
    assertWriteEnabled();
    m_bulge = b;
    polylineChanged();
}

void OdDb2dVertex::setStartWidth(double w) {
    assertWriteEnabled();
    m_startWidth = w;
}

void OdDb2dVertex::setEndWidth(double w) {
    assertWriteEnabled();
    m_endWidth = w;
}

// Giving an angle also switches the tangent on, with no need to call useTangent.
void OdDb2dVertex::setTangent(double angle) {
    assertWriteEnabled();
    m_tangent = angle;
    m_tangentUsed = true;
}

void OdDb2dVertex::useTangent() {
    assertWriteEnabled();
    m_tangentUsed = true;
}

void OdDb2dVertex::ignoreTangent() {
    assertWriteEnabled();
    // The angle itself is kept, so useTangent can bring it back.
    m_tangentUsed = false;
}

void OdDb2dVertex::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    out.subclass("AcDbVertex");
    out.subclass("AcDb2dVertex");
    out.point(10, m_position);
    // Zero widths and bulge are left out of the output.
    if (m_startWidth != 0.0) out.real(40, m_startWidth);
    if (m_endWidth != 0.0) out.real(41, m_endWidth);
    if (m_bulge != 0.0) out.real(42, m_bulge);
    int flags = 0;
    switch (m_type) {
        case OdDb::k2dVertex: break;
        case OdDb::k2dCurveFitVertex: flags |= kCurveFitExtra; break;
        case OdDb::k2dSplineFitVertex: flags |= kSplineFit; break;
        case OdDb::k2dSplineCtlVertex: flags |= kSplineFrame; break;
    }
    // Independent of the type, so it is added to whichever type bit was set.
    if (m_tangentUsed) flags |= kCurveFitTangent;
    out.i16(70, flags);
    if (m_tangentUsed) out.angle(50, m_tangent);
}

bool OdDb2dVertex::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 10: m_position.x = in.real(g); return true;
        case 20: m_position.y = in.real(g); return true;
        case 30: m_position.z = in.real(g); return true;
        case 40: m_startWidth = in.real(g); return true;
        case 41: m_endWidth = in.real(g); return true;
        case 42: m_bulge = in.real(g); return true;
        case 50: m_tangent = in.angle(g); return true;
        case 70: {
            int f = in.i16(g);
            // The bits are tested in a fixed order, so a value with several type bits still gives
            // one type: 24 (8 | 16) reads as a control vertex.
            m_type = (f & kSplineFrame)     ? OdDb::k2dSplineCtlVertex
                     : (f & kSplineFit)     ? OdDb::k2dSplineFitVertex
                     : (f & kCurveFitExtra) ? OdDb::k2dCurveFitVertex
                                            : OdDb::k2dVertex;
            m_tangentUsed = (f & kCurveFitTangent) != 0;
            return true;
        }
        // Accepted but not stored, which keeps these groups from reaching the entity's reader.
        case 71: case 72: case 73: case 74: case 91: return true;  // mesh faces and vertex ids
        default: return OdDbEntity::dxfInField(in, g);
    }
}

// --- 3D

void OdDb3dPolylineVertex::setVertexType(OdDb::Vertex3dType type) {
    assertWriteEnabled();
    m_type = type;
    polylineChanged();
}

void OdDb3dPolylineVertex::setPosition(const OdGePoint3d& p) {
    assertWriteEnabled();
    m_position = p;
    polylineChanged();
}

OdResult OdDb3dPolylineVertex::transformBy(const OdGeMatrix3d& m) {
    // Reports a vertex not open for write by result code, before write access is asserted.
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    m_position = m * m_position;
    polylineChanged();
    return eOk;
}

void OdDb3dPolylineVertex::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    out.subclass("AcDbVertex");
    out.subclass("AcDb3dPolylineVertex");
    out.point(10, m_position);
    // The 3D bit is always present: a simple vertex writes 32, a control vertex 32 | 16 = 48 and a
    // fit vertex 32 | 8 = 40.
    int flags = k3dPolylineVertex;
    if (m_type == OdDb::k3dControlVertex) flags |= kSplineFrame;
    if (m_type == OdDb::k3dFitVertex) flags |= kSplineFit;
    out.i16(70, flags);
}

bool OdDb3dPolylineVertex::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 10: m_position.x = in.real(g); return true;
        case 20: m_position.y = in.real(g); return true;
        case 30: m_position.z = in.real(g); return true;
        case 70: {
            int f = in.i16(g);
            // The 3D bit is not examined, so 48 and 16 both read as a control vertex. With neither
            // type bit set the vertex is simple.
            m_type = (f & kSplineFrame) ? OdDb::k3dControlVertex
                     : (f & kSplineFit) ? OdDb::k3dFitVertex
                                        : OdDb::k3dSimpleVertex;
            return true;
        }
        // Widths, bulge and tangent have no field in a 3D vertex, so their groups are consumed and
        // dropped.
        case 40: case 41: case 42: case 50: case 91: return true;
        default: return OdDbEntity::dxfInField(in, g);
    }
}
