// The frametool tests' session; see frametool_fixture.h.
#include "frametool_fixture.h"

#include <filesystem>

#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "FrameToolModule.h"
#include "odre.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "winbase.h"

namespace fs = std::filesystem;

void FrameToolTest::SetUp() {
    root = vaelmor::testing::makeTempDir("frametool");
    const fs::path built = VAELMOR_BUILD_ROOT;
    fs::create_directories(root + "KpTxt");
    for (const char* name : {"KpgjSetLayer.txt", "tufu.txt"})
        fs::copy_file(built / "KpTxt" / name, fs::path(root) / "KpTxt" / name);
    fs::copy(built / "Lib", fs::path(root) / "Lib", fs::copy_options::recursive);
    library = root + "Lib/frametool/";

    vaelmor::host::SessionOptions options;
    options.root = root;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    db = odreGetDatabase();
    FrameToolLoad(vaelmor::thisModule());
    FrameToolModule& m = FrameTool();
    m.rootPath = windows(root).c_str();
    m.textPath = m.rootPath + "KpTxt\\";
    m.libraryPath = m.rootPath + "Lib\\";
    m.settingsFile = m.textPath + "FrameTool.ini";
    for (int i = 0; i < kFrameToolCommandCount; ++i) {
        void (*handlers[])() = {FRAMETOOL_TKTOOL,   FRAMETOOL_TKDY,      FRAMETOOL_TC_PLACE,  FRAMETOOL_TC_PUTPOINT,
                                FRAMETOOL_TC_SAVE,  FRAMETOOL_TKDY_SDFZ, FRAMETOOL_TKDY_ZDFZ, FRAMETOOL_TKTOOL_REPLACE};
        vaelmor::host::addCommand(kFrameToolCommands[i], kFrameToolGroup, handlers[i]);
    }
    vaelmor::host::clearTranscript();
}

void FrameToolTest::TearDown() {
    FrameToolUnload();
    vaelmor::host::endSession();
}

bool FrameToolTest::printed(const char* gbk) {
    return vaelmor::host::transcript().find(vaelmor::gbkToUtf8(gbk)) != std::string::npos;
}

std::string FrameToolTest::windows(const std::string& linuxPath) { return vaelmor::toWindowsPath(linuxPath); }

void FrameToolTest::writeFrame(const std::string& linuxPath, double width, double height, bool lines) {
    fs::create_directories(fs::path(linuxPath).parent_path());
    OdDbDatabasePtr frame = odDbDefaultAppServices()->createDatabase(true);
    OdDbBlockTableRecordPtr space = frame->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    if (lines) {
        OdDbPolylinePtr border = OdDbPolyline::createObject();
        border->addVertexAt(0, OdGePoint2d(0, 0));
        border->addVertexAt(1, OdGePoint2d(width, 0));
        border->addVertexAt(2, OdGePoint2d(width, height));
        border->addVertexAt(3, OdGePoint2d(0, height));
        border->setClosed(true);
        space->appendOdDbEntity(border);
    } else {
        OdDbTextPtr t = OdDbText::createObject();
        t->setPosition(OdGePoint3d(width, height, 0));
        t->setHeight(5);
        t->setTextString(OdString("无框"));
        space->appendOdDbEntity(t);
    }
    frame->writeFile(OdString(windows(linuxPath).c_str()), OdDb::kDxf, OdDb::kDHL_CURRENT);
}
