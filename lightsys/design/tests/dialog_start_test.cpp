// The design commands and the dialog's start: the data files each command
// needs, the dialog shown again or made anew (in the mode of the command
// typed), what it loads from the shipped sample data - the personal
// defaults, the schemes, the styles and the grid of the saved scheme with
// its wire sizes brought into the limits - and what it keeps from one
// opening to the next.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "GridCtrl.h"
#include "KpIniFile.h"
#include "design_commands.h"
#include "dialog_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> comboItems(CComboBox& combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString item;
        combo.GetLBText(i, item);
        items.push_back(item.GetString());
    }
    return items;
}

std::vector<std::string> listOf(const CStringArray& list) {
    std::vector<std::string> items;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) items.push_back(list[i].GetString());
    return items;
}

// The keys of a section in the order the file holds them.
std::vector<std::string> sectionKeys(const char* section, const CString& file) {
    std::vector<char> buffer(1 << 16);
    const DWORD length = GetPrivateProfileSectionA(section, buffer.data(), (DWORD)buffer.size(), file);
    std::vector<std::string> keys;
    for (const char* entry = buffer.data(); entry < buffer.data() + length && *entry; entry += strlen(entry) + 1) {
        const std::string line = entry;
        keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
}

}  // namespace

TEST_F(DesignDialogTest, MissingDataFilesStopTheCommandBeforeAnyDialogIsMade) {
    struct Case {
        const char* path;   // under the root, as stored (a database as .db, a drawing as .dxf)
        void (*command)();
        const char* message;
    };
    const char* const data = "重要数据文件没找到!";
    const char* const library = "重要图库或数据文件没找到!";
    const Case cases[] = {
        {"KpTxt/低压设备数据库.db", Lumq_Hzxt, data},   {"KpTxt/低压线路数据库.db", Lumq_Hzxt, data},
        {"KpTxt/plane.db", Lumq_DlHzxt, data},         {"KpTxt/Blockm_libfileclass.txt", Lumq_Hzxt, data},
        {"KpTxt/file.cfg", Lumq_Hzxt, data},            {"KpTxt/LSTAND.TXT", Lumq_DlHzxt, data},
        {"KpTxt/LumqHlModel.txt", Lumq_Hzxt, library},  {"Lib/LumqModel.dxf", Lumq_Hzxt, library},
        {"Lib/LTSys.dxf", Lumq_Hzxt, library},          {"KpTxt/DlxtModel", Lumq_DlHzxt, library},
        {"Lib/DlxtModel.dxf", Lumq_DlHzxt, library},    {"Lib/LTSys.dxf", Lumq_DlHzxt, library},
    };
    for (const Case& c : cases) {
        std::string path = tree.root + vaelmor::gbkToUtf8(c.path);
        fs::rename(path, path + ".away");
        forget();
        command(c.command);
        EXPECT_TRUE(said(c.message)) << c.path << "\n" << printed();
        EXPECT_EQ(lightsysGlobals.designDialog, nullptr) << c.path;
        fs::rename(path + ".away", path);
    }
    // Everything there: the dialog opens.
    command(Lumq_Hzxt);
    EXPECT_NE(dialog(), nullptr) << printed();
}

TEST_F(DesignDialogTest, ASecondCommandShowsTheOpenDialogAgain) {
    command(Lumq_Hzxt);
    KpDlgLumqEHzxt* first = dialog();
    ASSERT_NE(first, nullptr) << printed();
    first->ShowWindow(SW_HIDE);
    command(Lumq_Hzxt);
    EXPECT_EQ(dialog(), first);
    EXPECT_TRUE(first->IsWindowVisible());
}

TEST_F(DesignDialogTest, TheOtherDesignCommandRemakesTheDialogInItsOwnMode) {
    command(Lumq_Hzxt);
    ASSERT_NE(dialog(), nullptr) << printed();
    ASSERT_TRUE(act("uncheck 264"));
    command(Lumq_DlHzxt);
    KpDlgLumqEHzxt* power = dialog();
    ASSERT_NE(power, nullptr) << printed();
    CString title;
    power->GetWindowText(title);
    EXPECT_STREQ(title, "动力系统绘制—Vaelmor软件");
    EXPECT_EQ(power->SystemMode(), kLsPowerMode);
    EXPECT_EQ(lightsysGlobals.systemMode, kLsPowerMode);
    EXPECT_STREQ(lightsysGlobals.circuitTemplateFile, lightsysGlobals.txtPath + "DlxtHlModel.txt");
    // The power dialog lists the power schemes (a sorted list: in the
    // order of their GBK codes); the lighting one went with
    // its state saved under its own title.
    EXPECT_EQ(comboItems(power->m_cmbScheme), (std::vector<std::string>{"风机配电箱", "水泵控制箱"}));
    const CString& settings = lightsysGlobals.settingsFile;
    EXPECT_EQ(KpIniFile::ReadKey("照明系统绘制—Vaelmor软件", "m_bCheckAutoCal", 7, settings), 0);

    // Back to lighting: made anew in lighting mode, the box it saved back.
    command(Lumq_Hzxt);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->SystemMode(), kLsLightingMode);
    EXPECT_EQ(dialog()->m_bAutoSetting, 0);
    EXPECT_EQ(text(IDC_BOX_NUMBER), "1AL1");
}

