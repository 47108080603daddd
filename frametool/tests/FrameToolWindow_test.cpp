// The frame tool window and its pages, worked as an engineer works them:
// the holder module taken out while the definition page exists, the names
// that may never reach outside the frame library, saving a drawn frame at
// the origin (and keeping the old one when the write fails), inserting a
// title block on a locked layer, and replacing the title blocks of a
// folder of frame drawings.
#include "frametool_fixture.h"

#include <filesystem>
#include <set>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "FrameDefinePage.h"
#include "FrameReplacePage.h"
#include "FrameToolModule.h"
#include "FrameUtilities.h"
#include "KpDlgTkMain.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "OdTestHooks.h"
#include "ResBuf.h"
#include "TitleBlockReplace.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;
namespace ui = vaelmor::ui;

namespace {

// A Linux path piece from a text of the suite (GBK).
std::string u(const char* gbk) { return vaelmor::gbkToUtf8(gbk); }

// Names that begin with an asterisk belong to model space, layouts and anonymous blocks and are
// left out. The set keeps upper and lower case apart, so "bta01" is looked for exactly as written.
std::set<std::string> blockNames(OdDbDatabase* db) {
    std::set<std::string> names;
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
        OdDbBlockTableRecordPtr r = it->getRecordId().safeOpenObject();
        std::string n = (LPCSTR)KpGlb::TransToCStr(r->getName());
        if (n[0] != '*') names.insert(n);
    }
    return names;
}

int entitiesIn(OdDbDatabase* db, const char* block) {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    // openObject gives null for a name that is not in the table, where safeOpenObject would throw.
    // The result is then -1, which keeps a missing block apart from an empty one with 0 entities.
    OdDbBlockTableRecordPtr r = OdDbBlockTableRecord::cast(blocks->getAt(OdString(block)).openObject());
    if (r.isNull()) return -1;
    int n = 0;
    for (OdDbObjectIteratorPtr it = r->newIterator(); !it->done(); it->step()) ++n;
    return n;
}

// Draws the rectangle as one closed polyline, so four vertices give four sides, and returns its id
// so that a test can look at the entity again after a save.
OdDbObjectId addBorder(OdDbDatabase* db, double x0, double y0, double x1, double y1) {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->addVertexAt(0, OdGePoint2d(x0, y0));
    p->addVertexAt(1, OdGePoint2d(x1, y0));
    p->addVertexAt(2, OdGePoint2d(x1, y1));
    p->addVertexAt(3, OdGePoint2d(x0, y1));
    p->setClosed(true);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(p);
}

}  // namespace

class FrameToolWindow : public FrameToolTest {
protected:
    void SetUp() override {
        FrameToolTest::SetUp();
        fs::create_directories(root + "arx");
        fs::copy_file(HOLDERSCAN_FAKE, root + "arx/holderscan.so");
    }
    // One command creates the window together with both pages, so tests can reach the replacement
    // page before its tab is chosen.
    void open() {
        ASSERT_TRUE(vaelmor::host::runScript("FRAMETOOL_TKTOOL\n")) << vaelmor::host::transcript();
        ASSERT_NE(FrameTool().toolWindow, nullptr);
        ASSERT_NE(FrameTool().definePage, nullptr);
        ASSERT_NE(FrameTool().replacePage, nullptr);
    }
    // Valid after open() alone: the pointer is null again once the window is closed, and it is not
    // checked here.
    FrameDefinePage& define() { return *FrameTool().definePage; }
    // Runs driver actions on the definition page; the answers to its
    // message boxes ("msgbox ...") wait in the queue for the boxes.
    void onDefine(const std::vector<std::string>& actions) {
        // A message box holds up the click that raised it until it is answered, so the answers are
        // queued before the first action runs. They keep their order among themselves, wherever
        // they stand in the list.
        for (const auto& a : actions)
            if (a.rfind("msgbox", 0) == 0) ui::queueAction(a);
        ui::setTargetWindow(define().GetSafeHwnd());
        for (const auto& a : actions) {
            if (a.rfind("msgbox", 0) != 0) {
                ASSERT_TRUE(ui::run(a)) << a << ": " << ui::lastError();
            }
        }
        ui::setTargetWindow(nullptr);
        // An answer left over means that an expected box did not appear. The queue is then
        // emptied, or the answer would go to a box of the next call.
        EXPECT_EQ(ui::queuedActions(), 0u) << "a message box that did not come";
        ui::clearQueuedActions();
    }
};

