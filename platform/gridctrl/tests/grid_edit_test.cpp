// Editing the grid in a dialog as a person does, through the UI driver:
// the begin and end notifications with their cell, the parent refusing an
// edit, Escape, Tab and the focus going elsewhere, the combo pick with the
// message it posts, what is typed reported as it is typed, clicks and
// selections, and the actions the driver refuses.
#include <algorithm>

#include "grid_dialog.h"
#include "vaelmor/codepage.h"
#include "vaelmor/gridctrl/griddriver.h"

namespace ui = vaelmor::ui;

namespace {

void pressKey(HWND window, int vk) {
    ::PostMessage(window, WM_KEYDOWN, vk, 1);
    ui::pumpMessages();
}

}  // namespace

using GridEdit = GridDialogTest;

TEST_F(GridEdit, TheDriverTypesIntoACellBetweenTheBeginAndEndNotifications) {
    std::string error;
    ASSERT_TRUE(ui::setCellText(gridWnd, 2, 1, "1500", error)) << vaelmor::gbkToUtf8(error);
    EXPECT_EQ(grid->GetItemText(2, 1), "1500");
    int begin = logIndex("begin 2,1"), end = logIndex("end 2,1 1500");
    ASSERT_GE(begin, 0);
    ASSERT_GT(end, begin);
    // Every character was reported as it was typed, the last one before the end.
    auto typing = logged("typing");
    ASSERT_EQ(typing.size(), 4u);
    EXPECT_EQ(typing.back(), "typing 2,1 1500");
    EXPECT_LT(logIndex("typing 2,1 1500"), end);
    EXPECT_EQ(grid->GetEditWnd(), nullptr);
    EXPECT_EQ(::GetFocus(), gridWnd);
    EXPECT_TRUE(grid->GetModified(2, 1));

    // The same through an action line, with a text of blanks and Chinese.
    ui::setTargetWindow(dlg.m_hWnd);
    EXPECT_TRUE(ui::run("cell 55586 3,0 \"应急 照明\""));
    ui::setTargetWindow(nullptr);
    EXPECT_EQ(grid->GetItemText(3, 0), "应急 照明");
    EXPECT_GE(logIndex("end 3,0 应急 照明"), 0);
}

TEST_F(GridEdit, TheParentCanRefuseTheBeginOrTheEndOfAnEdit) {
    struct Case {
        bool refuseBegin, refuseEnd;
        bool ended;
    };
    const Case cases[] = {{true, false, false}, {false, true, true}};
    for (const auto& c : cases) {
        dlg.log.clear();
        dlg.refuseBegin = c.refuseBegin;
        dlg.refuseEnd = c.refuseEnd;
        std::string error;
        EXPECT_TRUE(ui::setCellText(gridWnd, 1, 1, "999", error)) << vaelmor::gbkToUtf8(error);
        EXPECT_EQ(grid->GetItemText(1, 1), "1200") << c.refuseBegin;
        EXPECT_GE(logIndex("begin 1,1"), 0);
        // The end handler reads the new text; refused, the cell takes the old one back.
        EXPECT_EQ(logIndex("end 1,1 999") >= 0, c.ended) << c.refuseBegin;
        EXPECT_EQ(grid->GetEditWnd(), nullptr);
        EXPECT_FALSE(grid->GetModified(1, 1));
    }
}