TEST_F(DesignDialogTest, TheDialogKeepsItsModeWhileAnotherCommandChangesTheModulesMode) {
    command(Lumq_Hzxt);
    ASSERT_NE(dialog(), nullptr);
    // A command of the plan tools sets the power mode; what the lighting
    // dialog does next it still does with the lighting scheme folder.
    lightsysGlobals.systemMode = kLsPowerMode;
    ASSERT_TRUE(act("select 1000 住宅户内配电箱"));
    EXPECT_EQ(text(IDC_BOX_NUMBER), "AH1");
    EXPECT_EQ(lightsysGlobals.systemMode, kLsPowerMode);
}

TEST_F(DesignDialogTest, InitialisationLoadsTheSampleDataAndTheSavedScheme) {
    // Two wire sizes of the saved scheme lie outside the limits of BV-450
    // (2.5 to 35 in the shipped settings).
    std::string scheme = readText("LumqModel/办公照明配电箱.txt");
    for (auto [from, to] : {std::pair<std::string, std::string>{"回路 1 导线规格=3x2.5", "回路 1 导线规格=3x1.5"},
                            {"回路 4 导线规格=3x4", "回路 4 导线规格=3x50"}})
        scheme.replace(scheme.find(from), from.size(), to);
    writeText("LumqModel/办公照明配电箱.txt", scheme);

    command(Lumq_Hzxt);
    KpDlgLumqEHzxt* d = dialog();
    ASSERT_NE(d, nullptr) << printed();
    const LsModuleGlobals& g = lightsysGlobals;
    EXPECT_EQ(g.minSettingCurrent[0], 16.0);
    EXPECT_EQ(listOf(g.wireTypes[0]), (std::vector<std::string>{"BV-450", "YJV"}));
    EXPECT_EQ(listOf(g.minWireSizes[0]), (std::vector<std::string>{"2.5", "4"}));
    EXPECT_EQ(listOf(g.maxWireSizes[0]), (std::vector<std::string>{"35", "240"}));
    EXPECT_STREQ(g.wireType[0], "BV-450");

    EXPECT_EQ(comboItems(d->m_cmbScheme), (std::vector<std::string>{"办公照明配电箱", "住宅户内配电箱"}));
    EXPECT_EQ(text(IDC_SCHEME), "办公照明配电箱");
    EXPECT_EQ(comboItems(d->m_cmbStyle), (std::vector<std::string>{"横排标注", "横排列表", "竖排标注"}));
    EXPECT_EQ(text(IDC_STYLE), "横排标注");
    EXPECT_EQ(d->m_bAutoSetting, 1);

    ASSERT_EQ(grid()->GetRowCount(), 8);
    const char* const wl1[] = {"WL1", "1200", "BV-450", "3x2.5", "JDG紧定式钢导管", "16",
                               "CC暗敷设在顶板内", "L1", "办公区照明", "0.9", "0.9"};
    for (int column = 0; column < 11; ++column) EXPECT_EQ(cell(1, column), wl1[column]) << column;
    EXPECT_EQ(cell(4, 3), "3x35");
    EXPECT_STREQ(g.designBox.circuits[0].wireSize, "3x2.5");
    EXPECT_STREQ(g.designBox.circuits[3].wireSize, "3x35");
    // The box: its number, its load (three times the largest phase, L1
    // with 4200 W) and the phase loads.
    EXPECT_EQ(text(IDC_BOX_NUMBER), "1AL1");
    EXPECT_EQ(text(IDC_BOX_LOAD), "12.60");
    EXPECT_EQ(text(IDC_LOAD_L1), "4200");
    EXPECT_EQ(text(IDC_LOAD_L2), "3200");
    EXPECT_EQ(text(IDC_LOAD_L3), "3000");
    EXPECT_STREQ(g.designBox.mainCircuit.load, "12600.00");
    // The first row is selected and its components fill the circuit slots.
    EXPECT_EQ(d->m_nEditRow, 1);
    EXPECT_EQ(text(IDC_MODEL_CIRCUIT1), "C65N");
    EXPECT_FALSE(d->GetDlgItem(IDC_MODEL_CIRCUIT2)->IsWindowEnabled());  // a short link
    EXPECT_EQ(text(IDC_MODEL_BOX1), "C65N");
    EXPECT_FALSE(d->GetDlgItem(IDC_CURRENT_BOX2)->IsWindowEnabled());
    // The grid's lists: wire types of the cable database, the materials and
    // layings of the conduit database.
    EXPECT_EQ(listOf(d->m_lists[5]).size(), 7u);
    EXPECT_FALSE(d->m_lists[0].IsEmpty());
    EXPECT_FALSE(d->m_lists[2].IsEmpty());
    EXPECT_FALSE(d->m_lists[4].IsEmpty());
    EXPECT_FALSE(d->m_lists[8].IsEmpty());
    EXPECT_FALSE(d->m_lists[9].IsEmpty());
}

