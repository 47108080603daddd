// CDlgTableStyle: the table style dialog (template 200). The user picks a
// style of one style file by name, sets its form, use, language and
// direction, its row heights, text sizes and page length, its header text
// and its columns (a title and a width each, in a grid), and saves or
// deletes styles. KPGnTb::DlgDefineTableStyle runs it and, on OK, takes
// back the style name and the style record as last loaded or saved.
//
// The lower panel of details can be hidden; whether it shows is kept in
// "TbStyle.ini" beside the style file. Enter and Esc do not close the
// dialog; "确定" ends it with OK, the close box with Cancel.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <memory>

#include "GridCtrl.h"
#include "KpStTableSyl.h"
#include "acadutil_export.h"
#include "acadutil_resource.h"

class ACADUTIL_API CDlgTableStyle : public CDialog {
public:
    enum { IDD = IDD_TABLE_STYLE };

    explicit CDlgTableStyle(CWnd* pParent = nullptr);
    ~CDlgTableStyle() override;

    CString m_strStyleFile;         // set by the opener
    KpStTableSyl m_style;           // last loaded or saved; handed back on OK
    CString m_strStyleName;         // set by the opener; the last one chosen, saved or deleted
    CComboBox m_cmbStyle;           // 200
    double m_dHeadRowHeight = 16.0;     // 209
    double m_dColumnRowHeight = 12.0;   // 210
    double m_dBodyRowHeight = 10.0;     // 211
    int m_nPageRows = 24;               // 214
    double m_dTextHeight = 5.0;         // 212
    double m_dTextWidth = 4.0;          // 213
    CString m_strHeadName;              // 207
    CString m_strTableWidth;            // 219, shown only
    std::unique_ptr<CGridCtrl> m_pGrid; // the column grid, made at start-up
    CString m_strSettingsFile;          // the style file's folder + "\TbStyle.ini"
    int m_nDetailsShown = 1;
    int m_nFullHeight = 0, m_nCompactHeight = 0;
    int m_nForm = 1;                    // 1 ordinary, 0 A4
    int m_nUse = 0;                     // 0 equipment, 1 material, 2 cable and wire table
    int m_nDirection = 1;
    int m_nLanguage = 1;
    CStringArray m_arrEquipmentTitles, m_arrMaterialTitles, m_arrCableTitles;
    CToolTipCtrl m_tooltip;

    // The titles offered for a use.
    const CStringArray& Presets(int use) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Enter and Esc are swallowed.
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnSelchangeStyle();
    afx_msg void OnSave();
    afx_msg void OnDelete();
    afx_msg void OnOkButton();
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnEquipment();
    afx_msg void OnMaterial();
    afx_msg void OnCable();
    afx_msg void OnOrdinary();
    afx_msg void OnA4();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnLanguage();
    afx_msg void OnChangeHeadRow();
    afx_msg void OnInsertColumn();
    afx_msg void OnDeleteColumn();
    afx_msg void OnDetails();
    afx_msg LRESULT OnWidthTyped(WPARAM value, LPARAM cell);
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    void LoadStyle(const CString& name);
    void ShowStyle();
    void ReadBack();
    void SetUse(int use);
    void SetForm(int form);
    void ShowDetails(bool shown);
    int GridWidth() const;
    // A new column's cells: an editable title drop-down offering the
    // current use's titles, a plain width cell.
    void SetUpColumn(int column);
    void Renumber();
    void ShowTableWidth(int typedColumn, int typedValue);
    int Message(const char* text, UINT type);
};
