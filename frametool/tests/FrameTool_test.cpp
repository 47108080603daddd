// The frame tool in the host: its command table and preview classes (also
// after an unload that did not get to remove them), the frame library's
// listing and measuring, the information point that replaces the one on
// its spot, writing a frame that fails, and the frame call dialog's
// memory of its place and category.
#include "frametool_fixture.h"

#include <filesystem>
#include <set>

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLayerTableRecord.h"
#include "DbPoint.h"
#include "DbTextStyleTableRecord.h"
#include "FrameCallDialog.h"
#include "FrameToolModule.h"
#include "FrameUtilities.h"
#include "InfoPointCommand.h"
#include "KpEnt.h"
#include "KpEntZdfztk.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpJigPointEntity.h"
#include "KpXData.h"
#include "OdTestHooks.h"
#include "RxDictionary.h"
#include "frametool/FrameInfo.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;
namespace ui = vaelmor::ui;

using FrameToolModuleTest = FrameToolTest;

// The size is asserted before the loop because names[i] is indexed up to 7. Comparing by index
// also pins the order in which the host lists the commands against kFrameToolCommands.
TEST_F(FrameToolModuleTest, MountsItsEightCommandsAndRegistersBothPreviews) {
    std::vector<std::string> names = vaelmor::host::commandsInGroup("FRAMETOOL");
    ASSERT_EQ(names.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(names[i], kFrameToolCommands[i]) << i;
    const struct {
        OdRxClass* record;
        const char* dxf;
        const char* app;
    } classes[] = {{KpJigPointEntity::desc(), "JIGPTENTITY", "\"KpJigPointEntity\""},
                   {KpEntZdfztk::desc(), "ZDFZTK", "\"KpEntZdfztk\""}};
    for (const auto& c : classes) {
        ASSERT_NE(c.record, nullptr) << c.dxf;
        EXPECT_EQ(c.record->dxfName(), OdString(c.dxf));
        EXPECT_EQ(c.record->appName(), OdString(c.app));
        // getClassVersion returns the main version and passes the maintenance version out through
        // its argument. It starts at 0, so a call that leaves it untouched fails the check against
        // 25.
        int maintenance = 0;
        EXPECT_EQ(c.record->getClassVersion(maintenance), 27);
        EXPECT_EQ(maintenance, 25);
        EXPECT_EQ(c.record->proxyFlags(), 1023u);
    }
}

// An unload that never removed the records, and a record of the same name
// left by an earlier copy of the module: the load goes through (the
// registration used to raise 144) and the previews can be made.
TEST_F(FrameToolModuleTest, ALoadAfterAFailedUnloadKeepsOrReplacesTheRecords) {
    // No rxUninit comes before this load, so it meets whatever records are still registered and
    // has to cope with them without throwing.
    EXPECT_NO_THROW(FrameToolLoad(vaelmor::thisModule()));
    EXPECT_NE(KpJigPointEntity::desc(), nullptr);

    // The module's own record goes first, which frees the name for the stale one registered next.
    KpEntZdfztk::rxUninit();
    // The stale record gets a class name and a parent but no DXF name, and that is how the checks
    // below tell it from the module's own.
    OdRxClass* stale = newOdRxClass(OdString("KpEntZdfztk"), OdDbEntity::desc());
    EXPECT_NO_THROW(FrameToolLoad(vaelmor::thisModule()));
    ASSERT_NE(KpEntZdfztk::desc(), nullptr);
    (void)stale;  // deleted by the load; its address may be the new record's
    // Comparing pointers would prove nothing, since the new record may reuse the old address. The
    // DXF name does: the stale record was made without one.
    EXPECT_EQ(KpEntZdfztk::desc()->dxfName(), OdString("ZDFZTK"));
    // Making an object through the record shows that the record can construct its class, which a
    // bare name in the dictionary would not show.
    OdRxObjectPtr made = KpEntZdfztk::desc()->create();
    EXPECT_FALSE(KpEntZdfztk::cast(made.get()).isNull());
}

TEST_F(FrameToolModuleTest, TheFrameListIsSortedAndLeavesOutFramesWithoutLines) {
    const std::string folder = root + "frames/";
    // The widths are written in the order 594, 420, 841, so neither the order of writing nor its
    // reverse would pass for a sorted list.
    writeFrame(folder + "w594.dwg", 594, 420);
    writeFrame(folder + "w420.dwg", 420, 297);
    writeFrame(folder + "w841.dwg", 841, 594);
    // The false marks the frame that must drop out of the list: four drawings are written and
    // three are expected.
    writeFrame(folder + "blank.dwg", 100, 100, false);
    ASSERT_EQ(BuildFrameList(windows(folder).c_str()), 1);
    const auto& list = FrameTool().frameList;
    ASSERT_EQ(list.size(), 3u);
    // Heights grow together with widths here, so the expected order is the same whichever of the
    // two is compared.
    const double widths[3] = {420, 594, 841}, heights[3] = {297, 420, 594};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(list[i].width, widths[i]);
        EXPECT_DOUBLE_EQ(list[i].height, heights[i]);
        CString name;
        // Format is variadic and %d reads an int, so the double has to be cast. The name also ties
        // each entry to its file: width 420 must come from w420.dwg.
        name.Format("w%d.dwg", (int)widths[i]);
        EXPECT_EQ(list[i].path.Right(name.GetLength()), name) << (LPCSTR)list[i].path;
    }
    // An empty folder name returns 0 and also empties the shared list, which still held three
    // frames from the call above.
    EXPECT_EQ(BuildFrameList(""), 0);
    EXPECT_TRUE(FrameTool().frameList.empty());
}

