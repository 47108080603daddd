// The block gallery's names and their order, selection by the left button
// with the message to the parent, the enlarged preview under the right
// button, the tooltip of each cell, and moving the selected block.
//
// Names are looked up in the order list and the display names without
// regard to the case of Latin letters, as block names are in a drawing;
// selecting by name compares exactly.
#include "KpViewBlocksButton.h"

#include <algorithm>

#include "KpBlock.h"
#include "KpGlb.h"
#include "KpStr.h"
#include "gallery_cell.h"

namespace {

const char* const kModelSpaceName = "*Model_Space";

int findNoCase(const CStringArray& names, const CString& name) { return KpStr::FindStrInStrArr(names, name, 0); }

}  // namespace

// ---- Names and their order

int KpViewBlocksButton::setDwgDb(OdDbDatabase* db) {
    if (!db) return 0;
    m_pDb = db;
    m_strSortFile = SortFileOf(KpGlb::TransToCStr(db->getFilename()));

    CStringArray drawingNames, comments;
    KpBlock::GetBlocksNameFromDb(drawingNames, comments, db, "");
    drawingNames.Add(kModelSpaceName);
    ReadSortFile();
    // What the file names and the drawing has keeps the file's order; what
    // the drawing lost goes; what the file does not know comes first.
    for (INT_PTR i = m_arrSortNames.GetSize() - 1; i >= 0; --i) {
        int at = findNoCase(drawingNames, m_arrSortNames[i]);
        if (at < 0) m_arrSortNames.RemoveAt(i);
        else drawingNames.RemoveAt(at);
    }
    m_arrSortNames.InsertAt(0, &drawingNames);
    // A new list of a new drawing: nothing of it is the user's doing yet.
    m_bOrderChanged = false;
    return 1;
}

int KpViewBlocksButton::setDisplayBlocksName(CStringArray& names) {
    m_arrDisplayNames.RemoveAll();
    m_arrTips.RemoveAll();
    for (INT_PTR i = 0; i < m_arrSortNames.GetSize(); ++i)
        if (findNoCase(names, m_arrSortNames[i]) >= 0) m_arrDisplayNames.Add(m_arrSortNames[i]);
    UpdateLastPage();
    return 1;
}

int KpViewBlocksButton::setDisplayBlocksName(CStringArray& names, CStringArray& tips) {
    if (names.GetSize() != tips.GetSize()) return 0;
    m_arrDisplayNames.RemoveAll();
    m_arrTips.RemoveAll();
    for (INT_PTR i = 0; i < m_arrSortNames.GetSize(); ++i) {
        int at = findNoCase(names, m_arrSortNames[i]);
        if (at < 0) continue;
        m_arrDisplayNames.Add(m_arrSortNames[i]);
        m_arrTips.Add(tips[at]);
    }
    UpdateLastPage();
    return 1;
}

int KpViewBlocksButton::setDisplayBlocksNameNoSort(CStringArray& names) {
    m_arrDisplayNames.Copy(names);
    m_arrTips.RemoveAll();
    UpdateLastPage();
    return 1;
}

int KpViewBlocksButton::setDisplayBlocksNameNoSort(CStringArray& names, CStringArray& tips) {
    if (names.GetSize() != tips.GetSize()) return 0;
    m_arrDisplayNames.Copy(names);
    m_arrTips.Copy(tips);
    UpdateLastPage();
    return 1;
}

int KpViewBlocksButton::GetDisplayBlocksName(CStringArray& names, CStringArray& tips) {
    names.Copy(m_arrDisplayNames);
    tips.Copy(m_arrTips);
    return (int)names.GetSize();
}

// ---- Selection

CString KpViewBlocksButton::getCurSelBlockName() { return m_strCurName; }

void KpViewBlocksButton::SelectIndex(int index) {
    int perPage = std::max(m_nItemsPerPage, 1);
    int onPage = index % perPage;
    m_nSelRow = m_nCols > 0 ? onPage / m_nCols : 0;
    m_nSelCol = m_nCols > 0 ? onPage % m_nCols : 0;
    m_strCurName = m_arrDisplayNames[index];
    displayOnePage(index / perPage);
}

void KpViewBlocksButton::setSeledBlockName(CString name) {
    if (name.IsEmpty()) return;
    int index = KpStr::FindStrInStrArr(m_arrDisplayNames, name, 1);
    if (index < 0) return;
    SelectIndex(index);
}

int KpViewBlocksButton::SetSeledBlockIndex(CString& name, CString& tip, int index) {
    name.Empty();
    tip.Empty();
    int count = (int)m_arrDisplayNames.GetSize();
    if (count == 0) return -1;
    index = std::clamp(index, 0, count - 1);
    SelectIndex(index);
    // The caller asked for the name it selected: give it, and its tip.
    name = m_arrDisplayNames[index];
    if (index < m_arrTips.GetSize()) tip = m_arrTips[index];
    return index;
}

