// MFC's side of messages: message maps that a derived class extends and
// overrides, notifications reflected to the control that sent them,
// PreTranslateMessage before the dialog's keys, context menus answered by
// the driver, timers through CWnd, and the lifetime of CWnd objects.
#include "ui_fixture.h"
#include "vaelmor/format.h"

namespace ui = vaelmor::ui;

namespace {

enum { ID_LIGHTS = 32801, ID_SOCKETS = 32802, ID_DISABLED = 32803 };

class CBaseWnd : public CWnd {
public:
    std::vector<std::string> log;
    BOOL make(const char* title) {
        BOOL made = CreateEx(0, AfxRegisterWndClass(0), title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150,
                             nullptr, nullptr);
        log.clear();
        return made;
    }

protected:
    afx_msg LRESULT OnAsk(WPARAM w, LPARAM) {
        log.push_back("base ask");
        return (LRESULT)w + 1;
    }
    afx_msg void OnTimer(UINT_PTR id) { log.push_back(vaelmor::format("timer %d", (int)id)); }
    afx_msg void OnSize(UINT, int cx, int cy) { log.push_back(vaelmor::format("size %d %d", cx, cy)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_MESSAGE(WM_USER + 5, OnAsk)
    ON_MESSAGE(WM_USER + 6, OnAsk)
    ON_WM_TIMER()
    ON_WM_SIZE()
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
protected:
    afx_msg LRESULT OnAskAgain(WPARAM w, LPARAM) {
        log.push_back("derived ask");
        return (LRESULT)w * 10;
    }
    afx_msg void OnLights() { log.push_back("lights"); }
    afx_msg void OnSockets() { log.push_back("sockets"); }
    afx_msg void OnContextMenu(CWnd*, CPoint point) {
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, ID_LIGHTS, "灯具(&L)");
        menu.AppendMenu(MF_STRING, ID_SOCKETS, "插座(&S)");
        menu.AppendMenu(MF_STRING | MF_GRAYED, ID_DISABLED, "已停用");
        // The entry chosen comes back as WM_COMMAND.
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_USER + 5, OnAskAgain)
    ON_COMMAND(ID_LIGHTS, OnLights)
    ON_COMMAND(ID_SOCKETS, OnSockets)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

class MessageMapTest : public UiTest {};

}  // namespace

TEST_F(MessageMapTest, DerivedMapsOverrideAndInheritEntries) {
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.make("窗口"));
    EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 3), 30);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 6, 3), 4);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"derived ask", "base ask"}));
    // A message no map has goes to the default procedure.
    EXPECT_EQ(wnd.SendMessage(WM_USER + 7, 3), 0);

    wnd.log.clear();
    wnd.MoveWindow(0, 0, 250, 180);
    CRect c;
    wnd.GetClientRect(&c);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{vaelmor::format("size %d %d", c.Width(), c.Height())}));

    wnd.log.clear();
    wnd.SetTimer(3, 500, nullptr);
    ui::pumpMessages();
    wnd.KillTimer(3);
    ui::pumpMessages();
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"timer 3"}));
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST_F(MessageMapTest, ContextMenuChoiceComesFromTheDriver) {
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.make("窗口"));
    ui::queueAction("menu 插座");
    ASSERT_TRUE(ui::rightClick(wnd.m_hWnd)) << ui::lastError();
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"sockets"})) << console() << ui::queuedActions();
    EXPECT_TRUE(printedText("灯具")) << console();

    // A greyed entry cannot be chosen; the menu closes with no choice.
    wnd.log.clear();
    ui::queueAction("menu 已停用");
    ui::rightClick(wnd.m_hWnd);
    EXPECT_TRUE(wnd.log.empty());
    EXPECT_NE(ui::lastError().find("不可用"), std::string::npos);
    // With no action left the menu closes with no choice.
    ASSERT_TRUE(ui::rightClick(wnd.m_hWnd));
    EXPECT_TRUE(wnd.log.empty());
    wnd.DestroyWindow();
}

namespace {

enum { IDD_REFLECT = 3003, IDC_SELF = 1201, IDC_BOTH = 1202 };

void fillMessageMapResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_REFLECT, "反射", 0, 0, 160, 80, WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(EDITTEXT(IDC_SELF, 7, 7, 80, 14))
                  .add(EDITTEXT(IDC_BOTH, 7, 27, 80, 14))
                  .add(DEFPUSHBUTTON("确定", IDOK, 103, 59, 50, 14)));
}

}  // namespace

