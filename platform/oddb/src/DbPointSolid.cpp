// Points and solids.
#include "DbPoint.h"
#include "DbSolid.h"

#include "DxfIo.h"
#include "GeHelpers.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

ODDB_DEFINE_MEMBERS(OdDbPoint, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbSolid, OdDbEntity)

using namespace oddb;

// --- Point

void OdDbPoint::setPosition(const OdGePoint3d& p) { assertWriteEnabled(); m_position = p; }
void OdDbPoint::setThickness(double t) { assertWriteEnabled(); m_thickness = t; }
void OdDbPoint::setNormal(const OdGeVector3d& n) { assertWriteEnabled(); m_normal = n.normal(); }
void OdDbPoint::setEcsRotation(double a) { assertWriteEnabled(); m_ecsRotation = a; }

OdResult OdDbPoint::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    OdGeVector3d dir = m * ocsDirection(m_ecsRotation, m_normal);
    m_position = m * m_position;
    m_normal = transformNormal(m, m_normal);
    if (!dir.isZeroLength()) m_ecsRotation = ocsAngle(dir, m_normal);
    return eOk;
}

OdResult OdDbPoint::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    ext.addPoint(m_position);
    if (m_thickness != 0.0) ext.addPoint(m_position + m_normal * m_thickness);
    return eOk;
}

bool OdDbPoint::worldDraw(OdGiWorldDraw* wd) const {
    // A dot: a polyline of two equal points.
    OdGePoint3d pts[2] = {m_position, m_position};
    wd->geometry().polyline(2, pts, &m_normal);
    return true;
}

void OdDbPoint::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    out.subclass("AcDbPoint");
    out.point(10, m_position);
    if (m_thickness != 0.0) out.real(39, m_thickness);
    out.normal(m_normal);
    if (m_ecsRotation != 0.0) out.angle(50, m_ecsRotation);
}

bool OdDbPoint::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 10: m_position.x = in.real(g); return true;
        case 20: m_position.y = in.real(g); return true;
        case 30: m_position.z = in.real(g); return true;
        case 39: m_thickness = in.real(g); return true;
        case 50: m_ecsRotation = in.angle(g); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: return OdDbEntity::dxfInField(in, g);
    }
}

// --- Solid

OdDbSolid::OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) {
    m_points[0] = p0;
    m_points[1] = p1;
    m_points[2] = p2;
    m_points[3] = p3;
}

OdDbSolid::OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2) : OdDbSolid(p0, p1, p2, p2) {}

OdResult OdDbSolid::getPointAt(int i, OdGePoint3d& p) const {
    if (i < 0 || i > 3) return eInvalidIndex;
    p = m_points[i];
    return eOk;
}

OdResult OdDbSolid::setPointAt(int i, const OdGePoint3d& p) {
    if (i < 0 || i > 3) return eInvalidIndex;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    m_points[i] = p;
    return eOk;
}

void OdDbSolid::setThickness(double t) { assertWriteEnabled(); m_thickness = t; }
void OdDbSolid::setNormal(const OdGeVector3d& n) { assertWriteEnabled(); m_normal = n.normal(); }

OdResult OdDbSolid::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    for (auto& p : m_points) p = m * p;
    m_normal = transformNormal(m, m_normal);
    return eOk;
}

OdResult OdDbSolid::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    for (const auto& p : m_points) {
        ext.addPoint(p);
        if (m_thickness != 0.0) ext.addPoint(p + m_normal * m_thickness);
    }
    return eOk;
}

bool OdDbSolid::worldDraw(OdGiWorldDraw* wd) const {
    OdGiFillType old = wd->subEntityTraits().fillType();
    wd->subEntityTraits().setFillType(kOdGiFillAlways);
    OdGePoint3d pts[4] = {m_points[0], m_points[1], m_points[3], m_points[2]};
    wd->geometry().polygon(m_points[2].isEqualTo(m_points[3]) ? 3 : 4, pts);
    wd->subEntityTraits().setFillType(old);
    return true;
}

void OdDbSolid::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    out.subclass("AcDbTrace");
    for (int i = 0; i < 4; ++i) out.point(10 + i, wcsToOcs(m_points[i], m_normal));
    if (m_thickness != 0.0) out.real(39, m_thickness);
    out.normal(m_normal);
}

bool OdDbSolid::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    int c = g.code;
    if ((c >= 10 && c <= 13) || (c >= 20 && c <= 23) || (c >= 30 && c <= 33)) {
        int corner = c % 10, axis = c / 10 - 1;
        m_points[corner][axis] = in.real(g);
        if (corner == 3) m_corner3Read = true;
        return true;
    }
    switch (c) {
        case 39: m_thickness = in.real(g); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: return OdDbEntity::dxfInField(in, g);
    }
}

void OdDbSolid::dxfInEnd(OdDxfIn&) {
    if (!m_corner3Read) m_points[3] = m_points[2];  // a triangle
    for (auto& p : m_points) p = ocsToWcs(p, m_normal);
}
