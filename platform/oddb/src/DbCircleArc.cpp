// Circles and arcs. Both keep their centre in world coordinates; DXF has
// it in the entity coordinate system of the normal, converted on the way.
#include <algorithm>

#include "DbArc.h"
#include "DbCircle.h"

#include "DxfIo.h"
#include "FiniteValues.h"
#include "GeHelpers.h"
#include "GePlane.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

// Stores circles and arcs as a world-space centre, radius, normal and thickness, the arc adding
// two angles, and answers curve, extents, transform, drawing and DXF requests from those fields.
// Angles are measured from plane axes derived from the normal, so the same angle names another
// point once the normal changes. Reading DXF fills the fields group by group with the centre still
// in entity coordinates, and dxfInEnd turns it into world coordinates when the normal is complete.
ODDB_DEFINE_MEMBERS(OdDbCircle, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbArc, OdDbCurve)

using namespace oddb;

// --- Circle

void OdDbCircle::setCenter(const OdGePoint3d& c) {
    oddb::requireFinite(c, L"A circle's centre");
    assertWriteEnabled();
    m_center = c;
}
void OdDbCircle::setRadius(double r) {
    // Written as !(r > 0.0) so that NaN, for which the comparison is false, is refused along with
    // zero and negatives; isfinite then catches infinity. The throw comes before the write
    // request, so a refused radius leaves the circle untouched.
    if (!(r > 0.0) || !std::isfinite(r))
        throw OdError(eInvalidInput, OdString(L"A circle's radius must be positive and finite"));
    assertWriteEnabled();
    m_radius = r;
}
// Kept at unit length, because the thickness is multiplied onto it and read back as a dot product
// with it in transformBy.
void OdDbCircle::setNormal(const OdGeVector3d& n) { assertWriteEnabled(); m_normal = n.normal(); }
void OdDbCircle::setThickness(double t) { assertWriteEnabled(); m_thickness = t; }

OdResult OdDbCircle::getStartParam(double& p) const { p = 0.0; return eOk; }
OdResult OdDbCircle::getEndParam(double& p) const { p = Oda2PI; return eOk; }
OdResult OdDbCircle::getStartPoint(OdGePoint3d& p) const { p = circlePoint(m_center, m_radius, m_normal, 0.0); return eOk; }
// A circle is closed, so its end at 2π is the point at angle 0.
OdResult OdDbCircle::getEndPoint(OdGePoint3d& p) const { return getStartPoint(p); }
OdResult OdDbCircle::getPointAtParam(double param, OdGePoint3d& p) const {
    p = circlePoint(m_center, m_radius, m_normal, param);
    return eOk;
}
OdResult OdDbCircle::getDistAtParam(double param, double& dist) const {
    // The parameter is the angle in radians, so length is angle times radius: with radius 2 the
    // end parameter 2π gives 4π, the circumference.
    dist = param * m_radius;
    return eOk;
}
OdResult OdDbCircle::getArea(double& area) const {
    area = OdaPI * m_radius * m_radius;
    return eOk;
}

OdResult OdDbCircle::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    // A circle stays a circle only under a uniform scale.
    OdGeVector3d ax, ay;
    // The two axes of the circle's own plane are mapped and compared; only they matter. With
    // normal z a scale of (2, 2, 5) passes, while (2, 3, 1) gives lengths 2 and 3 and is refused.
    // Both refusals come before any field changes.
    ocsAxes(m_normal, ax, ay);
    OdGeVector3d tx = m * ax, ty = m * ay;
    if (std::fabs(tx.length() - ty.length()) > 1e-9 * std::max(1.0, tx.length()) ||
        !tx.isPerpendicularTo(ty, OdGeTol(1e-9, 1e-9)))
        return eCannotScaleNonUniformly;
    assertWriteEnabled();
    // Must be taken with the old normal, before m_normal is replaced. The dot product with the new
    // normal then gives a signed thickness: normal z, thickness 3 and a z scale of 2 give (0, 0,
    // 6), so 6 if the normal stays z.
    OdGeVector3d thick = m * (m_normal * m_thickness);
    m_center = m * m_center;
    m_radius *= tx.length();
    m_normal = transformNormal(m, m_normal);
    m_thickness = thick.dotProduct(m_normal);
    return eOk;
}

