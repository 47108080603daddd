// The grid control: a window of rows and columns of cells, the first rows
// and columns fixed (titles that do not scroll), the others scrolled,
// selected and edited in place. Each cell is an object of a cell class
// (CGridCell, CGridCellCombo, or a class of the program's own derived from
// CGridCellBase), which keeps its text, item data, state, format, colours
// and font; what a cell does not set comes from the grid's default cells.
//
// The grid tells its parent window what the user does, as WM_NOTIFY with
// an NM_GRIDVIEW: NM_CLICK, NM_DBLCLK and NM_RCLICK with the cell under
// the mouse (-1 for none; fixed cells included), GVN_SELCHANGING and
// GVN_SELCHANGED around a change of the focus cell by the mouse or the
// keyboard, GVN_BEGINLABELEDIT before a cell is edited (a negative result
// refuses the edit) and GVN_ENDLABELEDIT after an edit changed the text (a
// negative result refuses the new text, which is then put back). What the
// program does through the members notifies nothing.
//
// An edit starts with a click on the focus cell, a double click, F2 or a
// typed character (which then starts the new text); see InPlaceEdit.h and
// GridCellCombo.h for how it ends.
//
// Two changes of the suite's copy of the kit live here as well: the combo
// cell's pick message (GridCellCombo.h) and the title tip of the material-
// table style dialog, whose header cell reading "技术参数" in the grid of
// control id 251 shows the technical parameters of its column, over several
// lines (GetTecParamTipText).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "CellRange.h"
#include "GridCell.h"
#include "InPlaceEdit.h"
#include "TitleTip.h"

#define GRIDCTRL_CLASSNAME "MFCGridCtrl"
#define IDC_INPLACE_CONTROL 8

// Grid lines.
#define GVL_NONE 0L
#define GVL_HORZ 1L
#define GVL_VERT 2L
#define GVL_BOTH 3L

// What automatic sizing measures.
#define GVS_DEFAULT 0
#define GVS_HEADER 1    // the fixed cells only
#define GVS_DATA 2      // the ordinary cells only
#define GVS_BOTH 3

// Notifications, the list view's codes as the kit uses them.
#define GVN_BEGINDRAG LVN_BEGINDRAG
#define GVN_BEGINLABELEDIT LVN_BEGINLABELEDIT
#define GVN_BEGINRDRAG LVN_BEGINRDRAG
#define GVN_COLUMNCLICK LVN_COLUMNCLICK
#define GVN_DELETEITEM LVN_DELETEITEM
#define GVN_ENDLABELEDIT LVN_ENDLABELEDIT
#define GVN_SELCHANGING LVN_ITEMCHANGING
#define GVN_SELCHANGED LVN_ITEMCHANGED
#define GVN_GETDISPINFO LVN_GETDISPINFO
#define GVN_ODCACHEHINT LVN_ODCACHEHINT

// Where a point lies (CGridCtrl::HitTest... results).
#define GVHT_DATA 0x0000
#define GVHT_TOPLEFT 0x0001
#define GVHT_COLHDR 0x0002
#define GVHT_ROWHDR 0x0004
#define GVHT_COLSIZER 0x0008
#define GVHT_ROWSIZER 0x0010
#define GVHT_LEFT 0x0020
#define GVHT_RIGHT 0x0040
#define GVHT_ABOVE 0x0080
#define GVHT_BELOW 0x0100

// The notification the parent gets: the cell it is about.
typedef struct tagNM_GRIDVIEW {
    NMHDR hdr;
    int iRow;
    int iColumn;
} NM_GRIDVIEW;

// What an in-place editor tells its grid at the end of an edit: the cell,
// its new text, and in lParam the key that ended the edit (0 for the focus
// going elsewhere).
typedef struct tagGV_DISPINFO {
    NMHDR hdr;
    GV_ITEM item;
} GV_DISPINFO;

class CGridCtrl : public CWnd {
    DECLARE_DYNCREATE(CGridCtrl)
    friend class CGridCellBase;

public:
    CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    ~CGridCtrl() override;

    BOOL Create(const RECT& rect, CWnd* parent, UINT nID, DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);