TEST_F(FrameToolWindow, TheHolderModuleIsOutWhileTheDefinitionPageExists) {
    // Loaded beforehand so that opening the window has a module to take out.
    ASSERT_TRUE(vaelmor::host::runScript("ARX L holderscan.arx\n")) << vaelmor::host::transcript();
    vaelmor::host::clearTranscript();
    open();
    EXPECT_TRUE(printed("[holderscan unloaded]"));
    // A second FRAMETOOL_TKTOOL brings the same window back.
    KpDlgTkMain* window = FrameTool().toolWindow;
    ASSERT_TRUE(vaelmor::host::runScript("FRAMETOOL_TKTOOL\n"));
    // The same pointer shows that the command reused the window and did not build a second one.
    EXPECT_EQ(FrameTool().toolWindow, window);
    ASSERT_TRUE(ui::run("png " + root + "tool-window-define.png")) << ui::lastError();
    ui::setTargetWindow(window->GetSafeHwnd());
    ASSERT_TRUE(ui::run("select 200 批量修改")) << ui::lastError();
    EXPECT_FALSE(define().IsWindowVisible());
    EXPECT_TRUE(FrameTool().replacePage->IsWindowVisible());
    ASSERT_TRUE(ui::run("png " + root + "tool-window-replace.png")) << ui::lastError();
    vaelmor::host::clearTranscript();
    // Closing the window ends both pages, and with the definition page gone the holder module is
    // loaded again.
    ASSERT_TRUE(ui::run("close")) << ui::lastError();
    ui::setTargetWindow(nullptr);
    EXPECT_TRUE(printed("[holderscan loaded]"));
    EXPECT_EQ(FrameTool().toolWindow, nullptr);
    EXPECT_EQ(FrameTool().definePage, nullptr);
    EXPECT_EQ(FrameTool().replacePage, nullptr);
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("FRAMETOOL_TC_PLACE\nFRAMETOOL_TC_SAVE\nFRAMETOOL_TKTOOL_REPLACE\nFRAMETOOL_TC_PUTPOINT\n");
    const std::string said = vaelmor::host::transcript();
    // Counts the message because finding it once would not show that each of the four commands
    // gave it. Each search starts one byte after the last find, so no message is counted twice.
    size_t count = 0;
    for (size_t at = said.find(vaelmor::gbkToUtf8("对话框已关闭，退出命令.")); at != std::string::npos;
         at = said.find(vaelmor::gbkToUtf8("对话框已关闭，退出命令."), at + 1))
        ++count;
    EXPECT_EQ(count, 4u) << said;
}

TEST_F(FrameToolWindow, WithoutTheSheetSizeTableNoSizeIsOffered) {
    // The table is removed before the window opens. Its absence is no error: the page comes up
    // with empty size and factor lists and empty fields.
    fs::remove(root + "KpTxt/tufu.txt");
    open();
    EXPECT_TRUE(define().m_sheetSizes.empty());
    EXPECT_EQ(define().m_comboSize.GetCount(), 0);
    EXPECT_EQ(define().m_comboFactor.GetCount(), 0);
    EXPECT_TRUE(define().m_strA1.IsEmpty());
    EXPECT_TRUE(define().m_strRows.IsEmpty());
    EXPECT_TRUE(define().m_strColumns.IsEmpty());
}

// Every name that could lead outside the library is refused by the page
// before anything is created, deleted or written.
TEST_F(FrameToolWindow, NoDeleteOrSaveReachesOutsideTheLibrary) {
    open();
    fs::create_directories(root + "Lib/outside");
    vaelmor::testing::writeFile(root + "Lib/outside.dwg", "keep");
    // Every path under Lib, taken after the two decoys named "outside" were put there, so that
    // both adding and removing an entry show up in the comparison.
    const std::set<std::string> before = [&] {
        std::set<std::string> all;
        for (auto& e : fs::recursive_directory_iterator(root + "Lib")) all.insert(e.path().string());
        return all;
    }();
    ui::setStrictMessageBoxes(true);
    for (const char* bad : {"..", ".", "..\\outside", "a/b", " "}) {
        vaelmor::host::clearTranscript();
        // Five attempts for each bad name: three with it as the category (225), then two with it
        // as the frame name (226) under a valid category. Each must raise a message box, because
        // onDefine reports an answer that was not used.
        onDefine({std::string("set 225 \"") + bad + "\"", "click 228", "msgbox ok"});
        onDefine({std::string("set 225 \"") + bad + "\"", "click 227", "msgbox ok"});
        onDefine({std::string("set 225 \"") + bad + "\"", "set 226 outside", "click 229", "msgbox ok"});
        onDefine({"set 225 国标横式图框", std::string("set 226 \"") + bad + "\"", "click 229", "msgbox ok"});
        onDefine({"set 225 国标横式图框", std::string("set 226 \"") + bad + "\"", "click 230", "msgbox ok"});
    }
    ui::setStrictMessageBoxes(false);
    std::set<std::string> after;
    for (auto& e : fs::recursive_directory_iterator(root + "Lib")) after.insert(e.path().string());
    // Equal sets of paths say nothing about contents, so the decoy file is read as well.
    EXPECT_EQ(after, before);
    EXPECT_EQ(vaelmor::testing::readFile(root + "Lib/outside.dwg"), "keep");
}

