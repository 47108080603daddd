// What the user does to the grid control: clicks that move the focus and
// select (with Ctrl a cell more, with Shift or a drag a range, whole rows
// in list mode), the keys that move the focus, editing in place with the
// begin and end notifications, and the title tips shown while the mouse
// hovers over a cell.
#include <algorithm>

#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "InPlaceEdit.h"
#include "grid_internal.h"

using vaelmor::grid::contentRect;
using vaelmor::grid::relativeTo;

// Turns window messages into focus moves, selections and edits, and reports them to the parent
// window through WM_NOTIFY. A mouse press picks a value for m_MouseMode, moves act on it, and the
// release reads it before clearing it; the pressed cell and the selection's start cell are shared
// the same way. Navigation keys, and the key that closes an editor, meet in UserMoveFocus. Parent
// handlers run inside SendMessageToParent and may change or destroy the grid, so window and cell
// are often checked again afterwards. An edit runs from OnEditCell through the cell's editor to
// OnEndInPlaceEdit, which stores the text through OnEndEditCell.
BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_INPLACE_CONTROL, OnEndInPlaceEdit)
END_MESSAGE_MAP()

namespace {

// GetKeyState sets the high bit of its SHORT for a held key, which makes the value negative. The
// toggle state is in the low bit and does not count here.
bool keyDown(int vk) { return ::GetKeyState(vk) < 0; }

}  // namespace

// The call returns only when the parent has handled the notification, so the structure can live on
// the stack. Without a window or a parent the result is 0, which callers testing for a negative
// answer take as consent.
LRESULT CGridCtrl::SendMessageToParent(int nRow, int nCol, int nMessage) const {
    if (!::IsWindow(m_hWnd)) return 0;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return 0;
    NM_GRIDVIEW nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    nm.hdr.code = (UINT)nMessage;
    nm.iRow = nRow;
    nm.iColumn = nCol;
    return ::SendMessage(parent, WM_NOTIFY, (WPARAM)nm.hdr.idFrom, (LPARAM)&nm);
}

// Editing.

bool CGridCtrl::EditingCell(CCellID& cell) const {
    // Scans row by row and stops at the first cell being edited; the output cell stays untouched
    // when there is none. The cost grows with rows times columns, and OnChar pays it for each
    // character through GetEditWnd.
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c)
            if (m_cells[(size_t)r][(size_t)c]->IsEditing()) {
                cell = CCellID(r, c);
                return true;
            }
    return false;
}

CWnd* CGridCtrl::GetEditWnd() const {
    CCellID cell;
    if (!EditingCell(cell)) return nullptr;
    return GetCell(cell.row, cell.col)->GetEditWnd();
}

void CGridCtrl::EndEditing() {
    CCellID cell;
    if (EditingCell(cell)) GetCell(cell.row, cell.col)->EndEdit();
}

// The grid lets an editor go without taking its text: the rows or cells
// it edits are being changed under it.
void CGridCtrl::CancelEditing() {
    CCellID id;
    if (!EditingCell(id)) return;
    CGridCellBase* cell = GetCell(id.row, id.col);
    // Fetched before OnEndEdit, so that dismissing the editor does not depend on the cell still
    // naming it afterwards.
    CWnd* editor = cell->GetEditWnd();
    cell->OnEndEdit();
    // A null editor, or one of another class, fails both casts and is not dismissed here.
    if (auto* edit = dynamic_cast<CInPlaceEdit*>(editor)) edit->Dismiss();
    else if (auto* list = dynamic_cast<CInPlaceList*>(editor)) list->Dismiss();
}

