// The standard controls as a person and a program use them: edits held to
// their limit, styles and selection; list boxes with one or several
// selections and item data; editable combo boxes; three-state check boxes
// and radio groups; a simple combo box and a list box of several
// selections picked by plain clicks. The notifications they send are
// checked in order.
#include "ui_fixture.h"
#include "vaelmor/format.h"

namespace ui = vaelmor::ui;

namespace {

enum {
    IDD_STANDARD = 3004,
    IDC_NAME = 1301,
    IDC_NUMBER = 1302,
    IDC_NOTES = 1303,
    IDC_SINGLE = 1304,
    IDC_MULTI = 1305,
    IDC_COMBO = 1306,
    IDC_THREE = 1307,
    IDC_R1 = 1308,
    IDC_R2 = 1309,
    IDC_R3 = 1310,
    IDC_SIMPLE = 1311,
    IDC_PICKS = 1312,
};

void fillStandardControlsResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_STANDARD, "标准控件", 0, 0, 260, 170, WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(EDITTEXT(IDC_NAME, 7, 7, 80, 14, ES_AUTOHSCROLL))
                  .add(EDITTEXT(IDC_NUMBER, 95, 7, 40, 14, ES_NUMBER))
                  .add(EDITTEXT(IDC_NOTES, 7, 25, 128, 40, ES_MULTILINE | WS_VSCROLL))
                  .add(LISTBOX(IDC_SINGLE, 7, 70, 60, 50, LBS_SORT | LBS_NOTIFY | WS_VSCROLL))
                  .add(LISTBOX(IDC_MULTI, 75, 70, 60, 50, LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL)
                           .items({"一层", "二层", "三层", "四层"}))
                  .add(COMBOBOX(IDC_COMBO, 145, 7, 100, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL))
                  .add(AUTO3STATE("含应急", IDC_THREE, 145, 28, 60, 10))
                  .add(AUTORADIOBUTTON("一", IDC_R1, 145, 45, 30, 10, WS_GROUP))
                  .add(AUTORADIOBUTTON("二", IDC_R2, 145, 57, 30, 10))
                  .add(AUTORADIOBUTTON("三", IDC_R3, 145, 69, 30, 10))
                  .add(COMBOBOX(IDC_SIMPLE, 7, 125, 60, 40, CBS_SIMPLE | CBS_SORT))
                  .add(LISTBOX(IDC_PICKS, 75, 125, 60, 40, LBS_MULTIPLESEL | LBS_NOTIFY)
                           .items({"照明", "插座", "空调"}))
                  .add(DEFPUSHBUTTON("确定", IDOK, 203, 149, 50, 14)));
}

}  // namespace

VAELMOR_RESOURCES(fillStandardControlsResources)

namespace {

// Logs every notification of its controls as "id code".
class CStandardDlg : public CDialog {
public:
    CStandardDlg() : CDialog(IDD_STANDARD) {}
    std::vector<std::string> log;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (lParam) log.push_back(vaelmor::format("%d %d", (int)LOWORD(wParam), (int)HIWORD(wParam)));
        return CDialog::OnCommand(wParam, lParam);
    }
};

class StandardControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_STANDARD));
        dlg.ShowWindow(SW_SHOW);
        h = dlg.m_hWnd;
        dlg.log.clear();
    }
    void TearDown() override {
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
    CEdit& edit(int id) { return *(CEdit*)dlg.GetDlgItem(id); }
    CListBox& list(int id) { return *(CListBox*)dlg.GetDlgItem(id); }
    bool logged(int id, int code) {
        return std::find(dlg.log.begin(), dlg.log.end(), vaelmor::format("%d %d", id, code)) != dlg.log.end();
    }
    std::string text(int id) {
        CString s;
        dlg.GetDlgItemText(id, s);
        return s.GetString();
    }

    CStandardDlg dlg;
    HWND h = nullptr;
};

}  // namespace