TEST_F(FrameToolModuleTest, ADrawingInTheLibraryRootIsListedAsACategory) {
    // This drawing lies beside the category folders, not in one of them. The name is converted
    // because the fixture writes through a UTF-8 path, while the tool's functions get the path
    // from windows().
    writeFrame(library + vaelmor::gbkToUtf8("散图.dwg"), 420, 297);
    CStringArray names;
    // With 1 as the last argument the listing of the root yields the two folders and the loose
    // drawing, the latter without its .dwg. With 0, further down, a category folder yields its
    // five frames.
    ListFolder(names, windows(library).c_str(), 1);
    // A set is used so that the test does not depend on the order in which the folder is read.
    std::set<std::string> got;
    for (int i = 0; i < names.GetSize(); ++i) got.insert((LPCSTR)names[i]);
    EXPECT_EQ(got, (std::set<std::string>{"国标横式图框", "国标立式图框", "散图"}));
    ListFolder(names, windows(library + vaelmor::gbkToUtf8("国标横式图框/")).c_str(), 0);
    EXPECT_EQ(names.GetSize(), 5);
    // A relative path lists nothing. The array held five names from the call before, so a count of
    // 0 also shows that ListFolder clears its output first.
    ListFolder(names, "relative\\", 1);
    EXPECT_EQ(names.GetSize(), 0);

    // Chosen in the call dialog, it has no frames, and the frame of the
    // category chosen before is not placed for it; so for an empty folder.
    fs::create_directories(library + vaelmor::gbkToUtf8("空类别"));
    ASSERT_TRUE(vaelmor::host::runScript("FRAMETOOL_TKDY\n")) << vaelmor::host::transcript();
    FrameCallDialog* dialog = FrameTool().callDialog;
    ASSERT_NE(dialog, nullptr);
    // The ui::run lines below act on the target window, so it has to be set before the first of
    // them.
    ui::setTargetWindow(dialog->GetSafeHwnd());
    for (const char* category : {"散图", "空类别"}) {
        // Each pass first picks a category that has frames. Without a path already chosen, the
        // checks below could not tell a cleared choice from one that was never made.
        ASSERT_TRUE(ui::run("select 237 国标横式图框")) << ui::lastError();
        ASSERT_FALSE(dialog->ChosenFramePath().IsEmpty());
        ASSERT_TRUE(ui::run(std::string("select 237 ") + category)) << ui::lastError();
        EXPECT_EQ(dialog->m_listFrames.GetCount(), 0) << category;
        EXPECT_TRUE(dialog->ChosenFramePath().IsEmpty()) << category;
        EXPECT_TRUE(FrameTool().frameList.empty()) << category;
        // Cleared in each pass, or the message of the first category would satisfy the check for
        // the second.
        vaelmor::host::clearTranscript();
        vaelmor::host::runScript("FRAMETOOL_TKDY_SDFZ\n");
        EXPECT_TRUE(printed("文件不存在！")) << category << vaelmor::host::transcript();
        // The message alone does not prove that nothing was inserted, so model space is looked at
        // too. It must still have no entity at all.
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        EXPECT_TRUE(space->newIterator()->done()) << category;
    }
    ui::setTargetWindow(nullptr);
}

namespace {

// Sorts the points of model space by their extended data: a point with data under 标准图幅 counts as
// an information point and is returned, one without it goes to plainPoints. Other entities are
// passed over.
int infoPointsAt(OdDbDatabase* db, int& plainPoints) {
    int info = 0;
    plainPoints = 0;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbPointPtr p = OdDbPoint::cast(it->entity().get());
        if (p.isNull()) continue;
        if (p->xData(OdString("标准图幅")).isNull()) ++plainPoints;
        else ++info;
    }
    return info;
}

}  // namespace

