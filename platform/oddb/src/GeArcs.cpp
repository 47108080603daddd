// Circular and elliptical arcs, in space and in a plane.
#include "GeCircArc2d.h"
#include "GeCircArc3d.h"
#include "GeEllipArc3d.h"
#include "GeLineSeg2d.h"

#include "GeHelpers.h"

using oddb::normalizeAngle;

namespace {

// An end angle above the start by at most a turn; equal angles make a whole turn.
void orderAngles(double start, double& end) {
    // The sweep is the difference brought into one turn, so an arc across the zero angle comes out
    // right: from 350 to 10 degrees the difference of -340 becomes 20, and the end is stored as
    // 370.
    double sweep = normalizeAngle(end - start);
    if (sweep == 0.0) sweep = Oda2PI;
    // A difference of a turn or more would otherwise be cut to its remainder: 0 to 450 degrees
    // would leave a sweep of 90 instead of a whole turn.
    if (end - start >= Oda2PI) sweep = Oda2PI;
    end = start + sweep;
}

}  // namespace

// --- OdGeCircArc3d

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius) {
    set(center, normal, radius);
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                             double radius, double startAngle, double endAngle) {
    set(center, normal, refVec, radius, startAngle, endAngle);
}

// A whole circle has no start of its own, so angle 0 is laid along the first axis that ocsAxes
// derives from the normal.
OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius) {
    OdGeVector3d ax, ay;
    oddb::ocsAxes(normal, ax, ay);
    return set(center, normal, ax, radius, 0.0, Oda2PI);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                                  double radius, double startAngle, double endAngle) {
    m_center = center;
    // The normal must have length one before the next step, which subtracts the part of refVec
    // along it.
    m_normal = normal.normal();
    // The reference vector is made perpendicular to the normal.
    OdGeVector3d r = refVec - m_normal * refVec.dotProduct(m_normal);
    // A reference vector parallel to the normal leaves nothing after the projection; angle 0 then
    // falls on some perpendicular, and the arc stays usable.
    if (r.isZeroLength()) r = m_normal.perpVector();
    m_refVec = r.normal();
    m_radius = radius;
    return setAngles(startAngle, endAngle);
}

// The arc runs from a through b to c. With a (0,0), b (2,0) and c (0,2) the centre is (1,1), a
// lies at angle 0, b at 90 degrees and c at 270.
OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                                  OdGe::ErrorCondition& status) {
    OdGeVector3d ab = b - a, ac = c - a;
    OdGeVector3d n = ab.crossProduct(ac);
    double n2 = n.lengthSqrd();
    // The squared cross product is the product of the squared lengths times the squared sine of
    // the angle at a, so the points count as collinear below a sine of 1e-12. The arc keeps its
    // former values then and only the status tells.
    if (n2 <= 1e-24 * ab.lengthSqrd() * ac.lengthSqrd() || n2 == 0.0) {
        status = OdGe::kLinearlyDependentArg1Arg2Arg3;
        return *this;
    }
    status = OdGe::kOk;
    OdGeVector3d off = (n.crossProduct(ab) * ac.lengthSqrd() + ac.crossProduct(n) * ab.lengthSqrd()) / (2.0 * n2);
    OdGePoint3d center = a + off;
    OdGeVector3d normal = n.normal();
    OdGeVector3d ref = (a - center).normal();
    OdGeVector3d w = c - center;
    // Since the normal comes from ab x ac, turning positively about it meets b before c, so the
    // angle of c is the end without b being looked at again. atan2 may give a negative angle, -90
    // degrees in the example, which the next step turns into 270.
    double end = std::atan2(w.dotProduct(normal.crossProduct(ref)), w.dotProduct(ref));
    end = normalizeAngle(end);
    m_center = center;
    m_normal = normal;
    m_refVec = ref;
    m_radius = off.length();
    m_start = 0.0;
    m_end = end == 0.0 ? Oda2PI : end;
    return *this;
}

// The start is kept as given and only the end is moved, so the end may lie above a whole turn; the
// difference of the two is the sweep.
OdGeCircArc3d& OdGeCircArc3d::setAngles(double startAngle, double endAngle) {
    orderAngles(startAngle, endAngle);
    m_start = startAngle;
    m_end = endAngle;
    return *this;
}

