// Fixtures of acadutil's tests.
#include "acadutil_fixture.h"

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "acadutil_registry.h"
#include "vaelmor/paths.h"
#include "odre.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace acadutiltest {

// Starts and ends the host session of a test and builds drawing content in it. SetUp must have run
// before the drawing is used, since it fetches db from the session; it clears the lock events
// last, so a test sees only its own. The helpers that add objects open the owner for writing,
// append, close and return the id. A block is defined with addBlock first, and its id then goes to
// addReference. setRecord writes the XData that recordGroups reads back.
void HostSession::SetUp() {
    vaelmor::host::SessionOptions options;
    options.root = vaelmor::testing::makeTempDir("root");
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    db = odreGetDatabase();
    vaelmor::acad::clearLockEvents();
}

void HostSession::TearDown() {
    // Switched off here so that a test which had locks refused does not pass that on to the next
    // one.
    vaelmor::acad::refuseLocks(false);
    vaelmor::host::endSession();
}

AcDbObjectId appendLine(AcDbDatabase* db, AcGePoint3d a, AcGePoint3d b) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->getModelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(a, b);
    AcDbObjectId id;
    EXPECT_EQ(acdbAppendAcDbEntity(space, id, line), Acad::eOk);
    // Once appended, the line belongs to the database: it is closed, not deleted.
    acdbClose(line);
    acdbClose(space);
    return id;
}

namespace {
// An object that cannot be opened and one without XData for the application both give an empty
// list.
std::vector<std::string> groupsOf(AcDbObjectId id, const char* app) {
    std::vector<std::string> groups;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return groups;
    resbuf* list = acdbXData(object, app);
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
        // Only groups 1000 and 1001 are read as strings here. resval is a union, so for another
        // type rstring would not be a valid pointer; a 1070 group comes out as "1070 ?".
        std::string value = rb->restype == 1000 || rb->restype == 1001 ? rb->resval.rstring : "?";
        groups.push_back(std::to_string(rb->restype) + " " + value);
    }
    // The caller owns the list. Its texts were copied into strings above, so it can be released.
    acutRelRb(list);
    acdbClose(object);
    return groups;
}
}  // namespace

std::vector<std::string> xdataGroups(AcDbObjectId id, const char* app) { return groupsOf(id, app); }

std::vector<std::string> recordGroups(AcDbDatabase* db) { return groupsOf(db->getModelSpaceId(), "KP_DWGINFO"); }

void setRecord(AcDbDatabase* db, const std::vector<const char*>& texts) {
    // XData can only be set under a registered application name, so this comes first.
    db->newRegApp(OdString("KP_DWGINFO"));
    AcDbObject* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->getModelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // The chain starts with the application name and takes one 1000 group for each text: "a" and
    // "b" read back as "1001 KP_DWGINFO", "1000 a", "1000 b".
    resbuf* list = acutBuildList(1001, "KP_DWGINFO", 0);
    resbuf* tail = list;
    for (const char* text : texts) {
        tail->rbnext = acutBuildList(1000, text, 0);
        tail = tail->rbnext;
    }
    EXPECT_EQ(acdbSetXData(space, list), Acad::eOk);
    // Setting the XData does not take over the chain, so it is released here.
    acutRelRb(list);
    acdbClose(space);
}

AcDbLine* line(double x1, double y1, double x2, double y2) {
    return new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
}

AcDbCircle* circle(double x, double y, double r) {
    auto* c = new AcDbCircle;
    c->setCenter(AcGePoint3d(x, y, 0));
    c->setRadius(r);
    return c;
}

// The record joins the block table before its entities are appended, and stays open for writing
// until the last one is in. The table itself can be closed as soon as the record is added.
AcDbObjectId addBlock(AcDbDatabase* db, const char* name, const std::vector<AcDbEntity*>& entities,
                      AcGePoint3d origin) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(acdbGetBlockTable(db, table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    acdbSetName(block, name);
    block->setOrigin(origin);
    AcDbObjectId id;
    EXPECT_EQ(acdbTableAdd(table, block, &id), Acad::eOk) << name;
    acdbClose(table);
    for (AcDbEntity* entity : entities) {
        AcDbObjectId entityId;
        EXPECT_EQ(acdbAppendAcDbEntity(block, entityId, entity), Acad::eOk);
        acdbClose(entity);
    }
    acdbClose(block);
    return id;
}

AcDbObjectId addToModelSpace(AcDbDatabase* db, AcDbEntity* entity) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->getModelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(acdbAppendAcDbEntity(space, id, entity), Acad::eOk);
    acdbClose(entity);
    acdbClose(space);
    return id;
}

AcDbObjectId addReference(AcDbDatabase* db, AcDbObjectId blockId, AcGePoint3d at, AcGeScale3d scale,
                          double rotation) {
    auto* reference = new AcDbBlockReference(at, blockId);
    // Scale and rotation are set before the reference is handed over, because addToModelSpace
    // closes it.
    reference->setScaleFactors(scale);
    reference->setRotation(rotation);
    return addToModelSpace(db, reference);
}

std::vector<std::string> kindsOf(AcDbObjectId blockId) {
    std::vector<std::string> kinds;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return kinds;
    // Walks from the beginning and skips erased entities.
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step())
        kinds.push_back(it->objectId().openObject()->isA()->name().toNarrow());
    acdbClose(block);
    return kinds;
}

// set() uses name_ and default_, so it runs in the body, after both are initialised.
CommonRegValue::CommonRegValue(const char* name, const char* defaultText, const std::string& value)
    : name_(name), default_(defaultText) {
    set(value);
}

// Stores the default text, not the value found before. With two holders of one name, the end of
// the inner one therefore leaves the default and not the outer one's value.
CommonRegValue::~CommonRegValue() { set(default_); }

void CommonRegValue::set(const std::string& value) {
    // The call takes a writable buffer, so it gets a copy.
    std::string text = value;
    acadutil::AccessCommonRegValue(1, "", name_.c_str(), default_.c_str(), text.data(), nullptr, nullptr);
}

std::string saveDrawing(AcDbDatabase* db, const std::string& name) {
    std::string path = vaelmor::toWindowsPath(vaelmor::testing::makeTempDir("dwg") + name);
    EXPECT_EQ(acdbSaveAs(db, path.c_str()), Acad::eOk);
    return path;
}

// Use, direction, page rows and table width keep the values of a new record; a test that depends
// on them sets them itself. Each column adds one entry to all three lists, which keeps them
// parallel.
KpStTableSyl ordinaryStyle(const char* name, const char* headName, std::initializer_list<StyleColumn> columns) {
    KpStTableSyl s;
    s.m_strName = name;
    s.m_strHeadName = headName;
    s.m_nForm = 1;
    s.m_nLanguage = 1;
    s.m_dHeadRowHeight = 15;
    s.m_dColumnRowHeight = 10;
    s.m_dBodyRowHeight = 8;
    s.m_dTextHeight = 3.5;
    s.m_dTextWidth = 2.8;
    for (const StyleColumn& c : columns) {
        s.m_arrColumns.Add(c.title);
        s.m_arrWidths.Add(c.width);
        s.m_arrShowWidths.Add(c.pixels);
    }
    return s;
}

}  // namespace acadutiltest
