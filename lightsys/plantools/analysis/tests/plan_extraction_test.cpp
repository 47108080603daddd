// The three extractions of the analysis dialog: this drawing, drawings
// chosen on disk (merged into one set, an unreadable file named and
// passed over) and a window selection; each refused while the allocation
// palette is open, each giving every circuit the default demand factor
// with two decimals; a drawing without box tags, a cancelled file choice,
// an empty selection and a dialog closed during the selection.
#include <filesystem>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbPolyline.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "analysis_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// One device of a drawing written by writePlan. All lie on y = 0 with the same name and power, so
// the drawings differ only in the position and the three tags given here.
struct Tagged {
    double x;
    const char* box;
    const char* circuit;
    const char* phase;
};

// A drawing on disk with a luminaire per device given.
void writePlan(const std::string& linuxPath, std::initializer_list<Tagged> devices) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId block;
    {
        // The scope closes the block table and the new block before model space is opened; only
        // the block's id is carried out of it.
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr lamp = OdDbBlockTableRecord::createObject();
        lamp->setName(OdString("YG2-2"));
        // The block goes into the table before its outline is appended, since an entity can only
        // be appended to a block that already belongs to a database.
        block = blocks->add(lamp);
        OdDbPolylinePtr outline = OdDbPolyline::createObject();
        outline->addVertexAt(0, OdGePoint2d(-600, -150));
        outline->addVertexAt(1, OdGePoint2d(600, 150));
        lamp->appendOdDbEntity(outline);
    }
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (const Tagged& d : devices) {
        OdDbBlockReferencePtr reference = new OdDbBlockReference(OdGePoint3d(d.x, 0, 0), block);
        const OdDbObjectId id = space->appendOdDbEntity(reference);
        // Closes the new reference, so that SetEntXData can reach it through its id without
        // meeting an object still open for writing.
        reference.release();
        const std::pair<const char*, const char*> tags[] = {
            {"名称", "双管荧光灯"}, {"功率", "2x36"}, {"配电箱编号", d.box}, {"回路编号", d.circuit}, {"回路相序", d.phase}};
        for (const auto& [application, value] : tags) KpXData::SetEntXData(id, application, value);
    }
    db->writeFile(OdString(vaelmor::toWindowsPath(linuxPath).c_str()));
}

// The folder of drive C: where the file choice starts, and the script
// lines that choose files of one of its folders.
std::string driveC() { return vaelmor::testing::processDir() + "drives/c/"; }

// Builds the script for button 1017: the file window opens, the folder is entered, and the files
// are marked. The first name is selected and the others are toggled, so they add to the marked
// files instead of replacing them. For two names a and b it gives "@select 1003 a" and "@toggle
// 1003 b". The last line returns to the analysis dialog, window 131, so that further script lines
// reach it.
std::string chooseFiles(const std::string& folder, std::initializer_list<const char*> names) {
    std::string script = "@click 1017\n@window 5511\n@select 1001 本地磁盘 (C:)\\" + folder + "\n";
    bool first = true;
    for (const char* name : names) {
        script += std::string(first ? "@select 1003 " : "@toggle 1003 ") + name + "\n";
        first = false;
    }
    return script + "@click 201\n@click 1004\n@window 131\n";
}

}  // namespace

TEST_F(AnalysisTest, WithThePaletteOpenNothingIsExtracted) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    const Rows shown = boxRows();
    ASSERT_EQ(shown.size(), 1u);
    // Added after the first extraction, so AL2 would appear in the grid and the set if one of the
    // three extractions below ran in spite of the open palette.
    addDevice(OdGePoint3d(3000, 0, 0), "AL2", "WL1", "L1");
    ASSERT_TRUE(run("LUMQ_HLFP\n@window 131\n@click 1016\n@msgbox ok\n@click 1017\n@msgbox ok\n"
                    "LUMQ_XTFX_SEL\n@msgbox ok\n"))
        << vaelmor::gbkToUtf8(printed());
    EXPECT_EQ(timesShown("请先关闭回路分配对话框，刷新当前图纸数据，否则无法提取修改后的数据!"), 3);
    // The refusal comes before the prompt, so the user is never asked for a selection that would
    // then be thrown away.
    EXPECT_FALSE(shows("请选择平面图形"));
    EXPECT_EQ(boxRows(), shown);
    EXPECT_EQ(planSetText(), "AL1: WL1 1");
}

