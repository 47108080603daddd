// KpEnt's intersections with geometry met: two entities as drawn whatever
// the mode, block references placed by their own transformation (scaled
// unevenly too), and everything a line crosses, ordered along it.
#include <gtest/gtest.h>

#include <vector>

#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "GeScale3d.h"
#include "KpEnt.h"
#include "KpEnt_fixture.h"

using namespace kpenttest;

namespace {

OdDbLinePtr segment(const OdGePoint3d& a, const OdGePoint3d& b) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    return line;
}

void expectXs(const OdGePoint3dArray& points, std::vector<double> xs) {
    ASSERT_EQ(points.size(), xs.size());
    for (unsigned i = 0; i < xs.size(); ++i) EXPECT_NEAR(points[i].x, xs[i], 1e-9) << i;
}

}  // namespace

TEST(KpEntCrossings, TwoEntitiesAsDrawn) {
    OdDbLinePtr a = segment({0, 0, 0}, {10, 10, 0});
    OdDbLinePtr b = segment({0, 10, 0}, {10, 0, 0});
    OdGePoint3dArray points = {{9, 9, 9}};
    ASSERT_EQ(KpEnt::CalIntersection(points, a.get(), b.get(), OdDb::kOnBothOperands, nullptr), eOk);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(points[0].isEqualTo(OdGePoint3d(5, 5, 0), OdGeTol(1e-9)));

    // The mode is not passed on: segments apart stay apart.
    OdDbLinePtr shortOne = segment({0, 0, 0}, {4, 0, 0});
    OdDbLinePtr upright = segment({6, -1, 0}, {6, 1, 0});
    EXPECT_EQ(KpEnt::CalIntersection(points, shortOne.get(), upright.get(), OdDb::kExtendBoth, nullptr), eOk);
    EXPECT_TRUE(points.isEmpty());
}

TEST(KpEntCrossings, BlockReferencesByTheirOwnTransformation) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbLinePtr post = segment({0, -1, 0}, {0, 1, 0});
    OdDbObjectId block = addBlock(db.get(), "立柱", {post.get()});

    // Scaled three times in y only: the post runs from (10,-3) to (10,3),
    // so a line at y = 2.5 meets it, as it is drawn.
    OdDbBlockReferencePtr tall = OdDbBlockReference::createObject();
    tall->setBlockTableRecord(block);
    tall->setPosition(OdGePoint3d(10, 0, 0));
    tall->setScaleFactors(OdGeScale3d(1, 3, 1));
    append(db.get(), tall.get());
    OdDbLinePtr high = segment({0, 2.5, 0}, {20, 2.5, 0});
    OdGePoint3dArray points;
    ASSERT_EQ(KpEnt::CalIntersection(points, high.get(), tall.get(), OdDb::kOnBothOperands, nullptr), eOk);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(points[0].isEqualTo(OdGePoint3d(10, 2.5, 0), OdGeTol(1e-9)));

    // Scaled three times in x only: the post stays two units long.
    OdDbBlockReferencePtr wide = OdDbBlockReference::createObject();
    wide->setBlockTableRecord(block);
    wide->setPosition(OdGePoint3d(10, 0, 0));
    wide->setScaleFactors(OdGeScale3d(3, 1, 1));
    append(db.get(), wide.get());
    EXPECT_EQ(KpEnt::CalIntersection(points, wide.get(), high.get(), OdDb::kOnBothOperands, nullptr),
              eNoIntersections);
    OdDbLinePtr low = segment({0, 0.5, 0}, {20, 0.5, 0});
    ASSERT_EQ(KpEnt::CalIntersection(points, wide.get(), low.get(), OdDb::kOnBothOperands, nullptr), eOk);
    EXPECT_TRUE(points[0].isEqualTo(OdGePoint3d(10, 0.5, 0), OdGeTol(1e-9)));
}

using HostCrossingsOrdered = HostDrawing;

TEST_F(HostCrossingsOrdered, PointsInOrderAlongTheLine) {
    OdDbObjectId line = addLine(db, {0, 0, 0}, {30, 0, 0});
    OdDbObjectId at20 = addLine(db, {20, -1, 0}, {20, 1, 0});
    OdDbObjectId at5 = addLine(db, {5, -1, 0}, {5, 1, 0});
    OdDbObjectId at12 = addLine(db, {12, 1, 0}, {12, -1, 0});
    addLine(db, {40, -1, 0}, {40, 1, 0});  // beyond the line's box

    OdGePoint3dArray points;
    OdDbObjectIdArray ids;
    ASSERT_EQ(KpEnt::GetEntsInterset(points, ids, line), 3);
    expectXs(points, {5, 12, 20});
    EXPECT_EQ(ids, (OdDbObjectIdArray{at5, at12, at20}));

    // Drawn the other way, the order turns round.
    OdDbObjectId back = addLine(db, {30, 0.5, 0}, {0, 0.5, 0});
    ASSERT_EQ(KpEnt::GetEntsInterset(points, ids, back), 3);
    expectXs(points, {20, 12, 5});
    OdDbObjectIdArray met;
    EXPECT_EQ(KpEnt::GetEntsInterset(met, back), 3);
    EXPECT_EQ(met, (OdDbObjectIdArray{at20, at12, at5}));
}

TEST_F(HostCrossingsOrdered, EachEntityMetListedOnce) {
    OdDbObjectId line = addLine(db, {0, 0, 0}, {30, 0, 0});
    OdDbCirclePtr ring = OdDbCircle::createObject();
    ring->setCenter(OdGePoint3d(25, 0, 0));
    ring->setRadius(2);
    OdDbObjectId circle = append(db, ring.get());
    OdDbObjectId at10 = addLine(db, {10, -1, 0}, {10, 1, 0});

    OdGePoint3dArray points;
    OdDbObjectIdArray ids;
    ASSERT_EQ(KpEnt::GetEntsInterset(points, ids, line), 3);
    expectXs(points, {10, 23, 27});
    EXPECT_EQ(ids, (OdDbObjectIdArray{at10, circle, circle}));
    OdDbObjectIdArray met;
    EXPECT_EQ(KpEnt::GetEntsInterset(met, line), 2);
    EXPECT_EQ(met, (OdDbObjectIdArray{at10, circle}));
}
