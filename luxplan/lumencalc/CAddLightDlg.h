// The lumen method's luminaire database "灯具扩充": the luminaires of table
// 灯具型号 of "KpData.mdb" (lamp type and model, spacing-to-height ratio,
// maker, picture in "照度曲线\", utilisation-factor table), listed by lamp
// type or by maker, the picture of the one clicked last on its button;
// luminaires saved and deleted with their CU tables, the CU editor opened
// on a luminaire's table, and the databases' import and backup. Enter and
// Esc do not close it; its close box does.
//
// A new luminaire's CU table is named lamp type + model and is a copy of
// the table of the luminaire clicked last. A new luminaire whose table name
// another row already has (A + BC and AB + C) is refused, so that no two
// luminaires share a table; a deletion removes the rows and then the table,
// when no row names it any more, in one transaction.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "luxplan/common/CIconButton.h"
#include "luxplan/common/CSortableListCtrl.h"
#include "luxplan/lumencalc/lumencalc_resource.h"

class KpAccess;

class CAddLightDlg : public CDialog {
public:
    enum { IDD = IDD_ADD_LIGHT };

    explicit CAddLightDlg(CWnd* parent = nullptr);
    ~CAddLightDlg() override;

    CIconButton m_btnBackup;            // 384 数据库备份
    CComboBox m_cmbMaker;               // 379: the makers of the lamp type and "全部"; typed for a luminaire
    CIconButton m_btnEditCu;            // 250 编辑利用系数表
    CIconButton m_btnDelete;            // 248 删除灯具
    CIconButton m_btnSave;              // 373 保存修改
    CComboBox m_cmbLampName;            // 304: the lamp types, sorted; typed for a new one
    CButton m_btnPicture;               // 299: the picture; a click chooses its file
    CSortableListCtrl m_list;           // 261: 光源名称, 灯具型号, 距高比, 生产厂家, 位图
    double m_dRatio = 0.0;              // 256: 距高比
    CString m_sModel;                   // 257: 灯具型号
    CString m_sPicture;                 // 位图 of the luminaire clicked or the file chosen last
    CString m_sCuTable;                 // 利用系数表 of the luminaire clicked last: the template of a new one

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelchangeLampName();
    afx_msg void OnSelchangeMaker();
    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnChooseBitmap();
    afx_msg void OnSave();
    afx_msg void OnDelete();
    afx_msg void OnEditCuTable();
    afx_msg void OnBackup();
    afx_msg void OnDestroy();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

private:
    // The list emptied and filled with the rows the condition selects.
    void FillList(KpAccess& db, const CString& where);
    // The row clicked: its values into the fields, its CU table remembered
    // and its picture shown.
    void LoadClickedRow();
    // "照度曲线\" + the name in the text folder onto the button: 1 shown,
    // 0 no such file (the button keeps its picture), -1 a file that does
    // not load.
    int ShowPicture(const CString& name);
    int Say(const CString& text, UINT icon);
};
