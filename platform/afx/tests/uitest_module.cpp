// A module for the window layer's end-to-end tests through cadhost: an
// extension module with its own dialog templates, a modal dialog command,
// a modeless palette that stays up across commands (its button cancels the
// running command with WM_COPYDATA Esc Esc and types a command of its own),
// a command that asks the palette through a message, a message box, a save
// dialog, and a command that starts the sample program as the style editor
// is started.
#include <cstring>

#include "afxwin.h"
#include "commdlg.h"
#include "odre.h"
#include "sds.h"
#include "vaelmor/paths.h"

namespace {

enum {
    IDD_UT_MODAL = 4001,
    IDD_UT_PALETTE = 4002,
    IDC_UT_COUNT = 1401,
    IDC_UT_DRAW = 1402,
    IDC_UT_NOTE = 1403,
    WM_UT_QUERY = 3333,
};

void fillUiTestModuleResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_UT_MODAL, "灯具数量", 0, 0, 160, 60, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)
                  .add(LTEXT("数量", IDC_STATIC, 7, 9, 30, 10))
                  .add(EDITTEXT(IDC_UT_COUNT, 40, 7, 50, 14))
                  .add(DEFPUSHBUTTON("确定", IDOK, 47, 39, 50, 14))
                  .add(PUSHBUTTON("取消", IDCANCEL, 103, 39, 50, 14)));
    rc.dialog(DIALOG(IDD_UT_PALETTE, "照明工具", 0, 0, 120, 50, WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(PUSHBUTTON("绘制", IDC_UT_DRAW, 7, 7, 50, 14))
                  .add(EDITTEXT(IDC_UT_NOTE, 7, 27, 106, 14)));
    rc.string(4100, "删除所选灯具？");
}

AFX_EXTENSION_MODULE extension = {};

class CCountDlg : public CDialog {
public:
    CCountDlg() : CDialog(IDD_UT_MODAL, CWnd::FromHandle(sds_getmainhwnd())) {}
    int m_count = 3;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_UT_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 99);
    }
};

class CPaletteDlg : public CDialog {
public:
    int clicks = 0;
    BOOL make() { return Create(IDD_UT_PALETTE, CWnd::FromHandle(sds_getmainhwnd())); }

protected:
    afx_msg void OnDraw() {
        ++clicks;
        // As the suite's palettes do: cancel whatever runs, then type the command.
        static const char text[] = "\x1b\x1bUT_DRAW\r";
        COPYDATASTRUCT data{1, sizeof text, (void*)text};
        ::SendMessageA(sds_getmainhwnd(), WM_COPYDATA, (WPARAM)m_hWnd, (LPARAM)&data);
    }
    afx_msg void OnNoteKillFocus() {
        CString note;
        GetDlgItemText(IDC_UT_NOTE, note);
        sds_printf("\nUT_PALETTE note %s", note.GetString());
    }
    afx_msg LRESULT OnQuery(WPARAM, LPARAM) { return 100 + clicks; }
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaletteDlg, CDialog)
    ON_BN_CLICKED(IDC_UT_DRAW, OnDraw)
    ON_EN_KILLFOCUS(IDC_UT_NOTE, OnNoteKillFocus)
    ON_MESSAGE(WM_UT_QUERY, OnQuery)
END_MESSAGE_MAP()

CPaletteDlg* palette = nullptr;

void CPaletteDlg::PostNcDestroy() {
    sds_printf("\nUT_PALETTE closed");
    if (palette == this) palette = nullptr;
    delete this;
}

}  // namespace

VAELMOR_RESOURCES(fillUiTestModuleResources)

