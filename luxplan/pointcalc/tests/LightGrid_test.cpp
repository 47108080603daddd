// The luminaire grid of the point dialog on the sample room, worked as an
// engineer works it: the rows of the room's luminaires with their lamp
// choices, the flux of both lamp groups, the cascade of a lamp name or
// model picked, rotations and tilts picked or typed that go to the block
// (a text that is no angle refused), every edit written into its record,
// the check that a bad height stops, the check before batch modification, and the lamps remembered in
// 默认光源 when the dialog closes.
#include <cmath>

#include "DbBlockReference.h"
#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "point_dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

namespace {

std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

std::vector<std::string> optionsOf(CGridCtrl& grid, int row, int column) {
    std::vector<std::string> out;
    auto* cell = dynamic_cast<CGridCellCombo*>(grid.GetCell(row, column));
    if (!cell) return out;
    for (INT_PTR i = 0; i < cell->GetOptions().GetSize(); ++i) out.push_back(cell->GetOptions()[i].GetString());
    return out;
}

double rotationOf(const OdDbObjectId& id) {
    OdDbBlockReferencePtr block = id.safeOpenObject();
    return block->rotation();
}

const char kRemembered[] =
    "SELECT [光源名称],[光源型号],[功率],[镇流器功率],[数量],[光源名称1],[光源型号1],[功率1],[镇流器功率1],[数量1],"
    "[光通量],[配光曲线表] FROM [默认光源] WHERE [灯具名称] = '格栅荧光灯' AND [灯具型号] = 'GS-314'";

class LightGridTest : public PointDialogTest {
protected:
    // The models of a lamp name in the tree's lamp table, of every maker.
    size_t modelsOf(const char* lampName) const {
        return rows("KpData.mdb", std::string("SELECT DISTINCT [光源型号] FROM [光源] WHERE [光源名称] = '") + lampName + "'")
            .size();
    }
    void openRoom() {
        startOnSampleRoom();
        ASSERT_TRUE(open()) << utf8(printed());
        loadRoomLuminaires();
        grid = dialog()->m_pLightGrid;
        ASSERT_NE(grid, nullptr);
    }
    CGridCtrl* grid = nullptr;
};

}  // namespace

TEST_F(LightGridTest, EveryLuminaireOfTheRoomIsARowWithItsLampChoices) {
    openRoom();
    // The twelve luminaires inside the room: eight louvres, two downlights
    // and two wall washers, in drawing order.
    ASSERT_EQ(grid->GetRowCount(), 13);
    const std::vector<std::string> row = {"格栅荧光灯", "GS-314", "2.8", "0", "0", "0", "T5直管荧光灯", "T5 HE 14W/840",
                                          "14", "2", "3", "", "", "0", "0", "0", "3600",
                                          "T5直管荧光灯GS-314配光曲线"};
    for (int column = 0; column < 18; ++column) EXPECT_EQ(cell(8, column), row[(size_t)column]) << column;
    // Name and model cannot be edited; the angles offer their list.
    EXPECT_FALSE(grid->IsCellEditable(1, 0));
    EXPECT_FALSE(grid->IsCellEditable(1, 1));
    EXPECT_TRUE(grid->IsCellEditable(1, 2));
    EXPECT_EQ(optionsOf(*grid, 1, 4), (std::vector<std::string>{"0", "5", "10", "15", "30", "45", "90", "-5", "-10",
                                                                "-15", "-30", "-45", "-90"}));
    EXPECT_EQ(optionsOf(*grid, 1, 10), (std::vector<std::string>{"1", "2", "3", "4", "5", "0"}));
    EXPECT_EQ(optionsOf(*grid, 1, 9).size(), 10u);
    const std::vector<std::string> names = optionsOf(*grid, 1, 6);
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(optionsOf(*grid, 1, 7).size(), modelsOf("T5直管荧光灯"));
    EXPECT_EQ(optionsOf(*grid, 1, 8), (std::vector<std::string>{"14"}));
    EXPECT_FALSE(run("@cell 4512 1,0 别的灯\n"));
    EXPECT_EQ(cell(1, 0), "格栅荧光灯");

    // The dialog on the sample room, looked at: the grid, the legend with
    // a colour picked, the result fields.
    const std::string dir = vaelmor::testing::makeTempDir("looks");
    ASSERT_TRUE(run("@select 4511 2,2\n4\n@select 4511 2,3\n1\n@select 4511 1,4\n@png " + dir + "pointdialog_room.png\n"))
        << utf8(printed());
    EXPECT_GT(vaelmor::testing::readFile(dir + "pointdialog_room.png").size(), 1000u);
    printf("the picture: %spointdialog_room.png\n", dir.c_str());
}

