// An edit box that takes only the characters of a number as they are
// typed: the digits, "+", "-", "." and backspace. Pasted text is not
// filtered; the dialog's data exchange checks the value.
#pragma once

#include <afxwin.h>

class CNumberEdit : public CEdit {
public:
    CNumberEdit() = default;
    ~CNumberEdit() override = default;

    // Whether a typed character reaches the box.
    static bool IsNumberKey(UINT nChar);

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
