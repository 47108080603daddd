// OdGeMatrix3d, OdGeScale3d, OdGeExtents3d and OdGePlane.
#include "GeMatrix3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "GeExtents3d.h"
#include "GePlane.h"
#include "GeScale3d.h"

const OdGeMatrix3d OdGeMatrix3d::kIdentity;
const OdGeScale3d OdGeScale3d::kIdentity(1.0, 1.0, 1.0);
const OdGeExtents3d OdGeExtents3d::kInvalid;

OdGeMatrix3d::OdGeMatrix3d() { setToIdentity(); }

// Every setTo method starts from here or overwrites the whole matrix, so nothing of the earlier
// contents survives in it.
OdGeMatrix3d& OdGeMatrix3d::setToIdentity() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
    return *this;
}

bool OdGeMatrix3d::isIdentity(const OdGeTol& tol) const { return isEqualTo(kIdentity, tol); }

// Translations sit in the last column, so points are columns and the right factor acts first. A
// translation by (5, 0, 0) times a scaling by 2 takes x = 1 to 2 and then to 7; the other order
// gives 12.
OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& m) const {
    OdGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += entry[i][k] * m.entry[k][j];
            r.entry[i][j] = s;
        }
    return r;
}

// The product is built in a separate matrix before it is assigned, so the argument may be this
// very matrix. The left factor acts after the transformation already held here, the right factor
// of postMultBy before it.
OdGeMatrix3d& OdGeMatrix3d::preMultBy(const OdGeMatrix3d& left) { return *this = left * (*this); }
OdGeMatrix3d& OdGeMatrix3d::postMultBy(const OdGeMatrix3d& right) { return *this = (*this) * right; }
OdGeMatrix3d& OdGeMatrix3d::setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b) { return *this = a * b; }

double OdGeMatrix3d::det() const {
    // The determinant of the 4x4 matrix by cofactors of the last row, which
    // is (0, 0, 0, 1) for every affine transformation.
    const auto& m = entry;
    // The 3x3 determinant of the first three rows over the columns chosen. Both the affine
    // shortcut and the general expansion use it.
    auto det3 = [&](int c0, int c1, int c2) {
        return m[0][c0] * (m[1][c1] * m[2][c2] - m[1][c2] * m[2][c1]) -
               m[0][c1] * (m[1][c0] * m[2][c2] - m[1][c2] * m[2][c0]) +
               m[0][c2] * (m[1][c0] * m[2][c1] - m[1][c1] * m[2][c0]);
    };
    if (m[3][0] == 0.0 && m[3][1] == 0.0 && m[3][2] == 0.0) return m[3][3] * det3(0, 1, 2);
    double r = 0.0;
    // General case: expansion along the last row.
    auto minor3 = [&](int skipCol) {
        int cols[3], n = 0;
        for (int c = 0; c < 4; ++c)
            if (c != skipCol) cols[n++] = c;
        return det3(cols[0], cols[1], cols[2]);
    };
    for (int c = 0; c < 4; ++c) {
        // The sign is that of row 3 plus column c: minus for columns 0 and 2, plus for 1 and 3.
        double sign = ((3 + c) % 2 == 0) ? 1.0 : -1.0;
        r += sign * m[3][c] * minor3(c);
    }
    return r;
}

// The work array holds the matrix on the left and the identity on the right. The row operations
// that turn the left half into the identity turn the right half into the inverse.
OdGeMatrix3d OdGeMatrix3d::inverse() const {
    // Gauss-Jordan elimination with partial pivoting.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = entry[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        // A singular matrix gives the identity, which is also the inverse of the identity, so the
        // result alone does not tell a caller that there was no inverse.
        if (std::fabs(a[p][c]) < 1e-300) return kIdentity;  // singular: no inverse
        if (p != c)
            for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
        // The pivot is copied first, because the loop below overwrites a[c][c] with 1 while the
        // rest of the row still has to be divided by the old value.
        double d = a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] /= d;
        // Rows above the pivot are cleared as well as those below, so no back substitution is
        // needed afterwards.
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            double f = a[r][c];
            if (f == 0.0) continue;
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
        }
    }
    OdGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.entry[i][j] = a[i][j + 4];
    return r;
}

