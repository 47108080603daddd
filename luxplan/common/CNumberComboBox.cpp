// The number-only combo box; see CNumberComboBox.h.
#include "luxplan/common/CNumberComboBox.h"

// Strips everything but digits, signs and points from the edit field after a change by the user,
// so 12a.5 becomes 12.5. Their order is not checked.
BEGIN_MESSAGE_MAP(CNumberComboBox, CComboBox)
    ON_CONTROL_REFLECT_EX(CBN_EDITCHANGE, OnEditChange)
END_MESSAGE_MAP()

CString CNumberComboBox::NumberCharactersOf(const CString& text) {
    CString kept;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') kept += c;
    }
    return kept;
}

BOOL CNumberComboBox::OnEditChange() {
    CString text;
    GetWindowText(text);
    const CString kept = NumberCharactersOf(text);
    if (kept != text) SetWindowText(kept);
    // Replacing the text would leave the caret at the start, so it is put at the end.
    SetEditSel(kept.GetLength(), kept.GetLength());
    return FALSE;
}
