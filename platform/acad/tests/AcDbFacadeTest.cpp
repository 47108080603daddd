// The drawing calls of the other host: the status values callers compare
// with, opens held by pointer until close, tables, appends, XData in the
// host's list form, and drawings read and saved without a document.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "AcadAll.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

struct SideDrawing {
    AcDbDatabase* db = acdbNewDatabase(true);
    ~SideDrawing() { acdbDeleteDatabase(db); }
};

AcDbObjectId appendLine(AcDbDatabase* db, AcGePoint3d a, AcGePoint3d b) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->getModelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbLine* line = new AcDbLine;
    line->setStartPoint(a);
    line->setEndPoint(b);
    AcDbObjectId id;
    EXPECT_EQ(acdbAppendAcDbEntity(space, id, line), Acad::eOk);
    EXPECT_EQ(line->openMode(), AcDb::kForWrite);
    acdbClose(line);
    acdbClose(space);
    return id;
}

}  // namespace

TEST(AcadStatus, FixedValuesAndTranslation) {
    const std::pair<Acad::ErrorStatus, int> fixed[] = {
        {Acad::eOk, 0}, {Acad::eInvalidInput, 3}, {Acad::eNullObjectPointer, 15}, {Acad::eNullObjectId, 16},
        {Acad::eNotInWorkingDatabase, 17}, {Acad::eNotThatKindOfClass, 34}, {Acad::eNoDatabase, 35},
        {Acad::eWrongObjectType, 46}, {Acad::eNotInSideDatabase, 47}, {Acad::eWasOpenForWrite, 94},
        {Acad::eNoWorkingDatabase, 124}, {Acad::eKeyNotFound, 137}, {Acad::eEmptyBlock, 312},
        {Acad::eLockViolation, 321}, {Acad::eNoDocument, 330}, {Acad::eObjectIsReferenced, 392},
    };
    for (auto [status, value] : fixed) EXPECT_EQ((int)status, value) << acadStatusName(status);
    // The library's own numbers of other meanings never reach a caller as
    // one of the fixed values.
    const std::pair<OdResult, Acad::ErrorStatus> translated[] = {
        {eInvalidInput, Acad::eInvalidInput}, {eInvalidIndex, Acad::eInvalidIndex},
        {eNullObjectPointer, Acad::eNullObjectPointer}, {eKeyNotFound, Acad::eKeyNotFound},
        {eOwnerNotSet, Acad::eOwnerNotSet}, {eSelfReference, Acad::eSelfReference},
        {eNullDatabase, Acad::eNoDatabase}, {eObjectIsReferenced, Acad::eObjectIsReferenced},
        {eNotThatKindOfClass, Acad::eNotThatKindOfClass}, {eUnexpectedData, Acad::eUnexpectedData},
    };
    for (auto [od, acad] : translated) EXPECT_EQ(acadStatus(od), acad) << odResultName(od);
}