OdGePoint3d OdGeCircArc3d::evalPoint(double t) const {
    return m_center + (m_refVec * std::cos(t) + m_normal.crossProduct(m_refVec) * std::sin(t)) * m_radius;
}

// The first derivative goes to entry 0 and the second to entry 1. Both are taken by the angle, so
// the first has the length of the radius, not one.
OdGePoint3d OdGeCircArc3d::evalPoint(double t, int numDeriv, OdGeVector3dArray& d) const {
    d.clear();
    OdGeVector3d u = m_refVec * m_radius, v = m_normal.crossProduct(m_refVec) * m_radius;
    double c = std::cos(t), s = std::sin(t);
    if (numDeriv >= 1) d.append(v * c - u * s);
    if (numDeriv >= 2) d.append(-(u * c + v * s));
    return m_center + u * c + v * s;
}

OdGeCurve3d& OdGeCircArc3d::transformBy(const OdGeMatrix3d& m) {
    // Both axes are mapped before any member is overwritten, because the second one is derived
    // from the old normal and reference vector. The radius takes its scale from the reference
    // vector alone, which presumes a transformation that keeps the circle round.
    OdGeVector3d u = m * m_refVec, v = m * m_normal.crossProduct(m_refVec);
    m_center = m * m_center;
    m_radius *= u.length();
    // The normal that keeps the parameters: a mirroring turns it over.
    OdGeVector3d n = u.crossProduct(v);
    // A transformation that flattens the axes to nothing leaves the old directions in place, so
    // that no zero vector is normalized.
    if (!n.isZeroLength()) m_normal = n.normal();
    if (!u.isZeroLength()) m_refVec = u.normal();
    return *this;
}

// Closedness is judged by the sweep, which orderAngles limits to one turn; the small allowance
// absorbs the rounding of start plus sweep.
bool OdGeCircArc3d::isClosed(const OdGeTol&) const { return m_end - m_start >= Oda2PI - 1e-12; }

// --- OdGeEllipArc3d

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                               const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                               double startAngle, double endAngle) {
    set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

// The minor axis is the normal crossed with the reference vector, the same second axis the circle
// evaluates with, so that each angle gives the same point on both.
OdGeEllipArc3d::OdGeEllipArc3d(const OdGeCircArc3d& arc) {
    set(arc.center(), arc.refVec(), arc.normal().crossProduct(arc.refVec()), arc.radius(), arc.radius(),
        arc.startAng(), arc.endAng());
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle) {
    m_center = center;
    m_major = majorAxis.normal();
    // The minor axis loses its part along the major one; if nothing is left, a perpendicular of
    // the major axis stands in. The radii are stored as given, without being put in order.
    OdGeVector3d minor = minorAxis - m_major * minorAxis.dotProduct(m_major);
    m_minor = minor.isZeroLength() ? m_major.perpVector().normal() : minor.normal();
    m_majorRadius = majorRadius;
    m_minorRadius = minorRadius;
    return setAngles(startAngle, endAngle);
}

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAngle, double endAngle) {
    orderAngles(startAngle, endAngle);
    m_start = startAngle;
    m_end = endAngle;
    return *this;
}

// The angle is the parameter of cosine and sine, not the direction seen from the centre: with
// radii 2 and 1, 45 degrees gives (1.414, 0.707), which lies at about 26.6 degrees.
OdGePoint3d OdGeEllipArc3d::evalPoint(double t) const {
    return m_center + m_major * (m_majorRadius * std::cos(t)) + m_minor * (m_minorRadius * std::sin(t));
}

OdGePoint3d OdGeEllipArc3d::evalPoint(double t, int numDeriv, OdGeVector3dArray& d) const {
    d.clear();
    OdGeVector3d u = m_major * m_majorRadius, v = m_minor * m_minorRadius;
    double c = std::cos(t), s = std::sin(t);
    if (numDeriv >= 1) d.append(v * c - u * s);
    if (numDeriv >= 2) d.append(-(u * c + v * s));
    return m_center + u * c + v * s;
}