void CGridCtrl::OnEditCell(int nRow, int nCol, CPoint point, UINT nChar) {
    if (!GetSafeHwnd() || !IsCellEditable(nRow, nCol)) return;
    if (GetCell(nRow, nCol)->IsEditing()) return;
    // Scrolling comes before GetCellRect below, so the editor is placed where the cell ends up.
    EnsureVisible(nRow, nCol);
    // A negative answer from the parent refuses the edit; 0 or more lets it go on.
    if (SendMessageToParent(nRow, nCol, GVN_BEGINLABELEDIT) < 0) return;
    // The parent may have changed the grid while it was asked.
    if (!::IsWindow(m_hWnd) || !IsCellEditable(nRow, nCol)) return;
    // Looked up only after the notification, since a pointer taken earlier could belong to a cell
    // the handler has replaced. The handler may also have started an edit itself, hence the second
    // IsEditing test.
    CGridCellBase* cell = GetCell(nRow, nCol);
    CRect rect;
    if (cell->IsEditing() || !GetCellRect(nRow, nCol, &rect)) return;
    m_TitleTip.Hide();
    rect = contentRect(rect, m_nGridLines, false);
    // The last argument tells what began the edit: VK_LBUTTON for a click, 0 for F2, otherwise the
    // character typed. Edits begun from the keyboard pass (-1, -1) as the point.
    cell->Edit(nRow, nCol, rect, point, IDC_INPLACE_CONTROL, nChar);
}

BOOL CGridCtrl::ValidateEdit(int nRow, int nCol, LPCSTR str) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell && cell->ValidateEdit(str);
}

// The new text goes into the cell before the parent is told, so that its
// handler reads what was typed; a handler that refuses gets the old text back.
void CGridCtrl::OnEndEditCell(int nRow, int nCol, CString str) {
    CString old = GetItemText(nRow, nCol);
    // Unchanged or rejected text stops here, so the parent gets no GVN_ENDLABELEDIT for it and the
    // cell is not marked modified.
    if (old == str || !ValidateEdit(nRow, nCol, str)) return;
    SetItemText(nRow, nCol, str);
    LRESULT result = SendMessageToParent(nRow, nCol, GVN_ENDLABELEDIT);
    // The handler may have removed the row or column, and then there is no cell to restore or
    // mark.
    if (!::IsWindow(m_hWnd) || !IsValid(nRow, nCol)) return;
    if (result < 0) SetItemText(nRow, nCol, old);
    else SetModified(TRUE, nRow, nCol);
    RedrawCell(nRow, nCol);
}

void CGridCtrl::OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    // The message map routes only GVN_ENDLABELEDIT from IDC_INPLACE_CONTROL to this method, and
    // the cast relies on that notification carrying a GV_DISPINFO.
    auto* info = reinterpret_cast<GV_DISPINFO*>(pNMHDR);
    int row = info->item.row, col = info->item.col;
    CGridCellBase* cell = GetCell(row, col);
    // Only the editor the cell still has speaks for it.
    if (!cell || !cell->GetEditWnd() || cell->GetEditWnd()->GetSafeHwnd() != info->hdr.hwndFrom) return;
    cell->OnEndEdit();
    RedrawCell(row, col);
    // While the grid is being destroyed the text is dropped, the parent is not asked and the focus
    // stays put.
    if (m_bDestroying) return;
    OnEndEditCell(row, col, info->item.strText);
    if (!::IsWindow(m_hWnd)) return;
    // The key that ended the edit moves the focus on, as it would have
    // without an editor.
    CCellID next = m_idCurrentCell;
    if (!IsValid(next)) return;
    // Here lParam holds the key that ended the edit; a value not listed leaves the focus alone.
    // Unlike in OnKeyDown, Tab does not wrap to another row: with 5 columns, Tab in column 4
    // changes nothing.
    switch (info->item.lParam) {
    case VK_TAB:
        if (keyDown(VK_SHIFT)) {
            if (next.col > m_nFixedCols) --next.col;
        } else if (next.col < GetColumnCount() - 1) {
            ++next.col;
        }
        break;
    case VK_DOWN: next.row = std::min(next.row + 1, GetRowCount() - 1); break;
    case VK_UP: next.row = std::max(next.row - 1, m_nFixedRows); break;
    // A page is the visible row span less one, but at least 1. With a span of 10 the step is 9, so
    // row 5 goes to row 14, or to row 11 if the grid has only 12 rows.
    case VK_NEXT: next.row = std::min(next.row + std::max(GetVisibleNonFixedCellRange().GetRowSpan() - 1, 1), GetRowCount() - 1); break;
    case VK_PRIOR: next.row = std::max(next.row - std::max(GetVisibleNonFixedCellRange().GetRowSpan() - 1, 1), m_nFixedRows); break;
    default: return;
    }
    if (next != m_idCurrentCell) UserMoveFocus(next, false);
}