TEST(AcDbOpen, HeldByPointerUntilClose) {
    SideDrawing d;
    AcDbObjectId id = appendLine(d.db, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->openMode(), AcDb::kForRead);
    EXPECT_EQ(acdbUpgradeOpen(entity), Acad::eOk);
    EXPECT_EQ(acdbUpgradeOpen(entity), Acad::eWasOpenForWrite);
    EXPECT_EQ(acdbPointerOpens(entity), 1);
    EXPECT_EQ(acdbClose(entity), Acad::eOk);
    EXPECT_EQ(entity->openMode(), AcDb::kNotOpen);
    // Closed: the database's own reference is all that is left.
    {
        OdDbObjectPtr again = id.openObject();
        EXPECT_EQ(again->numRefs(), 2);
        EXPECT_EQ(acdbClose(again.get()), Acad::eNotApplicable);  // a smart pointer's open is not one to close
        EXPECT_EQ(again->numRefs(), 2);
    }

    AcDbLayerTableRecord* layer = nullptr;
    EXPECT_EQ(acdbOpenObject(layer, id, AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(layer, nullptr);
    EXPECT_EQ(acdbOpenObject(entity, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    entity->erase();
    acdbClose(entity);
    EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eWasErased);
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead, true), Acad::eOk);
    acdbClose(entity);

    AcDbLine unowned;
    EXPECT_EQ(acdbClose(&unowned), Acad::eNotInDatabase);
    EXPECT_EQ(acdbClose(nullptr), Acad::eNullObjectPointer);
}

TEST(AcDbTables, FindAddAndName) {
    SideDrawing d;
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(acdbGetLayerTable(d.db, table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(acdbTableGetAt(table, "照明", id), Acad::eKeyNotFound);
    EXPECT_TRUE(id.isNull());
    auto* record = new AcDbLayerTableRecord;
    ASSERT_EQ(acdbSetName(record, "照明"), Acad::eOk);
    EXPECT_EQ(acdbTableAdd(table, record), Acad::eNotOpenForWrite);
    ASSERT_EQ(acdbUpgradeOpen(table), Acad::eOk);
    ASSERT_EQ(acdbTableAdd(table, record, &id), Acad::eOk);
    EXPECT_EQ(record->openMode(), AcDb::kForWrite);
    acdbClose(record);
    auto* twin = new AcDbLayerTableRecord;
    acdbSetName(twin, "照明");
    EXPECT_EQ(acdbTableAdd(table, twin), Acad::eDuplicateRecordName);
    delete twin;
    EXPECT_TRUE(acdbTableHas(table, "照明"));
    AcDbLayerTableRecord* found = nullptr;
    ASSERT_EQ(acdbTableGetAt(table, "照明", found, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(found->objectId(), id);
    EXPECT_EQ(acdbGetName(found), "照明");
    acdbClose(found);
    acdbClose(table);
    AcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(acdbGetBlockTable(nullptr, blocks, AcDb::kForRead), Acad::eNoDatabase);
}

TEST(AcDbXData, HostListsBothWays) {
    SideDrawing d;
    AcDbObjectId id = appendLine(d.db, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    d.db->newRegApp(OdString("回路"));
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    resbuf* list = acutBuildList(1001, "回路", 1000, "WL1", 1040, 2.5, 1070, 3, 1010, std::array<double, 3>{1, 2, 3}.data(), 0);
    EXPECT_EQ(acdbSetXData(entity, list), Acad::eNotOpenForWrite);
    ASSERT_EQ(acdbUpgradeOpen(entity), Acad::eOk);
    EXPECT_EQ(acdbSetXData(entity, list), Acad::eOk);
    acutRelRb(list);
    resbuf* back = acdbXData(entity, "回路");
    ASSERT_NE(back, nullptr);
    std::vector<int> codes;
    for (resbuf* rb = back; rb; rb = rb->rbnext) codes.push_back(rb->restype);
    EXPECT_EQ(codes, (std::vector<int>{1001, 1000, 1040, 1070, 1010}));
    EXPECT_STREQ(back->resval.rstring, "回路");
    EXPECT_STREQ(back->rbnext->resval.rstring, "WL1");
    EXPECT_DOUBLE_EQ(back->rbnext->rbnext->resval.rreal, 2.5);
    EXPECT_EQ(back->rbnext->rbnext->rbnext->resval.rint, 3);
    EXPECT_DOUBLE_EQ(back->rbnext->rbnext->rbnext->rbnext->resval.rpoint[2], 3.0);
    acutRelRb(back);
    EXPECT_EQ(acdbXData(entity, "其他"), nullptr);
    acdbClose(entity);
}

TEST(AcDbSideDatabase, ReadAndSaveWithoutADocument) {
    std::string folder = vaelmor::testing::makeTempDir("side");
    std::string path = vaelmor::toWindowsPath(folder + "plan.dwg");
    {
        SideDrawing d;
        appendLine(d.db, AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
        ASSERT_EQ(acdbSaveAs(d.db, path.c_str()), Acad::eOk);
    }
    AcDbDatabase* db = acdbNewDatabase(false);
    EXPECT_EQ(acdbReadDwgFile(db, path.c_str(), 0x40), Acad::eOk);
    EXPECT_EQ(acdbGetFilename(db), path);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->getModelSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(space->numEntities(), 1u);
    acdbClose(space);
    acdbDeleteDatabase(db);

    db = acdbNewDatabase(false);
    EXPECT_EQ(acdbReadDwgFile(db, vaelmor::toWindowsPath(folder + "none.dwg").c_str()), Acad::eCantOpenFile);
    vaelmor::testing::writeFile(folder + "broken.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nx\n");
    EXPECT_NE(acdbReadDwgFile(db, vaelmor::toWindowsPath(folder + "broken.dwg").c_str()), Acad::eOk);
    acdbDeleteDatabase(db);
}