TEST_F(AnalysisTest, ADrawingWithoutBoxTagsGivesEmptyGrids) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    ASSERT_EQ(boxRows().size(), 1u);
    // The tags cleared, as the palette clears them.
    OdDbObjectIdArray all;
    KpGlb::SelectObjects(all, "", nullptr, nullptr, nullptr, 1);
    for (const OdDbObjectId& id : all)
        for (const char* tag : {"配电箱编号", "回路编号", "回路相序"}) KpXData::SetEntXData(id, tag, "");
    // The drawing still has block references but no box number, so the message box appears and the
    // earlier results are cleared: both grids, the current row and the warnings.
    ASSERT_TRUE(run("@click 1016\n@msgbox ok\n"));
    EXPECT_TRUE(shows("您没有选到配电箱数据!"));
    EXPECT_TRUE(boxRows().empty());
    EXPECT_TRUE(circuitRows().empty());
    EXPECT_EQ(analysis()->m_nCurBoxRow, -1);
    EXPECT_TRUE(warningList().empty());

    // A drawing with nothing at all says so on the command line.
    for (const OdDbObjectId& id : all) id.safeOpenObject(OdDb::kForWrite)->erase();
    // With everything erased there are no candidates, and the notice goes to the command line
    // instead of a message box; the script therefore has no "@msgbox ok" here.
    ASSERT_TRUE(run("@click 1016\n"));
    EXPECT_TRUE(shows("\n在当前文档中没有找到平面图形!"));
}

TEST_F(AnalysisTest, EveryExtractedCircuitTakesTheDefaultDemandFactorWithTwoDecimals) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    addDevice(OdGePoint3d(3000, 0, 0), "AL1", "WL2", "L2");
    const struct {
        double factor;
        const char* shown;
        const char* load;  // of 72 W
    } cases[] = {{0.6, "0.60", "43"}, {0.85, "0.85", "61"}, {0.8, "0.80", "58"}, {1.0, "1.00", "72"}};
    openAnalysis();
    for (const auto& c : cases) {
        // Changed while the dialog stays open: each extraction reads the default anew, and the
        // factors of the extraction before do not survive it.
        lightsysGlobals.defaultDemandFactor = c.factor;
        ASSERT_TRUE(run("@click 1016\n"));
        const Rows rows = circuitRows();
        ASSERT_EQ(rows.size(), 2u);
        for (const auto& row : rows) {
            EXPECT_EQ(row[kXtfxColumnDemandFactor], c.shown) << c.factor;
            EXPECT_EQ(row[kXtfxColumnLoad], c.load) << c.factor;
        }
        // The set holds the factor as the same two-decimal text that the grid shows; the second
        // circuit is checked here to show that not only the first one gets it.
        EXPECT_STREQ(lightsysGlobals.planSet.boxes[0].circuits[1].demandFactor, c.shown);
    }
}