TEST_F(LightGridTest, TheFluxIsTheSumOfBothGroupsLampFluxTimesCount) {
    startOnSampleRoom();
    ASSERT_TRUE(execute("KpData.mdb", "INSERT INTO [光源] VALUES ('测试灯甲', '甲-50W', 50, 2500, '通用')"));
    ASSERT_TRUE(execute("KpData.mdb", "INSERT INTO [光源] VALUES ('测试灯乙', '乙-10W', 10, 1000, '通用')"));
    ASSERT_TRUE(open());
    loadRoomLuminaires();
    grid = dialog()->m_pLightGrid;
    ASSERT_TRUE(run("@pick 4512 2,6 测试灯甲\n@pick 4512 2,10 2\n@pick 4512 2,11 测试灯乙\n@pick 4512 2,15 1\n"))
        << utf8(printed());
    EXPECT_EQ(cell(2, 7), "甲-50W");
    EXPECT_EQ(cell(2, 8), "50");
    EXPECT_EQ(cell(2, 12), "乙-10W");
    EXPECT_EQ(cell(2, 13), "10");
    EXPECT_EQ(cell(2, 16), "6000");
    EXPECT_EQ(dialog()->m_luminaires[1].flux, 6000);
    // A lamp the table does not hold gives nothing; a count of 0 neither.
    ASSERT_TRUE(run("@pick 4512 2,10 0\n")) << utf8(printed());
    EXPECT_EQ(cell(2, 16), "1000");
}

TEST_F(LightGridTest, ALampNamePickedFillsModelAndPowerAndANameWithoutModelsKeepsThem) {
    openRoom();
    ASSERT_TRUE(run("@pick 4512 1,6 LED灯\n")) << utf8(printed());
    EXPECT_EQ(cell(1, 7), "LED T8 9W/840");
    EXPECT_EQ(cell(1, 8), "9");
    EXPECT_EQ(cell(1, 16), "3000");     // 3 x 1000 lm
    EXPECT_EQ(optionsOf(*grid, 1, 7).size(), modelsOf("LED灯"));
    // A model picked offers its powers and takes the first.
    ASSERT_TRUE(run("@pick 4512 1,7 LED平板灯 36W/840\n")) << utf8(printed());
    EXPECT_EQ(cell(1, 8), "36");
    EXPECT_EQ(optionsOf(*grid, 1, 8), (std::vector<std::string>{"36"}));
    EXPECT_EQ(cell(1, 16), "10800");

    // The name's lamps went from the table meanwhile: model and power stay.
    ASSERT_TRUE(execute("KpData.mdb", "DELETE FROM [光源] WHERE [光源名称] = '高压钠灯'"));
    ASSERT_TRUE(run("@pick 4512 1,6 高压钠灯\n")) << utf8(printed());
    EXPECT_EQ(cell(1, 7), "LED平板灯 36W/840");
    EXPECT_EQ(cell(1, 8), "36");
    EXPECT_EQ(cell(1, 16), "0");
}

TEST_F(LightGridTest, TheSecondGroupsChoicesFollowItsOwnLampName) {
    startOnSampleRoom();
    ASSERT_TRUE(open());
    LuminaireArray lights;
    roomLuminaires(lights);
    lights[0].lamp2.lampName = "金属卤化物灯";
    lights[0].lamp2.lampModel = "MH 250W";
    lights[0].lamp2.power = 250;
    dialog()->m_luminaires.Copy(lights);
    dialog()->FillLightGrid();
    grid = dialog()->m_pLightGrid;
    EXPECT_EQ(optionsOf(*grid, 1, 12), (std::vector<std::string>{"MH 150W", "MH 250W", "MH 400W"}));
    EXPECT_EQ(optionsOf(*grid, 1, 13), (std::vector<std::string>{"250"}));
    EXPECT_EQ(optionsOf(*grid, 1, 7).size(), modelsOf("T5直管荧光灯"));
    ASSERT_TRUE(run("@pick 4512 1,12 MH 400W\n")) << utf8(printed());
    EXPECT_EQ(cell(1, 13), "400");
    EXPECT_EQ(cell(1, 16), "3600");     // the second group counts 0 lamps
}