TEST_F(GridEdit, EscapeTabAndTheFocusLeavingEndTheEdit) {
    std::string error;
    // Escape: the old text stays and the parent hears of no end.
    ASSERT_TRUE(ui::clickCell(gridWnd, 1, 0, ui::ItemClick::Select, error));
    ASSERT_TRUE(ui::clickCell(gridWnd, 1, 0, ui::ItemClick::Select, error));
    CWnd* editor = grid->GetEditWnd();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(::GetFocus(), editor->GetSafeHwnd());
    ::PostMessage(editor->GetSafeHwnd(), WM_CHAR, 'X', 1);
    pressKey(editor->GetSafeHwnd(), VK_ESCAPE);
    EXPECT_EQ(grid->GetItemText(1, 0), "HL1");
    EXPECT_TRUE(logged("end").empty());
    EXPECT_EQ(grid->GetEditWnd(), nullptr);

    // Tab: the text is taken and the focus moves to the next cell.
    ASSERT_TRUE(ui::clickCell(gridWnd, 1, 0, ui::ItemClick::Select, error));
    editor = grid->GetEditWnd();
    ASSERT_NE(editor, nullptr);
    ::SendMessage(editor->GetSafeHwnd(), EM_SETSEL, 0, -1);
    ::PostMessage(editor->GetSafeHwnd(), WM_CHAR, 'W', 1);
    pressKey(editor->GetSafeHwnd(), VK_TAB);
    EXPECT_EQ(grid->GetItemText(1, 0), "W");
    EXPECT_EQ(grid->GetFocusCell(), CCellID(1, 1));

    // A click on another cell ends the edit before the click moves the focus.
    dlg.log.clear();
    ASSERT_TRUE(ui::clickCell(gridWnd, 1, 1, ui::ItemClick::Select, error));
    editor = grid->GetEditWnd();
    ASSERT_NE(editor, nullptr);
    ::SendMessage(editor->GetSafeHwnd(), EM_SETSEL, 0, -1);
    ::PostMessage(editor->GetSafeHwnd(), WM_CHAR, '7', 1);
    ui::pumpMessages();
    ASSERT_TRUE(ui::clickCell(gridWnd, 3, 0, ui::ItemClick::Select, error));
    EXPECT_EQ(grid->GetItemText(1, 1), "7");
    int end = logIndex("end 1,1 7"), changing = logIndex("selchanging 3,0");
    ASSERT_GE(end, 0);
    EXPECT_LT(end, changing);
    EXPECT_EQ(grid->GetFocusCell(), CCellID(3, 0));
}

TEST_F(GridEdit, ACharacterTypedOnTheFocusCellStartsItsNewText) {
    std::string error;
    ASSERT_TRUE(ui::clickCell(gridWnd, 2, 0, ui::ItemClick::Select, error));
    ::PostMessage(gridWnd, WM_CHAR, 'Z', 1);
    ui::pumpMessages();
    CWnd* editor = grid->GetEditWnd();
    ASSERT_NE(editor, nullptr);
    CString text;
    editor->GetWindowText(text);
    EXPECT_EQ(text, "Z");
    pressKey(editor->GetSafeHwnd(), VK_RETURN);
    EXPECT_EQ(grid->GetItemText(2, 0), "Z");
    EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 0));
}

TEST_F(GridEdit, AComboPickPostsTheCellAfterItsTextChanged) {
    std::string error;
    ASSERT_TRUE(ui::pickCellEntry(gridWnd, 3, 2, "YJV", error)) << vaelmor::gbkToUtf8(error);
    EXPECT_EQ(grid->GetItemText(3, 2), "YJV");
    int end = logIndex("end 3,2 YJV"), picked = logIndex("picked 3,2 w=0 YJV");
    ASSERT_GE(end, 0) << ::testing::PrintToString(dlg.log);
    ASSERT_GT(picked, end) << ::testing::PrintToString(dlg.log);
    EXPECT_EQ(logged("picked").size(), 1u);
    // The list gave the focus back to the grid.
    EXPECT_EQ(::GetFocus(), gridWnd);
    EXPECT_EQ(grid->GetEditWnd(), nullptr);

    // An editable combo cell through an action line: the same message, the
    // second entry of its list.
    ui::setTargetWindow(dlg.m_hWnd);
    EXPECT_TRUE(ui::run("pick 55586 1,3 #1"));
    ui::setTargetWindow(nullptr);
    EXPECT_EQ(grid->GetItemText(1, 3), "L2");
    EXPECT_GT(logIndex("picked 1,3 w=0 L2"), logIndex("end 1,3 L2"));
}

TEST_F(GridEdit, TextTypedIntoAComboCellIsNoPick) {
    // An editable list takes typed text; a list of choices keeps the
    // cell's text when nothing is chosen.
    std::string error;
    ASSERT_TRUE(ui::setCellText(gridWnd, 2, 3, "L1L2", error)) << vaelmor::gbkToUtf8(error);
    EXPECT_EQ(grid->GetItemText(2, 3), "L1L2");
    EXPECT_GE(logIndex("end 2,3 L1L2"), 0);
    grid->SetItemText(3, 2, "VV");
    ASSERT_TRUE(ui::clickCell(gridWnd, 3, 2, ui::ItemClick::Select, error));
    ASSERT_TRUE(ui::clickCell(gridWnd, 3, 2, ui::ItemClick::Select, error));
    CWnd* list = grid->GetEditWnd();
    ASSERT_NE(list, nullptr);
    pressKey(list->GetSafeHwnd(), VK_TAB);
    EXPECT_EQ(grid->GetItemText(3, 2), "VV");
    EXPECT_EQ(grid->GetFocusCell(), CCellID(3, 3));
    EXPECT_TRUE(logged("picked").empty()) << ::testing::PrintToString(dlg.log);
}

