// The lamp database "光源扩充" of both calculation methods: the lamps of
// table 光源 of "KpData.mdb" (lamp type, model, power, flux of one lamp,
// maker), listed by lamp type or by maker. A lamp is one row of its type,
// model and power: saving updates that row's flux and maker or adds the
// lamp; deleting removes the row clicked in the list. Enter and Esc do not
// close it; its close box does.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "luxplan/common/CIconButton.h"
#include "luxplan/common/CSortableListCtrl.h"
#include "luxplan/common/database_dialogs_resource.h"

// Whether a name may be stored as a lamp type: none of < > / \ " : ? * | ,
// = ' in it, a trail byte of a double-byte character never counting as
// one. An illegal name is said ("存在不合法字符!", over the host's window).
int IsLegalName(CString name);

class CAddLampDlg : public CDialog {
public:
    enum { IDD = IDD_ADD_LAMP };

    explicit CAddLampDlg(CWnd* parent = nullptr);
    ~CAddLampDlg() override;

    CIconButton m_btnBackup;            // 385 数据库备份
    CComboBox m_cmbMaker;               // 378: the makers of the lamp type and "全部"; typed for a lamp
    CComboBox m_cmbLampName;            // 305: the lamp types, sorted; typed for a new one
    CIconButton m_btnDelete;            // 293 删除
    CIconButton m_btnSave;              // 292 保存修改
    CSortableListCtrl m_list;           // 229: 光源名称, 光源型号, 功率, 光通量, 生产厂家
    int m_nPower = 0;                   // 294: 功率, W
    CString m_sModel;                   // 296: 光源型号, may be empty
    int m_nFlux = 0;                    // 295: 光通量 of one lamp, lm

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelchangeLampName();
    afx_msg void OnSelchangeMaker();
    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSave();
    afx_msg void OnDelete();
    afx_msg void OnBackup();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

private:
    // The fields from a list row: model, power and flux.
    void TakeRow(int row);
    int Say(const CString& text, UINT icon);
};