OdResult OdDbCircle::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    // Radius 5 and normal (0, 0, 1) give half sizes (5, 5, 0), flat along the normal. The max with
    // zero keeps rounding in 1 - n_i^2 from handing the square root a negative number.
    OdGeVector3d n = m_normal.normal();
    // The extent of a circle along axis i is r * sqrt(1 - n_i^2).
    OdGeVector3d half(m_radius * std::sqrt(std::max(0.0, 1.0 - n.x * n.x)),
                      m_radius * std::sqrt(std::max(0.0, 1.0 - n.y * n.y)),
                      m_radius * std::sqrt(std::max(0.0, 1.0 - n.z * n.z)));
    ext.addPoint(m_center - half);
    ext.addPoint(m_center + half);
    if (m_thickness != 0.0) {
        // The far face is the same box shifted along the normal; a negative thickness works too,
        // since addPoint grows the box either way.
        ext.addPoint(m_center - half + n * m_thickness);
        ext.addPoint(m_center + half + n * m_thickness);
    }
    return eOk;
}

OdResult OdDbCircle::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    plane.set(m_center, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

bool OdDbCircle::worldDraw(OdGiWorldDraw* wd) const {
    wd->geometry().circle(m_center, m_radius, m_normal);
    return true;
}

void OdDbCircle::dxfOutFields(OdDxfOut& out) const {
    OdDbCurve::dxfOutFields(out);
    out.subclass("AcDbCircle");
    if (m_thickness != 0.0) out.real(39, m_thickness);
    out.point(10, wcsToOcs(m_center, m_normal));
    out.real(40, m_radius);
    out.normal(m_normal);
}

bool OdDbCircle::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    // The normal is written after the centre, so m_center can't be converted while its groups
    // arrive. It holds entity coordinates until dxfInEnd runs.
    switch (g.code) {
        case 10: m_center.x = in.real(g); return true;
        case 20: m_center.y = in.real(g); return true;
        case 30: m_center.z = in.real(g); return true;
        case 39: m_thickness = in.real(g); return true;
        case 40: m_radius = in.real(g); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: return OdDbCurve::dxfInField(in, g);
    }
}

// --- Arc

void OdDbArc::setCenter(const OdGePoint3d& c) {
    oddb::requireFinite(c, L"An arc's centre");
    assertWriteEnabled();
    m_center = c;
}
void OdDbArc::setRadius(double r) {
    if (!(r > 0.0) || !std::isfinite(r))
        throw OdError(eInvalidInput, OdString(L"An arc's radius must be positive and finite"));
    assertWriteEnabled();
    m_radius = r;
}
// Stored as given, without wrapping. Code that needs a canonical angle normalises it, so -π/2 and
// 3π/2 describe the same start.
void OdDbArc::setStartAngle(double a) { assertWriteEnabled(); m_startAngle = a; }
void OdDbArc::setEndAngle(double a) { assertWriteEnabled(); m_endAngle = a; }
void OdDbArc::setNormal(const OdGeVector3d& n) { assertWriteEnabled(); m_normal = n.normal(); }
void OdDbArc::setThickness(double t) { assertWriteEnabled(); m_thickness = t; }

double OdDbArc::sweepAngle() const {
    // From 350° to 10° the difference of -340° normalises to 20°. Equal angles, or angles a whole
    // turn apart, normalise to 0 and count as a full circle, so the sweep is never reported as
    // zero.
    double s = normalizeAngle(m_endAngle - m_startAngle);
    return s == 0.0 ? Oda2PI : s;
}

OdResult OdDbArc::getStartParam(double& p) const { p = normalizeAngle(m_startAngle); return eOk; }
// Start plus sweep instead of the normalised end angle, so the interval rises: an arc from 350° to
// 10° runs from 350° to 370°.
OdResult OdDbArc::getEndParam(double& p) const { p = normalizeAngle(m_startAngle) + sweepAngle(); return eOk; }
OdResult OdDbArc::getStartPoint(OdGePoint3d& p) const {
    p = circlePoint(m_center, m_radius, m_normal, m_startAngle);
    return eOk;
}
OdResult OdDbArc::getEndPoint(OdGePoint3d& p) const {
    p = circlePoint(m_center, m_radius, m_normal, m_endAngle);
    return eOk;
}
// The parameter is the angle; one a whole turn off names the same angle,
// and one outside the arc none of its points.
static bool arcParam(double start, double sweep, double param, double& t) {
    const double slack = 1e-9;
    // The parameter is first tried as given, which keeps the end of a full circle apart from its
    // start: with start 0 and sweep 2π, a parameter of 2π stays 2π, where normalising would make
    // it 0. Values within the slack are clamped onto the arc.
    if (param >= start - slack && param <= start + sweep + slack) {
        t = std::min(start + sweep, std::max(start, param));
        return true;
    }
    // Otherwise whole turns are dropped relative to the start. For the arc 350° to 370°, a
    // parameter of 5° gives -345°, normalised 15°, within the sweep of 20°, so t is 365°. A result
    // just short of a full turn lies a hair before the start and counts as the start.
    double d = normalizeAngle(param - start);
    if (d <= sweep + slack) t = start + std::min(d, sweep);
    else if (d >= Oda2PI - slack) t = start;
    else return false;
    return true;
}
OdResult OdDbArc::getPointAtParam(double param, OdGePoint3d& p) const {
    double t;
    if (!arcParam(normalizeAngle(m_startAngle), sweepAngle(), param, t)) return eInvalidInput;
    p = circlePoint(m_center, m_radius, m_normal, t);
    return eOk;
}
OdResult OdDbArc::getDistAtParam(double param, double& dist) const {
    double start = normalizeAngle(m_startAngle), t;
    if (!arcParam(start, sweepAngle(), param, t)) return eInvalidInput;
    // t lies between start and start + sweep, so the distance runs from 0 to sweep times radius.
    dist = (t - start) * m_radius;
    return eOk;
}