OdGeMatrix3d& OdGeMatrix3d::invert() { return *this = inverse(); }

// The limit is absolute and the determinant grows with the cube of a uniform scale. With a point
// tolerance of 1e-6 the limit is 1e-8, so a scaling by 0.001, with determinant 1e-9, counts as
// singular.
bool OdGeMatrix3d::isSingular(const OdGeTol& tol) const { return std::fabs(det()) <= tol.equalPoint() * 1e-2; }

OdGeMatrix3d& OdGeMatrix3d::transposeIt() {
    // Starting j after i swaps each pair once; a full loop would swap it twice and leave the
    // matrix as it was.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) std::swap(entry[i][j], entry[j][i]);
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::transpose() const {
    OdGeMatrix3d r(*this);
    return r.transposeIt();
}

// The translation column is held to the vector tolerance like every other entry, not to the point
// tolerance.
bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector()) return false;
    return true;
}

// The columns are the images of the world axes. They must be non-zero and mutually perpendicular,
// but may differ in length and may form a left-handed system, so a mirroring passes too.
bool OdGeMatrix3d::isScaledOrtho(const OdGeTol& tol) const {
    OdGeVector3d x = getCsXAxis(), y = getCsYAxis(), z = getCsZAxis();
    if (x.isZeroLength(tol) || y.isZeroLength(tol) || z.isZeroLength(tol)) return false;
    return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool OdGeMatrix3d::isUniScaledOrtho(const OdGeTol& tol) const {
    if (!isScaledOrtho(tol)) return false;
    double lx = getCsXAxis().length(), ly = getCsYAxis().length(), lz = getCsZAxis().length();
    // The relative part lets large scales differ by rounding, and the vector tolerance covers
    // small ones.
    double t = 1e-9 * std::max(lx, std::max(ly, lz)) + tol.equalVector();
    return std::fabs(lx - ly) <= t && std::fabs(lx - lz) <= t;
}

// The length of the longest axis image: 3 for a scaling by (2, 3, 1). Being a length, it does not
// show a mirroring.
double OdGeMatrix3d::scale() const {
    return std::max(getCsXAxis().length(), std::max(getCsYAxis().length(), getCsZAxis().length()));
}

// Only the last column changes; a rotation or scale already set is kept, whereas setToTranslation
// discards it.
OdGeMatrix3d& OdGeMatrix3d::setTranslation(const OdGeVector3d& v) {
    entry[0][3] = v.x;
    entry[1][3] = v.y;
    entry[2][3] = v.z;
    return *this;
}

OdGeVector3d OdGeMatrix3d::translation() const { return OdGeVector3d(entry[0][3], entry[1][3], entry[2][3]); }

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& v) {
    setToIdentity();
    return setTranslation(v);
}

OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axisIn, const OdGePoint3d& center) {
    setToIdentity();
    OdGeVector3d a = axisIn.normal();
    // Without a direction there is nothing to turn about, and the matrix stays the identity.
    if (a.isZeroLength()) return *this;
    double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    // Exact values for quarter turns, so that rotating by pi/2 gives clean axes.
    if (std::fabs(c) < 1e-15) c = 0.0;
    if (std::fabs(s) < 1e-15) s = 0.0;
    // This has to follow the rounding of c, so that t and c still add up to 1 in the entries
    // below. For a quarter turn about z the upper left block becomes exactly (0, -1), (1, 0).
    t = 1.0 - c;
    double x = a.x, y = a.y, z = a.z;
    entry[0][0] = t * x * x + c;
    entry[0][1] = t * x * y - s * z;
    entry[0][2] = t * x * z + s * y;
    entry[1][0] = t * x * y + s * z;
    entry[1][1] = t * y * y + c;
    entry[1][2] = t * y * z - s * x;
    entry[2][0] = t * x * z - s * y;
    entry[2][1] = t * y * z + s * x;
    entry[2][2] = t * z * z + c;
    // Keep the center fixed: p' = R (p - c) + c.
    OdGeVector3d cv = center.asVector();
    // For the centre (1, 0, 0) and a quarter turn about z, rc is (0, 1, 0) and the translation (1,
    // -1, 0), which brings the centre back to (1, 0, 0).
    OdGeVector3d rc = (*this) * cv;
    setTranslation(cv - rc);
    return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double f, const OdGePoint3d& center) {
    return setToScaling(OdGeScale3d(f, f, f), center);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(const OdGeScale3d& s, const OdGePoint3d& center) {
    setToIdentity();
    entry[0][0] = s.sx;
    entry[1][1] = s.sy;
    entry[2][2] = s.sz;
    // This translation keeps the centre fixed: x' = s x + c (1 - s). With c = 10 and s = 2 it is
    // -10, so 10 stays at 10 and 12 goes to 14.
    entry[0][3] = center.x * (1.0 - s.sx);
    entry[1][3] = center.y * (1.0 - s.sy);
    entry[2][3] = center.z * (1.0 - s.sz);
    return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePlane& plane) {
    // p' = p - 2 ((p - o) . n) n
    setToIdentity();
    OdGeVector3d n = plane.normal().normal();
    // The offset of the plane from the world origin along n. For the plane z = 5 the matrix gets
    // -1 on the z diagonal and 10 as translation, so z = 7 goes to 3.
    double d = plane.pointOnPlane().asVector().dotProduct(n);
    double nn[3] = {n.x, n.y, n.z};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) entry[i][j] = (i == j ? 1.0 : 0.0) - 2.0 * nn[i] * nn[j];
        entry[i][3] = 2.0 * d * nn[i];
    }
    return *this;
}

