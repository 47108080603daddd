// The flat icon buttons of luxplan's dialogs: an owner-drawn push button
// that shows an icon and its caption, lights up (colour 0 for its face,
// a raised frame, its "in" icon) while the mouse is over it, sinks while
// it is pressed and draws icon and caption embossed when disabled.
//
// While the mouse is over it the button holds the mouse capture, so that
// it hears of the pointer leaving; the flag goes down when the pointer is
// over another window, when the dialog is deactivated, the button disabled
// or its focus lost, and on cancel mode. The button owns its icons.
#pragma once

#include <afxwin.h>

class CIconButton : public CButton {
public:
    CIconButton();
    ~CIconButton() override;

    // The icons of the module holding the in icon's resource, at their own
    // size; out 0 for none. The handle overload's result.
    int SetIcon(WORD nIconIn, WORD nIconOut);
    // Takes both icons (out may be null: the in icon in every state). 1,
    // holding nothing, when an icon's information cannot be read; else 0,
    // repainted at once.
    int SetIcon(HICON hIconIn, HICON hIconOut);
    // 0: face under the mouse or pressed, 1: text then, 2: face otherwise,
    // 3: text otherwise. An index above 3 gives 3 and changes nothing.
    int SetColor(BYTE nIndex, COLORREF crColor, BOOL bRepaint = TRUE);

    BOOL IsMouseOver() const { return m_bMouseOver; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnClicked();
    DECLARE_MESSAGE_MAP()

private:
    void FreeIcons();
    void LeaveMouseOver();

    HICON m_hIconIn = nullptr;      // shown under the mouse and pressed
    DWORD m_dwWidthIn = 0;          // twice its hot spot's x
    DWORD m_dwHeightIn = 0;         // twice its hot spot's y
    HICON m_hIconOut = nullptr;     // shown otherwise; null: the in icon
    DWORD m_dwWidthOut = 0;
    DWORD m_dwHeightOut = 0;
    BOOL m_bMouseOver = FALSE;      // the pointer is over it (it holds the capture)
    COLORREF m_crColors[4];         // faces and texts, see SetColor
};
