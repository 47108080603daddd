// KPBlock's searches: nearest points and intersections on placed blocks,
// measured as drawn (evenly and unevenly scaled references), the first of
// equal distances kept, and the nearest reference or entity that a
// crossing selection around a point finds.
#include <algorithm>

#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbText.h"
#include "KPBlock.h"
#include "acadutil_fixture.h"
#include "vaelmor/host.h"

using namespace acadutiltest;

namespace {

// Fixes the centre at the origin, so a reference's insertion point is also the centre of the ring
// it draws. The qualified name reaches the fixture's function with three arguments.
AcDbCircle* circle(double r) { return acadutiltest::circle(0, 0, r); }

// The nearest point of a placed block, or nothing.
bool closest(AcGePoint3d& result, AcDbObjectId refId, const AcGePoint3d& p) {
    AcDbBlockReference* ref = nullptr;
    // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in
    // a function that returns bool.
    EXPECT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
    // The search answers with an int, and only 1 counts as found here. The reference is closed
    // before returning, so the caller holds no open object.
    int found = KPBlock::GetClosestPointToBlockRef(result, ref, p);
    acdbClose(ref);
    return found == 1;
}

// Returns the count that the search reports and leaves the points in the caller's array, so a test
// can compare the two.
int crossings(AcGePoint3dArray& points, AcDbObjectId refId, AcDbObjectId entityId) {
    AcDbBlockReference* ref = nullptr;
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(acdbOpenObject(entity, entityId, AcDb::kForRead), Acad::eOk);
    int n = KPBlock::RefIntersectWith(points, ref, entity);
    acdbClose(entity);
    acdbClose(ref);
    return n;
}

}  // namespace

TEST_F(HostSession, NearestPointsAsDrawn) {
    AcDbObjectId ring = addBlock(db, "RING", {circle(1)});
    struct Case { AcGeScale3d scale; AcGePoint3d p; AcGePoint3d nearest; };
    const Case cases[] = {
        {AcGeScale3d(2, 2, 1), AcGePoint3d(0, 5, 0), AcGePoint3d(0, 2, 0)},
        // Scaled 2 across and 1 up: an ellipse, whose top is 1 up.
        {AcGeScale3d(2, 1, 1), AcGePoint3d(0, 5, 0), AcGePoint3d(0, 1, 0)},
        {AcGeScale3d(2, 1, 1), AcGePoint3d(5, 0, 0), AcGePoint3d(2, 0, 0)},
    };
    for (const Case& c : cases) {
        // Each case places a further reference to the same ring. Earlier ones stay in the drawing
        // but do not matter, because the search is given one opened reference.
        AcDbObjectId ref = addReference(db, ring, AcGePoint3d(0, 0, 0), c.scale);
        AcGePoint3d result;
        ASSERT_TRUE(closest(result, ref, c.p)) << c.scale.sx << "," << c.scale.sy;
        EXPECT_TRUE(result.isEqualTo(c.nearest, AcGeTol(1e-6)))
            << c.scale.sx << "," << c.scale.sy << " gave " << result.x << "," << result.y;
    }

    // Two lines as far from the point: the first found.
    AcDbObjectId pair = addBlock(db, "PAIR", {line(0, 1, 10, 1), line(0, -1, 10, -1)});
    // Both lines pass 1 away from (5, 0). The one at y = 1 was added first and must win; a search
    // that replaced its best on an equal distance would give (5, -1).
    AcGePoint3d result;
    ASSERT_TRUE(closest(result, addReference(db, pair, AcGePoint3d(0, 0, 0)), AcGePoint3d(5, 0, 0)));
    EXPECT_TRUE(result.isEqualTo(AcGePoint3d(5, 1, 0)));

    // A block of one text has no curve: nothing, result untouched.
    auto* text = new AcDbText;
    text->setTextString(OdString("WL1"));
    text->setHeight(2.5);
    AcDbObjectId words = addBlock(db, "WORDS", {text});
    // An arbitrary marker that no search around the origin would produce here, so finding it
    // unchanged shows that a failed search does not write its result.
    AcGePoint3d untouched(7, 7, 7);
    EXPECT_FALSE(closest(untouched, addReference(db, words, AcGePoint3d(0, 0, 0)), AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(untouched.isEqualTo(AcGePoint3d(7, 7, 7)));
    EXPECT_EQ(KPBlock::GetClosestPointToBlockRef(untouched, nullptr, AcGePoint3d()), 0);
}

TEST_F(HostSession, IntersectionsWithAPlacedBlock) {
    AcDbObjectId ring = addBlock(db, "RING", {circle(1)});
    // The ring of radius 1 is stretched to 2 across and stays 1 up, so it covers x from 8 to 12
    // and y from -1 to 1. The line at y = 0 cuts it twice, the one at y = 5 passes above.
    AcDbObjectId stretched = addReference(db, ring, AcGePoint3d(10, 0, 0), AcGeScale3d(2, 1, 1));
    AcDbObjectId across = appendLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0));
    AcDbObjectId missing = appendLine(db, AcGePoint3d(0, 5, 0), AcGePoint3d(20, 5, 0));
    AcGePoint3dArray points;
    ASSERT_EQ(crossings(points, stretched, across), 2);
    // As drawn: the ellipse reaches 2 either side of its centre.
    const double xs[2] = {points[0].x, points[1].x};
    // The test fixes no order for the two intersections, hence the comparison by smaller and
    // larger x.
    EXPECT_NEAR(std::min(xs[0], xs[1]), 8.0, 1e-6);
    EXPECT_NEAR(std::max(xs[0], xs[1]), 12.0, 1e-6);
    // Leaves three stale points in the array, so that the next call has to empty it even though it
    // finds nothing.
    points.append(AcGePoint3d());
    EXPECT_EQ(crossings(points, stretched, missing), 0);
    EXPECT_TRUE(points.isEmpty());

    // Two entities.
    AcDbObjectId parallel = appendLine(db, AcGePoint3d(0, 1, 0), AcGePoint3d(20, 1, 0));
    AcDbObjectId upright = appendLine(db, AcGePoint3d(3, -3, 0), AcGePoint3d(3, 3, 0));
    AcDbObjectId other = addReference(db, ring, AcGePoint3d(30, 0, 0));
    points.clear();
    EXPECT_EQ(KPBlock::IsIntersectTwoEntity(points, across, parallel), 0);
    EXPECT_EQ(KPBlock::IsIntersectTwoEntity(points, across, upright), 1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(3, 0, 0)));
    // The stretched ring ends at x = 12 and the plain one at 30 begins at x = 29, so they do not
    // meet.
    EXPECT_EQ(KPBlock::IsIntersectTwoEntity(points, stretched, other), 0);
    EXPECT_EQ(KPBlock::IsIntersectTwoEntity(points, across, across), 0);
    EXPECT_EQ(KPBlock::IsIntersectTwoEntity(points, across, AcDbObjectId()), 0);
    points.clear();
    // This call answers yes or no, not how many: the line crosses the ellipse at two points and
    // the result is still 1, where RefIntersectWith gave 2 for the same pair.
    EXPECT_EQ(KPBlock::IsIntersectTwoEntity(points, across, stretched), 1);
    EXPECT_EQ(points.size(), 2u);
}

