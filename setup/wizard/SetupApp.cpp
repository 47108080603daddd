// The installer's start; see SetupApp.h.
#include "SetupApp.h"

#include "AdminSheet.h"
#include "BackdropWindow.h"
#include "FinalSteps.h"
#include "vaelmor/paths.h"

// Runs the installer from start to end inside InitInstance, stopping early if setup.ini or the
// host is absent or the user declines. The setup folder comes first, since the settings file, the
// pre-run list and the backdrop are found through it: "D:\kit\setup.exe" gives "D:\kit\", and a
// path without a backslash gives an empty string. The wizard then fills the shared settings, and
// its last page holds the result for the final steps.
CString SetupFolderOf(const CString& programPath) {
    const int cut = programPath.ReverseFind('\\');
    return cut < 0 ? CString() : programPath.Left(cut + 1);
}

CSetupApp::CSetupApp() : CWinApp(kSetupCaption) {}

namespace {

bool fileThere(const CString& path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

int ask(LPCSTR text, UINT type) { return ::MessageBoxA(nullptr, text, kSetupCaption, type); }

}  // namespace

BOOL CSetupApp::InitInstance() {
    AfxEnableControlContainer();
    AfxInitRichEdit2();
    Enable3dControls();
    char program[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, program, sizeof program);
    m_settings.setupFolder = SetupFolderOf(program);
    if (!fileThere(SetupIniPath(m_settings.setupFolder))) {
        ask("安装配置文件 setup.ini 丢失! 安装无法继续!", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    ReadSetupSettings(m_settings);
    m_settings.hostFolder = DetectHostFolder(m_settings.hostGeneration);
    if (m_settings.hostFolder.IsEmpty()) {
        ask("没有安装中望CAD, 请重新安装中望CAD!", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    if (HostIsRunning() &&
        ask("中望CAD正在运行!安装程序可能无法正确运行,请关闭中望CAD!\n是否继续?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    // These programs have already run if the user later cancels the wizard.
    RunProgramList(m_settings.preRunList, m_settings.installFolder, m_settings.setupFolder);

    BackdropWindow backdrop;
    // The result is not needed: without a picture the wizard runs with no backdrop.
    backdrop.Show(m_settings.setupFolder +
                  BackdropPictureFor(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
    CAdmin wizard(m_settings);
    // InstallProgressDialog::Cancel finds the wizard through AfxGetMainWnd. The pointer is cleared
    // after DoModal because the wizard is a local object.
    m_pMainWnd = &wizard;
    const INT_PTR ended = wizard.DoModal();
    m_pMainWnd = nullptr;
    // A finished wizard, or an unpacking that was cancelled (which says
    // what it wrote); a wizard cancelled before the last page did nothing.
    if (wizard.LastPage().Installed() && (ended == ID_WIZFINISH || m_settings.aborted)) {
        if (!m_settings.aborted) backdrop.DestroyWindow();
        MessageBoxUi ui;
        FinishInstallation(m_settings, wizard.LastPage().Result(), ui);
    }
    // FALSE after success too: MFC then skips its message loop and the program exits.
    return FALSE;
}