TEST_F(FrameToolWindow, ACategoryIsMadeAndDeletedIntoTheTrash) {
    open();
    onDefine({"set 225 自定义", "click 227", "msgbox ok"});
    // The page works with GBK text while the names on disk are UTF-8, hence the conversion before
    // the check.
    EXPECT_TRUE(fs::is_directory(library + u("自定义")));
    onDefine({"set 225 自定义", "click 227", "msgbox ok"});   // exists: said, nothing made
    // Deleting asks for confirmation, and the category goes after Yes.
    onDefine({"set 225 自定义", "click 228", "msgbox yes"});
    EXPECT_FALSE(fs::exists(library + u("自定义")));
    // Deleted as the shell deletes with undo allowed: kept in the trash.
    EXPECT_TRUE(fs::is_directory(std::string(std::getenv("HOME")) + "/.local/share/vaelmor/trash/files/" + u("自定义")));
}

TEST_F(FrameToolWindow, SavingMovesTheFrameToTheOriginForTheFileOnly) {
    open();
    // An A1 border, 841 by 594, with its lower-left corner at (100, 200). Moved to the origin it
    // must end at (841, 594), which the extents of the saved file are compared with.
    OdDbObjectId border = addBorder(db, 100, 200, 941, 794);
    // The user's own version of the default style: the save leaves it.
    {
        OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject();
        OdDbTextStyleTableRecordPtr standard = styles->getAt(OdString("Standard")).safeOpenObject(OdDb::kForWrite);
        standard->setFileName(OdString("gbenor.shx"));
    }
    // The click starts the save, which then waits for a selection; the script below supplies it.
    onDefine({"set 225 自定义", "set 226 测试框", "click 229"});
    vaelmor::host::clearTranscript();
    // The window from (50, 150) to (1000, 900) encloses the whole border, and the empty line ends
    // the selection.
    ASSERT_TRUE(vaelmor::host::runScript("W 50,150 1000,900\n\n")) << vaelmor::host::transcript();
    EXPECT_TRUE(printed("图框保存成功!")) << vaelmor::host::transcript();
    // A missing information point gives a warning and does not stop the save.
    EXPECT_TRUE(printed("没有设置图框信息点"));
    OdDbDatabasePtr saved = ReadFrameDrawing(windows(library + u("自定义/测试框.dwg")).c_str());
    ASSERT_FALSE(saved.isNull());
    OdGeExtents3d box;
    OdDbBlockTableRecordPtr space = saved->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdGeExtents3d one;
        it->entity()->getGeomExtents(one);
        box.addExt(one);
    }
    EXPECT_NEAR(box.minPoint().x, 0, 1e-9);
    EXPECT_NEAR(box.minPoint().y, 0, 1e-9);
    EXPECT_NEAR(box.maxPoint().x, 841, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, 594, 1e-9);
    {
        OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject();
        OdDbTextStyleTableRecordPtr standard = styles->getAt(OdString("Standard")).safeOpenObject();
        EXPECT_EQ(standard->fileName(), OdString("gbenor.shx"));
    }
    OdGeExtents3d still;
    // The border in the open drawing still stands at (100, 200), so the move to the origin did not
    // reach the user's own entity.
    OdDbEntityPtr(border.safeOpenObject())->getGeomExtents(still);
    EXPECT_NEAR(still.minPoint().x, 100, 1e-9);
    EXPECT_NEAR(still.minPoint().y, 200, 1e-9);

    // Two information points and no title block: the warnings of no title
    // block and of more than one frame; saved over the old one after Yes.
    for (double x : {100.0, 120.0}) {
        OdDbPointPtr p = OdDbPoint::createObject();
        p->setPosition(OdGePoint3d(x, 200, 0));
        OdDbObjectId id = AppendToModelSpace(p.get());
        CStringArray apps, values;
        // Data under this application name is what makes a plain point an information point. Names
        // and values are matched by their position in the two arrays.
        apps.Add("标准图幅");
        values.Add("A1");
        WriteXDataStrings(id, apps, values);
    }
    // Saved under a .dwg name, the frame lies on disk as .dxf, so these are the bytes to compare.
    const std::string before = vaelmor::testing::readFile(library + u("自定义/测试框.dxf"));
    onDefine({"set 225 自定义", "set 226 测试框", "click 229", "msgbox yes"});
    EXPECT_EQ(vaelmor::testing::readFile(library + u("自定义/测试框.dxf")), before) << "kept until the new one is written";
    // Lets the writing begin before it fails, the case in which a file written in place would be
    // left damaged. The hook is set back with -1 straight after the command, so that later writes
    // succeed.
    odTestFailFileWritesAfter(300);
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("W 50,150 1000,900\n\n");
    odTestFailFileWritesAfter(-1);
    EXPECT_TRUE(printed("请您每次只选择一个完整图框")) << vaelmor::host::transcript();
    EXPECT_TRUE(printed("您选择的图框没有图戳"));
    EXPECT_FALSE(printed("没有设置图框信息点"));
    EXPECT_TRUE(printed("图框保存失败!"));
    // Compared byte for byte with the copy taken before the question was answered.
    EXPECT_EQ(vaelmor::testing::readFile(library + u("自定义/测试框.dxf")), before) << "a failed write keeps the old frame";
}

