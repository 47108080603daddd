// The style editor's start; see StyleDeskApp.h.
#include "styledesk/editor/StyleDeskApp.h"

#include <windows.h>

#include "KpCommon.h"
#include "LumqStyleDlg.h"
#include "PlanLabelStyleDlg.h"
#include "StyleDeskDialog.h"
#include "suite_caption.h"

// Runs the one dialog that the command line asks for and then lets the program end. InitInstance
// passes the command line and the root folder to RunStyleDesk and returns FALSE, so no message
// loop follows the modal dialog. Each dialog has its own mutex, so the two can be open side by
// side but neither twice.
const char kDrawingStyleWord[] = "SETLUMQSYL";
const char kPlanLabelStyleWord[] = "SETPMDIM";
const char kDrawingStyleMutex[] = "IDD_BZP_SETLUMQSYL";
const char kPlanLabelStyleMutex[] = "IDD_BZP_SETPMDIM";

void RunStyleDesk(const char* commandLine, const CString& rootFolder) {
    CString word = commandLine ? commandLine : "";
    word.Trim();
    word.MakeUpper();
    const bool drawingStyles = word == kDrawingStyleWord;
    const bool planLabelStyles = word == kPlanLabelStyleWord;
    if (!drawingStyles && !planLabelStyles) return;

    HANDLE alone = ::CreateMutexA(nullptr, FALSE, drawingStyles ? kDrawingStyleMutex : kPlanLabelStyleMutex);
    // GetLastError must be read before another call can change it. If no mutex could be made, the
    // dialog runs without this check.
    if (alone && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(alone);
        ::MessageBoxA(nullptr, "该程序已经打开！", kVaelmorCaption, MB_OK | MB_TASKMODAL | MB_ICONERROR);
        return;
    }
    if (planLabelStyles) {
        PlanLabelStyleDlg dialog(rootFolder);
        dialog.DoModal();
    } else {
        LumqStyleDlg dialog(rootFolder);
        dialog.DoModal();
    }
    if (alone) ::CloseHandle(alone);
}

// The application's name captions the framework's own messages (a field that
// holds no number), as the editor's own are captioned.
CStyleDeskApp::CStyleDeskApp() : CWinApp(kVaelmorCaption) {}

BOOL CStyleDeskApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControls();
    RunStyleDesk(m_lpCmdLine, KpCommon::GetRootPath(AfxGetInstanceHandle()));
    return FALSE;
}
