// The circuit grid worked through the driver on the shipped scheme
// 办公照明配电箱 (seven circuits on BV-450 in JDG conduit): a load that is
// no number, wire types and sizes against the personal limits, the conduit
// that follows the wire and the material from the sizing table, and the
// setting currents with 自动整定 on and off; the grid's pick notification.
#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "design_commands.h"
#include "dialog_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"

namespace {

std::vector<std::string> optionsOf(CGridCtrl* grid, int row, int column) {
    std::vector<std::string> items;
    if (auto* combo = dynamic_cast<CGridCellCombo*>(grid->GetCell(row, column)))
        for (INT_PTR i = 0; i < combo->GetOptions().GetSize(); ++i) items.push_back(combo->GetOptions()[i].GetString());
    return items;
}

}  // namespace

class DesignGridTest : public DesignDialogTest {
protected:
    void SetUp() override {
        DesignDialogTest::SetUp();
        command(Lumq_Hzxt);
        ASSERT_NE(dialog(), nullptr) << printed();
        ASSERT_EQ(grid()->GetRowCount(), 8);
    }
    LsCircuit& circuit(int row) { return lightsysGlobals.designBox.circuits[row - 1]; }
};

TEST_F(DesignGridTest, ALoadThatIsNoNumberIsRefusedAndBecomesOne) {
    ASSERT_TRUE(act("cell 55586 1,1 abc"));
    EXPECT_TRUE(said("请输入数字!")) << printed();
    EXPECT_EQ(cell(1, 1), "1");
    EXPECT_STREQ(circuit(1).load, "1");
    // The box load waits for the next accepted edit.
    EXPECT_EQ(text(IDC_BOX_LOAD), "12.60");

    forget();
    ASSERT_TRUE(act("cell 55586 2,1 2400"));
    EXPECT_FALSE(said("请输入数字!"));
    EXPECT_STREQ(circuit(2).load, "2400");
    // L1 has lost 1199 W and L2 gained 1200: L2 is the largest now.
    EXPECT_EQ(text(IDC_LOAD_L1), "3001");
    EXPECT_EQ(text(IDC_LOAD_L2), "4400");
    EXPECT_EQ(text(IDC_BOX_LOAD), "13.20");
    // A fraction is refused as well: nothing in the suite reads "1/2" as
    // a half, and it was once kept and then read as 1 W.
    for (const char* fraction : {"1/2", "50%"}) {
        forget();
        ASSERT_TRUE(act(std::string("cell 55586 3,1 ") + fraction));
        EXPECT_TRUE(said("请输入数字!")) << fraction;
        EXPECT_STREQ(circuit(3).load, "1") << fraction;
        EXPECT_EQ(cell(3, 1), "1");
    }
}

TEST_F(DesignGridTest, AFactorWrittenAsAFractionIsRefusedAndTheOneBeforeStays) {
    // Row 4 of the scheme: demand factor 0.7, power factor 0.85.
    struct Case {
        int column;
        const char* before;
        CString LsCircuit::* field;
    } cases[] = {{9, "0.7", &LsCircuit::demandFactor}, {10, "0.85", &LsCircuit::cosPhi}};
    for (const Case& c : cases) {
        forget();
        ASSERT_TRUE(act("cell 55586 4," + std::to_string(c.column) + " 7/10"));
        EXPECT_TRUE(said("请输入数字!")) << c.column;
        EXPECT_EQ(cell(4, c.column), c.before);
        EXPECT_STREQ(circuit(4).*c.field, c.before);
        forget();
        ASSERT_TRUE(act("cell 55586 4," + std::to_string(c.column) + " 0.6"));
        EXPECT_FALSE(said("请输入数字!"));
        EXPECT_STREQ(circuit(4).*c.field, "0.6");
    }
}

