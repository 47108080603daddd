// The text tools' test session; see scribe_fixture.h.
#include "scribe_fixture.h"

#include <filesystem>

#include "AccessCommonRegValue.h"
#include "DbBlockTableRecord.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbHostAppServices.h"
#include "DbLayerTable.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbText.h"
#include "KpDwgInfo.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "OdError.h"
#include "ResBuf.h"
#include "odre.h"
#include "scribe/module/TextCommands.h"
#include "scribe/module/TextModule.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "winbase.h"

namespace fs = std::filesystem;

// Starts a host session on a fresh temporary root, so that a test works on its own folders and
// database. The folders and setup files must be in place before startSession, which gets this
// root. TearDown undoes what outlives the fixture object.
void ScribeTest::SetUp() {
    vaelmor::ui::clearQueuedActions();
    rootLinux = vaelmor::testing::makeTempDir("scribe");
    fs::create_directories(rootLinux + "KpTxt");
    fs::create_directories(rootLinux + "Lib");
    fs::create_directories(rootLinux + "arx");
    // This copy_file throws when a source is missing, so an incomplete shipped root shows up here
    // and not later as an odd result in a test.
    for (const char* file : {"KpgjSetLayer.txt", "BlockLayerSetup.txt"})
        fs::copy_file(std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt/" + file, rootLinux + "KpTxt/" + file);
    vaelmor::host::SessionOptions options;
    options.root = rootLinux;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    db = odreGetDatabase();
    ASSERT_NE(db, nullptr);
    // Taken after the session has started, so that its start-up output does not count as printed
    // by the test.
    transcriptStart_ = vaelmor::host::transcript().size();
    // The callback holds `this`; TearDown has to remove it before the fixture object goes away.
    vaelmor::ui::setConsole([this](const std::string& gbk) { boxes_ += gbk; });

    rootWindows = vaelmor::toWindowsPath(rootLinux).c_str();
    // The folders below are made by plain joining, so the root must end in exactly one backslash.
    if (rootWindows.Right(1) != "\\") rootWindows += "\\";
    // The module state is shared by the tests of one process, so the placement mode and folders
    // are set anew and not taken over from the test before.
    TextModuleState& module = TextModule();
    module.instance = vaelmor::thisModule();
    module.placementMode = kPlacementNone;
    module.globals.rootFolder = rootWindows;
    module.globals.textFolder = rootWindows + "KpTxt\\";
    module.globals.libraryFolder = rootWindows + "Lib\\";
    module.globals.copyMode = 1;
    savedResourceHandle_ = AfxGetModuleState()->m_hCurrentResourceHandle;
}

// The console callback is removed before the session ends, so output from the closing no longer
// reaches this object.
void ScribeTest::TearDown() {
    AfxGetModuleState()->m_hCurrentResourceHandle = savedResourceHandle_;
    vaelmor::ui::clearQueuedActions();
    vaelmor::ui::setConsole(nullptr);
    vaelmor::host::endSession();
}

// What was printed since the mark, in GBK: the transcript is UTF-8 and is converted, while the box
// texts are GBK already. The boxes come after the transcript, so the order between the two is
// lost. The min keeps substr from throwing when the transcript is shorter than the mark: with mark
// 120 and size 80 the result is empty.
std::string ScribeTest::printed() const {
    const std::string all = vaelmor::host::transcript();
    return vaelmor::utf8ToGbk(all.substr(std::min(transcriptStart_, all.size()))) + boxes_;
}

std::string ScribeTest::console() const { return vaelmor::gbkToUtf8(printed()); }

// The host's transcript is left as it is; only the mark moves to its end.
void ScribeTest::clearPrinted() {
    transcriptStart_ = vaelmor::host::transcript().size();
    boxes_.clear();
}

// The database defaults come first, so that the values set after them stand. The new text goes
// into model space, and the caller gets its id, not an open object.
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

bool ScribeTest::run(const std::string& gbkScript) { return vaelmor::host::runScript(vaelmor::gbkToUtf8(gbkScript)); }

namespace {

// The text parameters and the phrase file back at their defaults (the
// next read writes them),
// before a test and after it, so that no test, and no cadhost that a later
// test starts, sees what one left.
void clearTextParameters() {
    // A parameter that a test sets through setRegistryValue must be listed here, or its value
    // lives on into later tests.
    for (const char* name : {"Height", "EngHeight", "WidBiHei", "Base", "Style", "RowHei", "BlockAngle"})
        AccessCommonRegValue(1, "", name, "", const_cast<char*>(""), nullptr, nullptr);
    AccessCommonRegValue(1, "WBBJ", "czFile", "", const_cast<char*>(""), nullptr, nullptr);
}

}  // namespace

// The stored parameters are cleared before the module loads, so that loading cannot pick up values
// from an earlier test. The commands are registered here from the module's table, as run finds
// them by name.
void TextCommandTest::SetUp() {
    ScribeTest::SetUp();
    clearTextParameters();
    ASSERT_EQ(TextModuleLoad(), 1);
    for (int i = 0; i < kTextCommandCount; ++i)
        vaelmor::host::addCommand(kTextCommands[i].name, kTextCommandGroup, kTextCommands[i].function);
    // The folders are set a second time, after TextModuleLoad, so that they point to the temporary
    // root whatever loading put there.
    TextModuleGlobals& globals = TextModule().globals;
    globals.rootFolder = rootWindows;
    globals.textFolder = rootWindows + "KpTxt\\";
    globals.libraryFolder = rootWindows + "Lib\\";
    outputDir = vaelmor::testing::makeTempDir("scribe-out");
    // Drops what loading printed, so that a test sees only the output of its own commands.
    clearPrinted();
}

// The reverse of SetUp: the module unloads while the session is still open, and the parameters are
// cleared after that, so nothing written during unloading stays behind.
void TextCommandTest::TearDown() {
    TextModuleUnload();
    clearTextParameters();
    ScribeTest::TearDown();
}

void TextCommandTest::setRegistryValue(const char* name, const char* value) {
    AccessCommonRegValue(1, "", name, "", const_cast<char*>(value), nullptr, nullptr);
}

// Mind the order of the arguments, drawing scale first. The scales are read back through KpScale
// to make sure they took effect; a failed ASSERT leaves only this function, and the calling test
// goes on.
void TextCommandTest::setScales(double drawScale, double archScale) {
    KpDwgInfo info(db);
    info.Save(drawScale, archScale, db);
    ASSERT_DOUBLE_EQ(KpScale::GetArchScale(db), archScale);
    ASSERT_DOUBLE_EQ(KpScale::GetDrawScale(db), drawScale);
}

// The texts of model space in the order the iterator gives them, which tests rely on when they
// address a text by index. The cast also accepts classes derived from OdDbText, unlike the exact
// match in countTexts.
std::vector<OdDbObjectId> TextCommandTest::texts() const {
    std::vector<OdDbObjectId> out;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        if (OdDbText::cast(it->entity().get()).get()) out.push_back(it->objectId());
    return out;
}

std::vector<OdDbObjectIdArray> TextCommandTest::groups() const {
    std::vector<OdDbObjectIdArray> out;
    // Passing true creates the dictionary if the drawing has none, so a drawing without groups
    // gives an empty list and not a null object.
    OdDbDictionaryPtr dictionary = db->getGroupDictionaryId(true).safeOpenObject();
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
        OdDbGroupPtr group = OdDbGroup::cast(it->getObject().get());
        // Entries that are no groups, or are erased, are left out, so the size of the result is
        // the number of live groups.
        if (group.isNull() || group->isErased()) continue;
        OdDbObjectIdArray members;
        group->allEntityIds(members);
        out.push_back(members);
    }
    return out;
}

