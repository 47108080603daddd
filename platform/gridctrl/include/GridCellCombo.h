// The combo cell of the grid control: a text cell that is edited through
// a combo box in place, offering its option list. Its combo style decides
// whether text may be typed (CBS_DROPDOWN) or only an option chosen
// (CBS_DROPDOWNLIST, the default), and CBS_SORT sorts the options shown.
//
// When the user picks an entry of the dropped list, the in-place list gives
// the focus back to the grid, which ends the edit with the picked text,
// and then posts GVM_COMBOPICKED (WM_USER + 10, 1034) to the grid's parent
// with wParam 0 and lParam = MAKELPARAM(focus row, focus column), so that
// the dialog can react to the pick as soon as the cell shows it.
#pragma once

#include "GridCell.h"

#define GVM_COMBOPICKED (WM_USER + 10)

// The edit part of an editable in-place list: its keys end the edit as
// those of the in-place edit box do.
class CComboEdit : public CEdit {
public:
    CComboEdit() = default;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()
};

class CInPlaceList : public CComboBox {
    friend class CComboEdit;

public:
    CInPlaceList(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn, COLORREF crFore,
                 COLORREF crBack, const CStringArray& Items, CString sInitText, UINT nFirstChar);
    ~CInPlaceList() override;

    // Ends the edit at once (the grid closing it); safe to call twice.
    void EndEdit();
    // Goes away without a word: the grid is changing the cell under it.
    void Dismiss();
    // A key that ends the edit: Escape puts the old text back.
    void EndWithKey(UINT nChar);

    COLORREF m_crForeClr;
    COLORREF m_crBackClr;

protected:
    void PostNcDestroy() override;
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSelEndOK();
    afx_msg void OnKillFocusList();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    CString CurrentText();

    int m_nRow;
    int m_nCol;
    CString m_sInitText;        // put back by Escape, kept when nothing is chosen
    UINT m_nLastChar = 0;
    bool m_bEnding = false;
    CComboEdit m_edit;
};

class CGridCellCombo : public CGridCell {
    DECLARE_DYNCREATE(CGridCellCombo)
public:
    CGridCellCombo();
    ~CGridCellCombo() override;

    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
    void EndEdit() override;
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE) override;
    CSize GetCellExtent(CDC* pDC) override;

    void SetOptions(const CStringArray& ar);
    const CStringArray& GetOptions() const { return m_Strings; }
    void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    DWORD GetStyle() { return m_dwStyle; }

protected:
    CStringArray m_Strings;     // the options
    DWORD m_dwStyle;            // CBS_ styles of the in-place list
};
