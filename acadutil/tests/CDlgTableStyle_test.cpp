// The table style dialog worked as a person works it, through
// KPGnTb::DlgDefineTableStyle: the style it opens on with its columns and
// one empty column after them, widths typed into the grid (the table width
// following as they are typed), saving, deleting, the use, form and
// details buttons, what OK hands back, and a picture of the dialog.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CDlgTableStyle.h"
#include "GridCellCombo.h"
#include "KPGnTb.h"
#include "dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;
using acadutiltest::comboItems;
using acadutiltest::DialogSession;
using acadutiltest::Texts;
using acadutiltest::textOf;
using acadutiltest::utf8;

namespace {

CDlgTableStyle* dialog() {
    return (CDlgTableStyle*)CWnd::FromHandlePermanent(ui::findWindow((UINT)IDD_TABLE_STYLE));
}

// What the dialog shows at one moment.
struct Shown {
    std::string name, headName, tableWidth, details, headRowLabel;
    Texts styles;
    int columns = 0;
    Texts numbers, titles, widths;
    std::vector<int> pixels;
    Texts titleOptions;
    DWORD titleStyle = 0;
    bool pageRowsShown = false;
    int windowHeight = 0;
    int form = -1, use = -1, language = -1;
    bool chinese = false, english = false;
};

ui::Action look(Shown& s) {
    return [&s] {
        CDlgTableStyle* d = dialog();
        s.name = textOf(d->GetDlgItem(IDC_TS_STYLE)->m_hWnd);
        s.styles = comboItems(d->GetDlgItem(IDC_TS_STYLE)->m_hWnd);
        s.headName = textOf(d->GetDlgItem(IDC_TS_HEAD_NAME)->m_hWnd);
        s.tableWidth = textOf(d->GetDlgItem(IDC_TS_TABLE_WIDTH)->m_hWnd);
        s.details = textOf(d->GetDlgItem(IDC_TS_DETAILS)->m_hWnd);
        s.headRowLabel = textOf(d->GetDlgItem(IDC_TS_HEAD_ROW_LABEL)->m_hWnd);
        s.pageRowsShown = d->GetDlgItem(IDC_TS_PAGE_ROWS)->IsWindowVisible();
        CGridCtrl& g = *d->m_pGrid;
        s.columns = g.GetColumnCount();
        s.numbers.clear();
        s.titles.clear();
        s.widths.clear();
        s.pixels.clear();
        for (int c = 1; c < g.GetColumnCount(); ++c) {
            s.numbers.emplace_back(g.GetItemText(0, c));
            s.titles.emplace_back(g.GetItemText(1, c));
            s.widths.emplace_back(g.GetItemText(2, c));
            s.pixels.push_back(g.GetColumnWidth(c));
        }
        s.titleOptions.clear();
        if (auto* combo = dynamic_cast<CGridCellCombo*>(g.GetCell(1, 1))) {
            for (INT_PTR i = 0; i < combo->GetOptions().GetSize(); ++i) s.titleOptions.emplace_back(combo->GetOptions()[i]);
            s.titleStyle = combo->GetStyle();
        }
        CRect r;
        d->GetWindowRect(&r);
        s.windowHeight = r.Height();
        s.form = d->m_nForm;
        s.use = d->m_nUse;
        s.language = d->m_nLanguage;
        s.chinese = d->IsDlgButtonChecked(IDC_TS_CHINESE) == BST_CHECKED;
        s.english = d->IsDlgButtonChecked(IDC_TS_ENGLISH) == BST_CHECKED;
    };
}

KpStTableSyl fourColumns() {
    KpStTableSyl s = acadutiltest::ordinaryStyle("设备表样式", "设备材料表",
                                                 {{"序号", 15, 50}, {"名称", 40, 0}, {"规格", 30, 60}, {"数量", 20, 70}});
    s.m_nUse = 1;
    s.m_nLanguage = 2;
    s.m_nDirection = 0;
    s.m_nPageRows = 18;
    return s;
}

class TableStyleDialog : public DialogSession {
protected:
    void SetUp() override {
        DialogSession::SetUp();
        styleFile = folder + "styles.syl";
        KpStTableSyl s = fourColumns();
        ASSERT_EQ(s.writeDataToFile(styleFile.c_str()), 1);
        // A second style; a header with blanks before it is none, one with
        // blanks after it is.
        std::string text = vaelmor::testing::readFile(linux(styleFile));
        text += "[材料]\r\n材料表样式的名称=材料\r\n  [前有空格]\r\n[后有空格]  \r\n";
        vaelmor::testing::writeFile(linux(styleFile), text);
    }
    static std::string linux(const std::string& windows) { return vaelmor::resolveWindowsPath(windows); }
    // The dialog run on a style name, as the library's callers run it.
    void run(CString& name, KpStTableSyl& style) { KPGnTb::DlgDefineTableStyle(style, name, styleFile.c_str()); }
    std::string styleFile;
};

}  // namespace

