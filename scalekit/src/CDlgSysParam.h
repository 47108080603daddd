// The drawing-scale dialog "比例设定" (template 1109): the condition-drawing
// scale and the plot scale of the open drawing, stored in its
// drawing-information record whenever the dialog's window goes away, and
// shown in the host's status line. Enter and Esc do nothing; the lower
// part with the explanation opens on "说明 >>".
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "scalekit_resource.h"

class CDlgSysParam : public CDialog {
public:
    enum { IDD = IDD_SYSPARAM };

    explicit CDlgSysParam(CWnd* parent = nullptr);
    ~CDlgSysParam() override;

    CToolTipCtrl m_tooltip;         // tips of OK and the explanation button
    CComboBox m_comboDrawScale;     // 1067, the plot scale
    CComboBox m_comboArchScale;     // 1066, the condition-drawing scale
    CButton m_btnExplain;           // 1064
    double m_dDrawScale;            // the plot scale, KpScale's reading at first
    double m_dArchScale;            // the condition-drawing scale
    BOOL m_bNoPrompt = TRUE;        // 1073 "打开新图不提示"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnExplain();
    afx_msg void OnDestroy();
    afx_msg void OnArchScaleKillFocus();
    afx_msg void OnArchScaleSelChange();
    DECLARE_MESSAGE_MAP()

private:
    // The condition scale's check on a text; a valid one goes to the plot box.
    void checkArchScale(const CString& text);
    // Stores the record from the two boxes; false (and nothing stored)
    // when either box holds no usable scale.
    bool storeRecord();
    void fitHeight(int height);

    CRect m_rcFull;                 // the whole window in its client coordinates, as built
    CString m_strArchChecked;       // the condition-scale box's text when it was last checked (or shown)
};

// Shows the current drawing's two scales ("%g") in the status line.
void ShowScaleStatus();
// Shows the status line of two scale texts; CMDECHO is off meanwhile and
// restored after.
void SetScaleStatusLine(const CString& archScale, const CString& drawScale);
