// The point dialog tests' session and room; see point_dialog_fixture.h.
#include "point_dialog_fixture.h"

#include <filesystem>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbPolyline.h"
#include "GridCtrl.h"
#include "KpAccess.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpScale.h"
#include "KpStTable.h"
#include "KpXData.h"
#include "luxpaint/luxpaint_module.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/pointcalc/LuminairesFromDrawing.h"
#include "luxplan/pointcalc/PointDialogCommands.h"
#include "odre.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

namespace {

CString windowsOf(const std::string& linuxPath) { return vaelmor::toWindowsPath(linuxPath).c_str(); }

}  // namespace

void PointDialogTest::mountCommands() {
    vaelmor::host::addCommand("ORLUM_DOT", "KPOrlum", Orlum_DOT);
    const struct {
        const char* name;
        void (*handler)();
    } commands[] = {
        {"DrawRectOnLight", DrawRectOnLight},       {"DRAW_LIGHT", DRAW_LIGHT},
        {"ORLUM_CALH_PERDOT", nullptr},             {"ORLUM_LIGHTOFF", ORLUM_LIGHTOFF},
        {"ORLUM_LIGHTON", KPOrlum_DOT_LIGHTON},     {"KPOrlum_DOT_RECT", KPOrlum_DOT_RECT},
        {"KPOrlum_DOT_POLYGON", KPOrlum_DOT_POLYGON}, {"KPOrlum_DOT_CalUGRPt", KPOrlum_DOT_CalUGRPt},
    };
    for (const auto& c : commands) {
        const std::string name = c.name;
        void (*handler)() = c.handler;
        vaelmor::host::addCommand(name, "KPOrlum", [this, name, handler] {
            ++subCommands[name];
            CKPDrawIsolineDlg* open = dialog();
            shownAtCommand[name] = open && ::IsWindowVisible(open->m_hWnd);
            if (handler) handler();
        });
    }
}

void PointDialogTest::SetUp() {
    root = vaelmor::testing::makeTempDir("pointdlg");
    txt = root + "KpTxt/";
    fs::create_directories(root + "arx");
    fs::create_directories(root + "Lib");
    fs::copy(std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt", txt, fs::copy_options::recursive);
    fs::remove(txt + "luxplan.ini");
    drawingDir = vaelmor::testing::makeTempDir("rooms");

    LuxModuleGlobals& g = LuxGlobals();
    g.instance = vaelmor::thisModule();
    g.rootPath = windowsOf(root);
    if (g.rootPath.Right(1) != "\\") g.rootPath += "\\";
    g.txtPath = g.rootPath + "KpTxt\\";
    g.libPath = g.rootPath + "Lib\\";
    g.iniFile = g.txtPath + "luxplan.ini";
    g.tintFile = g.txtPath + "Tintset.syl";
    luxpaint::setRoot(g.rootPath);
    ForgetDeviceKinds();
}

void PointDialogTest::TearDown() {
    if (CKPDrawIsolineDlg* open = dialog()) open->DestroyWindow();
    vaelmor::ui::setStrictMessageBoxes(false);
    vaelmor::ui::clearQueuedActions();
    vaelmor::ui::setTargetWindow(nullptr);
    if (started) vaelmor::host::endSession();
    CloseDbConnections();
    ForgetDeviceKinds();
}

void PointDialogTest::startOnNewDrawing() {
    vaelmor::host::SessionOptions options;
    options.root = vaelmor::testing::installTree();
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    started = true;
    mountCommands();
    vaelmor::ui::setStrictMessageBoxes(true);
    ASSERT_TRUE(run("SAVEAS " + drawingDir + "room.dxf\n"));
    db = odreGetDatabase();
    ASSERT_NE(db, nullptr);
    clearPrinted();
}

void PointDialogTest::startOnSampleRoom() {
    const std::string copy = drawingDir + "office_room.dxf";
    fs::copy_file(std::string(OFFICE_ROOM), copy);
    vaelmor::host::SessionOptions options;
    options.root = vaelmor::testing::installTree();
    options.drawing = copy;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    started = true;
    mountCommands();
    vaelmor::ui::setStrictMessageBoxes(true);
    db = odreGetDatabase();
    ASSERT_NE(db, nullptr);
    clearPrinted();
}

bool PointDialogTest::run(const std::string& gbkScript) { return vaelmor::host::runScript(vaelmor::gbkToUtf8(gbkScript)); }

bool PointDialogTest::open(const std::string& more) { return run("ORLUM_DOT\n" + more + "@window 214\n"); }

std::string PointDialogTest::printed() const { return vaelmor::utf8ToGbk(vaelmor::host::transcript()); }

void PointDialogTest::clearPrinted() { vaelmor::host::clearTranscript(); }

int PointDialogTest::typed(const std::string& command) const {
    auto it = subCommands.find(command);
    return it == subCommands.end() ? 0 : it->second;
}

bool PointDialogTest::shownWhenTyped(const std::string& command) const {
    auto it = shownAtCommand.find(command);
    return it != shownAtCommand.end() && it->second;
}

void PointDialogTest::roomLuminaires(LuminaireArray& lights) const {
    CollectLuminairesInRoom(sampleRoomOutline(), &lights);
}

OdDbObjectId PointDialogTest::sampleRoomOutline() const {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbPolylinePtr outline = OdDbPolyline::cast(it->entity().get());
        if (!outline.isNull() && outline->isClosed() && KpGlb::TransToCStr(outline->layer()) == "房间轮廓")
            return it->objectId();
    }
    return OdDbObjectId();
}