// The focus moved by the user: the parent hears of it before and after.
void CGridCtrl::UserMoveFocus(CCellID cell, bool extend) {
    cell = ClampedFocusTarget(cell);
    if (!IsValid(cell)) return;
    // The answer is not looked at, so a handler cannot refuse the move by its return value.
    SendMessageToParent(cell.row, cell.col, GVN_SELCHANGING);
    if (!::IsWindow(m_hWnd) || !IsValid(cell)) return;
    if (m_bEnableSelection) {
        // An extending move keeps the start cell. With the start in row 3, two presses of
        // Shift+Down pass rows 4 and 5 to the selection while m_SelectionStartCell stays in row 3.
        // Without a valid start cell the move begins a new selection.
        if (!extend || !IsValid(m_SelectionStartCell)) {
            ResetSelectedRange();
            m_SelectionStartCell = cell;
        }
        if (m_bListMode) SelectRows(cell);
        else SelectCells(cell);
    }
    SetFocusCell(cell);
    EnsureVisible(cell.row, cell.col);
    SendMessageToParent(cell.row, cell.col, GVN_SELCHANGED);
}

// The mouse.

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    m_TitleTip.Hide();
    m_bAfterDblClk = false;
    // A local copy of the handle can still be tested after a handler has destroyed the grid,
    // without reading a member.
    HWND self = m_hWnd;
    // Taking the focus ends an edit in progress, before the click does anything else.
    if (::GetFocus() != m_hWnd) SetFocus();
    if (!::IsWindow(self)) return;
    CCellID cell = GetCellFromPt(point);
    // Stored even when no cell was hit, because the release compares its own cell with this one.
    m_LeftClickDownCell = cell;
    m_MouseMode = MOUSE_NOTHING;
    if (!IsValid(cell)) return;
    // With the capture, moves and the release reach the grid even when the pointer has left its
    // window.
    SetCapture();
    bool ctrl = (nFlags & MK_CONTROL) != 0, shift = (nFlags & MK_SHIFT) != 0;
    bool fixedRow = cell.row < m_nFixedRows, fixedCol = cell.col < m_nFixedCols;
    if (fixedRow && fixedCol) {
        m_MouseMode = MOUSE_SELECT_ALL;
        SelectAllCells();
        return;
    }
    // Returning with MOUSE_NOTHING does not lose the click: OnLButtonUp recognises it from
    // m_LeftClickDownCell and calls OnFixedRowClick.
    if (fixedRow) {
        // A title: its column, unless the titles sort (on the button's release).
        if (m_bSortOnClick || !m_bFixedRowSelection || !m_bEnableSelection) return;
        m_MouseMode = MOUSE_SELECT_COL;
        // Shift keeps the earlier start cell, so the selection can stretch from there to the
        // clicked column.
        if (!shift) m_SelectionStartCell = cell;
        SendMessageToParent(cell.row, cell.col, GVN_SELCHANGING);
        if (!::IsWindow(self)) return;
        SelectColumns(cell);
        SetFocusCell(cell);
        // The notification before the change names the title clicked; this one names the focus
        // cell as SetFocusCell left it.
        SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, GVN_SELCHANGED);
        return;
    }
    if (fixedCol) {
        if (!m_bFixedColumnSelection || !m_bEnableSelection) return;
        m_MouseMode = MOUSE_SELECT_ROW;
        if (!shift) m_SelectionStartCell = cell;
        SendMessageToParent(cell.row, cell.col, GVN_SELCHANGING);
        if (!::IsWindow(self)) return;
        SelectRows(cell);
        SetFocusCell(cell);
        SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, GVN_SELCHANGED);
        return;
    }
    // With Ctrl or Shift held, or on a cell that cannot be edited, a click on the focus cell goes
    // on to the selection code below.
    if (cell == m_idCurrentCell && !ctrl && !shift && IsCellEditable(cell.row, cell.col)) {
        // A click on the focus cell edits it when the button comes up there.
        m_MouseMode = MOUSE_PREPARE_EDIT;
        return;
    }
    SendMessageToParent(cell.row, cell.col, GVN_SELCHANGING);
    if (!::IsWindow(self) || !IsValid(cell)) return;
    if (m_bEnableSelection) {
        if (shift && IsValid(m_SelectionStartCell)) {
            if (m_bListMode) SelectRows(cell);
            else SelectCells(cell);
        } else if (ctrl && !m_bSingleRowSelection && !m_bSingleColSelection) {
            // A cell (a row in list mode) more or less.
            bool select = !IsCellSelected(cell.row, cell.col);
            // In list mode the loop covers the row's ordinary cells: with 1 fixed column and 6 in
            // all, columns 1 to 5. Otherwise both ends are the clicked column. The clicked cell
            // alone decides between selecting and clearing, so the whole row ends up alike.
            int from = m_bListMode ? m_nFixedCols : cell.col, to = m_bListMode ? GetColumnCount() - 1 : cell.col;
            for (int c = from; c <= to; ++c) {
                CGridCellBase* each = GetCell(cell.row, c);
                // Only the GVIS_SELECTED bit changes; the cell's other state bits are kept.
                each->SetState(select ? each->GetState() | GVIS_SELECTED : each->GetState() & ~GVIS_SELECTED);
                RedrawCell(cell.row, c);
            }
            m_SelectionStartCell = cell;
        } else {
            ResetSelectedRange();
            m_SelectionStartCell = cell;
            if (m_bListMode) SelectRows(cell);
            else SelectCells(cell);
        }
    }
    SetFocusCell(cell);
    // From here a drag extends this selection in OnMouseMove, by whole rows in list mode.
    m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
    SendMessageToParent(cell.row, cell.col, GVN_SELCHANGED);
    if (::IsWindow(self))
        if (CGridCellBase* c = GetCell(cell.row, cell.col)) {
            CRect rect;
            GetCellRect(cell.row, cell.col, &rect);
            c->OnClickDown(relativeTo(point, rect));
        }
}

void CGridCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    // Without a drag in progress, a move serves only the title tips.
    if (!(nFlags & MK_LBUTTON) || m_MouseMode == MOUSE_NOTHING) {
        if (!m_bTitleTips) return;
        CCellID cell = GetCellFromPt(point);
        if (m_TitleTip.IsShowing()) {
            // The tip stays while the pointer remains in its cell, instead of being hidden and
            // shown again at each move.
            if (cell == m_idTitleTipCell) return;
            m_TitleTip.Hide();
        }
        if (IsValid(cell)) ShowTitleTip(cell);
        return;
    }
    CCellID cell = GetCellFromPt(point);
    if (m_MouseMode == MOUSE_PREPARE_EDIT) {
        // Dragging away from the focus cell selects instead.
        if (cell == m_LeftClickDownCell) return;
        m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
        // The press left the selection alone to wait for an edit, so the start cell has to be set
        // now, to the cell pressed rather than the one reached.
        m_SelectionStartCell = m_LeftClickDownCell;
    }
    if (!m_bEnableSelection || !IsValid(cell)) return;
    switch (m_MouseMode) {
    case MOUSE_SELECT_CELLS:
    case MOUSE_SELECT_ROW: {
        CCellID target = ClampedFocusTarget(cell);
        // Many moves arrive within one cell; this test keeps them from notifying the parent and
        // selecting again.
        if (!IsValid(target) || target == m_idCurrentCell) return;
        SendMessageToParent(target.row, target.col, GVN_SELCHANGING);
        if (!::IsWindow(m_hWnd) || !IsValid(target)) return;
        if (m_MouseMode == MOUSE_SELECT_ROW) SelectRows(target);
        else SelectCells(target);
        SetFocusCell(target);
        EnsureVisible(target.row, target.col);
        SendMessageToParent(target.row, target.col, GVN_SELCHANGED);
        break;
    }
    // Dragging over columns extends the selection without moving the focus or notifying the
    // parent. The select-all mode ignores drags through the default case.
    case MOUSE_SELECT_COL: SelectColumns(cell); break;
    default: break;
    }
}

void CGridCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint point) {
    // The mode first: letting the capture go resets it.
    MouseMode mode = m_MouseMode;
    m_MouseMode = MOUSE_NOTHING;
    if (GetCapture() == this) ReleaseCapture();
    CCellID down = m_LeftClickDownCell;
    // A double click is followed by one more release, which would otherwise send a second NM_CLICK
    // and could open an editor.
    if (m_bAfterDblClk) {
        m_bAfterDblClk = false;
        return;
    }
    CCellID cell = GetCellFromPt(point);
    HWND self = m_hWnd;
    if (IsValid(down) && cell == down) {
        // The two tests leave out the corner, where both indexes are fixed; it was dealt with on
        // the press.
        if (down.row < m_nFixedRows && down.col >= m_nFixedCols) OnFixedRowClick(down);
        else if (down.col < m_nFixedCols && down.row >= m_nFixedRows) OnFixedColumnClick(down);
        if (!::IsWindow(self)) return;
    }
    // The click is reported for the cell where the button went down, even if a drag ended
    // elsewhere.
    SendMessageToParent(down.row, down.col, NM_CLICK);
    if (!::IsWindow(self)) return;
    if (CGridCellBase* c = GetCell(down.row, down.col)) {
        CRect rect;
        GetCellRect(down.row, down.col, &rect);
        c->OnClick(relativeTo(point, rect));
    }
    // The click on the focus cell opens its editor, after the parent has
    // heard of the click (and may have given the cell new choices).
    if (mode == MOUSE_PREPARE_EDIT && cell == down && down == m_idCurrentCell)
        OnEditCell(down.row, down.col, point, VK_LBUTTON);
}

void CGridCtrl::OnLButtonDblClk(UINT /*nFlags*/, CPoint point) {
    m_TitleTip.Hide();
    CCellID cell = GetCellFromPt(point);
    m_MouseMode = MOUSE_NOTHING;
    // Tells OnLButtonUp to skip the release that follows. The next ordinary press clears the flag
    // too.
    m_bAfterDblClk = true;
    HWND self = m_hWnd;
    // Sent before the cell is checked, so the parent also hears of a double click that hits no
    // cell.
    SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
    if (!::IsWindow(self) || !IsValid(cell)) return;
    if (CGridCellBase* c = GetCell(cell.row, cell.col)) {
        CRect rect;
        GetCellRect(cell.row, cell.col, &rect);
        c->OnDblClick(relativeTo(point, rect));
    }
    // The release of the first click may already have opened the editor on the focus cell, hence
    // the IsItemEditing test.
    if (::IsWindow(self) && IsValid(cell) && cell == m_idCurrentCell && !IsItemEditing(cell.row, cell.col))
        OnEditCell(cell.row, cell.col, point, VK_LBUTTON);
}

void CGridCtrl::OnRButtonDown(UINT nFlags, CPoint point) {
    m_TitleTip.Hide();
    // A right press takes the keyboard focus but changes neither the focus cell nor the selection.
    if (::GetFocus() != m_hWnd) SetFocus();
    (void)nFlags;
    (void)point;
}

