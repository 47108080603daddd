// The table edit dialog opened by KPGnTb::OpenEditTbDlg on the host's main
// window and worked as a person works it: rows and columns deleted and
// undone three deep, inserted, moved and renumbered, a template saved and
// read back, the table drawn by dragging it into place, the workbook
// written, the ways out; the input dialog of a new column; pictures.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CDlgEditTable.h"
#include "DbLine.h"
#include "DbText.h"
#include "KPGnTb.h"
#include "dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/office/spreadsheet.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace ui = vaelmor::ui;
using acadutiltest::DialogSession;
using acadutiltest::Texts;
using acadutiltest::utf8;

namespace {

using Grid = std::vector<Texts>;

KpStTableSyl materialStyle() {
    KpStTableSyl s =
        acadutiltest::ordinaryStyle("材料表", "主要材料表", {{"序号", 15, 45}, {"名称", 40, 90}, {"规格", 30, 0}});
    s.m_nPageRows = 20;
    return s;
}

class EditTableDialog : public DialogSession {
protected:
    void SetUp() override {
        DialogSession::SetUp();
        for (int i = 1; i <= 5; ++i) {
            CString row;
            row.Format("%d$电缆%d$YJV-%d$", i, i, i);
            rows.Add(row);
        }
    }
    void TearDown() override {
        if (HWND w = window()) ::DestroyWindow(w);
        DialogSession::TearDown();
    }
    void open(KpStTableSyl style = materialStyle()) {
        ASSERT_EQ(KPGnTb::OpenEditTbDlg(style, rows, 2.0), 1) << printed();
        ASSERT_NE(window(), nullptr);
        ui::setTargetWindow(window());
    }
    static HWND window() { return ui::findWindow((UINT)IDD_EDIT_TABLE); }
    static CDlgEditTable* dialog() { return (CDlgEditTable*)CWnd::FromHandlePermanent(window()); }
    // Runs an action on the dialog.
    void act(const std::string& line) {
        ui::setTargetWindow(window());
        EXPECT_TRUE(ui::run(line)) << line << ": " << ui::lastError();
    }
    static Grid grid() {
        Grid g;
        CGridCtrl& c = *dialog()->m_pGrid;
        for (int r = 0; r < c.GetRowCount(); ++r) {
            Texts row;
            for (int col = 0; col < c.GetColumnCount(); ++col) row.emplace_back(c.GetItemText(r, col));
            g.push_back(row);
        }
        return g;
    }
    static Texts titlesHeld() {
        Texts t;
        for (INT_PTR i = 0; i < dialog()->m_style.m_arrColumns.GetSize(); ++i) t.emplace_back(dialog()->m_style.m_arrColumns[i]);
        return t;
    }
    static std::vector<double> widthsHeld() {
        std::vector<double> w;
        for (INT_PTR i = 0; i < dialog()->m_style.m_arrWidths.GetSize(); ++i) w.push_back(dialog()->m_style.m_arrWidths[i]);
        return w;
    }
    CStringArray rows;
};

}  // namespace

TEST_F(EditTableDialog, OpensOnTheHostsWindowWithTheStylesColumns) {
    open();
    EXPECT_EQ(::GetParent(window()) ? ::GetParent(window()) : ::GetWindow(window(), GW_OWNER),
              acedGetAcadFrame()->m_hWnd);
    EXPECT_EQ(acadutiltest::textOf(::GetDlgItem(window(), IDC_ET_HEAD_NAME)), "主要材料表");
    const Grid g = grid();
    ASSERT_EQ(g.size(), 6u);
    EXPECT_EQ(g[0], (Texts{"序号", "名称", "规格"}));
    EXPECT_EQ(g[5], (Texts{"5", "电缆5", "YJV-5"}));
    CGridCtrl& c = *dialog()->m_pGrid;
    EXPECT_EQ(c.GetColumnWidth(0), 45);
    EXPECT_EQ(c.GetColumnWidth(1), 90);
    EXPECT_EQ(c.GetColumnWidth(2), 40);
    EXPECT_EQ(c.GetFixedRowCount(), 1);
    EXPECT_EQ(c.GetFixedColumnCount(), 0);
    EXPECT_EQ(c.GetItemFormat(1, 1), (UINT)(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS));
    // The message 28929 is answered with 1.
    EXPECT_EQ(::SendMessageA(window(), 28929, 0, 0), 1);
    // Enter and Esc leave it open; the close box destroys it.
    act("enter");
    act("escape");
    ASSERT_NE(window(), nullptr);
    act("close");
    EXPECT_EQ(window(), nullptr);
}

