// The palette's number fields; see NumericEdit.h.
#include "rovadad/palette/NumericEdit.h"

#include <cstdlib>

// Keeps a number field to typed digits, points and backspace, and replaces a negative value when
// focus leaves.
BEGIN_MESSAGE_MAP(NumericEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void NumericEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if ((nChar >= '0' && nChar <= '9') || nChar == '.' || nChar == VK_BACK) CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void NumericEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    CString text;
    GetWindowText(text);
    // Typing cannot enter a minus sign, but pasted text bypasses OnChar.
    if (atof(text) < 0) {
        CString fallback;
        fallback.Format("%.1f", m_fallback);
        SetWindowText(fallback);
    }
}