TEST_F(FrameToolModuleTest, AnInformationPointReplacesTheOneOnItsSpotAndLeavesAPlainPoint) {
    OdDbPointPtr plain = OdDbPoint::createObject();
    // The plain point stands 0.5 from the first information point and 0.3 from the second, which
    // are themselves 0.2 apart. It is close to both, yet it must survive because it carries no
    // information data.
    plain->setPosition(OdGePoint3d(10.5, 10, 0));
    AppendToModelSpace(plain.get());
    frametool::InfoPointValues first{"A2", "0", "0.5", "D#6"}, second{"A1", "0.25", "1.25", "D#8"};
    EXPECT_EQ(PlaceInfoPointAt(OdGePoint3d(10, 10, 0), first), 1);
    // The point at 10.2 is not exactly on the first one at 10, so being on the same spot has to be
    // judged with some tolerance. One information point is left afterwards, not two.
    EXPECT_EQ(PlaceInfoPointAt(OdGePoint3d(10.2, 10, 0), second), 1);
    EXPECT_TRUE(printed("\n放置成功!\n"));
    int plainPoints = 0;
    EXPECT_EQ(infoPointsAt(db, plainPoints), 1);
    EXPECT_EQ(plainPoints, 1);
    OdDbObjectIdArray ids;
    // The filter asks for the application name and the point class together, so the plain point is
    // not among the ids and ids[0] is the information point.
    KpEnt::GetEntIds(ids, "标准图幅", "", "AcDbPoint", db);
    ASSERT_EQ(ids.size(), 1u);
    const char* expected[4] = {"A1", "0.25", "1.25", "D#8"};
    // kInfoApplications has to run in the order of the fields of InfoPointValues, as expected[i]
    // is read under application i. All four values must come from the second call, with none left
    // from the first.
    for (int i = 0; i < 4; ++i) {
        CString value;
        EXPECT_EQ(KpXData::GetEntXData(value, ids[0], frametool::kInfoApplications[i]), eOk);
        EXPECT_STREQ(value, expected[i]);
    }
    // The command itself works for the definition page, which is closed.
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("FRAMETOOL_TC_PUTPOINT\n");
    EXPECT_TRUE(printed("\n对话框已关闭，退出命令.\n"));
}

TEST_F(FrameToolModuleTest, AFailedWriteKeepsTheOldFrame) {
    const std::string path = root + "frames/A9.dwg";
    writeFrame(path, 420, 297);
    // The content is compared through the .dxf beside the .dwg name. The assertion that follows
    // keeps two empty reads from counting as equal.
    const std::string before = vaelmor::testing::readFile(root + "frames/A9.dxf");
    ASSERT_FALSE(before.empty());
    // The frame is read into memory before the failure is armed, so there is a database to write
    // back over its own file.
    OdDbDatabasePtr frame = ReadFrameDrawing(windows(path).c_str());
    ASSERT_FALSE(frame.isNull());
    odTestFailFileWritesAfter(200);
    EXPECT_NE(WriteDwgFile(frame.get(), windows(path).c_str()), eOk);
    // Lifts the failure again. While it is armed, the last write of this test could not be
    // expected to succeed.
    odTestFailFileWritesAfter(-1);
    EXPECT_EQ(vaelmor::testing::readFile(root + "frames/A9.dxf"), before);
    // The same database object is written again, so a failed write must leave it usable as well as
    // the file.
    EXPECT_EQ(WriteDwgFile(frame.get(), windows(path).c_str()), eOk);
}