TEST_F(EditTableDialog, ThreeDeletionsDeepAreUndone) {
    open();
    act("click 2002");
    act("click 2002");
    act("click 2002");
    act("click 2003");
    EXPECT_EQ(grid().size(), 3u);
    EXPECT_EQ(grid()[0], (Texts{"序号", "名称"}));
    EXPECT_EQ(titlesHeld(), (Texts{"序号", "名称"}));
    for (int i = 0; i < 4; ++i) act("click 222");
    const Grid g = grid();
    // The column and the last two rows come back; the first deleted row
    // (row 5) is gone for good, and the undo button goes grey.
    ASSERT_EQ(g.size(), 5u);
    EXPECT_EQ(g[0], (Texts{"序号", "名称", "规格"}));
    EXPECT_EQ(g[3], (Texts{"3", "电缆3", "YJV-3"}));
    EXPECT_EQ(g[4], (Texts{"4", "电缆4", "YJV-4"}));
    EXPECT_EQ(titlesHeld(), (Texts{"序号", "名称", "规格"}));
    EXPECT_EQ(widthsHeld(), (std::vector<double>{15, 40, 30}));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window(), IDC_ET_UNDO)));
    // The focused row goes, and the header row never.
    act("select 5901 2,1");
    act("click 2002");
    EXPECT_EQ(grid()[2], (Texts{"3", "电缆3", "YJV-3"}));
}

TEST_F(EditTableDialog, RowsAndColumnsInsertedMovedAndRenumbered) {
    open();
    // A column before the focused one, from the input dialog.
    act("select 5901 1,1");
    ui::queueAction("set 2018 \"  型号 \"");
    ui::queueAction("set 2019 55");
    ui::queueAction("click 2020");
    act("click 2005");
    EXPECT_EQ(grid()[0], (Texts{"序号", "型号", "名称", "规格"}));
    EXPECT_EQ(dialog()->m_pGrid->GetColumnWidth(1), 40);
    EXPECT_EQ(widthsHeld(), (std::vector<double>{15, 55, 40, 30}));
    // Moved right past 名称: the cells and the style go with it.
    act("select 5901 1,1");
    act("click 2015");
    EXPECT_EQ(grid()[0], (Texts{"序号", "名称", "型号", "规格"}));
    EXPECT_EQ(grid()[1], (Texts{"1", "电缆1", "", "YJV-1"}));
    EXPECT_EQ(titlesHeld(), (Texts{"序号", "名称", "型号", "规格"}));
    EXPECT_EQ(widthsHeld(), (std::vector<double>{15, 40, 55, 30}));
    EXPECT_EQ(dialog()->m_pGrid->GetFocusCell().col, 2);
    act("click 2014");
    EXPECT_EQ(grid()[0], (Texts{"序号", "型号", "名称", "规格"}));
    // Row 3 moved up twice: it leads; then no further.
    act("select 5901 3,0");
    act("click 2016");
    act("click 2016");
    EXPECT_EQ(grid()[1][0], "3");
    ui::queueAction("msgbox ok");
    act("click 2016");
    EXPECT_NE(printed().find(utf8("上移失败,此行不能上移!")), std::string::npos) << printed();
    // An empty row before the focus, then the numbers again.
    act("click 2004");
    EXPECT_EQ(grid()[1], (Texts{"", "", "", ""}));
    act("click 2017");
    act("click 224");
    const Grid g = grid();
    for (int r = 1; r < (int)g.size(); ++r) EXPECT_EQ(g[r][0], std::to_string(r));
    // The edges.
    act("select 5901 1,0");
    ui::queueAction("msgbox ok");
    act("click 2014");
    EXPECT_NE(printed().find(utf8("此列不能左移!")), std::string::npos);
    act("select 5901 1,3");
    ui::queueAction("msgbox ok");
    act("click 2015");
    EXPECT_NE(printed().find(utf8("此列不能右移!")), std::string::npos);
    act("select 5901 6,1");
    ui::queueAction("msgbox ok");
    act("click 2017");
    EXPECT_NE(printed().find(utf8("此行不能下移!")), std::string::npos);
    EXPECT_EQ(ui::queuedActions(), 0u);
}

TEST_F(EditTableDialog, TheInputDialogWantsATitleAndAWidthFrom1To1000) {
    open();
    std::string png;
    ui::queueAction([&] { png = acadutiltest::pictureOf(ui::findWindow((UINT)IDD_INPUT_DATA), "input-data-dialog"); });
    ui::queueAction("set 2018 \"   \"");
    ui::queueAction("click 2020");
    ui::queueAction("msgbox ok");
    ui::queueAction("set 2018 备注");
    ui::queueAction("set 2019 1001");
    ui::queueAction("click 2020");
    ui::queueAction("msgbox ok");
    ui::queueAction("click 2021");
    act("click 2005");
    EXPECT_NE(printed().find(utf8("请输入正确的数据!")), std::string::npos) << printed();
    EXPECT_EQ(grid()[0].size(), 3u) << "cancelled";
    EXPECT_EQ(ui::queuedActions(), 0u);
}