TEST_F(LightGridTest, PickedAnglesGoToTheBlockAtOnce) {
    openRoom();
    const OdDbObjectId first = dialog()->m_luminaires[0].blockId;
    ASSERT_TRUE(run("@pick 4512 1,4 -30\n")) << utf8(printed());
    EXPECT_EQ(xdata(first, "X轴旋转"), "-30");
    EXPECT_EQ(xdata(first, "Y轴旋转"), "(none)");
    EXPECT_EQ(xdata(first, "型号"), "GS-314");
    ASSERT_TRUE(run("@pick 4512 1,5 15\n@pick 4512 1,3 90\n")) << utf8(printed());
    EXPECT_EQ(xdata(first, "Y轴旋转"), "15");
    EXPECT_EQ(xdata(first, "X轴旋转"), "-30");
    EXPECT_NEAR(rotationOf(first), M_PI / 2, 1e-12);
    EXPECT_NEAR(rotationOf(dialog()->m_luminaires[1].blockId), 0.0, 1e-12);
    // The record follows at once: it is what the calculations are fed.
    EXPECT_EQ(dialog()->m_luminaires[0].tiltX, -30.0);
    EXPECT_EQ(dialog()->m_luminaires[0].tiltY, 15.0);
    EXPECT_EQ(dialog()->m_luminaires[0].rotationZ, 90.0);
    EXPECT_EQ(dialog()->m_luminaires[1].rotationZ, 0.0);
}

TEST_F(LightGridTest, TypedAnglesGoToTheBlockWholeWhenTheEditEndsAndOthersAreRefused) {
    openRoom();
    const OdDbObjectId second = dialog()->m_luminaires[1].blockId;
    ASSERT_TRUE(run("@cell 4512 2,4 -30\n")) << utf8(printed());
    EXPECT_EQ(xdata(second, "X轴旋转"), "-30");
    ASSERT_TRUE(run("@cell 4512 2,5 7.6\n@cell 4512 2,3 -12.4\n")) << utf8(printed());
    EXPECT_EQ(cell(2, 5), "8");
    EXPECT_EQ(xdata(second, "Y轴旋转"), "8");
    EXPECT_EQ(cell(2, 3), "-12");
    EXPECT_NEAR(rotationOf(second), -12 * M_PI / 180, 1e-12);

    ASSERT_TRUE(run("@cell 4512 2,4 abc\n@msgbox ok\n")) << utf8(printed());
    EXPECT_TRUE(shows("角度只能为数字!"));
    EXPECT_EQ(cell(2, 4), "-30");
    EXPECT_EQ(xdata(second, "X轴旋转"), "-30");
    ASSERT_TRUE(run("@cell 4512 2,3 右转\n@msgbox ok\n")) << utf8(printed());
    EXPECT_EQ(cell(2, 3), "-12");
    EXPECT_NEAR(rotationOf(second), -12 * M_PI / 180, 1e-12);

    // A ballast power that is no number becomes 0.
    ASSERT_TRUE(run("@cell 4512 2,9 x\n@msgbox ok\n")) << utf8(printed());
    EXPECT_TRUE(shows("镇流器功率只能为数字!"));
    EXPECT_EQ(cell(2, 9), "0");
}

TEST_F(LightGridTest, AHeightThatIsNotPositiveStopsTheCalculation) {
    openRoom();
    for (const char* height : {"0", "-1"}) {
        clearPrinted();
        ASSERT_TRUE(run(std::string("@cell 4512 4,2 ") + height + "\n@click 353\n@msgbox ok\n")) << utf8(printed());
        EXPECT_TRUE(shows("灯具安装高度有误!")) << height;
        EXPECT_EQ(typed("ORLUM_CALH_PERDOT"), 0) << height;
        EXPECT_TRUE(::IsWindowVisible(dialog()->m_hWnd));
    }
    // The rows before it took their cells; the bad row keeps its height.
    EXPECT_EQ(dialog()->m_luminaires[3].position.z, -1000.0);
    ASSERT_TRUE(run("@cell 4512 4,2 3.2\n@click 353\n")) << utf8(printed());
    EXPECT_EQ(typed("ORLUM_CALH_PERDOT"), 1);
    EXPECT_EQ(dialog()->m_luminaires[3].position.z, 3200.0);
}

