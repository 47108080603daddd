// The design dialog's three modal sub-dialogs worked through the driver
// from their buttons: the typical circuits (opening on the selected
// circuit, saving, deleting the selected row and never the last, giving a
// template's components to the circuit and its slots), the personal
// settings (the defaults, adding, replacing, deleting, the check of the
// minimum setting current when it loses the focus, an emptied table,
// saved and read back, each mode in its own section) and the default
// demand factor (stored, refused, Enter, as the plan tools call it).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GridCtrl.h"
#include "KpIniFile.h"
#include "LsPersonalSettingsDlg.h"
#include "demand_factor_resource.h"
#include "design_commands.h"
#include "dialog_fixture.h"
#include "lightsys/common/LsDemandFactorDlg.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/circuit_templates.h"
#include "subdialog_resource.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

std::vector<std::string> toVector(const CStringArray& list) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) out.emplace_back(list[i].GetString());
    return out;
}

HWND item(UINT templateId, int id) { return ::GetDlgItem(ui::findWindow(templateId), id); }

std::string textOf(UINT templateId, int id) {
    char buffer[512] = "";
    ::GetWindowTextA(item(templateId, id), buffer, sizeof buffer);
    return buffer;
}

// The rows of a list control, each its cells joined with "/".
std::vector<std::string> rowsOf(UINT templateId, int id) {
    auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(item(templateId, id)));
    std::vector<std::string> rows;
    const int columns = list->GetHeaderCtrl() ? list->GetHeaderCtrl()->GetItemCount() : 1;
    for (int r = 0; r < list->GetItemCount(); ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c) {
            if (c) row += '/';
            row += list->GetItemText(r, c).GetString();
        }
        rows.push_back(row);
    }
    return rows;
}

std::string selectedRowOf(UINT templateId, int id) {
    auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(item(templateId, id)));
    POSITION at = list->GetFirstSelectedItemPosition();
    return at ? std::string(list->GetItemText(list->GetNextSelectedItem(at), 0).GetString()) : std::string();
}

std::vector<std::string> comboItems(UINT templateId, int id) {
    auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(item(templateId, id)));
    std::vector<std::string> items;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString entry;
        combo->GetLBText(i, entry);
        items.emplace_back(entry.GetString());
    }
    return items;
}

// A picture of a dialog, for the engineer to look at.
void picture(UINT templateId, const std::string& name) {
    std::string png = vaelmor::testing::makeTempDir("picture") + name + ".png";
    EXPECT_TRUE(ui::renderPng(ui::findWindow(templateId), png));
    printf("the dialog: %s\n", png.c_str());
}

}  // namespace

class SubDialogTest : public DesignDialogTest {
protected:
    void SetUp() override {
        DesignDialogTest::SetUp();
        ui::setStrictMessageBoxes(true);
    }
    void TearDown() override {
        ui::setStrictMessageBoxes(false);
        DesignDialogTest::TearDown();
    }
    void open(void (*designCommand)() = Lumq_Hzxt) {
        command(designCommand);
        ASSERT_NE(dialog(), nullptr) << printed();
    }
    // Presses a button of the design dialog that opens a sub-dialog of
    // that template, which then takes the steps: driver lines, then checks
    // made while it is open, which close it. True when every step was
    // taken and the dialog has gone.
    using Step = std::function<void()>;
    bool inDialog(int button, UINT templateId, const std::vector<std::string>& lines, Step check = nullptr) {
        ui::queueAction("window " + std::to_string(templateId));
        for (const std::string& line : lines) ui::queueAction(line);
        if (check) ui::queueAction(check);
        bool done = act("click " + std::to_string(button));
        return done && ui::queuedActions() == 0 && ui::findWindow(templateId) == nullptr;
    }
    // A lighting template file of three templates.
    void writeThreeTemplates() const {
        std::string file;
        const char* const templates[3][3] = {
            {"照明回路", "LHA1#自动开关#Lib\\LTSys.dwg#C65N#", "LHA1#自动开关#Lib\\LTSys.dwg#C65N#"},
            {"插座回路", "LHA1#自动开关#Lib\\LTSys.dwg#C65N#", "LHB1#漏电开关#Lib\\LTSys.dwg#DZ47LE-63#"},
            {"计量照明回路", "LHC1#电度表#Lib\\LTSys.dwg#DDS#", "LHA1#自动开关#Lib\\LTSys.dwg#C65N#"},
        };
        for (const auto& t : templates)
            file += std::string("[") + t[0] + "]\r\n主回路元件数量=2\r\n主回路元件0=" + t[1] +
                    "\r\n主回路元件1=LHF1#短接线#Lib\\LTSys.dwg##\r\n回路元件数量=3\r\n回路元件0=" + t[2] +
                    "\r\n回路元件1=LHF1#短接线#Lib\\LTSys.dwg##\r\n回路元件2=LHF1#短接线#Lib\\LTSys.dwg##\r\n";
        writeText("LumqHlModel.txt", file);
    }
    // A section of the settings file, key by key as a reader sees them.
    std::string setting(const char* section, const char* key) const {
        return KpIniFile::ReadKey(section, key, CString("?"), lightsysGlobals.settingsFile).GetString();
    }
};