TEST_F(HostSession, NearestReferenceAndEntityAroundAPoint) {
    // Brings everything placed below, and the squares searched, into view, because a selection by
    // window in the host works on what is displayed.
    vaelmor::host::runScript("_.zoom W -50,-50 50,50\n");
    AcDbObjectId ring = addBlock(db, "RING", {circle(1)});
    // A reference whose insertion point is near but whose ring is far off.
    AcDbObjectId far = addBlock(db, "FAR", {line(8, 8, 9, 8)});
    AcDbObjectId farRef = addReference(db, far, AcGePoint3d(0.5, 0, 0));
    AcDbObjectId ringRef = addReference(db, ring, AcGePoint3d(3, 0, 0));
    AcDbObjectId near = appendLine(db, AcGePoint3d(-10, 1, 0), AcGePoint3d(10, 1, 0));
    (void)ringRef;

    AcDbObjectId id;
    double distance = -1;
    // Distance is taken to the insertion point: farRef wins with 0.5 against 3 for the ring.
    // Measured to what is drawn, the ring would win with 2 against about 11.7.
    ASSERT_EQ(KPBlock::FindNearBlock(id, distance, AcGePoint3d(0, 0, 0), 20, nullptr), 1);
    EXPECT_EQ(id, farRef);
    EXPECT_DOUBLE_EQ(distance, 0.5);
    resbuf* linesOnly = acutBuildList(RTDXF0, "LINE", 0);
    EXPECT_EQ(KPBlock::FindNearBlock(id, distance, AcGePoint3d(0, 0, 0), 20, linesOnly), 0);

    AcGePoint3d nearest;
    // Here the drawn geometry counts: the line at y = 1 is 1 away, the ring's nearest edge 2, and
    // the block inserted at (0.5, 0) about 11.7.
    ASSERT_EQ(KPBlock::FindNearEnt(id, nearest, distance, AcGePoint3d(0, 0, 0), 20, nullptr), 1);
    EXPECT_EQ(id, near);
    EXPECT_TRUE(nearest.isEqualTo(AcGePoint3d(0, 1, 0)));
    EXPECT_DOUBLE_EQ(distance, 1.0);
    ASSERT_EQ(KPBlock::FindNearEnt(id, nearest, distance, AcGePoint3d(0, 0, 0), 20, linesOnly), 1);
    EXPECT_EQ(id, near);
    // The filter list belongs to the test and serves two searches, so it is released only after
    // the second one.
    acutRelRb(linesOnly);
    // Nothing within the square.
    EXPECT_EQ(KPBlock::FindNearEnt(id, nearest, distance, AcGePoint3d(40, 40, 0), 1, nullptr), 0);
}
