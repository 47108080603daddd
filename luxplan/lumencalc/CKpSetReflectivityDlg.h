// The reflectance dialog "反射率": a surface material chosen from fifteen
// buttons, refined by one of up to six colours where the material has
// several, looked up in table 物体反射率 of "KpData.mdb" (a fraction) and
// shown in percent; or the value typed, or stepped by 10 with "+" and
// "-". On 确认 the dialog ends with OK and m_dReflectivity is the result.
// It always opens at 0, with no material and no colour.
#pragma once

#include <afxwin.h>

#include "luxplan/lumencalc/lumencalc_resource.h"

class CKpSetReflectivityDlg : public CDialog {
    DECLARE_DYNAMIC(CKpSetReflectivityDlg)

public:
    enum { IDD = IDD_SET_REFLECTIVITY };

    explicit CKpSetReflectivityDlg(CWnd* parent = nullptr);
    ~CKpSetReflectivityDlg() override;

    double m_dReflectivity = 0.0;   // 274: the reflectance in percent, the result
    CString m_sMaterial;            // 1082: the material chosen
    CString m_sColour;              // 1087: the colour chosen, as the fields read it last

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The fifteen material buttons and the six colour buttons, each by its
    // own text.
    afx_msg void OnMaterial(UINT id);
    afx_msg void OnColour(UINT id);
    afx_msg void OnPlus();
    afx_msg void OnMinus();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnModuleQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // The reflectance of one row of the material and colour, in percent,
    // when exactly one row has them.
    void TakeReflectance(const CString& material, const CString& colour);
    void Step(double percent);
};
