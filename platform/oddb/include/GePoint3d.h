// OdGePoint3d: a position in space.
#pragma once

#include "GePoint2d.h"
#include "GeVector3d.h"

// Holds a position in space, with the same split as in 2d: the difference of two points is a
// vector, and a vector moves a point. The matrix and plane classes are only declared here, which
// is enough for reference parameters. The plane's header itself reaches this one through
// GePlanarEnt.h, so including it here would make a circle.
class OdGeMatrix3d;
class OdGePlane;

class OdGePoint3d {
public:
    OdGePoint3d() = default;
    OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const OdGePoint3d kOrigin;

    OdGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
    double distanceTo(const OdGePoint3d& p) const { return (*this - p).length(); }
    // Measures the straight distance, not each coordinate: with a tolerance of 1, an offset of
    // (0.8, 0.8, 0) is about 1.13 long and does not match.
    bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const {
        return distanceTo(p) <= tol.equalPoint();
    }
    OdGeVector3d asVector() const { return OdGeVector3d(x, y, z); }
    // Drops z, so points directly above one another give the same result; the overload taking a
    // plane uses that plane's axes instead.
    OdGePoint2d convert2d() const { return OdGePoint2d(x, y); }
    OdGePoint3d& transformBy(const OdGeMatrix3d& m);
    OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& wrtPoint = kOrigin);
    OdGePoint3d& scaleBy(double factor, const OdGePoint3d& wrtPoint = kOrigin);
    OdGePoint3d& mirror(const OdGePlane& plane);
    // The 2d coordinates in the plane's own system, and back.
    OdGePoint2d convert2d(const OdGePlane& plane) const;

    OdGePoint3d operator+(const OdGeVector3d& v) const { return OdGePoint3d(x + v.x, y + v.y, z + v.z); }
    OdGePoint3d operator-(const OdGeVector3d& v) const { return OdGePoint3d(x - v.x, y - v.y, z - v.z); }
    // The vector runs from p to this point: (5,0,0) - (2,0,0) gives (3,0,0).
    OdGeVector3d operator-(const OdGePoint3d& p) const { return OdGeVector3d(x - p.x, y - p.y, z - p.z); }
    OdGePoint3d& operator+=(const OdGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    OdGePoint3d& operator-=(const OdGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    OdGePoint3d operator*(double s) const { return OdGePoint3d(x * s, y * s, z * s); }
    OdGePoint3d operator/(double s) const { return OdGePoint3d(x / s, y / s, z / s); }
    bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const OdGePoint3d& p) const { return !isEqualTo(p); }
    double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p);

typedef OdArray<OdGePoint3d> OdGePoint3dArray;