// --- The typical circuits

TEST_F(SubDialogTest, TheTypicalCircuitsOpenOnTheSelectedCircuit) {
    // The shipped symbols, for the picture.
    std::filesystem::copy_file(std::string(VAELMOR_SHIPPED_ROOT) + "/Lib/LTSys.dxf", tree.lib + "LTSys.dxf",
                               std::filesystem::copy_options::overwrite_existing);
    open();
    dialog()->m_nEditRow = 0;
    ui::queueAction("msgbox ok");
    ASSERT_TRUE(act("click 232"));
    EXPECT_TRUE(said("当前没有选中回路!")) << printed();
    EXPECT_EQ(ui::findWindow(IDD_TYPICAL_CIRCUIT), nullptr);
    forget();

    // Row 4: a residual current breaker and two short links; the box has
    // its breaker and a short link.
    ASSERT_TRUE(act("select 55586 4,0"));
    std::vector<std::string> rows, models;
    bool openedWithEnterAndEsc = false;
    EXPECT_TRUE(inDialog(IDC_TYPICAL_CIRCUIT, IDD_TYPICAL_CIRCUIT, {"enter", "escape"}, [&] {
        openedWithEnterAndEsc = ui::findWindow(IDD_TYPICAL_CIRCUIT) != nullptr;
        rows = rowsOf(IDD_TYPICAL_CIRCUIT, IDC_TC_LIST);
        for (int id = IDC_TC_MODEL_MAIN1; id <= IDC_TC_MODEL_CIRCUIT3; ++id)
            models.push_back(textOf(IDD_TYPICAL_CIRCUIT, id));
        picture(IDD_TYPICAL_CIRCUIT, "typical-circuits");
        ui::run("click 260");
    })) << printed();
    EXPECT_TRUE(openedWithEnterAndEsc);
    CStringArray sections;
    KpIniFile::GetAllSeg(sections, lightsysGlobals.circuitTemplateFile);
    EXPECT_EQ(rows, toVector(sections));
    EXPECT_EQ(rows.front(), "照明回路");
    EXPECT_EQ(models, (std::vector<std::string>{"C65N", "", "DZ47LE-63", "", ""}));
    EXPECT_FALSE(said("\n保存典型回路出错!"));
}

