// The dialog hider; see CDialogHider.h.
#include "luxplan/common/CDialogHider.h"

CDialogHider::CDialogHider(CWnd* dialog) : m_pDialog(nullptr), m_hWnd(nullptr) {
    if (!dialog || !::IsWindow(dialog->GetSafeHwnd())) return;
    m_pDialog = dialog;
    m_hWnd = dialog->GetSafeHwnd();
    m_pDialog->ShowWindow(SW_HIDE);
}

CDialogHider::~CDialogHider() {
    // A dialog closed while the engineer picked may have freed itself with
    // its window: only the same object on the same window is shown.
    if (m_pDialog && ::IsWindow(m_hWnd) && CWnd::FromHandlePermanent(m_hWnd) == m_pDialog) m_pDialog->ShowWindow(SW_SHOW);
}
