// Fixtures of acadutil's tests.
#include "acadutil_fixture.h"

#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "odre.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace acadutiltest {

void HostSession::SetUp() {
    vaelmor::host::SessionOptions options;
    options.root = vaelmor::testing::makeTempDir("root");
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    db = odreGetDatabase();
    vaelmor::acad::clearLockEvents();
}

void HostSession::TearDown() {
    vaelmor::acad::refuseLocks(false);
    vaelmor::host::endSession();
}

AcDbObjectId appendLine(AcDbDatabase* db, AcGePoint3d a, AcGePoint3d b) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->getModelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(a, b);
    AcDbObjectId id;
    EXPECT_EQ(acdbAppendAcDbEntity(space, id, line), Acad::eOk);
    acdbClose(line);
    acdbClose(space);
    return id;
}

namespace {
std::vector<std::string> groupsOf(AcDbObjectId id, const char* app) {
    std::vector<std::string> groups;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return groups;
    resbuf* list = acdbXData(object, app);
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
        std::string value = rb->restype == 1000 || rb->restype == 1001 ? rb->resval.rstring : "?";
        groups.push_back(std::to_string(rb->restype) + " " + value);
    }
    acutRelRb(list);
    acdbClose(object);
    return groups;
}
}  // namespace

std::vector<std::string> xdataGroups(AcDbObjectId id, const char* app) { return groupsOf(id, app); }

std::vector<std::string> recordGroups(AcDbDatabase* db) { return groupsOf(db->getModelSpaceId(), "KP_DWGINFO"); }

void setRecord(AcDbDatabase* db, const std::vector<const char*>& texts) {
    db->newRegApp(OdString("KP_DWGINFO"));
    AcDbObject* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->getModelSpaceId(), AcDb::kForWrite), Acad::eOk);
    resbuf* list = acutBuildList(1001, "KP_DWGINFO", 0);
    resbuf* tail = list;
    for (const char* text : texts) {
        tail->rbnext = acutBuildList(1000, text, 0);
        tail = tail->rbnext;
    }
    EXPECT_EQ(acdbSetXData(space, list), Acad::eOk);
    acutRelRb(list);
    acdbClose(space);
}

}  // namespace acadutiltest