TEST_F(SubDialogTest, TypicalCircuitsAreSavedAndTheSelectedOneIsDeletedButNeverTheLast) {
    writeThreeTemplates();
    open();
    ASSERT_TRUE(act("select 55586 4,0"));
    const CString file = lightsysGlobals.circuitTemplateFile;
    auto sections = [&] {
        CStringArray names;
        KpIniFile::GetAllSeg(names, file);
        return toVector(names);
    };
    std::vector<std::string> afterSave, afterOverwrite, afterDelete;
    std::string selectedAfterSave, nameAfterDelete, selectedAfterDelete, modelAfterDelete;
    EXPECT_TRUE(inDialog(IDC_TYPICAL_CIRCUIT, IDD_TYPICAL_CIRCUIT, {}, [&] {
        // A new template goes to the end and is selected and shown.
        ui::run("set 256 漏电回路");
        ui::queueAction("msgbox ok");
        ui::run("click 257");
        afterSave = rowsOf(IDD_TYPICAL_CIRCUIT, IDC_TC_LIST);
        selectedAfterSave = selectedRowOf(IDD_TYPICAL_CIRCUIT, IDC_TC_LIST);
        // Saving over an existing one asks; Yes moves it to the end.
        ui::run("set 256 照明回路");
        ui::queueAction("msgbox yes");
        ui::queueAction("msgbox ok");
        ui::run("click 257");
        afterOverwrite = rowsOf(IDD_TYPICAL_CIRCUIT, IDC_TC_LIST);
        // No gives the failure.
        ui::queueAction("msgbox no");
        ui::queueAction("msgbox ok");
        ui::run("click 257");
        // The selected row goes, not the one named in the field by hand;
        // the row after it is selected and shown.
        ui::run("select 245 插座回路");
        ui::run("set 256 计量照明回路");
        ui::queueAction("msgbox yes");
        ui::run("click 258");
        afterDelete = rowsOf(IDD_TYPICAL_CIRCUIT, IDC_TC_LIST);
        nameAfterDelete = textOf(IDD_TYPICAL_CIRCUIT, IDC_TC_NAME);
        selectedAfterDelete = selectedRowOf(IDD_TYPICAL_CIRCUIT, IDC_TC_LIST);
        modelAfterDelete = textOf(IDD_TYPICAL_CIRCUIT, IDC_TC_MODEL_MAIN1);
        // Down to the last one, which stays.
        for (int i = 0; i < 2; ++i) {
            ui::run("select 245 #0");
            ui::queueAction("msgbox yes");
            ui::run("click 258");
        }
        ui::queueAction("msgbox ok");
        ui::run("click 258");
        ui::run("click 260");
    })) << printed();
    EXPECT_EQ(afterSave, (std::vector<std::string>{"照明回路", "插座回路", "计量照明回路", "漏电回路"}));
    EXPECT_EQ(selectedAfterSave, "漏电回路");
    EXPECT_TRUE(said("保存典型回路成功!"));
    EXPECT_EQ(afterOverwrite, (std::vector<std::string>{"插座回路", "计量照明回路", "漏电回路", "照明回路"}));
    EXPECT_TRUE(said("典型回路保存失败!"));
    EXPECT_EQ(afterDelete, (std::vector<std::string>{"计量照明回路", "漏电回路", "照明回路"}));
    EXPECT_EQ(nameAfterDelete, "计量照明回路");
    EXPECT_EQ(selectedAfterDelete, "计量照明回路");
    EXPECT_EQ(modelAfterDelete, "DDS");
    EXPECT_TRUE(said("典型回路默认数据不能全部删除!")) << printed();
    EXPECT_EQ(sections(), (std::vector<std::string>{"照明回路"}));
    // The saved template holds the box's and the selected circuit's components.
    LsCircuit main, circuit;
    ASSERT_EQ(LoadCircuitTemplate(main, circuit, "照明回路"), 1);
    ASSERT_EQ(circuit.components.GetSize(), 3);
    EXPECT_STREQ(circuit.components[0].blockName, "LHB1");
    EXPECT_STREQ(main.components[0].blockName, "LHA1");
}

TEST_F(SubDialogTest, ATemplateIsGivenToTheSelectedCircuitAndItsSlots) {
    writeThreeTemplates();
    open();
    ASSERT_TRUE(act("select 55586 2,0"));
    EXPECT_TRUE(inDialog(IDC_TYPICAL_CIRCUIT, IDD_TYPICAL_CIRCUIT,
                         {"select 245 计量照明回路", "select 245 插座回路", "click 259"}))
        << printed();
    const LsDistBox& box = lightsysGlobals.designBox;
    const LsCircuit& second = box.circuits[1];
    ASSERT_GE(second.components.GetSize(), 3);
    EXPECT_STREQ(second.components[0].blockName, "LHB1");
    EXPECT_STREQ(second.components[0].model, "DZ47LE-63");
    EXPECT_STREQ(second.components[1].blockName, "LHF1");
    // The circuit's other texts and its neighbours stay.
    EXPECT_STREQ(second.number, "WL2");
    EXPECT_STREQ(box.circuits[0].components[0].blockName, "LHA1");
    // The slots show the template: the box's breaker and link, the
    // circuit's residual current breaker.
    EXPECT_STREQ(box.mainCircuit.components[0].blockName, "LHA1");
    EXPECT_STREQ(box.mainCircuit.components[1].blockName, "LHF1");
    CStringArray names, tips;
    dialog()->m_gallery[4].GetDisplayBlocksName(names, tips);
    EXPECT_EQ(toVector(names), (std::vector<std::string>{"LHB1"}));
}

