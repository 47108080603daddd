// The progress window of the installation; see InstallProgressDialog.h.
#include "InstallProgressDialog.h"

#include "Installation.h"
#include "SetupSettings.h"
#include "setup_resource.h"

// Shows how far the unpacking is and lets the user stop it. The unpacking drives it through
// UnpackProgress: Step and SetStatusText update the display, ProcessPendingMessages handles
// waiting input, and Cancelled reports the outcome. The button and Esc both end in Cancel, which
// destroys the window while the object lives on, so the updating methods check for a window first.
InstallProgressDialog::InstallProgressDialog() : CDialog(IDD_PROGRESS) {}

BOOL InstallProgressDialog::Create(CWnd* owner) {
    if (!CDialog::Create(IDD_PROGRESS, owner)) return FALSE;
    CenterWindow();
    ShowWindow(SW_SHOW);
    SetFocus();
    UpdateWindow();
    return TRUE;
}

void InstallProgressDialog::SetRange(int lower, int upper, int step) {
    m_lower = lower;
    m_upper = upper;
    m_step = step;
    if (auto* bar = (CProgressCtrl*)GetDlgItem(IDC_PROGRESS_BAR)) {
        bar->SetRange32(lower, upper);
        bar->SetStep(step);
    }
}

void InstallProgressDialog::Step() { SetPos(m_position + m_step); }

void InstallProgressDialog::SetPos(int position) {
    m_position = position;
    if (!m_hWnd) return;
    const int percent = ProgressPercent(position, m_lower, m_upper);
    // The caption is rewritten only when the percentage changes: with a range of 0 to 1000, about
    // ten steps share one. The initial -1 lets a first 0 through.
    if (percent != m_shownPercent) {
        m_shownPercent = percent;
        SetWindowText(ProgressCaption(percent));
    }
    if (auto* bar = (CProgressCtrl*)GetDlgItem(IDC_PROGRESS_BAR)) bar->SetPos(position);
}

void InstallProgressDialog::SetStatusText(const CString& text) {
    m_status = text;
    if (!m_hWnd) return;
    SetDlgItemText(IDC_STATUS, text);
    SetDlgItemText(IDCANCEL, "取消");
}

void InstallProgressDialog::Cancel() {
    if (m_cancelled) return;
    if (::MessageBoxA(m_hWnd, "是否退出安装?", kSetupCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The flag outlives the window: it ends the loop in ProcessPendingMessages and is what
    // Cancelled returns.
    m_cancelled = true;
    if (CWnd* main = AfxGetMainWnd()) main->SetForegroundWindow();
    DestroyWindow();
}

void InstallProgressDialog::OnCancel() { Cancel(); }

// Esc of the window's own is swallowed: it reaches the window only through
// the looking at the messages between entries, which asks the question.
BOOL InstallProgressDialog::PreTranslateMessage(MSG* pMsg) {
    const bool escape = (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR) &&
                        pMsg->wParam == VK_ESCAPE;
    if (escape) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void InstallProgressDialog::ProcessPendingMessages() {
    MSG msg;
    // The message is looked at before it is removed, so that Esc, for whichever window of the
    // thread, becomes the question instead of being dispatched.
    while (!m_cancelled && ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if ((msg.message == WM_KEYDOWN || msg.message == WM_CHAR) && msg.wParam == VK_ESCAPE) {
            ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
            Cancel();
            continue;
        }
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) break;
        // WM_QUIT is posted again because removing it here would hide it from the outer message
        // loop.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        // A click on 取消 reaches the button, whose press asks the question once.
        if (!AfxGetThread() || !AfxGetThread()->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}