TEST_F(GridEdit, ACellScrolledOutOfViewIsScrolledToForThePick) {
    grid->SetRowCount(301);
    grid->SetCellType(300, 2, RUNTIME_CLASS(CGridCellCombo));
    CStringArray wires;
    wires.Add("BV");
    wires.Add("BVR");
    static_cast<CGridCellCombo*>(grid->GetCell(300, 2))->SetOptions(wires);
    std::string error;
    EXPECT_FALSE(grid->IsCellVisible(300, 2));
    // A cell out of view still has its place and size.
    CRect away, client;
    EXPECT_TRUE(grid->GetCellRect(300, 2, &away));
    grid->GetClientRect(&client);
    EXPECT_GE(away.top, client.bottom);
    EXPECT_EQ(away.Height(), grid->GetRowHeight(300));
    EXPECT_EQ(away.Width(), grid->GetColumnWidth(2));
    ASSERT_TRUE(ui::pickCellEntry(gridWnd, 300, 2, "BVR", error)) << vaelmor::gbkToUtf8(error);
    EXPECT_TRUE(grid->IsCellVisible(300, 2));
    EXPECT_GE(logIndex("picked 300,2 w=0 BVR"), 0) << ::testing::PrintToString(dlg.log);
}

TEST_F(GridEdit, ClicksAndSelectionsAreTheUsersAndNotified) {
    std::string error;
    ASSERT_TRUE(ui::clickCell(gridWnd, 2, 1, ui::ItemClick::Select, error));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"selchanging 2,1", "selchanged 2,1", "click 2,1"}));
    EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 1));
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(2, 1, 2, 1));

    // The title row is clicked too (the dialogs ignore row 0); a double click
    // and a right click come as their own notifications.
    dlg.log.clear();
    ASSERT_TRUE(ui::clickCell(gridWnd, 0, 3, ui::ItemClick::Select, error));
    EXPECT_EQ(logged("click"), (std::vector<std::string>{"click 0,3"}));
    dlg.log.clear();
    ASSERT_TRUE(ui::clickCell(gridWnd, 3, 0, ui::ItemClick::Right, error));
    EXPECT_EQ(logged("rclick"), (std::vector<std::string>{"rclick 3,0"}));
    ASSERT_TRUE(ui::clickCell(gridWnd, 3, 1, ui::ItemClick::Double, error));
    EXPECT_EQ(logged("dblclk"), (std::vector<std::string>{"dblclk 3,1"}));
    EXPECT_TRUE(grid->IsItemEditing(3, 1));
    pressKey(grid->GetEditWnd()->GetSafeHwnd(), VK_ESCAPE);

    // Ctrl and a click in each of two rows: two cells, as the swap of
    // circuits takes them; a drag selects a range.
    ASSERT_TRUE(ui::clickCell(gridWnd, 1, 0, ui::ItemClick::Select, error));
    ASSERT_TRUE(ui::clickCell(gridWnd, 3, 0, ui::ItemClick::Toggle, error));
    EXPECT_EQ(grid->GetSelectedCount(), 2);
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(1, 0, 3, 0));
    ASSERT_TRUE(ui::selectCells(gridWnd, 1, 0, 3, 2, error)) << vaelmor::gbkToUtf8(error);
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(1, 0, 3, 2));
    EXPECT_EQ(grid->GetSelectedCount(), 9);
    EXPECT_EQ(grid->GetEditWnd(), nullptr);

    // In list mode a click selects the row; the action line takes a range.
    grid->SetListMode(TRUE);
    ASSERT_TRUE(ui::clickCell(gridWnd, 2, 1, ui::ItemClick::Select, error));
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(2, 0, 2, 3));
    ui::setTargetWindow(dlg.m_hWnd);
    EXPECT_TRUE(ui::run("select 55586 1,0-2,0"));
    ui::setTargetWindow(nullptr);
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(1, 0, 2, 3));
}

TEST_F(GridEdit, TheKeysMoveTheFocusAndTheSelection) {
    std::string error;
    ASSERT_TRUE(ui::clickCell(gridWnd, 1, 1, ui::ItemClick::Select, error));
    ui::setTargetWindow(dlg.m_hWnd);
    EXPECT_TRUE(ui::run("key down 55586"));
    EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 1));
    EXPECT_TRUE(ui::run("key shift+right 55586"));
    EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 2));
    EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(2, 1, 2, 2));
    EXPECT_TRUE(ui::run("key up 55586"));
    EXPECT_TRUE(ui::run("key up 55586"));
    // Never into the title row.
    EXPECT_EQ(grid->GetFocusCell(), CCellID(1, 2));
    ui::setTargetWindow(nullptr);
}