TEST_F(EditTableDialog, ATemplateSavesAndReadsBack) {
    open();
    act("cell 5901 2,1 \"电缆 乙\"");
    dialog()->m_pGrid->SetColumnWidth(1, 77);
    const std::string tpl = folder + "材料.tpl";
    ui::queueAction("file " + tpl);
    act("click 2010");
    const std::string text = vaelmor::testing::readFile(vaelmor::resolveWindowsPath(tpl));
    EXPECT_EQ(text.find("[材料表]"), 0u) << text;
    EXPECT_NE(text.find("[文件内容]"), std::string::npos) << text;
    EXPECT_NE(text.find("文本数目=5"), std::string::npos) << text;
    EXPECT_NE(text.find("文本1=2$电缆 乙$YJV-2$"), std::string::npos) << text;
    EXPECT_NE(text.find("显示宽度=45$77$40$"), std::string::npos) << text;
    EXPECT_NE(text.find("宽度=15.000000$40.000000$30.000000$"), std::string::npos) << text;

    // Fewer rows saved again: no row of the first save is left over.
    act("click 2002");
    act("click 2002");
    const Grid saved = grid();
    ASSERT_EQ(saved.size(), 4u);
    // The file dialog asks before replacing the file.
    ui::queueAction("file " + tpl);
    ui::queueAction("msgbox yes");
    act("click 2010");
    EXPECT_EQ(ui::queuedActions(), 0u) << printed();
    EXPECT_EQ(vaelmor::testing::readFile(vaelmor::resolveWindowsPath(tpl)).find("文本4="), std::string::npos) << vaelmor::gbkToUtf8(vaelmor::testing::readFile(vaelmor::resolveWindowsPath(tpl)));

    // Another table in the grid, then the template read back.
    act("click 2003");
    act("click 2002");
    ui::queueAction("file " + tpl);
    act("click 2011");
    const Grid g = grid();
    EXPECT_EQ(g, saved);
    EXPECT_EQ(g[0], (Texts{"序号", "名称", "规格"}));
    EXPECT_EQ(g[1], (Texts{"1", "电缆1", "YJV-1"}));
    EXPECT_EQ(dialog()->m_pGrid->GetColumnWidth(1), 77);
    // The drawing widths are the style's, not the pixels.
    EXPECT_EQ(widthsHeld(), (std::vector<double>{15, 40, 30}));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window(), IDC_ET_RENUMBER)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window(), IDC_ET_UNDO)));

    // A row too long to read back whole is refused and the file stays.
    const std::string before = vaelmor::testing::readFile(vaelmor::resolveWindowsPath(tpl));
    act("cell 5901 1,1 \"" + std::string(260, 'x') + "\"");
    ui::queueAction("msgbox ok");
    EXPECT_EQ(dialog()->SaveTemplate(tpl.c_str()), 0);
    EXPECT_EQ(vaelmor::testing::readFile(vaelmor::resolveWindowsPath(tpl)), before);
    // A file that is not there.
    ui::queueAction("msgbox ok");
    EXPECT_EQ(dialog()->ReadTemplate((folder + "没有.tpl").c_str()), 0);
    EXPECT_NE(printed().find(utf8("不能打开该文件")), std::string::npos);
}

