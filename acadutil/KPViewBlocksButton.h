// acadutil::KpViewBlocksButton: the block gallery of this host's modules.
// A button control that a dialog attaches to one of its buttons to show
// the blocks of one drawing as a paged grid of icons, rows x columns cells
// a page, in the order the caller gives the names. The last cell of the
// last row is the page cell (its right half turns to the next page, its
// left half to the previous one) and the cell before it the pick cell,
// which does nothing; either can be given back to the blocks. A left click
// selects a cell and tells the parent window with KPVIEWBLOCKS_SELECTED; a
// held right button shows the cell's block enlarged; the pointer over a
// cell shows the block's description as a tip.
//
// cadutil's gallery of the same name keeps an order file per drawing and
// moves blocks within it; this one keeps no file and moves nothing, so it
// lives in the acadutil namespace and shares with cadutil's only the grid,
// the cell frames, the mapping into a cell and the arcs of bulges
// (gallery_cell.h).
//
// Every icon is drawn with GDI from the block's own entities - lines,
// arcs, circles, texts and attribute definitions, polylines, hatches,
// solids and nested references - scaled so that the block fills its cell
// less two pixels all round, in one pen; nothing is cached.
//
// The sources: KPViewBlocksButton.cpp (settings, pages, mouse and tips),
// KPViewBlocksIcon.cpp (drawing a cell and its icon).
#pragma once

#include <afxcmn.h>
#include <afxcoll.h>
#include <afxwin.h>

#include "AcadAll.h"

#include "acadutil_export.h"

// Sent to the parent window (wParam 0, lParam 0) after a click picked a
// cell; the parent reads the name with getCurSelBlockName, empty for an
// empty cell. (cadutil's gallery sends the same message.)
#define KPVIEWBLOCKS_SELECTED 5400

namespace cadutil {
struct GalleryGrid;
}

namespace acadutil {

class ACADUTIL_API KpViewBlocksButton : public CButton {
public:
    KpViewBlocksButton();
    ~KpViewBlocksButton() override;

    // Take effect at the next init.
    void setRowNum(int rows);
    void setColNum(int columns);
    void setPageSymbol(int flag);
    void setPickSymbol(int flag);
    // The drawing (not owned); nothing is redrawn.
    void setDwgDb(AcDbDatabase* db);
    // The names in display order, copied; nothing is redrawn.
    void setDisplayBlocksName(CStringArray& names);
    // One description a name, in the same order, for the tips.
    void setDisplayBlocksDesc(CStringArray& descriptions);

    int getRowNum();
    int getColNum();
    int getZoomScale();
    AcDbDatabase* getDwgDb();
    CString getCurSelBlockName();

    // Once the window exists: lays the grid out, clears the selection,
    // makes the first name the current pick and shows page 0.
    void init();
    void pageDown();
    void pageUp();
    // The page, clamped to the pages there are; the selection stays.
    void displayOnePage(int page);
    // Selects the first name equal to it (exactly) and shows its page; a
    // name not listed, or "", changes nothing.
    void setSeledBlockName(CString name);
    void refreshWindow();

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
    friend class KpViewBlocksButtonTestAccess;  // the tests reach the state and the cell drawing

    void setBkColor(int mode);
    void setFrColor(int flag);
    void setSelColor(int colour);
    void setZoomScale(int zoom);

    cadutil::GalleryGrid grid() const;
    // The client rectangle and the cell size, measured now.
    void layOut();
    // The cell under a point of the client area ({row, column}); false
    // outside the control. Pixels right of or below the last whole cell
    // belong to the last column or row.
    bool cellAt(const CPoint& point, int cell[2]) const;
    int itemIndexOf(int row, int column) const;
    void DisplayOnePage();
    // The rectangle and name of a cell of the current page; a missing
    // selection (-1 in either place) gives the first cell.
    void GetOneItemInfo(int rowCol[2], CString& name, CRect& cell);
    // A reserved cell, on the control's drawing context (m_pDrawDC): the
    // page cell shows its two arrows, the pick cell its frame.
    void DisplaySymbol(CRect cell, int symbol);
    // m_pDrawDC, made when the control's window exists and there is none.
    CDC* drawDC();

    // --- Drawing a cell (KPViewBlocksIcon.cpp)
    void DisplayOneBlockView(CRect cell, CString name, int selected);
    // The cell into a device context: background, frame and icon.
    void DrawBlockCell(CDC* pDC, CRect cell, CString name, int selected);
    int DrawNestingBlockOnIcon(CDC* pDC, CPoint offset, AcDbBlockTableRecord* record, AcGePoint3d viewCentre,
                               double scale, AcGeMatrix3d transform, CRect cell);
    // The centre and radius of the arc of a bulged segment from p1 to p2
    // (bulge not 0); the centre's z is left as it was.
    static void GetCenterForArc(AcGePoint3d p1, AcGePoint3d p2, double bulge, double* radius, AcGePoint3d* centre);

    int m_nRowNum = 2;
    int m_nColNum = 7;
    int m_nFrColor = 1;                 // stored, not used for drawing
    int m_nSelColor = 2;                // stored, not used for drawing
    int m_nBkColor = 0;                 // 0 dark; 1 light with raised and sunken frames; else light, black frame
    int m_nZoomScale = 0;               // the enlarged preview's size in cells; 0 the whole control
    int m_nPageSymbol = 1;              // non-zero: the page cell is reserved
    int m_nPickSymbol = 1;              // non-zero: the pick cell is reserved
    AcDbDatabase* m_pDwgDb = nullptr;   // not owned
    CStringArray m_arrBlocksName;       // in display order
    CRect m_rcClient;                   // at the last layout
    int m_nCellHeight = 0;
    int m_nCellWidth = 0;
    int m_nSelRow = -1;                 // selected cell of the current page; -1 none
    int m_nSelCol = -1;
    int m_nTipRow = -1;                 // the cell whose description the tip shows
    int m_nTipCol = -1;
    int m_nCurPage = 0;
    int m_nLastPage = 0;
    int m_nItemsPerPage = 13;           // recomputed by init
    CString m_strCurSelBlockName;       // the pick, read by the parent after the message
    CString m_strTipText;               // the text the tip tool was registered with
    CStringArray m_arrBlocksDesc;       // one a name
    CToolTipCtrl m_ToolTip;
    CClientDC* m_pDrawDC = nullptr;     // on the control's window, for the reserved cells; made by init, owned
};

}  // namespace acadutil