TEST_F(SubDialogTest, ThePowerModeListsItsOwnTemplates) {
    open(Lumq_DlHzxt);
    ASSERT_TRUE(act("select 55586 1,0"));
    std::vector<std::string> rows;
    EXPECT_TRUE(inDialog(IDC_TYPICAL_CIRCUIT, IDD_TYPICAL_CIRCUIT, {}, [&] {
        rows = rowsOf(IDD_TYPICAL_CIRCUIT, IDC_TC_LIST);
        ui::run("click 260");
    }));
    CStringArray sections;
    KpIniFile::GetAllSeg(sections, lightsysGlobals.txtPath + "DlxtHlModel.txt");
    EXPECT_EQ(rows, toVector(sections));
    EXPECT_EQ(rows.front(), "电动机回路");
}

// --- The personal settings

TEST_F(SubDialogTest, WithoutASectionThePersonalSettingsShowAndSaveTheDefaults) {
    eraseSetting("照明系统默认值设定");
    open();
    std::string current;
    std::vector<std::string> rows;
    EXPECT_TRUE(inDialog(IDC_PERSONAL_SETTINGS, IDD_PERSONAL_SETTINGS, {}, [&] {
        current = textOf(IDD_PERSONAL_SETTINGS, IDC_PS_MIN_CURRENT);
        rows = rowsOf(IDD_PERSONAL_SETTINGS, IDC_PS_LIST);
        picture(IDD_PERSONAL_SETTINGS, "personal-settings");
        ui::run("click 246");
    })) << printed();
    EXPECT_EQ(current, "16");
    EXPECT_EQ(rows, (std::vector<std::string>{"BV-450/2.5/32"}));
    EXPECT_EQ(setting("照明系统默认值设定", "最小整定电流"), "16");
    EXPECT_EQ(setting("照明系统默认值设定", "线路型号"), "BV-450");
    EXPECT_EQ(setting("照明系统默认值设定", "最小线路规格"), "2.5");
    EXPECT_EQ(setting("照明系统默认值设定", "最大线路规格"), "32");
}