// Each point goes to 2c - p, so the centre stays and the origin lands at 2c. With three axes
// reversed the determinant is -1, and the handedness changes.
OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePoint3d& p) {
    setToIdentity();
    for (int i = 0; i < 3; ++i) entry[i][i] = -1.0;
    setTranslation(p.asVector() * 2.0);
    return *this;
}

// Being a rotation, this keeps the determinant at +1, unlike the mirrorings in a plane or a point.
OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePoint3d& linePoint, const OdGeVector3d& lineDirection) {
    // A half turn about the line.
    return setToRotation(OdaPI, lineDirection, linePoint);
}

// The axes become the columns just as given, neither normalized nor checked. Long or skew axes
// therefore give a matrix that scales or shears, and dependent ones a singular matrix.
OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& o, const OdGeVector3d& x, const OdGeVector3d& y,
                                           const OdGeVector3d& z) {
    setToIdentity();
    const OdGeVector3d* axes[3] = {&x, &y, &z};
    for (int c = 0; c < 3; ++c) {
        entry[0][c] = axes[c]->x;
        entry[1][c] = axes[c]->y;
        entry[2][c] = axes[c]->z;
    }
    setTranslation(o.asVector());
    return *this;
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& o, OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z) const {
    o = getCsOrigin();
    x = getCsXAxis();
    y = getCsYAxis();
    z = getCsZAxis();
}

OdGePoint3d OdGeMatrix3d::getCsOrigin() const { return OdGePoint3d(entry[0][3], entry[1][3], entry[2][3]); }
OdGeVector3d OdGeMatrix3d::getCsXAxis() const { return OdGeVector3d(entry[0][0], entry[1][0], entry[2][0]); }
OdGeVector3d OdGeMatrix3d::getCsYAxis() const { return OdGeVector3d(entry[0][1], entry[1][1], entry[2][1]); }
OdGeVector3d OdGeMatrix3d::getCsZAxis() const { return OdGeVector3d(entry[0][2], entry[1][2], entry[2][2]); }

OdGeMatrix3d& OdGeMatrix3d::setToAlignCoordSys(const OdGePoint3d& fo, const OdGeVector3d& fx, const OdGeVector3d& fy,
                                               const OdGeVector3d& fz, const OdGePoint3d& to, const OdGeVector3d& tx,
                                               const OdGeVector3d& ty, const OdGeVector3d& tz) {
    OdGeMatrix3d from, toM;
    from.setCoordSystem(fo, fx, fy, fz);
    toM.setCoordSystem(to, tx, ty, tz);
    // The inverse takes a world point to its coordinates in the first system, and toM places the
    // same coordinates in the second. The axes of the first system must be independent, since
    // inverse() gives the identity for a singular matrix.
    return *this = toM * from.inverse();
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normal) {
    OdGeVector3d n = normal.normal();
    // perpVector alone decides how the axes lie within the plane. Taking y as n x x makes x, y, n
    // right-handed, so the matrix is a rotation and not a mirroring.
    OdGeVector3d ax = n.perpVector().normal();
    OdGeVector3d ay = n.crossProduct(ax).normal();
    return setCoordSystem(OdGePoint3d::kOrigin, ax, ay, n);
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normal) {
    // The transpose serves as the inverse only because this call leaves the origin at zero; a
    // translation would end up in the bottom row.
    setToPlaneToWorld(normal);
    // The plane-to-world matrix is a rotation: its inverse is its transpose.
    return transposeIt();
}

