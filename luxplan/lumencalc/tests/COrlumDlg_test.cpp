// The lumen-method dialog as it opens and as its room inputs are worked:
// the defaults of a first opening, its tooltips and the maintenance-factor
// menu; a ceiling above 100 refused with its message, a wall below 0 made
// 0, the window ratio's CU with three decimals chosen and two once the
// focus leaves, a maintenance factor out of range refused and the factor
// kept, a refused reflectance that is never saved; one
// dialog for two commands, a fresh one after closing; Enter and Esc, F1
// and the module's query; the module's unload; a dialog without its
// database, which keeps the saved state; the report language and names.
#include "lumen_dialog_fixture.h"

#include <filesystem>

#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/lumencalc/LumenCommands.h"
#include "luxplan/module/LuxModule.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"

namespace ui = vaelmor::ui;

namespace {

// One scheme that names the tests' 70-table, whose values follow
// U = 0.20 + 0.005 c + 0.003 w - 0.02 r.
const char kFormulaScheme[] = "[公式]\r\n利用系数表=公式70\r\n";

}  // namespace

TEST_F(LumenDialogTest, AFirstOpeningShowsTheDefaultsOfTheFieldTable) {
    open();
    ASSERT_NE(dialog(), nullptr);
    const struct {
        int id;
        const char* shown;
    } defaults[] = {{IDC_ORLUM_WIDTH, "10"},     {IDC_ORLUM_LENGTH, "10"},    {IDC_ORLUM_HEIGHT, "2.8"},
                    {IDC_ORLUM_WINDOW_RATIO, "15"}, {IDC_ORLUM_CEILING, "50"}, {IDC_ORLUM_WALL, "50"},
                    {IDC_ORLUM_STANDARD_LUX, "100"}, {IDC_ORLUM_MAINTENANCE, "0.7"}, {IDC_ORLUM_LAMPS1, "1"},
                    {IDC_ORLUM_LAMPS2, "1"},     {IDC_ORLUM_BALLAST1, "0"},   {IDC_ORLUM_CU, "0"},
                    {IDC_ORLUM_COUNT, "0"},      {IDC_ORLUM_ACTUAL_LUX, "0"}, {IDC_ORLUM_LUMINAIRE, ""}};
    for (const auto& d : defaults) EXPECT_EQ(text(d.id), d.shown) << d.id;
    EXPECT_EQ(text(IDC_ORLUM_LIMIT_LABEL), "折算功率密度w/m2");
    char title[128] = "";
    ::GetWindowTextA(dialog()->GetSafeHwnd(), title, sizeof title);
    EXPECT_STREQ(title, "利用系数法照度计算—Vaelmor软件");
    // No scheme: both lamp names at their first entries, which is "无" for
    // group 2 and switches it off.
    EXPECT_TRUE(entries(IDC_ORLUM_SCHEME).empty());
    EXPECT_EQ(selected(IDC_ORLUM_LAMP_NAME2), "无");
    EXPECT_EQ(entries(IDC_ORLUM_LAMP_NAME2).size(), entries(IDC_ORLUM_LAMP_NAME1).size() + 1);
    EXPECT_EQ(selected(IDC_ORLUM_LAMP_NAME1), entries(IDC_ORLUM_LAMP_NAME1).front());
    EXPECT_FALSE(enabled(IDC_ORLUM_LAMP_MODEL2));
    EXPECT_EQ(entries(IDC_ORLUM_HEIGHT),
              (std::vector<std::string>{"2.0", "2.1", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7", "2.8", "2.9", "3.0", "4.0"}));
    EXPECT_EQ(entries(IDC_ORLUM_WINDOW_RATIO).size(), 21u);
    EXPECT_EQ(entries(IDC_ORLUM_BALLAST1).size(), 11u);
}

TEST_F(LumenDialogTest, TheTooltipsAndTheMaintenanceFactorMenu) {
    open();
    const struct {
        int id;
        const char* tip;
    } tips[] = {{IDC_ORLUM_MAINTENANCE, "n/a"},
                {IDC_ORLUM_LUMINAIRE_MORE, "选择灯具得到利用系数"},
                {IDC_ORLUM_LUMINAIRE_DB, "扩充灯具的类型"},
                {IDC_ORLUM_LAMP_DB, "扩充光源的类型"},
                {IDC_ORLUM_LAMP_NAME2, "光源的类型"},
                {IDC_ORLUM_LAMP_MODEL1, "选择光源类型"},
                {IDC_ORLUM_REPORT, "生成计算书"},
                {IDC_ORLUM_CALCULATE, "计算结果"},
                {IDC_ORLUM_TEMPLATE, "修改计算书的格式"},
                {IDC_ORLUM_STANDARD_MORE, "更多..."},
                {IDC_ORLUM_DENSITY, "实际功率密度"},
                {IDC_ORLUM_LIMIT, "照度等于目标照度时的功率密度"},
                {IDC_ORLUM_BALLAST2, "W"},
                {IDC_ORLUM_FLUX1, "lm"},
                {IDC_ORLUM_NEW_SCHEME, "新建方案并保存当前数据"},
                {IDC_ORLUM_RECT_ROOM, "在屏幕勾绘矩形房间"},
                {IDC_ORLUM_POLYGON_ROOM, "在屏幕勾画多边形房间"}};
    for (const auto& t : tips) EXPECT_EQ(tip(t.id), t.tip) << t.id;
    EXPECT_EQ(tip(IDC_ORLUM_ACTUAL_LUX), "") << "no tooltip before a verdict";

    // Each entry of the menu sets its factor.
    const struct {
        const char* entry;
        const char* shown;
    } factors[] = {{"清洁  0.80", "0.8"}, {"清洁  0.75", "0.75"}, {"一般  0.74", "0.74"},
                   {"一般  0.70", "0.7"}, {"污染  0.69", "0.69"}, {"污染  0.65", "0.65"}};
    for (const auto& f : factors) {
        ui::queueAction(std::string("menu ") + f.entry);
        EXPECT_TRUE(act("click 224"));
        EXPECT_EQ(text(IDC_ORLUM_MAINTENANCE), f.shown) << vaelmor::gbkToUtf8(f.entry);
    }
    // Closed without a choice, the menu leaves the factor.
    EXPECT_TRUE(act("click 224"));
    EXPECT_EQ(text(IDC_ORLUM_MAINTENANCE), "0.65");
}

TEST_F(LumenDialogTest, ReflectancesOutsideTheirRangeAndTheWindowRatiosDecimals) {
    writeText(schemes(), kFormulaScheme);
    open();
    ASSERT_STREQ(dialog()->m_sCuTable, "公式70");
    // 10 x 10 x 2.8, windows 15 %, both 50: RCR 2.8, Pw 0.4385, Pcc 0.5,
    // CU 0.58155 - 0.02 x 2.8 = 0.52555.
    act("set 287 10");
    EXPECT_EQ(text(IDC_ORLUM_CU), "0.525");

    // Above 100 % is no reflectance: said, and the field keeps its 50 (it
    // was once kept, saved, and replaced by the default at the next opening).
    for (const char* typed : {"120", "99999999999"}) {
        forget();
        act(std::string("set 216 ") + typed);
        EXPECT_TRUE(said("顶棚反射率 不可大于 100 !")) << typed;
        EXPECT_EQ(text(IDC_ORLUM_CEILING), "50") << typed;
        EXPECT_EQ(dialog()->m_dCeilingReflectance, 50) << typed;
        EXPECT_EQ(text(IDC_ORLUM_CU), "0.525") << typed;
    }
    forget();
    act("set 217 101");
    EXPECT_TRUE(said("<墙反射率>不可大于 100 !"));
    EXPECT_EQ(text(IDC_ORLUM_WALL), "50");
    act("set 216 70");
    EXPECT_EQ(text(IDC_ORLUM_CU), "0.625") << "the table's top class, 70";
    act("set 216 50");

    forget();
    act("set 217 -5");
    EXPECT_EQ(text(IDC_ORLUM_WALL), "0");
    EXPECT_EQ(said().find("反射率"), std::string::npos) << vaelmor::gbkToUtf8(said());
    act("set 217 50");
    act("set 216 50");
    EXPECT_EQ(text(IDC_ORLUM_CU), "0.525");

    // Windows 30 %: Pw 0.377, CU 0.5071; chosen, then the focus elsewhere.
    act("select 262 30");
    EXPECT_EQ(text(IDC_ORLUM_WINDOW_RATIO), "30");
    EXPECT_EQ(text(IDC_ORLUM_CU), "0.507");
    act("key Tab 262");
    EXPECT_EQ(text(IDC_ORLUM_CU), "0.5");
    // Typed, it has two decimals as soon as it is left.
    act("set 262 15");
    EXPECT_EQ(text(IDC_ORLUM_CU), "0.52");

    for (const char* typed : {"0", "-1"}) {
        forget();
        act(std::string("set 264 ") + typed);
        EXPECT_TRUE(said("房间高度不可小于等于0!")) << typed;
        EXPECT_EQ(text(IDC_ORLUM_HEIGHT), "2.8") << typed;
    }
    act("select 264 3.0");
    EXPECT_EQ(text(IDC_ORLUM_HEIGHT), "3");
}

TEST_F(LumenDialogTest, AMaintenanceFactorOutOfRangeIsRefusedAndTheFactorKept) {
    writeText(schemes(), kFormulaScheme);
    open();
    act("set 287 10");
    ASSERT_EQ(text(IDC_ORLUM_CU), "0.525");
    // (The field takes digits, a point and an exponent only: "inf" or
    // "0x10" never reach the read.)
    for (const char* typed : {"1.2", "0", "-1", "1e308", "", "inf", "nan", "0x10"}) {
        forget();
        act(std::string("set 221 ") + typed);
        if (std::string(typed).find_first_of("inx") == std::string::npos) {
            EXPECT_NE(said().find("请输入"), std::string::npos) << typed << ": " << vaelmor::gbkToUtf8(said());
        }
        EXPECT_EQ(text(IDC_ORLUM_MAINTENANCE), "0.7") << typed;
        EXPECT_EQ(dialog()->m_dMaintenance, 0.7) << typed;
    }
    // The next inputs read and compute on the factor kept.
    act("set 287 20");
    EXPECT_NE(text(IDC_ORLUM_CU), "0.525");
    act("set 221 0.8");
    act("set 287 10");
    EXPECT_EQ(text(IDC_ORLUM_CU), "0.525");
    EXPECT_EQ(text(IDC_ORLUM_MAINTENANCE), "0.8");
}

// The hostile replay: 99999999999 typed into the ceiling, 计算, the dialog
// closed. The room's real reflectance is what the saved state keeps, and
// what the next opening shows.
TEST_F(LumenDialogTest, ARefusedReflectanceIsNeverSavedNorLostAtTheNextOpening) {
    writeText(schemes(), kFormulaScheme);
    open();
    act("set 216 70");
    act("set 216 99999999999");
    EXPECT_TRUE(said("顶棚反射率 不可大于 100 !"));
    act("click 239");
    dialog()->DestroyWindow();
    ASSERT_EQ(dialog(), nullptr);
    EXPECT_EQ(std::atof(setting("COrlumDlg", "顶棚反射率").c_str()), 70) << setting("COrlumDlg", "顶棚反射率");
    forget();
    open();
    EXPECT_EQ(text(IDC_ORLUM_CEILING), "70");
    EXPECT_EQ(said().find("顶棚反射率"), std::string::npos) << vaelmor::gbkToUtf8(said());
}

TEST_F(LumenDialogTest, OneDialogForTwoCommandsAndAFreshOneAfterClosing) {
    open();
    COrlumDlg* first = dialog();
    ASSERT_NE(first, nullptr);
    act("set 287 12");
    ::ShowWindow(first->GetSafeHwnd(), SW_MINIMIZE);
    open();
    EXPECT_EQ(dialog(), first);
    EXPECT_TRUE(::IsWindowVisible(first->GetSafeHwnd()));
    EXPECT_EQ(text(IDC_ORLUM_LENGTH), "12") << "settings and results are kept";

    // Enter and Esc do not close it; the module's query is answered.
    act("key Enter 287");
    act("key Esc 287");
    EXPECT_EQ(dialog(), first);
    EXPECT_EQ(::SendMessageA(first->GetSafeHwnd(), 3333, 0, 0), 1);
    forget();
    act("key F1 287");
    EXPECT_TRUE(said("利用系数法照度计算.html")) << vaelmor::gbkToUtf8(said());

    act("close");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(LuxGlobals().lumenDialog, nullptr) << "freed, and the module's pointer with it";
    open();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(text(IDC_ORLUM_LENGTH), "12") << "the state saved on closing";
}

TEST_F(LumenDialogTest, NothingOpensWithoutADrawing) {
    vaelmor::host::endSession();
    KPOrlum_LYXS();
    EXPECT_EQ(LuxGlobals().lumenDialog, nullptr);
    vaelmor::host::SessionOptions options;
    options.root = rootLinux;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
}

TEST_F(LumenDialogTest, TheModulesUnloadSavesTheStateAndFreesTheDialog) {
    open();
    act("set 287 14");
    LuxModuleUnload();
    EXPECT_EQ(LuxGlobals().lumenDialog, nullptr);
    EXPECT_EQ(setting("COrlumDlg", "房间长"), "14.000000");
}

TEST_F(LumenDialogTest, WithoutItsDatabaseItOpensOnDefaultsAndKeepsTheSavedState) {
    writeText(settings(), "[COrlumDlg]\r\n房间长=14.000000\r\n");
    writeText(schemes(), "[公式]\r\n利用系数表=公式70\r\n");
    std::filesystem::remove(txtLinux + "KpData.db");
    open();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(said("ADO ERR!"));
    EXPECT_EQ(text(IDC_ORLUM_LENGTH), "10");
    EXPECT_TRUE(entries(IDC_ORLUM_LAMP_NAME1).empty());
    EXPECT_TRUE(entries(IDC_ORLUM_SCHEME).empty());
    EXPECT_TRUE(dialog()->m_sSchemeFile.IsEmpty());
    act("set 287 9");
    dialog()->DestroyWindow();
    EXPECT_EQ(setting("COrlumDlg", "房间长"), "14.000000") << "the defaults shown are not saved over it";
}

TEST_F(LumenDialogTest, TheReportLanguageAndTheEnglishNamesAreRead) {
    writeText(txtLinux + vaelmor::gbkToUtf8("材料表语言设置.txt"), "[语言设置]\r\n材料表=1\r\n");
    writeText(txtLinux + vaelmor::gbkToUtf8("照度灯具中英文对照.txt"), "T8直管荧光灯=T8 fluorescent lamp\r\n");
    open();
    EXPECT_EQ(dialog()->m_nReportLanguage, 1);
    ASSERT_EQ(dialog()->m_namePairs.GetSize(), 1);
    EXPECT_STREQ(dialog()->m_namePairs[0].BlockPrefix, "T8直管荧光灯");
}