TEST_F(SubDialogTest, RowsAreAddedReplacedAndDeletedThenSavedAndReadBack) {
    open();
    std::vector<std::string> types, afterAdd, afterReplace, afterRefusals, afterDelete, clicked;
    EXPECT_TRUE(inDialog(IDC_PERSONAL_SETTINGS, IDD_PERSONAL_SETTINGS, {}, [&] {
        types = comboItems(IDD_PERSONAL_SETTINGS, IDC_PS_LINE_TYPE);
        for (const char* line : {"set 266 BV", "set 267 1.5", "set 270 16", "click 248"}) ui::run(line);
        afterAdd = rowsOf(IDD_PERSONAL_SETTINGS, IDC_PS_LIST);
        ui::queueAction("msgbox yes");
        for (const char* line : {"set 266 BV-450", "set 267 4", "set 270 50", "click 248"}) ui::run(line);
        afterReplace = rowsOf(IDD_PERSONAL_SETTINGS, IDC_PS_LIST);
        // The sizes that are refused, each with its message.
        for (const char* size : {"1/2", "50%", "0", "abc", "4"}) {
            ui::run(std::string("set 267 ") + size);
            ui::queueAction("msgbox ok");
            ui::run("click 248");
        }
        afterRefusals = rowsOf(IDD_PERSONAL_SETTINGS, IDC_PS_LIST);
        // A click copies a row into the combo boxes; "-" deletes it on OK.
        ui::run("select 269 YJV");
        clicked = {textOf(IDD_PERSONAL_SETTINGS, IDC_PS_LINE_TYPE), textOf(IDD_PERSONAL_SETTINGS, IDC_PS_MIN_SPEC),
                   textOf(IDD_PERSONAL_SETTINGS, IDC_PS_MAX_SPEC)};
        ui::queueAction("msgbox ok");
        ui::run("click 249");
        // Nothing selected now; a double click asks too, Cancel keeps.
        ui::queueAction("msgbox ok");
        ui::run("click 249");
        ui::queueAction("msgbox cancel");
        ui::run("dblclick 269 BV");
        afterDelete = rowsOf(IDD_PERSONAL_SETTINGS, IDC_PS_LIST);
        ui::run("click 246");
    })) << printed();
    EXPECT_EQ(types, (std::vector<std::string>{"BV-450", "YJV"}));
    EXPECT_EQ(afterAdd, (std::vector<std::string>{"BV-450/2.5/35", "YJV/4/240", "BV/1.5/16"}));
    EXPECT_TRUE(said("该线路型号已存在对应的使用规格,是否替换为新的使用规格？"));
    EXPECT_EQ(afterReplace, (std::vector<std::string>{"BV-450/4/50", "YJV/4/240", "BV/1.5/16"}));
    EXPECT_TRUE(said("规格值不能为分数!"));
    EXPECT_TRUE(said("规格值不能为负数!"));
    EXPECT_TRUE(said("请输入正确的规格值!"));
    EXPECT_TRUE(said("线路型号与使用规格对应已存在!"));
    EXPECT_EQ(afterRefusals, afterReplace);
    EXPECT_EQ(clicked, (std::vector<std::string>{"YJV", "4", "240"}));
    EXPECT_TRUE(said("是否删除?"));
    EXPECT_TRUE(said("没有选择线路型号与最小、最大使用规格对应关系!"));
    EXPECT_EQ(afterDelete, (std::vector<std::string>{"BV-450/4/50", "BV/1.5/16"}));

    EXPECT_EQ(setting("照明系统默认值设定", "线路型号"), "BV-450#BV");
    EXPECT_EQ(setting("照明系统默认值设定", "最小线路规格"), "4#1.5");
    EXPECT_EQ(setting("照明系统默认值设定", "最大线路规格"), "50#16");
    const LsModuleGlobals& g = lightsysGlobals;
    EXPECT_EQ(toVector(g.wireTypes[kLsLightingMode]), (std::vector<std::string>{"BV-450", "BV"}));
    EXPECT_EQ(toVector(g.minWireSizes[kLsLightingMode]), (std::vector<std::string>{"4", "1.5"}));
    // The design dialog follows the new limits: BV-450 starts at 4 now.
    EXPECT_EQ(cell(1, 3), "3x4");
    EXPECT_STREQ(g.designBox.circuits[0].wireSize, "3x4");

    // Read back at the next opening.
    std::vector<std::string> rows;
    EXPECT_TRUE(inDialog(IDC_PERSONAL_SETTINGS, IDD_PERSONAL_SETTINGS, {}, [&] {
        rows = rowsOf(IDD_PERSONAL_SETTINGS, IDC_PS_LIST);
        ui::run("click 247");
    }));
    EXPECT_EQ(rows, afterDelete);
}

TEST_F(SubDialogTest, TheMinimumSettingCurrentIsCheckedWhenItLosesTheFocus) {
    open();
    std::vector<std::string> shown;
    EXPECT_TRUE(inDialog(IDC_PERSONAL_SETTINGS, IDD_PERSONAL_SETTINGS, {}, [&] {
        for (const char* typed : {"abc", "-5", "3/2", "50%", "1e308", "inf", "0x10", "1e-320", "20A", "20.0"}) {
            ui::queueAction("msgbox ok");
            ui::run(std::string("set 251 ") + typed);
            shown.push_back(textOf(IDD_PERSONAL_SETTINGS, IDC_PS_MIN_CURRENT));
            ui::clearQueuedActions();
        }
        ui::run("click 246");
    })) << printed();
    // Neither infinity, hexadecimal, nor a current no breaker has is a minimum.
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "1", "1", "1", "1", "1", "1", "1", "20A", "20.0"}));
    EXPECT_TRUE(said("最小整定电流值数据不合法!"));
    EXPECT_EQ(setting("照明系统默认值设定", "最小整定电流"), "20.0");
    EXPECT_EQ(lightsysGlobals.minSettingCurrent[kLsLightingMode], 20);

    std::string reopened;
    EXPECT_TRUE(inDialog(IDC_PERSONAL_SETTINGS, IDD_PERSONAL_SETTINGS, {}, [&] {
        reopened = textOf(IDD_PERSONAL_SETTINGS, IDC_PS_MIN_CURRENT);
        ui::run("click 247");
    }));
    EXPECT_EQ(reopened, "20");
}