VAELMOR_RESOURCES(fillMessageMapResources)

namespace {

std::vector<std::string>* gReflectLog = nullptr;

// Keeps its own change notification from its parent.
class CSelfEdit : public CEdit {
protected:
    afx_msg void OnChange() { gReflectLog->push_back("self edit"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

// Sees its change notification and lets the parent see it too.
class CSharingEdit : public CEdit {
protected:
    afx_msg BOOL OnChange() {
        gReflectLog->push_back("sharing edit");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSharingEdit, CEdit)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

class CReflectDlg : public CDialog {
public:
    CReflectDlg() : CDialog(IDD_REFLECT) {}
    CSelfEdit m_self;
    CSharingEdit m_both;
    std::vector<std::string> log;
    bool eatEnter = true;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_SELF, m_self);
        DDX_Control(pDX, IDC_BOTH, m_both);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override {
        // The suite's dialogs keep Enter for their edits instead of closing.
        if (eatEnter && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
            log.push_back("enter kept");
            return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }
    void OnOK() override {
        log.push_back("ok");
        CDialog::OnOK();
    }
    afx_msg void OnSelfChange() { log.push_back("parent self"); }
    afx_msg void OnBothChange() { log.push_back("parent both"); }
    void PostNcDestroy() override { log.push_back("postncdestroy"); }
    afx_msg void OnDestroy() {
        log.push_back("destroy");
        CDialog::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectDlg, CDialog)
    ON_EN_CHANGE(IDC_SELF, OnSelfChange)
    ON_EN_CHANGE(IDC_BOTH, OnBothChange)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

}  // namespace

TEST_F(MessageMapTest, NotificationsReflectToTheControlFirst) {
    CReflectDlg dlg;
    gReflectLog = &dlg.log;
    ASSERT_TRUE(dlg.Create(IDD_REFLECT));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(ui::setText(dlg.m_self.m_hWnd, "a"));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"self edit"}));
    dlg.log.clear();
    ASSERT_TRUE(ui::setText(dlg.m_both.m_hWnd, "b"));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"sharing edit", "parent both"}));
    dlg.DestroyWindow();
    gReflectLog = nullptr;
}

TEST_F(MessageMapTest, PreTranslateMessageSeesKeysBeforeTheDialog) {
    CReflectDlg dlg;
    gReflectLog = &dlg.log;
    ASSERT_TRUE(dlg.Create(IDD_REFLECT));
    dlg.ShowWindow(SW_SHOW);
    dlg.m_self.SetFocus();
    ASSERT_TRUE(ui::run("enter"));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"enter kept"}));
    EXPECT_TRUE(dlg.IsWindowVisible());
    dlg.eatEnter = false;
    dlg.log.clear();
    ASSERT_TRUE(ui::run("enter"));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"ok"}));
    // A modeless dialog ended is hidden, not destroyed, until its owner destroys it.
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(dlg.IsWindowVisible());

    dlg.log.clear();
    HWND h = dlg.m_hWnd;
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"destroy", "postncdestroy"}));
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    gReflectLog = nullptr;
}

TEST_F(MessageMapTest, HandlesAndObjects) {
    CBaseWnd wnd;
    ASSERT_TRUE(wnd.make("窗口"));
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);

    // A window made by Win32 gets a stand-in object that is not permanent.
    HWND raw = ::CreateWindowExA(0, "Static", "标签", WS_CHILD, 0, 0, 10, 10, wnd.m_hWnd, (HMENU)9, nullptr, nullptr);
    CWnd* stand = CWnd::FromHandle(raw);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->m_hWnd, raw);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    EXPECT_EQ(wnd.GetDlgItem(9)->m_hWnd, raw);
    CString text;
    stand->GetWindowText(text);
    EXPECT_STREQ(text, "标签");

    // Subclassing makes it permanent, and destroying the window lets go of it.
    CStatic label;
    ASSERT_TRUE(label.SubclassWindow(raw));
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), &label);
    wnd.DestroyWindow();
    EXPECT_EQ(label.m_hWnd, nullptr);
}
