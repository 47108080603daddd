// The database import and backup dialog; see KpDlgDbExImPort.h.
#include "luxplan/common/KpDlgDbExImPort.h"

#include "KpIniFile.h"
#include "file_checks.h"
#include "luxplan/common/CFolderChooser.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "suite_caption.h"

namespace {

// Copies the two database files between the program's data folder and a folder the user picks, in
// the direction the radio buttons set. OnStart builds both lists of paths, and Backup or Import
// copies from one to the other by index. An import first closes the cached connections. The folder
// is read from the settings on opening and written back when the dialog closes.
const char kSection[] = "KpDlgDbExImPort";
const char kFolderKey[] = "导出路径";
const char* const kDatabaseNames[2] = {"KPDATA.mdb", "OrlumDot.mdb"};

CString inFolder(CString folder, const char* name) {
    // The empty test is needed on its own: for an empty text ReverseFind gives -1 and the length
    // less one is -1 too, which would pass for a trailing backslash. "D:\Bak" gains a backslash,
    // "D:\Bak\" stays as it is.
    if (folder.IsEmpty() || folder.ReverseFind('\\') != folder.GetLength() - 1) folder += '\\';
    return folder + name;
}

}  // namespace

// The last argument, FALSE, lets the copy replace an existing target, which both directions need
// from the second run on.
BOOL CopyFileWhole(const CString& source, const CString& target) {
    // The platform's copy writes through its one writer of whole files.
    return ::CopyFileA(source, target, FALSE);
}

BEGIN_MESSAGE_MAP(KpDlgDbExImPort, CDialog)
    ON_BN_CLICKED(IDC_DB_IMPORT, OnImportMode)
    ON_BN_CLICKED(IDC_DB_BACKUP, OnBackupMode)
    ON_BN_CLICKED(IDC_DB_CHOOSE, OnChooseFolder)
    ON_BN_CLICKED(IDC_DB_START, OnStart)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

KpDlgDbExImPort::KpDlgDbExImPort(CWnd* parent) : CDialog(IDD, parent), m_sLabel("从...导入") {}

KpDlgDbExImPort::~KpDlgDbExImPort() = default;

void KpDlgDbExImPort::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DB_FOLDER, m_sFolder);
    DDX_Radio(pDX, IDC_DB_IMPORT, m_nMode);
    DDX_Text(pDX, IDC_DB_LABEL, m_sLabel);
}

BOOL KpDlgDbExImPort::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    // The folder under the program's root is the fallback until a choice has been saved.
    // UpdateData(FALSE) has to follow, to show it.
    m_sFolder = KpIniFile::ReadKey(kSection, kFolderKey, LuxGlobals().rootPath + "Bak\\Db", LuxGlobals().iniFile);
    UpdateData(FALSE);
    return TRUE;
}

// Enter and Esc would end the dialog; it ends only through its close box.
BOOL KpDlgDbExImPort::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void KpDlgDbExImPort::OnImportMode() {
    // Fetches the typed folder and the mode first; without it the UpdateData(FALSE) below would
    // put the old values back into the controls.
    UpdateData(TRUE);
    m_sLabel = "从...导入";
    UpdateData(FALSE);
}

void KpDlgDbExImPort::OnBackupMode() {
    UpdateData(TRUE);
    m_sLabel = "备份到...";
    UpdateData(FALSE);
}

void KpDlgDbExImPort::OnChooseFolder() {
    UpdateData(TRUE);
    CFolderChooser chooser(m_sFolder, 0, nullptr);
    // A cancelled choice leaves the folder as typed.
    if (chooser.Browse() != 1) return;
    m_sFolder = chooser.GetSelectedFolder();
    UpdateData(FALSE);
}

void KpDlgDbExImPort::OnStart() {
    if (!UpdateData(TRUE)) return;
    // An empty folder would make the paths begin with a backslash, the
    // root of the current drive.
    CString folder = m_sFolder;
    folder.Trim();
    if (folder.IsEmpty()) {
        MessageBox("请先选择数据库备份所在的文件夹!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString databases[2], copies[2];
    for (int i = 0; i < 2; ++i) {
        databases[i] = inFolder(LuxGlobals().txtPath, kDatabaseNames[i]);
        copies[i] = inFolder(m_sFolder, kDatabaseNames[i]);
    }
    // m_nMode is the index within the radio group that begins at IDC_DB_IMPORT: 1 is the second
    // button.
    if (m_nMode == 1) Backup(databases, copies);
    else Import(databases, copies);
}

// A database that doesn't exist is skipped and not counted as failed. One failed copy doesn't stop
// the other; the failed targets are gathered into one message.
void KpDlgDbExImPort::Backup(const CString databases[2], const CString copies[2]) {
    CString failed;
    for (int i = 0; i < 2; ++i)
        if (baseutil::FileExists(databases[i]) && !CopyFileWhole(databases[i], copies[i])) failed += "\n" + copies[i];
    if (!failed.IsEmpty()) {
        MessageBox("备份失败, 以下文件没有写成:" + failed, kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    MessageBox("备份操作完成!", kVaelmorCaption, MB_OK | MB_ICONINFORMATION);
}

void KpDlgDbExImPort::Import(const CString databases[2], const CString copies[2]) {
    // No open connection may hold the databases that are replaced; the
    // cache opens the new files at the next request.
    CloseDbConnections();
    // Both copies are looked for before anything is replaced. A missing one is reported and
    // skipped, and the other is still imported.
    bool present[2];
    for (int i = 0; i < 2; ++i) {
        present[i] = baseutil::FileExists(copies[i]);
        if (!present[i]) MessageBox("<" + copies[i] + ">文件不存在!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
    }
    CString failed;
    for (int i = 0; i < 2; ++i)
        if (present[i] && !CopyFileWhole(copies[i], databases[i])) failed += "\n" + copies[i];
    if (!failed.IsEmpty()) {
        MessageBox("导入失败, 以下文件没有导入, 原数据库未改变:" + failed, kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    MessageBox("导入操作完成!", kVaelmorCaption, MB_OK | MB_ICONINFORMATION);
}

void KpDlgDbExImPort::OnClose() {
    // Brings in a folder typed since the last button press, so that the saved one is what the box
    // shows.
    UpdateData(TRUE);
    KpIniFile::WriteKey(kSection, kFolderKey, m_sFolder, LuxGlobals().iniFile);
    CDialog::OnClose();
}
