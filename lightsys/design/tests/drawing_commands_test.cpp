// The drawing commands as the host runs them, typed on its command line
// with the dialogs' state in the module globals: LUMQ_HANDDRAW draws the
// drawing box and drags it into place (or draws a typical scheme's picture
// into the dialog's scheme library), LUMQ_DRAWXT draws the analysed systems
// side by side; the layer locks come back as they were on every way out,
// and a cancel or a failure leaves nothing of the diagram.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "LsSchemePictureHost.h"
#include "OdTestHooks.h"
#include "diagram_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/lightsys_entry.h"
#include "lightsys/design/drawing_commands.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

using namespace diagramtest;

const UINT kDrawingDialog = 3120;

void fillDrawingCommandsResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(kDrawingDialog, "绘制测试", 0, 0, 120, 60, WS_POPUP | WS_CAPTION));
}
VAELMOR_RESOURCES(fillDrawingCommandsResources)

// A modeless dialog in the place of the design or the analysis dialog; as
// the design dialog, it holds the scheme library a picture is drawn into.
class StandInDialog : public CDialog, public LsSchemePictureHost {
public:
    StandInDialog() : CDialog(kDrawingDialog) {
        Create(kDrawingDialog);
        ShowWindow(SW_SHOW);
    }
    OdDbDatabase* SchemeLibraryDatabase() override { return library.get(); }
    void ShowSchemePicture(const CString& schemeName) override { shown.push_back(schemeName.GetString()); }
    void SchemePictureSaved(const CString& schemeName) override { saved.push_back(schemeName.GetString()); }
    void SchemePictureFailed(const CString& schemeName) override { failed.push_back(schemeName.GetString()); }

    OdDbDatabasePtr library;
    std::vector<std::string> shown, saved, failed;
};

// A dialog of the module that knows nothing of scheme libraries.
class PlainDialog : public CDialog {
public:
    PlainDialog() : CDialog(kDrawingDialog) { Create(kDrawingDialog); }
};

class DrawingCommands : public DiagramSession {
protected:
    void SetUp() override {
        DiagramSession::SetUp();
        // The commands as the module mounts them, by the export names of its
        // table.
        const std::map<std::string, void (*)()> handlers = {{"Lumq_HandDraw", Lumq_HandDraw},
                                                             {"Lumq_DrawXT", Lumq_DrawXT}};
        for (const LsCommandEntry& command : LsCommandTable()) {
            auto handler = handlers.find(command.handlerExport);
            if (handler == handlers.end()) continue;
            vaelmor::host::addCommand(command.name, kLsCommandGroup, handler->second);
            ++mounted;
        }
        ASSERT_EQ(mounted, 2);
    }
    void TearDown() override {
        for (CDialog* LsModuleGlobals::* field : {&LsModuleGlobals::designDialog, &LsModuleGlobals::analysisDialog}) {
            CDialog* dialog = lightsysGlobals.*field;
            lightsysGlobals.*field = nullptr;
            if (!dialog) continue;
            dialog->DestroyWindow();
            delete dialog;
        }
        lightsysGlobals.systemsToDraw.RemoveAll();
        DiagramSession::TearDown();
    }

    // Runs the script (the command and its answers); what it printed (GBK).
    std::string run(const std::string& script) {
        vaelmor::host::clearTranscript();
        vaelmor::host::runScript(script);
        return vaelmor::utf8ToGbk(vaelmor::host::transcript());
    }
    StandInDialog* openDesignDialog() {
        auto* dialog = new StandInDialog;
        lightsysGlobals.designDialog = dialog;
        return dialog;
    }
    // The drawing box as the design dialog's draw button leaves it: the
    // shipped style by name, the save flag 0.
    void fillDrawingBox(int circuits, const char* styleName) {
        KpStLumqStyle style;
        style.styleFile = lightsysGlobals.styleFile;
        ASSERT_EQ(style.ReadFromFile(styleName), 1);
        lightsysGlobals.drawingBox = sampleBox(circuits, style);
    }
    // A typical scheme's picture of two circuits under that name, drawn by
    // LUMQ_HANDDRAW into the tree's scheme library Lib\LumqModel.dwg.
    void drawSchemePicture(const char* schemeName) {
        fillDrawingBox(2, "横排标注");
        LsDistBox& box = lightsysGlobals.drawingBox;
        box.schemeName = schemeName;
        box.saveFlag = 1;
        box.libraryDrawing = tree.windowsRoot + "Lib\\LumqModel.dwg";
        run("LUMQ_HANDDRAW\n");
    }
    OdDbObjectId addLayer(const wchar_t* name, bool locked) {
        OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(name));
        layer->setIsLocked(locked);
        return layers->add(layer.get());
    }
    static bool locked(const OdDbObjectId& layer) {
        return OdDbLayerTableRecord::cast(layer.openObject().get())->isLocked();
    }
    // The middle of each bus in model space, in drawing order.
    std::vector<OdGePoint3d> busMiddles(OdDbDatabase* drawing) {
        std::vector<OdGePoint3d> middles;
        for (const OdDbEntityPtr& bus : ofType(drawing, "中间线")) {
            auto [a, b] = endsOf(bus.get());
            middles.push_back(OdGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0));
        }
        return middles;
    }

    int mounted = 0;
};

