// The combo cell of the grid control and its in-place list.
#include "GridCellCombo.h"

#include <algorithm>

#include "GridCtrl.h"

IMPLEMENT_DYNCREATE(CGridCellCombo, CGridCell)

namespace {

bool printable(UINT nChar) { return nChar >= 32 && nChar != 127 && nChar < 256; }
constexpr int kVisibleItems = 10;   // the dropped list's height, in items

}  // namespace

// The edit part of an editable in-place list.

BEGIN_MESSAGE_MAP(CComboEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

UINT CComboEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CComboEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    auto* list = dynamic_cast<CInPlaceList*>(GetParent());
    if (list && (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE)) {
        // In the dropped list Enter picks the entry chosen and Escape closes
        // the list; otherwise they end the edit, as Tab always does. Typed
        // text is no pick: Enter takes it as it stands.
        bool picking = nChar == VK_RETURN && list->GetCurSel() != CB_ERR;
        if (list->GetDroppedState() && (picking || nChar == VK_ESCAPE)) {
            list->SendMessage(WM_KEYDOWN, nChar, 0);
            return;
        }
        list->EndWithKey(nChar);
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CComboEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE || nChar == '\n') return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// The in-place list.

BEGIN_MESSAGE_MAP(CInPlaceList, CComboBox)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_CLOSE()
    ON_CONTROL_REFLECT(CBN_SELENDOK, OnSelEndOK)
    ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocusList)
END_MESSAGE_MAP()

CInPlaceList::CInPlaceList(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                           COLORREF crFore, COLORREF crBack, const CStringArray& Items, CString sInitText,
                           UINT nFirstChar)
    : m_crForeClr(crFore), m_crBackClr(crBack), m_nRow(nRow), m_nCol(nColumn), m_sInitText(sInitText) {
    CFont* font = nullptr;
    if (auto* grid = dynamic_cast<CGridCtrl*>(pParent))
        if (CGridCellBase* cell = grid->GetCell(nRow, nColumn)) font = cell->GetFontObject();
    // The height a combo box is created with is the height of its dropped list.
    int itemHeight = std::max(rect.Height(), 16);
    int shown = std::clamp((int)Items.GetSize(), 1, kVisibleItems);
    CRect dropped = rect;
    dropped.bottom = rect.top + rect.Height() + shown * itemHeight + 4;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL | dwStyle;
    if ((style & 3) == 0) style |= CBS_DROPDOWNLIST;
    if (!Create(style, dropped, pParent, nID)) return;
    if (font) SetFont(font, FALSE);
    for (INT_PTR i = 0; i < Items.GetSize(); ++i) AddString(Items[i]);
    int sel = FindStringExact(-1, sInitText);
    if (sel != CB_ERR) SetCurSel(sel);
    bool editable = (style & 3) == CBS_DROPDOWN;
    if (editable) {
        SetWindowText(sInitText);
        if (CWnd* edit = GetWindow(GW_CHILD)) m_edit.SubclassWindow(edit->GetSafeHwnd());
    }
    SetFocus();
    if (printable(nFirstChar)) {
        if (editable && m_edit.GetSafeHwnd()) {
            m_edit.SetSel(0, -1);
            m_edit.SendMessage(WM_CHAR, nFirstChar, 1);
        } else {
            char prefix[2] = {(char)nFirstChar, 0};
            SelectString(-1, prefix);
        }
    }
    // A click opened the cell: the list is open to choose from.
    if (nFirstChar == VK_LBUTTON) ShowDropDown(TRUE);
}

CInPlaceList::~CInPlaceList() = default;

void CInPlaceList::PostNcDestroy() { delete this; }

UINT CInPlaceList::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CInPlaceList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    bool dropped = GetDroppedState() != 0;
    bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    if (nChar == VK_TAB || (!dropped && (nChar == VK_RETURN || nChar == VK_ESCAPE)) ||
        (ctrl && (nChar == VK_UP || nChar == VK_DOWN || nChar == VK_PRIOR || nChar == VK_NEXT))) {
        EndWithKey(nChar);
        return;
    }
    CComboBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceList::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE) return;
    CComboBox::OnChar(nChar, nRepCnt, nFlags);
}

void CInPlaceList::EndWithKey(UINT nChar) {
    // After Escape the cell keeps its text (CurrentText).
    m_nLastChar = nChar;
    if (CWnd* grid = GetParent()) grid->SetFocus();
}