TEST_F(FrameToolWindow, ALowerCaseTitleBlockCountsAndAFrameWithoutLinesIsSavedUnmoved) {
    open();
    // One information point and a title block named in lower case: no
    // warning at all.
    {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr stamp = OdDbBlockTableRecord::createObject();
        // The lower-case name must count as a title block, or the warning about a missing one
        // would be printed.
        stamp->setName(OdString("bta9"));
        OdDbObjectId stampId = blocks->add(stamp);
        // Gives the block some contents. It carries no extended data, so it does not count as a
        // second information point.
        OdDbPointPtr mark = OdDbPoint::createObject();
        mark->setPosition(OdGePoint3d(0, 0, 0));
        stamp->appendOdDbEntity(mark);
        blocks.release();
        stamp.release();
        OdDbBlockReferencePtr ref = new OdDbBlockReference(OdGePoint3d(300, 400, 0), stampId);
        AppendToModelSpace(ref.get());
        OdDbPointPtr p = OdDbPoint::createObject();
        p->setPosition(OdGePoint3d(200, 300, 0));
        OdDbObjectId id = AppendToModelSpace(p.get());
        CStringArray apps, values;
        apps.Add("标准图幅");
        values.Add("A3");
        WriteXDataStrings(id, apps, values);
    }
    onDefine({"set 225 自定义", "set 226 无线框", "click 229"});
    vaelmor::host::clearTranscript();
    // The window from (150, 250) to (350, 450) holds both the point at (200, 300) and the
    // reference at (300, 400).
    ASSERT_TRUE(vaelmor::host::runScript("W 150,250 350,450\n\n")) << vaelmor::host::transcript();
    EXPECT_TRUE(printed("图框保存成功!")) << vaelmor::host::transcript();
    for (const char* warning : {"没有设置图框信息点", "没有图戳", "请您每次只选择一个完整图框"})
        EXPECT_FALSE(printed(warning)) << warning;
    // Without a line or a polyline the selection is written where it stands.
    OdDbDatabasePtr saved = ReadFrameDrawing(windows(library + u("自定义/无线框.dwg")).c_str());
    ASSERT_FALSE(saved.isNull());
    OdDbObjectIdArray points;
    KpEnt::GetEntIds(points, "标准图幅", "", "AcDbPoint", saved.get());
    ASSERT_EQ(points.size(), 1u);
    // A move based on the point itself would have put it at 0; 200 shows that it stayed where it
    // was.
    EXPECT_NEAR(OdDbPoint::cast(points[0].safeOpenObject())->position().x, 200, 1e-9);
    EXPECT_NEAR(OdDbPoint::cast(points[0].safeOpenObject())->position().y, 300, 1e-9);
}

