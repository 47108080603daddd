// The sample dialog driven as a person would drive it: handlers run for
// clicks, typing and picks; data exchange both ways with its refusals;
// modal dialogs ended by the driver, by Enter and Escape, and by nobody.
#include "sample_dialog.h"
#include "ui_fixture.h"

namespace ui = vaelmor::ui;

namespace {

class SampleDialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
        dlg.ShowWindow(SW_SHOW);
        h = dlg.m_hWnd;
    }
    void TearDown() override {
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
    HWND control(const char* name) { return ui::findControl(h, name); }

    CSampleDlg dlg;
    HWND h = nullptr;
};

}  // namespace

TEST_F(SampleDialogTest, InitialDataReachesTheControls) {
    char text[64];
    GetDlgItemTextA(h, IDC_HEIGHT, text, sizeof text);
    EXPECT_STREQ(text, "2.8");
    EXPECT_EQ(GetDlgItemInt(h, IDC_COUNT, nullptr, TRUE), 4u);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_RECT), (UINT)BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_AUTONUMBER), (UINT)BST_CHECKED);
    GetDlgItemTextA(h, IDC_MODEL, text, sizeof text);
    EXPECT_STREQ(text, "金卤灯");
    // The init data of the template filled the list box.
    EXPECT_EQ(SendDlgItemMessageA(h, IDC_ROOMS, LB_GETCOUNT, 0, 0), 3);
    // Setting the texts while the data went in told the dialog nothing.
    EXPECT_EQ(logIndex(dlg.log, "change"), -1);
}

TEST_F(SampleDialogTest, ClickRunsTheHandler) {
    ASSERT_TRUE(ui::click(control("计算")));
    ASSERT_FALSE(dlg.log.empty());
    EXPECT_EQ(dlg.log.back(), "calc 金卤灯 ×4，高 2.8 m");
    char text[128];
    GetDlgItemTextA(h, IDC_RESULT, text, sizeof text);
    EXPECT_STREQ(text, "金卤灯 ×4，高 2.8 m");
}

TEST_F(SampleDialogTest, TypingAndLeavingAnEditFiresChangeThenKillFocus) {
    ASSERT_TRUE(ui::setText(control("1002"), "3.5"));
    int change = logIndex(dlg.log, "change");
    int kill = logIndex(dlg.log, "killfocus 3.5");
    EXPECT_GE(change, 0);
    EXPECT_GT(kill, change);
    // The Tab moved the focus to the next control of the tab order.
    EXPECT_EQ(GetFocus(), control("1003"));
    ASSERT_TRUE(ui::click(control("计算")));
    EXPECT_EQ(dlg.log.back(), "calc 金卤灯 ×4，高 3.5 m");
}

TEST_F(SampleDialogTest, PickingAComboItemFiresDropDownThenSelChange) {
    ASSERT_TRUE(ui::select(control("1001"), "吸顶灯"));
    int drop = logIndex(dlg.log, "dropdown");
    int sel = logIndex(dlg.log, "selchange 吸顶灯");
    EXPECT_GE(drop, 0);
    EXPECT_GT(sel, drop);
    // An item that is already chosen does not change the selection again.
    dlg.log.clear();
    ASSERT_TRUE(ui::select(control("1001"), "吸顶灯"));
    EXPECT_EQ(logIndex(dlg.log, "selchange 吸顶灯"), -1);
    EXPECT_FALSE(ui::select(control("1001"), "壁灯"));
}

TEST_F(SampleDialogTest, SortedComboKeepsTheFixedGbkOrder) {
    const char* expected[] = {"LED筒灯", "金卤灯", "吸顶灯", "荧光灯"};
    ASSERT_EQ(dlg.m_cmbModel.GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        CString s;
        dlg.m_cmbModel.GetLBText(i, s);
        EXPECT_STREQ(s, expected[i]) << i;
    }
    EXPECT_EQ(dlg.m_cmbModel.FindStringExact(-1, "led筒灯"), 0);
    EXPECT_EQ(dlg.m_cmbModel.FindStringExact(-1, "金卤"), CB_ERR);
    EXPECT_EQ(dlg.m_cmbModel.FindString(-1, "金卤"), 1);
}

TEST_F(SampleDialogTest, DataExchangeRefusesTextThatIsNoNumber) {
    struct Case {
        int id;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {IDC_COUNT, "abc", "请输入一个整数。"},
        {IDC_COUNT, "12x", "请输入一个整数。"},
        {IDC_COUNT, "99999999999", "请输入一个整数。"},
        {IDC_HEIGHT, "三米", "请输入一个数字。"},
        {IDC_HEIGHT, "40", "请输入一个介于 2 和 30 之间的数字。"},
        // What strtod would take and the platform's reader never did:
        // infinity, not-a-number, hexadecimal, and numbers beyond a double.
        {IDC_HEIGHT, "inf", "请输入一个数字。"},
        {IDC_HEIGHT, "nan", "请输入一个数字。"},
        {IDC_HEIGHT, "0x10", "请输入一个数字。"},
        {IDC_HEIGHT, "1e999", "请输入一个数字。"},
        {IDC_HEIGHT, "1e-320", "请输入一个数字。"},
    };
    for (const auto& c : cases) {
        printed.clear();
        dlg.log.clear();
        ASSERT_TRUE(ui::setText(GetDlgItem(h, c.id), c.typed));
        ASSERT_TRUE(ui::click(control("计算")));
        EXPECT_TRUE(printedText(c.message)) << c.typed << ": " << console();
        EXPECT_EQ(dlg.log.back(), "calc refused") << c.typed;
        // The focus went back to the field that failed, its text selected to be typed over.
        EXPECT_EQ(GetFocus(), GetDlgItem(h, c.id)) << c.typed;
        DWORD start = 0, end = 0;
        SendDlgItemMessageA(h, c.id, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, (DWORD)strlen(c.typed));
        ui::setText(GetDlgItem(h, c.id), c.id == IDC_COUNT ? "4" : "2.8");
    }
    // Blanks around a number are allowed, as MFC allows them.
    ASSERT_TRUE(ui::setText(control("1003"), " 12 "));
    ASSERT_TRUE(ui::click(control("计算")));
    EXPECT_EQ(dlg.m_count, 12);
}

