// The circuit allocation palette worked as an engineer works it, through
// "@" lines in a host session: numbers stepped by the spins, boxes and
// circuits added and removed with their messages, the keys that must not
// close it, its two modes with their own list files and captions, what it
// keeps when it closes (also beside a drawing whose folder makes no good
// list file), and the style editor started from 编辑.
#include <filesystem>

#include "GridCtrl.h"
#include "KpIniFile.h"
#include "allocation_numbers.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "plan_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;
using vaelmor::testing::readFile;

namespace {

std::string controlText(KpDlgLumqEHlfp* palette, int id) {
    CString text;
    palette->GetDlgItemText(id, text);
    return text.GetString();
}

CString windowsOf(const std::string& linuxPath) { return vaelmor::toWindowsPath(linuxPath).c_str(); }

}  // namespace

TEST(StepAllocationNumber, StepsAfterTheDashAndDropsLeadingZeros) {
    struct Case {
        const char* number;
        int up;
        const char* result;
        int stepped;
    } cases[] = {
        {"HL-1", 1, "HL-2", 1},  {"HL-1", 0, "HL-1", 0},  {"HL-09", 1, "HL-10", 1}, {"1MX", 1, "2MX", 1},
        {"009", 1, "10", 1},     {"HL9", 1, "HL10", 1},   {"HL3", 0, "HL2", 1},     {"箱", 1, "箱", 0},
        {"AL-A", 1, "AL-1", 1},  {"1", 0, "0", 1},
    };
    for (const Case& c : cases) {
        int stepped = -1;
        EXPECT_STREQ(StepAllocationNumber(c.number, c.up, &stepped), c.result) << c.number << " " << c.up;
        EXPECT_EQ(stepped, c.stepped) << c.number << " " << c.up;
    }
}

TEST_F(PlanToolsTest, SpinsProposeTheFirstNumbersAndStepThem) {
    ASSERT_TRUE(run("LUMQ_HLFP\n@window 130\n@spin 1002 up\n@spin 1004 up\n"));
    KpDlgLumqEHlfp* p = palette();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(controlText(p, IDC_HLFP_BOX_NUMBER), "1MX");
    EXPECT_EQ(controlText(p, IDC_HLFP_CIRCUIT_NUMBER), "HL-1");
    EXPECT_FALSE(shows("该编号没有递增的数字或字符"));

    ASSERT_TRUE(run("@spin 1004 up\n@spin 1002 up\n"));
    EXPECT_EQ(controlText(p, IDC_HLFP_CIRCUIT_NUMBER), "HL-2");
    EXPECT_EQ(controlText(p, IDC_HLFP_BOX_NUMBER), "2MX");
    ASSERT_TRUE(run("@spin 1004 down\n@spin 1004 down\n"));
    EXPECT_EQ(controlText(p, IDC_HLFP_CIRCUIT_NUMBER), "HL-1");
    EXPECT_EQ(timesShown("\n该编号没有递增的数字或字符!\n"), 1);

    ASSERT_TRUE(run("@set 1003 照明\n@spin 1004 up\n@set 1001 009\n@spin 1002 up\n"));
    EXPECT_EQ(controlText(p, IDC_HLFP_CIRCUIT_NUMBER), "照明");
    EXPECT_EQ(timesShown("\n该编号没有递增的数字或字符!\n"), 2);
    EXPECT_EQ(controlText(p, IDC_HLFP_BOX_NUMBER), "10");
}

TEST_F(PlanToolsTest, BoxesAndCircuitsAreAddedOnceEach) {
    // No box yet: a circuit has nowhere to go.
    ASSERT_TRUE(run("LUMQ_HLFP\n@window 130\n@set 1003 HL1\n@click 215\n@msgbox ok\n"));
    EXPECT_TRUE(shows("请选择一个配电箱!"));
    KpDlgLumqEHlfp* p = palette();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_lists.boxes.GetSize(), 0);

    ASSERT_TRUE(run("@set 1001 1MX\n@click 213\n"));
    EXPECT_EQ(controlText(p, IDC_HLFP_BOX_NUMBER), "2MX");
    EXPECT_EQ(controlText(p, IDC_HLFP_CIRCUIT_NUMBER), "HL1");
    ASSERT_TRUE(run("@set 1001 1MX\n@click 213\n@msgbox ok\n"));
    EXPECT_TRUE(shows("已经存在该配电箱编号!"));
    ASSERT_EQ(p->m_lists.boxes.GetSize(), 1);
    EXPECT_EQ(p->m_pBoxGrid->GetRowCount(), 2);

    // The first circuit of a box: one row, and the next number proposed.
    ASSERT_TRUE(run("@select 1015 L2\n@click 215\n"));
    EXPECT_EQ(p->m_pCircuitGrid->GetRowCount(), 2);
    EXPECT_STREQ(p->m_pCircuitGrid->GetItemText(1, 1), "L2");
    EXPECT_EQ(controlText(p, IDC_HLFP_CIRCUIT_NUMBER), "HL2");
    ASSERT_TRUE(run("@set 1003 HL1\n@click 215\n@msgbox ok\n"));
    EXPECT_TRUE(shows("已经存在该回路编号!"));
    ASSERT_EQ(p->m_lists.boxes[0].circuits.GetSize(), 1);
    EXPECT_STREQ(p->m_lists.boxes[0].circuits[0].phase, "L2");
}

