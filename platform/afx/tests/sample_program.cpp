// A small stand-alone program of dialogs for the tests of program starts,
// shaped as the style editor is: the command word PICK (blanks around it
// and letter case do not matter) shows a style picker over the name in the
// shared memory "SampleShare" and writes the chosen name back on OK; any
// other command line ends the program at once; a second instance is
// refused through the mutex "SampleProgram". The exit code tells the test
// what happened: 1 OK, 2 cancelled, 4 refused, 0 no command word.
#include <cstring>

#include "afxwin.h"

namespace {

enum { IDD_PICKER = 3101, IDC_NAME = 1001, IDC_STYLES = 1002 };

void fillSampleProgramResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_PICKER, "样式选择", 0, 0, 180, 110, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)
                  .add(LTEXT("样式名称", IDC_STATIC, 7, 9, 40, 10))
                  .add(EDITTEXT(IDC_NAME, 50, 7, 123, 14, ES_AUTOHSCROLL))
                  .add(LISTBOX(IDC_STYLES, 7, 26, 166, 56, LBS_NOTIFY | WS_VSCROLL)
                           .items({"标准样式一", "标准样式二", "竖向系统图"}))
                  .add(DEFPUSHBUTTON("确定", IDOK, 67, 89, 50, 14))
                  .add(PUSHBUTTON("取消", IDCANCEL, 123, 89, 50, 14)));
}

}  // namespace

VAELMOR_RESOURCES(fillSampleProgramResources)

namespace {

constexpr const char* kShare = "SampleShare";

CString readShare() {
    HANDLE h = OpenFileMapping(FILE_MAP_READ, FALSE, kShare);
    if (!h) return CString();
    const char* view = (const char*)MapViewOfFile(h, FILE_MAP_READ, 0, 0, 0);
    CString name = view ? CString(view) : CString();
    if (view) UnmapViewOfFile(view);
    CloseHandle(h);
    return name;
}

void writeShare(const CString& name) {
    HANDLE h = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, kShare);
    if (!h) return;
    if (char* view = (char*)MapViewOfFile(h, FILE_MAP_WRITE, 0, 0, 0)) {
        std::strncpy(view, name, 127);
        view[127] = '\0';
        UnmapViewOfFile(view);
    }
    CloseHandle(h);
}

class CPickerDlg : public CDialog {
public:
    CPickerDlg() : CDialog(IDD_PICKER) {}
    CString m_name;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_NAME, m_name);
    }
    afx_msg void OnSelChangeStyles() {
        CListBox* list = (CListBox*)GetDlgItem(IDC_STYLES);
        CString text;
        list->GetText(list->GetCurSel(), text);
        SetDlgItemText(IDC_NAME, text);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPickerDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_STYLES, OnSelChangeStyles)
END_MESSAGE_MAP()

class CSampleApp : public CWinApp {
public:
    CSampleApp() : CWinApp("样式选择") {}

    BOOL InitInstance() override {
        CString word = m_lpCmdLine;
        word.Trim();
        word.MakeUpper();
        if (word != "PICK") return FALSE;
        HANDLE mutex = CreateMutex(nullptr, FALSE, "SampleProgram");
        if (GetLastError() == ERROR_ALREADY_EXISTS) {
            AfxMessageBox("该程序已经打开！", MB_OK | MB_ICONERROR | MB_TASKMODAL);
            CloseHandle(mutex);
            m_result = 4;
            return FALSE;
        }
        CPickerDlg dlg;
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

CSampleApp theApp;

}  // namespace