TEST_F(DrawingCommands, HandDrawWantsTheDialogAndCircuits) {
    fillDrawingBox(3, "横排标注");
    EXPECT_NE(run("LUMQ_HANDDRAW\n").find("\n对话框已关闭!"), std::string::npos);
    openDesignDialog();
    fillDrawingBox(0, "横排标注");
    EXPECT_NE(run("LUMQ_HANDDRAW\n").find("\n当前照明系统数据不全，无法绘制!"), std::string::npos);
    EXPECT_TRUE(entities().empty());
}

TEST_F(DrawingCommands, HandDrawPlacesTheDiagramWhereItIsPicked) {
    StandInDialog* dialog = openDesignDialog();
    fillDrawingBox(4, "横排标注");
    OdDbObjectId wireLayer = addLayer(L"电气-系统-导线", true);
    OdDbObjectId free = addLayer(L"自由层", false);
    const std::string printed = run("LUMQ_HANDDRAW\n200,100\n");
    EXPECT_EQ(printed.find("失败"), std::string::npos) << printed;
    const std::string dxf = saveAndPicture("handdraw-placed");
    OdDbDatabasePtr back = readBack(dxf);
    // One diagram, moved from the origin to the pick: nothing stays where
    // it was drawn.
    std::vector<OdGePoint3d> middles = busMiddles(back.get());
    ASSERT_EQ(middles.size(), 1u);
    EXPECT_GT(middles[0].x, 200.0);
    EXPECT_NEAR(middles[0].y, 100.0, 1e-9);
    std::set<std::string> stamps;
    for (const OdDbEntityPtr& e : entities()) {
        const std::string stamp = xdataOf(e.get(), "照明系统");
        if (!stamp.empty()) stamps.insert(stamp);
    }
    EXPECT_EQ(stamps.size(), 1u);
    EXPECT_TRUE(locked(wireLayer));
    EXPECT_FALSE(locked(free));
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(auditFailure(dxf), "");
}

TEST_F(DrawingCommands, ACancelledDragLeavesNothingAndTheLocks) {
    StandInDialog* dialog = openDesignDialog();
    fillDrawingBox(3, "竖排标注");
    OdDbObjectId wireLayer = addLayer(L"电气-系统-导线", true);
    run("LUMQ_HANDDRAW\nESC\n");
    EXPECT_TRUE(entities().empty());
    EXPECT_TRUE(locked(wireLayer));
    EXPECT_TRUE(dialog->IsWindowVisible());
}

TEST_F(DrawingCommands, AFailureIsReportedAndLeavesNothing) {
    StandInDialog* dialog = openDesignDialog();
    fillDrawingBox(3, "横排标注");
    OdDbObjectId wireLayer = addLayer(L"电气-系统-导线", true);
    dropLayerMeaning("电气-照明系统-标注文字");
    const std::string printed = run("LUMQ_HANDDRAW\n200,100\n");
    EXPECT_NE(printed.find("\n当前照明系统绘制失败!"), std::string::npos) << printed;
    EXPECT_TRUE(entities().empty());
    EXPECT_TRUE(locked(wireLayer));
    EXPECT_TRUE(dialog->IsWindowVisible());
}