TEST_F(PlanToolsTest, RemovingTheOnlyCircuitLeavesNoCurrentCircuit) {
    openPaletteWith("1MX", {{"HL1", "L1"}});
    KpDlgLumqEHlfp* p = palette();
    ASSERT_TRUE(run("@select 55583 1,0\n@click 1021\n@msgbox no\n"));
    EXPECT_EQ(p->m_lists.boxes[0].circuits.GetSize(), 1);
    ASSERT_TRUE(run("@click 1021\n@msgbox yes\n"));
    EXPECT_EQ(p->m_lists.boxes[0].circuits.GetSize(), 0);
    EXPECT_EQ(p->m_pCircuitGrid->GetRowCount(), 1);
    EXPECT_EQ(p->m_nCurCircuitRow, 0);
    // Row 0 is the grid's heading: there is nothing to assign now.
    addLuminaire(OdGePoint3d(0, 0, 0));
    clearPrinted();
    ASSERT_TRUE(run("@click 217\n"));
    EXPECT_TRUE(shows("\n没有指定配电箱或回路!"));
    EXPECT_FALSE(shows("请选择照明设备"));
}

TEST_F(PlanToolsTest, RemovingABoxDeletesItsSectionAtOnce) {
    openPaletteWith("1MX", {{"HL1", "L1"}});
    ASSERT_TRUE(run("@set 1001 2MX\n@click 213\n@set 1003 WL1\n@click 215\n@close\n"));
    const std::string list = drawingDir + "LTSYSINFO.TXT";
    ASSERT_EQ(KpIniFile::ReadKey("2MX", "数量", 0, windowsOf(list)), 2);

    ASSERT_TRUE(run("LUMQ_HLFP\n@window 130\n@select 55582 2,0\n@click 214\n@msgbox yes\n"));
    KpDlgLumqEHlfp* p = palette();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->m_lists.boxes.GetSize(), 1);
    // The box's own section is gone; the list names it until the palette closes.
    EXPECT_EQ(KpIniFile::ReadKey("2MX", "数量", 0, windowsOf(list)), 0);
    EXPECT_EQ(KpIniFile::ReadKey("配电箱编号列表", "数量", 0, windowsOf(list)), 3);
    EXPECT_EQ(p->m_nCurBoxRow, 1);
    EXPECT_STREQ(p->m_pCircuitGrid->GetItemText(1, 0), "HL1");
    ASSERT_TRUE(run("@close\n"));
    EXPECT_EQ(KpIniFile::ReadKey("配电箱编号列表", "数量", 0, windowsOf(list)), 2);
}

// A box number is found wherever the box stands after boxes were added,
// removed before it and taken over from the plan: a number in the lists is
// refused again, one no longer there is taken, and a taken-over circuit
// joins its box instead of making a second one.
TEST_F(PlanToolsTest, BoxNumbersAreFoundThroughAdditionsRemovalsAndTakeOvers) {
    ASSERT_TRUE(run("LUMQ_HLFP\n@window 130\n@set 1001 1AL1\n@click 213\n@set 1001 1AL2\n@click 213\n"
                    "@set 1001 1AL3\n@click 213\n"));
    KpDlgLumqEHlfp* p = palette();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(run("@select 55582 1,0\n@click 214\n@msgbox yes\n"));
    ASSERT_EQ(p->m_lists.boxes.GetSize(), 2);
    ASSERT_TRUE(run("@set 1001 1AL3\n@click 213\n@msgbox ok\n"));
    EXPECT_EQ(timesShown("已经存在该配电箱编号!"), 1);
    ASSERT_TRUE(run("@set 1001 1AL1\n@click 213\n"));
    EXPECT_EQ(timesShown("已经存在该配电箱编号!"), 1);
    ASSERT_EQ(p->m_lists.boxes.GetSize(), 3);

    EXPECT_EQ(p->AddCircuitToLists("1AL3", "WL1", "L1"), 1);
    EXPECT_EQ(p->AddCircuitToLists("1AL3", "WL1", "L2"), 0);
    EXPECT_EQ(p->AddCircuitToLists("1AL4", "WL1", "L3"), 1);
    EXPECT_EQ(p->AddCircuitToLists("1AL4", "WL2", "L1"), 1);
    ASSERT_EQ(p->m_lists.boxes.GetSize(), 4);
    EXPECT_STREQ(p->m_lists.boxes[1].number, "1AL3");
    EXPECT_EQ(p->m_lists.boxes[1].circuits.GetSize(), 1);
    EXPECT_EQ(p->m_lists.boxes[3].circuits.GetSize(), 2);
    ASSERT_TRUE(run("@set 1001 1AL4\n@click 213\n@msgbox ok\n"));
    EXPECT_EQ(timesShown("已经存在该配电箱编号!"), 2);
}