TEST_F(StandardControlsTest, TypingIsHeldToTheLimitAndTheStyle) {
    edit(IDC_NAME).SetLimitText(5);
    ASSERT_TRUE(ui::setText(edit(IDC_NAME).m_hWnd, "荧光灯具"));
    // Two whole characters fit in five bytes; the third would be cut in half.
    EXPECT_EQ(text(IDC_NAME), "荧光");
    EXPECT_TRUE(logged(IDC_NAME, EN_MAXTEXT));
    EXPECT_TRUE(printedText("接受了")) << console();
    // A program is not held to the limit.
    dlg.SetDlgItemText(IDC_NAME, "荧光灯具");
    EXPECT_EQ(text(IDC_NAME), "荧光灯具");

    ASSERT_TRUE(ui::setText(edit(IDC_NUMBER).m_hWnd, "3a5"));
    EXPECT_EQ(text(IDC_NUMBER), "35");
    // A digits-only edit takes no sign, point or letter; the console names
    // what it refused, as the system's balloon tells a person.
    struct NumberCase {
        const char* typed;
        const char* kept;
        const char* refused;
    };
    const NumberCase numbers[] = {
        {"1e308", "1308", "不能接受的字符 “e”："},
        {"0x10", "010", "不能接受的字符 “x”："},
        {"-1", "1", "不能接受的字符 “-”："},
        {"2.5", "25", "不能接受的字符 “.”："},
        {"一2", "2", "不能接受的字符 “一”："},
    };
    for (const NumberCase& c : numbers) {
        printed.clear();
        ASSERT_TRUE(ui::setText(edit(IDC_NUMBER).m_hWnd, c.typed));
        EXPECT_EQ(text(IDC_NUMBER), c.kept) << c.typed;
        EXPECT_TRUE(printedText(c.refused)) << c.typed << ": " << console();
        EXPECT_TRUE(printedText((std::string("接受了 “") + c.kept + "”").c_str())) << c.typed << ": " << console();
    }
    printed.clear();
    ASSERT_TRUE(ui::setText(edit(IDC_NUMBER).m_hWnd, "42"));
    EXPECT_EQ(printed, "") << "nothing refused, nothing said";

    edit(IDC_NAME).SetReadOnly(TRUE);
    EXPECT_FALSE(ui::setText(edit(IDC_NAME).m_hWnd, "x"));
    EXPECT_EQ(text(IDC_NAME), "荧光灯具");
}

TEST_F(StandardControlsTest, MultiLineEditsKeepLinesAndSelection) {
    ASSERT_TRUE(ui::setText(edit(IDC_NOTES).m_hWnd, "第一行\n第二行"));
    CEdit& notes = edit(IDC_NOTES);
    EXPECT_EQ(text(IDC_NOTES), "第一行\r\n第二行");
    EXPECT_EQ(notes.GetLineCount(), 2);
    char line[32] = {};
    int n = notes.GetLine(1, line, sizeof line - 1);
    EXPECT_EQ(std::string(line, (size_t)n), "第二行");
    EXPECT_EQ(notes.LineIndex(1), 8);
    // Positions are bytes, and a selection never splits a character.
    notes.SetSel(2, 4);
    notes.ReplaceSel("1");
    EXPECT_EQ(text(IDC_NOTES), "第1行\r\n第二行");
    notes.SetSel(1, 1);
    int start = -1, end = -1;
    notes.GetSel(start, end);
    EXPECT_EQ(start % 2, 0);
    EXPECT_TRUE(logged(IDC_NOTES, EN_CHANGE));
}