TEST_F(SampleDialogTest, DataExchangeMovesValuesBothWays) {
    ASSERT_TRUE(ui::check(control("圆形"), true));
    ASSERT_TRUE(ui::check(control("自动编号"), false));
    ASSERT_TRUE(ui::select(control("1001"), "#3"));
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_layout, 1);
    EXPECT_EQ(dlg.m_autoNumber, 0);
    EXPECT_STREQ(dlg.m_strModel, "荧光灯");
    // The automatic radio button took the check from the other one of its group.
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_RECT), (UINT)BST_UNCHECKED);

    dlg.m_layout = 0;
    dlg.m_count = 17;
    dlg.m_height = 12.25;
    dlg.m_strModel = "LED";
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_RECT), (UINT)BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_CIRCLE), (UINT)BST_UNCHECKED);
    EXPECT_EQ(GetDlgItemInt(h, IDC_COUNT, nullptr, TRUE), 17u);
    char text[64];
    GetDlgItemTextA(h, IDC_HEIGHT, text, sizeof text);
    EXPECT_STREQ(text, "12.25");
    // A combo string selects the first item that starts with it.
    EXPECT_EQ(dlg.m_cmbModel.GetCurSel(), 0);
}

TEST_F(SampleDialogTest, IndexExchangeOfComboAndListBoxes) {
    // Into the controls: an index selects its item, -1 clears the selection.
    {
        CDataExchange out(&dlg, FALSE);
        int model = 2, room = 1;
        DDX_CBIndex(&out, IDC_MODEL, model);
        DDX_LBIndex(&out, IDC_ROOMS, room);
    }
    EXPECT_EQ(dlg.m_cmbModel.GetCurSel(), 2);
    EXPECT_EQ(SendDlgItemMessageA(h, IDC_ROOMS, LB_GETCURSEL, 0, 0), 1);
    // Out of them: what the person chose, -1 for nothing.
    ASSERT_TRUE(ui::select(control("1001"), "LED筒灯"));
    ASSERT_TRUE(ui::select(control("1007"), "走廊"));
    int model = -5, room = -5;
    {
        CDataExchange in(&dlg, TRUE);
        DDX_CBIndex(&in, IDC_MODEL, model);
        DDX_LBIndex(&in, IDC_ROOMS, room);
    }
    EXPECT_EQ(model, 0);
    EXPECT_EQ(room, 2);
    {
        CDataExchange out(&dlg, FALSE);
        int none = -1;
        DDX_LBIndex(&out, IDC_ROOMS, none);
    }
    CDataExchange in(&dlg, TRUE);
    DDX_LBIndex(&in, IDC_ROOMS, room);
    EXPECT_EQ(room, -1);
}

TEST_F(SampleDialogTest, AnswersMessage3333AndRefusesWhatAPersonCouldNotDo) {
    EXPECT_EQ(::SendMessageA(h, 3333, 0, 0), 1);
    ::EnableWindow(GetDlgItem(h, IDC_CALC), FALSE);
    dlg.log.clear();
    EXPECT_FALSE(ui::click(control("计算")));
    EXPECT_NE(ui::lastError().find("禁用"), std::string::npos);
    EXPECT_TRUE(dlg.log.empty());
    EXPECT_FALSE(ui::setText(control("1009"), "x"));
    EXPECT_NE(ui::lastError().find("只读"), std::string::npos);
    EXPECT_FALSE(ui::check(control("圆形"), false));
}

class ModalDialogTest : public UiTest {};

TEST_F(ModalDialogTest, EndsWithTheDriversOkAndKeepsTheData) {
    ui::queueAction("set 1003 7");
    ui::queueAction("click IDOK");
    CSampleDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, 7);
    EXPECT_FALSE(IsWindow(dlg.m_hWnd));
    EXPECT_EQ(ui::queuedActions(), 0u);
}

TEST_F(ModalDialogTest, WithNoActionsLeftItIsCancelled) {
    CSampleDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_count, 4);
    EXPECT_TRUE(printedText("没有后续操作")) << console();
}

TEST_F(ModalDialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    struct Case {
        const char* key;
        INT_PTR result;
        int count;
    };
    const Case cases[] = {{"enter", IDOK, 9}, {"escape", IDCANCEL, 4}};
    for (const auto& c : cases) {
        ui::queueAction("set 1003 9");
        ui::queueAction(c.key);
        CSampleDlg dlg;
        EXPECT_EQ(dlg.DoModal(), c.result) << c.key;
        EXPECT_EQ(dlg.m_count, c.count) << c.key;
    }
}

TEST_F(ModalDialogTest, OkRefusedByDataExchangeKeepsTheDialogOpen) {
    // The OK with "abc" is refused (its message box takes the default
    // answer), the dialog stays, and the second OK ends it.
    ui::queueAction("set 1003 abc");
    ui::queueAction("click IDOK");
    ui::queueAction("msgbox ok");
    ui::queueAction("set 1003 5");
    ui::queueAction("click IDOK");
    CSampleDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, 5);
    EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "ok"), 2);
    EXPECT_TRUE(printedText("请输入一个整数。"));
}

TEST_F(ModalDialogTest, MissingTemplateIsReportedNotCrashed) {
    CDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(printedText("找不到对话框资源 4242")) << console();
}