TEST_F(LightGridTest, EditsGoIntoTheRecordsAndTheCheckNeedsAsManyRowsAsLuminaires) {
    openRoom();
    ASSERT_TRUE(run("@cell 4512 1,2 3\n@pick 4512 1,10 2\n@cell 4512 2,16 5000\n")) << utf8(printed());
    EXPECT_EQ(dialog()->m_luminaires[0].position.z, 3000.0);
    EXPECT_EQ(dialog()->m_luminaires[0].lamp1.count, 2);
    EXPECT_EQ(dialog()->m_luminaires[0].flux, 2400);
    EXPECT_EQ(dialog()->m_luminaires[1].flux, 5000);
    LuminaireRecord extra = dialog()->m_luminaires[0];
    dialog()->m_luminaires.Add(extra);
    EXPECT_EQ(dialog()->ReadLightGrid(), 0);
    dialog()->m_luminaires.RemoveAt(12);
    ASSERT_EQ(dialog()->ReadLightGrid(), 1);
    // A list shown again keeps what was edited.
    dialog()->FillLightGrid();
    EXPECT_EQ(cell(1, 2), "3.0");
    EXPECT_EQ(cell(2, 16), "5000");
}

TEST_F(LightGridTest, BatchModificationWantsLuminairesOfOneNameAndModel) {
    startOnSampleRoom();
    ASSERT_TRUE(open());
    LuminaireArray lights;
    roomLuminaires(lights);
    lights[1].model = "GS-328";
    dialog()->m_luminaires.Copy(lights);
    dialog()->FillLightGrid();
    ASSERT_TRUE(run("@select 4512 3,2-4,5\n@click 324\n")) << utf8(printed());
    EXPECT_FALSE(shows("请选择同一名称、型号的灯具!"));
    ASSERT_TRUE(run("@select 4512 1,2-2,5\n@click 324\n@msgbox ok\n")) << utf8(printed());
    EXPECT_TRUE(shows("请选择同一名称、型号的灯具!"));
}

TEST_F(LightGridTest, ClosingRemembersOneRowPerTypeWithTheLowerRowsLamps) {
    openRoom();
    ASSERT_TRUE(execute("OrlumDot.mdb", "DELETE FROM [默认光源]"));
    ASSERT_TRUE(run("@cell 4512 2,9 1\n@cell 4512 8,9 5\n@pick 4512 8,10 2\n@close\n")) << utf8(printed());
    EXPECT_EQ(rows("OrlumDot.mdb", kRemembered),
              std::vector<std::string>{"T5直管荧光灯|T5 HE 14W/840|14|5|2|||0|0|0|2400|T5直管荧光灯GS-314配光曲线"});

    // Kept rows are updated in place: still one row per type.
    ASSERT_TRUE(open());
    loadRoomLuminaires();
    ASSERT_TRUE(run("@cell 4512 8,9 3\n@close\n")) << utf8(printed());
    const auto remembered = rows("OrlumDot.mdb", kRemembered);
    ASSERT_EQ(remembered.size(), 1u);
    EXPECT_EQ(remembered[0].substr(0, remembered[0].find("|||")), "T5直管荧光灯|T5 HE 14W/840|14|3|2");
}

TEST_F(LightGridTest, ALampNameWithAQuoteIsRememberedWhole) {
    startOnSampleRoom();
    ASSERT_TRUE(open());
    LuminaireArray lights;
    roomLuminaires(lights);
    lights.SetSize(1);
    lights[0].name = "O'Brien灯";
    lights[0].lamp1.lampName = "甲'乙";
    lights[0].lamp1.lampModel = "型号'1";
    dialog()->m_luminaires.Copy(lights);
    dialog()->FillLightGrid();
    ASSERT_TRUE(run("@close\n")) << utf8(printed());
    EXPECT_EQ(rows("OrlumDot.mdb",
                   "SELECT [光源名称],[光源型号],[灯具型号] FROM [默认光源] WHERE [灯具名称] = 'O''Brien灯'"),
              std::vector<std::string>{"甲'乙|型号'1|GS-314"});
}
