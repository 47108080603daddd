// The block-parameter tool window "图块插入参数" (template 1110, modeless):
// the block size coefficient and the block angle that every module places
// blocks with, kept in the registry as soon as they change, and two
// picture buttons that apply them to placed blocks through the commands
// COM_CBLKS and COM_CBLKR. One window at a time, referenced from the
// module; it frees itself when its window is destroyed.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "scalekit_resource.h"

class CDlgSetBlockParam : public CDialog {
public:
    enum { IDD = IDD_BLOCKPARAM };

    explicit CDlgSetBlockParam(CWnd* parent = nullptr);
    ~CDlgSetBlockParam() override;

    // Destroys the window (which frees the object), or frees an object
    // whose window was never made.
    void DestroyWindowAndForget();

    CToolTipCtrl m_tooltip;         // tips of the two boxes and the two buttons
    CEdit m_editScale;              // 1060
    CEdit m_editAngle;              // 1061
    CBitmapButton m_btnScale;       // 1064, "BLKSCU"/"BLKSCD"
    CBitmapButton m_btnAngle;       // 1071, "BLKRCU"/"BLKRCD"
    double m_dAngle;                // degrees, box 1061; BlockAngle when built
    double m_dScale;                // box 1060; BlockScale when built
    int m_nFocused = 0;             // the box that last had the focus, 1060 or 1061

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnScaleSetFocus();
    afx_msg void OnScaleKillFocus();
    afx_msg void OnAngleSetFocus();
    afx_msg void OnAngleKillFocus();
    afx_msg void OnAngleSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnScaleSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnApplyScale();
    afx_msg void OnApplyAngle();
    DECLARE_MESSAGE_MAP()

private:
    void spin(CEdit& box, bool angle, int delta);
    void startCommand(const char* command);
};

// The registry values BlockScale and BlockAngle when they hold what the
// window could have written; false (and the value unchanged) otherwise.
bool ReadBlockScale(double& scale);
bool ReadBlockAngle(double& angle);