// The static makers set up a temporary and return it by value, because the reference that the
// setTo methods return ends with that temporary.
OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& v) { return OdGeMatrix3d().setToTranslation(v); }
OdGeMatrix3d OdGeMatrix3d::rotation(double a, const OdGeVector3d& axis, const OdGePoint3d& c) {
    return OdGeMatrix3d().setToRotation(a, axis, c);
}
OdGeMatrix3d OdGeMatrix3d::scaling(double f, const OdGePoint3d& c) { return OdGeMatrix3d().setToScaling(f, c); }
OdGeMatrix3d OdGeMatrix3d::scaling(const OdGeScale3d& s, const OdGePoint3d& c) {
    return OdGeMatrix3d().setToScaling(s, c);
}
OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlane& p) { return OdGeMatrix3d().setToMirroring(p); }
OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePoint3d& p) { return OdGeMatrix3d().setToMirroring(p); }
OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePoint3d& p, const OdGeVector3d& d) {
    return OdGeMatrix3d().setToMirroring(p, d);
}
OdGeMatrix3d OdGeMatrix3d::alignCoordSys(const OdGePoint3d& fo, const OdGeVector3d& fx, const OdGeVector3d& fy,
                                         const OdGeVector3d& fz, const OdGePoint3d& to, const OdGeVector3d& tx,
                                         const OdGeVector3d& ty, const OdGeVector3d& tz) {
    return OdGeMatrix3d().setToAlignCoordSys(fo, fx, fy, fz, to, tx, ty, tz);
}
OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& n) { return OdGeMatrix3d().setToPlaneToWorld(n); }
OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& n) { return OdGeMatrix3d().setToWorldToPlane(n); }

// --- OdGeScale3d

void OdGeScale3d::getMatrix(OdGeMatrix3d& m) const { m.setToScaling(*this); }

// --- OdGeExtents3d

