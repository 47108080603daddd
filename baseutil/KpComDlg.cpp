// The selection dialogs; see KpComDlg.h.
#include "KpComDlg.h"

#include <afxdlgs.h>
#include <afxwin.h>
#include <shlobj.h>

#include "CDlgSelFiles.h"

namespace {

// The module's resource handle switched for the time of a dialog, back on
// every way out.
class ResourceSwitch {
public:
    explicit ResourceSwitch(HINSTANCE resources) : previous_(AfxGetResourceHandle()) {
        AfxSetResourceHandle(resources);
    }
    ~ResourceSwitch() { AfxSetResourceHandle(previous_); }
    ResourceSwitch(const ResourceSwitch&) = delete;
    ResourceSwitch& operator=(const ResourceSwitch&) = delete;

private:
    HINSTANCE previous_;
};

}  // namespace

KpComDlg::~KpComDlg() = default;

int KpComDlg::SelectFile(CString& path, const char* defExt, const char* fileName, const char* filter,
                         CWnd* parent) {
    CString extension = defExt ? defExt : "";
    const int dot = extension.Find('.');
    if (dot >= 0) extension = extension.Mid(dot + 1);
    CFileDialog dialog(TRUE, extension, fileName, OFN_FILEMUSTEXIST | OFN_ENABLESIZING, filter, parent);
    dialog.m_ofn.lpstrTitle = "文件选择";
    if (dialog.DoModal() != IDOK) return 0;
    path = dialog.GetPathName();
    return 1;
}

int KpComDlg::SelectPath(CString& folder, const char* start) {
    const CString startFolder = start ? start : "";
    LPITEMIDLIST root = nullptr;
    LPSHELLFOLDER desktop = nullptr;
    if (!startFolder.IsEmpty() && SUCCEEDED(SHGetDesktopFolder(&desktop))) {
        WCHAR wide[MAX_PATH] = L"";
        if (MultiByteToWideChar(CP_ACP, 0, startFolder, -1, wide, MAX_PATH) > 0) {
            ULONG eaten = 0;
            if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide, &eaten, &root, nullptr))) root = nullptr;
        }
        desktop->Release();
    }
    CString title = "选择目录: ";
    if (startFolder.GetLength() >= 2 && startFolder[1] == ':') title += startFolder;
    char display[MAX_PATH] = "";
    BROWSEINFOA browse{};
    browse.pidlRoot = root;
    browse.pszDisplayName = display;
    browse.lpszTitle = title;
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
    int result = 0;
    char path[MAX_PATH] = "";
    if (chosen && SHGetPathFromIDListA(chosen, path)) {
        folder = path;
        result = 1;
    }
    if (chosen) CoTaskMemFree(chosen);
    if (root) CoTaskMemFree(root);
    return result;
}

int KpComDlg::SelectFiles(CStringArray& files, CString& folder, CString& type) {
    ResourceSwitch resources(vaelmor::thisModule());
    CDlgSelFiles dialog(nullptr);
    dialog.m_arrFiles.Copy(files);
    folder.TrimRight('\\');
    folder += '\\';
    dialog.m_strPath = folder;
    dialog.m_strFileType = type;
    if (dialog.DoModal() != IDOK) return 0;
    files.Copy(dialog.m_arrFiles);
    folder = dialog.m_strPath;
    type = dialog.m_strFileType;
    return (int)files.GetSize();
}
