// NumericEdit: the palette's number fields. Only the digits, "." and
// backspace are typed into it; when it loses the focus with a negative
// number in it, it shows its fallback value again ("%.1f").
#pragma once

#include <afxwin.h>

class NumericEdit : public CEdit {
public:
    NumericEdit() = default;

    void SetFallback(double value) { m_fallback = value; }
    double Fallback() const { return m_fallback; }

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    double m_fallback = 0.0;    // what a negative entry falls back to
};