TEST_F(FrameToolWindow, ATitleBlockIsInsertedOnTheLockedCurrentLayerWhichStaysLocked) {
    open();
    {
        OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString("锁定层"));
        // Locked before it becomes the current layer, so the insertion meets the lock from the
        // start.
        layer->setIsLocked(true);
        layers->add(layer);
    }
    ASSERT_TRUE(vaelmor::host::runScript(u("CLAYER 锁定层\n"))) << vaelmor::host::transcript();
    // The type is chosen first, then the name in the second list, and the button starts placing.
    // The list shows a title such as 标准图戳(A2-A4), while the block behind it is BTA-A2, as checked
    // below.
    onDefine({"select 204 图戳", "select 206 标准图戳(A2-A4)", "click 207"});
    ASSERT_TRUE(vaelmor::host::runScript("500,300\n")) << vaelmor::host::transcript();
    OdDbObjectIdArray refs;
    KpEnt::GetEntIds(refs, "", "", "AcDbBlockReference", db);
    ASSERT_EQ(refs.size(), 1u);
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(refs[0].safeOpenObject());
    EXPECT_NEAR(ref->position().x, 500, 1e-9);
    EXPECT_EQ(ref->layer(), OdString("锁定层"));
    EXPECT_STREQ(KpEnt::GetEntName(refs[0]), "BTA-A2");
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    OdDbLayerTableRecordPtr layer = layers->getAt(OdString("锁定层")).safeOpenObject();
    // The lock has to be there after the insertion too, even though the new reference lies on this
    // layer.
    EXPECT_TRUE(layer->isLocked());
    EXPECT_FALSE(FrameTool().toolWindow->IsIconic());
}