// lightsys.ini is a file a person can edit: a stored minimum the dialog
// would refuse is said when the defaults are read, and 16 stands.
TEST_F(SubDialogTest, AStoredMinimumSettingCurrentThatIsNoneIsSaidAndTheDefaultStands) {
    open();
    for (const char* stored : {"0x10", "inf", "1e308", "1e-320", "3/2"}) {
        KpIniFile::WriteKey("照明系统默认值设定", "最小整定电流", CString(stored), lightsysGlobals.settingsFile);
        ui::queueAction("msgbox ok");
        ReadPersonalDefaults(kLsLightingMode);
        EXPECT_EQ(lightsysGlobals.minSettingCurrent[kLsLightingMode], 16) << stored;
        EXPECT_EQ(ui::queuedActions(), 0) << stored;
        ui::clearQueuedActions();
    }
    EXPECT_TRUE(said("最小整定电流=0x10")) << printed();
    KpIniFile::WriteKey("照明系统默认值设定", "最小整定电流", CString("25"), lightsysGlobals.settingsFile);
    ReadPersonalDefaults(kLsLightingMode);
    EXPECT_EQ(lightsysGlobals.minSettingCurrent[kLsLightingMode], 25);
}

TEST_F(SubDialogTest, AnEmptiedTableIsNotSavedAndEnterAndEscDoNothing) {
    open();
    const std::string before = readText("lightsys.ini");
    bool stillOpen = false;
    EXPECT_TRUE(inDialog(IDC_PERSONAL_SETTINGS, IDD_PERSONAL_SETTINGS, {}, [&] {
        for (int i = 0; i < 2; ++i) {
            ui::run("select 269 #0");
            ui::queueAction("msgbox ok");
            ui::run("click 249");
        }
        ui::queueAction("msgbox ok");
        ui::run("click 246");
        ui::run("enter");
        ui::run("escape");
        stillOpen = ui::findWindow(IDD_PERSONAL_SETTINGS) != nullptr;
        ui::run("click 247");
    })) << printed();
    EXPECT_TRUE(said("线路型号与最小、最大使用规格对应关系不能为空!")) << printed();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(toVector(lightsysGlobals.wireTypes[kLsLightingMode]), (std::vector<std::string>{"BV-450", "YJV"}));
    EXPECT_EQ(setting("照明系统默认值设定", "线路型号"), "BV-450#YJV");
}

TEST_F(SubDialogTest, ThePowerModeKeepsItsOwnPersonalSettings) {
    open(Lumq_DlHzxt);
    std::vector<std::string> rows;
    EXPECT_TRUE(inDialog(IDC_PERSONAL_SETTINGS, IDD_PERSONAL_SETTINGS, {"set 251 25"}, [&] {
        rows = rowsOf(IDD_PERSONAL_SETTINGS, IDC_PS_LIST);
        ui::run("click 246");
    }));
    EXPECT_EQ(rows, (std::vector<std::string>{"YJV/4/240", "BV-450/2.5/35"}));
    EXPECT_EQ(setting("动力系统默认值设定", "最小整定电流"), "25");
    EXPECT_EQ(setting("照明系统默认值设定", "最小整定电流"), "16");
    EXPECT_STREQ(lightsysGlobals.circuitTemplateFile, lightsysGlobals.txtPath + "DlxtHlModel.txt");
}

// --- The default demand factor