// Gives a null id as long as the layer does not exist, so callers check isNull before opening it.
OdDbObjectId TextCommandTest::textLayer() const {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    return layers->getAt(KpGlb::TransToOdStr("电气-文字"));
}

// A file that cannot be read gives a null pointer instead of an exception, so the caller must
// check for it before use.
OdDbDatabasePtr TextCommandTest::readBack(const std::string& linuxPath) {
    try {
        return odDbDefaultAppServices()->readFile(KpGlb::TransToOdStr(vaelmor::toWindowsPath(linuxPath).c_str()));
    } catch (const OdError&) {
        return OdDbDatabasePtr();
    }
}

std::string TextCommandTest::saveWithPicture(const std::string& stem) {
    const std::string dxf = outputDir + stem + ".dxf";
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. The
    // path is returned even when the script failed. Zooming comes first so that the picture shows
    // the whole drawing.
    EXPECT_TRUE(run("ZOOM E\nSAVEAS " + dxf + "\nPNG " + outputDir + stem + ".png\n")) << console();
    return dxf;
}

// Counts in the database passed in, usually one read back, and not in the fixture's member of the
// same name. Only objects of exactly the class OdDbText count.
int TextCommandTest::countTexts(const OdDbDatabasePtr& db) {
    int found = 0;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        if (it->entity()->isA() == OdDbText::desc()) ++found;
    return found;
}

void TextCommandTest::expectAuditPasses(const std::string& dxf) {
    const std::string audit = vaelmor::testing::sharedTool("dxf-audit");
    // Skipping returns from this helper only, and the calling test runs on but is reported as
    // skipped unless something fails. Call it after the test's own checks.
    if (audit.empty()) GTEST_SKIP() << "dxf-audit is not on this machine";
    std::string said;
    EXPECT_EQ(vaelmor::testing::runCommand(audit + " " + dxf, &said), 0) << said;
}

std::string ScribeTest::linuxOf(const CString& windowsPath) { return vaelmor::resolveWindowsPath(windowsPath.GetString()); }