TEST_F(DrawingCommands, ASchemePictureReplacesItsBlockInTheLibrary) {
    StandInDialog* dialog = openDesignDialog();
    dialog->library = odDbDefaultAppServices()->createDatabase(true);
    {
        OdDbBlockTablePtr blocks = dialog->library->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr old = OdDbBlockTableRecord::createObject();
        old->setName(OdString(vaelmor::gbkToWide("样例配电箱").c_str()));
        old->setOrigin(OdGePoint3d(5, 5, 0));
        blocks->add(old.get());
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(1000, 0, 0));
        old->appendOdDbEntity(line.get());
    }
    fillDrawingBox(3, "横排标注");
    LsDistBox& box = lightsysGlobals.drawingBox;
    box.saveFlag = 1;
    box.libraryDrawing = tree.windowsRoot + "Lib\\LumqModel.dwg";
    run("LUMQ_HANDDRAW\n");
    EXPECT_EQ(dialog->shown, (std::vector<std::string>{"样例配电箱"}));
    EXPECT_TRUE(entities().empty());  // nothing in the engineer's drawing
    OdDbDatabasePtr written = readBack(tree.root + "Lib/LumqModel.dxf");
    ASSERT_FALSE(written.isNull());
    OdDbBlockTablePtr blocks = written->getBlockTableId().safeOpenObject();
    OdDbBlockTableRecordPtr picture =
        OdDbBlockTableRecord::cast(blocks->getAt(OdString(vaelmor::gbkToWide("样例配电箱").c_str()), OdDb::kForRead).get());
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture->origin().isEqualTo(OdGePoint3d(5, 5, 0)));
    int buses = 0, longLines = 0;
    for (OdDbObjectIteratorPtr it = picture->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        buses += xdataOf(e.get(), "类型") == "中间线";
        OdDbLinePtr line = OdDbLine::cast(e.get());
        longLines += !line.isNull() && line->endPoint().x == 1000;
    }
    EXPECT_EQ(buses, 1);
    EXPECT_EQ(longLines, 0);
    // The block uses the component symbols, which came along.
    EXPECT_TRUE(blocks->has(OdString(L"LHA1")));

    // A dialog without a scheme library cannot take a picture.
    delete dialog;
    lightsysGlobals.designDialog = new PlainDialog;
    EXPECT_NE(run("LUMQ_HANDDRAW\n").find("\n模型图库图层出错!"), std::string::npos);
}

TEST_F(DrawingCommands, APictureThatCannotBeMadeIsReportedAndTheLibraryStaysWhole) {
    StandInDialog* dialog = openDesignDialog();
    const OdString oldName(vaelmor::gbkToWide("样例配电箱").c_str());
    dialog->library = odDbDefaultAppServices()->createDatabase(true);
    {
        OdDbBlockTablePtr blocks = dialog->library->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr old = OdDbBlockTableRecord::createObject();
        old->setName(oldName);
        blocks->add(old.get());
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(1000, 0, 0));
        old->appendOdDbEntity(line.get());
    }
    const std::string libraryFile = tree.root + "Lib/LumqModel.dxf";
    dialog->library->writeFile(OdString((const char*)(tree.windowsRoot + "Lib\\LumqModel.dwg")));
    const std::string before = vaelmor::testing::readFile(libraryFile);
    fillDrawingBox(3, "横排标注");
    LsDistBox& box = lightsysGlobals.drawingBox;
    box.saveFlag = 1;
    box.libraryDrawing = tree.windowsRoot + "Lib\\LumqModel.dwg";
    auto libraryFolder = [&] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tree.root + "Lib")) names.insert(entry.path().filename());
        return names;
    };
    const std::set<std::string> filesBefore = libraryFolder();

    // The library file cannot be written (a full disk): the old file stays
    // as it was, nothing of the attempt is left beside it, and the dialog
    // hears that the picture is not saved.
    odTestFailFileWritesAfter(64);
    run("LUMQ_HANDDRAW\n");
    odTestFailFileWritesAfter(-1);
    EXPECT_EQ(dialog->failed, (std::vector<std::string>{"样例配电箱"}));
    EXPECT_TRUE(dialog->shown.empty());
    EXPECT_TRUE(dialog->saved.empty());
    EXPECT_EQ(vaelmor::testing::readFile(libraryFile), before);
    EXPECT_EQ(libraryFolder(), filesBefore);

    // The drawing fails: the block it emptied is no picture and goes from
    // the library held in memory; the file is not written.
    dialog->failed.clear();
    dropLayerMeaning("电气-照明系统-标注文字");
    run("LUMQ_HANDDRAW\n");
    EXPECT_EQ(dialog->failed, (std::vector<std::string>{"样例配电箱"}));
    EXPECT_TRUE(dialog->saved.empty());
    OdDbBlockTablePtr blocks = dialog->library->getBlockTableId().safeOpenObject();
    EXPECT_FALSE(blocks->has(oldName));
    EXPECT_EQ(vaelmor::testing::readFile(libraryFile), before);
}