TEST_F(PlanToolsTest, EscAndEnterLeaveThePaletteOpen) {
    openPaletteWith("1MX", {{"HL1", "L1"}});
    ASSERT_TRUE(run("@window 130\n@escape\n@enter\n@key Esc 1001\n@key Enter 1003\n"));
    ASSERT_NE(palette(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(palette()->GetSafeHwnd()));
    ASSERT_TRUE(run("@close\n"));
    EXPECT_EQ(palette(), nullptr);
    EXPECT_EQ(lightsysGlobals.allocationDialog, nullptr);
}

TEST_F(PlanToolsTest, EachModeKeepsItsOwnListFileAndSettings) {
    openPaletteWith("AP1", {{"WP1", "L1L2L3"}}, "LUMQ_DLHLFP");
    CString title;
    palette()->GetWindowText(title);
    EXPECT_STREQ(title, "动力系统回路分配—Vaelmor软件");
    ASSERT_TRUE(run("@check 224\n@close\n"));
    EXPECT_TRUE(fs::exists(drawingDir + "DLSYSINFO.TXT"));
    EXPECT_FALSE(fs::exists(drawingDir + "LTSYSINFO.TXT"));

    ASSERT_TRUE(run("LUMQ_HLFP\n"));
    ASSERT_NE(palette(), nullptr);
    palette()->GetWindowText(title);
    EXPECT_STREQ(title, "回路分配—Vaelmor软件");
    EXPECT_EQ(palette()->m_lists.boxes.GetSize(), 0);
    EXPECT_EQ(palette()->m_bCheckHighLight, 0);
    ASSERT_TRUE(run("@set 1001 AL1\n@click 213\n@close\n"));

    ASSERT_TRUE(run("LUMQ_DLHLFP\n"));
    ASSERT_EQ(palette()->m_lists.boxes.GetSize(), 1);
    EXPECT_STREQ(palette()->m_lists.boxes[0].number, "AP1");
    EXPECT_EQ(palette()->m_bCheckHighLight, 1);
    const CString settings = lightsysGlobals.settingsFile;
    EXPECT_EQ(KpIniFile::ReadKey("动力系统回路分配—Vaelmor软件", "m_bCheckHighLight", -1, settings), 1);
    EXPECT_EQ(KpIniFile::ReadKey("回路分配—Vaelmor软件", "m_bCheckHighLight", -1, settings), 0);
}

TEST_F(PlanToolsTest, ClosingKeepsTheChecksAndTheStyle) {
    ASSERT_TRUE(run("LUMQ_HLFP\n@window 130\n@select 261 箱号回路\n@check 262\n@move 300 200\n@close\n"));
    const CString settings = lightsysGlobals.settingsFile;
    EXPECT_STREQ(KpIniFile::ReadKey("回路分配—Vaelmor软件", "平面标注样式名", CString(), settings), "箱号回路");
    EXPECT_STREQ(KpIniFile::ReadKey("回路分配—Vaelmor软件", "同时标注", CString(), settings), "1");
    EXPECT_EQ(KpIniFile::ReadKey("窗口位置", "回路分配—Vaelmor软件X", 0, settings), 300);

    ASSERT_TRUE(run("LUMQ_HLFP\n"));
    KpDlgLumqEHlfp* p = palette();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_labelWithAssignment, 1);
    CString chosen;
    ASSERT_GE(p->m_styleList.GetCurSel(), 0);
    p->m_styleList.GetLBText(p->m_styleList.GetCurSel(), chosen);
    EXPECT_STREQ(chosen, "箱号回路");
}

// A drawing whose folder makes no well-formed list file: its lists are
// neither read nor written, and the palette's own settings are still kept.
TEST_F(PlanToolsTest, APlanFolderThatMakesNoListFileStillKeepsTheSettings) {
    const std::string odd = vaelmor::testing::makeTempDir("plans") + "a|b/";
    fs::create_directories(odd);
    ASSERT_TRUE(run("SAVEAS " + odd + "plan.dxf\n"));
    ASSERT_TRUE(run("LUMQ_HLFP\n@window 130\n@check 224\n@set 1001 1MX\n@click 213\n@close\n"));
    EXPECT_EQ(KpIniFile::ReadKey("回路分配—Vaelmor软件", "m_bCheckHighLight", -1, lightsysGlobals.settingsFile), 1);
    for (const auto& entry : fs::directory_iterator(odd))
        EXPECT_EQ(entry.path().filename().string().find("SYSINFO"), std::string::npos) << entry.path();
}

