// CDlgSelFiles: the multi-drawing dialog (template 5511). The user walks a
// tree of the computer's drives and folders on the left, sees the entries
// of the current folder that match the chosen type on the right, and adds
// them to the list of files picked so far below, from as many folders as
// needed. KpComDlg::SelectFiles runs it; the chosen files are its input
// and its output.
#pragma once

#include <afxcmn.h>
#include <afxcoll.h>
#include <afxwin.h>

#include "CResizingDialog.h"
#include "CShellTree.h"
#include "baseutil_resource.h"

class CDlgSelFiles : public CResizingDialog {
public:
    enum { IDD = IDD_DLG_SELFILES };

    explicit CDlgSelFiles(CWnd* pParent = nullptr);
    ~CDlgSelFiles() override;

    CComboBox m_cmbFileType;    // the type patterns (200)
    CShellTree m_treePath;      // the folders (1001)
    CListCtrl m_lstSelFiles;    // the picks so far, full paths (1005)
    CListCtrl m_lstFiles;       // the current folder's entries of the type, upper-cased (1003)
    CString m_strPath;          // the current folder, shown in the edit 1000
    CToolTipCtrl m_tooltip;     // the tips of the three buttons
    CStringArray m_arrFiles;    // the preset files in, the chosen files out
    CString m_strFileType;      // the current pattern, such as "*.dwg"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Enter: the chosen list is read as button 1004 reads it.
    void OnOK() override;

    afx_msg void OnRclickTreePath(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemexpandingTreePath(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteitemTreePath(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelchangedTreePath(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelchangeComboFileType();
    afx_msg void OnDblclkListFiles(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnButtonAdd();
    afx_msg void OnButtonDelete();
    afx_msg void OnButtonOk();
    afx_msg void OnButtonCancel();
    DECLARE_MESSAGE_MAP()

private:
    // Lists the current folder's entries for a pattern, "*." put in front
    // of one without it; the pattern as used.
    CString FillFileList(CString pattern);
    void DeselectChosen();
    // Adds a full name at the top of the chosen list, selected, after the
    // user's consent when the list holds it already.
    void AddChosen(const CString& fullName);
    CString FolderForNames();
};