TEST_F(DrawingCommands, ASavedPictureIsAnnouncedAfterTheGalleryShowsIt) {
    StandInDialog* dialog = openDesignDialog();
    dialog->library = odDbDefaultAppServices()->createDatabase(true);
    drawSchemePicture("新方案");
    EXPECT_TRUE(dialog->failed.empty());
    EXPECT_EQ(dialog->shown, (std::vector<std::string>{"新方案"}));
    EXPECT_EQ(dialog->saved, (std::vector<std::string>{"新方案"}));
    // The library in memory is still the library, by its own name.
    EXPECT_EQ(dialog->library->getFilename().toNarrow(), lightsysGlobals.drawingBox.libraryDrawing.GetString());
    OdDbDatabasePtr written = readBack(tree.root + "Lib/LumqModel.dxf");
    ASSERT_FALSE(written.isNull());
    OdDbBlockTablePtr blocks = written->getBlockTableId().safeOpenObject();
    EXPECT_TRUE(blocks->has(OdString(vaelmor::gbkToWide("新方案").c_str())));
}

// A scheme library that is a link to a shared one (an office keeps one
// library for every engineer) is written where the link points: the link
// stays a link, the library keeps its permissions, and nothing is left
// beside either. (The library was once written under a name of its own
// beside the link and moved over it, which put a plain file, with the
// umask's permissions, in the link's place.)
TEST_F(DrawingCommands, ASchemePictureSavedIntoALinkedLibraryKeepsTheLinkAndItsMode) {
    namespace fs = std::filesystem;
    StandInDialog* dialog = openDesignDialog();
    dialog->library = odDbDefaultAppServices()->createDatabase(true);
    const std::string shared = tree.root + "shared/", link = tree.root + "Lib/LumqModel.dxf";
    fs::create_directories(shared);
    const CString sharedLibrary = tree.windowsRoot + "shared\\LumqModel.dwg";
    dialog->library->writeFile(OdString((const char*)sharedLibrary));
    const std::string real = shared + "LumqModel.dxf";
    ASSERT_TRUE(fs::is_regular_file(real));
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    fs::remove(link);
    fs::create_symlink(real, link);

    drawSchemePicture("新方案");
    EXPECT_EQ(dialog->saved, (std::vector<std::string>{"新方案"}));

    ASSERT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(fs::read_symlink(link), fs::path(real));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    OdDbDatabasePtr written = readBack(real);
    ASSERT_FALSE(written.isNull());
    OdDbBlockTablePtr blocks = written->getBlockTableId().safeOpenObject();
    EXPECT_TRUE(blocks->has(OdString(vaelmor::gbkToWide("新方案").c_str())));
    for (const std::string& folder : {shared, tree.root + "Lib/"})
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << entry.path();
}

// Three systems of 4, 7 and 2 circuits, a vertical style of spacing 10.
void fillSystemsToDraw() {
    KpStLumqStyle style = labelledStyle(false);
    style.circuitSpacing = 10;
    for (int circuits : {4, 7, 2}) {
        LsDistBox box = sampleBox(circuits, style);
        box.boxNumber.Format("AL%d", circuits);
        lightsysGlobals.systemsToDraw.Add(box);
    }
}

