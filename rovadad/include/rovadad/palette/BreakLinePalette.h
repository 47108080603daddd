// BreakLinePalette: the modeless window of COM_SYB (template 3211). Its
// eight buttons start the break-line command SYB_ONE with one of the four
// symbol shapes: the first row with the automatic break of the edges at the
// symbol (check box 1069 "端点处自动断线", shown and checked after a first-row
// button), the second row with two symbols and the gap between them.
//
// Nothing is saved. Esc does nothing, Enter gives the focus to the host,
// the close box (or the module's unload) ends it; it then frees itself and
// clears the module's pointer.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

class BreakLinePalette : public CDialog {
    DECLARE_DYNAMIC(BreakLinePalette)
public:
    enum { IDD = 3211 };

    BreakLinePalette();
    ~BreakLinePalette() override;

    BOOL Create(CWnd* parent);

    // Whether 端点处自动断线 is checked.
    bool AutomaticBreak() const;
    // Shows the row's options: mode 1 the check box, checked, in a window
    // 123 pixels high; mode 0 without it, 98 pixels.
    void ShowBreakOptions();

    // The button's activeKind and row (1 first, 0 second); 0 and -1 for
    // another control.
    static int BreakKindOf(int button);
    static int BreakRowOf(int button);

    CString m_moduleFolder;         // the root folder, where the help file lies

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnBreakButton(UINT id);
    afx_msg void OnHelpButton();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnClose();
    afx_msg LRESULT OnQueryAlive(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CToolTipCtrl m_tooltip;
    CBitmap m_loading;              // the button pictures, while they are loaded
    RECT m_windowRect = {0, 0, 0, 0};
};

