// Rays and construction lines: straight curves without an end (a ray) or
// without either end (a construction line).
#include "DbRay.h"
#include "DbXline.h"

#include "CurveClasses.h"
#include "DxfIo.h"
#include "GeLine3d.h"
#include "GePlane.h"
#include "GeRay3d.h"
#include "GiWorldDraw.h"

// Stores rays and construction lines as a base point and a direction, and gives both the same
// editing, drawing and DXF behaviour through a few shared helpers. The setters and transformBy
// keep the direction at unit length. While DXF groups are being read it holds the raw values, so
// dxfInEnd must run after the last group to make it a unit vector again. The two classes differ in
// the curve they build and the drawing call they make.
ODDB_DEFINE_CURVE_MEMBERS(OdDbRay, OdDbCurve)
ODDB_DEFINE_CURVE_MEMBERS(OdDbXline, OdDbCurve)

namespace {

// Both kinds keep a base point and a unit direction and move the same way.
OdResult transformLine(const OdGeMatrix3d& m, OdGePoint3d& base, OdGeVector3d& dir) {
    // A direction is a vector, so the translation in the matrix does not touch it.
    OdGeVector3d d = m * dir;
    // A matrix that flattens the direction leaves no line. The test comes before the base is
    // written, so a failure changes neither argument.
    if (d.isZeroLength()) return eCannotScaleNonUniformly;
    base = m * base;
    dir = d.normal();
    return eOk;
}

// A line lies in endlessly many planes, so one is chosen: it holds the line and the level
// direction across it. For the x axis, n is -y and the plane's normal -z. A line along z has no
// such cross product and takes a perpendicular instead.
OdResult linePlane(const OdGePoint3d& base, const OdGeVector3d& dir, OdGePlane& plane, OdDb::Planarity& planarity) {
    planarity = OdDb::kLinear;
    OdGeVector3d n = dir.crossProduct(OdGeVector3d::kZAxis);
    if (n.isZeroLength()) n = dir.perpVector();
    plane.set(base, dir.crossProduct(n).normal());
    return eOk;
}

// Stores one coordinate per group and returns false for other codes, so the callers can pass those
// to the base class.
bool readLineGroup(OdDxfIn& in, const OdDxfGroup& g, OdGePoint3d& base, OdGeVector3d& dir) {
    switch (g.code) {
        case 10: base.x = in.real(g); return true;
        case 20: base.y = in.real(g); return true;
        case 30: base.z = in.real(g); return true;
        case 11: dir.x = in.real(g); return true;
        case 21: dir.y = in.real(g); return true;
        case 31: dir.z = in.real(g); return true;
        default: return false;
    }
}

// A zero direction cannot be made a unit vector, so it is replaced with a warning before the
// division by its length.
void endLineRead(OdDxfIn& in, OdGeVector3d& dir, const char* kind) {
    if (dir.isZeroLength()) {
        in.warn(std::string("a ") + kind + " without a direction was given the x axis");
        dir = OdGeVector3d::kXAxis;
    }
    dir.normalize();
}

}  // namespace

// --- Ray

void OdDbRay::setBasePoint(const OdGePoint3d& p) {
    assertWriteEnabled();
    m_base = p;
    geometryChanged();
}

// Takes a vector of other than zero length and stores it at length one: (0,3,4) becomes
// (0,0.6,0.8).
OdResult OdDbRay::setUnitDir(const OdGeVector3d& d) {
    if (d.isZeroLength()) return eInvalidInput;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    m_dir = d.normal();
    geometryChanged();
    return eOk;
}

// Measured from the current base point, so set the base first. A point equal to the base gives no
// direction and returns eInvalidInput.
OdResult OdDbRay::setSecondPoint(const OdGePoint3d& p) { return setUnitDir(p - m_base); }

// The new curve is handed out through the pointer and not kept here.
OdResult OdDbRay::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    curve = new OdGeRay3d(m_base, m_dir);
    return eOk;
}

OdResult OdDbRay::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    // Worked out on copies, so a refused transform leaves the ray as it was.
    OdGePoint3d b = m_base;
    OdGeVector3d d = m_dir;
    OdResult r = transformLine(m, b, d);
    if (r != eOk) return r;
    assertWriteEnabled();
    m_base = b;
    m_dir = d;
    return eOk;
}

OdResult OdDbRay::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    return linePlane(m_base, m_dir, plane, planarity);
}

bool OdDbRay::worldDraw(OdGiWorldDraw* wd) const {
    // The second point only shows the direction; the ray runs on beyond it.
    wd->geometry().ray(m_base, m_base + m_dir);
    return true;
}

void OdDbRay::dxfOutFields(OdDxfOut& out) const {
    OdDbCurve::dxfOutFields(out);
    out.subclass("AcDbRay");
    out.point(10, m_base);
    out.point(11, m_dir);
}

bool OdDbRay::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    return readLineGroup(in, g, m_base, m_dir) || OdDbCurve::dxfInField(in, g);
}

void OdDbRay::dxfInEnd(OdDxfIn& in) { endLineRead(in, m_dir, "ray"); }

// --- Construction line

void OdDbXline::setBasePoint(const OdGePoint3d& p) {
    assertWriteEnabled();
    m_base = p;
    geometryChanged();
}

OdResult OdDbXline::setUnitDir(const OdGeVector3d& d) {
    if (d.isZeroLength()) return eInvalidInput;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    m_dir = d.normal();
    geometryChanged();
    return eOk;
}

// As for the ray, the base point must be in place first, because the direction is taken from it.
OdResult OdDbXline::setSecondPoint(const OdGePoint3d& p) { return setUnitDir(p - m_base); }

OdResult OdDbXline::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    // Unbounded both ways, unlike the ray's curve, which starts at the base point.
    curve = new OdGeLine3d(m_base, m_dir);
    return eOk;
}

OdResult OdDbXline::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    OdGePoint3d b = m_base;
    OdGeVector3d d = m_dir;
    OdResult r = transformLine(m, b, d);
    if (r != eOk) return r;
    assertWriteEnabled();
    m_base = b;
    m_dir = d;
    return eOk;
}

OdResult OdDbXline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    return linePlane(m_base, m_dir, plane, planarity);
}

bool OdDbXline::worldDraw(OdGiWorldDraw* wd) const {
    // The two points fix the line, which runs on past both.
    wd->geometry().xline(m_base, m_base + m_dir);
    return true;
}

void OdDbXline::dxfOutFields(OdDxfOut& out) const {
    OdDbCurve::dxfOutFields(out);
    out.subclass("AcDbXline");
    out.point(10, m_base);
    out.point(11, m_dir);
}

bool OdDbXline::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    return readLineGroup(in, g, m_base, m_dir) || OdDbCurve::dxfInField(in, g);
}

void OdDbXline::dxfInEnd(OdDxfIn& in) { endLineRead(in, m_dir, "construction line"); }