TEST_F(DrawingCommands, DrawXtPutsTheSystemsSideBySide) {
    EXPECT_NE(run("Lumq_DrawXT\n").find("\n对话框已关闭!"), std::string::npos);
    auto* analysis = new StandInDialog;
    lightsysGlobals.analysisDialog = analysis;
    EXPECT_NE(run("Lumq_DrawXT\n").find("\n当前照明系统数据不全，无法绘制!"), std::string::npos);

    fillSystemsToDraw();
    run("Lumq_DrawXT\n0,0\n");
    const std::string dxf = saveAndPicture("drawxt");
    OdDbDatabasePtr back = readBack(dxf);
    std::vector<OdGePoint3d> middles = busMiddles(back.get());
    ASSERT_EQ(middles.size(), 3u);
    std::vector<double> xs;
    for (const OdGePoint3d& p : middles) xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], 0.0, 1e-9);
    EXPECT_NEAR(xs[1], 120.0, 1e-9);
    EXPECT_NEAR(xs[2], 230.0, 1e-9);
    // Each record is named after its place in the list, and its bus carries
    // the name as 系统模型名称, by which 图面读取 finds a diagram (a bus
    // without it once left the plan tools' diagrams unreadable); the
    // drawing box holds the last system.
    std::set<std::string> names, busNames;
    for (const OdDbEntityPtr& bus : ofType(back.get(), "中间线")) {
        names.insert(xdataOf(bus.get(), "系统名称"));
        busNames.insert(xdataOf(bus.get(), "系统模型名称"));
    }
    EXPECT_EQ(names, (std::set<std::string>{"默认系统1", "默认系统2", "默认系统3"}));
    EXPECT_EQ(busNames, names);
    EXPECT_STREQ(lightsysGlobals.drawingBox.schemeName, "默认系统3");
    EXPECT_EQ(lightsysGlobals.demandFactorSwitch, 1);
    EXPECT_TRUE(analysis->IsWindowVisible());
    EXPECT_EQ(auditFailure(dxf), "");
}

TEST_F(DrawingCommands, DrawXtCancelledOrIncompleteLeavesNothing) {
    lightsysGlobals.analysisDialog = new StandInDialog;
    fillSystemsToDraw();
    EXPECT_NE(run("Lumq_DrawXT\nESC\n").find("\n取消绘制照明系统图!"), std::string::npos);
    EXPECT_TRUE(entities().empty());
    EXPECT_EQ(lightsysGlobals.demandFactorSwitch, 1);

    // A system without circuits among them is named and left out; the
    // others are drawn (once, none was), side by side as if it were not
    // there, under the names of their places in the list.
    lightsysGlobals.systemsToDraw[1].circuits.RemoveAll();
    const std::string said = run("Lumq_DrawXT\n0,0\n");
    EXPECT_NE(said.find("\n配电箱 AL7 没有回路，未绘制其系统图!"), std::string::npos) << said;
    EXPECT_EQ(said.find("\n当前照明系统数据不全，无法绘制!"), std::string::npos) << said;
    OdDbDatabasePtr back = readBack(saveAndPicture("drawxt-one-empty"));
    std::map<std::string, double> busAt;
    for (const OdDbEntityPtr& bus : ofType(back.get(), "中间线")) {
        auto [a, b] = endsOf(bus.get());
        busAt[xdataOf(bus.get(), "系统模型名称")] = (a.x + b.x) / 2;
    }
    ASSERT_EQ(busAt.size(), 2u);
    EXPECT_NEAR(busAt["默认系统1"], 0.0, 1e-9);
    EXPECT_NEAR(busAt["默认系统3"], 3 * 10 + 2 * 10 + 50, 1e-9) << "AL4 then AL2";
    clearDrawing();
    // Only boxes without circuits: nothing to draw.
    for (INT_PTR i = 0; i < lightsysGlobals.systemsToDraw.GetSize(); ++i)
        lightsysGlobals.systemsToDraw[i].circuits.RemoveAll();
    EXPECT_NE(run("Lumq_DrawXT\n0,0\n").find("\n当前照明系统数据不全，无法绘制!"), std::string::npos);
    EXPECT_TRUE(entities().empty());

    // A failure part-way takes back the systems drawn before it.
    lightsysGlobals.systemsToDraw.RemoveAll();
    fillSystemsToDraw();
    lightsysGlobals.systemsToDraw[2].circuits[0].components[0].blockName = "LHZ9";
    EXPECT_NE(run("Lumq_DrawXT\n0,0\n").find("\n当前照明系统绘制失败!"), std::string::npos);
    EXPECT_TRUE(entities().empty());
    EXPECT_EQ(lightsysGlobals.demandFactorSwitch, 1);
}

}  // namespace
