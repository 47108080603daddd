// KpGeo's tests of points against lines, boxes and polygons (with their
// tolerance of 1e-5), circles, areas and sorting, row by row.
#include <gtest/gtest.h>

#include <cmath>

#include "KpGeo.h"

// Feeds KpGeo's static functions fixed inputs and compares the returned codes and output arguments
// with answers that can be worked out by hand. The point tests run through tables of rows and
// print the point of a row that fails. Some of the functions change the array they are given, so
// the tests also check what is left in it. The tests share no state and can run in any order.
TEST(KpGeoPointTests, PointAgainstALine) {
    struct Case {
        OdGePoint3d start, end, p;
        // 1 is on the segment with both ends included, 2 is on its line before the start, 3 is
        // beyond the end, 0 is off the line, and -1 means start and end coincide. For the segment
        // from x = 0 to 10, x = 12 gives 3 and x = -2 gives 2.
        int result;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 1},
        {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, 1},
        {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 1},
        {{0, 0, 0}, {10, 0, 0}, {12, 0, 0}, 3},
        {{0, 0, 0}, {10, 0, 0}, {-2, 0, 0}, 2},
        {{0, 0, 0}, {10, 0, 0}, {5, 0.001, 0}, 0},
        {{0, 0, 0}, {10, 0, 0}, {5, 0.000009, 0}, 1},  // within the tolerance
        {{0, 0, 0}, {10, 0, 0}, {5, 0, 0.00002}, 0},   // z counts
        {{3, 3, 0}, {3, 3, 0}, {3, 3, 0}, -1},
        {{0, 0, 0}, {10, 10, 10}, {20, 20, 20}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KpGeo::IsPointInLine(c.start, c.end, c.p), c.result) << c.p.x << "," << c.p.y << "," << c.p.z;
        // The 2D form is compared only where no z is lost. The row (5, 0, 0.00002) is off the line
        // in space but on it in plan, so its expected 0 would be wrong there.
        if (c.start.z == 0 && c.end.z == 0 && c.p.z == 0) {
            EXPECT_EQ(KpGeo::IsPointInLine(c.start.convert2d(), c.end.convert2d(), c.p.convert2d()), c.result);
        }
    }
}

TEST(KpGeoPointTests, PointAgainstABox) {
    const OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
    struct Case {
        OdGePoint3d p;
        // With 0 the z is ignored, with 1 it is tested too: (5, 5, 20) is inside (2) in plan but
        // outside (0) with z. A point on a face gives 1.
        int withZ;
        int result;
    };
    const Case cases[] = {
        {{5, 5, 20}, 0, 2}, {{5, 5, 20}, 1, 0}, {{0, 5, 5}, 1, 1},   {{5, 10, 5}, 0, 1},
        {{5, 5, 10}, 1, 1}, {{5, 5, 10}, 0, 2}, {{-1, 5, 5}, 0, 0},  {{5, 5, 5}, 1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KpGeo::IsPointInExtents(c.p, box, c.withZ), c.result) << c.p.x << "," << c.p.y << "," << c.p.z;

    // A box shrunk to one point has no extent in plan, so even that very point gives 0 and not 1.
    EXPECT_EQ(KpGeo::IsPointInExtents(OdGePoint3d(1, 1, 1), OdGeExtents3d(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1)), 0),
              0);
    EXPECT_EQ(KpGeo::IsPointInExtents(OdGePoint3d(5, 5, 0), OdGeExtents3d(), 0), 0);  // the empty box
    // A flat box is usable in plan.
    EXPECT_EQ(KpGeo::IsPointInExtents(OdGePoint3d(5, 5, 0), OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0)), 0),
              2);
}

