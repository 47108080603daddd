// The luminaire setting "灯具设定" of the lumen dialog's ">>": a lamp type
// of table 灯具型号 of "KpData.mdb", one of its luminaire models (with its
// picture from "照度曲线\" and its spacing-to-height ratio) and one of the
// model's names; the model's utilisation factor interpolated for the room
// the caller describes, or typed, or read off its table in the look-up
// dialog. The names of a model (column 名称, each followed by "^") are
// added and removed here. OK takes a factor above 0 and below 1.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "luxplan/lumencalc/lumencalc_resource.h"

class CSetLightDlg : public CDialog {
public:
    enum { IDD = IDD_SET_LIGHT };

    explicit CSetLightDlg(CWnd* parent = nullptr);
    ~CSetLightDlg() override;

    CListBox m_listModels;              // 279: the models of the lamp type
    CString m_sSpacingRatio = "0";      // 277: the model's 距高比
    double m_dCU = 0.0;                 // 229: the utilisation factor; read back after OK
    CString m_sName;                    // 227: the chosen name of the model
    CString m_sLampType;                // 226: the lamp type; set by the caller, read back after OK
    CString m_sModel = "没选择";         // the model chosen
    double m_dWallReflect = 0.0;        // effective wall reflectance, a fraction; set by the caller
    double m_dRCR = 0.0;                // room cavity ratio; set by the caller
    double m_dCeilingReflect = 0.0;     // ceiling reflectance, a fraction; set by the caller
    CString m_sCuTable;                 // the model's utilisation-factor table
    CToolTipCtrl m_tooltip;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnLampTypeChanged();
    afx_msg void OnModelChanged();
    afx_msg void OnCuKillFocus();
    afx_msg void OnViewCuTable();
    afx_msg void OnAddName();
    afx_msg void OnRemoveName();
    afx_msg void OnDestroy();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnModuleQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // The names of combo 227, each followed by "^" (the empty ones left
    // out when asked), and the joined text into 名称 of every row of the
    // model selected in the list.
    CString JoinedNames(bool withoutEmpty) const;
    void StoreNames(const CString& joined);
    // Replaces the picture of 282, freeing the one it showed.
    void ShowPicture(HBITMAP bitmap);
    void Say(const CString& text);
};
