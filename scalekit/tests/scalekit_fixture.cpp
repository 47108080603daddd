// The scalekit tests' session; see scalekit_fixture.h.
#include "scalekit_fixture.h"

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "ScaleKitModule.h"
#include "odre.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "winbase.h"

// The session has to start before the drawing can be fetched and the module loaded into it. A
// failed start returns here with db still null; gtest then skips the test body but still runs
// TearDown.
void ScaleKitTest::SetUp() {
    dir = vaelmor::testing::makeTempDir("scalekit");
    vaelmor::host::SessionOptions options;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    db = odreGetDatabase();
    ScaleKitLoad(vaelmor::thisModule());
    // Set after the load, on the object the module then has; dir already ends in a slash, so the
    // name is simply appended.
    ScaleKit().iniFile = vaelmor::toWindowsPath(dir + "scalekit.ini").c_str();
    vaelmor::host::addCommand("COM_SCALESET", kScaleKitCommandGroup, COM_SCALESET);
    vaelmor::host::addCommand("COM_BLOCKSET", kScaleKitCommandGroup, COM_BLOCKSET);
    vaelmor::host::addCommand("COM_CBLKS", kScaleKitCommandGroup, COM_CBLKS);
    vaelmor::host::addCommand("COM_CBLKR", kScaleKitCommandGroup, COM_CBLKR);
    // Drops what starting and loading printed, so printed() sees only the test's own output.
    vaelmor::host::clearTranscript();
}

void ScaleKitTest::TearDown() {
    // Undoes SetUp in reverse: the module goes while its session still runs.
    ScaleKitUnload();
    vaelmor::host::endSession();
}

bool ScaleKitTest::printed(const char* gbk) {
    // A match anywhere since the last clear counts, including output of an earlier command.
    return vaelmor::host::transcript().find(vaelmor::gbkToUtf8(gbk)) != std::string::npos;
}

void ScaleKitTest::defineBlocks() {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    struct Shape {
        const char* name;
        double hx, hy;
    } shapes[] = {{"BOX", 1, 1}, {"BAR", 2, 1}};
    for (const Shape& s : shapes) {
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(OdString(s.name));
        blocks->add(record);
        // Corners run counterclockwise from the lower left; BAR gives (-2,-1), (2,-1), (2,1),
        // (-2,1).
        OdGePoint3d c[4] = {{-s.hx, -s.hy, 0}, {s.hx, -s.hy, 0}, {s.hx, s.hy, 0}, {-s.hx, s.hy, 0}};
        // The modulo closes the outline: the fourth line joins corner 3 to corner 0.
        for (int i = 0; i < 4; ++i) record->appendOdDbEntity(new OdDbLine(c[i], c[(i + 1) % 4]));
    }
}

OdDbObjectId ScaleKitTest::insert(const char* block, const OdGePoint3d& at, double sx, double sy, double rotation) {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    // The name is looked up in the block table, so defineBlocks must have run for "BOX" or "BAR".
    OdDbBlockReferencePtr ref = new OdDbBlockReference(at, blocks->getAt(OdString(block)));
    ref->setScaleFactors(OdGeScale3d(sx, sy, 1));
    ref->setRotation(rotation);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(ref);
}

OdDbObjectId ScaleKitTest::addLine(const OdGePoint3d& from, const OdGePoint3d& to) {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(new OdDbLine(from, to));
}

std::string ScaleKitTest::save(const char* name) {
    std::string path = dir + name;
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value; the path is
    // returned even when saving failed.
    EXPECT_TRUE(vaelmor::host::runScript("ZOOM E\nSAVEAS " + path + "\n")) << vaelmor::host::transcript();
    return path;
}