TEST_F(DesignDialogTest, SettingsWithoutTheDefaultsSectionGiveTheBuiltInDefaults) {
    eraseSetting("照明系统默认值设定");
    command(Lumq_Hzxt);
    ASSERT_NE(dialog(), nullptr) << printed();
    const LsModuleGlobals& g = lightsysGlobals;
    EXPECT_EQ(g.minSettingCurrent[0], 16.0);
    EXPECT_EQ(listOf(g.wireTypes[0]), std::vector<std::string>{"BV-450"});
    EXPECT_EQ(listOf(g.minWireSizes[0]), std::vector<std::string>{"2.5"});
    EXPECT_EQ(listOf(g.maxWireSizes[0]), std::vector<std::string>{"32"});
    EXPECT_STREQ(g.wireType[0], "BV-450");
    EXPECT_STREQ(g.minWireSize[0], "2.5");
    EXPECT_STREQ(g.maxWireSize[0], "32");
}

TEST_F(DesignDialogTest, AReopenedDialogShowsWhatTheClosedOneKept) {
    command(Lumq_Hzxt);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(act("uncheck 264"));
    ASSERT_TRUE(act("select 1000 住宅户内配电箱"));
    ASSERT_TRUE(act("move 240 130"));
    CRect before;
    dialog()->GetWindowRect(&before);
    ASSERT_TRUE(act("close"));
    EXPECT_EQ(lightsysGlobals.designDialog, nullptr);

    command(Lumq_Hzxt);
    KpDlgLumqEHzxt* d = dialog();
    ASSERT_NE(d, nullptr);
    CRect after;
    d->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    EXPECT_EQ(d->m_bAutoSetting, 0);
    EXPECT_EQ(text(IDC_SCHEME), "住宅户内配电箱");
    EXPECT_EQ(text(IDC_BOX_NUMBER), "AH1");
}

// The dialog's own record, written into an empty section: the scheme's
// text before the box, no setting current of the box, and a circuit's use
// after its components.
TEST_F(DesignDialogTest, TheClosedDialogWritesItsRecordInItsOwnKeyOrder) {
    const char* section = "照明系统绘制—Vaelmor软件";
    WritePrivateProfileStringA(section, nullptr, nullptr, lightsysGlobals.settingsFile);
    command(Lumq_Hzxt);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(act("select 1000 住宅户内配电箱"));
    ASSERT_TRUE(act("close"));

    const std::vector<std::string> keys = sectionKeys(section, lightsysGlobals.settingsFile);
    auto at = [&](const char* key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
    const std::vector<const char*> order = {
        "系统样式", "照明系统图库名", "是否保存", "绘制样式名称", "配电箱编号", "配电箱负荷", "配电箱回路平均CosΦ值",
        "配电箱元件数目", "配电箱元件 1 图块名称", "配电箱元件 1 图库名称", "回路数目", "回路 1 编号", "回路 1 相序",
        "回路 1 元件数目", "回路 1 元件 1 图块名称", "回路 1 元件 1 图库名称", "回路 1 用途", "回路 1 需用系数",
        "回路 1 的cos", "回路 1 整定电流", "回路 2 编号"};
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_LT(at(order[i]), (std::ptrdiff_t)keys.size()) << order[i];
        if (i > 0) {
            EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i - 1] << " before " << order[i];
        }
    }
    EXPECT_EQ(at("配电箱整定电流"), (std::ptrdiff_t)keys.size());
}

TEST_F(DesignDialogTest, AnUnlistedLastSchemeLeavesTheSavedBox) {
    WritePrivateProfileStringA("照明系统绘制—Vaelmor软件", "系统样式", "没有的方案", lightsysGlobals.settingsFile);
    WritePrivateProfileStringA("照明系统绘制—Vaelmor软件", "配电箱编号", "2AL9", lightsysGlobals.settingsFile);
    command(Lumq_Hzxt);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(text(IDC_SCHEME), "没有的方案");
    EXPECT_EQ(text(IDC_BOX_NUMBER), "2AL9");
    EXPECT_EQ(grid()->GetRowCount(), 8);
}