TEST_F(DesignGridTest, AWireTypeChangeBringsTheSizeIntoItsLimits) {
    // YJV takes 4 to 240: 3x4 stays, 3x2.5 is raised to 3x4 - three cores
    // still - and the sizes offered are those of YJV within its limits.
    ASSERT_TRUE(act("pick 55586 4,2 YJV"));
    EXPECT_EQ(cell(4, 3), "3x4");
    EXPECT_STREQ(circuit(4).wireType, "YJV");
    ASSERT_TRUE(act("pick 55586 1,2 YJV"));
    EXPECT_EQ(cell(1, 3), "3x4");
    EXPECT_STREQ(circuit(1).wireSize, "3x4");
    std::vector<std::string> offered = optionsOf(grid(), 1, 3);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), "2x4");
    for (const char* size : {"3x1.5", "3x2.5", "2x2.5"})
        EXPECT_EQ(std::find(offered.begin(), offered.end(), size), offered.end()) << size;
    EXPECT_NE(std::find(offered.begin(), offered.end(), "4x240"), offered.end());
    // Typed sizes beyond the limits of BV-450 (2.5 to 35) are brought into
    // them; one within them is kept as typed, in its usual form.
    struct Typed {
        const char* size;
        const char* kept;
    };
    const Typed typed[] = {{"3x1.5", "3x2.5"}, {"3x50", "3x35"}, {"4x1.5+1x50", "4x2.5+1x35"},
                           {"3x6", "3x6"},     {"3X10", "3x10"}, {"3x35+2x16", "3x35+2x16"}};
    for (const Typed& t : typed) {
        ASSERT_TRUE(act(std::string("cell 55586 2,3 ") + t.size));
        EXPECT_EQ(cell(2, 3), t.kept) << t.size;
        EXPECT_STREQ(circuit(2).wireSize, t.kept) << t.size;
    }
}

