// The cell of the grid control as the grid sees it: the properties every
// cell answers (text, item data, image, state, format, colours, font), how
// a cell draws itself into its rectangle, and how it is edited in place.
// The plain text cell (GridCell.h) stores the properties; a cell type of
// its own (the combo cell) changes how it is edited.
//
// A colour of CLR_DEFAULT, a format of (DWORD)-1 and no font mean "as the
// grid's default cell for this kind of cell": the fixed rows, the fixed
// columns, their corner, or the ordinary cells.
#pragma once

#include "afxwin.h"
#include "afxcmn.h"
#include "afxcoll.h"

class CGridCtrl;
class CGridDefaultCell;

// The state of a cell (GV_ITEM::nState, SetItemState).
#define GVIS_FOCUSED 0x0001
#define GVIS_SELECTED 0x0002
#define GVIS_DROPHILITED 0x0004
#define GVIS_READONLY 0x0008
#define GVIS_FIXED 0x0010       // drawn and treated as a fixed cell
#define GVIS_FIXEDROW 0x0020    // lies in a fixed row (kept by the grid)
#define GVIS_FIXEDCOL 0x0040    // lies in a fixed column (kept by the grid)
#define GVIS_MODIFIED 0x0080

// Which members of a GV_ITEM are meant.
#define GVIF_TEXT LVIF_TEXT
#define GVIF_IMAGE LVIF_IMAGE
#define GVIF_PARAM LVIF_PARAM
#define GVIF_STATE LVIF_STATE
#define GVIF_BKCLR (GVIF_STATE << 1)
#define GVIF_FGCLR (GVIF_STATE << 2)
#define GVIF_FORMAT (GVIF_STATE << 3)
#define GVIF_FONT (GVIF_STATE << 4)
#define GVIF_MARGIN (GVIF_STATE << 5)
#define GVIF_ALL (GVIF_TEXT | GVIF_IMAGE | GVIF_PARAM | GVIF_STATE | GVIF_BKCLR | GVIF_FGCLR | GVIF_FORMAT | GVIF_FONT | GVIF_MARGIN)

// One cell's properties, for CGridCtrl::SetItem and GetItem.
typedef struct _GV_ITEM {
    int row, col;       // the cell
    UINT mask;          // GVIF_ flags: which members are set or wanted
    UINT nState;        // GVIS_ flags
    DWORD nFormat;      // DT_ flags of the text
    int iImage;         // index into the grid's image list, -1 for none
    COLORREF crBkClr;   // background, CLR_DEFAULT for the default's
    COLORREF crFgClr;   // text colour, CLR_DEFAULT for the default's
    LPARAM lParam;      // item data
    LOGFONT lfFont;     // the font
    UINT nMargin;       // the space around the text, in pixels
    CString strText;    // the text
} GV_ITEM;

class CGridCellBase : public CObject {
    DECLARE_DYNAMIC(CGridCellBase)
public:
    CGridCellBase() = default;
    ~CGridCellBase() override = default;

    // Copies every property of another cell (not its editor), so that a
    // cell keeps what it showed when it is replaced by a cell of another type.
    CGridCellBase& operator=(const CGridCellBase& cell);

    // Properties. The base cell keeps only its state; the others are
    // answered with the defaults.
    virtual void SetText(LPCSTR /*szText*/) {}
    virtual void SetImage(int /*nImage*/) {}
    virtual void SetData(LPARAM /*lParam*/) {}
    virtual void SetState(DWORD nState) { m_nState = nState; }
    virtual void SetFormat(DWORD /*nFormat*/) {}
    virtual void SetTextClr(COLORREF /*clr*/) {}
    virtual void SetBackClr(COLORREF /*clr*/) {}
    virtual void SetFont(const LOGFONT* /*plf*/) {}
    virtual void SetMargin(UINT /*nMargin*/) {}
    virtual void SetGrid(CGridCtrl* /*pGrid*/) {}
    virtual void SetCoords(int /*nRow*/, int /*nCol*/) {}

    virtual LPCSTR GetText() const { return ""; }
    virtual LPCSTR GetTipText() const { return GetText(); }
    virtual int GetImage() const { return -1; }
    virtual LPARAM GetData() const { return 0; }
    virtual DWORD GetState() const { return m_nState; }
    virtual DWORD GetFormat() const;
    virtual COLORREF GetTextClr() const { return CLR_DEFAULT; }
    virtual COLORREF GetBackClr() const { return CLR_DEFAULT; }
    virtual const LOGFONT* GetFont() const;
    virtual CFont* GetFontObject() const;
    virtual UINT GetMargin() const;
    virtual CGridCtrl* GetGrid() const { return nullptr; }
    virtual CWnd* GetEditWnd() const { return nullptr; }
    // The default cell this cell takes what it does not set from.
    virtual CGridDefaultCell* GetDefaultCell() const;

    virtual BOOL IsDefaultFont() const { return TRUE; }
    virtual BOOL IsEditing() const { return FALSE; }
    BOOL IsFocused() const { return (m_nState & GVIS_FOCUSED) != 0; }
    BOOL IsFixed() const { return (m_nState & GVIS_FIXED) != 0; }
    BOOL IsFixedCol() const { return (m_nState & GVIS_FIXEDCOL) != 0; }
    BOOL IsFixedRow() const { return (m_nState & GVIS_FIXEDROW) != 0; }
    BOOL IsSelected() const { return (m_nState & GVIS_SELECTED) != 0; }
    BOOL IsReadOnly() const { return (m_nState & GVIS_READONLY) != 0; }
    BOOL IsModified() const { return (m_nState & GVIS_MODIFIED) != 0; }
    BOOL IsDropHighlighted() const { return (m_nState & GVIS_DROPHILITED) != 0; }

    // Drawing, into the cell's rectangle in the grid's client area.
    virtual BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE);
    // The rectangle the text is drawn in, from the cell rectangle.
    virtual BOOL GetTextRect(LPRECT pRect);
    virtual BOOL GetTipTextRect(LPRECT pRect) { return GetTextRect(pRect); }
    virtual CSize GetTextExtent(LPCSTR szText, CDC* pDC = nullptr);
    // The size the cell needs to show all of its text and image.
    virtual CSize GetCellExtent(CDC* pDC);

    // Editing in place: Edit opens the cell's editor over rect (FALSE when
    // the cell has none), EndEdit closes it; ValidateEdit may refuse a text.
    virtual BOOL Edit(int /*nRow*/, int /*nCol*/, CRect /*rect*/, CPoint /*point*/, UINT /*nID*/, UINT /*nChar*/) {
        return FALSE;
    }
    virtual BOOL ValidateEdit(LPCSTR /*szText*/) { return TRUE; }
    virtual void EndEdit() {}
    // The editor has gone: called by the grid once the edit has ended.
    virtual void OnEndEdit() {}

    // What the mouse does to the cell, after the grid's own handling.
    virtual void OnClick(CPoint /*pointCellRelative*/) {}
    virtual void OnClickDown(CPoint /*pointCellRelative*/) {}
    virtual void OnRClick(CPoint /*pointCellRelative*/) {}
    virtual void OnDblClick(CPoint /*pointCellRelative*/) {}

protected:
    DWORD m_nState = 0;     // GVIS_ flags
};
