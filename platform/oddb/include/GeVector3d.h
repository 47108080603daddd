// OdGeVector3d: a direction and length in space.
#pragma once

#include <cmath>

#include "GeVector2d.h"
#include "OdArray.h"

// Holds a displacement in space, with the component arithmetic inline and the angle, rotation and
// matrix operations only declared. Methods returning a reference, such as normalize and negate,
// can be chained, while const ones such as normal leave the vector as it is. The 3d point class
// takes its differences and distances from here.
class OdGeMatrix3d;

class OdGeVector3d {
public:
    OdGeVector3d() = default;
    OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const OdGeVector3d kIdentity;
    static const OdGeVector3d kXAxis;
    static const OdGeVector3d kYAxis;
    static const OdGeVector3d kZAxis;

    OdGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
    double length() const { return std::sqrt(x * x + y * y + z * z); }
    double lengthSqrd() const { return x * x + y * y + z * z; }
    // Zero for perpendicular vectors and negative when the angle exceeds a right angle: (1,2,3)
    // with (4,-5,6) gives 4 - 10 + 18 = 12.
    double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    // Right-handed, so x cross y gives z, and swapping the operands negates the result. Its length
    // is the product of both lengths and the sine of the angle, hence zero for parallel vectors.
    OdGeVector3d crossProduct(const OdGeVector3d& v) const {
        return OdGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    // The unsigned angle to another vector, in [0, pi].
    double angleTo(const OdGeVector3d& v) const;
    // The angle to v counter-clockwise about reference, in [0, 2pi).
    double angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const;
    OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const;
    OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol);
    // A vector perpendicular to this one (the arbitrary-axis choice).
    OdGeVector3d perpVector() const;
    OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
    OdGeVector3d& transformBy(const OdGeMatrix3d& m);
    OdGeVector3d& negate() { x = -x; y = -y; z = -z; return *this; }
    OdGeVector3d& setLength(double len);
    // Drops z, so a vector along z such as (0,0,5) becomes a zero vector; test the result before
    // normalizing it.
    OdGeVector2d convert2d() const { return OdGeVector2d(x, y); }

    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const { return length() <= tol.equalVector(); }
    bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const {
        // The tolerance applies to the length, not its square: at 0.01 a length of 1.005 passes,
        // while its square, 1.010025, would not.
        return std::fabs(length() - 1.0) <= tol.equalVector();
    }
    bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;

    OdGeVector3d operator+(const OdGeVector3d& v) const { return OdGeVector3d(x + v.x, y + v.y, z + v.z); }
    OdGeVector3d operator-(const OdGeVector3d& v) const { return OdGeVector3d(x - v.x, y - v.y, z - v.z); }
    OdGeVector3d operator-() const { return OdGeVector3d(-x, -y, -z); }
    OdGeVector3d operator*(double s) const { return OdGeVector3d(x * s, y * s, z * s); }
    OdGeVector3d operator/(double s) const { return OdGeVector3d(x / s, y / s, z / s); }
    OdGeVector3d& operator+=(const OdGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    OdGeVector3d& operator-=(const OdGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    // s is a copy, so v *= v.x scales all three by the old x: (2,3,4) becomes (4,6,8). Taken by
    // reference, s would change after the first product.
    OdGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
    OdGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
    bool operator==(const OdGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const OdGeVector3d& v) const { return !isEqualTo(v); }
    double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline OdGeVector3d operator*(double s, const OdGeVector3d& v) { return v * s; }
OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v);

// The typedef stands here because the methods of curves and other classes need it;
// GeVector3dArray.h merely includes this header.
typedef OdArray<OdGeVector3d> OdGeVector3dArray;
