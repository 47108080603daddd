// KPGeo: the rules shared with cadutil's KpGeo go to it (intersections
// through temporary entities, angles, the foot of a perpendicular, the
// circle through three points); the point tests whose rules differ here
// (a zero-length line, an unclosed polygon, the z of a box, the sorting
// direction) are this class's own.
#include "KPGeo.h"

#include <cmath>
#include <list>
#include <utility>

#include "KpGeo.h"

KPGeo::~KPGeo() = default;

namespace {

const double kTol = 1e-5;
const double kPi = 3.141592653589793;

AcGePoint3d lift(AcGePoint2d p) { return AcGePoint3d(p.x, p.y, 0.0); }
AcGePoint2d drop(AcGePoint3d p) { return AcGePoint2d(p.x, p.y); }

}  // namespace

AcGePoint2d KPGeo::Trans3dTo2d(AcGePoint3d p) { return drop(p); }
AcGePoint3d KPGeo::Trans2dTo3d(AcGePoint2d p, double z) { return KpGeo::Trans2dTo3d(p, z); }
void KPGeo::Trans2dToPt(double (&out)[3], AcGePoint2d p, double z) { KpGeo::Trans2dToPt(out, p, z); }
void KPGeo::Trans3dToPt(double (&out)[3], AcGePoint3d p) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}
AcGePoint3d KPGeo::TransPtTo3d(double* pt) { return AcGePoint3d(pt[0], pt[1], pt[2]); }
AcGePoint2d KPGeo::TransPtTo2d(double* pt) { return AcGePoint2d(pt[0], pt[1]); }

AcGePoint2d KPGeo::Polar2d(AcGePoint2d base, double distance, double angle) {
    return KpGeo::Polar(base, angle, distance);
}
AcGePoint3d KPGeo::Polar3d(AcGePoint3d base, double distance, double angle) {
    return KpGeo::Polar(base, angle, distance);
}

// KpGeo answers -1 for a zero-length line, which is simply "not on the line" here.
int KPGeo::IsPointInLine(AcGePoint3d start, AcGePoint3d end, AcGePoint3d p) {
    int where = KpGeo::IsPointInLine(start, end, p);
    return where < 0 ? 0 : where;
}
int KPGeo::IsPointInLine(AcGePoint2d start, AcGePoint2d end, AcGePoint2d p) {
    return IsPointInLine(lift(start), lift(end), lift(p));
}

int KPGeo::IsLinesInter(AcGePoint3d& out, AcGePoint3d a1, AcGePoint3d a2, AcGePoint3d b1, AcGePoint3d b2,
                        AcDb::Intersect mode) {
    return KpGeo::IsLinesInter(out, a1, a2, b1, b2, mode);
}
int KPGeo::IsLinesInter(AcGePoint2d& out, AcGePoint2d a1, AcGePoint2d a2, AcGePoint2d b1, AcGePoint2d b2,
                        AcDb::Intersect mode) {
    return KpGeo::IsLinesInter(out, a1, a2, b1, b2, mode);
}

int KPGeo::IsLineInterCir(AcGePoint3dArray& points, AcGePoint3d start, AcGePoint3d end, AcGePoint3d center,
                          double radius, AcDb::Intersect mode) {
    points.clear();
    return KpGeo::IsLineInterCir(points, start, end, center, radius, mode);
}
int KPGeo::IsLineInterCir(AcGePoint2dArray& points, AcGePoint2d start, AcGePoint2d end, AcGePoint2d center,
                          double radius, AcDb::Intersect mode) {
    points.clear();
    AcGePoint3dArray found;
    if (!IsLineInterCir(found, lift(start), lift(end), lift(center), radius, mode)) return 0;
    for (const AcGePoint3d& p : found) points.append(drop(p));
    return 1;
}

double KPGeo::GetAngleInLines(AcGePoint3d a1, AcGePoint3d a2, AcGePoint3d b1, AcGePoint3d b2) {
    return KpGeo::GetAngleInLines(a1, a2, b1, b2);
}
double KPGeo::GetAngleInLines(AcGePoint2d a1, AcGePoint2d a2, AcGePoint2d b1, AcGePoint2d b2) {
    return KpGeo::GetAngleInLines(a1, a2, b1, b2);
}
double KPGeo::GetAngelToHor(AcGePoint3d from, AcGePoint3d to) { return KpGeo::GetAngelToHor(from, to); }
double KPGeo::GetAngelToHor(AcGePoint2d from, AcGePoint2d to) { return KpGeo::GetAngelToHor(from, to); }

// The angle sum over the edges as given: no edge from the last point back
// to the first is added, and fewer than two points sum to nothing.
int KPGeo::IsPointInPolygon(AcGePoint3dArray& polygon, AcGePoint3d p) {
    double sum = 0.0;
    for (int i = 0; i + 1 < (int)polygon.size(); ++i) {
        const AcGePoint3d& a = polygon[i];
        const AcGePoint3d& b = polygon[i + 1];
        if (p.distanceTo(a) < kTol) return 1;
        double a1 = GetAngelToHor(p, a);
        if (p.distanceTo(b) < kTol) return 1;
        double a2 = GetAngelToHor(p, b);
        double d = a2 - a1;
        if (std::fabs(std::fabs(d) - kPi) < kTol) return 1;
        while (d > kPi) d -= 2 * kPi;
        while (d < -kPi) d += 2 * kPi;
        sum += d;
    }
    if (std::fabs(sum) < kTol) return 0;
    if (std::fabs(std::fabs(sum) - kPi) < kTol) return 1;
    return 2;
}
int KPGeo::IsPointInPolygon(AcGePoint2dArray& polygon, AcGePoint2d p) {
    AcGePoint3dArray lifted;
    for (const AcGePoint2d& q : polygon) lifted.append(lift(q));
    return IsPointInPolygon(lifted, lift(p));
}

// The key runs along the negated perpendicular of the direction, where
// KpGeo's runs along the direction itself: the two libraries order the
// same points differently, and each keeps its callers' order.
void KPGeo::SortPointsByVec(AcGePoint3dArray& points, AcGeVector3d direction) {
    if (points.size() < 2) return;
    AcGeVector3d k = (-direction.perpVector()).normal();
    std::list<std::pair<double, AcGePoint3d>> sorted;
    for (const AcGePoint3d& p : points) {
        double key = k.dotProduct(p.asVector());
        auto at = sorted.begin();
        while (at != sorted.end() && at->first < key) ++at;
        sorted.insert(at, {key, p});
    }
    points.clear();
    for (const auto& entry : sorted) points.append(entry.second);
}

int KPGeo::IsPointInExtents(AcGePoint3d p, AcDbExtents box, int use3d) {
    AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) return 0;
    if (!use3d) return (lo.x < p.x && p.x < hi.x && lo.y < p.y && p.y < hi.y) ? 2 : 1;
    if (p.z < lo.z || p.z > hi.z) return 0;
    return (lo.z < p.z && p.z < hi.z) ? 2 : 1;
}

double KPGeo::GetUprightPoint(AcGePoint3d& foot, AcGePoint3d start, AcGePoint3d end, AcGePoint3d p) {
    return KpGeo::GetUprightPoint(foot, start, end, p);
}

// KpGeo refuses equal first points too, where the three-point arc would
// be degenerate.
int KPGeo::GetCircleByTrePoints(AcGePoint3d& center, double& radius, AcGePoint3d p1, AcGePoint3d p2,
                                AcGePoint3d p3) {
    return KpGeo::GetCircleByTrePoints(center, radius, p1, p2, p3);
}
