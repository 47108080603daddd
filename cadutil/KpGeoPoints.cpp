// KpGeo's angles and point constructions: normalising and measuring
// angles, polar points, midpoints, mirror images, feet of perpendiculars,
// and the views of points as the host's arrays of three doubles.
#include "KpGeo.h"

#include <cmath>

#include "GePlane.h"

namespace {

const double kPi = 3.141592653589793;
const double kInvPi = 0.3183098861837907;
const double kTwoPi = 6.283185307179586;

// The whole number of periods below the angle. The count is truncated
// toward zero and then stepped down once for negative angles; it is kept
// in a double so that an angle too large for an int still gives a number.
double periodsBelow(double angle, double periods, double period) {
    double n = std::trunc(periods);
    if (n * period > angle) n -= 1.0;
    return n;
}

// The angle counter-clockwise about Z from u to v; u and v are not zero.
double angleAboutZ(const OdGeVector3d& u, const OdGeVector3d& v) {
    double theta = u.angleTo(v);
    if (u.crossProduct(v).z < 0.0) return kTwoPi - theta;
    return theta;
}

OdGePoint3d lift(const OdGePoint2d& p) { return OdGePoint3d(p.x, p.y, 0.0); }

}  // namespace

KpGeo::~KpGeo() = default;

double KpGeo::FixAngle(double angle) { return angle - periodsBelow(angle, angle * kInvPi, kPi) * kPi; }

double KpGeo::Fix2Angle(double angle) { return angle - periodsBelow(angle, angle / kTwoPi, kTwoPi) * kTwoPi; }

double KpGeo::GetAngleInLines(OdGePoint3d a1, OdGePoint3d a2, OdGePoint3d b1, OdGePoint3d b2) {
    if (a2.isEqualTo(a1) || b2.isEqualTo(b1)) return 0.0;
    return angleAboutZ(a2 - a1, b2 - b1);
}

double KpGeo::GetAngleInLines(OdGePoint2d a1, OdGePoint2d a2, OdGePoint2d b1, OdGePoint2d b2) {
    return GetAngleInLines(lift(a1), lift(a2), lift(b1), lift(b2));
}

double KpGeo::GetAngelToHor(OdGePoint3d from, OdGePoint3d to) {
    if (from.isEqualTo(to)) return 0.0;
    OdGeVector3d d = to - from;
    double theta = OdGeVector3d::kXAxis.angleTo(d);
    return d.y < 0.0 ? kTwoPi - theta : theta;
}

double KpGeo::GetAngelToHor(OdGePoint2d from, OdGePoint2d to) { return GetAngelToHor(lift(from), lift(to)); }

bool KpGeo::IsClockWise(OdGePoint3d p1, OdGePoint3d p2, OdGePoint3d p3) {
    double turn = (p2.x - p1.x) * (p3.y - p2.y) - (p2.y - p1.y) * (p3.x - p2.x);
    return turn < 0.0;
}

OdGePoint3d KpGeo::Trans2dTo3d(OdGePoint2d point, double z) {
    double xyz[3];
    Trans2dToPt(xyz, point, z);
    return OdGePoint3d(xyz[0], xyz[1], xyz[2]);
}

void KpGeo::Trans2dToPt(double (&out)[3], OdGePoint2d point, double z) {
    out[0] = point.x;
    out[1] = point.y;
    out[2] = z;
}

OdGePoint3d KpGeo::Polar(OdGePoint3d base, double angle, double distance) {
    return OdGePoint3d(base.x + distance * std::cos(angle), base.y + distance * std::sin(angle), base.z);
}

OdGePoint2d KpGeo::Polar(OdGePoint2d base, double angle, double distance) {
    return OdGePoint2d(base.x + distance * std::cos(angle), base.y + distance * std::sin(angle));
}

OdGePoint3d KpGeo::Mid(OdGePoint3d a, OdGePoint3d b) {
    return OdGePoint3d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
}

OdGePoint3d KpGeo::Mirror(OdGePoint3d p, OdGePoint3d planePoint, OdGeVector3d normal) {
    return p.mirror(OdGePlane(planePoint, normal));
}

OdGePoint3d KpGeo::Mirror(OdGePoint3d p, OdGePoint3d a, OdGePoint3d b, OdGeVector3d normal) {
    return p.mirror(OdGePlane(a, a - b, normal));
}

OdGePoint3d KpGeo::Mirror(OdGePoint3d p, OdGePoint3d origin, OdGeVector3d u, OdGeVector3d v) {
    return p.mirror(OdGePlane(origin, u, v));
}

double KpGeo::GetUprightPoint(OdGePoint3d& foot, OdGePoint3d a, OdGePoint3d b, OdGePoint3d p) {
    OdGeVector3d d = b - a;
    if (d.length() == 0.0) {
        foot = a;
        return p.distanceTo(a);
    }
    // Where the line meets the plane through p perpendicular to it.
    foot = a + d * ((p - a).dotProduct(d) / d.dotProduct(d));
    return p.distanceTo(foot);
}

// The views rely on the classes holding their coordinates as consecutive
// doubles, x first, as the host's arrays do.
namespace {
template <class To, class From>
To& sameStorage(const From* from) {
    static_assert(sizeof(OdGePoint3d) == 3 * sizeof(double) && sizeof(OdGeVector3d) == 3 * sizeof(double) &&
                      sizeof(OdGePoint2d) == 2 * sizeof(double) && sizeof(OdGeVector2d) == 2 * sizeof(double),
                  "the geometry classes must be plain coordinates");
    return *reinterpret_cast<To*>(const_cast<From*>(from));
}
}  // namespace

double* KpGeo::asDblArray(const OdGePoint2d& point) { return &sameStorage<double>(&point); }
double* KpGeo::asDblArray(const OdGePoint3d& point) { return &sameStorage<double>(&point); }
double* KpGeo::asDblArray(const OdGeVector2d& vector) { return &sameStorage<double>(&vector); }
double* KpGeo::asDblArray(const OdGeVector3d& vector) { return &sameStorage<double>(&vector); }
OdGePoint2d& KpGeo::asPnt2d(const double* values) { return sameStorage<OdGePoint2d>(values); }
OdGePoint3d& KpGeo::asPnt3d(const double* values) { return sameStorage<OdGePoint3d>(values); }
OdGeVector2d& KpGeo::asVec2d(const double* values) { return sameStorage<OdGeVector2d>(values); }
OdGeVector3d& KpGeo::asVec3d(const double* values) { return sameStorage<OdGeVector3d>(values); }
