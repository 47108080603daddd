// The frame tool window's tabs; see FrameTabCtrl.h.
#include "FrameTabCtrl.h"

// Both notices are reflected from the parent back to the control. The first records the old tab
// while it is still selected; the second swaps the pages or goes back to that tab.
BEGIN_MESSAGE_MAP(FrameTabCtrl, CTabCtrl)
    ON_NOTIFY_REFLECT(TCN_SELCHANGING, OnSelChanging)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

FrameTabCtrl::FrameTabCtrl() = default;
FrameTabCtrl::~FrameTabCtrl() = default;

void FrameTabCtrl::PreSubclassWindow() {
    CTabCtrl::PreSubclassWindow();
    // Set while the window is being attached, so a control from a dialog template becomes
    // owner-drawn too and its tabs reach DrawItem.
    ModifyStyle(0, TCS_OWNERDRAWFIXED);
}

void FrameTabCtrl::AddPage(CWnd* page, const char* caption, int image) {
    TCITEM item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    item.pszText = const_cast<char*>(caption);
    item.iImage = image;
    item.lParam = (LPARAM)page;
    // New tabs go at the end, which keeps m_enabled in step with the tab indexes; a tab inserted
    // elsewhere would take another's flag.
    const int index = GetItemCount();
    InsertItem(index, &item);
    page->SetWindowPos(nullptr, m_pageX, m_pageY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    page->ShowWindow(index == 0 ? SW_SHOW : SW_HIDE);
    m_enabled.push_back(1);
}

CWnd* FrameTabCtrl::PageAt(int tab) const {
    TCITEM item = {};
    item.mask = TCIF_PARAM;
    // A negative index, as GetCurSel gives without a selection, yields null, which OnSelChange
    // tests for before it shows or hides.
    if (tab < 0 || !GetItem(tab, &item)) return nullptr;
    return (CWnd*)item.lParam;
}

void FrameTabCtrl::OnSelChanging(NMHDR*, LRESULT* result) {
    m_previousTab = GetCurSel();
    *result = 0;
}

void FrameTabCtrl::OnSelChange(NMHDR*, LRESULT* result) {
    const int tab = GetCurSel();
    if (tab >= 0 && tab < (int)m_enabled.size() && m_enabled[tab] == 1) {
        if (CWnd* before = PageAt(m_previousTab)) before->ShowWindow(SW_HIDE);
        if (CWnd* now = PageAt(tab)) now->ShowWindow(SW_SHOW);
    } else {
        // SetCurSel sends no change notices, so going back does not enter this handler again; the
        // old page was never hidden.
        SetCurSel(m_previousTab);
    }
    *result = 0;
}

void FrameTabCtrl::DrawItem(LPDRAWITEMSTRUCT item) {
    const int index = (int)item->itemID;
    // An item id of -1 means there is no tab to draw.
    if (index < 0) return;
    CRect r(item->rcItem);
    r.top += ::GetSystemMetrics(SM_CYEDGE) + 3;
    char text[64] = "";
    TCITEM tab = {};
    tab.mask = TCIF_TEXT | TCIF_IMAGE;
    tab.pszText = text;
    // One less than the buffer, leaving room for the terminating zero.
    tab.cchTextMax = 63;
    GetItem(index, &tab);
    CDC* dc = CDC::FromHandle(item->hDC);
    const int saved = dc->SaveDC();
    dc->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
    dc->SetBkMode(TRANSPARENT);
    // This window attaches no image list, so no picture goes before the text.
    const bool enabled = index < (int)m_enabled.size() && m_enabled[index] == 1;
    dc->SetTextColor(::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    r.top -= ::GetSystemMetrics(SM_CYEDGE);
    dc->DrawText(text, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    dc->RestoreDC(saved);
}