TEST_F(SubDialogTest, ADemandFactorIsStoredAndShownAtTheNextOpening) {
    open();
    const char* section = "需用系数设定—Vaelmor软件";
    eraseSetting(section);
    std::string first;
    std::vector<std::string> offered;
    EXPECT_TRUE(inDialog(IDC_DEMAND_FACTOR, IDD_DEMAND_FACTOR, {}, [&] {
        first = textOf(IDD_DEMAND_FACTOR, IDC_DF_FACTOR);
        offered = comboItems(IDD_DEMAND_FACTOR, IDC_DF_FACTOR);
        picture(IDD_DEMAND_FACTOR, "demand-factor");
        ui::run("select 263 0.7");
        ui::run("click 246");
    })) << printed();
    EXPECT_EQ(first, "0.8");
    EXPECT_EQ(offered, (std::vector<std::string>{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}));
    EXPECT_DOUBLE_EQ(lightsysGlobals.defaultDemandFactor, 0.7);
    EXPECT_EQ(setting(section, "需用系数"), "0.7");

    // A value outside the list; the next opening shows it.
    std::string shown;
    EXPECT_TRUE(inDialog(IDC_DEMAND_FACTOR, IDD_DEMAND_FACTOR, {}, [&] {
        shown = textOf(IDD_DEMAND_FACTOR, IDC_DF_FACTOR);
        ui::run("set 263 0.75");
        ui::run("click 246");
    }));
    EXPECT_EQ(shown, "0.7");
    EXPECT_DOUBLE_EQ(lightsysGlobals.defaultDemandFactor, 0.75);
    EXPECT_EQ(setting(section, "需用系数"), "0.75");
    // A module loaded again starts at 0.8 whatever the file holds.
    lightsysGlobals.Init();
    EXPECT_DOUBLE_EQ(lightsysGlobals.defaultDemandFactor, 0.8);
}

TEST_F(SubDialogTest, WhatIsNoDemandFactorIsRefusedAndEnterStoresNothing) {
    open();
    const char* section = "需用系数设定—Vaelmor软件";
    WritePrivateProfileStringA(section, "需用系数", "0.6", lightsysGlobals.settingsFile);
    lightsysGlobals.defaultDemandFactor = 0.8;
    int refusals = 0;
    EXPECT_TRUE(inDialog(IDC_DEMAND_FACTOR, IDD_DEMAND_FACTOR, {}, [&] {
        for (const char* typed : {"abc", "0", "1.5", "-0.5", "1/2", "70%", ""}) {
            ui::run(std::string("set 263 ") + typed);
            ui::queueAction("msgbox ok");
            ui::run("click 246");
            refusals += ui::findWindow(IDD_DEMAND_FACTOR) != nullptr;
        }
        // Enter in the combo box closes the dialog and stores nothing.
        ui::run("set 263 0.3");
        ui::run("key Enter 263");
    })) << printed();
    EXPECT_EQ(refusals, 7);
    EXPECT_TRUE(said("需用系数应为大于0且不大于1的数字!"));
    EXPECT_DOUBLE_EQ(lightsysGlobals.defaultDemandFactor, 0.8);
    EXPECT_EQ(setting(section, "需用系数"), "0.6");
    EXPECT_FALSE(said("\n设置需用系数出错!"));
}

TEST_F(SubDialogTest, ThePlanToolsOpenTheDemandFactorDialogAndHearWhetherAFactorWasChosen) {
    open();
    ui::queueAction("window 203");
    ui::queueAction("select 263 0.9");
    ui::queueAction("click 246");
    EXPECT_EQ(RunDemandFactorDialog(nullptr), 1);
    EXPECT_DOUBLE_EQ(lightsysGlobals.defaultDemandFactor, 0.9);
    ui::queueAction("window 203");
    ui::queueAction("click 247");
    EXPECT_EQ(RunDemandFactorDialog(dialog()), 0);
    ui::queueAction("window 203");
    ui::queueAction("close");
    EXPECT_EQ(RunDemandFactorDialog(dialog()), 0);
    EXPECT_EQ(ui::queuedActions(), 0u);
    EXPECT_DOUBLE_EQ(lightsysGlobals.defaultDemandFactor, 0.9);
    // The close box keeps the window's place; 确定 and 取消 do not.
    EXPECT_NE(setting("窗口位置", "需用系数设定—Vaelmor软件X"), "?");
}
