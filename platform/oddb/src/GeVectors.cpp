// Points and vectors of the geometry classes.
#include <cmath>

#include "GeMatrix3d.h"
#include "GePlane.h"
#include "GePoint3d.h"

// Does the arithmetic of 2d and 3d points and vectors: angles, lengths, turning, scaling and
// comparison within a tolerance. The methods that change an object work in place and return it, so
// calls can be chained, while normal works on a copy. Direction tests normalize both vectors
// first, so equalVector serves twice: as the length a vector must exceed to be normalized, and as
// the limit for the result. 3d rotation, mirroring and transformation go through the two matrix
// products at the end, which differ in that only points are translated.
OdGeTol OdGeContext::gTol(1e-10, 1e-10);
double OdGeContext::gZeroTol = 1e-10;

const OdGeVector2d OdGeVector2d::kIdentity(0.0, 0.0);
const OdGeVector2d OdGeVector2d::kXAxis(1.0, 0.0);
const OdGeVector2d OdGeVector2d::kYAxis(0.0, 1.0);
const OdGePoint2d OdGePoint2d::kOrigin(0.0, 0.0);
const OdGeVector3d OdGeVector3d::kIdentity(0.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kXAxis(1.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kYAxis(0.0, 1.0, 0.0);
const OdGeVector3d OdGeVector3d::kZAxis(0.0, 0.0, 1.0);
const OdGePoint3d OdGePoint3d::kOrigin(0.0, 0.0, 0.0);

// --- 2d

double OdGeVector2d::angle() const {
    // atan2 gives -pi to pi; negative results are raised by a full turn, so (0, -1) gives 3pi/2
    // instead of -pi/2.
    double a = std::atan2(y, x);
    return a < 0.0 ? a + Oda2PI : a;
}

double OdGeVector2d::angleTo(const OdGeVector2d& v) const {
    double d = length() * v.length();
    if (d == 0.0) return 0.0;
    double c = dotProduct(v) / d;
    // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos would return
    // NaN.
    if (c > 1.0) c = 1.0;
    if (c < -1.0) c = -1.0;
    return std::acos(c);
}

OdGeVector2d OdGeVector2d::normal(const OdGeTol& tol) const {
    OdGeVector2d v(*this);
    return v.normalize(tol);
}

// A vector no longer than the tolerance is left as it is, so callers cannot count on unit length
// afterwards.
OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol) {
    double l = length();
    if (l > tol.equalVector()) {
        x /= l;
        y /= l;
    }
    return *this;
}

OdGeVector2d& OdGeVector2d::rotateBy(double a) {
    double c = std::cos(a), s = std::sin(a);
    // The new x waits in nx because the y line still needs the old one.
    double nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
    return *this;
}

OdGeVector2d& OdGeVector2d::setLength(double len) {
    double l = length();
    // A zero vector has no direction to stretch and stays zero. A negative len reverses the
    // vector: (3, 4) set to -5 becomes (-3, -4).
    if (l > 0.0) *this *= len / l;
    return *this;
}

bool OdGeVector2d::isEqualTo(const OdGeVector2d& v, const OdGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

// The cross product of unit vectors is the sine of their angle, so opposite vectors pass too, and
// so does a zero vector against (1, 0).
bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTol& tol) const {
    OdGeVector2d a = normal(tol), b = v.normal(tol);
    return std::fabs(a.crossProduct(b)) <= tol.equalVector();
}

// Unlike isParallelTo this refuses opposite vectors: (1, 0) and (-2, 0) normalize to points 2
// apart.
bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol) const {
    return normal(tol).isEqualTo(v.normal(tol), tol);
}

OdGePoint2d& OdGePoint2d::rotateBy(double a, const OdGePoint2d& wrt) {
    OdGeVector2d v = *this - wrt;
    v.rotateBy(a);
    *this = wrt + v;
    return *this;
}

