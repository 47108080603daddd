// The analysis end to end, as an engineer works it: cadhost loads the
// built module from a copy of the install tree and opens the sample floor
// plan; the allocation palette tags the office's two rows, the meeting
// room and the sockets on four circuits of one box and is closed; the
// analysis dialog opens with its warnings shown, extracts this drawing and
// is drawn as a picture. The grids, read back through the driver, show the
// box with its load and the four circuits with their loads, verdicts,
// demand factors and the templates the shipped correspondence proposes;
// the warnings name the unbalanced phases; "定义配电箱" opens the design
// dialog on the box. The window selection and the power dialog are
// mounted too. While the design dialog holds the handed-over box, the
// analysis draws no diagrams; once it is closed, it does, and the diagram
// reads back into the design dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "KpXData.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

namespace {

std::string privateTree() {
    const std::string root = vaelmor::testing::makeInstallTree("suite");
    // The typical-scheme libraries the command insists on, as a fresh
    // install has them when the build ships none.
    for (const char* drawing : {"LumqModel.dxf", "DlxtModel.dxf"})
        if (!fs::exists(root + "Lib/" + drawing)) {
            OdDbDatabasePtr empty = odDbDefaultAppServices()->createDatabase(true);
            empty->writeFile(OdString(vaelmor::toWindowsPath(root + "Lib/" + drawing).c_str()));
        }
    return root;
}

}  // namespace

TEST(FloorPlanAnalysisInTheHost, TheTaggedPlanIsExtractedIntoBothGrids) {
    const std::string root = privateTree();
    const std::string dir = vaelmor::testing::makeTempDir("floor");
    fs::copy_file(FLOOR_PLAN, dir + "floor_plan.dxf");
    std::string script =
        "LUMQ_HLFP\n@window 130\n@set 1001 1AL1\n@click 213\n"
        "@set 1003 WL1\n@select 1015 L1\n@click 215\n@set 1003 WL2\n@select 1015 L2\n@click 215\n"
        "@set 1003 WL3\n@select 1015 L3\n@click 215\n@set 1003 WL4\n@select 1015 L1\n@click 215\n"
        "@select 55583 1,0\n@click 217\nW 0,1000 7200,2000\n\n"
        "@select 55583 2,0\n@click 217\nW 0,3500 7200,6000\n\n"
        "@select 55583 3,0\n@click 217\nW 7440,1000 12000,5000\n\n"
        "@select 55583 4,0\n@click 217\nC -240,-100 12240,100\n\n"
        "@close\n"
        "LUMQ_XTFX\n@window 131\n@check 1019\n@click 1016\n"
        "@cell 55580 1,0\n@cell 55580 1,1\n";
    for (int row = 1; row <= 4; ++row)
        for (int column : {0, 1, 2, 3, 7, 8, 9}) script += "@cell 55581 " + std::to_string(row) + "," + std::to_string(column) + "\n";
    script += "@png " + dir + "analysis.png\n@print\n";
    // 定义配电箱 hands the box to the design dialog.
    script += "@click 1020\n@window 102\n@cell 55586 4,0\n@cell 55586 4,1\n@cell 55586 4,9\n@close\n"
              "@window 131\n@close\n";
    // The module's other two commands: the window selection without its
    // dialog, and the power dialog.
    script += "LUMQ_XTFX_SEL\nLUMQ_DLXTFX\n@window 131\n@print\n@close\n";
    vaelmor::testing::CadhostRun run = vaelmor::testing::runCadhost(
        vaelmor::gbkToUtf8(script), "--root '" + root + "' --load lightsys '" + dir + "floor_plan.dxf'");
    ASSERT_EQ(run.status, 0) << run.output;

    // Each "@cell" prints its text between curly quotes (UTF-8), in order.
    const std::string open = "\xE2\x80\x9C", close = "\xE2\x80\x9D";
    std::vector<std::string> cells;
    for (size_t at = run.output.find("@cell"); at != std::string::npos; at = run.output.find("@cell", at + 1)) {
        const size_t from = run.output.find(open, at);
        const size_t end = from == std::string::npos ? from : run.output.find(close, from);
        if (end == std::string::npos) break;
        cells.push_back(vaelmor::utf8ToGbk(run.output.substr(from + open.size(), end - from - open.size())));
    }
    // 8 luminaires of 2x36, 2 of 36 and 2 of 18 W, 4 sockets of 200 W, all
    // at the default demand factor 0.8: 1187.2 W.
    const std::vector<std::string> expected = {
        "1AL1", "1187",
        "WL1", "4", "230", "L1", "?", "0.80", "照明回路",
        "WL2", "4", "230", "L2", "?", "0.80", "照明回路",
        "WL3", "4", "86", "L3", "?", "0.80", "照明回路",
        "WL4", "4", "640", "L1", "?", "0.80", "插座回路",
        "WL4", "640", "0.80",
    };
    EXPECT_EQ(cells, expected) << run.output;
    // The warning list shows, with the two messages of the box: L1 carries
    // 870 W of 1187, L2 230 and L3 86, all three out of balance; and its load.
    vaelmor::testing::positionIn(run, vaelmor::gbkToUtf8("显示警告信息” [√]"));
    vaelmor::testing::positionIn(run, vaelmor::gbkToUtf8("225 ListBox          共 2 项"));
    const size_t closed = vaelmor::testing::positionIn(run, vaelmor::gbkToUtf8("\n对话框已关闭，命令结束!"));
    EXPECT_LT(closed, vaelmor::testing::positionIn(run, vaelmor::gbkToUtf8("“动力系统分析与生成—Vaelmor软件” (对话框 131)")));
    EXPECT_GT(vaelmor::testing::readFile(dir + "analysis.png").size(), 1000u);
    printf("the picture: %sanalysis.png\n", dir.c_str());
}