    // Rows and columns. The counts refuse negative values (FALSE); a fixed
    // count beyond the rows or columns adds them, a count below the fixed
    // count lowers it; a count that shrinks drops the cells beyond it, with
    // the focus and selection they held.
    int GetRowCount() const { return (int)m_cells.size(); }
    int GetColumnCount() const { return (int)m_arColWidths.size(); }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    BOOL SetRowCount(int nRows = 10);
    BOOL SetColumnCount(int nCols = 10);
    BOOL SetFixedRowCount(int nFixedRows = 1);
    BOOL SetFixedColumnCount(int nFixedCols = 1);

    int GetRowHeight(int nRow) const;
    BOOL SetRowHeight(int row, int height);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int col, int width);
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    long GetVirtualWidth() const;
    long GetVirtualHeight() const;

    // Where cells are, in client coordinates, wherever the scrolling has
    // put them (also outside the window); FALSE for a cell that does not exist.
    BOOL GetCellOrigin(int nRow, int nCol, LPPOINT p) const;
    BOOL GetCellOrigin(const CCellID& cell, LPPOINT p) const { return GetCellOrigin(cell.row, cell.col, p); }
    BOOL GetCellRect(int nRow, int nCol, LPRECT pRect) const;
    BOOL GetCellRect(const CCellID& cell, LPRECT pRect) const { return GetCellRect(cell.row, cell.col, pRect); }
    BOOL GetTextRect(int nRow, int nCol, LPRECT pRect);
    BOOL GetTextRect(const CCellID& cell, LPRECT pRect) { return GetTextRect(cell.row, cell.col, pRect); }
    // The cell under a client point, (-1, -1) outside every cell.
    CCellID GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck = TRUE) const;
    CSize GetTextExtent(int nRow, int nCol, LPCSTR str);
    CSize GetCellExtent(int nRow, int nCol, CDC* pDC);

    // Appearance.
    void SetGridBkColor(COLORREF clr) { m_crGridBkColour = clr; }
    COLORREF GetGridBkColor() const { return m_crGridBkColour; }
    void SetGridLineColor(COLORREF clr) { m_crGridLineColour = clr; }
    COLORREF GetGridLineColor() const { return m_crGridLineColour; }
    void SetTitleTipBackClr(COLORREF clr = CLR_DEFAULT) { m_crTTipBackClr = clr; }
    COLORREF GetTitleTipBackClr() const { return m_crTTipBackClr; }
    void SetTitleTipTextClr(COLORREF clr = CLR_DEFAULT) { m_crTTipTextClr = clr; }
    COLORREF GetTitleTipTextClr() const { return m_crTTipTextClr; }
    // The colours of the default cells under their older names.
    void SetTextColor(COLORREF clr) { m_cellDefault.SetTextClr(clr); }
    COLORREF GetTextColor() const { return m_cellDefault.GetTextClr(); }
    void SetTextBkColor(COLORREF clr) { m_cellDefault.SetBackClr(clr); }
    COLORREF GetTextBkColor() const { return m_cellDefault.GetBackClr(); }
    void SetFixedTextColor(COLORREF clr);
    COLORREF GetFixedTextColor() const { return m_cellFixedRowDef.GetTextClr(); }
    void SetFixedBkColor(COLORREF clr);
    COLORREF GetFixedBkColor() const { return m_cellFixedRowDef.GetBackClr(); }
    void SetBkColor(COLORREF clr) { m_crGridBkColour = clr; }
    COLORREF GetBkColor() const { return m_crGridBkColour; }
    void SetGridColor(COLORREF clr) { m_crGridLineColour = clr; }
    COLORREF GetGridColor() const { return m_crGridLineColour; }
    int GetGridLines() const { return m_nGridLines; }
    void SetGridLines(int nWhichLines = GVL_BOTH);
    void SetImageList(CImageList* pList) { m_pImageList = pList; }
    CImageList* GetImageList() const { return m_pImageList; }
    void SetDefCellMargin(int nMargin);
    int GetDefCellMargin() const { return (int)m_cellDefault.GetMargin(); }
    int GetDefCellHeight() const { return m_cellDefault.GetHeight(); }
    void SetDefCellHeight(int nHeight);
    int GetDefCellWidth() const { return m_cellDefault.GetWidth(); }
    void SetDefCellWidth(int nWidth);
    CGridDefaultCell* GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const;

    // What the user may do.
    void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
    BOOL IsEditable() const { return m_bEditable; }
    // List mode: a click selects whole rows.
    void SetListMode(BOOL bEnableListMode = TRUE);
    BOOL GetListMode() const { return m_bListMode; }
    void SetSingleRowSelection(BOOL bSing = TRUE) { m_bSingleRowSelection = bSing; }
    BOOL GetSingleRowSelection() const { return m_bSingleRowSelection; }
    void SetSingleColSelection(BOOL bSing = TRUE) { m_bSingleColSelection = bSing; }
    BOOL GetSingleColSelection() const { return m_bSingleColSelection; }
    void EnableSelection(BOOL bEnable = TRUE);
    BOOL IsSelectable() const { return m_bEnableSelection; }
    // A click on a fixed column's cell selects its row, on a fixed row's its column.
    void SetFixedColumnSelection(BOOL bSelect) { m_bFixedColumnSelection = bSelect; }
    BOOL GetFixedColumnSelection() const { return m_bFixedColumnSelection; }
    void SetFixedRowSelection(BOOL bSelect) { m_bFixedRowSelection = bSelect; }
    BOOL GetFixedRowSelection() const { return m_bFixedRowSelection; }
    void EnableDragAndDrop(BOOL bAllow = TRUE) { m_bAllowDragAndDrop = bAllow; }
    BOOL GetDragAndDrop() const { return m_bAllowDragAndDrop; }
    void SetRowResize(BOOL bResize = TRUE) { m_bAllowRowResize = bResize; }
    BOOL GetRowResize() const { return m_bAllowRowResize; }
    void SetColumnResize(BOOL bResize = TRUE) { m_bAllowColumnResize = bResize; }
    BOOL GetColumnResize() const { return m_bAllowColumnResize; }
    // A click on a fixed row's cell sorts by its column, the next click the other way.
    void SetHeaderSort(BOOL bSortOnClick = TRUE) { m_bSortOnClick = bSortOnClick; }
    BOOL GetHeaderSort() const { return m_bSortOnClick; }
    void SetHandleTabKey(BOOL bHandleTab = TRUE) { m_bHandleTabKey = bHandleTab; }
    BOOL GetHandleTabKey() const { return m_bHandleTabKey; }
    void SetDoubleBuffering(BOOL bBuffer = TRUE) { m_bDoubleBuffer = bBuffer; }
    BOOL GetDoubleBuffering() const { return m_bDoubleBuffer; }
    void EnableTitleTips(BOOL bEnable = TRUE) { m_bTitleTips = bEnable; }
    BOOL GetTitleTips() const { return m_bTitleTips; }
    void SetTrackFocusCell(BOOL bTrack) { m_bTrackFocusCell = bTrack; }
    BOOL GetTrackFocusCell() const { return m_bTrackFocusCell; }
    void SetFrameFocusCell(BOOL bFrame) { m_bFrameFocus = bFrame; }
    BOOL GetFrameFocusCell() const { return m_bFrameFocus; }
    void SetAutoSizeStyle(int nStyle = GVS_BOTH) { m_nAutoSizeColumnStyle = nStyle; }
    int GetAutoSizeStyle() const { return m_nAutoSizeColumnStyle; }
    void SetModified(BOOL bModified = TRUE, int nRow = -1, int nCol = -1);
    BOOL GetModified(int nRow = -1, int nCol = -1) const;
    BOOL IsCellFixed(int nRow, int nCol) const;

    // Cells. Every member takes any row and column: one outside the grid
    // sets nothing and gets FALSE, an empty text, 0 or null.
    BOOL SetItem(const GV_ITEM* pItem);
    BOOL GetItem(GV_ITEM* pItem) const;
    BOOL SetItemText(int nRow, int nCol, LPCSTR str);
    CString GetItemText(int nRow, int nCol) const;
    BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
    LPARAM GetItemData(int nRow, int nCol) const;
    BOOL SetItemImage(int nRow, int nCol, int iImage);
    int GetItemImage(int nRow, int nCol) const;
    BOOL SetItemState(int nRow, int nCol, UINT state);
    UINT GetItemState(int nRow, int nCol) const;
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
    UINT GetItemFormat(int nRow, int nCol) const;
    BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    COLORREF GetItemBkColour(int nRow, int nCol) const;
    BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    COLORREF GetItemFgColour(int nRow, int nCol) const;
    BOOL SetItemFont(int nRow, int nCol, const LOGFONT* lf);
    const LOGFONT* GetItemFont(int nRow, int nCol) const;
    BOOL IsItemEditing(int nRow, int nCol) const;

    // The class of the cells made from now on, and of one cell: the cell
    // is replaced by one of that class that keeps its properties. A class
    // not derived from CGridCellBase is refused.
    BOOL SetDefCellType(CRuntimeClass* pRuntimeClass);
    BOOL SetDefaultCellType(CRuntimeClass* pRuntimeClass) { return SetDefCellType(pRuntimeClass); }
    BOOL SetCellType(int nRow, int nCol, CRuntimeClass* pRuntimeClass);
    CGridCellBase* GetCell(int nRow, int nCol) const;

    // Inserting and deleting. The heading goes into the new column's first
    // row or the new row's first column; the result is the new index, or -1.
    // The focus stays on its cell when others come or go; deleting the focus
    // cell's row or column leaves the grid without a focus cell. Insertions
    // and deletions drop the selection.
    int InsertColumn(LPCSTR strHeading, UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE, int nColumn = -1);
    int InsertRow(LPCSTR strHeading, int nRow = -1);
    BOOL DeleteColumn(int nColumn);
    BOOL DeleteRow(int nRow);
    BOOL DeleteNonFixedRows();
    BOOL DeleteAllItems();
    void ClearCells(CCellRange Selection);

    // Automatic sizing from the texts, in the grid's device context.
    BOOL AutoSizeRow(int nRow, BOOL bResetScroll = TRUE);
    BOOL AutoSizeColumn(int nCol, UINT nAutoSizeStyle = GVS_DEFAULT, BOOL bResetScroll = TRUE);
    void AutoSizeRows();
    void AutoSizeColumns(UINT nAutoSizeStyle = GVS_DEFAULT);
    void AutoSize(UINT nAutoSizeStyle = GVS_DEFAULT);
    void ExpandColumnsToFit(BOOL bExpandFixed = TRUE);
    void ExpandLastColumn();
    void ExpandRowsToFit(BOOL bExpandFixed = TRUE);
    void ExpandToFit(BOOL bExpandFixed = TRUE);

    // Drawing.
    void Refresh();
    // While drawing is off nothing is painted; turning it on repaints.
    void SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars = FALSE);
    BOOL RedrawCell(int nRow, int nCol, CDC* pDC = nullptr);
    BOOL RedrawCell(const CCellID& cell, CDC* pDC = nullptr) { return RedrawCell(cell.row, cell.col, pDC); }
    BOOL RedrawRow(int row);
    BOOL RedrawColumn(int col);

    // Focus and selection. The focus cell never lies in a fixed row or
    // column: a row or column there is moved to the first one that is not.
    void EnsureVisible(CCellID& cell) { EnsureVisible(cell.row, cell.col); }
    void EnsureVisible(int nRow, int nCol);
    BOOL IsCellVisible(int nRow, int nCol) const;
    BOOL IsCellVisible(CCellID cell) const { return IsCellVisible(cell.row, cell.col); }
    BOOL IsCellEditable(int nRow, int nCol) const;
    BOOL IsCellEditable(CCellID& cell) const { return IsCellEditable(cell.row, cell.col); }
    BOOL IsCellSelected(int nRow, int nCol) const;
    BOOL IsCellSelected(CCellID& cell) const { return IsCellSelected(cell.row, cell.col); }
    CCellID GetFocusCell() const { return m_idCurrentCell; }
    CCellID SetFocusCell(CCellID cell);
    CCellID SetFocusCell(int nRow, int nCol) { return SetFocusCell(CCellID(nRow, nCol)); }
    // Selects the cells of the range, clipped to the grid, in place of the
    // selection; an invalid range leaves nothing selected.
    void SetSelectedRange(const CCellRange& Range, BOOL bForceRepaint = FALSE, BOOL bSelectCells = TRUE);
    void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint = FALSE,
                          BOOL bSelectCells = TRUE);
    // The smallest range holding every selected cell; invalid when none is.
    CCellRange GetSelectedCellRange() const;
    CCellRange GetCellRange() const;
    CCellRange GetVisibleNonFixedCellRange(LPRECT pRect = nullptr, BOOL bForceRecalculation = FALSE) const;
    CCellID GetTopleftNonFixedCell(BOOL bForceRecalculation = FALSE) const;
    int GetSelectedCount() const;
    void ResetSelectedRange();
    void SelectAllCells();
    void SelectColumns(CCellID currentCell, BOOL bForceRedraw = FALSE, BOOL bSelectCells = TRUE);
    void SelectRows(CCellID currentCell, BOOL bForceRedraw = FALSE, BOOL bSelectCells = TRUE);
    void SelectCells(CCellID currentCell, BOOL bForceRedraw = FALSE, BOOL bSelectCells = TRUE);
    BOOL IsValid(int nRow, int nCol) const;
    BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
    BOOL IsValid(const CCellRange& range) const;

    // Sorting the rows below the fixed ones by one column. A row moves as a
    // whole: its cells with their item data, state and colours, and its
    // height. The compare function gets the two cells of the column (as
    // CGridCellBase*) and the data; rows that compare equal keep their order.
    void SetSortColumn(int nCol) { m_nSortColumn = nCol; }
    int GetSortColumn() const { return m_nSortColumn; }
    void SetSortAscending(BOOL bAscending) { m_bAscending = bAscending; }
    BOOL GetSortAscending() const { return m_bAscending; }
    BOOL SortTextItems(int nCol, BOOL bAscending, LPARAM data = 0);
    BOOL SortItems(int nCol, BOOL bAscending, LPARAM data = 0);
    BOOL SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data = 0);
    void SetCompareFunction(PFNLVCOMPARE pfnCompare) { m_pfnCompare = pfnCompare; }
    static int CALLBACK pfnCellTextCompare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    static int CALLBACK pfnCellNumericCompare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    // Ends an edit in progress, taking its text.
    void EndEditing();
    // The editor open over a cell, or null.
    CWnd* GetEditWnd() const;

    // The tip of the header cell "技术参数" of the material-table style
    // dialog's column grid: the technical parameters of a column. The
    // material-table library gives the source of the texts when it loads
    // (the platform knows nothing of styles); without one the tip is empty.
    virtual CString GetTecParamTipText(int nRow, int nCol);
    static void SetTecParamTipSource(std::function<CString(int nRow, int nCol)> source);
    // The title tip window, for those who look at it.
    CTitleTip& GetTitleTipWnd() { return m_TitleTip; }

