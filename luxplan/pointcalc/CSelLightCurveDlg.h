// The replacement-curve dialog "选择配光曲线": the user picks another
// luminaire type of the point method's database (table 灯具型号 of
// "OrlumDot.mdb"), narrowed by lamp name and maker, sees its curves in the
// preview and presses 替换; the dialog then hands back the type's curve
// table. The caller sets the message and the current curve table, runs it
// modally under the module's resources and reads m_sCurveTable on IDOK.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "CLightCurveCtrl.h"
#include "pointcalc_resource.h"

class KpAccess;

class CSelLightCurveDlg : public CDialog {
public:
    enum { IDD = IDD_SEL_LIGHTCURVE };

    explicit CSelLightCurveDlg(CWnd* parent = nullptr);
    ~CSelLightCurveDlg() override;

    // The preview of a row of the type list: its curves when they load,
    // else the curves shown before; repainted in either case.
    void ShowCurvePreview(int row);
    // The curve table of the type into the two arrays: 1 when loaded, 0
    // for a type without a table or a table that cannot be read.
    int LoadTypeCurve(CString lampName, CString type, CurvePointArray* planeA, CurvePointArray* planeB);
    // 配光曲线表 of the first row of the lamp name and type; empty without
    // a connection or a row.
    CString GetTypeCurveTable(CString lampName, CString type);

    CComboBox m_cmbMaker;           // 379: the makers of the lamp name, and "全部"
    CComboBox m_cmbLampName;        // 304: the distinct lamp names, sorted
    CLightCurveCtrl m_preview;      // 376: the curves of the row shown last
    CListCtrl m_listTypes;          // 353: 光源名称, 灯具型号, 生产厂家
    CString m_sMessage;             // 354: what the caller explains
    CString m_sCurveTable;          // in: the luminaire's curve table; out after 替换: the chosen one
    CString m_sLuminaireType;       // the type of the row selected last

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelchangeLampName();
    afx_msg void OnSelchangeMaker();
    afx_msg void OnClickTypeList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnModuleQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void FillMakers(KpAccess& db, const CString& lampName);
    void FillTypes(KpAccess& db, const CString& where);
};
