// The lumen dialog's schemes and saved state: a new scheme at the top of
// the list and at the end of the file; a name that differs only in letter
// case asks to overwrite; 保存 with nothing selected asks for a name, with
// one overwrites; deleting loads the first scheme and keeps the results,
// the only one leaves an empty list, a file gone leaves the list; group 2
// stored as "无" comes back off; the 34 keys of the saved state as stored
// and read back; a read that fails saves nothing and keeps the outline;
// and the name dialog, which refuses an empty name and ignores Enter and Esc.
#include "lumen_dialog_fixture.h"

#include <filesystem>

#include "CSchemeNameDlg.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "KpIniFile.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "odre.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

const char kTwoSchemes[] = "[甲]\r\n房间长=8.000000\r\n利用系数表=恒定50\r\n[乙]\r\n房间长=9.000000\r\n利用系数表=恒定626\r\n";

// The section names of a file, in file order.
std::vector<std::string> sectionsOf(const std::string& linuxPath) {
    CStringArray sections;
    KpIniFile::GetAllSeg(sections, vaelmor::toWindowsPath(linuxPath).c_str());
    std::vector<std::string> out;
    for (int i = 0; i < (int)sections.GetSize(); ++i) out.push_back(sections[i].GetString());
    return out;
}

std::string keyOf(const std::string& linuxPath, const char* section, const char* key) {
    return KpIniFile::ReadKey(section, key, CString("(missing)"), vaelmor::toWindowsPath(linuxPath).c_str()).GetString();
}

// The name the name dialog gets, then its OK.
void nameTheScheme(const std::string& name) {
    ui::queueAction("set 408 " + name);
    ui::queueAction("click IDOK");
}

}  // namespace

using LumenSchemes = LumenDialogTest;

