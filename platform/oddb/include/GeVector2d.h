// OdGeVector2d: a direction and length in a plane.
#pragma once

#include <cmath>

#include "GeTol.h"

// Holds a displacement as two plain doubles, with its arithmetic inline and its zero and unit
// tests made on the length against the vector part of a tolerance. The 2d point class builds on
// it: point differences arrive here as vectors, and their length serves as the distance between
// the points.
class OdGeMatrix2d;

class OdGeVector2d {
public:
    OdGeVector2d() = default;
    OdGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    static const OdGeVector2d kIdentity;
    static const OdGeVector2d kXAxis;
    static const OdGeVector2d kYAxis;

    OdGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
    double length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; the limit must then be squared too, so a
    // length of 5 is tested against 25.
    double lengthSqrd() const { return x * x + y * y; }
    // The angle from the x axis, in [0, 2pi).
    double angle() const;
    // The unsigned angle to another vector, in [0, pi].
    double angleTo(const OdGeVector2d& v) const;
    double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
    // A signed number, the z of the 3d cross product: positive when v lies counter-clockwise of
    // this vector, zero when they are parallel. (1,0) with (0,1) gives 1, and swapping them gives
    // -1.
    double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }
    OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gTol) const;
    OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gTol);
    // A quarter turn counter-clockwise with the length kept: (3,1) becomes (-1,3).
    OdGeVector2d perpVector() const { return OdGeVector2d(-y, x); }
    OdGeVector2d& rotateBy(double angle);
    OdGeVector2d& negate() { x = -x; y = -y; return *this; }
    OdGeVector2d& setLength(double len);
    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const { return length() <= tol.equalVector(); }
    bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }
    bool isEqualTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isParallelTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;

    OdGeVector2d operator+(const OdGeVector2d& v) const { return OdGeVector2d(x + v.x, y + v.y); }
    OdGeVector2d operator-(const OdGeVector2d& v) const { return OdGeVector2d(x - v.x, y - v.y); }
    OdGeVector2d operator-() const { return OdGeVector2d(-x, -y); }
    OdGeVector2d operator*(double s) const { return OdGeVector2d(x * s, y * s); }
    // The divisor is not checked: a zero s yields infinities or NaN, so callers rule it out first.
    OdGeVector2d operator/(double s) const { return OdGeVector2d(x / s, y / s); }
    OdGeVector2d& operator+=(const OdGeVector2d& v) { x += v.x; y += v.y; return *this; }
    OdGeVector2d& operator-=(const OdGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
    OdGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
    OdGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
    bool operator==(const OdGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const OdGeVector2d& v) const { return !isEqualTo(v); }
    double operator[](unsigned i) const { return i == 0 ? x : y; }
    double& operator[](unsigned i) { return i == 0 ? x : y; }

    double x = 0.0;
    double y = 0.0;
};

// Lets the number stand on the left; the member operator covers only v * s.
inline OdGeVector2d operator*(double s, const OdGeVector2d& v) { return v * s; }
