// The frame tool window and FRAMETOOL_TKTOOL; see KpDlgTkMain.h.
#include "KpDlgTkMain.h"

#include "FrameDefinePage.h"
#include "FrameReplacePage.h"
#include "FrameToolModule.h"
#include "FrameToolWindows.h"
#include "KpIniFile.h"
#include "sds.h"

// Runs a modeless window that the command creates once and afterwards only brings forward.
// OnInitDialog fills its tab control with the two pages and publishes them through the module
// object, where a null pointer means closed. Destroying the window stores its screen position,
// clears the module's pointer and ends in PostNcDestroy, which deletes the object; it must
// therefore come from new and not be touched after DestroyWindow.
IMPLEMENT_DYNAMIC(KpDlgTkMain, CDialog)

BEGIN_MESSAGE_MAP(KpDlgTkMain, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

KpDlgTkMain::KpDlgTkMain() : CDialog(IDD, nullptr) {}

// Covers an object deleted without passing through OnDestroy; the comparison leaves the pointer
// alone when it already names another window.
KpDlgTkMain::~KpDlgTkMain() {
    if (FrameTool().toolWindow == this) FrameTool().toolWindow = nullptr;
}

BOOL KpDlgTkMain::Create(CWnd* parent) { return CDialog::Create(IDD, parent); }

void KpDlgTkMain::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TOOL_TABS, m_tabs);
}

BOOL KpDlgTkMain::OnInitDialog() {
    CDialog::OnInitDialog();
    FrameToolModule& m = FrameTool();
    if (HICON icon = ::LoadIconA(m.instance, MAKEINTRESOURCE(IDI_FRAMETOOL))) SetIcon(icon, TRUE);
    CRect area;
    m_tabs.GetClientRect(&area);
    area.top += 18;
    // Shrinks the rectangle to the display area below the tabs. It stays in the tab control's
    // client coordinates, which suits the pages because they are its children.
    m_tabs.AdjustRect(FALSE, &area);

    auto* define = new FrameDefinePage;
    if (define->Create(&m_tabs)) {
        m.definePage = define;
        m_tabs.AddPage(define, "手动定义", 0);
        define->MoveWindow(&area);
        define->ModifyStyle(0x40000, 0x80);
    } else {
        delete define;
    }
    auto* replace = new FrameReplacePage;
    if (replace->Create(&m_tabs)) {
        m.replacePage = replace;
        m_tabs.AddPage(replace, "批量修改", 1);
        replace->MoveWindow(&area);
        replace->ModifyStyle(0x40000, 0x80);
    } else {
        delete replace;
    }
    return TRUE;
}

void KpDlgTkMain::OnClose() { DestroyWindow(); }

void KpDlgTkMain::OnDestroy() {
    CDialog::OnDestroy();
    // The window handle is still valid while WM_DESTROY is handled, so the position can be read
    // here but no longer in PostNcDestroy.
    CRect window;
    GetWindowRect(&window);
    KpIniFile::WriteKey("图框工具", "窗口X", (int)window.left, FrameTool().settingsFile);
    KpIniFile::WriteKey("图框工具", "窗口Y", (int)window.top, FrameTool().settingsFile);
    if (FrameTool().toolWindow == this) FrameTool().toolWindow = nullptr;
}

void KpDlgTkMain::PostNcDestroy() {
    CDialog::PostNcDestroy();
    delete this;
}

BOOL KpDlgTkMain::PreTranslateMessage(MSG* pMsg) {
    // Returning TRUE swallows Enter and Escape before dialog handling turns them into OK or
    // Cancel.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

CWnd* ToolWindow() { return FrameTool().toolWindow; }

void RestoreToolWindow() {
    if (KpDlgTkMain* window = FrameTool().toolWindow) window->ShowWindow(SW_RESTORE);
}

void DestroyFrameToolWindows() {
    FrameToolModule& m = FrameTool();
    // The pages are children of the window and go with it.
    if (KpDlgTkMain* window = m.toolWindow) {
        // Cleared first because DestroyWindow deletes the object through PostNcDestroy. The else
        // branch frees an object that has no live window and so would get no such call.
        m.toolWindow = nullptr;
        if (::IsWindow(window->GetSafeHwnd())) window->DestroyWindow();
        else delete window;
    }
    if (FrameDefinePage* page = m.definePage) {
        m.definePage = nullptr;
        if (::IsWindow(page->GetSafeHwnd())) page->DestroyWindow();
        else delete page;
    }
    if (FrameReplacePage* page = m.replacePage) {
        m.replacePage = nullptr;
        if (::IsWindow(page->GetSafeHwnd())) page->DestroyWindow();
        else delete page;
    }
}

FRAMETOOL_COMMAND void FRAMETOOL_TKTOOL() {
    FrameToolModule& m = FrameTool();
    HINSTANCE saved = AfxGetResourceHandle();
    // The dialog template is looked up through MFC's current resource handle, so it must point to
    // this module during creation and go back to the saved one at the end.
    AfxSetResourceHandle(m.instance);
    if (!m.toolWindow || !::IsWindow(m.toolWindow->GetSafeHwnd())) {
        if (m.toolWindow) delete m.toolWindow;
        m.toolWindow = nullptr;
        auto* window = new KpDlgTkMain;
        if (window->Create(CWnd::FromHandle(sds_getmainhwnd()))) {
            window->ShowWindow(SW_SHOW);
            m.toolWindow = window;
        } else {
            delete window;
        }
    }
    if (m.toolWindow) {
        m.toolWindow->SetActiveWindow();
        m.toolWindow->ShowWindow(SW_RESTORE);
    }
    AfxSetResourceHandle(saved);
}
