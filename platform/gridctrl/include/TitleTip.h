// The title tip of the grid control: a small window over a cell that shows
// the cell's whole text when it does not fit, or a text of several lines
// (lines separated by "\n"), which always shows. It hides itself when the
// mouse leaves the cell or a button or key is pressed.
#pragma once

#include "afxcmn.h"
#include "afxcoll.h"

#define TITLETIP_CLASSNAME "ZTitleTip"

class CTitleTip : public CWnd {
public:
    CTitleTip();
    ~CTitleTip() override;

    virtual BOOL Create(CWnd* pParentWnd);
    void SetParentWnd(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }
    CWnd* GetParentWnd() { return m_pParentWnd; }

    // rectTitle and lpHoverRect are in the parent's client coordinates.
    void Show(CRect rectTitle, LPCSTR lpszTitleText, int xoffset = 0, LPRECT lpHoverRect = nullptr,
              const LOGFONT* lpLogFont = nullptr, COLORREF crTextClr = CLR_DEFAULT, COLORREF crBackClr = CLR_DEFAULT);
    void Hide();
    BOOL IsShowing() const;
    // The lines shown, each with its blank before and after.
    const CStringArray& GetLines() const { return m_lines; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    void PassOn(UINT message, UINT nFlags, CPoint point);

    CWnd* m_pParentWnd = nullptr;
    CRect m_rectHover;              // screen coordinates
    CStringArray m_lines;
    LOGFONT m_logFont{};
    bool m_hasFont = false;
    CFont m_font;
    int m_lineHeight = 0;
    COLORREF m_crText = CLR_DEFAULT;
    COLORREF m_crBack = CLR_DEFAULT;
};
