// The annotation tests' session; see annotation_fixture.h.
#include "annotation_fixture.h"

#include <cstring>

#include "AccessCommonRegValue.h"
#include "DbLayerTable.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "ResBuf.h"
#include "odre.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "rovadad/previews/AsdkLineJig.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "winbase.h"
#include "winreg.h"

// The session must run before the database is fetched and the module loaded. The palette state,
// drag state and registry outlive a single test, so they are put back here and not left to the
// test before. A failed ASSERT ends the set-up and the test body is not run.
void AnnotationTest::SetUp() {
    rootLinux = vaelmor::testing::installTree();
    outputDir = vaelmor::testing::makeTempDir("rovadad");
    vaelmor::host::SessionOptions options;
    options.root = rootLinux;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    db = odreGetDatabase();
    ASSERT_NE(db, nullptr);
    AnnotationModuleLoad(vaelmor::thisModule());
    // This program lies outside the install tree: the module's folders are
    // pointed at the tree, as they are for the module file in its arx folder.
    AnnotationModuleGlobals& g = RovadadGlobals();
    g.paths.rootPath = vaelmor::toWindowsPath(rootLinux).c_str();
    // The subfolder names are appended directly, so the root must end in exactly one backslash;
    // moduleFolder below is the same folder without it.
    if (g.paths.rootPath.Right(1) != "\\") g.paths.rootPath += "\\";
    g.paths.txtPath = g.paths.rootPath + "KpTxt\\";
    g.paths.libPath = g.paths.rootPath + "Lib\\";
    g.moduleFolder = g.paths.rootPath.Left(g.paths.rootPath.GetLength() - 1);
    // The registry belongs to the test process: every test starts from the
    // text settings' defaults.
    for (const char* name : {"Height", "EngHeight", "WidBiHei", "Base"}) deleteRegistryValue(name);
    Palette().reset();
    DragState() = AnnotationDragState();
    // Comes last, so that printed() holds nothing from the start of the session or the loading of
    // the module.
    vaelmor::host::clearTranscript();
}

// The module is unloaded while the session still runs, and queued UI actions are dropped so that
// they cannot reach the next test.
void AnnotationTest::TearDown() {
    AnnotationModuleUnload();
    vaelmor::ui::clearQueuedActions();
    vaelmor::host::endSession();
}

bool AnnotationTest::run(const std::string& gbkScript) { return vaelmor::host::runScript(vaelmor::gbkToUtf8(gbkScript)); }

std::string AnnotationTest::printed() const { return vaelmor::utf8ToGbk(vaelmor::host::transcript()); }

void AnnotationTest::clearPrinted() { vaelmor::host::clearTranscript(); }

// A failed SAVEAS ends only this helper, as ASSERT returns from the function it stands in; the
// calling test goes on.
void AnnotationTest::expectDxfClientsRead(const std::string& dxfName, long minimumInk) {
    const std::string dxf = outputDir + dxfName;
    ASSERT_TRUE(run("SAVEAS " + dxf + "\n")) << printed();
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    // An empty path means the tool was not found; the audit is passed over, but the LibreCAD
    // picture is still asked for.
    if (!audit.empty()) {
        std::string said;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dxf + "'", &said), 0) << said;
    }
    // Cuts the last four characters, so dxfName must end in ".dxf": "arrows.dxf" gives
    // "arrows.librecad.png".
    vaelmor::testing::expectLibreCadPicture(dxf, dxf.substr(0, dxf.size() - 4) + ".librecad.png", minimumInk);
}

// The drawing-information record as the drawing-scale command writes it:
// the condition-drawing scale, the plot scale and three texts kept empty.
void AnnotationTest::setScales(double drawScale, double archScale) {
    OdDbObjectPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // Extended data is accepted only under a registered application name, so this precedes
    // setXData.
    db->newRegApp(OdString(L"KP_DWGINFO"));
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"KP_DWGINFO"));
    OdResBufPtr tail = head;
    // to_string keeps six decimals: 100 is stored as "100.000000". A scale that needs more would
    // not pass the comparisons below. The arch scale goes first in the record, against the order
    // of the parameters.
    const std::string arch = std::to_string(archScale), draw = std::to_string(drawScale);
    for (const char* field : {arch.c_str(), draw.c_str(), "", "", ""}) {
        OdResBufPtr rb = OdResBuf::newRb(1000, KpGlb::TransToOdStr(field));
        tail->setNext(rb);
        tail = rb;
    }
    modelSpace->setXData(head.get());
    // Read back through KpScale, so a record it cannot read fails here and not later in a test.
    ASSERT_DOUBLE_EQ(KpScale::GetArchScale(db), archScale);
    ASSERT_DOUBLE_EQ(KpScale::GetDrawScale(db), drawScale);
}

namespace {

const char kCommonKey[] = "Software\\Vaelmor\\Common";

}  // namespace

std::string AnnotationTest::registryValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kCommonKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
    char text[256] = {};
    // One byte short of the zeroed buffer, so the text stays terminated. A value over 255 bytes
    // makes the query fail and comes back as "".
    DWORD size = sizeof text - 1;
    DWORD type = 0;
    const LONG r = RegQueryValueExA(key, name, nullptr, &type, (BYTE*)text, &size);
    RegCloseKey(key);
    return r == ERROR_SUCCESS ? std::string(text) : std::string();
}

// A missing key or value passes silently, since the value is then already absent.
void AnnotationTest::deleteRegistryValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kCommonKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, name);
    RegCloseKey(key);
}

void AnnotationTest::setRegistryValue(const char* name, const char* value) {
    AccessCommonRegValue(1, "", name, "", const_cast<char*>(value), nullptr, nullptr);
}

// Both are checked because the script may succeed without leaving a palette behind.
bool AnnotationTest::openPalette() { return run("COM_BZ\n") && RovadadGlobals().annotationPalette != nullptr; }

// Answers -1 when the command never ran its drag, which keeps that apart from the drag's own
// answers. The command captures the locals by reference, so T_DRAG may only run within this call.
int AnnotationTest::dragPreview(int stage, const std::string& answers) {
    int result = -1;
    vaelmor::host::addCommand("T_DRAG", "ROVADAD_TESTS", [&] {
        // Set inside the command, just before the drag that reads it.
        DragState().stage = stage;
        AsdkLineJig jig(OdGeVector3d(0, 0, 1), odreGetUiBase());
        result = jig.drag("\nCommand:确定标高标注点:");
    });
    run("T_DRAG\n" + answers);
    return result;
}

// Gives a null id when the drawing has no such layer.
OdDbObjectId AnnotationTest::annotationLayer() const {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    return layers->getAt(KpGlb::TransToOdStr("电气-标注"));
}

void OpenPaletteTest::SetUp() {
    AnnotationTest::SetUp();
    ASSERT_TRUE(openPalette());
    // Borrowed from the module's globals, not owned; fetched only after openPalette has found it
    // set.
    palette = RovadadGlobals().annotationPalette;
    ASSERT_TRUE(run("@window 3200\n"));
}
