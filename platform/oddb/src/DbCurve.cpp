// The default answers of curves, and the line.
#include "DbCurve.h"
#include "DbLine.h"

#include "DxfIo.h"
#include "GeHelpers.h"
#include "GePlane.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

ODDB_DEFINE_MEMBERS(OdDbCurve, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbLine, OdDbCurve)

using namespace oddb;

OdResult OdDbCurve::getStartParam(double&) const { return eNotApplicable; }
OdResult OdDbCurve::getEndParam(double&) const { return eNotApplicable; }
OdResult OdDbCurve::getStartPoint(OdGePoint3d&) const { return eNotApplicable; }
OdResult OdDbCurve::getEndPoint(OdGePoint3d&) const { return eNotApplicable; }
OdResult OdDbCurve::getPointAtParam(double, OdGePoint3d&) const { return eNotApplicable; }
OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d&, double&) const { return eNotApplicable; }
OdResult OdDbCurve::getDistAtParam(double, double&) const { return eNotApplicable; }
OdResult OdDbCurve::getParamAtDist(double, double&) const { return eNotApplicable; }
OdResult OdDbCurve::getDistAtPoint(const OdGePoint3d& point, double& dist) const {
    double p;
    OdResult r = getParamAtPoint(point, p);
    return r == eOk ? getDistAtParam(p, dist) : r;
}
OdResult OdDbCurve::getPointAtDist(double dist, OdGePoint3d& point) const {
    double p;
    OdResult r = getParamAtDist(dist, p);
    return r == eOk ? getPointAtParam(p, point) : r;
}
OdResult OdDbCurve::getFirstDeriv(double, OdGeVector3d&) const { return eNotApplicable; }
OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d&, OdGePoint3d&, bool) const { return eNotApplicable; }
OdResult OdDbCurve::getArea(double&) const { return eNotApplicable; }

// --- Line

void OdDbLine::setStartPoint(const OdGePoint3d& p) { assertWriteEnabled(); m_start = p; }
void OdDbLine::setEndPoint(const OdGePoint3d& p) { assertWriteEnabled(); m_end = p; }
void OdDbLine::setThickness(double t) { assertWriteEnabled(); m_thickness = t; }
void OdDbLine::setNormal(const OdGeVector3d& n) { assertWriteEnabled(); m_normal = n.normal(); }

OdResult OdDbLine::getStartParam(double& p) const { p = 0.0; return eOk; }
OdResult OdDbLine::getEndParam(double& p) const { p = m_start.distanceTo(m_end); return eOk; }
OdResult OdDbLine::getStartPoint(OdGePoint3d& p) const { p = m_start; return eOk; }
OdResult OdDbLine::getEndPoint(OdGePoint3d& p) const { p = m_end; return eOk; }

// The parameter is the distance from the start point.
OdResult OdDbLine::getPointAtParam(double param, OdGePoint3d& p) const {
    double len = m_start.distanceTo(m_end);
    if (len == 0.0) {
        p = m_start;
        return param == 0.0 ? eOk : eInvalidInput;
    }
    p = m_start + (m_end - m_start) * (param / len);
    return eOk;
}

OdResult OdDbLine::getParamAtPoint(const OdGePoint3d& point, double& param) const {
    OdGeVector3d d = m_end - m_start;
    double len = d.length();
    if (len == 0.0) return eDegenerateGeometry;
    param = (point - m_start).dotProduct(d) / len;
    return eOk;
}

OdResult OdDbLine::getDistAtParam(double param, double& dist) const { dist = param; return eOk; }
OdResult OdDbLine::getParamAtDist(double dist, double& param) const { param = dist; return eOk; }
OdResult OdDbLine::getFirstDeriv(double, OdGeVector3d& v) const {
    double len = m_start.distanceTo(m_end);
    if (len == 0.0) return eDegenerateGeometry;
    v = (m_end - m_start) / len;
    return eOk;
}

OdResult OdDbLine::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& onCurve, bool extend) const {
    OdGeVector3d d = m_end - m_start;
    double l2 = d.lengthSqrd();
    if (l2 == 0.0) {
        onCurve = m_start;
        return eOk;
    }
    double t = (given - m_start).dotProduct(d) / l2;
    if (!extend) t = std::min(1.0, std::max(0.0, t));
    onCurve = m_start + d * t;
    return eOk;
}

OdResult OdDbLine::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    OdGeVector3d thick = m * (m_normal * m_thickness);
    m_start = m * m_start;
    m_end = m * m_end;
    m_normal = transformNormal(m, m_normal);
    m_thickness = thick.dotProduct(m_normal);
    return eOk;
}

OdResult OdDbLine::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    ext.addPoint(m_start);
    ext.addPoint(m_end);
    if (m_thickness != 0.0) {
        ext.addPoint(m_start + m_normal * m_thickness);
        ext.addPoint(m_end + m_normal * m_thickness);
    }
    return eOk;
}

OdResult OdDbLine::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    OdGeVector3d d = m_end - m_start;
    if (d.isZeroLength()) {
        planarity = OdDb::kNonPlanar;
        return eDegenerateGeometry;
    }
    planarity = OdDb::kLinear;
    OdGeVector3d n = d.crossProduct(m_normal);
    if (n.isZeroLength()) n = d.perpVector();
    plane.set(m_start, d.crossProduct(n).normal());
    return eOk;
}

bool OdDbLine::worldDraw(OdGiWorldDraw* wd) const {
    OdGePoint3d pts[2] = {m_start, m_end};
    wd->geometry().polyline(2, pts, &m_normal);
    return true;
}

void OdDbLine::dxfOutFields(OdDxfOut& out) const {
    OdDbCurve::dxfOutFields(out);
    out.subclass("AcDbLine");
    if (m_thickness != 0.0) out.real(39, m_thickness);
    out.point(10, m_start);
    out.point(11, m_end);
    out.normal(m_normal);
}

bool OdDbLine::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 10: m_start.x = in.real(g); return true;
        case 20: m_start.y = in.real(g); return true;
        case 30: m_start.z = in.real(g); return true;
        case 11: m_end.x = in.real(g); return true;
        case 21: m_end.y = in.real(g); return true;
        case 31: m_end.z = in.real(g); return true;
        case 39: m_thickness = in.real(g); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: return OdDbCurve::dxfInField(in, g);
    }
}