TEST_F(FrameToolWindow, TheTitleBlocksOfAFolderAreReplaced) {
    open();
    const std::string folder = root + u("批量/");
    fs::create_directories(folder);
    // From the shipped library: A2 carries BTA-A2; a copy gets a second,
    // lower-case title block as well; a drawing without any title block.
    fs::copy_file(library + u("国标横式图框/A2.dxf"), folder + u("甲.dxf"));
    {
        // Builds a drawing with three title blocks: the A1 frame's own, a lower-case one without
        // contents, and BTA-A2 copied from another frame. After the replacement a single
        // definition must serve all three references.
        OdDbDatabasePtr mixed = ReadFrameDrawing(windows(library + u("国标横式图框/A1.dxf")).c_str());
        OdDbBlockTablePtr blocks = mixed->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr lower = OdDbBlockTableRecord::createObject();
        lower->setName(OdString("bta01"));
        blocks->add(lower);
        OdDbBlockTableRecordPtr space = mixed->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        space->appendOdDbEntity(new OdDbBlockReference(OdGePoint3d(10, 10, 0), lower->objectId()));
        OdDbDatabasePtr a2 = ReadFrameDrawing(windows(library + u("国标横式图框/A2.dxf")).c_str());
        OdDbObjectId ignored;
        // The copy has to come before the next line, which looks the block up by name in this
        // drawing.
        CopyBlock(ignored, a2.get(), mixed.get(), "BTA-A2", 0, "");
        space->appendOdDbEntity(new OdDbBlockReference(OdGePoint3d(50, 10, 0), blocks->getAt(OdString("BTA-A2"))));
        WriteDwgFile(mixed.get(), windows(folder + u("乙.dwg")).c_str());
    }
    // With no title block and no block of the chosen name there is nothing to refill, so this
    // drawing is the one that must be reported as failed.
    writeFrame(folder + u("丙.dwg"), 100, 100);

    // A block missing from the library is refused before any file is touched.
    const std::string first = vaelmor::testing::readFile(folder + u("甲.dxf"));
    FrameReplacePage& page = *FrameTool().replacePage;
    // The page's fields are set directly here, which allows choices that its lists do not offer.
    page.m_strFolder = windows(folder).c_str();
    // The library has no such block, so the command must stop before it opens the folder's
    // drawings; the unchanged bytes of the first one show it.
    page.m_chosenBlock = "BTA-不存在";
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("FRAMETOOL_TKTOOL_REPLACE\n");
    EXPECT_TRUE(printed("\n替换图框出错，退出命令.\n"));
    EXPECT_EQ(vaelmor::testing::readFile(folder + u("甲.dxf")), first);
    // So is a library block without contents.
    {
        // Added to the library database that the page holds in memory. The test does not save it,
        // so the library file read further down has no such block.
        OdDbBlockTablePtr blocks = page.Library()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr hollow = OdDbBlockTableRecord::createObject();
        hollow->setName(OdString("BTA-空"));
        blocks->add(hollow);
    }
    // An empty block would wipe each title block it replaced, so it is refused like a missing one.
    page.m_chosenBlock = "BTA-空";
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("FRAMETOOL_TKTOOL_REPLACE\n");
    EXPECT_TRUE(printed("\n替换图框出错，退出命令.\n"));
    EXPECT_EQ(vaelmor::testing::readFile(folder + u("甲.dxf")), first);
    page.m_strFolder = "";
    page.m_chosenBlock = "BTA-A1";
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("FRAMETOOL_TKTOOL_REPLACE\n");
    EXPECT_TRUE(printed("\n替换图框出错，退出命令.\n")) << "an empty folder";

    // Through the page: its tab, the folder chosen, the title block chosen, started.
    ui::setTargetWindow(FrameTool().toolWindow->GetSafeHwnd());
    ASSERT_TRUE(ui::run("select 200 批量修改")) << ui::lastError();
    ui::setTargetWindow(page.GetSafeHwnd());
    // The folder chooser waits for an answer as a message box does, so the folder is queued before
    // the click that opens it.
    ui::queueAction("folder " + windows(folder));
    ASSERT_TRUE(ui::run("click 232")) << ui::lastError();
    ASSERT_TRUE(ui::run("select 234 标准图戳(A0,A1)")) << ui::lastError();
    vaelmor::host::clearTranscript();
    ASSERT_TRUE(ui::run("click 235")) << ui::lastError();
    ui::setTargetWindow(nullptr);
    // An empty script gives the host a turn before the transcript is read, for work that the click
    // has set going.
    vaelmor::host::runScript("");
    const std::string said = vaelmor::host::transcript();
    // The position is kept because the order counts: both successes have to come after this
    // failure, although the failed drawing is not the only one in the folder.
    const size_t failed = said.find(vaelmor::gbkToUtf8("文件丙.dwg替换失败"));
    ASSERT_NE(failed, std::string::npos) << said;
    for (const char* ok : {"文件甲.dwg替换成功", "文件乙.dwg替换成功"}) {
        size_t at = said.find(vaelmor::gbkToUtf8(ok));
        ASSERT_NE(at, std::string::npos) << ok << "\n" << said;
        EXPECT_GT(at, failed) << "failures first";
    }
    OdDbDatabasePtr library = ReadFrameDrawing(windows(root + "Lib/table.dwg").c_str());
    // Taken from the library file and not written as a number, so the test still holds when the
    // shipped title block changes.
    const int libraryEntities = entitiesIn(library.get(), "BTA-A1");
    for (const char* name : {"甲.dwg", "乙.dwg"}) {
        OdDbDatabasePtr d = ReadFrameDrawing(windows(folder + u(name)).c_str());
        ASSERT_FALSE(d.isNull()) << name;
        std::set<std::string> blocks = blockNames(d.get());
        EXPECT_TRUE(blocks.count("BTA-A1")) << name;
        // The old definitions must be gone as well, not merely left without references.
        EXPECT_FALSE(blocks.count("BTA-A2")) << name;
        EXPECT_FALSE(blocks.count("bta01")) << name;
        // Equal counts show that the definition was emptied before it was refilled; entities left
        // from the old title block would raise the number.
        EXPECT_EQ(entitiesIn(d.get(), "BTA-A1"), libraryEntities) << name;
        OdDbObjectIdArray refs;
        KpEnt::GetEntIds(refs, "", "", "AcDbBlockReference", d.get());
        // Every reference found has to use the new block, including those that pointed to BTA-A2
        // or bta01 before.
        for (unsigned int i = 0; i < refs.size(); ++i) EXPECT_STREQ(KpEnt::GetEntName(refs[i]), "BTA-A1") << name;
        const std::string audit = vaelmor::testing::requireTool("dxf-audit");
        if (audit.empty()) continue;
        std::string output;
        std::string stored = folder + u(name);
        // The drawing is addressed as .dwg but stored as .dxf, so the last four characters are
        // exchanged: 甲.dwg becomes 甲.dxf for the audit.
        stored = stored.substr(0, stored.size() - 4) + ".dxf";
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + stored + "'", &output), 0) << output;
    }
}
