// The point method's luminaire database "灯具扩充": the luminaire types of
// table 灯具型号 of "OrlumDot.mdb" (lamp name and model, the maker, the
// curve table), listed by lamp name or by maker, the curve of the type
// clicked last shown as a polar graph; types added, changed and deleted
// with their curve tables, the curve editor opened on a type's table and
// the databases' import and backup. Enter and Esc do not close it; its
// close box does.
//
// A new type's curve table is named lamp name + model + "配光曲线" and is
// a copy of the curve of the type clicked last. A deletion removes the
// type's rows and drops its table in one transaction, and drops the table
// only when no row names it any more; a new type whose table name another
// row already uses is refused, as an existing type is.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "CLightCurveCtrl.h"
#include "luxplan/common/CIconButton.h"
#include "luxplan/common/CSortableListCtrl.h"
#include "pointcalc_resource.h"

class KpAccess;

class CAddDotLightDlg : public CDialog {
public:
    enum { IDD = IDD_ADD_DOTLIGHT };

    explicit CAddDotLightDlg(CWnd* parent = nullptr);
    ~CAddDotLightDlg() override;

    // 配光曲线表 of the first row of the lamp name and model: empty without
    // a connection, and empty with "请保存后再试试!" without a row.
    CString GetCurveTableName(CString lampName, CString model);
    // The type's curve into the two arrays: 0 without a table name, else
    // what LoadCurvePoints gives.
    int LoadDialogCurve(CurvePointArray* planeA, CurvePointArray* planeB, CString lampName, CString model);
    // The makers and the types of the selected lamp name, the first row
    // selected, its model in the model box; the focus on the list.
    void RefreshLuminaireList();

    CIconButton m_btnBackup;            // 384 数据库备份
    CComboBox m_cmbMaker;               // 379: the makers of the lamp name and "全部"; typed for a new type
    CLightCurveCtrl m_graph;            // 375: the curve of the type clicked last
    CIconButton m_btnSave;              // 373 保存修改
    CIconButton m_btnEditCurve;         // 250 编辑配光曲线
    CIconButton m_btnDelete;            // 248 删除灯具
    CIconButton m_btnAdd;               // 247 添加灯具
    CComboBox m_cmbLampName;            // 304: the lamp names, sorted; typed for a new type
    CSortableListCtrl m_list;           // 261: 光源名称, 灯具型号, 生产厂家
    CString m_sModel;                   // 381: the luminaire model
    CString m_sCurveTable;              // the curve table of the type clicked last: the template of a new one

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnSelchangeLampName();
    afx_msg void OnSelchangeMaker();
    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAdd();
    afx_msg void OnSave();
    afx_msg void OnDelete();
    afx_msg void OnEditCurve();
    afx_msg void OnBackup();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

private:
    // Steps shared by adding and saving: the typed lamp name, model and
    // maker, trimmed ("全部" or nothing is "通用"), and the curve table's
    // name; false after saying what is wrong.
    bool TakeTypeFields(CString& lampName, CString& model, CString& maker, CString& table);
    // Whether a row has the lamp name and model.
    static bool TypeExists(KpAccess& db, const CString& lampName, const CString& model);
    // Inserts the row (saying so when it fails) and makes its curve table
    // from the current one.
    void InsertType(KpAccess& db, const CString& lampName, const CString& model, const CString& maker,
                    const CString& table);
    // Removes the rows (of the maker, when one is given) and the table when
    // no row names it any more, all or nothing: false when nothing went.
    static bool DeleteType(KpAccess& db, const CString& lampName, const CString& model, const CString& maker,
                           const CString& table);
    void FillList(KpAccess& db, const CString& where);
    int Say(const CString& text, UINT icon);
};