void CGridCtrl::OnRButtonUp(UINT nFlags, CPoint point) {
    CCellID cell = GetCellFromPt(point);
    HWND self = m_hWnd;
    SendMessageToParent(cell.row, cell.col, NM_RCLICK);
    if (!::IsWindow(self)) return;
    if (CGridCellBase* c = GetCell(cell.row, cell.col)) {
        CRect rect;
        GetCellRect(cell.row, cell.col, &rect);
        c->OnRClick(relativeTo(point, rect));
    }
    // The default handling comes last, because it is what produces WM_CONTEXTMENU; by then the
    // parent and the cell have had the click.
    if (::IsWindow(self)) CWnd::OnRButtonUp(nFlags, point);
}

void CGridCtrl::OnCaptureChanged(CWnd* pWnd) {
    // Losing the capture in the middle of a drag ends the drag, so later moves do not go on
    // selecting. ReleaseCapture comes this way as well, with no new window.
    if (pWnd != this) m_MouseMode = MOUSE_NOTHING;
}

void CGridCtrl::OnFixedRowClick(CCellID& cell) {
    if (!m_bSortOnClick) return;
    // Another column starts ascending, while the column already sorted reverses its order.
    BOOL ascending = cell.col == m_nSortColumn ? !m_bAscending : TRUE;
    SortItems(cell.col, ascending);
}

void CGridCtrl::OnFixedColumnClick(CCellID& /*cell*/) {}

// The keyboard.

UINT CGridCtrl::OnGetDlgCode() {
    // Without these codes a dialog would use the arrow keys to move between its controls. Tab is
    // claimed only on request, and Ctrl+Tab is left to the dialog.
    UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (m_bHandleTabKey && !keyDown(VK_CONTROL)) code |= DLGC_WANTTAB;
    return code;
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    bool shift = keyDown(VK_SHIFT), ctrl = keyDown(VK_CONTROL);
    CCellID focus = m_idCurrentCell;
    if (!IsValid(focus)) {
        // Without a focus cell the keys start at the first ordinary one.
        focus = CCellID(m_nFixedRows, m_nFixedCols);
        if (!IsValid(focus)) {
            CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
            return;
        }
        if (nChar == VK_DOWN || nChar == VK_UP || nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_HOME ||
            nChar == VK_END || nChar == VK_NEXT || nChar == VK_PRIOR) {
            // The first key only lands on that cell and takes no step: with one fixed row and one
            // fixed column, Down and End both go to (1, 1).
            UserMoveFocus(focus, false);
            return;
        }
    }
    CCellID next = focus;
    int page = std::max(GetVisibleNonFixedCellRange().GetRowSpan() - 1, 1);
    switch (nChar) {
    case VK_DOWN: next.row = std::min(next.row + 1, GetRowCount() - 1); break;
    case VK_UP: next.row = std::max(next.row - 1, m_nFixedRows); break;
    case VK_RIGHT: next.col = std::min(next.col + 1, GetColumnCount() - 1); break;
    case VK_LEFT: next.col = std::max(next.col - 1, m_nFixedCols); break;
    case VK_NEXT: next.row = std::min(next.row + page, GetRowCount() - 1); break;
    case VK_PRIOR: next.row = std::max(next.row - page, m_nFixedRows); break;
    case VK_HOME:
        next.col = m_nFixedCols;
        if (ctrl) next.row = m_nFixedRows;
        break;
    case VK_END:
        next.col = GetColumnCount() - 1;
        if (ctrl) next.row = GetRowCount() - 1;
        break;
    // Tab runs on from row to row. With 6 columns, 1 of them fixed, Tab in (3, 5) goes to (4, 1),
    // and Shift+Tab there goes back. Shift gives the direction here, so the move never extends the
    // selection.
    case VK_TAB: {
        if (!m_bHandleTabKey) break;
        bool wrapped = false;
        if (shift) {
            if (next.col > m_nFixedCols) --next.col;
            else if (next.row > m_nFixedRows) {
                --next.row;
                next.col = GetColumnCount() - 1;
            } else wrapped = true;
        } else {
            if (next.col < GetColumnCount() - 1) ++next.col;
            else if (next.row < GetRowCount() - 1) {
                ++next.row;
                next.col = m_nFixedCols;
            } else wrapped = true;
        }
        // Past the last cell Tab leaves the grid for the dialog's next control.
        if (wrapped) {
            // In WM_NEXTDLGCTL a zero lParam makes wParam a direction: nonzero, as with Shift,
            // means the previous control.
            if (CWnd* parent = GetParent()) parent->SendMessage(WM_NEXTDLGCTL, shift, 0);
            return;
        }
        UserMoveFocus(next, false);
        return;
    }
    case VK_F2:
        if (IsValid(m_idCurrentCell)) OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), 0);
        return;
    case 'A':
        if (ctrl) {
            SelectAllCells();
            return;
        }
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
    // A key that cannot move further, such as Up in the first ordinary row, leaves both cells
    // equal and sends no notification.
    if (next != m_idCurrentCell) UserMoveFocus(next, shift);
}

void CGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // A character the editor's window was not there yet to take.
    if (CWnd* editor = GetEditWnd()) {
        HWND target = editor->GetSafeHwnd();
        // If the editor is a window around a child that takes the text, the character has to go to
        // the child.
        if (HWND child = ::GetWindow(target, GW_CHILD)) target = child;
        ::SendMessage(target, WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    // Leaves out control characters such as Backspace (8), Enter (13) and Escape (27), so they do
    // not open an editor.
    bool printable = nChar >= 32 && nChar != 127;
    if (printable && !keyDown(VK_CONTROL) && IsValid(m_idCurrentCell) &&
        IsCellEditable(m_idCurrentCell.row, m_idCurrentCell.col)) {
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), nChar);
        return;
    }
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CGridCtrl::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    RedrawCell(m_idCurrentCell);
}

void CGridCtrl::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    RedrawCell(m_idCurrentCell);
}

void CGridCtrl::OnDestroy() {
    // Set before the editor is dismissed, so that a closing notification reaching OnEndInPlaceEdit
    // stores nothing. WM_DESTROY arrives before the child windows are destroyed, so the editor can
    // still be dismissed here.
    m_bDestroying = true;
    CancelEditing();
    if (m_TitleTip.GetSafeHwnd()) m_TitleTip.DestroyWindow();
    CWnd::OnDestroy();
}

// Title tips.

void CGridCtrl::ShowTitleTip(const CCellID& id) {
    CGridCellBase* cell = GetCell(id.row, id.col);
    if (!cell || cell->IsEditing()) return;
    CString tip = cell->GetTipText();
    if (tip.IsEmpty()) return;
    // The style dialog's column grid shows the parameters behind its title.
    if (tip == "技术参数" && GetDlgCtrlID() == 251) tip = GetTecParamTipText(id.row, id.col);
    CRect rect, text;
    if (!GetCellRect(id.row, id.col, &rect)) return;
    // GetTipTextRect receives the whole cell and may adjust it to the text's place; if it returns
    // false, no tip is shown.
    text = rect;
    if (!cell->GetTipTextRect(&text)) return;
    // CLR_DEFAULT stands for the system's tip colours, read at each showing so that a changed
    // colour scheme takes effect.
    COLORREF textClr = m_crTTipTextClr == CLR_DEFAULT ? ::GetSysColor(COLOR_INFOTEXT) : m_crTTipTextClr;
    COLORREF backClr = m_crTTipBackClr == CLR_DEFAULT ? ::GetSysColor(COLOR_INFOBK) : m_crTTipBackClr;
    // OnMouseMove compares the pointer's cell with this one to decide whether the tip stays.
    m_idTitleTipCell = id;
    m_TitleTip.Show(text, tip, 0, &rect, cell->GetFont(), textClr, backClr);
}
