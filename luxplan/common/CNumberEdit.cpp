// The number-only edit box; see CNumberEdit.h.
#include "luxplan/common/CNumberEdit.h"

// Passes on typed digits, signs, points and Backspace and drops other characters, among them those
// that Ctrl+C and Ctrl+V send.
BEGIN_MESSAGE_MAP(CNumberEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

bool CNumberEdit::IsNumberKey(UINT nChar) {
    return (nChar >= '0' && nChar <= '9') || nChar == '+' || nChar == '-' || nChar == '.' || nChar == VK_BACK;
}

void CNumberEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsNumberKey(nChar)) CEdit::OnChar(nChar, nRepCnt, nFlags);
}
