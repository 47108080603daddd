// The in-place edit box of the grid control's text cells.
#include "InPlaceEdit.h"

#include <cstdlib>

#include "GridCtrl.h"

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_CLOSE()
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

namespace {

bool printable(UINT nChar) { return nChar >= 32 && nChar != 127 && nChar < 256; }

}  // namespace

CInPlaceEdit::CInPlaceEdit(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                           CString sInitText, UINT nFirstChar)
    : m_nRow(nRow), m_nColumn(nColumn), m_sInitText(sInitText) {
    DWORD style = WS_BORDER | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | dwStyle;
    if (!Create(style, rect, pParent, nID)) return;
    if (auto* grid = dynamic_cast<CGridCtrl*>(pParent))
        if (CGridCellBase* cell = grid->GetCell(nRow, nColumn))
            if (CFont* font = cell->GetFontObject()) SetFont(font, FALSE);
    SetWindowText(sInitText);
    SetFocus();
    m_bTyping = true;
    // A typed character that started the edit starts the new text.
    SetSel(0, -1);
    if (printable(nFirstChar)) SendMessage(WM_CHAR, nFirstChar, 1);
}

CInPlaceEdit::~CInPlaceEdit() = default;

void CInPlaceEdit::PostNcDestroy() { delete this; }

UINT CInPlaceEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        m_nLastChar = nChar;
        if (nChar == VK_ESCAPE) SetWindowText(m_sInitText);
        // The focus going back to the grid ends the edit.
        if (CWnd* grid = GetParent()) grid->SetFocus();
        return;
    default: CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The keys that end the edit leave no character behind.
    if (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE || nChar == '\n') return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// What the user types is told to the dialog as it is typed.
void CInPlaceEdit::OnChange() {
    if (!m_bTyping || m_bEnding) return;
    CWnd* grid = GetParent();
    HWND dialog = grid ? ::GetParent(grid->GetSafeHwnd()) : nullptr;
    if (!dialog) return;
    CString text;
    GetWindowText(text);
    ::SendMessage(dialog, GVM_INPLACEEDITCHANGE, (WPARAM)std::atoi(text), MAKELPARAM(m_nRow, m_nColumn));
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    EndEdit();
}

void CInPlaceEdit::EndEdit() {
    if (m_bEnding || !GetSafeHwnd()) return;
    m_bEnding = true;
    HWND self = m_hWnd;
    CWnd* grid = GetParent();
    if (::GetFocus() == self && grid) grid->SetFocus();
    CString text;
    GetWindowText(text);
    GV_DISPINFO info{};
    info.hdr.hwndFrom = self;
    info.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    info.hdr.code = GVN_ENDLABELEDIT;
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.row = m_nRow;
    info.item.col = m_nColumn;
    info.item.strText = text;
    info.item.lParam = (LPARAM)m_nLastChar;
    if (grid) grid->SendMessage(WM_NOTIFY, info.hdr.idFrom, (LPARAM)&info);
    // The window goes at the next pump, not under the handlers that end it.
    if (::IsWindow(self)) {
        ::ShowWindow(self, SW_HIDE);
        ::PostMessage(self, WM_CLOSE, 0, 0);
    }
}

void CInPlaceEdit::Dismiss() {
    if (!GetSafeHwnd()) return;
    m_bEnding = true;
    HWND self = m_hWnd;
    if (::GetFocus() == self)
        if (CWnd* grid = GetParent()) grid->SetFocus();
    if (::IsWindow(self)) {
        ::ShowWindow(self, SW_HIDE);
        ::PostMessage(self, WM_CLOSE, 0, 0);
    }
}

void CInPlaceEdit::OnClose() { DestroyWindow(); }