void OdGeEllipArc3d::principalAxes(const OdGeVector3d& u, const OdGeVector3d& v, OdGeVector3d& majorAxis,
                                   OdGeVector3d& minorAxis, double& majorRadius, double& minorRadius,
                                   double& shift) {
    // |u cos t + v sin t|^2 is largest where (cos 2t, sin 2t) runs along
    // (u.u - v.v, 2 u.v).
    double a = u.dotProduct(u), b = u.dotProduct(v), d = v.dotProduct(v);
    // With u and v perpendicular and u not the shorter, the axes stand already and the parameters
    // need no shift. If v is longer, the shift is a quarter turn and v becomes the major axis.
    shift = (b == 0.0 && a >= d) ? 0.0 : 0.5 * std::atan2(2.0 * b, a - d);
    double c = std::cos(shift), s = std::sin(shift);
    // U is the curve's point at the shift and V its derivative there, so U cos(t - shift) + V
    // sin(t - shift) is the same curve. For u (1,0) and v (1,1) the shift is about 58.3 degrees
    // and the radii are 1.618 and 0.618.
    OdGeVector3d U = u * c + v * s, V = v * c - u * s;
    majorRadius = U.length();
    minorRadius = V.length();
    majorAxis = majorRadius > 0.0 ? U / majorRadius : OdGeVector3d::kXAxis;
    if (minorRadius > 0.0) {
        minorAxis = V / minorRadius;
    } else {
        // A flattened ellipse has no direction left in V, so the minor axis is taken in the plane
        // of u and v, or as a perpendicular of the major axis when they span none.
        OdGeVector3d n = u.crossProduct(v);
        minorAxis = n.isZeroLength() ? majorAxis.perpVector().normal() : n.crossProduct(majorAxis).normal();
    }
}

OdGeCurve3d& OdGeEllipArc3d::transformBy(const OdGeMatrix3d& m) {
    OdGeVector3d u = m * (m_major * m_majorRadius), v = m * (m_minor * m_minorRadius);
    double shift;
    principalAxes(u, v, m_major, m_minor, m_majorRadius, m_minorRadius, shift);
    m_center = m * m_center;
    // Both angles move by the same shift, which keeps the sweep and gives every point its old
    // place along the arc; the start may become negative.
    m_start -= shift;
    m_end -= shift;
    return *this;
}

bool OdGeEllipArc3d::isClosed(const OdGeTol&) const { return m_end - m_start >= Oda2PI - 1e-12; }

// --- 2d

double OdGeLineSeg2d::paramOf(const OdGePoint2d& point) const {
    OdGeVector2d d = m_end - m_start;
    double l2 = d.lengthSqrd();
    if (l2 == 0.0) return 0.0;
    double t = (point - m_start).dotProduct(d) / l2;
    // The parameter is the fraction of the way along the segment, held to its ends: on (0,0) to
    // (4,0) the point (5,3) gives 1.25 and so 1.
    return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
}

double OdGeCircArc2d::sweep() const {
    // A clockwise arc is measured from its end to its start, so the sweep is positive either way;
    // equal angles mean a whole turn.
    double s = normalizeAngle(m_clockwise ? m_start - m_end : m_end - m_start);
    return s == 0.0 ? Oda2PI : s;
}

bool OdGeCircArc2d::containsAngle(double angle, double angleTol) const {
    double d = normalizeAngle(m_clockwise ? m_start - angle : angle - m_start);
    // The angle is measured from the start in the arc's own direction. One lying just before the
    // start comes out near a whole turn, which the second test accepts within the tolerance.
    return d <= sweep() + angleTol || d >= Oda2PI - angleTol;
}

OdGePoint2d OdGeCircArc2d::closestPointTo(const OdGePoint2d& point) const {
    OdGeVector2d w = point - m_center;
    // The centre is equally far from the whole arc and has no direction to project along, so the
    // start point is the answer.
    if (w.isZeroLength(OdGeTol(0.0, 0.0))) return startPoint();
    double a = std::atan2(w.y, w.x);
    if (containsAngle(a)) return pointAtAngle(a);
    OdGePoint2d s = startPoint(), e = endPoint();
    return s.distanceTo(point) <= e.distanceTo(point) ? s : e;
}