TEST_F(AnalysisTest, DrawingsChosenTogetherMakeOneSet) {
    const std::string folder = "plans35";
    fs::create_directories(driveC() + folder);
    const std::string in = driveC() + folder + "/";
    // The names are converted because the literals are GBK while the path on disk is UTF-8. The
    // files are written as .dxf, yet the script and the warnings name them with .DWG.
    writePlan(in + vaelmor::gbkToUtf8("一层.dxf"), {{0, "AL1", "WL1", "L1"}, {3000, "AL1", "WL1", "L1"}, {6000, "AL2", "WL1", "L2"}});
    writePlan(in + vaelmor::gbkToUtf8("二层.dxf"), {{0, "AL1", "WL2", "L3"}, {3000, "al1", "WL1", "L1"}, {6000, "AL3", "WL1", "L1"}});
    writePlan(in + vaelmor::gbkToUtf8("三层.dxf"), {});
    vaelmor::testing::writeFile(in + vaelmor::gbkToUtf8("坏图.dxf"), "no drawing at all\n");
    openAnalysis();
    ASSERT_TRUE(run(chooseFiles(folder, {"一层.DWG", "二层.DWG", "三层.DWG", "坏图.DWG"})))
        << vaelmor::gbkToUtf8(printed());
    // AL1/WL1 has three devices: two from the first drawing and the one tagged al1 from the
    // second. WL2 of the second drawing joins the same box, so boxes are merged across files
    // without regard to case.
    EXPECT_EQ(planSetText(), "AL1: WL1 3, WL2 1; AL2: WL1 1; AL3: WL1 1");
    EXPECT_EQ(boxRows().size(), 3u);
    EXPECT_EQ(lightsysGlobals.planSet.boxes[0].circuits[0].phase, CString("L1"));
    // The unreadable file is named in the warnings and on the command line.
    const auto warnings = warningList();
    ASSERT_FALSE(warnings.empty());
    // rfind from position 0 tests for a prefix only, because the reason in the brackets after it
    // depends on the reader.
    EXPECT_EQ(warnings[0].rfind("图纸 C:\\" + folder + "\\坏图.DWG 无法读取(", 0), 0u) << vaelmor::gbkToUtf8(warnings[0]);
    EXPECT_TRUE(shows("\n图纸 C:\\" + folder + "\\坏图.DWG 无法读取("));
    EXPECT_FALSE(shows("您没有选到配电箱数据!")) << "a drawing without block references is passed over";
    fs::remove_all(driveC() + folder);
}

TEST_F(AnalysisTest, ACancelledFileChoiceChangesNothing) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    const Rows boxes = boxRows(), circuits = circuitRows();
    // Two ways of choosing nothing: leaving the file window with Escape, and pressing its button
    // 1004 with no file taken. Both must keep the grids and the set of the extraction before.
    ASSERT_TRUE(run("@click 1017\n@window 5511\n@escape\n@window 131\n@click 1017\n@window 5511\n@click 1004\n"
                    "@window 131\n"));
    EXPECT_EQ(boxRows(), boxes);
    EXPECT_EQ(circuitRows(), circuits);
    EXPECT_EQ(planSetText(), "AL1: WL1 1");
}

TEST_F(AnalysisTest, AnEmptyWindowSelectionLeavesTheAnalysisAsItWas) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    const Rows boxes = boxRows();
    // The blank line ends the selection with nothing picked. Unlike a selection without a box,
    // which empties the grids further down, this keeps the earlier results and shows the dialog
    // again.
    ASSERT_TRUE(run("@click 247\n\n"));
    EXPECT_TRUE(shows("\n在当前文档中没有找到平面图形!"));
    EXPECT_TRUE(::IsWindowVisible(analysis()->GetSafeHwnd()));
    EXPECT_EQ(boxRows(), boxes);
    EXPECT_EQ(planSetText(), "AL1: WL1 1");

    // A selection of no box: the message, no owner, and empty grids.
    addText(OdGePoint3d(0, 5000, 0), 300, "说明");
    ASSERT_TRUE(run("@click 247\n" + around(OdGePoint3d(0, 5000, 0), 400) + "@msgbox ok\n"));
    EXPECT_TRUE(shows("您没有选到配电箱数据!"));
    EXPECT_TRUE(boxRows().empty());
}

TEST_F(AnalysisTest, TheDialogClosedDuringTheSelectionEndsTheCommand) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    openAnalysis();
    // The dialog goes away while the command is waiting for its selection, and a full selection is
    // then given. The command has to notice the loss after the prompt returns and must not collect
    // anything: the plan set stays empty.
    ASSERT_TRUE(run("@click 247\n@closeanalysis\n" + everything()));
    EXPECT_TRUE(shows("\n对话框已关闭，命令结束!"));
    EXPECT_EQ(analysis(), nullptr);
    EXPECT_EQ(lightsysGlobals.planSet.boxes.GetSize(), 0);
    // Without this the message of the first run would still be found, and the check on the second
    // run, started with no dialog at all, would prove nothing.
    clearPrinted();
    ASSERT_TRUE(run("LUMQ_XTFX_SEL\n"));
    EXPECT_TRUE(shows("\n对话框已关闭，命令结束!"));
}
