// KPGeo: the point tests by their tables, with cadutil's KpGeo beside them
// where the two libraries' rules part (a zero-length line, an unclosed
// polygon, the z of a box, the order along a direction).
#include <gtest/gtest.h>

#include <cmath>

#include "KPGeo.h"
#include "KpGeo.h"

namespace {
const double kPi = 3.141592653589793;
// Leaving out z puts a point in the plane z = 0, which is where the planar cases below lie.
AcGePoint3d P(double x, double y, double z = 0) { return AcGePoint3d(x, y, z); }
}  // namespace

// Each row carries both libraries' expected codes, so a change in either shows up alone. The rows
// pin 1 for a point on the segment, its end included, 2 for one before the start, 3 for one past
// the end and 0 for one off the line. The point 0.00002 above the line already counts as off it.
TEST(KPGeo, IsPointInLineBesideKpGeo) {
    struct Case { AcGePoint3d start, end, p; int kp; int kpgeo; };
    const Case cases[] = {
        {P(0, 0), P(10, 0), P(5, 0), 1, 1},       {P(0, 0), P(10, 0), P(10, 0), 1, 1},
        {P(0, 0), P(10, 0), P(12, 0), 3, 3},      {P(0, 0), P(10, 0), P(-2, 0), 2, 2},
        {P(0, 0), P(10, 0), P(5, 0.00002), 0, 0}, {P(3, 3), P(3, 3), P(3, 3), 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KPGeo::IsPointInLine(c.start, c.end, c.p), c.kp) << c.p.x << "," << c.p.y;
        EXPECT_EQ(KpGeo::IsPointInLine(c.start, c.end, c.p), c.kpgeo) << c.p.x << "," << c.p.y;
    }
    // The 2d overload is a separate entry point and must give the same code past the end.
    EXPECT_EQ(KPGeo::IsPointInLine(AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(12, 0)), 3);
}

// The codes here are 2 for inside, 1 for on an edge or corner, and 0 for outside.
TEST(KPGeo, IsPointInPolygonTakesTheEdgesAsGiven) {
    AcGePoint3dArray closed;
    // The last point repeats the first, which puts the left edge from (0, 10) to (0, 0) in the
    // list.
    for (auto p : {P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)}) closed.append(p);
    struct Case { AcGePoint3d p; int result; };
    for (const Case& c : {Case{P(5, 5), 2}, Case{P(5, 0), 1}, Case{P(0, 0), 1}, Case{P(20, 5), 0}})
        EXPECT_EQ(KPGeo::IsPointInPolygon(closed, c.p), c.result) << c.p.x << "," << c.p.y;
    // Without the closing point the left edge is never tested: (-5, 5)
    // counts as inside here, and KpGeo, which closes the polygon, says outside.
    AcGePoint3dArray open;
    for (auto p : {P(0, 0), P(10, 0), P(10, 10), P(0, 10)}) open.append(p);
    EXPECT_EQ(KPGeo::IsPointInPolygon(open, P(-5, 5)), 2);
    // The test must not have added a closing point to the caller's array.
    EXPECT_EQ(open.size(), 4u);
    // KpGeo gets its own copy, so whatever closing the polygon does to its argument stays out of
    // open.
    AcGePoint3dArray copy = open;
    EXPECT_EQ(KpGeo::IsPointInPolygon(copy, P(-5, 5)), 0);
    AcGePoint3dArray one;
    one.append(P(1, 1));
    EXPECT_EQ(KPGeo::IsPointInPolygon(one, P(5, 5)), 0);
    AcGePoint2dArray flat;
    // A closed triangle under the diagonal y = x; (8, 2) is inside, since 2 < 8 and 8 < 10.
    for (auto p : {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10), AcGePoint2d(0, 0)}) flat.append(p);
    EXPECT_EQ(KPGeo::IsPointInPolygon(flat, AcGePoint2d(8, 2)), 2);
}

