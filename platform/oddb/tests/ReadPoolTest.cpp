// The objects of a drawing read from a file live in a pool of their
// database: an object still held when its database goes stays whole, a
// second file read into the same database leaves the objects of the first
// that are held, an entity erased and saved is gone from the file, and the
// extents written are those of the drawing as it is when it is saved, not
// as it was read.
#include <gtest/gtest.h>

#include "OddbTestSupport.h"

using namespace oddbtest;

namespace {

// A drawing of lines, texts and circles with XData, written and read back.
OdDbDatabasePtr readDrawing(const std::string& name, int count) {
    OdDbDatabasePtr db = newDatabase();
    db->newRegApp(OdString(L"照明系统"));
    for (int i = 0; i < count; ++i) {
        OdDbEntityPtr e;
        if (i % 3 == 0) e = OdDbLine::createObject();
        if (i % 3 == 1) e = new OdDbCircle(OdGePoint3d(i, 0, 0), OdGeVector3d::kZAxis, 1.0);
        if (i % 3 == 2) {
            OdDbTextPtr t = OdDbText::createObject();
            t->setTextString(OdString().format(L"回路 %d", i));
            t->setPosition(OdGePoint3d(i, 5, 0));
            e = t;
        }
        if (OdDbLinePtr line = OdDbLine::cast(e.get()); !line.isNull()) line->setEndPoint(OdGePoint3d(i, 10, 0));
        OdResBufPtr xd = OdResBuf::newRb(1001, OdString(L"照明系统"));
        xd->setNext(OdResBuf::newRb(1000, OdString().format(L"编号 %d", i)));
        e->setXData(xd);
        addToModelSpace(db, e);
    }
    return roundTrip(db, name);
}

std::vector<OdDbObjectId> modelSpaceIds(OdDbDatabase* db) {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) ids.push_back(it->objectId());
    return ids;
}

OdString textOf(const OdDbEntity* e) {
    OdResBufPtr xd = e->xData(OdString(L"照明系统"));
    return xd.isNull() || xd->next().isNull() ? OdString() : xd->next()->getString();
}

}  // namespace

TEST(ReadPool, AnObjectHeldOutlivesItsDatabaseWhole) {
    OdDbDatabasePtr db = readDrawing("held.dxf", 300);
    std::vector<OdDbObjectId> ids = modelSpaceIds(db);
    ASSERT_EQ(ids.size(), 300u);
    OdDbEntityPtr kept = ids[2].safeOpenObject(OdDb::kForWrite);  // a text
    OdDbEntityPtr copy = OdDbEntity::cast(kept->clone().get());
    kept.release();
    kept = ids[2].safeOpenObject();
    db.release();  // the database and every object nobody holds go
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(textOf(kept), OdString(L"编号 2"));
    EXPECT_EQ(OdDbText::cast(kept.get())->textString(), OdString(L"回路 2"));
    EXPECT_EQ(textOf(copy), OdString(L"编号 2"));
    // Still an object to change and let go of.
    OdDbTextPtr text = OdDbText::cast(copy.get());
    text->setTextString(OdString(L"改过"));
    EXPECT_EQ(text->textString(), OdString(L"改过"));
    kept.release();
    copy.release();
}

TEST(ReadPool, AFileReadIntoADatabaseInUseLeavesTheHeldObjectsOfTheFirst) {
    OdDbDatabasePtr db = readDrawing("first.dxf", 30);
    OdDbEntityPtr first = modelSpaceIds(db)[0].safeOpenObject();
    std::string second = tempPath("second.dxf");
    OdDbDatabasePtr other = readDrawing("second-source.dxf", 60);
    other->writeFile(windowsPath(second));
    db->readFile(windowsPath(second));
    EXPECT_EQ(modelSpaceIds(db).size(), 60u);
    EXPECT_EQ(textOf(first), OdString(L"编号 0")) << "an object of the first file, held, is whole";
    first.release();
    db.release();
    other.release();
}

TEST(ReadPool, AnEntityErasedThenSavedIsGoneAndTheRestStay) {
    OdDbDatabasePtr db = readDrawing("erase.dxf", 90);
    std::vector<OdDbObjectId> ids = modelSpaceIds(db);
    for (size_t i = 0; i < ids.size(); i += 2) {
        OdDbEntityPtr e = ids[i].safeOpenObject(OdDb::kForWrite);
        ASSERT_EQ(e->erase(), eOk);
    }
    OdDbDatabasePtr back = roundTrip(db, "erased.dxf");
    std::vector<OdDbObjectId> left = modelSpaceIds(back);
    ASSERT_EQ(left.size(), 45u);
    for (size_t i = 0; i < left.size(); ++i) {
        OdDbEntityPtr e = left[i].safeOpenObject();
        EXPECT_EQ(textOf(e), OdString().format(L"编号 %d", (int)(2 * i + 1)));
    }
    // The erased ones are still reachable in the database they were erased in.
    OdDbEntityPtr gone = ids[0].openObject(OdDb::kForRead, true);
    ASSERT_FALSE(gone.isNull());
    EXPECT_TRUE(gone->isErased());
}