TEST_F(EditTableDialog, ATemplateSavedOverAnotherHoldsThisTableAlone) {
    const std::string tpl = folder + "旧.tpl";
    vaelmor::testing::writeFile(vaelmor::resolveWindowsPath(tpl),
                                "[旧样式]\r\n材料表样式的名称=旧样式\r\n栏目=甲$乙$丙$丁$\r\n"
                                "[文件内容]\r\n文本数目=9\r\n文本8=旧行\r\n");
    open();
    ASSERT_EQ(dialog()->SaveTemplate(tpl.c_str()), 1);
    const std::string text = vaelmor::testing::readFile(vaelmor::resolveWindowsPath(tpl));
    EXPECT_EQ(text.find("旧"), std::string::npos) << vaelmor::gbkToUtf8(text);
    KpStTableSyl style;
    CStringArray rows;
    ASSERT_EQ(CDlgEditTable::ReadTemplateFile(tpl.c_str(), style, rows), 1);
    EXPECT_EQ(style.m_strName, CString("材料表"));
    EXPECT_EQ(rows.GetSize(), 5);

    // A save that cannot put the file in place leaves the old one whole.
    // The temporary folder is this test's own for the failed save, so that
    // what other tests running beside it make there is not counted.
    const std::string before = vaelmor::testing::readFile(vaelmor::resolveWindowsPath(tpl));
    const std::string ownTemp = vaelmor::testing::makeTempDir("tmp");
    const char* oldTemp = std::getenv("TMPDIR");
    const std::string restoreTemp = oldTemp ? oldTemp : "";
    setenv("TMPDIR", ownTemp.c_str(), 1);
    act("cell 5901 1,1 改了");
    vaelmor::win32::FailingRenames failing(EACCES);
    ui::queueAction("msgbox ok");
    EXPECT_EQ(dialog()->SaveTemplate(tpl.c_str()), 0);
    failing.end();
    EXPECT_EQ(vaelmor::testing::readFile(vaelmor::resolveWindowsPath(tpl)), before);
    EXPECT_NE(printed().find(utf8("模板没有保存")), std::string::npos) << printed();
    EXPECT_EQ(ui::queuedActions(), 0u);
    // No temporary file is left behind.
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    std::string listing;
    vaelmor::testing::runCommand("ls -A '" + vaelmor::resolveWindowsPath(temp) + "'", &listing);
    EXPECT_EQ(listing.find(".TMP"), std::string::npos) << listing;
    if (oldTemp) setenv("TMPDIR", restoreTemp.c_str(), 1);
    else unsetenv("TMPDIR");
}

TEST_F(EditTableDialog, TheTableIsDraggedIntoTheDrawingFromTheGrid) {
    open();
    act("cell 5901 1,1 改过的");
    int shown = -1;
    vaelmor::host::addCommand("T_EDITDRAW", "KPTABLETEST", [&] {
        ui::setTargetWindow(window());
        ui::run("click 2000");
        shown = ::IsWindowVisible(window()) ? 1 : 0;
    });
    vaelmor::host::runScript("T_EDITDRAW\n~10,10\n100,300\n");
    EXPECT_EQ(shown, 1) << "shown again after the drag";
    // The grid as it stands, at the scale given, its corner at the click.
    bool found = false;
    AcDbExtents lines;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->getModelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (OdDbObjectIteratorPtr it = space->newIterator(true, true); !it->done(); it->step()) {
        OdDbObjectPtr o = it->objectId().openObject();
        if (AcDbText* t = AcDbText::cast(o.get()).get()) found = found || t->textString().toNarrow() == "改过的";
        if (AcDbLine* l = AcDbLine::cast(o.get()).get()) {
            lines.addPoint(l->startPoint());
            lines.addPoint(l->endPoint());
        }
    }
    acdbClose(space);
    EXPECT_TRUE(found);
    EXPECT_NEAR(lines.minPoint().x, 100, 1e-9);
    EXPECT_NEAR(lines.maxPoint().y, 300, 1e-9);
    EXPECT_NEAR(lines.maxPoint().x, 100 + 2 * 85, 1e-9);
}

TEST_F(EditTableDialog, TheWorkbookHoldsTheGridAsText) {
    KpStTableSyl style = materialStyle();
    style.m_arrColumns[1] = "规格";
    style.m_strHeadName = "  ";
    open(style);
    act("cell 5901 1,1 \"it's \"quoted\"\"");
    const std::string book = folder + "材料.xlsx";
    ui::queueAction("file " + book);
    act("click 2001");
    vaelmor::office::Workbook w;
    std::string error;
    ASSERT_TRUE(w.load(vaelmor::resolveWindowsPath(book), error)) << error;
    const vaelmor::office::Worksheet& s = *w.sheets[0];
    // A header of blanks names no sheet.
    EXPECT_EQ(s.name, L"Sheet1");
    EXPECT_EQ(s.cell(1, 2)->value.text, L"规格");
    EXPECT_EQ(s.cell(1, 3)->value.text, L"规格2");
    EXPECT_EQ(s.cell(2, 2)->value.text, L"it's \"quoted\"");
    EXPECT_EQ(s.cell(2, 2)->value.kind, vaelmor::office::CellValue::Text);
    EXPECT_EQ(s.cell(2, 1)->value.kind, vaelmor::office::CellValue::Text) << "numbers stay texts";
    EXPECT_EQ(s.cell(2, 1)->value.text, L"1");
    EXPECT_EQ(dialog()->m_style.m_strHeadName, CString("  ")) << "the style keeps its header";
    // The grid's titles are told apart in the workbook only.
    EXPECT_EQ(grid()[0], (Texts{"序号", "规格", "规格"}));
    // The workbook is handed to the shell to open.
    EXPECT_NE(printed().find("xlsx"), std::string::npos) << printed();
}

