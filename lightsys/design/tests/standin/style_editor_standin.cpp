// A stand-in for the style editor in the design dialog's tests, with the
// style editor's process contract: the command word SETLUMQSYL (blanks and
// letter case aside), else it ends at once; the style name to preselect in
// the shared memory "TestMemShare" (128 bytes, made by the design dialog);
// on OK the chosen name written back there, zero-terminated; a second
// instance refused through the mutex "IDD_BZP_SETLUMQSYL". Its dialog is
// worked by the script of $VAELMOR_UI_SCRIPT. Exit codes: 1 OK, 2
// cancelled, 4 refused, 0 no command word.
#include <cstring>

#include "afxwin.h"

namespace {

enum { IDD_STYLES = 3201, IDC_NAME = 1001 };

void fillStyleEditorStandinResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_STYLES, "绘制样式", 0, 0, 220, 50, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)
                  .add(LTEXT("样式名称", IDC_STATIC, 7, 9, 40, 10))
                  .add(EDITTEXT(IDC_NAME, 50, 7, 163, 14, ES_AUTOHSCROLL))
                  .add(DEFPUSHBUTTON("确定", IDOK, 107, 29, 50, 14))
                  .add(PUSHBUTTON("取消", IDCANCEL, 163, 29, 50, 14)));
}

}  // namespace

VAELMOR_RESOURCES(fillStyleEditorStandinResources)

namespace {

constexpr const char* kShare = "TestMemShare";

CString readShare() {
    HANDLE h = OpenFileMapping(FILE_MAP_READ, FALSE, kShare);
    if (!h) return CString();
    const char* view = (const char*)MapViewOfFile(h, FILE_MAP_READ, 0, 0, 0);
    CString name = view ? CString(view, (int)strnlen(view, 128)) : CString();
    if (view) UnmapViewOfFile(view);
    CloseHandle(h);
    return name;
}

// As a careless editor might: the name's first 127 bytes, whatever they cut.
void writeShare(const CString& name) {
    HANDLE h = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, kShare);
    if (!h) return;
    if (char* view = (char*)MapViewOfFile(h, FILE_MAP_WRITE, 0, 0, 0)) {
        std::memset(view, 0, 128);
        std::strncpy(view, name, 127);
        UnmapViewOfFile(view);
    }
    CloseHandle(h);
}

class CStyleDlg : public CDialog {
public:
    CStyleDlg() : CDialog(IDD_STYLES) {}
    CString m_name;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_NAME, m_name);
    }
};

class CStandInApp : public CWinApp {
public:
    CStandInApp() : CWinApp("绘制样式") {}

    BOOL InitInstance() override {
        CString word = m_lpCmdLine;
        word.Trim();
        word.MakeUpper();
        if (word != "SETLUMQSYL") return FALSE;
        HANDLE mutex = CreateMutex(nullptr, FALSE, "IDD_BZP_SETLUMQSYL");
        if (GetLastError() == ERROR_ALREADY_EXISTS) {
            AfxMessageBox("该程序已经打开！", MB_OK | MB_ICONERROR | MB_TASKMODAL);
            CloseHandle(mutex);
            m_result = 4;
            return FALSE;
        }
        CStyleDlg dlg;
        dlg.m_name = readShare();
        m_pMainWnd = &dlg;
        bool ok = dlg.DoModal() == IDOK;
        m_pMainWnd = nullptr;
        if (ok) writeShare(dlg.m_name);
        m_result = ok ? 1 : 2;
        CloseHandle(mutex);
        return FALSE;
    }

    int ExitInstance() override {
        CWinApp::ExitInstance();
        return m_result;
    }

private:
    int m_result = 0;
};

CStandInApp theApp;

}  // namespace