TEST_F(DesignDialogTest, ThePictureOfTheDialogShowsTheGridOfTheShippedScheme) {
    command(Lumq_Hzxt);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(act("check 1055"));
    std::string png = vaelmor::testing::makeTempDir("picture") + "design-dialog.png";
    ASSERT_TRUE(vaelmor::ui::renderPng(dialog()->GetSafeHwnd(), png));
    std::string bytes = vaelmor::testing::readFile(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    printf("the dialog: %s\n", png.c_str());
}

TEST_F(DesignDialogTest, ABoxHandedOverByTheAnalysisDialogIsTakenInsteadOfTheSavedOne) {
    LsModuleGlobals& g = lightsysGlobals;
    LsPlanBox box;
    box.number = "3AL2";
    box.load = "4400";
    const char* const templates[2] = {"照明回路", "没有的模板"};
    const char* const loads[2] = {"4400", "0"};
    for (int i = 0; i < 2; ++i) {
        LsPlanCircuit c;
        c.number.Format("N%d", i + 1);
        c.load = loads[i];
        c.phase = "L2";
        c.demandFactor = "0.9";
        c.templateName = templates[i];
        box.circuits.Add(c);
    }
    g.planSet.boxes.Add(LsPlanBox());
    g.planSet.boxes.Add(box);
    g.handedOverBoxIndex = 2;
    g.handOverState = 100;
    g.handedOverStyleName = "竖排标注";

    command(Lumq_Hzxt);
    KpDlgLumqEHzxt* d = dialog();
    ASSERT_NE(d, nullptr) << printed();
    EXPECT_EQ(g.demandFactorSwitch, 0);
    EXPECT_EQ(text(IDC_STYLE), "竖排标注");
    EXPECT_EQ(text(IDC_BOX_NUMBER), "3AL2");
    ASSERT_EQ(grid()->GetRowCount(), 3);
    const char* const row1[] = {"N1", "4400", "BV-450", "2.5", "SC钢管", "15", "AC 吊顶内暗设", "L2", "照明", "0.9", "0.8"};
    for (int column = 0; column < 11; ++column) EXPECT_EQ(cell(1, column), row1[column]) << column;
    EXPECT_EQ(cell(2, 8), "备用");
    // The template of the first circuit gave its breaker; the second names
    // no template and gets short links, as does the box then.
    EXPECT_STREQ(g.designBox.circuits[0].components[0].blockName, "LHA1");
    for (int j = 0; j < 3; ++j) EXPECT_STREQ(g.designBox.circuits[1].components[j].blockName, "LHF1");
    EXPECT_STREQ(g.designBox.mainCircuit.components[0].blockName, "LHF1");
    // 4400 W on L2 at cosφ 0.8: 25 A, a 25 A breaker.
    EXPECT_STREQ(g.designBox.circuits[0].components[0].settingCurrent, "25");

    // Closing hands the style back to the analysed box, not the dialog's
    // own section.
    ASSERT_TRUE(act("select 1013 横排列表"));
    ASSERT_TRUE(act("close"));
    ASSERT_EQ(g.planSet.boxTexts.GetSize(), 2);
    EXPECT_STREQ(g.planSet.boxTexts[1], "横排列表");
    EXPECT_EQ(g.handOverState, 0);
    EXPECT_EQ(KpIniFile::ReadKey("照明系统绘制—Vaelmor软件", "配电箱编号", CString("?"), g.settingsFile), "1AL1");
}

TEST_F(DesignDialogTest, ADatabaseThatDoesNotOpenLeavesAnEmptyDialogThatSavesNothing) {
    vaelmor::testing::writeFile(tree.txt + "plane.db", "no database at all\n");
    const std::string settings = readText("lightsys.ini");
    command(Lumq_Hzxt);
    KpDlgLumqEHzxt* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(said("初始化数据库[" + std::string(lightsysGlobals.planDatabase.GetString()) + "]失败!")) << printed();
    EXPECT_EQ(d->m_pEquipDb, nullptr);
    EXPECT_EQ(d->m_pLineDb, nullptr);
    EXPECT_EQ(d->m_pPlaneDb, nullptr);
    EXPECT_EQ(d->m_cmbScheme.GetCount(), 0);
    EXPECT_EQ(grid(), nullptr);
    // What a person can still do does nothing harmful.
    ASSERT_TRUE(act("click 1021"));
    d->LoadBoxIntoDialog(OdDbObjectId(), 0);
    ASSERT_TRUE(act("close"));
    EXPECT_EQ(readText("lightsys.ini"), settings);
}
