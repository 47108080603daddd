// KpViewBlocksButton: the block gallery. A button control that a dialog
// places over a button of its template to show the block definitions of
// one drawing as a grid of small previews, one page at a time. A left click
// selects a cell and tells the parent window with KPVIEWBLOCKS_SELECTED; a
// held right button shows the cell's block enlarged; the pointer over a
// cell shows its tip; the selected block can be moved within the order,
// which is kept per drawing in an order file beside it ("plan.srt" for
// "plan.dwg", one name a line, CRLF).
//
// The last cell of the last row is the page cell (its right half turns to
// the next page, its left half to the previous one) and the cell before it
// the pick cell (it does nothing); either can be given back to the blocks.
// The control paints nothing into them.
//
// Every preview is drawn with GDI from the block's own entities (lines,
// circles, arcs, polylines, texts, hatches, solids and nested references),
// scaled so that the block fills its cell; nothing is cached.
//
// The order file is only ever written after the user moved a block, never
// when a drawing is attached or the control goes away untouched, so that
// library drawings in the install folder and drawings merely looked at get
// no file beside them.
//
// The sources: KpViewBlocksButton.cpp (settings, grid and pages),
// KpViewBlocksButtonSelect.cpp (names, selection, mouse and tooltips,
// moving), KpViewBlocksButtonOrder.cpp (the order file),
// KpViewBlocksButtonDraw.cpp (drawing one cell).
#pragma once

#include <afxcmn.h>
#include <afxcoll.h>
#include <afxwin.h>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "GeMatrix3d.h"
#include "GePoint3d.h"

#include "cadutil_export.h"

namespace cadutil {
struct GalleryGrid;
}

// Sent to the parent window (wParam 0, lParam 0) after a click selected a
// cell; the parent reads the choice with getCurSelBlockName, empty for an
// empty cell.
#define KPVIEWBLOCKS_SELECTED 5400

class CADUTIL_API KpViewBlocksButton : public CButton {
public:
    KpViewBlocksButton();
    ~KpViewBlocksButton() override;

    // --- Settings, grid and pages (KpViewBlocksButton.cpp)
    // Once the button window exists: measures the grid, clears the
    // selection, counts the items per page, shows page 0.
    void init();
    // Rows and columns take effect at the next init or drawing.
    void setRowNum(int rows);
    void setColNum(int columns);
    int getRowNum();
    int getColNum();
    // Non-zero reserves the page cell, the pick cell; counted at the next init.
    void setPageSymbol(int flag);
    void setPickSymbol(int flag);
    int getZoomScale();
    OdDbDatabase* getDwgDb();
    // 0 at the last page (first page), else 1 with the selection cleared.
    int pageDown();
    int pageUp();
    // The page, clamped to the pages there are; the selection stays.
    void displayOnePage(int page);
    void refreshWindow();

    // --- Names, selection, moving (KpViewBlocksButtonSelect.cpp)
    // Attaches the drawing (not owned) and rebuilds the order of its blocks
    // from the drawing and its order file; the display names stay. 0 for null.
    int setDwgDb(OdDbDatabase* db);
    // The given names that are blocks of the drawing, in the drawing's
    // order (once each); with tips, one per name (0 when the counts differ).
    int setDisplayBlocksName(CStringArray& names);
    int setDisplayBlocksName(CStringArray& names, CStringArray& tips);
    // The names as given.
    int setDisplayBlocksNameNoSort(CStringArray& names);
    int setDisplayBlocksNameNoSort(CStringArray& names, CStringArray& tips);
    // Copies of the display names and tips; the number of names.
    int GetDisplayBlocksName(CStringArray& names, CStringArray& tips);
    CString getCurSelBlockName();
    // Selects the first display name equal to it and shows its page.
    void setSeledBlockName(CString name);
    // Selects the name at the index (clamped) and shows its page; name and
    // tip receive it. The index, -1 when there are no names.
    int SetSeledBlockIndex(CString& name, CString& tip, int index);
    // Moves the selected name by offset places in the display and in the
    // order, which is written to the order file at once. 1 when moved.
    int Move(int offset);
    int MoveLeft();
    int MoveRight();
    int MoveUp();
    int MoveDown();
    int MovePageUp();
    int MovePageDown();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PostNcDestroy() override;

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    friend class KpViewBlocksButtonTestAccess;  // the tests reach the settings and the cell drawing