TEST(KPGeo, IsPointInExtentsBesideKpGeo) {
    AcDbExtents box(P(0, 0, 0), P(10, 10, 10));
    struct Case { AcGePoint3d p; int use3d; int kp; int kpgeo; };
    // With use3d only z decides here; KpGeo tests z like x and y.
    const Case cases[] = {
        {P(5, 5, 5), 0, 2, 2},  {P(5, 5, 5), 1, 2, 2},  {P(0, 5, 5), 0, 1, 1},   {P(0, 5, 5), 1, 2, 1},
        {P(5, 5, 10), 0, 2, 2}, {P(5, 5, 10), 1, 1, 1}, {P(5, 5, 11), 0, 2, 2},  {P(5, 5, 11), 1, 0, 0},
        {P(11, 5, 5), 1, 0, 0},
    };
    // The point (0, 5, 5) lies on the face x = 0. Without use3d both libraries answer 1; with it
    // KPGeo answers 2, because z = 5 is strictly between 0 and 10. Being outside in x still
    // counts: (11, 5, 5) gives 0 with use3d set.
    for (const Case& c : cases) {
        EXPECT_EQ(KPGeo::IsPointInExtents(c.p, box, c.use3d), c.kp) << c.p.x << "," << c.p.z << " " << c.use3d;
        EXPECT_EQ(KpGeo::IsPointInExtents(c.p, box, c.use3d), c.kpgeo) << c.p.x << "," << c.p.z << " " << c.use3d;
    }
}

TEST(KPGeo, PointsAnglesAndCircles) {
    AcGePoint2d polar = KPGeo::Polar2d(AcGePoint2d(1, 1), 2, kPi / 2);
    EXPECT_NEAR(polar.x, 1, 1e-12);
    EXPECT_NEAR(polar.y, 3, 1e-12);
    EXPECT_NEAR(KPGeo::Polar3d(P(1, 1, 5), 2, 0).z, 5, 1e-12);
    AcGePoint3d foot;
    // The foot is taken on the endless line, not the segment: (20, 5) drops to (20, 0), beyond the
    // end at x = 10, and the distance 5 is returned.
    EXPECT_DOUBLE_EQ(KPGeo::GetUprightPoint(foot, P(0, 0), P(10, 0), P(20, 5)), 5);
    EXPECT_TRUE(foot.isEqualTo(P(20, 0)));
    // Angles run counterclockwise from 0 up to a full turn, so straight down is 3π/2 and not -π/2.
    EXPECT_NEAR(KPGeo::GetAngelToHor(P(0, 0), P(0, -1)), 3 * kPi / 2, 1e-12);
    // The order of the lines matters: turning from the first to the second gives 3π/2, not the
    // smaller angle π/2 between them.
    EXPECT_NEAR(KPGeo::GetAngleInLines(P(0, 0), P(1, 0), P(0, 0), P(0, -1)), 3 * kPi / 2, 1e-12);

    AcGePoint3d center(9, 9, 9);
    // An impossible radius, so that the collinear points below can be seen to leave it unwritten.
    double radius = -1;
    EXPECT_EQ(KPGeo::GetCircleByTrePoints(center, radius, P(0, 0), P(1, 1), P(2, 2)), 0);
    EXPECT_EQ(radius, -1);
    EXPECT_EQ(KPGeo::GetCircleByTrePoints(center, radius, P(1, 0), P(0, 1), P(-1, 0)), 1);
    EXPECT_TRUE(center.isEqualTo(P(0, 0)));
    EXPECT_NEAR(radius, 1, 1e-12);
    // Equal first points: no circle, where the three-point arc would be degenerate.
    EXPECT_EQ(KPGeo::GetCircleByTrePoints(center, radius, P(1, 0), P(1, 0), P(-1, 0)), 0);

    double pt[3];
    KPGeo::Trans3dToPt(pt, P(1, 2, 3));
    EXPECT_TRUE(KPGeo::TransPtTo3d(pt).isEqualTo(P(1, 2, 3)));
    EXPECT_EQ(KPGeo::TransPtTo2d(pt).y, 2);
    EXPECT_EQ(KPGeo::Trans3dTo2d(P(4, 5, 6)).x, 4);
}