TEST(KpGeoPointTests, PointAgainstAPolygon) {
    struct Case {
        OdGePoint2d p;
        // 2 is inside, 1 is on an edge or vertex, 0 is outside. The x of 10.000001 is 1e-6 off the
        // edge and still gives 1, while 9.999 is 1e-3 inside and gives 2.
        int result;
    };
    const Case square[] = {
        {{5, 5}, 2},          {{20, 5}, 0},  {{10, 5}, 1},        {{0, 0}, 1},   {{5, 10}, 1},
        {{10.000001, 5}, 1},  // on the edge within the tolerance
        {{10.001, 5}, 0},     {{9.999, 5}, 2}, {{-5, -5}, 0},
    };
    for (const Case& c : square) {
        // Built anew for each row, because the call appends the first point to it. A reused
        // outline would already be closed from the second row on and would no longer show the
        // closing.
        OdGePoint3dArray outline = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
        EXPECT_EQ(KpGeo::IsPointInPolygon(outline, OdGePoint3d(c.p.x, c.p.y, 0)), c.result) << c.p.x << "," << c.p.y;
        // The 3D form closes the caller's outline.
        ASSERT_EQ(outline.size(), 5u);
        EXPECT_EQ(outline[4], outline[0]);
        OdGePoint2dArray outline2d = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        EXPECT_EQ(KpGeo::IsPointInPolygon(outline2d, c.p), c.result) << c.p.x << "," << c.p.y;
        // Unlike the 3D form, the 2D form leaves the caller's outline open.
        EXPECT_EQ(outline2d.size(), 4u);
    }

    // A closed outline is not closed again; a concave one counts its notch
    // as outside; clockwise order gives the same answers.
    OdGePoint3dArray closed = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}};
    // The triangle lies below the diagonal y = x, so (8, 2) is inside.
    EXPECT_EQ(KpGeo::IsPointInPolygon(closed, OdGePoint3d(8, 2, 0)), 2);
    EXPECT_EQ(closed.size(), 4u);
    // At x = 5 the notch reaches down to y = 3, so y = 6 is outside and y = 1 is inside.
    OdGePoint2dArray notched = {{0, 0}, {10, 0}, {10, 10}, {5, 3}, {0, 10}};
    EXPECT_EQ(KpGeo::IsPointInPolygon(notched, OdGePoint2d(5, 6)), 0);
    EXPECT_EQ(KpGeo::IsPointInPolygon(notched, OdGePoint2d(5, 1)), 2);
    OdGePoint2dArray clockwise = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    EXPECT_EQ(KpGeo::IsPointInPolygon(clockwise, OdGePoint2d(5, 5)), 2);
    EXPECT_EQ(KpGeo::IsPointInPolygon(clockwise, OdGePoint2d(15, 5)), 0);

    OdGePoint2dArray two = {{0, 0}, {10, 0}};
    // Two points enclose nothing, so the answer is -1 although (5, 0) lies between them.
    EXPECT_EQ(KpGeo::IsPointInPolygon(two, OdGePoint2d(5, 0)), -1);
}

TEST(KpGeoCircles, ThroughThreePointsAndTangents) {
    // Starting values that no case below produces, so that the checks after the two refused calls
    // show the outputs were left alone.
    OdGePoint3d center(9, 9, 9);
    double radius = 7;
    EXPECT_EQ(KpGeo::GetCircleByTrePoints(center, radius, {0, 0, 0}, {1, 1, 0}, {2, 2, 0}), 0);
    EXPECT_EQ(KpGeo::GetCircleByTrePoints(center, radius, {0, 0, 0}, {0, 0, 0}, {2, 2, 0}), 0);
    EXPECT_TRUE(center.isEqualTo(OdGePoint3d(9, 9, 9)));
    EXPECT_EQ(radius, 7);
    ASSERT_EQ(KpGeo::GetCircleByTrePoints(center, radius, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}), 1);
    EXPECT_TRUE(center.isEqualTo(OdGePoint3d(0, 0, 0), OdGeTol(1e-12)));
    EXPECT_NEAR(radius, 1.0, 1e-12);
    // All three points are 4 away from (3, 3), and their common z of 4 passes to the centre.
    ASSERT_EQ(KpGeo::GetCircleByTrePoints(center, radius, {7, 3, 4}, {3, 7, 4}, {-1, 3, 4}), 1);
    EXPECT_TRUE(center.isEqualTo(OdGePoint3d(3, 3, 4), OdGeTol(1e-12)));
    EXPECT_NEAR(radius, 4.0, 1e-12);

    OdGePoint3d t1, t2;
    ASSERT_EQ(KpGeo::GetCircleQPoint(t1, t2, {0, 0, 0}, 1, {2, 0, 0}), 1);
    // With radius 1 and distance 2, the tangent points lie 1 * 1 / 2 = 0.5 from the centre towards
    // the outer point and sqrt(1 - 0.25) to either side. Seen from the centre, t1 is on the right
    // and t2 on the left.
    const double h = std::sqrt(3.0) / 2;
    EXPECT_TRUE(t1.isEqualTo(OdGePoint3d(0.5, -h, 0), OdGeTol(1e-12))) << t1.x << "," << t1.y;
    EXPECT_TRUE(t2.isEqualTo(OdGePoint3d(0.5, h, 0), OdGeTol(1e-12))) << t2.x << "," << t2.y;
    // The tangent points take the centre's z.
    ASSERT_EQ(KpGeo::GetCircleQPoint(t1, t2, {0, 0, 3}, 1, {0, 2, 3}), 1);
    EXPECT_TRUE(t1.isEqualTo(OdGePoint3d(h, 0.5, 3), OdGeTol(1e-12))) << t1.x << "," << t1.y;
    // No tangents come from a point inside the circle, from one on it, or with a radius of zero.
    EXPECT_EQ(KpGeo::GetCircleQPoint(t1, t2, {0, 0, 0}, 1, {0.5, 0, 0}), 0);
    EXPECT_EQ(KpGeo::GetCircleQPoint(t1, t2, {0, 0, 0}, 1, {1, 0, 0}), 0);
    EXPECT_EQ(KpGeo::GetCircleQPoint(t1, t2, {0, 0, 0}, 0, {5, 0, 0}), 0);
}

