// KpGeo's intersections of lines with lines and circles, computed by the
// drawing library's entities, with the extension modes passed through.
#include <gtest/gtest.h>

#include "KpGeo.h"

TEST(KpGeoIntersections, LineWithLine) {
    struct Case {
        OdGePoint2d a1, a2, b1, b2;
        OdDb::Intersect mode;
        int result;
        OdGePoint2d point;
    };
    // In the middle rows the first line ends at x 4 and the second stands at x 6. Extending the
    // first is enough when the second runs from y -1 to 1 and so crosses y 0; when it runs from 1
    // to 2, both must be extended to meet at (6,0).
    const Case cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, OdDb::kOnBothOperands, 1, {5, 5}},
        {{0, 0}, {10, 0}, {10, 0}, {10, 5}, OdDb::kOnBothOperands, 1, {10, 0}},  // at an end
        {{0, 0}, {4, 0}, {6, -1}, {6, 1}, OdDb::kOnBothOperands, 0, {}},        // apart as drawn
        {{0, 0}, {4, 0}, {6, -1}, {6, 1}, OdDb::kExtendThis, 1, {6, 0}},
        {{0, 0}, {4, 0}, {6, 1}, {6, 2}, OdDb::kExtendThis, 0, {}},             // the other is short
        {{0, 0}, {4, 0}, {6, 1}, {6, 2}, OdDb::kExtendBoth, 1, {6, 0}},
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, OdDb::kExtendBoth, 0, {}},           // parallel
    };
    for (const Case& c : cases) {
        // A value that no row expects, to show that the output point is untouched when the lines
        // do not meet.
        OdGePoint2d point(-99, -99);
        EXPECT_EQ(KpGeo::IsLinesInter(point, c.a1, c.a2, c.b1, c.b2, c.mode), c.result) << c.b1.x << "," << c.b1.y;
        if (c.result)
            EXPECT_TRUE(point.isEqualTo(c.point, OdGeTol(1e-9))) << point.x << "," << point.y;
        else
            EXPECT_EQ(point, OdGePoint2d(-99, -99));
    }
    OdGePoint3d point;
    EXPECT_EQ(KpGeo::IsLinesInter(point, {0, 0, 1}, {10, 0, 1}, {5, -5, 1}, {5, 5, 1}, OdDb::kOnBothOperands), 1);
    EXPECT_TRUE(point.isEqualTo(OdGePoint3d(5, 0, 1), OdGeTol(1e-9)));
}

TEST(KpGeoIntersections, LineWithCircle) {
    OdGePoint3dArray points = {{9, 9, 9}};
    EXPECT_EQ(KpGeo::IsLineInterCir(points, {-5, 0, 0}, {5, 0, 0}, {0, 0, 0}, -1, OdDb::kOnBothOperands), 0);
    EXPECT_EQ(points.size(), 1u);  // a negative radius is refused first

    // The 1 says that there is an intersection, not how many: the number of points is the size of
    // the array, from which the earlier entry is gone.
    EXPECT_EQ(KpGeo::IsLineInterCir(points, {-5, 0, 0}, {5, 0, 0}, {0, 0, 0}, 2, OdDb::kOnBothOperands), 1);
    ASSERT_EQ(points.size(), 2u);
    OdGePoint3d left = points[0].x < points[1].x ? points[0] : points[1];
    OdGePoint3d right = points[0].x < points[1].x ? points[1] : points[0];
    EXPECT_TRUE(left.isEqualTo(OdGePoint3d(-2, 0, 0), OdGeTol(1e-9)));
    EXPECT_TRUE(right.isEqualTo(OdGePoint3d(2, 0, 0), OdGeTol(1e-9)));

    EXPECT_EQ(KpGeo::IsLineInterCir(points, {-5, 2, 0}, {5, 2, 0}, {0, 0, 0}, 2, OdDb::kOnBothOperands), 1);
    ASSERT_EQ(points.size(), 1u);  // a tangent
    // Near a tangent a tiny error in distance grows under the square root: 1e-14 off a radius of 2
    // moves the point by about sqrt(4e-14), or 2e-7, along the line. The tolerance is wider for
    // that.
    EXPECT_TRUE(points[0].isEqualTo(OdGePoint3d(0, 2, 0), OdGeTol(1e-6)));

    EXPECT_EQ(KpGeo::IsLineInterCir(points, {-5, 3, 0}, {5, 3, 0}, {0, 0, 0}, 2, OdDb::kOnBothOperands), 0);
    // A miss empties the array, whereas the refused radius above left it as it was.
    EXPECT_TRUE(points.isEmpty());
    // A segment inside the circle meets it only when extended.
    EXPECT_EQ(KpGeo::IsLineInterCir(points, {-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 2, OdDb::kOnBothOperands), 0);
    EXPECT_EQ(KpGeo::IsLineInterCir(points, {-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 2, OdDb::kExtendThis), 1);
    EXPECT_EQ(points.size(), 2u);

    OdGePoint2dArray flat = {{7, 7}};
    EXPECT_EQ(KpGeo::IsLineInterCir(flat, OdGePoint2d(0, -5), OdGePoint2d(0, 5), OdGePoint2d(0, 1), 1,
                                    OdDb::kOnBothOperands),
              1);
    ASSERT_EQ(flat.size(), 2u);
    // The circle about (0,1) is met at y 0 and y 2; their sum does not depend on which comes
    // first.
    EXPECT_NEAR(flat[0].y + flat[1].y, 2.0, 1e-9);
}