// The suite's change to the kit: a pick in the dropped list hands the
// focus back to the grid, which ends the edit with the picked text, and
// then tells the grid's parent which cell it was.
void CInPlaceList::OnSelEndOK() {
    // Only an entry chosen in the dropped list is a pick: not a step through
    // the closed list, nor typed text.
    if (!GetDroppedState() || GetCurSel() == CB_ERR || m_bEnding) return;
    CWnd* parent = GetParent();
    auto* grid = dynamic_cast<CGridCtrl*>(parent);
    HWND gridWnd = parent ? parent->GetSafeHwnd() : nullptr;
    if (!gridWnd) return;
    ::SetFocus(gridWnd);
    if (!grid || !::IsWindow(gridWnd)) return;
    CCellID focus = grid->GetFocusCell();
    if (HWND dialog = ::GetParent(gridWnd))
        ::PostMessage(dialog, GVM_COMBOPICKED, 0, MAKELPARAM(focus.row, focus.col));
}

void CInPlaceList::OnKillFocusList() { EndEdit(); }

CString CInPlaceList::CurrentText() {
    if (m_nLastChar == VK_ESCAPE) return m_sInitText;
    if ((GetStyle() & 3) == CBS_DROPDOWN) {
        CString text;
        GetWindowText(text);
        return text;
    }
    // A list with nothing chosen keeps the cell's text.
    int sel = GetCurSel();
    if (sel == CB_ERR) return m_sInitText;
    CString text;
    GetLBText(sel, text);
    return text;
}

void CInPlaceList::EndEdit() {
    if (m_bEnding || !GetSafeHwnd()) return;
    m_bEnding = true;
    HWND self = m_hWnd;
    CWnd* grid = GetParent();
    HWND focus = ::GetFocus();
    if (grid && (focus == self || ::IsChild(self, focus))) grid->SetFocus();
    GV_DISPINFO info{};
    info.hdr.hwndFrom = self;
    info.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    info.hdr.code = GVN_ENDLABELEDIT;
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.row = m_nRow;
    info.item.col = m_nCol;
    info.item.strText = CurrentText();
    info.item.lParam = (LPARAM)m_nLastChar;
    if (grid) grid->SendMessage(WM_NOTIFY, info.hdr.idFrom, (LPARAM)&info);
    if (::IsWindow(self)) {
        ::ShowWindow(self, SW_HIDE);
        ::PostMessage(self, WM_CLOSE, 0, 0);
    }
}

void CInPlaceList::Dismiss() {
    if (!GetSafeHwnd()) return;
    m_bEnding = true;
    HWND self = m_hWnd;
    HWND focus = ::GetFocus();
    if (focus == self || ::IsChild(self, focus))
        if (CWnd* grid = GetParent()) grid->SetFocus();
    if (::IsWindow(self)) {
        ::ShowWindow(self, SW_HIDE);
        ::PostMessage(self, WM_CLOSE, 0, 0);
    }
}

void CInPlaceList::OnClose() { DestroyWindow(); }

// The combo cell.

CGridCellCombo::CGridCellCombo() : m_dwStyle(CBS_DROPDOWNLIST) {}

CGridCellCombo::~CGridCellCombo() = default;

void CGridCellCombo::SetOptions(const CStringArray& ar) {
    m_Strings.RemoveAll();
    for (INT_PTR i = 0; i < ar.GetSize(); ++i) m_Strings.Add(ar[i]);
}

BOOL CGridCellCombo::Edit(int nRow, int nCol, CRect rect, CPoint /*point*/, UINT nID, UINT nChar) {
    if (m_bEditing) return TRUE;
    if (!m_pGrid) return FALSE;
    m_bEditing = TRUE;
    COLORREF fore = GetTextClr(), back = GetBackClr();
    // The list deletes itself when the edit ends.
    auto* list = new CInPlaceList(m_pGrid, rect, m_dwStyle, nID, nRow, nCol, fore, back, m_Strings, GetText(), nChar);
    if (!list->GetSafeHwnd()) {
        delete list;
        m_bEditing = FALSE;
        return FALSE;
    }
    m_pEditWnd = list;
    return TRUE;
}

void CGridCellCombo::EndEdit() {
    if (auto* list = dynamic_cast<CInPlaceList*>(m_pEditWnd)) list->EndEdit();
}

// A combo cell with the focus shows the button that opens its list.
BOOL CGridCellCombo::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd) {
    BOOL drawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
    if (!drawn || IsEditing() || !IsFocused() || IsFixed() || IsFixedRow() || IsFixedCol()) return drawn;
    if (!m_pGrid || !m_pGrid->IsCellEditable(nRow, nCol)) return drawn;
    int w = std::min((int)::GetSystemMetrics(SM_CXVSCROLL), (int)rect.Width());
    CRect button(rect.right - w, rect.top, rect.right, rect.bottom);
    button.DeflateRect(1, 1);
    pDC->DrawFrameControl(button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
    return drawn;
}

CSize CGridCellCombo::GetCellExtent(CDC* pDC) {
    CSize size = CGridCell::GetCellExtent(pDC);
    size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    return size;
}
