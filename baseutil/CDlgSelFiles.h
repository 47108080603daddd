// CDlgSelFiles: the multi-drawing dialog (template 5511). The user walks a
// tree of the computer's drives and folders on the left, sees the entries
// of the current folder that match the chosen type on the right, and adds
// them to the list of files picked so far below, from as many folders as
// needed. KpComDlg::SelectFiles runs it; the chosen files are its input
// and its output.
//
// The library of the other CAD host (acadutil) runs the same dialog on a
// template 5511 of its own; what differs between the two is its Form.
#pragma once

#include <afxcmn.h>
#include <afxcoll.h>
#include <afxwin.h>

#include "CResizingDialog.h"
#include "CShellTree.h"
#include "baseutil_resource.h"

class BASEUTIL_API CDlgSelFiles : public CResizingDialog {
public:
    enum { IDD = IDD_DLG_SELFILES };

    // The two forms of the dialog. Besides their templates (caption, font,
    // frame, type box, tree lines), everything not listed here is the same.
    struct Form {
        bool resizable;           // controls follow the frame, a size grip, size and place kept
        UINT removeId;            // the button "移除"
        UINT cancelId;            // the hidden cancel button
        bool selectAppendedType;  // a type appended to the list is shown selected
        bool libraryIcon;         // the dialog shows this library's icon "KP_ICON"
        bool otherHostWording;    // the folder tree's boxes in the other host library's wording
    };
    // Both find the caller's type in the list ignoring case.
    // This library's: resizable, remove 4004 and cancel 1007, a type
    // appended to the list selected, the icon.
    static const Form kBaseForm;
    // acadutil's: a fixed frame, remove 1007 and cancel 1006, an appended
    // type not selected, no icon, the tree's boxes in its wording.
    static const Form kOtherHostForm;

    explicit CDlgSelFiles(CWnd* pParent = nullptr, const Form& form = kBaseForm);
    ~CDlgSelFiles() override;

    CComboBox m_cmbFileType;     // the type patterns (200)
    CShellTree m_treePath;       // the folders (1001)
    CListCtrl m_listSelected;    // the picks so far, full paths (1005)
    CListCtrl m_listFiles;       // the current folder's entries of the type, upper-cased (1003)
    CString m_strPath;           // the current folder, shown in the edit 1000
    CToolTipCtrl m_tooltip;      // the tips of the three buttons
    CStringArray m_arrFiles;     // the preset files in, the chosen files out
    CString m_strFileType;       // the current pattern, such as "*.dwg"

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
    // 1006, 1007 and 4004: remove or cancel, by the form.
    afx_msg void OnFormButton(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    Form m_form;
    // Lists the current folder's entries for a pattern, "*." put in front
    // of one without it; the pattern as used.
    CString FillFileList(CString pattern);
    void DeselectChosen();
    // Adds a full name at the top of the chosen list, selected, after the
    // user's consent when the list holds it already.
    void AddChosen(const CString& fullName);
    CString FolderForNames();
};
