// The frame tool window "定制用户图框工具" (template 200, modeless): a tab
// control with the definition page and the replacement page. Its pages'
// buttons minimise it while their commands work in the drawing; the
// commands show it again. It frees itself when its window is destroyed,
// and its pages with it.
#pragma once

#include <afxwin.h>

#include "FrameTabCtrl.h"
#include "frametool_resource.h"

class KpDlgTkMain : public CDialog {
    DECLARE_DYNAMIC(KpDlgTkMain)
public:
    enum { IDD = IDD_FRAME_TOOL };

    KpDlgTkMain();
    ~KpDlgTkMain() override;

    virtual BOOL Create(CWnd* parent);

    FrameTabCtrl m_tabs;        // 200

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override;
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
