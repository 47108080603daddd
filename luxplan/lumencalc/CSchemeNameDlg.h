// The small modal dialog "输入方案名称" that asks for the name of a new
// lumen-method scheme. An empty name is refused; any other, blanks too, is
// taken as typed. Enter and Esc do nothing: its buttons decide.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "luxplan/lumencalc/lumencalc_resource.h"

class CSchemeNameDlg : public CDialog {
public:
    enum { IDD = IDD_SCHEME_NAME };

    explicit CSchemeNameDlg(CWnd* parent = nullptr);
    ~CSchemeNameDlg() override;

    CString GetSchemeName() const { return m_sName; }
    // Presets the name shown; call it before the modal run. Always 1.
    int SetSchemeName(CString name);

    CEdit m_editName;           // 408
    CString m_sName;            // the scheme name, the text of 408
    CToolTipCtrl m_tooltip;     // the tooltips of the two buttons

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()
};
