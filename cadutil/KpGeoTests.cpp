// KpGeo's tests of a point against a line, a box and a polygon, and the
// circles through three points and the tangent points from a point. The
// line and polygon tests take the fixed tolerance 1e-5, so that a point
// read back from a drawing still counts as lying on the outline it was
// snapped to.
#include "KpGeo.h"

#include <cmath>

namespace {

const double kPointTol = 1e-5;
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

OdGePoint3d lift(const OdGePoint2d& p) { return OdGePoint3d(p.x, p.y, 0.0); }

}  // namespace

int KpGeo::IsPointInLine(OdGePoint3d start, OdGePoint3d end, OdGePoint3d p) {
    if ((end - start).length() == 0.0) return -1;
    OdGePoint3d foot;
    GetUprightPoint(foot, start, end, p);
    if (p.distanceTo(foot) >= kPointTol) return 0;
    if (std::fabs(start.distanceTo(foot) + end.distanceTo(foot) - start.distanceTo(end)) < kPointTol) return 1;
    return foot.distanceTo(end) < foot.distanceTo(start) ? 3 : 2;
}

int KpGeo::IsPointInLine(OdGePoint2d start, OdGePoint2d end, OdGePoint2d p) {
    return IsPointInLine(lift(start), lift(end), lift(p));
}

int KpGeo::IsPointInExtents(OdGePoint3d p, OdGeExtents3d box, int withZ) {
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    if (!box.isValidExtents() || lo.isEqualTo(hi)) return 0;
    int axes = withZ ? 3 : 2;
    bool onBoundary = false;
    for (int i = 0; i < axes; ++i) {
        if (p[i] < lo[i] || p[i] > hi[i]) return 0;
        if (p[i] == lo[i] || p[i] == hi[i]) onBoundary = true;
    }
    return onBoundary ? 1 : 2;
}

int KpGeo::IsPointInPolygon(OdGePoint3dArray& polygon, OdGePoint3d p) {
    if (polygon.size() < 3) return -1;
    if (!polygon.last().isEqualTo(polygon.first())) polygon.append(OdGePoint3d(polygon.first()));

    // The winding angle: the directions from p to the vertices turn by 2pi
    // around a point inside and by nothing around one outside.
    double sum = 0.0;
    for (unsigned i = 0; i + 1 < polygon.size(); ++i) {
        const OdGePoint3d& a = polygon[i];
        const OdGePoint3d& b = polygon[i + 1];
        if (p.distanceTo(a) < kPointTol || p.distanceTo(b) < kPointTol) return 1;
        double d = GetAngelToHor(p, b) - GetAngelToHor(p, a);
        if (std::fabs(std::fabs(d) - kPi) < kPointTol) return 1;
        while (d > kPi) d -= kTwoPi;
        while (d < -kPi) d += kTwoPi;
        sum += d;
    }
    if (std::fabs(sum) < kPointTol) return 0;
    if (std::fabs(std::fabs(sum) - kPi) < kPointTol) return 1;
    return 2;
}

int KpGeo::IsPointInPolygon(OdGePoint2dArray& polygon, OdGePoint2d p) {
    OdGePoint3dArray copy;
    copy.reserve(polygon.size() + 1);
    for (const OdGePoint2d& q : polygon) copy.append(lift(q));
    return IsPointInPolygon(copy, lift(p));
}

int KpGeo::GetCircleByTrePoints(OdGePoint3d& center, double& radius, OdGePoint3d p1, OdGePoint3d p2,
                                OdGePoint3d p3) {
    if (IsPointInLine(p1, p2, p3) != 0) return 0;
    // The circumcentre of the triangle, in its own plane.
    OdGeVector3d a = p1 - p3;
    OdGeVector3d b = p2 - p3;
    OdGeVector3d axb = a.crossProduct(b);
    double denominator = 2.0 * axb.lengthSqrd();
    if (denominator == 0.0) return 0;
    OdGeVector3d toCenter = (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb) / denominator;
    center = p3 + toCenter;
    radius = toCenter.length();
    return 1;
}

int KpGeo::GetCircleQPoint(OdGePoint3d& t1, OdGePoint3d& t2, OdGePoint3d center, double radius, OdGePoint3d p) {
    if (radius <= 0.0) return 0;
    double d = p.distanceTo(center);
    if (d <= radius) return 0;
    double alpha = std::asin(radius / d);
    OdGeVector3d towardsCenter = center - p;
    OdGePoint3d* out[2] = {&t1, &t2};
    const double turn[2] = {alpha, -alpha};
    for (int i = 0; i < 2; ++i) {
        OdGeVector3d tangent = towardsCenter;
        tangent.rotateBy(turn[i], OdGeVector3d::kZAxis);
        OdGePoint3d foot;
        GetUprightPoint(foot, p, p + tangent, center);
        foot.z = center.z;
        *out[i] = foot;
    }
    return 1;
}