TEST(ReadPool, TheExtentsSavedAreThoseOfTheDrawingAsSaved) {
    OdDbDatabasePtr db = readDrawing("extents.dxf", 30);
    std::vector<OdDbObjectId> ids = modelSpaceIds(db);
    // Every entity's box is known (as after a zoom), then one line moves far
    // away and a circle is erased.
    ASSERT_EQ(db->updateExt(), eOk);
    EXPECT_LT(db->getEXTMAX().x, 100);
    {
        OdDbLinePtr line = ids[0].safeOpenObject(OdDb::kForWrite);
        line->setEndPoint(OdGePoint3d(5000, -300, 0));
    }
    OdDbDatabasePtr back = roundTrip(db, "moved.dxf");
    EXPECT_DOUBLE_EQ(back->getEXTMAX().x, 5000);
    EXPECT_DOUBLE_EQ(back->getEXTMIN().y, -300);
    {
        OdDbLinePtr line = ids[0].safeOpenObject(OdDb::kForWrite);
        ASSERT_EQ(line->erase(), eOk);
    }
    back = roundTrip(db, "erased-line.dxf");
    EXPECT_LT(back->getEXTMAX().x, 100) << "an erased entity's box is not in the extents";
}

TEST(ReadPool, ADrawingLargerThanThePoolsFirstChunksComesBackWhole) {
    // Some ten megabytes of objects: the pool goes through its small chunks
    // into its large ones, and every object and its XData are as written,
    // also after a second trip through a file.
    const int count = 30000;
    OdDbDatabasePtr db = readDrawing("large.dxf", count);
    OdDbDatabasePtr back = roundTrip(db, "large-again.dxf");
    for (OdDbDatabase* d : {db.get(), back.get()}) {
        std::vector<OdDbObjectId> ids = modelSpaceIds(d);
        ASSERT_EQ(ids.size(), (size_t)count);
        for (int i = 0; i < count; i += 997) {
            OdDbEntityPtr e = ids[i].safeOpenObject();
            EXPECT_EQ(textOf(e), OdString().format(L"编号 %d", i));
            if (i % 3 == 2) { EXPECT_EQ(OdDbText::cast(e.get())->textString(), OdString().format(L"回路 %d", i)); }
        }
        OdDbEntityPtr last = ids.back().safeOpenObject();
        EXPECT_EQ(textOf(last), OdString().format(L"编号 %d", count - 1));
    }
}

// Objects of the pool and of the heap side by side in one drawing, each
// given back where it came from: an entity read whose XData is replaced
// (its own copy now, beside bytes of the pool), entities made after the
// read (from the heap), copies of both, held past the database and let go.
TEST(ReadPool, ObjectsOfThePoolAndOfTheHeapGoBackWhereTheyCameFrom) {
    OdDbDatabasePtr db = readDrawing("mixed.dxf", 60);
    std::vector<OdDbObjectId> ids = modelSpaceIds(db);
    ASSERT_EQ(ids.size(), 60u);
    {
        OdDbEntityPtr read = ids[5].safeOpenObject(OdDb::kForWrite);
        OdResBufPtr xd = OdResBuf::newRb(1001, OdString(L"照明系统"));
        xd->setNext(OdResBuf::newRb(1000, OdString(L"新的编号")));
        read->setXData(xd);
    }
    std::vector<OdDbObjectId> made;
    for (int i = 0; i < 40; ++i) {
        OdDbTextPtr t = OdDbText::createObject();
        t->setTextString(OdString().format(L"新 %d", i));
        OdResBufPtr xd = OdResBuf::newRb(1001, OdString(L"照明系统"));
        xd->setNext(OdResBuf::newRb(1000, OdString().format(L"编号 新%d", i)));
        t->setXData(xd);
        made.push_back(addToModelSpace(db, t));
    }
    for (int i = 0; i < 40; i += 3) made[i].safeOpenObject(OdDb::kForWrite)->erase();
    for (size_t i = 0; i < ids.size(); i += 4) ids[i].safeOpenObject(OdDb::kForWrite)->erase();
    OdDbEntityPtr pooled = ids[5].safeOpenObject(), heap = made[7].safeOpenObject();
    OdDbEntityPtr pooledCopy = OdDbEntity::cast(pooled->clone().get()), heapCopy = OdDbEntity::cast(heap->clone().get());
    OdDbDatabasePtr back = roundTrip(db, "mixed-again.dxf");
    db.release();
    EXPECT_EQ(textOf(pooled), OdString(L"新的编号"));
    EXPECT_EQ(textOf(pooledCopy), OdString(L"新的编号"));
    EXPECT_EQ(textOf(heap), OdString(L"编号 新7"));
    EXPECT_EQ(textOf(heapCopy), OdString(L"编号 新7"));
    // The drawing saved and read again has them all, with their XData.
    std::vector<OdDbObjectId> again = modelSpaceIds(back);
    EXPECT_EQ(again.size(), 60u - 15u + 40u - 14u);
    int withXData = 0;
    for (const OdDbObjectId& id : again) withXData += textOf(OdDbEntityPtr(id.safeOpenObject())).isEmpty() ? 0 : 1;
    EXPECT_EQ(withXData, (int)again.size());
    pooled.release();
    heap.release();
    pooledCopy.release();
    heapCopy.release();
}
