// The folder chooser; see CFolderChooser.h.
#include "luxplan/common/CFolderChooser.h"

#include <cstring>

#include "vaelmor/codepage.h"

// Shows the shell's folder dialog with a status line for the highlighted folder. The constructor
// fills the browse structure and passes this object's address as callback data, so the object must
// stay where it is. Browse runs the dialog; while it is open, BrowseCallback hands its messages to
// the member handlers, which update the selection and the status line.
CFolderChooser::CFolderChooser(LPCSTR initialFolder, UINT flags, CWnd* parent)
    : m_initialFolder(initialFolder ? initialFolder : "") {
    std::memset(&m_browseInfo, 0, sizeof m_browseInfo);
    std::memset(m_pathBuffer, 0, sizeof m_pathBuffer);
    m_browseInfo.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
    m_browseInfo.pidlRoot = nullptr;
    m_browseInfo.pszDisplayName = m_pathBuffer;
    m_browseInfo.lpszTitle = "当前选择的目录:";
    m_browseInfo.ulFlags = flags | BIF_STATUSTEXT;
    m_browseInfo.lpfn = BrowseCallback;
    m_browseInfo.lParam = (LPARAM)this;
}

CFolderChooser::~CFolderChooser() = default;

// Returns 1 when a folder with a file system path is chosen, 2 on cancel or when the choice has no
// such path.
int CFolderChooser::Browse() {
    m_selectedFolder = m_initialFolder;
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderA(&m_browseInfo);
    m_hDialog = nullptr;
    int result = 2;
    if (chosen) {
        if (::SHGetPathFromIDListA(chosen, m_pathBuffer)) {
            m_selectedFolder = m_pathBuffer;
            result = 1;
        }
        // The shell allocated the item list, so its own allocator has to free it, whether or not a
        // path came out.
        IMalloc* allocator = nullptr;
        if (SUCCEEDED(::SHGetMalloc(&allocator)) && allocator) {
            allocator->Free(chosen);
            allocator->Release();
        }
    }
    return result;
}

CString CFolderChooser::StatusTextOf(const CString& path) {
    const int limit = 35;
    if (path.GetLength() <= limit) return path;
    const char* p = path;
    const char* end = p + path.GetLength();
    int cut = 0;
    // Steps over whole GBK characters so that none is split. With 34 bytes taken and a two-byte
    // character next, 36 exceeds 35 and the cut stays at 34.
    while (cut < limit) {
        const int n = (int)vaelmor::gbkCharLength(p + cut, end);
        if (cut + n > limit) break;
        cut += n;
    }
    return path.Left(cut) + "...";
}

void CFolderChooser::OnInitialized() {
    ::SendMessageA(m_hDialog, BFFM_SETSELECTIONA, TRUE, (LPARAM)(LPCSTR)m_initialFolder);
    ShowStatus(m_initialFolder);
}

void CFolderChooser::OnSelChanged(PCIDLIST_ABSOLUTE item) {
    char path[MAX_PATH] = "";
    // An item without a file system path leaves the earlier selection and status as they are.
    if (!::SHGetPathFromIDListA(item, path)) return;
    m_selectedFolder = path;
    ShowStatus(m_selectedFolder);
}

int CFolderChooser::OnBrowseMessage(UINT message, LPARAM lParam) {
    switch (message) {
    case BFFM_INITIALIZED: OnInitialized(); break;
    case BFFM_SELCHANGED: OnSelChanged((PCIDLIST_ABSOLUTE)lParam); break;
    default: break;
    }
    return 0;
}

int CALLBACK CFolderChooser::BrowseCallback(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
    auto* chooser = reinterpret_cast<CFolderChooser*>(data);
    if (!chooser) return 0;
    // Set before the dispatch, since the handlers send their messages to this window.
    chooser->m_hDialog = dialog;
    return chooser->OnBrowseMessage(message, lParam);
}

void CFolderChooser::ShowStatus(const CString& path) {
    const CString shown = StatusTextOf(path);
    ::SendMessageA(m_hDialog, BFFM_SETSTATUSTEXTA, 0, (LPARAM)(LPCSTR)shown);
}
