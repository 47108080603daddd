// The replacement page "批量修改" (template 202), the second tab of the
// frame tool window: the folder of frame drawings and the library title
// block that FRAMETOOL_TKTOOL_REPLACE puts into every one of them.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "DbDatabase.h"
#include "KpViewBlocksButton.h"
#include "frametool_resource.h"

class FrameReplacePage : public CDialog {
public:
    enum { IDD = IDD_FRAME_REPLACE };

    FrameReplacePage();
    ~FrameReplacePage() override;

    virtual BOOL Create(CWnd* parent);

    OdDbDatabasePtr Library() const { return m_library; }
    const CString& ChosenBlock() const { return m_chosenBlock; }
    const CString& Folder() const { return m_strFolder; }
    const CString& Pattern() const { return m_pattern; }

    CComboBox m_comboBlock;                 // 234
    KpViewBlocksButton m_gallery;           // 236
    CString m_strFolder;                    // 231, with its final backslash, or ""
    CToolTipCtrl m_tooltip;
    CStringArray m_blockNames, m_blockDescriptions;
    CString m_pattern;                      // folder + "*.dwg", set when the replacement starts
    CString m_chosenBlock;                  // set when the replacement starts
    OdDbDatabasePtr m_library;              // table.dwg

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override;
    afx_msg void OnBrowse();
    afx_msg void OnBlockChange();
    afx_msg void OnStart();
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CString nameOf(const CString& description) const;
};
