// Ellipses and elliptical arcs.
#include "DbEllipse.h"

#include "CurveClasses.h"
#include "DbCurveGeometry.h"
#include "DxfIo.h"
#include "GeEllipArc3d.h"
#include "GeHelpers.h"
#include "GiWorldDraw.h"

// Keeps an ellipse as a centre, a unit normal, a major axis vector, a radius ratio and a range of
// parameters. Callers may speak in angles, which paramAtAngle and angleAtParam convert to and from
// the stored parameters. Changes to the range end in setParams, which puts it in order and reports
// the new geometry. Extents and drawing both work on a temporary curve from getOdGeCurve. DXF
// fields are stored raw as they arrive, and dxfInEnd must run afterwards to bring them under the
// same rules.
ODDB_DEFINE_CURVE_MEMBERS(OdDbEllipse, OdDbCurve)

using namespace oddb;

#define WRITE_OR_RETURN                                  \
    do {                                                 \
        if (!isWriteEnabled()) return eNotOpenForWrite;  \
        assertWriteEnabled();                            \
    } while (0)

OdDbEllipse::OdDbEllipse(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
                         double radiusRatio, double startAngle, double endAngle) {
    set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}

OdResult OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
                          double radiusRatio, double startAngle, double endAngle) {
    // The ratio test is written as a negated range so that a NaN, which fails every comparison, is
    // refused too.
    if (!(radiusRatio > 0.0 && radiusRatio <= 1.0) || majorAxis.isZeroLength() || unitNormal.isZeroLength())
        return eInvalidInput;
    OdGeVector3d n = unitNormal.normal();
    // Both vectors have unit length here, so the dot product is the cosine of the angle between
    // them and the limit does not depend on the size of the ellipse.
    if (std::fabs(majorAxis.normal().dotProduct(n)) > 1e-9) return eInvalidInput;
    WRITE_OR_RETURN;
    m_center = center;
    m_normal = n;
    m_major = majorAxis;
    m_ratio = radiusRatio;
    // The ratio must be stored before this line, because paramAtAngle reads m_ratio to convert the
    // angles.
    setParams(paramAtAngle(startAngle), paramAtAngle(endAngle));
    return eOk;
}

void OdDbEllipse::get(OdGePoint3d& center, OdGeVector3d& unitNormal, OdGeVector3d& majorAxis, double& radiusRatio,
                      double& startAngle, double& endAngle) const {
    center = m_center;
    unitNormal = m_normal;
    majorAxis = m_major;
    radiusRatio = m_ratio;
    startAngle = this->startAngle();
    endAngle = this->endAngle();
}

// Stores the range with the start wrapped into one turn and the end above it, so m_endParam may
// exceed a full turn. A start of 3π/2 and an end of π/2 differ by -π, which wraps to π, and are
// stored as 3π/2 and 5π/2.
void OdDbEllipse::setParams(double start, double end) {
    // Equal ends make the whole ellipse, as they do an arc's.
    double s = normalizeAngle(start);
    double sweep = normalizeAngle(end - start);
    if (sweep == 0.0) sweep = Oda2PI;
    m_startParam = s;
    m_endParam = s + sweep;
    geometryChanged();
}

OdResult OdDbEllipse::setCenter(const OdGePoint3d& center) {
    WRITE_OR_RETURN;
    m_center = center;
    geometryChanged();
    return eOk;
}

// The minor axis is not stored; it follows from the normal, the major axis and the ratio, and its
// length is the major axis length times the ratio because the normal is a perpendicular unit
// vector.
OdGeVector3d OdDbEllipse::minorAxis() const { return m_normal.crossProduct(m_major) * m_ratio; }

OdResult OdDbEllipse::setRadiusRatio(double ratio) {
    if (!(ratio > 0.0 && ratio <= 1.0)) return eInvalidInput;
    WRITE_OR_RETURN;
    m_ratio = ratio;
    geometryChanged();
    return eOk;
}

OdResult OdDbEllipse::setStartAngle(double angle) { return setStartParam(paramAtAngle(angle)); }
OdResult OdDbEllipse::setEndAngle(double angle) { return setEndParam(paramAtAngle(angle)); }

// The other end is passed on as stored, and setParams wraps the sweep again. On a whole ellipse
// from 0 to 2π, a new start of π/2 leaves the arc from π/2 to 2π.
OdResult OdDbEllipse::setStartParam(double param) {
    WRITE_OR_RETURN;
    setParams(param, m_endParam);
    return eOk;
}

OdResult OdDbEllipse::setEndParam(double param) {
    WRITE_OR_RETURN;
    setParams(m_startParam, param);
    return eOk;
}

// A point at angle a from the centre is (r cos a, r sin a) = (A cos t,
// B sin t): tan t = tan a / ratio, in the same quarter (and turn) as a.
double OdDbEllipse::paramAtAngle(double angle) const {
    // Both atan2 arguments are scaled by the positive ratio, which keeps the quarter. With a ratio
    // of 0.5, an angle of π/4 gives atan2(0.707, 0.354), about 1.107.
    double t = std::atan2(std::sin(angle), m_ratio * std::cos(angle));
    double turns = std::floor(angle / Oda2PI);
    t = normalizeAngle(t) + turns * Oda2PI;
    // A whole turn stays a whole turn.
    if (std::fabs(angle - (turns + 1.0) * Oda2PI) < 1e-15) t = angle;
    return t;
}

