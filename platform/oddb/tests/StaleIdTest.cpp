// Ids kept after their drawing is gone: destroyed before or after the
// objects opened from it, or read over by another drawing. A stale id names
// nothing, whatever the library did with the memory of the drawing since,
// and a later drawing's objects are never taken for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "OddbTestSupport.h"

using namespace oddbtest;

namespace {

// What every question to a stale id answers.
void expectStale(const OdDbObjectId& id, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(id.isNull());  // it was an id; it names nothing now
    EXPECT_FALSE(id.isValid());
    EXPECT_FALSE(id.isErased());
    EXPECT_EQ(id.database(), nullptr);
    EXPECT_EQ((OdUInt64)id.getHandle(), 0u);
    EXPECT_EQ(id.objectClass(), nullptr);
    EXPECT_EQ((OdDbStub*)id, nullptr);
    EXPECT_TRUE(id.openObject().isNull());
    EXPECT_TRUE(id.openObject(OdDb::kForWrite, true).isNull());
    OdDbObjectPtr object;
    EXPECT_EQ(id.openObject(object), eNullObjectPointer);
    EXPECT_THROW(id.safeOpenObject(), OdError);
}

}  // namespace

TEST(StaleId, AnIdOfADestroyedDrawingNamesNothing) {
    OdDbObjectId line, erased, layer;
    {
        OdDbDatabasePtr db = newDatabase();
        line = addToModelSpace(db, OdDbLine::createObject());
        erased = addToModelSpace(db, OdDbCircle::createObject());
        erased.safeOpenObject(OdDb::kForWrite)->erase();
        layer = db->getLayerZeroId();
    }
    expectStale(line, "line");
    expectStale(erased, "erased circle");
    expectStale(layer, "layer 0");
}

TEST(StaleId, WhicheverOfTheDrawingAndItsObjectsGoesFirst) {
    // An object opened from the drawing outlives it: the object is alone,
    // its id stale.
    OdDbObjectId id;
    OdDbLinePtr kept;
    {
        OdDbDatabasePtr db = newDatabase();
        id = addToModelSpace(db, new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0)));
        kept = id.safeOpenObject(OdDb::kForWrite);
    }
    expectStale(id, "object still open");
    EXPECT_EQ(kept->database(), nullptr);
    EXPECT_EQ(kept->endPoint(), OdGePoint3d(5, 0, 0));
    kept.release();
    expectStale(id, "object released after");
}

TEST(StaleId, LaterDrawingsAreNeverTakenForTheStaleOnes) {
    // Many drawings made and destroyed in turn take up the memory of the
    // earlier ones' entries: the ids of the gone ones stay stale, differ
    // from every id of the living, and the living's ids find their own.
    std::vector<OdDbObjectId> stale;
    for (int round = 0; round < 20; ++round) {
        OdDbDatabasePtr db = newDatabase();
        std::vector<OdDbObjectId> ids;
        for (int i = 0; i < 300; ++i)
            ids.push_back(addToModelSpace(db, new OdDbPoint(OdGePoint3d(round, i, 0))));
        for (const OdDbObjectId& old : stale) {
            ASSERT_FALSE(old.isValid()) << "round " << round;
            for (size_t i = 0; i < ids.size(); i += 37) ASSERT_NE(old, ids[i]);
        }
        for (size_t i = 0; i < ids.size(); i += 37) {
            OdDbPointPtr p = ids[i].safeOpenObject();
            ASSERT_EQ(p->position(), OdGePoint3d(round, (double)i, 0)) << "round " << round;
            ASSERT_EQ(ids[i].database(), db.get());
        }
        stale.push_back(ids.front());
        stale.push_back(ids.back());
    }
}

TEST(StaleId, ADrawingReadOverMakesTheIdsOfItsFormerContentsStale) {
    OdDbDatabasePtr source = newDatabase();
    addToModelSpace(source, new OdDbCircle(OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis, 3.0));
    const std::string path = tempPath("read-over.dxf");
    source->writeFile(windowsPath(path), OdDb::kDxf);

    OdDbDatabasePtr db = newDatabase();
    const OdDbObjectId before = addToModelSpace(db, OdDbLine::createObject());
    db->readFile(windowsPath(path));
    expectStale(before, "the line of the drawing read over");
    // The drawing itself is whole: its new contents answer.
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    EXPECT_EQ(ms->numEntities(), 1u);
    EXPECT_EQ(db->getModelSpaceId().database(), db.get());
}

TEST(StaleId, AStaleIdGivenToTheLibraryIsNoObject) {
    OdDbObjectId staleLayer;
    {
        OdDbDatabasePtr gone = newDatabase();
        staleLayer = gone->getLayerZeroId();
    }
    // The new drawing's entries are those the gone one gave up: its layer
    // 0 lies where the stale id points.
    OdDbDatabasePtr db = newDatabase();
    OdDbLinePtr line = OdDbLine::createObject();
    EXPECT_NE(line->setLayer(staleLayer), eOk);
    OdDbObjectIdArray ids;
    ids.append(staleLayer);
    EXPECT_FALSE(ids.contains(db->getLayerZeroId()));
    EXPECT_NE(staleLayer, db->getLayerZeroId());
}

TEST(StaleId, SetsOfIdsKeepTheirOrderWhenTheDrawingGoes) {
    // Ids are sorted by handle; once stale an id keeps its place, so that a
    // set or map a window keeps across drawings still finds its members.
    std::set<OdDbObjectId> kept;
    std::vector<OdDbObjectId> inOrder;
    {
        OdDbDatabasePtr db = newDatabase();
        for (int i = 0; i < 64; ++i) kept.insert(addToModelSpace(db, new OdDbPoint(OdGePoint3d(i, 0, 0))));
        inOrder.assign(kept.begin(), kept.end());
        for (size_t i = 1; i < inOrder.size(); ++i)
            ASSERT_LT((OdUInt64)inOrder[i - 1].getHandle(), (OdUInt64)inOrder[i].getHandle());
    }
    OdDbDatabasePtr later = newDatabase();  // takes the entries given up
    for (int i = 0; i < 64; ++i) addToModelSpace(later, new OdDbPoint(OdGePoint3d(i, 1, 0)));
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), inOrder.begin(), inOrder.end()));
    for (const OdDbObjectId& id : inOrder) {
        EXPECT_EQ(kept.count(id), 1u);
        EXPECT_FALSE(id.isValid());
    }
    for (const OdDbObjectId& id : inOrder) EXPECT_EQ(kept.erase(id), 1u);
    EXPECT_TRUE(kept.empty());
}