TEST_F(LumenSchemes, ANewSchemeIsShownAtTheTopAndStoredAtTheEnd) {
    writeText(schemes(), kTwoSchemes);
    open();
    EXPECT_EQ(entries(IDC_ORLUM_SCHEME), (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(selected(IDC_ORLUM_SCHEME), "甲");
    EXPECT_EQ(text(IDC_ORLUM_LENGTH), "8");
    act("set 287 12");
    ui::queueAction("set 408 丙");
    ui::queueAction("png " + vaelmor::testing::makeTempDir("scheme") + "dialog236.png");
    ui::queueAction("click IDOK");
    act("click 409");
    EXPECT_EQ(entries(IDC_ORLUM_SCHEME), (std::vector<std::string>{"丙", "甲", "乙"}));
    EXPECT_EQ(selected(IDC_ORLUM_SCHEME), "丙");
    EXPECT_EQ(sectionsOf(schemes()), (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_EQ(keyOf(schemes(), "丙", "房间长"), "12.000000");
    EXPECT_EQ(keyOf(schemes(), "丙", "当前方案名称"), "(missing)") << "the scheme name is the state's alone";
    // 保存 overwrites the selected scheme without asking.
    act("set 287 13");
    forget();
    act("click 406");
    EXPECT_EQ(keyOf(schemes(), "丙", "房间长"), "13.000000");
    EXPECT_EQ(said().find("覆盖"), std::string::npos);

    dialog()->DestroyWindow();
    EXPECT_EQ(setting("COrlumDlg", "当前方案名称"), "丙");
    open();
    EXPECT_EQ(entries(IDC_ORLUM_SCHEME), (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_EQ(selected(IDC_ORLUM_SCHEME), "丙");
    EXPECT_EQ(text(IDC_ORLUM_LENGTH), "13");
}

TEST_F(LumenSchemes, ANameInOtherLetterCaseAsksToOverwrite) {
    writeText(schemes(), "[Office]\r\n房间长=8.000000\r\n");
    open();
    act("set 287 12");
    for (const char* answer : {"no", "yes"}) {
        nameTheScheme("OFFICE");
        ui::queueAction(std::string("msgbox ") + answer);
        forget();
        act("click 409");
        EXPECT_TRUE(said("已经有这个方案名称,是否覆盖?"));
        EXPECT_EQ(entries(IDC_ORLUM_SCHEME), (std::vector<std::string>{"Office"}));
        EXPECT_EQ(sectionsOf(schemes()), (std::vector<std::string>{"Office"}));
        EXPECT_EQ(keyOf(schemes(), "Office", "房间长"), std::string(answer) == "yes" ? "12.000000" : "8.000000");
    }
}

TEST_F(LumenSchemes, SaveWithNothingSelectedAsksForAName) {
    open();
    ASSERT_TRUE(entries(IDC_ORLUM_SCHEME).empty());
    act("set 288 7");
    nameTheScheme("新方案");
    act("click 406");
    EXPECT_EQ(entries(IDC_ORLUM_SCHEME), (std::vector<std::string>{"新方案"}));
    EXPECT_EQ(keyOf(schemes(), "新方案", "房间宽"), "7.000000");
    // Cancelled, the name dialog changes nothing.
    dialog()->m_cmbScheme.SetCurSel(-1);
    ui::queueAction("click IDCANCEL");
    act("click 406");
    EXPECT_EQ(entries(IDC_ORLUM_SCHEME).size(), 1u);
}

TEST_F(LumenSchemes, DeletingLoadsTheFirstAndKeepsTheResults) {
    writeText(schemes(), kTwoSchemes);
    open();
    actAll({"select 388 乙", "set 287 9", "select 229 参考灯", "click 239"});
    ASSERT_EQ(text(IDC_ORLUM_COUNT), "7");
    // Asked and refused, nothing goes.
    ui::queueAction("msgbox no");
    act("click 407");
    EXPECT_EQ(entries(IDC_ORLUM_SCHEME).size(), 2u);
    ui::queueAction("msgbox yes");
    forget();
    act("click 407");
    EXPECT_TRUE(said("是否删除选择的方案?"));
    EXPECT_EQ(entries(IDC_ORLUM_SCHEME), (std::vector<std::string>{"甲"}));
    EXPECT_EQ(sectionsOf(schemes()), (std::vector<std::string>{"甲"}));
    EXPECT_EQ(selected(IDC_ORLUM_SCHEME), "甲");
    EXPECT_EQ(text(IDC_ORLUM_LENGTH), "8") << "the first scheme loaded";
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "7") << "and the results kept";
    // A scheme file gone: nothing is deleted, from the file or the list.
    std::filesystem::rename(schemes(), schemes() + ".away");
    ui::queueAction("msgbox yes");
    act("click 407");
    EXPECT_EQ(entries(IDC_ORLUM_SCHEME), (std::vector<std::string>{"甲"}));
    std::filesystem::rename(schemes() + ".away", schemes());
    // The only one: an empty list, nothing selected, the fields as they were.
    act("set 287 11");
    ui::queueAction("msgbox yes");
    act("click 407");
    EXPECT_TRUE(entries(IDC_ORLUM_SCHEME).empty());
    EXPECT_EQ(selected(IDC_ORLUM_SCHEME), "(none)");
    EXPECT_EQ(text(IDC_ORLUM_LENGTH), "11");
    // An empty list: 删除 asks nothing.
    forget();
    act("click 407");
    EXPECT_FALSE(said("是否删除"));
}

TEST_F(LumenSchemes, ASecondGroupOfNoneComesBackSwitchedOff) {
    writeText(schemes(), kTwoSchemes);
    open();
    // 甲 with a lamp in group 2, 乙 without.
    actAll({"select 231 T8直管荧光灯", "select 237 T8 58W", "click 406", "select 388 乙", "select 231 无", "click 406"});
    act("select 388 甲");
    EXPECT_EQ(selected(IDC_ORLUM_LAMP_NAME2), "T8直管荧光灯");
    EXPECT_EQ(selected(IDC_ORLUM_LAMP_MODEL2), "T8 58W");
    EXPECT_TRUE(enabled(IDC_ORLUM_FLUX2));
    EXPECT_EQ(text(IDC_ORLUM_FLUX2), "5200");
    act("select 388 乙");
    EXPECT_EQ(selected(IDC_ORLUM_LAMP_NAME2), "无");
    for (int id : {IDC_ORLUM_LAMP_MODEL2, IDC_ORLUM_LAMPS2, IDC_ORLUM_LAMPS_SPIN2, IDC_ORLUM_POWER2, IDC_ORLUM_FLUX2})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_EQ(keyOf(schemes(), "乙", "光源类型1"), "0");
    EXPECT_EQ(keyOf(schemes(), "甲", "灯型号1"), "2");
}

TEST_F(LumenSchemes, TheSavedStateHoldsItsThirtyFourKeys) {
    writeText(schemes(), kTwoSchemes);
    open();
    actAll({"set 287 12.5", "set 288 6", "set 216 70", "set 217 30", "set 262 20", "select 229 参考灯",
            "select 231 T8直管荧光灯", "select 237 T8 58W", "set 325 2", "set 273 2", "set 221 0.75", "click 239"});
    const std::string count = text(IDC_ORLUM_COUNT);
    ASSERT_NE(count, "0");
    const std::string name2 = std::to_string(dialog()->m_cmbLampType2.GetCurSel());
    const std::string name1 = std::to_string(dialog()->m_cmbLampType1.GetCurSel());
    const std::string lux = text(IDC_ORLUM_ACTUAL_LUX);
    dialog()->DestroyWindow();
    EXPECT_EQ(dialog(), nullptr);
    const struct {
        const char* key;
        const char* value;
    } stored[] = {{"单灯光通量1", "5200"},  {"单灯光通量", "3000"},    {"利用系数", "0.500000"},  {"地板面积", "75.000000"},
                  {"地板周长", "37.000000"}, {"墙面积", "103.600000"}, {"墙窗比", "20.000000"},   {"距高比", "0.000000"},
                  {"灯具数", count.c_str()}, {"照度标准", "100.000000"}, {"标准功率密度", "0.000000"},
                  {"减光系数", "0.750000"},  {"墙反射率", "30.000000"},  {"顶棚反射率", "70.000000"}, {"房间长", "12.500000"},
                  {"房间宽", "6.000000"},    {"房间高", "2.800000"},    {"利用系数表", "恒定50"},    {"灯具类型", ""},
                  {"灯具光源", ""},          {"光源类型1", name2.c_str()}, {"灯型号1", "2"},           {"灯数量", "1"},
                  {"灯数量1", "2"},          {"灯功率", "40"},          {"灯功率1", "58"},          {"镇流器功率", "0"},
                  {"镇流器功率1", "2"},      {"灯光通量", "3000"},      {"灯光通量1", "10400"},     {"当前方案名称", "甲"}};
    for (const auto& s : stored) EXPECT_EQ(setting("COrlumDlg", s.key), s.value) << vaelmor::gbkToUtf8(s.key);
    EXPECT_EQ(setting("COrlumDlg", "光源类型"), name1);
    EXPECT_EQ(setting("COrlumDlg", "灯型号"), "0");
    EXPECT_DOUBLE_EQ(std::stod(setting("COrlumDlg", "实际照度")), std::stod(lux));
    const std::string storedLux = setting("COrlumDlg", "实际照度");
    EXPECT_EQ(storedLux.size() - storedLux.find('.'), 7u) << storedLux << ": six decimals";
    int lines = 0;
    {
        const std::string ini = vaelmor::testing::readFile(settings());
        for (size_t at = ini.find("\n"); at != std::string::npos; at = ini.find("\n", at + 1)) ++lines;
    }
    EXPECT_EQ(lines, 35) << "the section line and 34 keys";

    // Opened again, the state comes back under the scheme: 甲 names only
    // its room length and table.
    open();
    EXPECT_EQ(text(IDC_ORLUM_LENGTH), "8");
    EXPECT_EQ(text(IDC_ORLUM_WIDTH), "6");
    EXPECT_EQ(text(IDC_ORLUM_CEILING), "70");
    EXPECT_EQ(text(IDC_ORLUM_WINDOW_RATIO), "20");
    EXPECT_EQ(text(IDC_ORLUM_MAINTENANCE), "0.75");
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "0") << "choosing the scheme cleared the results";
}

// A refused value is said where it is typed and the field keeps what it
// held: neither a scheme saved after it nor the state saved as the window
// goes holds it, and the outline goes with the window as ever.
TEST_F(LumenSchemes, ARefusedValueIsSavedNeitherInASchemeNorInTheState) {
    writeText(schemes(), kTwoSchemes);
    open();
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1000, 0, 0));
    OdDbBlockTableRecordPtr space = odreGetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId outline = space->appendOdDbEntity(line.get());
    dialog()->m_idRoom = outline;
    act("set 221 1.2");
    act("set 287 14");
    act("click 406");
    EXPECT_EQ(keyOf(schemes(), "甲", "房间长"), "14.000000");
    EXPECT_EQ(keyOf(schemes(), "甲", "减光系数"), "0.700000");
    act("set 221 0");
    dialog()->DestroyWindow();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(setting("COrlumDlg", "房间长"), "14.000000");
    EXPECT_EQ(setting("COrlumDlg", "减光系数"), "0.700000");
    EXPECT_TRUE(outline.isErased());
}

TEST_F(LumenSchemes, TheNameDialogRefusesAnEmptyNameAndIgnoresEnterAndEsc) {
    writeText(schemes(), kTwoSchemes);
    open();
    std::string preset, okTip, cancelTip;
    bool openAfterKeys = false, openAfterEmpty = false;
    ui::queueAction([&] {
        const HWND name = ui::findWindow(IDD_SCHEME_NAME);
        char text[128] = "";
        ::GetDlgItemTextA(name, IDC_SCHEME_NAME, text, sizeof text);
        preset = text;
        auto* dlg = static_cast<CSchemeNameDlg*>(CWnd::FromHandlePermanent(name));
        if (dlg) {
            CString tip;
            dlg->m_tooltip.GetText(tip, dlg->GetDlgItem(IDOK));
            okTip = tip.GetString();
            dlg->m_tooltip.GetText(tip, dlg->GetDlgItem(IDCANCEL));
            cancelTip = tip.GetString();
        }
    });
    ui::queueAction("key Enter 408");
    ui::queueAction("key Esc 408");
    ui::queueAction([&] { openAfterKeys = ui::findWindow(IDD_SCHEME_NAME) != nullptr; });
    ui::queueAction("set 408 ");
    ui::queueAction("click IDOK");
    ui::queueAction("msgbox ok");
    ui::queueAction([&] { openAfterEmpty = ui::findWindow(IDD_SCHEME_NAME) != nullptr; });
    // Blanks, which a script line cannot type.
    ui::queueAction([] { ::SetDlgItemTextA(ui::findWindow(IDD_SCHEME_NAME), IDC_SCHEME_NAME, "   "); });
    ui::queueAction("click IDOK");
    forget();
    act("click 409");
    EXPECT_EQ(preset, "甲") << "the selected scheme's name";
    EXPECT_EQ(okTip, "提交方案名称");
    EXPECT_EQ(cancelTip, "取消提交方案名称");
    EXPECT_TRUE(openAfterKeys);
    EXPECT_TRUE(said("方案名称不能为空"));
    EXPECT_TRUE(openAfterEmpty);
    // A name of blanks is taken as it is.
    EXPECT_EQ(entries(IDC_ORLUM_SCHEME).front(), "   ");
}