// The inverse of paramAtAngle: with a ratio of 0.5, a parameter of 1.107 comes back as π/4. The
// floor carries whole turns across, so stored end parameters above 2π give angles above 2π.
double OdDbEllipse::angleAtParam(double param) const {
    double a = std::atan2(m_ratio * std::sin(param), std::cos(param));
    double turns = std::floor(param / Oda2PI);
    a = normalizeAngle(a) + turns * Oda2PI;
    if (std::fabs(param - (turns + 1.0) * Oda2PI) < 1e-15) a = param;
    return a;
}

// The end was stored as start plus sweep, so subtracting the start may miss 2π by rounding; the
// small allowance absorbs that.
bool OdDbEllipse::isClosed() const { return m_endParam - m_startParam >= Oda2PI - 1e-12; }

OdResult OdDbEllipse::getArea(double& area) const {
    if (m_major.isZeroLength()) return eDegenerateGeometry;
    if (isClosed()) {
        area = OdaPI * majorRadius() * minorRadius();
        return eOk;
    }
    return OdDbCurve::getArea(area);
}

// The caller owns the new curve. A major axis of zero length is replaced by the X direction to
// avoid dividing by zero.
OdResult OdDbEllipse::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    double a = majorRadius();
    curve = new OdGeEllipArc3d(m_center, a > 0.0 ? m_major / a : OdGeVector3d::kXAxis,
                               m_normal.crossProduct(a > 0.0 ? m_major / a : OdGeVector3d::kXAxis), a, a * m_ratio,
                               m_startParam, m_endParam);
    return eOk;
}

OdResult OdDbEllipse::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    // The images of the two axes may no longer be perpendicular, as after a shear. They still span
    // the new ellipse, and principalAxes finds its true axes from them.
    OdGeVector3d u = m * m_major, v = m * minorAxis();
    // Parallel images mean the ellipse collapses to a line. This is tested before
    // assertWriteEnabled and before any field changes, so a refusal leaves the entity as it was.
    if (u.crossProduct(v).isZeroLength()) return eCannotScaleNonUniformly;
    OdGeVector3d major, minor;
    double a, b, shift;
    OdGeEllipArc3d::principalAxes(u, v, major, minor, a, b, shift);
    assertWriteEnabled();
    m_center = m * m_center;
    m_major = major * a;
    // The normal that keeps the curve running the way it did.
    m_normal = major.crossProduct(minor).normal();
    // Rounding can put b / a slightly above 1 for a circle, which is outside the range that set
    // accepts.
    m_ratio = std::min(1.0, b / a);
    bool whole = isClosed();
    // The parameters are now counted from the new major axis. A whole ellipse passes the same
    // value twice, since a difference that is only nearly a full turn could wrap to a tiny sweep.
    setParams(m_startParam - shift, whole ? m_startParam - shift : m_endParam - shift);
    return eOk;
}

OdResult OdDbEllipse::getGeomExtents(OdGeExtents3d& extents) const {
    OdGeCurve3d* g = nullptr;
    getOdGeCurve(g);
    std::unique_ptr<OdGeCurve3d> own(g);
    return g->getGeomExtents(extents) ? eOk : eInvalidExtents;
}

OdResult OdDbEllipse::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    plane.set(m_center, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

bool OdDbEllipse::worldDraw(OdGiWorldDraw* wd) const {
    OdGeCurve3d* g = nullptr;
    getOdGeCurve(g);
    std::unique_ptr<OdGeCurve3d> own(g);
    std::vector<OdGePoint3d> pts;
    samplePoints(*g, pts);
    if (pts.size() >= 2) wd->geometry().polyline((OdInt32)pts.size(), pts.data(), &m_normal);
    return true;
}

void OdDbEllipse::dxfOutFields(OdDxfOut& out) const {
    OdDbCurve::dxfOutFields(out);
    out.subclass("AcDbEllipse");
    out.point(10, m_center);
    out.point(11, m_major);
    out.point(210, m_normal);
    out.real(40, m_ratio);
    // Groups 41 and 42 carry parameters, not angles, so reading them back needs no conversion.
    out.real(41, m_startParam);
    out.real(42, m_endParam);
}

// Values are taken unchecked because a vector arrives one coordinate at a time and is not complete
// until its last group.
bool OdDbEllipse::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 10: m_center.x = in.real(g); return true;
        case 20: m_center.y = in.real(g); return true;
        case 30: m_center.z = in.real(g); return true;
        case 11: m_major.x = in.real(g); return true;
        case 21: m_major.y = in.real(g); return true;
        case 31: m_major.z = in.real(g); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        case 40: m_ratio = in.real(g); return true;
        case 41: m_startParam = in.real(g); return true;
        case 42: m_endParam = in.real(g); return true;
        default: return OdDbCurve::dxfInField(in, g);
    }
}

void OdDbEllipse::dxfInEnd(OdDxfIn& in) {
    if (m_normal.isZeroLength()) m_normal = OdGeVector3d::kZAxis;
    // The projection below is right only for a unit normal. With normal (0, 0, 1), a major axis of
    // (3, 0, 1) becomes (3, 0, 0).
    m_normal.normalize();
    // A major axis out of the plane is brought into it.
    m_major -= m_normal * m_major.dotProduct(m_normal);
    if (!(m_ratio > 0.0 && m_ratio <= 1.0)) {
        in.warn("an ellipse's radius ratio " + std::to_string(m_ratio) + " was taken as 1");
        m_ratio = 1.0;
    }
    setParams(m_startParam, m_endParam);
}