TEST_F(StandardControlsTest, ListBoxesSortKeepDataAndSelectSeveral) {
    CListBox& single = list(IDC_SINGLE);
    for (const char* s : {"走廊", "B区", "a区", "办公室"}) single.SetItemData(single.AddString(s), (DWORD_PTR)strlen(s));
    CString first;
    single.GetText(0, first);
    EXPECT_STREQ(first, "a区");
    int at = single.FindStringExact(-1, "办公室");
    ASSERT_GE(at, 0);
    EXPECT_EQ(single.GetItemData(at), strlen("办公室"));
    ASSERT_TRUE(ui::select(single.m_hWnd, "走廊"));
    EXPECT_EQ(single.GetCurSel(), single.FindStringExact(-1, "走廊"));
    EXPECT_TRUE(logged(IDC_SINGLE, LBN_SELCHANGE));
    ASSERT_TRUE(ui::doubleClick(single.m_hWnd, "B区"));
    EXPECT_TRUE(logged(IDC_SINGLE, LBN_DBLCLK));

    CListBox& multi = list(IDC_MULTI);
    ASSERT_TRUE(ui::select(multi.m_hWnd, "二层"));
    ASSERT_TRUE(ui::toggle(multi.m_hWnd, "四层"));
    ASSERT_TRUE(ui::toggle(multi.m_hWnd, "#0"));
    int picked[4] = {};
    ASSERT_EQ(multi.GetSelCount(), 3);
    multi.GetSelItems(4, picked);
    EXPECT_EQ(std::vector<int>(picked, picked + 3), (std::vector<int>{0, 1, 3}));
    // A plain click starts the selection over.
    ASSERT_TRUE(ui::select(multi.m_hWnd, "三层"));
    EXPECT_EQ(multi.GetSelCount(), 1);
    EXPECT_EQ(multi.GetSel(2), 1);
}

TEST_F(StandardControlsTest, ListBoxScrollBarShowsOnlyWhenTheItemsDoNotFit) {
    CListBox& multi = list(IDC_MULTI);
    EXPECT_FALSE(multi.GetStyle() & WS_VSCROLL);
    for (int i = 5; i <= 20; ++i) multi.AddString(vaelmor::format("%d层", i).c_str());
    EXPECT_TRUE(multi.GetStyle() & WS_VSCROLL);
    // An item below the visible rows is scrolled to and clicked.
    ASSERT_TRUE(ui::select(multi.m_hWnd, "20层"));
    EXPECT_EQ(multi.GetSel(19), 1);
    EXPECT_GT(multi.GetTopIndex(), 0);
    EXPECT_EQ(multi.GetScrollPos(SB_VERT), multi.GetTopIndex());
    multi.ResetContent();
    EXPECT_FALSE(multi.GetStyle() & WS_VSCROLL);
    EXPECT_EQ(multi.GetTopIndex(), 0);
}

TEST_F(StandardControlsTest, EditableComboTypesAndPicks) {
    CComboBox& combo = *(CComboBox*)dlg.GetDlgItem(IDC_COMBO);
    combo.AddString("T5");
    combo.AddString("T8");
    combo.SetItemData(1, 58);
    ASSERT_TRUE(ui::setText(combo.m_hWnd, "T12"));
    EXPECT_EQ(text(IDC_COMBO), "T12");
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_TRUE(logged(IDC_COMBO, CBN_EDITCHANGE));
    EXPECT_TRUE(logged(IDC_COMBO, CBN_KILLFOCUS));
    dlg.log.clear();
    ASSERT_TRUE(ui::select(combo.m_hWnd, "T8"));
    EXPECT_EQ(text(IDC_COMBO), "T8");
    EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 58u);
    EXPECT_TRUE(logged(IDC_COMBO, CBN_SELCHANGE));
    EXPECT_EQ(combo.SelectString(-1, "t5"), 0);
    EXPECT_EQ(text(IDC_COMBO), "T5");
}