protected:
    void PreSubclassWindow() override;

    virtual void OnDraw(CDC* pDC);
    virtual CGridCellBase* CreateCell(int nRow, int nCol);
    virtual void OnEditCell(int nRow, int nCol, CPoint point, UINT nChar);
    virtual void OnEndEditCell(int nRow, int nCol, CString str);
    virtual BOOL ValidateEdit(int nRow, int nCol, LPCSTR str);
    virtual void OnFixedRowClick(CCellID& cell);
    virtual void OnFixedColumnClick(CCellID& cell);
    LRESULT SendMessageToParent(int nRow, int nCol, int nMessage) const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetFont(WPARAM hFont, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM hFont, LPARAM lParam);
    afx_msg void OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    enum MouseMode {
        MOUSE_NOTHING,
        MOUSE_SELECT_ALL,
        MOUSE_SELECT_COL,
        MOUSE_SELECT_ROW,
        MOUSE_SELECT_CELLS,
        MOUSE_PREPARE_EDIT,
    };

private:
    using CellPtr = std::unique_ptr<CGridCellBase>;
    using Row = std::vector<CellPtr>;

    static void RegisterWindowClass();
    CellPtr NewCell(int nRow, int nCol);
    void CancelEditing();
    void ApplyFixedState();
    void ResetScrollBars();
    void ClampScroll();
    CRect NonFixedArea() const;
    int ColumnLeft(int nCol) const;     // in the unscrolled grid
    int RowTop(int nRow) const;
    void DrawCell(CDC* pDC, int nRow, int nCol, const CRect& rect);
    void InvalidateCell(int nRow, int nCol);
    void ClearSelectionBits();
    void SelectRange(const CCellRange& range);
    void ExtendSelection(const CCellID& cell);
    void UserMoveFocus(CCellID cell, bool extend);
    CCellID ClampedFocusTarget(CCellID cell) const;
    void ShowTitleTip(const CCellID& cell);
    void AfterStructureChange(bool dropSelection);
    HFONT CurrentFont() const;
    void UpdateDefaultSizes();
    bool EditingCell(CCellID& cell) const;

    std::vector<Row> m_cells;               // m_cells[row][column]
    std::vector<int> m_arRowHeights;
    std::vector<int> m_arColWidths;
    int m_nFixedRows = 0;
    int m_nFixedCols = 0;
    CRuntimeClass* m_pRtcDefault;           // the class of new cells

    mutable CGridDefaultCell m_cellDefault;         // ordinary cells
    mutable CGridDefaultCell m_cellFixedRowDef;     // cells of the fixed rows
    mutable CGridDefaultCell m_cellFixedColDef;     // cells of the fixed columns
    mutable CGridDefaultCell m_cellFixedRowColDef;  // the corner of both

    COLORREF m_crGridBkColour;              // beyond the cells
    COLORREF m_crGridLineColour;
    COLORREF m_crTTipBackClr = CLR_DEFAULT;
    COLORREF m_crTTipTextClr = CLR_DEFAULT;
    int m_nGridLines = GVL_BOTH;
    CImageList* m_pImageList = nullptr;
    HFONT m_hFont = nullptr;                // the font given by WM_SETFONT, else the parent's

    BOOL m_bEditable = TRUE;
    BOOL m_bListMode = FALSE;
    BOOL m_bSingleRowSelection = FALSE;
    BOOL m_bSingleColSelection = FALSE;
    BOOL m_bEnableSelection = TRUE;
    BOOL m_bFixedColumnSelection = TRUE;
    BOOL m_bFixedRowSelection = TRUE;
    BOOL m_bAllowDragAndDrop = FALSE;
    BOOL m_bAllowRowResize = TRUE;
    BOOL m_bAllowColumnResize = TRUE;
    BOOL m_bSortOnClick = FALSE;
    BOOL m_bHandleTabKey = TRUE;
    BOOL m_bDoubleBuffer = TRUE;
    BOOL m_bTitleTips = TRUE;
    BOOL m_bTrackFocusCell = TRUE;
    BOOL m_bFrameFocus = TRUE;
    BOOL m_bAllowDraw = TRUE;
    BOOL m_bModified = FALSE;
    int m_nAutoSizeColumnStyle = GVS_BOTH;

    CCellID m_idCurrentCell;                // the focus cell
    CCellID m_SelectionStartCell;           // where a shift or drag selection starts
    CCellID m_LeftClickDownCell;
    CCellID m_idTitleTipCell;               // the cell whose tip is shown
    MouseMode m_MouseMode = MOUSE_NOTHING;
    bool m_bDestroying = false;
    bool m_bAfterDblClk = false;            // the button-up that ends a double click is no click
    bool m_bInResetScroll = false;
    int m_nHScroll = 0;                     // pixels of the non-fixed columns scrolled out to the left
    int m_nVScroll = 0;                     // pixels of the non-fixed rows scrolled out above

    int m_nSortColumn = -1;
    BOOL m_bAscending = TRUE;
    PFNLVCOMPARE m_pfnCompare = nullptr;

    CTitleTip m_TitleTip;
};

// Attaches a grid of a dialog template (class "MFCGridCtrl") to its object.
void AFXAPI DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl);
