// KpEnt's intersections where no geometry is met: refused arguments, a
// block reference that names no block, and candidates that name nothing,
// which must come back as failures and never as counts of points.
#include <gtest/gtest.h>

#include "DbBlockReference.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "KpEnt.h"
#include "KpEntOpen.h"
#include "KpEnt_fixture.h"

using namespace kpenttest;

TEST(KpEntIntersect, RefusedArguments) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(10, 0, 0));
    OdDbBlockReferencePtr first = OdDbBlockReference::createObject();
    OdDbBlockReferencePtr second = OdDbBlockReference::createObject();
    OdGePoint3dArray points = {{1, 2, 3}};
    EXPECT_EQ(KpEnt::CalIntersection(points, nullptr, line.get(), OdDb::kOnBothOperands, nullptr), eInvalidInput);
    EXPECT_EQ(KpEnt::CalIntersection(points, line.get(), line.get(), OdDb::kExtendBoth, nullptr), eInvalidInput);
    EXPECT_EQ(points.size(), 1u);  // refused before anything was emptied
    EXPECT_EQ(KpEnt::CalIntersection(points, first.get(), second.get(), OdDb::kOnBothOperands, nullptr),
              eInvalidInput);
}

TEST(KpEntIntersect, ReferenceWithoutABlockMeetsNothing) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(10, 0, 0));
    OdDbBlockReferencePtr unnamed = OdDbBlockReference::createObject();
    OdGePoint3dArray points;
    EXPECT_EQ(KpEnt::CalIntersection(points, unnamed.get(), line.get(), OdDb::kOnBothOperands, nullptr),
              eNoIntersections);
    EXPECT_EQ(KpEnt::CalIntersection(points, line.get(), unnamed.get(), OdDb::kOnBothOperands, nullptr),
              eNoIntersections);
    EXPECT_TRUE(points.isEmpty());

    // A block that nothing of meets.
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbLinePtr far = OdDbLine::createObject();
    far->setStartPoint(OdGePoint3d(500, 500, 0));
    far->setEndPoint(OdGePoint3d(600, 500, 0));
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setBlockTableRecord(addBlock(db.get(), "远处", {far.get()}));
    EXPECT_EQ(KpEnt::CalIntersection(points, insert.get(), line.get(), OdDb::kOnBothOperands, nullptr),
              eNoIntersections);
}

TEST(KpEntIntersect, CandidateNamingNothingIsAFailure) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId line = addLine(db.get(), {0, 0, 0}, {10, 0, 0});
    OdDbEntityPtr entity = line.safeOpenObject();
    OdGePoint3dArray points;
    OdDbObjectIdArray ids;
    // Five null candidates once gave the code 5, read by callers as five points.
    OdDbObjectIdArray candidates = {line, OdDbObjectId(), OdDbObjectId(), OdDbObjectId(), OdDbObjectId()};
    EXPECT_EQ(kpent::intersectWithCandidates(points, ids, entity.get(), candidates, nullptr), -1);
    OdDbObjectIdArray onlyItself = {line};
    EXPECT_EQ(kpent::intersectWithCandidates(points, ids, entity.get(), onlyItself, nullptr), 0);
    EXPECT_TRUE(ids.isEmpty());
}

using HostCrossings = HostDrawing;

TEST_F(HostCrossings, NothingToCrossOrNothingToMeasure) {
    OdGePoint3dArray points = {{1, 1, 1}};
    OdDbObjectIdArray ids = {db->getLayerZeroId()};
    EXPECT_EQ(KpEnt::GetEntsInterset(points, ids, OdDbObjectId()), 0);
    EXPECT_EQ(KpEnt::GetEntsInterset(ids, OdDbObjectId()), 0);
    EXPECT_EQ(ids.size(), 1u);  // an invalid id changes nothing

    OdDbObjectId alone = addLine(db, {0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(KpEnt::GetEntsInterset(points, ids, alone), 0);
    EXPECT_TRUE(points.isEmpty());
    EXPECT_TRUE(ids.isEmpty());
}