TEST_F(GridEdit, TheDriverRefusesWhatAPersonCouldNotDo) {
    grid->SetItemState(2, 1, GVIS_READONLY);
    struct Case {
        const char* line;
        const char* reason;     // part of the message
    };
    const Case cases[] = {
        {"cell 55586 2,1 5", "不能编辑"},
        {"cell 55586 0,1 5", "不能编辑"},
        {"cell 55586 9,1 5", "没有单元格 (9,1)"},
        {"cell 55586 1,2 BV", "下拉列表"},
        {"cell 55586 a,b x", "行,列"},
        {"pick 55586 1,0 HL1", "不是下拉单元格"},
        {"pick 55586 1,2 VV", "没有选项"},
        {"dblclick 55586 1", "行,列"},
        {"cell 4444 1,1 x", "没有表格"},
    };
    ui::setTargetWindow(dlg.m_hWnd);
    for (const auto& c : cases) {
        dlg.log.clear();
        EXPECT_FALSE(ui::run(c.line)) << c.line;
        EXPECT_NE(ui::lastError().find(c.reason), std::string::npos)
            << c.line << ": " << vaelmor::gbkToUtf8(ui::lastError());
        EXPECT_TRUE(logged("begin").empty()) << c.line;
    }
    ui::setTargetWindow(nullptr);
    EXPECT_EQ(grid->GetItemText(2, 1), "800");
    grid->SetEditable(FALSE);
    std::string error;
    EXPECT_FALSE(ui::setCellText(gridWnd, 1, 0, "x", error));
}

TEST_F(GridEdit, TheDriverPrintsTheGridAndACell) {
    grid->SetFocusCell(2, 1);
    grid->SetSelectedRange(2, 0, 3, 1);
    ui::setTargetWindow(dlg.m_hWnd);
    EXPECT_TRUE(ui::run("print"));
    EXPECT_TRUE(ui::run("cell 55586 1,0"));
    ui::setTargetWindow(nullptr);
    std::string out = vaelmor::gbkToUtf8(printed);
    EXPECT_NE(printed.find("4 行 4 列（固定 1 行 0 列），焦点 (2,1)，选中 (2,0)-(3,1) 共 4 格"), std::string::npos) << out;
    EXPECT_NE(printed.find("“HL1”"), std::string::npos) << out;
}

namespace {

enum { IDD_TEMPLATEGRID = 3102, IDC_TEMPLATEGRID = 1200 };

void fillTemplateResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_TEMPLATEGRID, "模板表格", 0, 0, 200, 100, WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(CONTROL("", IDC_TEMPLATEGRID, GRIDCTRL_CLASSNAME, WS_BORDER | WS_TABSTOP, 4, 4, 192, 80)));
}

}  // namespace

VAELMOR_RESOURCES(fillTemplateResources)

namespace {

// A grid placed by the dialog template and attached by data exchange.
class CTemplateGridDlg : public CDialog {
public:
    CTemplateGridDlg() : CDialog(IDD_TEMPLATEGRID) {}
    CGridCtrl m_grid{3, 2, 1, 0};

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_GridControl(pDX, IDC_TEMPLATEGRID, m_grid);
    }
};

}  // namespace

TEST(GridTemplate, AGridOfTheTemplateIsAttachedAndDrivenLikeACreatedOne) {
    CTemplateGridDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEMPLATEGRID));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_EQ(dlg.m_grid.GetSafeHwnd(), dlg.GetDlgItem(IDC_TEMPLATEGRID)->GetSafeHwnd());
    // It writes in the dialog's font.
    LOGFONT dialogFont{}, gridFont{};
    ::GetObject((HFONT)dlg.SendMessage(WM_GETFONT), sizeof dialogFont, &dialogFont);
    ::GetObject((HFONT)dlg.m_grid.SendMessage(WM_GETFONT), sizeof gridFont, &gridFont);
    EXPECT_EQ(gridFont.lfHeight, dialogFont.lfHeight);
    EXPECT_STREQ(gridFont.lfFaceName, dialogFont.lfFaceName);
    std::string error;
    EXPECT_TRUE(ui::setCellText(dlg.m_grid.GetSafeHwnd(), 2, 1, "终端箱", error)) << vaelmor::gbkToUtf8(error);
    EXPECT_EQ(dlg.m_grid.GetItemText(2, 1), "终端箱");
    dlg.DestroyWindow();
    ui::pumpMessages();
}