    void setBkColor(int mode);
    void setFrColor(int flag);
    void setSelColor(int colour);
    void setZoomScale(int zoom);

    // The page's rows, columns and reserved cells as now set.
    cadutil::GalleryGrid grid() const;
    // Client rectangle and cell size, measured now.
    void MeasureGrid();
    void DisplayOnePage();
    // The rectangle and name of a cell of the current page ({row, column});
    // a row or column of -1 gives the first cell.
    void GetOneItemInfo(int cell[2], CString& name, CRect& rect);
    // The index of the display name in a cell of the current page.
    int ItemIndexOf(int row, int column) const;
    void UpdateLastPage();
    // Selects the display name at an index: its page, row and column.
    void SelectIndex(int index);

    // --- Drawing one cell (KpViewBlocksButtonDraw.cpp)
    void DisplayOneBlockView(CRect cell, CString name, int selected);
    // The cell drawn into a device context: background, frame, block.
    void DrawBlockCell(CDC* pDC, CRect cell, CString name, int selected);
    int DrawNestingBlockOnIcon(CDC* pDC, CPoint offset, OdDbBlockTableRecord* block, OdGePoint3d basePoint,
                               double scale, OdGeMatrix3d transform, CRect cell);
    static void GetCenterForArc(OdGePoint3d start, OdGePoint3d end, double bulge, double& radius,
                                OdGePoint3d& center, OdGePoint3d& arcMiddle);
    void DisplaySymbol(CRect cell, int symbol);

    // --- The order file (KpViewBlocksButtonOrder.cpp)
    // The order file of a drawing file: the extension of its file name
    // replaced by ".srt"; empty when there is no file name.
    static CString SortFileOf(CString drawingFile);
    int ReadSortFile();
    int SaveSortFile();

    CString m_strSortFile;              // full path of the order file, empty for none
    CStringArray m_arrSortNames;        // every block of the drawing, in the user's order
    CStringArray m_arrDisplayNames;     // the names shown, in grid order
    CStringArray m_arrTips;             // one tip per display name, or empty
    int m_nRows = 2;                    // grid rows
    int m_nCols = 7;                    // grid columns
    int m_nFrColor = 1;                 // non-zero: entities in their own colours; 0: in the cell pen
    int m_nSelColor = 2;                // kept, not drawn
    int m_nBkColor = 0;                 // 0 black cells; 1 grey with raised and sunken frames; else grey, black frame
    int m_nZoom = 0;                    // size in cells of the enlarged preview; 0 the whole control
    int m_nPageSymbol = 1;              // non-zero: the page cell is reserved
    int m_nPickSymbol = 1;              // non-zero: the pick cell is reserved
    OdDbDatabase* m_pDb = nullptr;      // the drawing whose blocks are shown; not owned
    CRect m_ClientRect;                 // the client area as last measured
    int m_nCellHeight = 0;              // pixels
    int m_nCellWidth = 0;               // pixels
    int m_nSelRow = -1;                 // selected cell of the current page; -1 none
    int m_nSelCol = -1;
    int m_nHoverRow = -1;               // cell under the pointer for the tooltip
    int m_nHoverCol = -1;
    int m_nCurPage = 0;                 // zero-based
    int m_nLastPage = 0;                // index of the last page
    int m_nItemsPerPage = 13;           // recomputed by init
    CString m_strCurName;               // name of the selected block
    CString m_strToolText;              // text given to the tooltip tool when it is added
    CToolTipCtrl m_ToolTip;             // the control's tooltip
    CClientDC* m_pDC = nullptr;         // client DC made by init, owned
    bool m_bOrderChanged = false;       // the user moved a block and the order file is not yet written
};