void KpViewBlocksButton::OnLButtonDown(UINT, CPoint point) {
    MeasureGrid();
    if (!m_ClientRect.PtInRect(point) || m_nCellHeight <= 0 || m_nCellWidth <= 0) return;
    int row = std::min(point.y / m_nCellHeight, m_nRows - 1);
    int column = std::min(point.x / m_nCellWidth, m_nCols - 1);
    if (grid().isPageCell(row, column)) {
        // The right half of the page cell turns forward, the left half back.
        if (2 * (m_ClientRect.right - point.x) < m_nCellWidth) pageDown();
        else pageUp();
        return;
    }
    if (grid().isPickCell(row, column)) return;

    CString name;
    CRect rect;
    int previous[2] = {m_nSelRow, m_nSelCol};
    GetOneItemInfo(previous, name, rect);
    DisplayOneBlockView(rect, name, 0);
    m_nSelRow = row;
    m_nSelCol = column;
    int current[2] = {row, column};
    GetOneItemInfo(current, name, rect);
    DisplayOneBlockView(rect, name, 1);
    SetFocus();
    UpdateWindow();
    m_strCurName = name;
    if (CWnd* parent = GetParent()) parent->SendMessage(KPVIEWBLOCKS_SELECTED, 0, 0);
}

// ---- The enlarged preview

void KpViewBlocksButton::OnRButtonDown(UINT, CPoint point) {
    MeasureGrid();
    if (!m_ClientRect.PtInRect(point) || m_nCellHeight <= 0 || m_nCellWidth <= 0) return;
    SetCapture();
    // The tip would cover the preview. (The pause the original control
    // made here for the tip to vanish has nothing to wait for: the tooltip
    // is gone once popped.)
    m_ToolTip.Pop();
    m_ToolTip.UpdateTipText("", this);
    m_ToolTip.Activate(FALSE);

    int row = std::min(point.y / m_nCellHeight, m_nRows - 1);
    int column = std::min(point.x / m_nCellWidth, m_nCols - 1);
    int cell[2] = {row, column};
    CString name;
    CRect rect;
    GetOneItemInfo(cell, name, rect);

    if (m_nZoom != 0 && (m_ClientRect.Width() < m_nZoom * m_nCellWidth ||
                         m_ClientRect.Height() < m_nZoom * m_nCellHeight))
        m_nZoom = 0;
    CRect box = cadutil::galleryZoomBox(m_ClientRect, rect, m_nZoom, m_nCellWidth, m_nCellHeight);
    DisplayOneBlockView(box, name, 0);
}

void KpViewBlocksButton::OnRButtonUp(UINT, CPoint) {
    ReleaseCapture();
    m_ToolTip.Activate(TRUE);
    DisplayOnePage();
}

// ---- Tooltips

BOOL KpViewBlocksButton::PreTranslateMessage(MSG* pMsg) {
    if (!GetSafeHwnd()) return FALSE;
    if (m_ToolTip.GetSafeHwnd()) m_ToolTip.RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

void KpViewBlocksButton::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_pDb || !m_ClientRect.PtInRect(point) || m_nCellHeight <= 0 || m_nCellWidth <= 0) {
        CButton::OnMouseMove(nFlags, point);
        return;
    }
    int row = point.y / m_nCellHeight;
    int column = point.x / m_nCellWidth;
    bool single = m_arrDisplayNames.GetSize() == 1;
    if (row == m_nHoverRow && column == m_nHoverCol && !single) return;
    m_nHoverRow = row;
    m_nHoverCol = column;
    int index = ItemIndexOf(row, column);
    CString tip = index >= 0 && index < m_arrTips.GetSize() ? m_arrTips[index] : CString();
    if (single) {
        CString shown;
        m_ToolTip.GetText(shown, this);
        if (shown == tip) return;
    }
    m_ToolTip.UpdateTipText("", this);
    m_ToolTip.SetDelayTime(500);
    m_ToolTip.UpdateTipText(tip, this);
    CButton::OnMouseMove(nFlags, point);
}

// ---- Moving the selected name

int KpViewBlocksButton::Move(int offset) {
    int count = (int)m_arrDisplayNames.GetSize();
    if (m_strCurName.IsEmpty() || count < 2) return 0;
    int from = findNoCase(m_arrDisplayNames, m_strCurName);
    if (from < 0) return 0;
    int to = from + offset;
    if (to < 0 || to > count - 1) return 0;

    int inOrder = findNoCase(m_arrSortNames, m_strCurName);
    int targetInOrder = findNoCase(m_arrSortNames, m_arrDisplayNames[to]);
    if (inOrder >= 0 && targetInOrder >= 0) {
        CString moved = m_arrSortNames[inOrder];
        m_arrSortNames.RemoveAt(inOrder);
        m_arrSortNames.InsertAt(targetInOrder, moved);
        m_bOrderChanged = true;
        if (SaveSortFile()) m_bOrderChanged = false;
    }

    CString name = m_arrDisplayNames[from];
    m_arrDisplayNames.RemoveAt(from);
    m_arrDisplayNames.InsertAt(to, name);
    if (m_arrTips.GetSize() == count) {
        CString tip = m_arrTips[from];
        m_arrTips.RemoveAt(from);
        m_arrTips.InsertAt(to, tip);
    }
    setSeledBlockName(name);
    return 1;
}

int KpViewBlocksButton::MoveLeft() { return Move(-1); }
int KpViewBlocksButton::MoveRight() { return Move(1); }
int KpViewBlocksButton::MoveUp() { return Move(-m_nCols); }
int KpViewBlocksButton::MoveDown() { return Move(m_nCols); }
int KpViewBlocksButton::MovePageUp() { return Move(-(m_nRows * m_nCols)); }
int KpViewBlocksButton::MovePageDown() { return Move(m_nRows * m_nCols); }