void PointDialogTest::loadRoomLuminaires() {
    ASSERT_NE(dialog(), nullptr);
    roomLuminaires(dialog()->m_luminaires);
    dialog()->FillLightGrid();
}

OdDbObjectId PointDialogTest::addOutline(double x0, double y0, double x1, double y1) {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    outline->addVertexAt(0, OdGePoint2d(x0, y0));
    outline->addVertexAt(1, OdGePoint2d(x1, y0));
    outline->addVertexAt(2, OdGePoint2d(x1, y1));
    outline->addVertexAt(3, OdGePoint2d(x0, y1));
    outline->setClosed(true);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(outline);
}

OdDbObjectId PointDialogTest::addBlockReference(const char* blockName, const OdGePoint3d& at, double rotation,
                                                const std::vector<std::pair<std::string, std::string>>& xdata) {
    OdDbObjectId definition;
    {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        definition = blocks->getAt(KpGlb::TransToOdStr(blockName));
        if (definition.isNull()) {
            OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
            block->setName(KpGlb::TransToOdStr(blockName));
            definition = blocks->add(block.get());
            OdDbPolylinePtr square = OdDbPolyline::createObject();
            const OdGePoint2d corners[4] = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
            for (unsigned i = 0; i < 4; ++i) square->addVertexAt(i, corners[i]);
            square->setClosed(true);
            block->appendOdDbEntity(square);
        }
    }
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(definition);
    reference->setPosition(at);
    reference->setRotation(rotation);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = space->appendOdDbEntity(reference);
    for (const auto& x : xdata) KpXData::SetEntXData(id, x.first.c_str(), x.second.c_str());
    return id;
}

std::string PointDialogTest::xdata(const OdDbObjectId& id, const char* application) const {
    CString value;
    if (KpXData::GetEntXData(value, id, application) != eOk) return "(none)";
    return value.GetString();
}

std::string PointDialogTest::cell(int row, int column) const {
    return dialog()->m_pLightGrid->GetItemText(row, column).GetString();
}

std::string PointDialogTest::controlText(int id) const {
    CString text;
    dialog()->GetDlgItemText(id, text);
    return text.GetString();
}

std::string PointDialogTest::setting(const char* section, const char* key) const {
    return KpIniFile::ReadKey(section, key, CString(), LuxGlobals().iniFile).GetString();
}

std::vector<std::string> PointDialogTest::rows(const char* database, const std::string& sql) const {
    KpAccess* connection = GetDbConnection(LuxGlobals().txtPath + database);
    std::vector<std::string> out;
    KpStTable table;
    if (!connection || connection->GetSelData(table, sql.c_str()) < 1) return out;
    for (int r = 0; r < table.GetTableLogicSize(); ++r) {
        CStringArray values;
        table.GetValueRecord(values, r);
        std::string line;
        for (INT_PTR f = 0; f < values.GetSize(); ++f) {
            if (f) line += '|';
            line += values[f].GetString();
        }
        out.push_back(line);
    }
    return out;
}

bool PointDialogTest::execute(const char* database, const std::string& sql) const {
    KpAccess* connection = GetDbConnection(LuxGlobals().txtPath + database);
    return connection && connection->ExecuteSQL(sql.c_str());
}

OdDbObjectId PointDialogTest::blockAt(double x, double y) const {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbBlockReferencePtr block = OdDbBlockReference::cast(it->entity().get());
        if (!block.isNull() && block->position().isEqualTo(OdGePoint3d(x, y, 0))) return it->objectId();
    }
    return OdDbObjectId();
}

int PointDialogTest::colourOf(const OdDbObjectId& id) const { return OdDbEntityPtr(id.openObject())->colorIndex(); }

void PointDialogTest::setColour(const OdDbObjectId& id, int colour) {
    OdDbEntityPtr(id.openObject(OdDb::kForWrite))->setColorIndex((OdUInt16)colour);
}

bool PointDialogTest::listed(const OdDbObjectId& id) const {
    for (INT_PTR i = 0; i < dialog()->m_luminaires.GetSize(); ++i)
        if (dialog()->m_luminaires[i].blockId == id) return true;
    return false;
}
