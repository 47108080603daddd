// Drawings for KpEnt's tests.
#include "KpEnt_fixture.h"

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbText.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "odre.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace kpenttest {

// The entity must not belong to a drawing yet. Once appended it is kept by the database, so a
// caller may let its own smart pointer go and hold on to the id alone.
OdDbObjectId append(OdDbDatabase* database, OdDbEntity* entity) {
    OdDbBlockTableRecordPtr modelSpace = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return modelSpace->appendOdDbEntity(entity);
}

OdDbObjectId addLine(OdDbDatabase* database, const OdGePoint3d& start, const OdGePoint3d& end) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    return append(database, line.get());
}

OdDbObjectId addBlock(OdDbDatabase* database, const char* name, std::initializer_list<OdDbEntity*> entities) {
    OdDbBlockTablePtr table = database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(KpGlb::TransToOdStr(name));
    // The record enters the table before it receives entities, so that they join a block that
    // already belongs to the drawing.
    OdDbObjectId id = table->add(block.get());
    for (OdDbEntity* e : entities) block->appendOdDbEntity(e);
    return id;
}

OdDbObjectId addLayer(OdDbDatabase* database, const char* name) {
    OdDbLayerTablePtr table = database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(KpGlb::TransToOdStr(name));
    return table->add(layer.get());
}

// The order of the appends is the order in which the id queries are expected to list their
// results, and the positions give the expected boxes, so a change here has to be carried into the
// tests.
TaggedDrawing addTaggedEntities(OdDbDatabase* database) {
    TaggedDrawing d;
    d.line = addLine(database, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    d.lower = addLine(database, OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0));

    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(20, 20, 0));
    circle->setRadius(2);
    d.circle = append(database, circle.get());

    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(30, 0, 0));
    text->setHeight(2.5);
    text->setTextString(KpGlb::TransToOdStr("照明箱"));
    d.text = append(database, text.get());

    OdDbLinePtr lampLine = OdDbLine::createObject();
    lampLine->setStartPoint(OdGePoint3d(-1, 0, 0));
    lampLine->setEndPoint(OdGePoint3d(1, 0, 0));
    d.block = addBlock(database, "灯具", {lampLine.get()});
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setBlockTableRecord(d.block);
    insert->setPosition(OdGePoint3d(40, 40, 0));
    d.insert = append(database, insert.get());

    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(OdGePoint3d(50, 50, 0));
    d.point = append(database, point.get());

    d.erased = addLine(database, OdGePoint3d(0, 9, 0), OdGePoint3d(10, 9, 0));

    // d.erased is tagged before it is erased below. It matches "WL1" like the others, so nothing
    // but its erasure can keep it out of a result.
    for (OdDbObjectId id : {d.line, d.circle, d.insert, d.erased}) KpXData::SetEntXData(id, "照明系统", "WL1");
    KpXData::SetEntXData(d.lower, "照明系统", "wl1");
    // A second application joins the first on d.line without replacing it; the query with two
    // conditions depends on this.
    KpXData::SetEntXData(d.line, "类型", "回路");
    KpXData::SetEntXData(d.text, "类型", "回路");
    d.erased.safeOpenObject(OdDb::kForWrite)->erase();
    return d;
}

void HostDrawing::SetUp() {
    vaelmor::host::SessionOptions options;
    options.root = vaelmor::testing::makeTempDir("root");
    options.echoToStdout = false;
    // A fatal assertion here makes Google Test skip the test body, so tests can use db without
    // checking it for null.
    ASSERT_TRUE(vaelmor::host::startSession(options));
    db = odreGetDatabase();
    ASSERT_NE(db, nullptr);
}

// Google Test calls this even when SetUp has failed, so endSession can also follow a startSession
// that returned false.
void HostDrawing::TearDown() { vaelmor::host::endSession(); }

}  // namespace kpenttest
