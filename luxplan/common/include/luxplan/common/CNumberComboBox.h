// A combo box whose edit field keeps only the characters of a number:
// after every change of its text, every byte that is not a digit, "+",
// "-" or "." is taken out (a Chinese character goes whole) and the caret
// goes to the end. The parent still hears of the change.
#pragma once

#include <afxwin.h>

class CNumberComboBox : public CComboBox {
public:
    CNumberComboBox() = default;
    ~CNumberComboBox() override = default;

    // The text with only the characters of a number left.
    static CString NumberCharactersOf(const CString& text);

protected:
    afx_msg BOOL OnEditChange();
    DECLARE_MESSAGE_MAP()
};
