// The two small dialogs behind a "技术参数" column of the style dialog:
// the technical-parameter dialog (5003) lists the column's equipment types
// with their "#"-joined fields in a grid and lets each be edited; the
// other-fields dialog (5002), opened from a row's "..." cell, builds one
// field text from the type's template fields and the fixed texts that may
// stand between them.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "GridCtrl.h"
#include "equiplist/KpStMTCmbParamArray.h"

class KpOtherFieldsDlg : public CDialog {
public:
    explicit KpOtherFieldsDlg(CWnd* parent = nullptr);

    void SetItems(CStringArray& items);
    void SetText(CString text) { m_text = text; }
    CString GetText() const { return m_text; }

    CString m_equipType;  // set before the dialog runs

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnAdd();
    DECLARE_MESSAGE_MAP()

private:
    CListBox m_list;
    CEdit m_edit;
    CString m_text;       // the field text, bound to the edit
    CString m_selected;   // the list's selection, bound to the list
    CStringArray m_items; // what the list offers
};

class KpTecParamDlg : public CDialog {
public:
    explicit KpTecParamDlg(CWnd* parent = nullptr);

    void SetLists(const KpStMTCmbParamArray& working, const KpStMTCmbParamArray& templet);
    // Where the fixed texts between fields are read: the style dialog's
    // settings file and style class.
    void SetFieldSource(CString settingsFile, CString styleClass);
    // The pairs, with the fields as the grid holds them after OK.
    const KpStMTCmbParamArray& GetList() const { return m_working; }
    CGridCtrl& Grid() { return m_grid; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void editRow(int row);

    KpStMTCmbParamArray m_working;
    KpStMTCmbParamArray m_templet;
    CGridCtrl m_grid;
    CToolTipCtrl m_tooltip;
    CString m_settingsFile;
    CString m_styleClass;
};

// The icon "ICON_KP" of the resource chain as the dialog's large and
// small icon, when a module of the chain has it.
void SetSuiteIcon(CWnd* dialog);
// True for the Enter key pressed anywhere in the dialog but in the grid or
// a cell editor of it: the dialogs swallow it, while in a cell's editor
// it still ends that cell's edit.
bool IsEnterOutsideGrid(const MSG* message, const CGridCtrl& grid);