TEST_F(EditTableDialog, APicture) {
    open();
    // The grid takes the place of its group box, which is not shown.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window(), IDC_ET_GRID_PLACE)));
    const std::string png = acadutiltest::pictureOf(window(), "edit-table-dialog");
    EXPECT_FALSE(png.empty());
}

TEST_F(EditTableDialog, AStyleWithoutATextHeightAndAHostWithoutAWindow) {
    const std::string file = folder + "styles.syl";
    KpStTableSyl s = materialStyle();
    s.m_dTextHeight = 0;
    ASSERT_EQ(s.writeDataToFile(file.c_str()), 1);
    ui::queueAction("msgbox ok");
    EXPECT_EQ(KPGnTb::OpenEditTbDlg(file.c_str(), "材料表", rows, 1.0), 0);
    EXPECT_EQ(window(), nullptr);
    // The record overload opens it all the same.
    EXPECT_EQ(KPGnTb::OpenEditTbDlg(s, rows, 1.0), 1);
    EXPECT_NE(window(), nullptr);
    ::DestroyWindow(window());
    EXPECT_EQ(ui::queuedActions(), 0u);
}

TEST(TemplateFile, ACountMistypedByHandReadsTheRowsThatAreThere) {
    const std::string dir = vaelmor::testing::makeTempDir("tpl");
    // The literals are the suite's code page, as its files are.
    auto windows = [&](const char* name) { return vaelmor::toWindowsPath(dir) + name; };
    auto write = [&](const char* name, const char* text) {
        vaelmor::testing::writeFile(vaelmor::resolveWindowsPath(windows(name)), text);
    };
    const std::string tpl = windows("手改.tpl");
    write("手改.tpl", "[表]\r\n材料表样式的名称=表\r\n栏目=序号$名称$\r\n"
                     "[文件内容]\r\n文本数目=2000000000\r\n"
                     "文本0=1$甲$\r\n文本1=2$乙$\r\n");
    KpStTableSyl style;
    CStringArray rows;
    ASSERT_EQ(CDlgEditTable::ReadTemplateFile(tpl.c_str(), style, rows), 1);
    ASSERT_LE(rows.GetSize(), 3);
    EXPECT_EQ(rows[0], CString("1$甲$"));
    EXPECT_EQ(rows[1], CString("2$乙$"));
    EXPECT_EQ(style.m_arrColumns.GetSize(), 2);
    EXPECT_EQ(style.m_arrWidths.GetSize(), 2) << "one width for each title";

    // A count below zero reads none; an empty first line and a file that
    // is not there read nothing.
    write("负.tpl", "[表]\r\n[文件内容]\r\n文本数目=-4\r\n文本0=x\r\n");
    ASSERT_EQ(CDlgEditTable::ReadTemplateFile(windows("负.tpl").c_str(), style, rows), 1);
    EXPECT_EQ(rows.GetSize(), 0);
    write("空.tpl", "\r\n[文件内容]\r\n文本数目=1\r\n文本0=x\r\n");
    EXPECT_EQ(CDlgEditTable::ReadTemplateFile(windows("空.tpl").c_str(), style, rows), 0);
    // "[]", the header a style without a name is saved under, is read.
    write("无名.tpl", "[]\r\n栏目=a$\r\n[文件内容]\r\n文本数目=1\r\n文本0=x\r\n");
    ASSERT_EQ(CDlgEditTable::ReadTemplateFile(windows("无名.tpl").c_str(), style, rows), 1);
    EXPECT_EQ(style.m_arrColumns.GetSize(), 1);
    EXPECT_EQ(rows.GetSize(), 1);

    // A name with brackets of its own reads back.
    KpStTableSyl bracketed = acadutiltest::ordinaryStyle("设备表[新]", "", {{"序号", 15, 40}});
    CStringArray one;
    one.Add("1$");
    ASSERT_EQ(CDlgEditTable::WriteTemplateFile(windows("括号.tpl").c_str(), bracketed, one), 1);
    ASSERT_EQ(CDlgEditTable::ReadTemplateFile(windows("括号.tpl").c_str(), style, rows), 1);
    EXPECT_EQ(style.m_strName, CString("设备表[新]"));
    EXPECT_EQ(style.m_arrColumns.GetSize(), 1);
    EXPECT_EQ(CDlgEditTable::ReadTemplateFile(windows("没有.tpl").c_str(), style, rows), -1);
}