TEST_F(FrameToolModuleTest, TheCallDialogRemembersItsPlaceAndCategory) {
    ASSERT_TRUE(vaelmor::host::runScript("FRAMETOOL_TKDY\n")) << vaelmor::host::transcript();
    FrameCallDialog* dialog = FrameTool().callDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_listFrames.GetCount(), 5);
    ui::setTargetWindow(dialog->GetSafeHwnd());
    ASSERT_TRUE(ui::run("select 237 国标立式图框")) << ui::lastError();
    ASSERT_TRUE(ui::run("select 238 A3")) << ui::lastError();
    EXPECT_EQ(FrameTool().frameList.size(), 5u);
    EXPECT_DOUBLE_EQ(FrameTool().frameList.front().width, 210);   // portrait A4 first
    // The seven characters include the backslash, so a file whose name merely ends in A3 would not
    // match.
    EXPECT_EQ(dialog->ChosenFramePath().Right(7), "\\A3.dwg");
    ASSERT_TRUE(ui::run("png " + root + "frame-call-dialog.png")) << ui::lastError();
    // The move has to come before the close, because the reopened dialog is expected at this
    // position.
    ASSERT_TRUE(ui::run("move 300 200")) << ui::lastError();
    ASSERT_TRUE(ui::run("key esc")) << ui::lastError();   // does not close it
    EXPECT_EQ(FrameTool().callDialog, dialog);
    ASSERT_TRUE(ui::run("close")) << ui::lastError();
    ui::setTargetWindow(nullptr);
    // Closing must reset the module's pointer. The local dialog variable is stale from here on,
    // which is why it is fetched again after the next command.
    EXPECT_EQ(FrameTool().callDialog, nullptr);
    const std::string ini = vaelmor::testing::readFile(root + "KpTxt/FrameTool.ini");
    EXPECT_NE(ini.find("图框类别=国标立式图框"), std::string::npos) << ini;

    ASSERT_TRUE(vaelmor::host::runScript("FRAMETOOL_TKDY\n"));
    dialog = FrameTool().callDialog;
    ASSERT_NE(dialog, nullptr);
    CString category;
    dialog->m_comboCategory.GetWindowText(category);
    EXPECT_STREQ(category, "国标立式图框");
    CRect where;
    dialog->GetWindowRect(&where);
    EXPECT_EQ(where.left, 300);
    EXPECT_EQ(where.top, 200);
    // The dialog is closed before the keys are rewritten, so that the next command opens a new one
    // that takes its place from the file.
    ASSERT_TRUE(ui::run("close")) << ui::lastError();

    // A place no desktop has, as a hand-edited file may hold, is not taken:
    // the window's edges would overflow.
    KpIniFile::WriteKey("图框调用", "窗口X", 2147483647, FrameTool().settingsFile);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would not give an int constant.
    KpIniFile::WriteKey("图框调用", "窗口Y", -2147483647 - 1, FrameTool().settingsFile);
    ASSERT_TRUE(vaelmor::host::runScript("FRAMETOOL_TKDY\n"));
    dialog = FrameTool().callDialog;
    ASSERT_NE(dialog, nullptr);
    dialog->GetWindowRect(&where);
    // Both coordinates fall back together to 100, 50. With X at 2147483647, adding any width to
    // get the right edge would exceed the int range.
    EXPECT_EQ(where.TopLeft(), CPoint(100, 50));
}

TEST_F(FrameToolModuleTest, SymbolTableRecordsAreFoundNamedAndListedByTheirClass) {
    OdDbObjectId layer, style, missing;
    // The database is left out here and passed in the calls below. A return of 0 means found; 5
    // stands both for an unknown name and for a class that no symbol table holds.
    EXPECT_EQ(GetRecordId(OdDbLayerTableRecord::desc(), "0", layer), 0);
    EXPECT_FALSE(layer.isNull());
    EXPECT_EQ(GetRecordId(OdDbTextStyleTableRecord::desc(), "Standard", style, db), 0);
    EXPECT_EQ(GetRecordId(OdDbLayerTableRecord::desc(), "no such layer", missing, db), 5);
    EXPECT_TRUE(missing.isNull());
    EXPECT_EQ(GetRecordId(OdDbPoint::desc(), "0", missing, db), 5) << "no table holds points";

    CString name;
    EXPECT_EQ(GetRecordName(layer, name), 0);
    EXPECT_STREQ(name, "0");
    // A null id returns 14 and still writes the name, so the "0" from the call before does not
    // linger.
    EXPECT_EQ(GetRecordName(OdDbObjectId(), name), 14);
    EXPECT_STREQ(name, "OdDbObjectId::kNull");

    OdDbObjectIdArray layers;
    EXPECT_EQ(CollectRecordIds(OdDbLayerTableRecord::desc(), layers, db), 0);
    EXPECT_TRUE(layers.contains(layer));
    EXPECT_EQ(CollectRecordIds(OdDbPoint::desc(), layers, db), 5);

    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString("BTA-注释"));
    block->setComments(KpGlb::TransToOdStr("标准图戳"));
    OdDbObjectId blockId;
    {
        // The inner scope closes the block table, which is open for writing, as soon as the record
        // is added.
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        blockId = blocks->add(block);
    }
    // Lets go of the new record before GetBlockComments opens it by id, so that it is not still
    // held open for writing.
    block.release();
    EXPECT_STREQ(GetBlockComments(blockId), "标准图戳");
    // The id of a layer is valid but is no block. The result is an empty string, not an error.
    EXPECT_STREQ(GetBlockComments(layer), "");
}