TEST(FloorPlanAnalysisInTheHost, WhileTheDesignDialogHoldsAHandedOverBoxTheDiagramsWait) {
    const std::string root = privateTree();
    const std::string dir = vaelmor::testing::makeTempDir("floor");
    fs::copy_file(FLOOR_PLAN, dir + "floor_plan.dxf");
    const std::string script =
        "LUMQ_HLFP\n@window 130\n@set 1001 1AL1\n@click 213\n@set 1003 WL1\n@select 1015 L1\n@click 215\n"
        "@select 55583 1,0\n@click 217\nW 0,1000 7200,2000\n\n@close\n"
        "LUMQ_XTFX\n@window 131\n@click 1016\n@click 1020\n"
        // The design dialog is open on the box: 绘制系统图 only says so.
        "@window 102\n@window 131\n@click 1026\n"
        // Closed, it gives the analysis its drawing back.
        "@window 102\n@close\n@window 131\n@click 1026\n20000,0\n"
        "SAVEAS " + dir + "drawn.dxf\n"
        // The diagram drawn reads back into the design dialog (图面读取).
        "@close\nLUMQ_HZXT\n@window 102\n@set 1042 X\n@click 1023\nW 15000,-200000 400000,200000\n\n"
        "@window 102\n@print\n@close\n";
    vaelmor::testing::CadhostRun run = vaelmor::testing::runCadhost(
        vaelmor::gbkToUtf8(script), "--root '" + root + "' --load lightsys '" + dir + "floor_plan.dxf'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string waiting =
        vaelmor::gbkToUtf8("您已从“定义配电箱”中打开绘制照明系统对话框，请在该对话框进行绘制!");
    const size_t said = vaelmor::testing::positionIn(run, waiting);
    EXPECT_EQ(run.output.find(waiting, said + 1), std::string::npos) << "said once";
    const size_t drawn = vaelmor::testing::positionIn(run, "Lumq_DrawXT");
    EXPECT_LT(said, drawn);

    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + "drawn.dxf").c_str()));
    ASSERT_FALSE(db.isNull());
    int buses = 0;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        CString role, box;
        KpXData::GetEntXData(role, it->objectId(), "类型");
        KpXData::GetEntXData(box, it->objectId(), "配电箱编号");
        if (role == "中间线") {
            ++buses;
            EXPECT_STREQ(box, "1AL1");
        }
    }
    EXPECT_EQ(buses, 1);

    // Read back, the box is the plan's: its number and its circuit.
    EXPECT_EQ(run.output.find(vaelmor::gbkToUtf8("没有得到照明系统的数据")), std::string::npos) << run.output;
    const size_t printed = run.output.rfind(" 1042 ");
    ASSERT_NE(printed, std::string::npos) << run.output;
    EXPECT_NE(run.output.substr(printed, run.output.find('\n', printed) - printed).find("1AL1"), std::string::npos)
        << run.output.substr(printed, 200);
}