TEST_F(StandardControlsTest, SimpleComboShowsItsListAndPicksWithoutDroppingIt) {
    CComboBox& combo = *(CComboBox*)dlg.GetDlgItem(IDC_SIMPLE);
    for (const char* s : {"荧光灯", "LED", "金卤灯"}) combo.AddString(s);
    // Its list is always shown: the window keeps the template's height.
    CRect r;
    combo.GetWindowRect(&r);
    CRect templateRect(0, 0, 60, 40);
    dlg.MapDialogRect(&templateRect);
    EXPECT_EQ(r.Height(), templateRect.Height());
    EXPECT_FALSE(combo.GetDroppedState());
    ASSERT_TRUE(ui::select(combo.m_hWnd, "金卤灯"));
    EXPECT_EQ(text(IDC_SIMPLE), "金卤灯");
    EXPECT_EQ(combo.GetCurSel(), 1) << "sorted: LED, 金卤灯, 荧光灯";
    EXPECT_TRUE(logged(IDC_SIMPLE, CBN_SELCHANGE));
    EXPECT_FALSE(logged(IDC_SIMPLE, CBN_DROPDOWN));
    // Its edit takes typed text as a drop-down's does.
    ASSERT_TRUE(ui::setText(combo.m_hWnd, "吸顶灯"));
    EXPECT_EQ(text(IDC_SIMPLE), "吸顶灯");
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

TEST_F(StandardControlsTest, MultipleSelectionListTogglesWithPlainClicks) {
    CListBox& picks = list(IDC_PICKS);
    ASSERT_TRUE(ui::toggle(picks.m_hWnd, "照明"));
    ASSERT_TRUE(ui::toggle(picks.m_hWnd, "空调"));
    EXPECT_EQ(picks.GetSelCount(), 2);
    EXPECT_TRUE(logged(IDC_PICKS, LBN_SELCHANGE));
    // A second click takes an item out again; the others stay.
    ASSERT_TRUE(ui::toggle(picks.m_hWnd, "照明"));
    EXPECT_EQ(picks.GetSelCount(), 1);
    EXPECT_EQ(picks.GetSel(2), 1);
    // Selecting an item already chosen leaves it chosen.
    ASSERT_TRUE(ui::select(picks.m_hWnd, "空调"));
    ASSERT_TRUE(ui::select(picks.m_hWnd, "插座"));
    int chosen[3] = {};
    ASSERT_EQ(picks.GetSelItems(3, chosen), 2);
    EXPECT_EQ(std::vector<int>(chosen, chosen + 2), (std::vector<int>{1, 2}));
}

TEST_F(StandardControlsTest, ThreeStateBoxesCycleAndRadioGroupsKeepOne) {
    HWND three = dlg.GetDlgItem(IDC_THREE)->m_hWnd;
    std::vector<UINT> states;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ui::click(three));
        states.push_back(IsDlgButtonChecked(h, IDC_THREE));
    }
    EXPECT_EQ(states, (std::vector<UINT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));
    EXPECT_TRUE(logged(IDC_THREE, BN_CLICKED));

    dlg.CheckRadioButton(IDC_R1, IDC_R3, IDC_R3);
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_R1, IDC_R3), IDC_R3);
    ASSERT_TRUE(ui::check(dlg.GetDlgItem(IDC_R1)->m_hWnd, true));
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_R1, IDC_R3), IDC_R1);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_R3), (UINT)BST_UNCHECKED);
}

// MFC code casts the CWnd* of a control to its control class
// ((CEdit*)GetDlgItem(id)); the object it gets is of that class, and a
// window of no control class stays a plain CWnd.
TEST_F(StandardControlsTest, TheCwndOfAControlIsOfItsControlClass) {
    const struct { int id; CRuntimeClass* kind; } cases[] = {
        {IDC_NAME, RUNTIME_CLASS(CEdit)},      {IDC_SINGLE, RUNTIME_CLASS(CListBox)},
        {IDC_COMBO, RUNTIME_CLASS(CComboBox)}, {IDC_THREE, RUNTIME_CLASS(CButton)},
        {IDOK, RUNTIME_CLASS(CButton)},
    };
    for (const auto& c : cases) {
        CWnd* item = dlg.GetDlgItem(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_TRUE(item->IsKindOf(c.kind)) << c.id << " is a " << item->GetRuntimeClass()->m_lpszClassName;
    }
    CWnd* editOfCombo = dlg.GetDlgItem(IDC_COMBO)->GetWindow(GW_CHILD);
    ASSERT_NE(editOfCombo, nullptr);
    EXPECT_TRUE(editOfCombo->IsKindOf(RUNTIME_CLASS(CEdit)));
    EXPECT_STREQ(CWnd::FromHandle(GetDesktopWindow())->GetRuntimeClass()->m_lpszClassName, "CWnd");
}