TEST_F(PlanToolsTest, EditStartsTheStyleEditorAndTakesTheNameItGivesBack) {
    fs::copy_file(STYLE_EDITOR_PROBE, root + "arx/styledesk");
    vaelmor::testing::writeFile(root + "arx/styledesk.answer", "回路编号");
    ASSERT_TRUE(run("LUMQ_HLFP\n@window 130\n@select 261 箱号回路\n@click 246\n"));
    const std::string log = readFile(root + "arx/styledesk.log");
    // The editor gets the command line after the program's name, its
    // leading blank taken off as the runtime takes it.
    EXPECT_NE(log.find("command=[SETPMDIM]"), std::string::npos) << log;
    EXPECT_NE(log.find("name=[箱号回路]"), std::string::npos) << vaelmor::gbkToUtf8(log);
    KpDlgLumqEHlfp* p = palette();
    CString chosen;
    ASSERT_GE(p->m_styleList.GetCurSel(), 0);
    p->m_styleList.GetLBText(p->m_styleList.GetCurSel(), chosen);
    EXPECT_STREQ(chosen, "回路编号");

    // A name the list does not hold leaves no style chosen.
    vaelmor::testing::writeFile(root + "arx/styledesk.answer", "没有这个样式");
    ASSERT_TRUE(run("@click 246\n"));
    EXPECT_EQ(p->m_styleList.GetCurSel(), -1);
}

// The style editor itself, its dialog worked by its own script: the name
// chosen there is the palette's style afterwards.
TEST_F(PlanToolsTest, TheStyleChosenInTheEditorBecomesThePalettesStyle) {
    fs::copy_file(STYLE_EDITOR, root + "arx/styledesk");
    const std::string script = vaelmor::testing::makeTempDir("editor") + "ui.scr";
    vaelmor::testing::writeFile(script, vaelmor::gbkToUtf8("@select 1006 箱号回路相序\n@close\n"));
    vaelmor::testing::ScopedEnvironment ui("VAELMOR_UI_SCRIPT", script);
    vaelmor::testing::ScopedEnvironment strict("VAELMOR_STRICT_MSGBOX", "1");
    ASSERT_TRUE(run("LUMQ_HLFP\n@window 130\n@select 261 回路编号\n@click 246\n"));
    KpDlgLumqEHlfp* p = palette();
    CString chosen;
    ASSERT_GE(p->m_styleList.GetCurSel(), 0);
    p->m_styleList.GetLBText(p->m_styleList.GetCurSel(), chosen);
    EXPECT_STREQ(chosen, "箱号回路相序");
    // The palette labels with it from now on.
    EXPECT_EQ(p->m_styleIndex, p->m_styleList.GetCurSel());
}

TEST_F(PlanToolsTest, AStyleNameLongerThanTheMemoryIsCutOnAWholeCharacter) {
    // 63 Chinese characters and "AB": 128 bytes, one too many; cut after "A".
    std::string name;
    for (int i = 0; i < 63; ++i) name += "灯";
    name += "AB";
    // "XY" and 63 Chinese characters: the 127th byte would be the first half
    // of the last character, which goes whole.
    std::string odd = "XY";
    for (int i = 0; i < 63; ++i) odd += "灯";
    vaelmor::testing::writeFile(txt + "lumqpm.syl", "[" + name + "]\r\n标注内容=回路编号#\r\n[" + odd +
                                                        "]\r\n标注内容=回路编号#\r\n");
    fs::copy_file(STYLE_EDITOR_PROBE, root + "arx/styledesk");
    // The list is sorted: "XY..." comes first.
    ASSERT_TRUE(run("LUMQ_HLFP\n@window 130\n@select 261 #1\n@click 246\n"));
    std::string log = readFile(root + "arx/styledesk.log");
    EXPECT_NE(log.find("length=127\n"), std::string::npos) << log;
    EXPECT_NE(log.find("name=[" + name.substr(0, 127) + "]"), std::string::npos);

    ASSERT_TRUE(run("@select 261 #0\n@click 246\n"));
    log = readFile(root + "arx/styledesk.log");
    EXPECT_NE(log.find("length=126\n"), std::string::npos) << log;
    EXPECT_NE(log.find("name=[" + odd.substr(0, 126) + "]"), std::string::npos);
}
