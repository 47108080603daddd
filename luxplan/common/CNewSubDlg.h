// "新建" of the standards dialog's places: a new place of a category with
// its illuminance, current and target power density, glare limit and
// colour rendering index. OK refuses an empty name; the numbers are taken
// by the data exchange, which refuses what is no number and what is below
// 0 or beyond these (the same ceilings as the lumen dialog's standard
// illuminance; no standard asks a power density or a glare limit near them).
#pragma once

#include <afxwin.h>

#include "luxplan/common/CNumberEdit.h"
#include "luxplan/common/database_dialogs_resource.h"

const int kMostStandardLux = 100000;        // lx
const double kMostPowerDensity = 1000;      // W/m2
const double kMostGlareLimit = 100;         // UGR

class CNewSubDlg : public CDialog {
public:
    enum { IDD = IDD_NEW_PLACE };

    explicit CNewSubDlg(CWnd* parent = nullptr);

    CNumberEdit m_editUGR;              // 364
    CNumberEdit m_editLPD;              // 361
    CNumberEdit m_editTargetLPD;        // 362
    CString m_sName;                    // 363: 场所名称
    int m_nLux = 0;                     // 352: 照度, lx
    double m_dLPD = 0;                  // 361: 现行功率密度, W/m2
    double m_dTargetLPD = 0;            // 362: 目标功率密度, W/m2
    double m_dUGR = 0;                  // 364: 统一眩光, stored to the nearest whole number
    UINT m_nRa = 80;                    // 365: 显色指数

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnModuleQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