OdResult OdDbArc::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    OdGeVector3d ax, ay;
    ocsAxes(m_normal, ax, ay);
    OdGeVector3d tx = m * ax, ty = m * ay;
    if (std::fabs(tx.length() - ty.length()) > 1e-9 * std::max(1.0, tx.length()) ||
        !tx.isPerpendicularTo(ty, OdGeTol(1e-9, 1e-9)))
        return eCannotScaleNonUniformly;
    assertWriteEnabled();
    // The end points depend on the old centre, radius and normal, so they are taken before any of
    // these change.
    OdGePoint3d s, e;
    getStartPoint(s);
    getEndPoint(e);
    OdGeVector3d thick = m * (m_normal * m_thickness);
    m_center = m * m_center;
    m_radius *= tx.length();
    m_normal = transformNormal(m, m_normal);
    m_thickness = thick.dotProduct(m_normal);
    s = m * s;
    e = m * e;
    // A mirroring turns the arc's direction: its end becomes its start.
    if (mirrorsPlane(m)) std::swap(s, e);
    // Angles are read back from the mapped points, since the new normal may bring other plane
    // axes. Mirroring x on an arc from 0° to 90°, with the normal still z, maps the ends to 180°
    // and 90°; the swap makes it 90° to 180°, where without it the sweep would be 270°.
    m_startAngle = ocsAngle(s - m_center, m_normal);
    m_endAngle = ocsAngle(e - m_center, m_normal);
    return eOk;
}

OdResult OdDbArc::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    addArcExtents(ext, m_center, m_radius, m_normal, m_startAngle, m_endAngle);
    if (m_thickness != 0.0) {
        OdGeExtents3d top;
        addArcExtents(top, m_center + m_normal * m_thickness, m_radius, m_normal, m_startAngle, m_endAngle);
        ext.addExt(top);
    }
    return eOk;
}

OdResult OdDbArc::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    plane.set(m_center, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

bool OdDbArc::worldDraw(OdGiWorldDraw* wd) const {
    // Given a world start direction and a sweep, so the drawing side needs neither the plane axes
    // nor the wrap at zero.
    wd->geometry().circularArc(m_center, m_radius, m_normal, ocsDirection(m_startAngle, m_normal), sweepAngle());
    return true;
}

void OdDbArc::dxfOutFields(OdDxfOut& out) const {
    OdDbCurve::dxfOutFields(out);
    out.subclass("AcDbCircle");
    if (m_thickness != 0.0) out.real(39, m_thickness);
    out.point(10, wcsToOcs(m_center, m_normal));
    out.real(40, m_radius);
    out.normal(m_normal);
    out.subclass("AcDbArc");
    // Each angle is normalised on its own, so an arc across zero is written with its start greater
    // than its end; sweepAngle recovers the right sweep after reading.
    out.angle(50, normalizeAngle(m_startAngle));
    out.angle(51, normalizeAngle(m_endAngle));
}

bool OdDbArc::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 10: m_center.x = in.real(g); return true;
        case 20: m_center.y = in.real(g); return true;
        case 30: m_center.z = in.real(g); return true;
        case 39: m_thickness = in.real(g); return true;
        case 40: m_radius = in.real(g); return true;
        case 50: m_startAngle = in.angle(g); return true;
        case 51: m_endAngle = in.angle(g); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: return OdDbCurve::dxfInField(in, g);
    }
}

// Runs once, after all groups are read, because the conversion needs the whole normal. A second
// run would convert a centre that is already in world coordinates.
void OdDbCircle::dxfInEnd(OdDxfIn&) { m_center = ocsToWcs(m_center, m_normal); }
void OdDbArc::dxfInEnd(OdDxfIn&) { m_center = ocsToWcs(m_center, m_normal); }