extern "C" {

void UtModal() {
    CCountDlg dlg;
    INT_PTR r = dlg.DoModal();
    sds_printf("\nUT_MODAL %s %d", r == IDOK ? "IDOK" : r == IDCANCEL ? "IDCANCEL" : "other", dlg.m_count);
}

void UtPalette() {
    if (!palette) {
        palette = new CPaletteDlg;
        if (!palette->make()) {
            delete palette;
            palette = nullptr;
            sds_printf("\nUT_PALETTE failed");
            return;
        }
    }
    palette->ShowWindow(SW_SHOW);
    sds_printf("\nUT_PALETTE shown");
}

void UtAsk() {
    if (!palette) {
        sds_printf("\nUT_ASK no palette");
        return;
    }
    sds_printf("\nUT_ASK %d", (int)::SendMessageA(palette->m_hWnd, WM_UT_QUERY, 0, 0));
}

void UtDraw() {
    sds_printf("\nUT_DRAW ran");
}

void UtWait() {
    sds_point p;
    int r = sds_getpoint(nullptr, "\n指定点: ", p);
    sds_printf("\nUT_WAIT %s", r == RTNORM ? "RTNORM" : r == RTCAN ? "RTCAN" : "other");
}

void UtAskDelete() {
    int r = AfxMessageBox(4100, MB_YESNO | MB_ICONQUESTION);
    sds_printf("\nUT_MSG %s", r == IDYES ? "IDYES" : r == IDNO ? "IDNO" : "other");
}

// A report's save dialog, as the lumen method's 另存为 asks for its
// document: the folder given as a Windows path, the name chosen written.
void UtSave() {
    char file[MAX_PATH] = "报告.txt";
    const std::string folder = vaelmor::toWindowsPath(".");
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = sds_getmainhwnd();
    ofn.lpstrFilter = "文本文件 (*.txt)\0*.txt\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrDefExt = "txt";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameA(&ofn)) {
        sds_printf("\nUT_SAVE cancelled");
        return;
    }
    CFile out;
    if (!out.Open(file, CFile::modeCreate | CFile::modeWrite)) {
        sds_printf("\nUT_SAVE cannot write %s", file);
        return;
    }
    out.Write("saved\n", 6);
    out.Close();
    sds_printf("\nUT_SAVE %s", file);
}

// As the design dialog hands its style to the style editor: the name in a
// named mapping, the program started and waited for, the name read back.
void UtStyle() {
    HANDLE share = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 128, "SampleShare");
    char* view = share ? (char*)MapViewOfFile(share, FILE_MAP_WRITE, 0, 0, 0) : nullptr;
    if (!view) {
        sds_printf("\nUT_STYLE no shared memory");
        if (share) CloseHandle(share);
        return;
    }
    std::strcpy(view, "标准样式一");
    UnmapViewOfFile(view);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWDEFAULT;
    PROCESS_INFORMATION pi{};
    char commandLine[] = " PICK";
    CString program = CString(vaelmor::toWindowsPath(SAMPLE_PROGRAM).c_str()) + ".exe";
    DWORD code = 0;
    if (CreateProcessA(program, commandLine, nullptr, nullptr, TRUE, 0x04000100, nullptr, nullptr, &si, &pi)) {
        while (GetExitCodeProcess(pi.hProcess, &code) && code == STILL_ACTIVE) Sleep(20);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    const char* back = (const char*)MapViewOfFile(share, FILE_MAP_READ, 0, 0, 0);
    sds_printf("\nUT_STYLE %s %d", back ? back : "?", (int)code);
    if (back) UnmapViewOfFile(back);
    CloseHandle(share);
}

void ExModuleLoad() {
    AfxInitExtensionModule(extension, vaelmor::thisModule());
    new CDynLinkLibrary(extension);
    odreMountCommand("UT_MODAL", "UITEST", "UtModal", 0, 0, 0, 0);
    odreMountCommand("UT_PALETTE", "UITEST", "UtPalette", 0, 0, 0, 0);
    odreMountCommand("UT_ASK", "UITEST", "UtAsk", 0, 0, 0, 0);
    odreMountCommand("UT_DRAW", "UITEST", "UtDraw", 0, 0, 0, 0);
    odreMountCommand("UT_WAIT", "UITEST", "UtWait", 0, 0, 0, 0);
    odreMountCommand("UT_MSG", "UITEST", "UtAskDelete", 0, 0, 0, 0);
    odreMountCommand("UT_STYLE", "UITEST", "UtStyle", 0, 0, 0, 0);
    odreMountCommand("UT_SAVE", "UITEST", "UtSave", 0, 0, 0, 0);
}

void ExModuleUnload() {
    if (palette) palette->DestroyWindow();
    odreUnmountCmdGroup("UITEST");
    AfxTermExtensionModule(extension, TRUE);
}

}  // extern "C"
