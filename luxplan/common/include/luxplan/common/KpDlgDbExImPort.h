// The import and backup of the illuminance databases "照度计算数据库导入备份":
// copies "KpData.mdb" and "OrlumDot.mdb" from the text folder into a
// folder the user chooses (backup), or from there back into the text
// folder (import). Each copy goes to a temporary file beside its target
// and is renamed over it, so that a failed copy never leaves half a
// database; a failed copy is reported instead of the completion.
#pragma once

#include <afxwin.h>

#include "luxplan/common/common_resource.h"

class KpDlgDbExImPort : public CDialog {
public:
    enum { IDD = IDD_DB_EXIMPORT };

    explicit KpDlgDbExImPort(CWnd* parent = nullptr);
    ~KpDlgDbExImPort() override;

    CString m_sFolder;     // the backup folder
    int m_nMode = 0;       // 0 import, 1 backup
    CString m_sLabel;      // the label before the folder

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnImportMode();
    afx_msg void OnBackupMode();
    afx_msg void OnChooseFolder();
    afx_msg void OnStart();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void Backup(const CString databases[2], const CString copies[2]);
    void Import(const CString databases[2], const CString copies[2]);
};

// Copies a file by way of a temporary file beside the target (beside its
// target, for a link), renamed over it once the copy is whole: TRUE when
// the target now holds it. A link stays a link, and a target that exists
// keeps its permissions.
BOOL CopyFileWhole(const CString& source, const CString& target);