TEST(KpGeoAreas, ClosedOutlines) {
    OdGePoint2dArray square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_DOUBLE_EQ(KpGeo::CalArea(square), 100.0);
    // The area has no sign: this clockwise outline gives +6, which is 3 * 4 / 2.
    OdGePoint2dArray clockwiseTriangle = {{0, 0}, {0, 4}, {3, 0}};
    EXPECT_DOUBLE_EQ(KpGeo::CalArea(clockwiseTriangle), 6.0);
    // A 4 by 1 foot and a 1 by 2 upright, 4 + 2 = 6.
    OdGePoint2dArray lShape = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    EXPECT_DOUBLE_EQ(KpGeo::CalArea(lShape), 6.0);
    OdGePoint2dArray empty, one = {{5, 5}};
    EXPECT_EQ(KpGeo::CalArea(empty), 0.0);
    EXPECT_EQ(KpGeo::CalArea(one), 0.0);

    // A rectangle standing in the plane x = 0, measured in that plane.
    OdGePoint3dArray wall = {{0, 0, 0}, {0, 5, 0}, {0, 5, 3}, {0, 0, 3}};
    // The normal chooses the plane of measurement. Seen along z this wall would have no area;
    // along x it is 5 * 3 = 15.
    EXPECT_NEAR(KpGeo::CalArea(wall, OdGeVector3d::kXAxis), 15.0, 1e-9);
    EXPECT_EQ(wall.size(), 4u);
    OdGePoint3dArray floor = {{0, 0, 2}, {4, 0, 2}, {4, 5, 2}, {0, 5, 2}};
    EXPECT_NEAR(KpGeo::CalArea(floor, OdGeVector3d::kZAxis), 20.0, 1e-9);
}

TEST(KpGeoSorting, NumbersInPlace) {
    OdArray<double> values = {3, 1, 2};
    KpGeo::SortArray(values, 1);
    EXPECT_EQ(values, (OdArray<double>{1, 2, 3}));
    KpGeo::SortArray(values, 0);
    EXPECT_EQ(values, (OdArray<double>{3, 2, 1}));
    OdArray<int> numbers = {5, -1, 5, 0, 7, -1};
    // 2 sorts upwards as 1 does, 0 sorts downwards, and duplicates are kept.
    KpGeo::SortArray(numbers, 2);
    EXPECT_EQ(numbers, (OdArray<int>{-1, -1, 0, 5, 5, 7}));

    // Values that must survive the call on the empty array, which returns 0 and writes nothing.
    double min = 42, max = 43;
    OdArray<double> none;
    EXPECT_EQ(KpGeo::GetArrayMinMax(none, min, max), 0);
    EXPECT_EQ(min, 42);
    EXPECT_EQ(max, 43);
    OdArray<double> some = {2.5, -4, 9, 0};
    EXPECT_EQ(KpGeo::GetArrayMinMax(some, min, max), 1);
    EXPECT_EQ(min, -4);
    EXPECT_EQ(max, 9);
    int imin = 0, imax = 0;
    OdArray<int> single = {6};
    EXPECT_EQ(KpGeo::GetArrayMinMax(single, imin, imax), 1);
    EXPECT_EQ(imin, 6);
    EXPECT_EQ(imax, 6);
}

TEST(KpGeoSorting, PointsAlongADirection) {
    OdGePoint3dArray points = {{5, 0, 0}, {1, 0, 0}, {1, 5, 0}};
    KpGeo::SortPointsByVec(points, OdGeVector3d(1, 0, 0));
    // (1, 0, 0) and (1, 5, 0) are equally far along x, and they come out in the reverse of their
    // input order.
    const OdGePoint3dArray wanted = {{1, 5, 0}, {1, 0, 0}, {5, 0, 0}};
    for (unsigned i = 0; i < wanted.size(); ++i) EXPECT_EQ(points[i], wanted[i]) << i;

    // Along a direction of any length and sense; equal keys reversed.
    OdGePoint3dArray column = {{0, 1, 0}, {3, 3, 0}, {0, 9, 0}, {7, 1, 0}, {0, -2, 0}};
    KpGeo::SortPointsByVec(column, OdGeVector3d(0, -10, 0));
    // Along -y the largest y comes first. The two points with y = 1 change places, so (7, 1, 0)
    // precedes (0, 1, 0).
    const OdGePoint3dArray down = {{0, 9, 0}, {3, 3, 0}, {7, 1, 0}, {0, 1, 0}, {0, -2, 0}};
    for (unsigned i = 0; i < down.size(); ++i) EXPECT_EQ(column[i], down[i]) << i;

    OdGePoint3dArray lone = {{4, 4, 4}};
    KpGeo::SortPointsByVec(lone, OdGeVector3d(1, 0, 0));
    EXPECT_EQ(lone.size(), 1u);
}
