// The edit box the grid control opens over a text cell to edit it in
// place. Enter, Tab, the up and down arrows and the page keys end the edit
// (Tab and the arrows then move the focus on), Escape ends it and puts
// the old text back, and so does the focus going elsewhere. At the end the
// editor tells the grid the text and the key that ended it (GVN_ENDLABELEDIT
// with a GV_DISPINFO) and goes away; it deletes itself.
//
// While the user types, the editor sends its grid's parent window
// GVM_INPLACEEDITCHANGE (5401) with the text's integer value as wParam and
// MAKELPARAM(row, column) as lParam, so that a dialog can follow a number
// as it is typed.
#pragma once

#include "afxwin.h"

#define GVM_INPLACEEDITCHANGE 5401

class CInPlaceEdit : public CEdit {
public:
    CInPlaceEdit(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn, CString sInitText,
                 UINT nFirstChar);
    ~CInPlaceEdit() override;

    // Ends the edit at once (the grid closing it); safe to call twice.
    void EndEdit();
    // Goes away without a word: the grid is changing the cell under it.
    void Dismiss();

protected:
    void PostNcDestroy() override;
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnChange();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    int m_nRow;
    int m_nColumn;
    CString m_sInitText;        // put back by Escape
    UINT m_nLastChar = 0;       // the key that ended the edit
    bool m_bEnding = false;
    bool m_bTyping = false;     // set once the editor is set up: changes are the user's
};
