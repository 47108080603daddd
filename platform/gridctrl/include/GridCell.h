// The plain text cell of the grid control, which keeps every property a
// cell has and is edited in place with an edit box (InPlaceEdit.h), and
// the default cells of a grid: one for the fixed rows, one for the fixed
// columns, one for their corner and one for the ordinary cells, which give
// a cell what it does not set itself and the size of new rows and columns.
#pragma once

#include <memory>

#include "GridCellBase.h"

class CGridCell : public CGridCellBase {
    DECLARE_DYNCREATE(CGridCell)
public:
    CGridCell();
    ~CGridCell() override;

    void SetText(LPCSTR szText) override { m_strText = szText ? szText : ""; }
    void SetImage(int nImage) override { m_nImage = nImage; }
    void SetData(LPARAM lParam) override { m_lParam = lParam; }
    void SetFormat(DWORD nFormat) override { m_nFormat = nFormat; }
    void SetTextClr(COLORREF clr) override { m_crFgClr = clr; }
    void SetBackClr(COLORREF clr) override { m_crBkClr = clr; }
    void SetFont(const LOGFONT* plf) override;
    void SetMargin(UINT nMargin) override { m_nMargin = nMargin; }
    void SetGrid(CGridCtrl* pGrid) override { m_pGrid = pGrid; }

    LPCSTR GetText() const override { return m_strText.GetString(); }
    int GetImage() const override { return m_nImage; }
    LPARAM GetData() const override { return m_lParam; }
    DWORD GetFormat() const override;
    COLORREF GetTextClr() const override { return m_crFgClr; }
    COLORREF GetBackClr() const override { return m_crBkClr; }
    const LOGFONT* GetFont() const override;
    CFont* GetFontObject() const override;
    UINT GetMargin() const override;
    CGridCtrl* GetGrid() const override { return m_pGrid; }
    CWnd* GetEditWnd() const override { return m_pEditWnd; }

    BOOL IsDefaultFont() const override { return m_plfFont == nullptr; }
    BOOL IsEditing() const override { return m_bEditing; }

    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
    void EndEdit() override;
    void OnEndEdit() override;

protected:
    CString m_strText;                      // the text shown
    LPARAM m_lParam = 0;                    // item data
    int m_nImage = -1;                      // image list index, -1 for none
    DWORD m_nFormat = (DWORD)-1;            // DT_ flags, -1 for the default cell's
    COLORREF m_crFgClr = CLR_DEFAULT;       // text colour
    COLORREF m_crBkClr = CLR_DEFAULT;       // background colour
    UINT m_nMargin = (UINT)-1;              // -1 for the default cell's
    std::unique_ptr<LOGFONT> m_plfFont;     // null for the default cell's font
    mutable std::unique_ptr<CFont> m_font;  // the font object of m_plfFont, made when drawn
    BOOL m_bEditing = FALSE;                // an editor is open over the cell
    CGridCtrl* m_pGrid = nullptr;
    CWnd* m_pEditWnd = nullptr;             // the editor while editing; it deletes itself
};

// A default cell of a grid. Its colours, format, margin and font are
// always set; its size is the width and height given to new columns and rows.
class CGridDefaultCell : public CGridCell {
    DECLARE_DYNCREATE(CGridDefaultCell)
public:
    CGridDefaultCell();
    ~CGridDefaultCell() override;

    int GetWidth() const { return m_Size.cx; }
    int GetHeight() const { return m_Size.cy; }
    void SetWidth(int nWidth) { m_Size.cx = nWidth; }
    void SetHeight(int nHeight) { m_Size.cy = nHeight; }

    void SetFont(const LOGFONT* plf) override;
    const LOGFONT* GetFont() const override { return &m_lfFont; }
    CFont* GetFontObject() const override;
    DWORD GetFormat() const override { return m_nFormat; }
    UINT GetMargin() const override { return m_nMargin; }
    CGridDefaultCell* GetDefaultCell() const override { return nullptr; }
    BOOL IsDefaultFont() const override { return TRUE; }

protected:
    CSize m_Size{64, 20};   // default column width and row height, in pixels
    LOGFONT m_lfFont{};
    mutable std::unique_ptr<CFont> m_defaultFont;
};
