// OdGeScale3d: scale factors along x, y and z (a block reference's scale).
#pragma once

#include "GeTol.h"

// Keeps three independent factors that start at 1, so a default scale changes nothing. Products
// work factor by factor, so their order does not matter, and comparisons use the vector part of
// the tolerance.
class OdGeMatrix3d;

class OdGeScale3d {
public:
    OdGeScale3d() = default;
    // Explicit, so that a bare number never turns into a scale unnoticed, as it otherwise could in
    // a comparison such as s == 2.0.
    explicit OdGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    OdGeScale3d(double xFactor, double yFactor, double zFactor) : sx(xFactor), sy(yFactor), sz(zFactor) {}

    static const OdGeScale3d kIdentity;

    OdGeScale3d& set(double xFactor, double yFactor, double zFactor) {
        sx = xFactor; sy = yFactor; sz = zFactor;
        return *this;
    }
    OdGeScale3d operator*(double s) const { return OdGeScale3d(sx * s, sy * s, sz * s); }
    OdGeScale3d operator*(const OdGeScale3d& s) const { return OdGeScale3d(sx * s.sx, sy * s.sy, sz * s.sz); }
    OdGeScale3d& operator*=(double s) { sx *= s; sy *= s; sz *= s; return *this; }
    double operator[](unsigned i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
    double& operator[](unsigned i) { return i == 0 ? sx : (i == 1 ? sy : sz); }
    // Signs count: (1,1,1) and (-1,1,1) differ.
    bool isEqualTo(const OdGeScale3d& s, const OdGeTol& tol = OdGeContext::gTol) const {
        return OdEqual(sx, s.sx, tol.equalVector()) && OdEqual(sy, s.sy, tol.equalVector()) &&
               OdEqual(sz, s.sz, tol.equalVector());
    }
    bool operator==(const OdGeScale3d& s) const { return isEqualTo(s); }
    bool operator!=(const OdGeScale3d& s) const { return !isEqualTo(s); }
    // True when the three factors are equal.
    bool isProportional(const OdGeTol& tol = OdGeContext::gTol) const {
        // Both tests are against sx: with a tolerance of 1, factors 5, 5.8 and 4.2 pass, though
        // the last two are 1.6 apart.
        return OdEqual(sx, sy, tol.equalVector()) && OdEqual(sx, sz, tol.equalVector());
    }
    void getMatrix(OdGeMatrix3d& m) const;

    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;
};
