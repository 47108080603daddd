// OdGePoint2d: a position in a plane.
#pragma once

#include "GeVector2d.h"
#include "OdArray.h"

// Holds a position as two plain doubles and keeps positions apart from displacements: subtracting
// two points gives a vector, adding a vector to a point gives a point, and no operator adds two
// points. Equality is a distance test, so its outcome depends on the tolerance in force.
class OdGePoint2d {
public:
    OdGePoint2d() = default;
    OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    static const OdGePoint2d kOrigin;

    OdGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
    double distanceTo(const OdGePoint2d& p) const { return (*this - p).length(); }
    bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const {
        return distanceTo(p) <= tol.equalPoint();
    }
    OdGeVector2d asVector() const { return OdGeVector2d(x, y); }
    OdGePoint2d& rotateBy(double angle, const OdGePoint2d& wrtPoint = kOrigin);
    OdGePoint2d& scaleBy(double factor, const OdGePoint2d& wrtPoint = kOrigin);

    OdGePoint2d operator+(const OdGeVector2d& v) const { return OdGePoint2d(x + v.x, y + v.y); }
    OdGePoint2d operator-(const OdGeVector2d& v) const { return OdGePoint2d(x - v.x, y - v.y); }
    OdGeVector2d operator-(const OdGePoint2d& p) const { return OdGeVector2d(x - p.x, y - p.y); }
    OdGePoint2d& operator+=(const OdGeVector2d& v) { x += v.x; y += v.y; return *this; }
    OdGePoint2d& operator-=(const OdGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
    OdGePoint2d operator*(double s) const { return OdGePoint2d(x * s, y * s); }
    // Equality within a tolerance does not chain: with a point tolerance of 1, x = 0, 0.8 and 1.6
    // match neighbour to neighbour, but the first and last differ.
    bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const OdGePoint2d& p) const { return !isEqualTo(p); }
    // Index 0 is x; every other index gives y, without a range check.
    double operator[](unsigned i) const { return i == 0 ? x : y; }
    double& operator[](unsigned i) { return i == 0 ? x : y; }

    double x = 0.0;
    double y = 0.0;
};

typedef OdArray<OdGePoint2d> OdGePoint2dArray;