TEST_F(DesignGridTest, TheConduitFollowsTheWireAndTheMaterial) {
    struct Case {
        const char* action;
        int row;
        const char* conduit;
    };
    // JDG: three 10 mm² wires take 25, three 6 mm² 20; SC: three 10 mm² 20.
    const Case cases[] = {
        {"cell 55586 1,3 3x10", 1, "25"},
        {"pick 55586 1,4 SC焊接钢管", 1, "20"},
        {"cell 55586 2,3 3x6", 2, "20"},
        // Typed as it may be typed: the size kept is normalised, and the
        // conduit is that of the wire kept.
        {"cell 55586 3,3 3X10", 3, "25"},
        // A mixed cable is sized as four cores of its largest section.
        {"cell 55586 4,3 3x25+1x16", 4, "40"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(act(c.action)) << c.action;
        EXPECT_EQ(cell(c.row, 5), c.conduit) << c.action;
        EXPECT_STREQ(circuit(c.row).conduitSize, c.conduit) << c.action;
    }
    EXPECT_EQ(cell(3, 3), "3x10");
    EXPECT_STREQ(circuit(1).conduitMaterial, "SC焊接钢管");
    // The size found comes first, the standard sizes after it.
    std::vector<std::string> offered = optionsOf(grid(), 1, 5);
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(offered[0], "20");
    EXPECT_EQ(offered[1], "15");
}

TEST_F(DesignGridTest, SettingCurrentsFollowTheLoadOnlyWithAutomaticSetting) {
    // WL1 on L1 with 5000 W at cosφ 0.9: 25.25 A, a 32 A breaker. The box
    // then carries 3 x 8000 W on three phases: 41.5 A, 50 A.
    ASSERT_TRUE(act("uncheck 264"));
    ASSERT_TRUE(act("cell 55586 1,1 5000"));
    EXPECT_EQ(text(IDC_BOX_LOAD), "24.00");
    EXPECT_STREQ(circuit(1).components[0].settingCurrent, "16");
    EXPECT_EQ(text(IDC_CURRENT_BOX1), "32");
    EXPECT_STREQ(lightsysGlobals.designBox.mainCircuit.components[0].settingCurrent, "32");

    ASSERT_TRUE(act("check 264"));
    ASSERT_TRUE(act("cell 55586 1,1 5001"));
    EXPECT_STREQ(circuit(1).current, "25.26");
    EXPECT_STREQ(circuit(1).components[0].settingCurrent, "32");
    EXPECT_EQ(text(IDC_CURRENT_CIRCUIT1), "32");
    EXPECT_EQ(text(IDC_CURRENT_BOX1), "50");
    EXPECT_STREQ(lightsysGlobals.designBox.settingCurrent, "50");
    // A wire or a conduit leaves the setting currents as they are.
    ASSERT_TRUE(act("cell 55586 1,1 1200"));
    EXPECT_EQ(text(IDC_CURRENT_CIRCUIT1), "16");
    ASSERT_TRUE(act("cell 55586 1,3 3x6"));
    EXPECT_STREQ(circuit(1).components[0].settingCurrent, "16");
}

// A setting current typed into a slot goes on the drawing as it stands:
// "abc" was once taken over and drawn as "C65N-3P/abcA" on the incomer.
// What is no current of a breaker is said, and the component keeps its own.
TEST_F(DesignGridTest, ATypedSettingCurrentThatIsNoCurrentIsRefused) {
    LsComponent& incomer = lightsysGlobals.designBox.mainCircuit.components[0];
    const std::string before = text(IDC_CURRENT_BOX1);
    ASSERT_STREQ(incomer.settingCurrent, before.c_str());
    for (const char* typed : {"abc", "-5", "0", "inf", "nan", "1e308", "0x10", "20A", "3/2", ""}) {
        forget();
        ASSERT_TRUE(act(std::string("set ") + std::to_string(IDC_CURRENT_BOX1) + " " + typed)) << typed;
        EXPECT_TRUE(said("整定电流值数据不合法!")) << typed;
        EXPECT_EQ(text(IDC_CURRENT_BOX1), before) << typed;
        EXPECT_STREQ(incomer.settingCurrent, before.c_str()) << typed;
    }
    forget();
    ASSERT_TRUE(act(std::string("set ") + std::to_string(IDC_CURRENT_BOX1) + " 63"));
    EXPECT_FALSE(said("整定电流值数据不合法!")) << printed();
    EXPECT_STREQ(incomer.settingCurrent, "63");
    // A circuit's slot alike, and leaving a slot untouched says nothing.
    ASSERT_TRUE(act("select 55586 2,0"));
    forget();
    ASSERT_TRUE(act(std::string("set ") + std::to_string(IDC_CURRENT_CIRCUIT1) + " abc"));
    EXPECT_TRUE(said("整定电流值数据不合法!"));
    EXPECT_STRNE(circuit(2).components[0].settingCurrent, "abc");
    forget();
    ASSERT_TRUE(act(std::string("set ") + std::to_string(IDC_CURRENT_BOX1) + " 63"));
    EXPECT_FALSE(said("整定电流值数据不合法!"));
}

// WL4, the socket circuit, on a residual current breaker of at most 100 A:
// 30000 W on L1 at cosφ 0.85 is 160.4 A, which no rating carries. The
// engineer is told, and the circuit keeps no rating ("—") in its model,
// its slot and on its way to the drawing; it once took the minimum 16 A,
// a breaker a tenth of what the circuit draws.
TEST_F(DesignGridTest, ACurrentNoRatingCarriesIsSaidAndLeftWithoutARating) {
    ASSERT_TRUE(act("check 264"));
    ASSERT_TRUE(act("select 55586 4,0"));
    ASSERT_TRUE(act("cell 55586 4,1 30000"));
    EXPECT_TRUE(said("大于整定电流表中该类元件的最大额定电流100A")) << printed();
    EXPECT_STREQ(circuit(4).current, "160.43");
    EXPECT_STREQ(circuit(4).components[0].settingCurrent, "—");
    ASSERT_TRUE(act("select 55586 4,0"));
    EXPECT_EQ(text(IDC_CURRENT_CIRCUIT1), "—");
    EXPECT_STREQ(circuit(4).components[0].settingCurrent, "—") << "showing it does not raise it";
    // Back within the ratings, the circuit takes one again.
    ASSERT_TRUE(act("cell 55586 4,1 2000"));
    EXPECT_STREQ(circuit(4).components[0].settingCurrent, "16");
}

// The box's incomer alike: a box load that no breaker of the table carries
// (its largest is 6300 A) leaves the box without a rating, in its slot and
// its model, where it once took the minimum and was drawn "C65N-3P/16A".
TEST_F(DesignGridTest, ABoxCurrentNoRatingCarriesLeavesTheIncomerWithoutARating) {
    ASSERT_TRUE(act("check 264"));
    ASSERT_TRUE(act("cell 55586 1,1 9000000"));
    EXPECT_TRUE(said("大于整定电流表中该类元件的最大额定电流6300A")) << printed();
    EXPECT_EQ(text(IDC_CURRENT_BOX1), "—");
    EXPECT_STREQ(lightsysGlobals.designBox.settingCurrent, "—");
    EXPECT_STREQ(lightsysGlobals.designBox.mainCircuit.components[0].settingCurrent, "—");
}

TEST_F(DesignGridTest, ThePickNotificationRecordsTheCell) {
    KpDlgLumqEHzxt* d = dialog();
    HWND h = d->GetSafeHwnd();
    EXPECT_EQ(::SendMessage(h, WM_USER + 10, 0, MAKELPARAM(3, 7)), 1);
    EXPECT_EQ(d->m_nEditRow, 3);
    EXPECT_EQ(d->m_nEditCol, 7);
    // The title row is no circuit: nothing recorded.
    EXPECT_EQ(::SendMessage(h, WM_USER + 10, 0, MAKELPARAM(0, 2)), 0);
    EXPECT_EQ(d->m_nEditRow, 3);
    // A pick in the grid's list posts it.
    ASSERT_TRUE(act("pick 55586 5,7 L3"));
    EXPECT_EQ(d->m_nEditRow, 5);
    EXPECT_EQ(d->m_nEditCol, 7);
    EXPECT_STREQ(circuit(5).phase, "L3");
}

TEST_F(DesignGridTest, AClickOnARowShowsItsComponents) {
    // WL4 of the shipped scheme is a socket circuit with a residual current
    // breaker; a click on its row shows it in the circuit slots.
    ASSERT_TRUE(act("select 55586 4,0"));
    EXPECT_EQ(dialog()->m_nEditRow, 4);
    EXPECT_STREQ(dialog()->m_curCircuit.number, "WL4");
    EXPECT_EQ(text(IDC_MODEL_CIRCUIT1), circuit(4).components[0].model.GetString());
    EXPECT_TRUE(dialog()->GetDlgItem(IDC_MODEL_CIRCUIT1)->IsWindowEnabled());
    // The title row and a row past the last circuit do nothing.
    ASSERT_TRUE(act("select 55586 0,3"));
    EXPECT_EQ(dialog()->m_nEditRow, 4);
}

TEST_F(DesignGridTest, AFractionInASchemeFileIsNoLoadToTheTotalsOrTheSort) {
    writeText("LumqModel/分数负荷.txt",
              "[分数负荷]\r\n配电箱编号=AL5\r\n回路数目=3\r\n"
              "回路 1 编号=WL1\r\n回路 1 负荷功率=300\r\n回路 1 相序=L1\r\n回路 1 的cos=0.9\r\n"
              "回路 2 编号=WL2\r\n回路 2 负荷功率=3/4\r\n回路 2 相序=L2\r\n回路 2 的cos=0.9\r\n"
              "回路 3 编号=WL3\r\n回路 3 负荷功率=2\r\n回路 3 相序=L3\r\n回路 3 的cos=0.9\r\n");
    lightsysGlobals.CloseDialogs();
    command(Lumq_Hzxt);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(act("select 1000 分数负荷"));
    ASSERT_EQ(grid()->GetRowCount(), 4);
    EXPECT_EQ(text(IDC_LOAD_L2), "0");
    ASSERT_TRUE(act("click 220"));
    EXPECT_EQ(cell(1, 0), "WL2");
    EXPECT_EQ(cell(2, 0), "WL3");
    EXPECT_EQ(cell(3, 0), "WL1");
}