TEST(KPGeo, Intersections) {
    // A marker value: a call that finds no crossing must leave it as it was.
    AcGePoint3d out(7, 7, 7);
    EXPECT_EQ(KPGeo::IsLinesInter(out, P(0, 0), P(10, 0), P(5, -5), P(5, 5), AcDb::kOnBothOperands), 1);
    EXPECT_TRUE(out.isEqualTo(P(5, 0)));
    out = P(7, 7, 7);
    // Parallel lines do not meet even when both are extended.
    EXPECT_EQ(KPGeo::IsLinesInter(out, P(0, 0), P(10, 0), P(0, 1), P(10, 1), AcDb::kExtendBoth), 0);
    EXPECT_TRUE(out.isEqualTo(P(7, 7, 7)));
    AcGePoint2d flat;
    EXPECT_EQ(KPGeo::IsLinesInter(flat, AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(5, -5), AcGePoint2d(5, 5),
                                  AcDb::kOnBothOperands), 1);
    EXPECT_EQ(flat.x, 5);

    AcGePoint3dArray points;
    // A leftover point shows that the call empties the array first: the line meets the circle at x
    // = -2 and x = 2, and the size is 2, not 3.
    points.append(P(99, 99));
    EXPECT_EQ(KPGeo::IsLineInterCir(points, P(-10, 0), P(10, 0), P(0, 0), 2, AcDb::kOnBothOperands), 1);
    EXPECT_EQ(points.size(), 2u);
    // The line y = 5 misses a circle of radius 2, and the two points of the previous call must go
    // as well.
    EXPECT_EQ(KPGeo::IsLineInterCir(points, P(-10, 5), P(10, 5), P(0, 0), 2, AcDb::kOnBothOperands), 0);
    EXPECT_TRUE(points.isEmpty());
    AcGePoint2dArray flatPoints;
    flatPoints.append(AcGePoint2d(9, 9));
    EXPECT_EQ(KPGeo::IsLineInterCir(flatPoints, AcGePoint2d(0, -10), AcGePoint2d(0, 10), AcGePoint2d(0, 0), 1,
                                    AcDb::kOnBothOperands), 1);
    EXPECT_EQ(flatPoints.size(), 2u);
}

TEST(KPGeo, SortPointsByVecAcrossTheDirection) {
    // The key runs along the negated perpendicular of the direction, so the
    // order differs from KpGeo's, which runs along the direction itself.
    AcGePoint3dArray points, theirs;
    for (auto p : {P(5, 0), P(1, 0), P(1, 5), P(3, -2)}) points.append(p), theirs.append(p);
    AcGeVector3d direction(1, 0, 0);
    KPGeo::SortPointsByVec(points, direction);
    // The key is worked out with the library's own perpVector, so the check holds whichever
    // perpendicular that picks.
    AcGeVector3d k = (-direction.perpVector()).normal();
    for (int i = 0; i + 1 < (int)points.size(); ++i)
        EXPECT_LE(k.dotProduct(points[i].asVector()), k.dotProduct(points[i + 1].asVector()));
    KpGeo::SortPointsByVec(theirs, direction);
    // Both points have x = 1 and so equal keys; (1, 0) came first in the input and comes out
    // second.
    EXPECT_TRUE(theirs[0].isEqualTo(P(1, 5)));
    EXPECT_TRUE(theirs[1].isEqualTo(P(1, 0)));
    // Equal keys end in the reverse of their input order.
    AcGePoint3dArray ties;
    for (auto p : {P(0, 0), P(7, 0), P(3, 0)}) ties.append(p);
    KPGeo::SortPointsByVec(ties, direction);
    // The three points differ only in x, so their keys are equal only when k has no x part;
    // otherwise the order says nothing about ties.
    if (std::fabs(k.x) < 1e-12) {
        EXPECT_TRUE(ties[0].isEqualTo(P(3, 0)));
        EXPECT_TRUE(ties[2].isEqualTo(P(0, 0)));
    }
}