OdGeExtents3d& OdGeExtents3d::comparingSet(const OdGePoint3d& a, const OdGePoint3d& b) {
    // The points may be any two opposite corners, as the smaller and the larger coordinate are
    // picked on each axis separately.
    m_min.set(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    m_max.set(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    return *this;
}

OdGeExtents3d& OdGeExtents3d::addPoint(const OdGePoint3d& p) {
    // The first point replaces both corners, so the values that mark an empty box never enter the
    // minimum and maximum below.
    if (!isValidExtents()) {
        m_min = m_max = p;
        return *this;
    }
    m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
    m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
    return *this;
}

OdGeExtents3d& OdGeExtents3d::addPoints(const OdGePoint3dArray& points) {
    for (const auto& p : points) addPoint(p);
    return *this;
}

OdGeExtents3d& OdGeExtents3d::addExt(const OdGeExtents3d& other) {
    // The corners of an empty box are not points of anything, so adding them would spoil this box.
    if (!other.isValidExtents()) return *this;
    addPoint(other.m_min);
    addPoint(other.m_max);
    return *this;
}

OdGeExtents3d& OdGeExtents3d::expandBy(const OdGeVector3d& v) {
    // Both moved corners are computed before either is added, since addPoint changes m_min and
    // m_max. The result covers the box and its moved copy: 0 to 1 along x, expanded by 2, becomes
    // 0 to 3, and by -2 becomes -2 to 1.
    OdGePoint3d a = m_min + v, b = m_max + v;
    addPoint(a);
    addPoint(b);
    return *this;
}

OdGeExtents3d& OdGeExtents3d::transformBy(const OdGeMatrix3d& m) {
    if (!isValidExtents()) return *this;
    OdGeExtents3d r;
    // The three bits of i choose the low or high value on each axis, which visits all eight
    // corners. Two would not do, since a rotation can bring other corners to the extremes. The new
    // box encloses the turned box, so it can grow: a unit square turned by 45 degrees about z gets
    // sides of about 1.414, and turning back does not shrink it.
    for (int i = 0; i < 8; ++i) {
        OdGePoint3d p((i & 1) ? m_max.x : m_min.x, (i & 2) ? m_max.y : m_min.y, (i & 4) ? m_max.z : m_min.z);
        r.addPoint(m * p);
    }
    return *this = r;
}

bool OdGeExtents3d::contains(const OdGePoint3d& p, const OdGeTol& tol) const {
    double t = tol.equalPoint();
    return p.x >= m_min.x - t && p.x <= m_max.x + t && p.y >= m_min.y - t && p.y <= m_max.y + t &&
           p.z >= m_min.z - t && p.z <= m_max.z + t;
}

bool OdGeExtents3d::contains(const OdGeExtents3d& e, const OdGeTol& tol) const {
    // Both boxes are aligned to the axes, so the two extreme corners stand for all the others.
    return contains(e.m_min, tol) && contains(e.m_max, tol);
}

bool OdGeExtents3d::isDisjoint(const OdGeExtents3d& e, const OdGeTol& tol) const {
    double t = tol.equalPoint();
    // A gap wider than the tolerance on a single axis is enough to separate the boxes. Boxes that
    // touch, or lie apart by no more than the tolerance, are not disjoint.
    return e.m_min.x > m_max.x + t || e.m_max.x < m_min.x - t || e.m_min.y > m_max.y + t ||
           e.m_max.y < m_min.y - t || e.m_min.z > m_max.z + t || e.m_max.z < m_min.z - t;
}

// --- OdGePlane

// Spelled out: the axis constants of another source may not exist yet when
// these are made.
const OdGePlane OdGePlane::kXYPlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
// The order of the axes fixes the side the normal points to: y x z gives +x here, and z x x gives
// +y for the next plane.
const OdGePlane OdGePlane::kYZPlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
const OdGePlane OdGePlane::kZXPlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0));

OdGePlane::OdGePlane() = default;
OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal) { set(origin, normal); }
OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v) { set(origin, u, v); }

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal) {
    m_origin = origin;
    m_normal = normal.normal();
    // The normal leaves the direction of u open; perpVector settles it, and with it the origin of
    // angles and the parameters that paramOf returns.
    m_u = m_normal.perpVector().normal();
    m_v = m_normal.crossProduct(m_u).normal();
    return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v) {
    m_origin = origin;
    m_u = u.normal();
    // Here v only helps to fix the plane, so it must not be parallel to u. The stored m_v is made
    // perpendicular afterwards: u = (1, 0, 0) and v = (1, 1, 0) give m_v = (0, 1, 0).
    m_normal = u.crossProduct(v).normal();
    m_v = m_normal.crossProduct(m_u).normal();
    return *this;
}

void OdGePlane::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const {
    origin = m_origin;
    u = m_u;
    v = m_v;
}

// The part of d along the normal is dropped, so a point off the plane gets the parameters of its
// foot on it.
OdGePoint2d OdGePlane::paramOf(const OdGePoint3d& p) const {
    OdGeVector3d d = p - m_origin;
    return OdGePoint2d(d.dotProduct(m_u), d.dotProduct(m_v));
}

double OdGePlane::distanceTo(const OdGePoint3d& p) const { return std::fabs(signedDistanceTo(p)); }

bool OdGePlane::project(const OdGePoint3d& p, const OdGeVector3d& direction, OdGePoint3d& projected) const {
    double d = direction.dotProduct(m_normal);
    // A direction along the plane never reaches it, and the output is left untouched. The limit is
    // absolute, so the length of the direction counts too.
    if (std::fabs(d) < 1e-12) return false;
    // The length of the direction cancels out, and t may be negative, so the plane is also found
    // behind the point. From (0, 0, 5) along (1, 0, -1) to the plane z = 0 with normal +z, d is -1
    // and t is 5, which gives (5, 0, 0).
    double t = -signedDistanceTo(p) / d;
    projected = p + direction * t;
    return true;
}
