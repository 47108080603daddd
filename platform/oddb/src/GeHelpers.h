// Geometry shared by the entities: entity coordinate systems (the arbitrary
// axis system of a normal), angles in them, arc extents, and the
// decomposition of a transformation's effect on a planar entity.
#pragma once

#include <cmath>

#include "GeExtents3d.h"
#include "GeMatrix3d.h"

namespace oddb {

inline bool isZAxis(const OdGeVector3d& n) { return n.x == 0.0 && n.y == 0.0 && n.z > 0.0; }

// The axes of the entity coordinate system of a normal.
inline void ocsAxes(const OdGeVector3d& normal, OdGeVector3d& xAxis, OdGeVector3d& yAxis) {
    if (isZAxis(normal)) {
        xAxis = OdGeVector3d::kXAxis;
        yAxis = OdGeVector3d::kYAxis;
        return;
    }
    OdGeVector3d n = normal.normal();
    xAxis = n.perpVector().normal();
    yAxis = n.crossProduct(xAxis).normal();
}

inline OdGePoint3d wcsToOcs(const OdGePoint3d& p, const OdGeVector3d& normal) {
    if (isZAxis(normal)) return p;
    OdGeVector3d ax, ay;
    ocsAxes(normal, ax, ay);
    OdGeVector3d n = normal.normal();
    OdGeVector3d v = p.asVector();
    return OdGePoint3d(v.dotProduct(ax), v.dotProduct(ay), v.dotProduct(n));
}

inline OdGePoint3d ocsToWcs(const OdGePoint3d& p, const OdGeVector3d& normal) {
    if (isZAxis(normal)) return p;
    OdGeVector3d ax, ay;
    ocsAxes(normal, ax, ay);
    OdGeVector3d n = normal.normal();
    return OdGePoint3d::kOrigin + ax * p.x + ay * p.y + n * p.z;
}

inline double normalizeAngle(double a) {
    a = std::fmod(a, Oda2PI);
    if (a < 0.0) a += Oda2PI;
    if (a >= Oda2PI) a -= Oda2PI;
    return a;
}

// The angle of a vector in the entity coordinate system of a normal.
inline double ocsAngle(const OdGeVector3d& v, const OdGeVector3d& normal) {
    OdGeVector3d ax, ay;
    ocsAxes(normal, ax, ay);
    return normalizeAngle(std::atan2(v.dotProduct(ay), v.dotProduct(ax)));
}

// The unit vector at an angle in the entity coordinate system of a normal.
inline OdGeVector3d ocsDirection(double angle, const OdGeVector3d& normal) {
    OdGeVector3d ax, ay;
    ocsAxes(normal, ax, ay);
    return ax * std::cos(angle) + ay * std::sin(angle);
}

// The point at an angle on a circle.
inline OdGePoint3d circlePoint(const OdGePoint3d& c, double r, const OdGeVector3d& normal, double angle) {
    return c + ocsDirection(angle, normal) * r;
}

// Extends a box by an arc counter-clockwise about the normal from start to
// end angle: its end points and the points where it turns on each world axis.
void addArcExtents(OdGeExtents3d& ext, const OdGePoint3d& c, double r, const OdGeVector3d& normal, double start,
                   double end);

// How a transformation carries a planar entity: the new normal (the
// normal transformed as a normal: by the inverse transpose, so that it
// stays perpendicular to the transformed plane), and whether the
// transformation mirrors within the plane.
OdGeVector3d transformNormal(const OdGeMatrix3d& m, const OdGeVector3d& normal);
bool mirrorsPlane(const OdGeMatrix3d& m);

}  // namespace oddb
