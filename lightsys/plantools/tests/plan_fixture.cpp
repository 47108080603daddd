// The plan-tool tests' session and plan; see plan_fixture.h.
#include "plan_fixture.h"

#include <filesystem>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "ResBuf.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/lightsys_entry.h"
#include "lightsys/plantools/allocation_commands.h"
#include "odre.h"
#include "styledesk/records/style_file.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

namespace {

CString windowsOf(const std::string& linuxPath) { return vaelmor::toWindowsPath(linuxPath).c_str(); }

// "@closepalette": the palette closed while a sub-command waits, as when the
// module is unloaded under it.
void registerClosePalette() {
    // SetUp runs for each test in the process, so the flag keeps the verb from being registered a
    // second time.
    static bool registered = false;
    if (registered) return;
    registered = true;
    vaelmor::ui::registerVerb("closepalette", [](const std::string&, std::string& error) {
        // Looked up when the verb runs, not when it is registered: each test opens a palette of
        // its own.
        KpDlgLumqEHlfp* palette = KpDlgLumqEHlfp::Current();
        if (!palette) {
            error = "没有打开的回路分配对话框。";
            return false;
        }
        palette->DestroyWindow();
        return true;
    });
}

}  // namespace

// The order matters: the private folder tree comes first, then the globals that point into it,
// then the session, the commands and the saved drawing. The database is fetched last, so db is the
// one in use once SAVEAS has run. A failed ASSERT leaves the later steps undone, and googletest
// then skips the test body but still calls TearDown.
void PlanToolsTest::SetUp() {
    registerClosePalette();
    // Paths are joined by plain concatenation from here on, so the result of makeTempDir has to
    // end in a separator.
    root = vaelmor::testing::makeTempDir("suite");
    txt = root + "KpTxt/";
    fs::create_directories(root + "arx");
    fs::create_directories(root + "Lib");
    // The whole text folder is copied, so whatever is written below txtPath, lightsys.ini
    // included, stays out of the shipped folder.
    fs::copy(std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt", txt, fs::copy_options::recursive);
    drawingDir = vaelmor::testing::makeTempDir("plans");

    // The module's own resources are those of this program, into which its
    // objects are linked; its folders are the private tree's.
    DllMain(vaelmor::thisModule(), LS_DLL_PROCESS_ATTACH, nullptr);
    // The globals outlive a single test. The selected box and circuit and the label scale are
    // reset so that no test starts with the values the one before it left behind.
    LsModuleGlobals& g = lightsysGlobals;
    g.rootPath = windowsOf(root);
    g.txtPath = windowsOf(txt);
    g.libPath = g.rootPath + "Lib\\";
    g.settingsFile = g.txtPath + "lightsys.ini";
    g.styleEditorProgram = g.rootPath + "arx\\styledesk.exe";
    g.systemMode = kLsLightingMode;
    g.selectedBoxNumber.Empty();
    g.selectedCircuitNumber.Empty();
    g.labelScale = 1.0;
    UseStyleTextFolder(g.txtPath);

    vaelmor::host::SessionOptions options;
    options.root = vaelmor::testing::installTree();
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    // The command name comes from the module's own table and the function from the list below,
    // joined by the export name. A table entry whose export is not in the list gets no command in
    // the session.
    for (const LsCommandEntry& command : LsCommandTable()) {
        static const std::pair<const char*, void (*)()> handlers[] = {
            {"Lumq_Hlfp", Lumq_Hlfp},
            {"Lumq_DlHlfp", Lumq_DlHlfp},
            {"Lumq_Hlfp_Hlfz", Lumq_Hlfp_Hlfz},
            {"Lumq_Hlfp_DelHlfz", Lumq_Hlfp_DelHlfz},
            {"Lumq_Hlfp_Tqhl", Lumq_Hlfp_Tqhl},
            {"Lumq_Hlfp_HighLight", Lumq_Hlfp_HighLight},
            {"Lumq_Hlfp_DelPmDim", Lumq_Hlfp_DelPmDim},
        };
        for (const auto& [exportName, handler] : handlers)
            if (std::string(command.handlerExport) == exportName) vaelmor::host::addCommand(command.name, kLsCommandGroup, handler);
    }
    vaelmor::ui::setStrictMessageBoxes(true);
    ASSERT_TRUE(run("SAVEAS " + drawingDir + "plan.dxf\n"));
    db = odreGetDatabase();
    ASSERT_NE(db, nullptr);
    clearPrinted();
}

// The palette is destroyed while the session still runs, and actions still queued are dropped
// before they can reach the next test. No palette may be open here, as after a test that closed it
// itself.
void PlanToolsTest::TearDown() {
    if (KpDlgLumqEHlfp* open = palette()) open->DestroyWindow();
    vaelmor::ui::setStrictMessageBoxes(false);
    vaelmor::ui::clearQueuedActions();
    vaelmor::host::endSession();
    UseStyleTextFolder("");
    lightsysGlobals.systemMode = kLsLightingMode;
}

// Scripts and expected texts are GBK in the tests while the host works in UTF-8; run converts on
// the way in and printed on the way back.
bool PlanToolsTest::run(const std::string& gbkScript) { return vaelmor::host::runScript(vaelmor::gbkToUtf8(gbkScript)); }

std::string PlanToolsTest::printed() const { return vaelmor::utf8ToGbk(vaelmor::host::transcript()); }

// Counts matches that do not overlap, since the search goes on behind each hit: "aa" is found
// twice in "aaaa". The text sought must not be empty, because its length is the step.
int PlanToolsTest::timesShown(const std::string& gbk) const {
    const std::string text = printed();
    int n = 0;
    for (size_t at = text.find(gbk); at != std::string::npos; at = text.find(gbk, at + gbk.size())) ++n;
    return n;
}

void PlanToolsTest::clearPrinted() { vaelmor::host::clearTranscript(); }

// Drives the palette as a user would: the box number is entered and added, then each circuit with
// its number and phase. Box 1MX with HL1 on L1 gives "@set 1001 1MX", "@click 213", "@set 1003
// HL1", "@select 1015 L1", "@click 215". Each value fills the rest of a script line, so it cannot
// hold a line break. Grid rows count from 1 for the first circuit; tests pick the second with
// "2,0".
void PlanToolsTest::openPaletteWith(const char* box, std::initializer_list<std::pair<const char*, const char*>> circuits,
                                    const char* command) {
    std::string script = std::string(command) + "\n@window 130\n@set 1001 " + box + "\n@click 213\n";
    for (const auto& [number, phase] : circuits)
        script += std::string("@set 1003 ") + number + "\n@select 1015 " + phase + "\n@click 215\n";
    ASSERT_TRUE(run(script)) << vaelmor::gbkToUtf8(printed());
    ASSERT_NE(palette(), nullptr);
    // A click on the first circuit makes it current.
    ASSERT_TRUE(run("@select 55583 1,0\n")) << vaelmor::gbkToUtf8(printed());
}

// Finds the layer or creates it, then sets the lock in both cases, so a call with false unlocks a
// layer that was locked.
OdDbObjectId PlanToolsTest::addLayer(const char* name, bool locked) {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = layers->getAt(KpGlb::TransToOdStr(name));
    if (id.isNull()) {
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(KpGlb::TransToOdStr(name));
        id = layers->add(layer);
    }
    OdDbLayerTableRecordPtr layer = id.safeOpenObject(OdDb::kForWrite);
    layer->setIsLocked(locked);
    return id;
}

// Stores both scales as strings in the model space's extended data. They are told apart by
// position alone, condition first and plot second: setScales(1, 100) writes "1" and "100". The %g
// format keeps six significant digits.
void PlanToolsTest::setScales(double condition, double plot) {
    // The application name has to be registered in the drawing before extended data can be
    // attached under it.
    db->newRegApp(OdString("KP_DWGINFO"));
    OdResBufPtr head = OdResBuf::newRb(1001, OdString("KP_DWGINFO"));
    OdResBufPtr first = OdResBuf::newRb(1000, OdString().format(L"%g", condition));
    OdResBufPtr second = OdResBuf::newRb(1000, OdString().format(L"%g", plot));
    head->setNext(first);
    first->setNext(second);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    space->setXData(head.get());
}

// The text carries no 平面设备 data, so labels() passes over it; it serves as an obstacle or as a text
// that is no label.
OdDbObjectId PlanToolsTest::addText(OdGePoint3d at, double height, const char* text) {
    OdDbTextPtr entity = OdDbText::createObject();
    entity->setPosition(at);
    entity->setHeight(height);
    entity->setTextString(KpGlb::TransToOdStr(text));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(entity);
}

void PlanToolsTest::lockLayer(const char* name, bool locked) { addLayer(name, locked); }

// A layer that does not exist counts as unlocked; addBlock relies on this when it creates one.
bool PlanToolsTest::layerLocked(const char* name) const {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    OdDbObjectId id = layers->getAt(KpGlb::TransToOdStr(name));
    if (id.isNull()) return false;
    OdDbLayerTableRecordPtr layer = id.safeOpenObject();
    return layer->isLocked();
}

OdDbObjectId PlanToolsTest::layerOf(const OdDbObjectId& id) const {
    OdDbEntityPtr entity = id.safeOpenObject();
    return entity->layerId();
}

// Blocks of one name share a definition, made on first use: a closed outline 1200 by 300 centred
// on the insertion point. A device at (1000, 2000) thus has its top edge at y 2150 and its right
// edge at x 1600, which the expected label places and selection windows build on.
OdDbObjectId PlanToolsTest::addBlock(const char* blockName, OdGePoint3d at,
                                     std::initializer_list<std::pair<const char*, const char*>> xdata,
                                     const char* layer) {
    OdDbObjectId blockId;
    {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        blockId = blocks->getAt(KpGlb::TransToOdStr(blockName));
        if (blockId.isNull()) {
            OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
            block->setName(KpGlb::TransToOdStr(blockName));
            blockId = blocks->add(block);
            OdDbPolylinePtr outline = OdDbPolyline::createObject();
            outline->addVertexAt(0, OdGePoint2d(-600, -150));
            outline->addVertexAt(1, OdGePoint2d(600, -150));
            outline->addVertexAt(2, OdGePoint2d(600, 150));
            outline->addVertexAt(3, OdGePoint2d(-600, 150));
            outline->setClosed(true);
            block->appendOdDbEntity(outline);
        }
    }
    // addLayer sets the lock every time, so the present state is passed back in; a device put on a
    // locked layer leaves it locked.
    OdDbObjectId layerId = std::string(layer) == "0" ? db->getLayerZeroId() : addLayer(layer, layerLocked(layer));
    OdDbBlockReferencePtr reference = new OdDbBlockReference(at, blockId);
    reference->setLayer(layerId);
    OdDbObjectId id;
    {
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        id = space->appendOdDbEntity(reference);
    }
    // The reference is let go before the data is written, as SetEntXData reaches the entity
    // through its id.
    reference.release();
    for (const auto& [application, value] : xdata) KpXData::SetEntXData(id, application, value);
    return id;
}

// The height under 设备高 matters: the tagging test expects a similar lamp without it to be skipped.
// No box or circuit is set, so those read "(none)" until the device is tagged.
OdDbObjectId PlanToolsTest::addLuminaire(OdGePoint3d at, const char* layer) {
    return addBlock("YG2-2", at,
                    {{"名称", "双管荧光灯"}, {"型号", "YG2-2"}, {"功率", "2x36"}, {"安装", "吸顶"}, {"设备高", "3.0"}},
                    layer);
}

// "(none)" means the data could not be read, an empty string that it is there but blank. Tests use
// the difference to tell a device never tagged from one whose tags were cleared.
std::string PlanToolsTest::xdata(const OdDbObjectId& id, const char* application) const {
    CString value;
    if (KpXData::GetEntXData(value, id, application) != eOk) return "(none)";
    return value.GetString();
}

std::string PlanToolsTest::handleOf(const OdDbObjectId& id) const { return KpGlb::TransToCStr(id.getHandle().ascii()).GetString(); }

// The reverse of handleOf, used to follow the links that devices and labels keep to each other as
// handle text.
OdDbObjectId PlanToolsTest::byHandle(const std::string& handle) const {
    return db->getOdDbObjectId(OdDbHandle(handle.c_str()));
}

std::string PlanToolsTest::textOf(const OdDbObjectId& text) const {
    OdDbTextPtr label = text.safeOpenObject();
    return KpGlb::TransToCStr(label->textString()).GetString();
}

// A label is known by its non-empty link to a device, not by layer or wording, so one moved to
// another layer still counts.
OdDbObjectIdArray PlanToolsTest::labels() const {
    OdDbObjectIdArray found;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        if (!entity->isKindOf(OdDbText::desc())) continue;
        CString device;
        if (KpXData::GetEntXData(device, entity.get(), "平面设备") == eOk && !device.IsEmpty()) found.append(it->objectId());
    }
    return found;
}

// Answers a selection prompt with a crossing window, which also takes what lies only partly
// inside; the empty line ends the selection. Half 400 round the origin gives "C -400,-400 400,400"
// and catches a device reaching from x -600 to 600. Coordinates are rounded to six significant
// digits.
std::string PlanToolsTest::around(OdGePoint3d p, double half) {
    char text[160];
    snprintf(text, sizeof text, "C %g,%g %g,%g\n\n", p.x - half, p.y - half, p.x + half, p.y + half);
    return text;
}
