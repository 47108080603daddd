// The text tools' test session; see scribe_fixture.h.
#include "scribe_fixture.h"

#include <filesystem>

#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbText.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/module/TextModule.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "winbase.h"

namespace fs = std::filesystem;

void ScribeTest::SetUp() {
    vaelmor::ui::clearQueuedActions();
    rootLinux = vaelmor::testing::makeTempDir("scribe");
    fs::create_directories(rootLinux + "KpTxt");
    fs::create_directories(rootLinux + "Lib");
    fs::create_directories(rootLinux + "arx");
    for (const char* file : {"KpgjSetLayer.txt", "BlockLayerSetup.txt"})
        fs::copy_file(std::string(VAELMOR_BUILD_ROOT) + "/KpTxt/" + file, rootLinux + "KpTxt/" + file);
    vaelmor::host::SessionOptions options;
    options.root = rootLinux;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    db = odreGetDatabase();
    ASSERT_NE(db, nullptr);
    transcriptStart_ = vaelmor::host::transcript().size();
    vaelmor::ui::setConsole([this](const std::string& gbk) { boxes_ += gbk; });

    rootWindows = vaelmor::toWindowsPath(rootLinux).c_str();
    if (rootWindows.Right(1) != "\\") rootWindows += "\\";
    TextModuleState& module = TextModule();
    module.instance = vaelmor::thisModule();
    module.placementMode = kPlacementNone;
    module.globals.rootFolder = rootWindows;
    module.globals.textFolder = rootWindows + "KpTxt\\";
    module.globals.libraryFolder = rootWindows + "Lib\\";
    module.globals.copyMode = 1;
    savedResourceHandle_ = AfxGetModuleState()->m_hCurrentResourceHandle;
}

void ScribeTest::TearDown() {
    AfxGetModuleState()->m_hCurrentResourceHandle = savedResourceHandle_;
    vaelmor::ui::clearQueuedActions();
    vaelmor::ui::setConsole(nullptr);
    vaelmor::host::endSession();
}

std::string ScribeTest::printed() const {
    const std::string all = vaelmor::host::transcript();
    return vaelmor::utf8ToGbk(all.substr(std::min(transcriptStart_, all.size()))) + boxes_;
}

std::string ScribeTest::console() const { return vaelmor::gbkToUtf8(printed()); }

void ScribeTest::clearPrinted() {
    transcriptStart_ = vaelmor::host::transcript().size();
    boxes_.clear();
}

OdDbObjectId ScribeTest::addText(const char* text, OdGePoint3d position, double height, double rotation) {
    OdDbTextPtr entity = OdDbText::createObject();
    entity->setDatabaseDefaults(db);
    entity->setPosition(position);
    entity->setHeight(height);
    entity->setRotation(rotation);
    entity->setTextString(KpGlb::TransToOdStr(text));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(entity.get());
}

OdDbObjectId ScribeTest::addLine(OdGePoint3d from, OdGePoint3d to) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(line.get());
}

OdDbObjectId ScribeTest::addMText(const char* contents, OdGePoint3d location, double height) {
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setDatabaseDefaults(db);
    text->setLocation(location);
    text->setTextHeight(height);
    text->setContents(KpGlb::TransToOdStr(contents));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(text.get());
}

std::string ScribeTest::linuxOf(const CString& windowsPath) { return vaelmor::resolveWindowsPath(windowsPath.GetString()); }