TEST_F(TableStyleDialog, OpensOnTheStyleWithOneEmptyColumnAfterItsColumns) {
    Shown shown;
    ui::queueAction(look(shown));
    ui::queueAction("click 203");
    CString name = "设备表样式";
    KpStTableSyl style;
    run(name, style);
    EXPECT_EQ(shown.name, "设备表样式");
    Texts styles = shown.styles;
    std::sort(styles.begin(), styles.end());
    Texts expected{"设备表样式", "材料", "后有空格"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(styles, expected);
    // The fixed column, four columns and an empty one.
    EXPECT_EQ(shown.columns, 6);
    EXPECT_EQ(shown.numbers, (Texts{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(shown.titles, (Texts{"序号", "名称", "规格", "数量", ""}));
    EXPECT_EQ(shown.widths, (Texts{"15", "40", "30", "20", "0"}));
    EXPECT_EQ(shown.pixels, (std::vector<int>{50, 40, 60, 70, 40}));
    EXPECT_EQ(shown.tableWidth, "105");
    EXPECT_EQ(shown.headName, "设备材料表");
    // The material use's titles, typed or chosen.
    EXPECT_EQ(shown.use, 1);
    ASSERT_FALSE(shown.titleOptions.empty());
    EXPECT_EQ(shown.titleOptions[5], "材料");
    EXPECT_EQ(shown.titleStyle & 3, (DWORD)CBS_DROPDOWN);
    EXPECT_EQ(shown.language, 2);
    EXPECT_TRUE(shown.chinese && shown.english);
    EXPECT_EQ(shown.details, ">>详细参数");
    // OK hands back the style as loaded.
    EXPECT_EQ(name, CString("设备表样式"));
    EXPECT_EQ(style.m_arrColumns.GetSize(), 4);
    EXPECT_EQ(style.m_nPageRows, 18);
}

TEST_F(TableStyleDialog, ColumnsOfNoWidthAreDroppedOnSaveAndTheWidthFollowsTheTyping) {
    Shown typed, saved;
    ui::queueAction("cell 5901 2,2 0");
    ui::queueAction("cell 5901 2,3 -5");
    ui::queueAction(look(typed));
    ui::queueAction("click 201");
    ui::queueAction(look(saved));
    ui::queueAction("click 203");
    CString name = "设备表样式";
    KpStTableSyl style;
    run(name, style);
    // 15 + 0 + (-5) + 20: the typed value counts whatever its sign.
    EXPECT_EQ(typed.tableWidth, "30");
    KpStTableSyl back;
    back.readDataFromFile(styleFile.c_str(), "设备表样式");
    ASSERT_EQ(back.m_arrColumns.GetSize(), 2);
    EXPECT_EQ(back.m_arrColumns[0], CString("序号"));
    EXPECT_EQ(back.m_arrColumns[1], CString("数量"));
    EXPECT_EQ(back.m_arrWidths[1], 20.0);
    EXPECT_EQ(back.m_arrShowWidths[0], 50);
    EXPECT_EQ(back.m_arrShowWidths[1], 70);
    EXPECT_EQ(back.m_nLanguage, 2);
    EXPECT_EQ(back.m_nDirection, 0);
    // OK hands back the record as saved.
    EXPECT_EQ(style.m_arrColumns.GetSize(), 2);
}

TEST_F(TableStyleDialog, OkWithoutSavingHandsBackTheStyleAsLoaded) {
    ui::queueAction("cell 5901 2,1 99");
    ui::queueAction("click 203");
    CString name = "设备表样式";
    KpStTableSyl style;
    run(name, style);
    ASSERT_EQ(style.m_arrWidths.GetSize(), 4);
    EXPECT_EQ(style.m_arrWidths[0], 15.0);

    // A name the file lacks: a default record with that name.
    ui::queueAction("click 203");
    CString missing = "没有";
    KpStTableSyl fresh;
    fresh.m_nPageRows = 5;
    run(missing, fresh);
    EXPECT_EQ(missing, CString("没有"));
    EXPECT_EQ(fresh.m_nForm, 0);
    EXPECT_EQ(fresh.m_nPageRows, 100);
    EXPECT_EQ(fresh.m_arrColumns.GetSize(), 0);

    // The close box: nothing handed back.
    ui::queueAction("close");
    CString kept = "设备表样式";
    KpStTableSyl untouched;
    untouched.m_nPageRows = 7;
    run(kept, untouched);
    EXPECT_EQ(untouched.m_nPageRows, 7);
}

TEST_F(TableStyleDialog, EnterAndEscapeDoNotCloseIt) {
    Shown after;
    ui::queueAction("enter");
    ui::queueAction("escape");
    ui::queueAction(look(after));
    ui::queueAction("click 203");
    CString name = "设备表样式";
    KpStTableSyl style;
    run(name, style);
    EXPECT_EQ(after.name, "设备表样式") << "still open after Enter and Esc";
}

TEST_F(TableStyleDialog, SavingANewNameAndDeleting) {
    Shown afterSave, afterDelete;
    ui::queueAction("set 200 新样式");
    ui::queueAction("click 201");
    ui::queueAction(look(afterSave));
    // An empty name is refused.
    ui::queueAction("set 200 \"\"");
    ui::queueAction("click 201");
    ui::queueAction("msgbox ok");
    ui::queueAction("click 202");
    ui::queueAction("msgbox ok");
    // Deleting the loaded style: asked; No keeps it, Yes removes it.
    ui::queueAction("set 200 设备表样式");
    ui::queueAction("click 202");
    ui::queueAction("msgbox no");
    ui::queueAction("click 202");
    ui::queueAction("msgbox yes");
    ui::queueAction(look(afterDelete));
    ui::queueAction("click 203");
    CString name = "设备表样式";
    KpStTableSyl style;
    run(name, style);
    // Saved, but not listed until the dialog opens again.
    KpStTableSyl saved;
    saved.readDataFromFile(styleFile.c_str(), "新样式");
    EXPECT_EQ(saved.m_strName, CString("新样式"));
    EXPECT_EQ(saved.m_arrColumns.GetSize(), 4);
    EXPECT_EQ(std::count(afterSave.styles.begin(), afterSave.styles.end(), "新样式"), 0);
    EXPECT_NE(printed().find(utf8("请输入样式名!")), std::string::npos) << printed();
    EXPECT_NE(printed().find(utf8("您是否确定要删除此样式?")), std::string::npos) << printed();
    // The deleted style's section is gone and the first one left is loaded.
    CStringArray names;
    KPGnTb::GetStyleName(names, styleFile.c_str(), -1);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) EXPECT_NE(names[i], CString("设备表样式"));
    EXPECT_EQ(std::count(afterDelete.styles.begin(), afterDelete.styles.end(), "设备表样式"), 0);
    EXPECT_EQ(afterDelete.name, afterDelete.styles.front());
    EXPECT_EQ(ui::queuedActions(), 0u);
}

// Page rows and row heights no table can be drawn with are refused when
// the style is saved, with the range, and nothing is written.
TEST_F(TableStyleDialog, SizesNoTableCanBeDrawnWithAreRefusedOnSave) {
    const std::string before = vaelmor::testing::readFile(linux(styleFile));
    const struct {
        int control;
        const char* typed;
        const char* range;
    } cases[] = {
        {IDC_TS_PAGE_ROWS, "2147483647", "请输入一个介于 2 和 1000 之间的整数。"},
        {IDC_TS_BODY_ROW, "0.001", "请输入一个介于 1 和 1000 之间的数字。"},
        {IDC_TS_TEXT_HEIGHT, "1e308", "请输入一个介于 0.001 和 1000 之间的数字。"},
    };
    for (const auto& c : cases) {
        ui::queueAction("set " + std::to_string(c.control) + " " + c.typed);
        ui::queueAction("click 201");
        ui::queueAction("msgbox ok");
        ui::queueAction("set " + std::to_string(c.control) + " 8");
    }
    ui::queueAction("click 203");
    CString name = "设备表样式";
    KpStTableSyl style;
    run(name, style);
    for (const auto& c : cases) EXPECT_NE(printed().find(utf8(c.range)), std::string::npos) << c.typed << printed();
    EXPECT_EQ(vaelmor::testing::readFile(linux(styleFile)), before);
    EXPECT_EQ(ui::queuedActions(), 0u);
}

TEST_F(TableStyleDialog, UseFormAndColumnButtons) {
    Shown cable, a4, inserted, deleted;
    ui::queueAction("click 242");
    ui::queueAction(look(cable));
    ui::queueAction("click 250");
    ui::queueAction(look(a4));
    // A column after the focused one: the focus on column 2.
    ui::queueAction("select 5901 1,2");
    ui::queueAction("click 204");
    ui::queueAction(look(inserted));
    ui::queueAction("click 208");
    ui::queueAction(look(deleted));
    ui::queueAction("click 203");
    CString name = "设备表样式";
    KpStTableSyl style;
    run(name, style);
    ASSERT_FALSE(cable.titleOptions.empty());
    EXPECT_EQ(cable.titleOptions[0], "电缆编号");
    EXPECT_EQ(cable.use, 2);
    EXPECT_EQ(a4.form, 0);
    EXPECT_EQ(a4.headRowLabel, "表头栏高");
    EXPECT_FALSE(a4.pageRowsShown);
    EXPECT_EQ(inserted.columns, 7);
    EXPECT_EQ(inserted.titles, (Texts{"序号", "名称", "", "规格", "数量", ""}));
    EXPECT_EQ(inserted.numbers, (Texts{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(deleted.columns, 6);
}

TEST_F(TableStyleDialog, TheDetailsStateIsKeptBesideTheStyleFile) {
    Shown first, hidden;
    ui::queueAction(look(first));
    ui::queueAction("click 244");
    ui::queueAction(look(hidden));
    ui::queueAction("click 203");
    CString name = "设备表样式";
    KpStTableSyl style;
    run(name, style);
    EXPECT_EQ(hidden.details, ">>详细参数");
    EXPECT_LT(hidden.windowHeight, first.windowHeight);
    const std::string settings = vaelmor::testing::readFile(linux(folder + "TbStyle.ini"));
    EXPECT_NE(settings.find("表格界面形式=0"), std::string::npos) << settings;

    // The next run, for any style file of the folder, starts compact.
    Shown next;
    ui::queueAction(look(next));
    ui::queueAction("click 203");
    KPGnTb::DlgDefineTableStyle(style, name, (folder + "other.syl").c_str());
    EXPECT_EQ(next.windowHeight, hidden.windowHeight);
    EXPECT_EQ(next.details, ">>详细参数");
}

TEST_F(TableStyleDialog, APicture) {
    std::string png;
    ui::queueAction([&] { png = acadutiltest::pictureOf(dialog()->m_hWnd, "table-style-dialog"); });
    ui::queueAction("click 203");
    CString name = "设备表样式";
    KpStTableSyl style;
    run(name, style);
    EXPECT_FALSE(png.empty());
}
