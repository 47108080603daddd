// The geometry and look-ups: polar points in degrees, the trimmed search,
// the point search with its strict 0.1, and the point-in-polygon test by a
// ray with the crossings at corners dropped.
#include "scribe_fixture.h"

#include "scribe/drawing/Geometry.h"

using GeometryInTheDrawing = ScribeTest;

TEST(Geometry, PolarPointsAndTheTrimmedSearch) {
    const OdGePoint3d up = PolarPointDeg(OdGePoint3d(1, 2, 3), 5, 90);
    EXPECT_NEAR(up.x, 1, 1e-12);
    EXPECT_NEAR(up.y, 7, 1e-12);
    EXPECT_EQ(up.z, 3);
    EXPECT_EQ(PolarPointDeg(OdGePoint3d(1, 2, 3), 0, 37), OdGePoint3d(1, 2, 3));
    CStringArray list;
    list.Add("照明");
    list.Add(" abc ");
    list.Add("abc");
    int index = -1;
    EXPECT_EQ(FindTrimmedString(list, "abc ", &index), 1);
    EXPECT_EQ(index, 1);
    index = -7;
    EXPECT_EQ(FindTrimmedString(list, "ABC", &index), 0);
    EXPECT_EQ(index, -7);
}

TEST(Geometry, PointsFoundStrictlyWithinATenth) {
    OdGePoint3dArray points;
    points.push_back(OdGePoint3d(0, 0, 0));
    points.push_back(OdGePoint3d(10, 0, 0));
    int index = -1;
    EXPECT_EQ(FindPointInArray(points, OdGePoint3d(10.0999, 0, 0), &index), 1);
    EXPECT_EQ(index, 1);
    index = -1;
    EXPECT_EQ(FindPointInArray(points, OdGePoint3d(0, 0.1, 0), &index), 0);
    EXPECT_EQ(index, -1);
}

TEST_F(GeometryInTheDrawing, PointInPolygonByRay) {
    OdGePoint3dArray box;
    for (auto p : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 5, 0), OdGePoint3d(0, 5, 0)})
        box.push_back(p);
    const struct {
        OdGePoint3d point;
        int result;
    } cases[] = {
        {OdGePoint3d(5, 2.5, 0), 1},     // inside
        {OdGePoint3d(10, 2, 0), 2},      // on an edge
        {OdGePoint3d(0, 0, 0), 2},       // on a corner
        {OdGePoint3d(15, 2, 0), 0},      // outside, the ray misses it
        {OdGePoint3d(-5, 2, 0), 0},      // outside, the ray crosses twice
        {OdGePoint3d(5, 7, 0), 0},       // above
        // The ray from (5, 4.95) meets the right edge 0.05 below its top
        // corner: that crossing is dropped, so the point counts as outside.
        {OdGePoint3d(5, 4.95, 0), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointInPolygonByRay(box, c.point), c.result) << c.point.x << "," << c.point.y;
    // A box turned by 30 degrees.
    OdGePoint3dArray turned;
    for (auto p : {OdGePoint3d(0, 0, 0), PolarPointDeg(OdGePoint3d(0, 0, 0), 10, 30),
                   PolarPointDeg(PolarPointDeg(OdGePoint3d(0, 0, 0), 10, 30), 4, 120),
                   PolarPointDeg(OdGePoint3d(0, 0, 0), 4, 120)})
        turned.push_back(p);
    EXPECT_EQ(PointInPolygonByRay(turned, PolarPointDeg(PolarPointDeg(OdGePoint3d(0, 0, 0), 5, 30), 2, 120)), 1);
    // Fewer than three points: on them, or outside.
    OdGePoint3dArray line;
    line.push_back(OdGePoint3d(0, 0, 0));
    line.push_back(OdGePoint3d(0, 5, 0));
    EXPECT_EQ(PointInPolygonByRay(line, OdGePoint3d(0, 2, 0)), 2);
    EXPECT_EQ(PointInPolygonByRay(line, OdGePoint3d(1, 2, 0)), 0);
    EXPECT_EQ(PointInPolygonByRay(OdGePoint3dArray(), OdGePoint3d(1, 2, 0)), 0);
}