OdGePoint2d& OdGePoint2d::scaleBy(double f, const OdGePoint2d& wrt) {
    *this = wrt + (*this - wrt) * f;
    return *this;
}

// --- 3d

double OdGeVector3d::angleTo(const OdGeVector3d& v) const {
    // atan2 of the cross and dot products keeps precision at small angles.
    double s = crossProduct(v).length();
    double c = dotProduct(v);
    // Needed for zero vectors: with a dot product of -0.0, atan2 would return pi.
    if (s == 0.0 && c == 0.0) return 0.0;
    return std::atan2(s, c);
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const {
    double a = angleTo(v);
    // The cross product points against reference when the turn from this to v is clockwise about
    // it. From y to x about z, pi/2 thus becomes 3pi/2.
    if (crossProduct(v).dotProduct(reference) < 0.0) a = Oda2PI - a;
    // Taking a tiny angle from a full turn can round to the full turn itself, which is brought
    // back to 0.
    if (a >= Oda2PI) a -= Oda2PI;
    return a;
}

OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const {
    OdGeVector3d v(*this);
    return v.normalize(tol);
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol) {
    double l = length();
    if (l > tol.equalVector()) {
        x /= l;
        y /= l;
        z /= l;
    }
    return *this;
}

OdGeVector3d OdGeVector3d::perpVector() const {
    // The arbitrary-axis choice of DXF, so that a perpendicular vector of a
    // normal is the x axis of that normal's entity coordinate system.
    const double limit = 1.0 / 64.0;
    OdGeVector3d n = normal();
    // Near the z axis the product with z would almost vanish, so y is used. The test uses the unit
    // copy but the product the original, so the result need not be a unit vector: (0, 0, 2) gives
    // (2, 0, 0).
    if (std::fabs(n.x) < limit && std::fabs(n.y) < limit) return OdGeVector3d::kYAxis.crossProduct(*this);
    return OdGeVector3d::kZAxis.crossProduct(*this);
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis) {
    *this = OdGeMatrix3d::rotation(angle, axis) * (*this);
    return *this;
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& m) {
    *this = m * (*this);
    return *this;
}

OdGeVector3d& OdGeVector3d::setLength(double len) {
    double l = length();
    if (l > 0.0) *this *= len / l;
    return *this;
}

bool OdGeVector3d::isEqualTo(const OdGeVector3d& v, const OdGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const {
    OdGeVector3d a = normal(tol), b = v.normal(tol);
    return a.crossProduct(b).length() <= tol.equalVector();
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol) const {
    return normal(tol).isEqualTo(v.normal(tol), tol);
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const {
    OdGeVector3d a = normal(tol), b = v.normal(tol);
    return std::fabs(a.dotProduct(b)) <= tol.equalVector();
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& m) {
    *this = m * (*this);
    return *this;
}

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& wrt) {
    *this = OdGeMatrix3d::rotation(angle, axis, wrt) * (*this);
    return *this;
}

OdGePoint3d& OdGePoint3d::scaleBy(double f, const OdGePoint3d& wrt) {
    *this = wrt + (*this - wrt) * f;
    return *this;
}

OdGePoint3d& OdGePoint3d::mirror(const OdGePlane& plane) {
    *this = OdGeMatrix3d::mirroring(plane) * (*this);
    return *this;
}

OdGePoint2d OdGePoint3d::convert2d(const OdGePlane& plane) const { return plane.paramOf(*this); }

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p) {
    const auto& e = m.entry;
    double x = e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3];
    double y = e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3];
    double z = e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3];
    double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
    // An affine matrix gives w = 1 and needs no division; w = 0 cannot be divided by, so the
    // coordinates are returned undivided.
    if (w != 1.0 && w != 0.0) return OdGePoint3d(x / w, y / w, z / w);
    return OdGePoint3d(x, y, z);
}

// The fourth column and the bottom row are left out, so a translation does not alter a direction.
OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v) {
    const auto& e = m.entry;
    return OdGeVector3d(e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
                        e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z);
}
