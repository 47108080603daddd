// The special folders and the paths of item lists. The user's folders keep
// the layout of a Chinese Windows XP under "C:\Documents and Settings", so
// they live on the mapped drive C: and a test's private drives hold them;
// a folder is made the first time a caller asks for its location.
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "shell_internal.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/shell.h"
#include "windows.h"

namespace vaelmor::shell::detail {

namespace {

const char* const kProfile = "C:\\Documents and Settings\\Administrator";
const char* const kAllUsers = "C:\\Documents and Settings\\All Users";

struct SpecialFolder {
    int csidl;
    const char* base;   // kProfile, kAllUsers or a root of its own
    const char* below;  // "" for the base itself
};

const SpecialFolder kFolders[] = {
    {CSIDL_DESKTOP, kProfile, "桌面"},
    {CSIDL_DESKTOPDIRECTORY, kProfile, "桌面"},
    {CSIDL_PROFILE, kProfile, ""},
    {CSIDL_PERSONAL, kProfile, "My Documents"},
    {CSIDL_MYPICTURES, kProfile, "My Documents\\My Pictures"},
    {CSIDL_APPDATA, kProfile, "Application Data"},
    {CSIDL_LOCAL_APPDATA, kProfile, "Local Settings\\Application Data"},
    {CSIDL_FAVORITES, kProfile, "Favorites"},
    {CSIDL_RECENT, kProfile, "Recent"},
    {CSIDL_SENDTO, kProfile, "SendTo"},
    {CSIDL_TEMPLATES, kProfile, "Templates"},
    {CSIDL_NETHOOD, kProfile, "NetHood"},
    {CSIDL_PRINTHOOD, kProfile, "PrintHood"},
    {CSIDL_STARTMENU, kProfile, "「开始」菜单"},
    {CSIDL_PROGRAMS, kProfile, "「开始」菜单\\程序"},
    {CSIDL_STARTUP, kProfile, "「开始」菜单\\程序\\启动"},
    {CSIDL_COMMON_DESKTOPDIRECTORY, kAllUsers, "桌面"},
    {CSIDL_COMMON_STARTMENU, kAllUsers, "「开始」菜单"},
    {CSIDL_COMMON_PROGRAMS, kAllUsers, "「开始」菜单\\程序"},
    {CSIDL_COMMON_STARTUP, kAllUsers, "「开始」菜单\\程序\\启动"},
    {CSIDL_COMMON_APPDATA, kAllUsers, "Application Data"},
    {CSIDL_COMMON_DOCUMENTS, kAllUsers, "Documents"},
    {CSIDL_WINDOWS, "C:\\WINDOWS", ""},
    {CSIDL_SYSTEM, "C:\\WINDOWS\\system32", ""},
    {CSIDL_FONTS, "C:\\WINDOWS\\Fonts", ""},
    {CSIDL_PROGRAM_FILES, "C:\\Program Files", ""},
};

// The folders of launchers are the desktop's own: shortcuts saved there
// (desktop-entry files) show on this system's desktop and in its menu.
// $XDG_DESKTOP_DIR (else ~/Desktop) and $XDG_DATA_HOME/applications (else
// ~/.local/share/applications), as Windows paths on drive Z:.
std::optional<std::string> launcherFolder(int csidl) {
    const char* home = std::getenv("HOME");
    const std::string homeFolder = home && *home ? home : "/tmp";
    if (csidl == CSIDL_DESKTOPDIRECTORY || csidl == CSIDL_COMMON_DESKTOPDIRECTORY) {
        const char* desktop = std::getenv("XDG_DESKTOP_DIR");
        return vaelmor::toWindowsPath(desktop && *desktop ? std::string(desktop) : homeFolder + "/Desktop");
    }
    if (csidl == CSIDL_PROGRAMS || csidl == CSIDL_COMMON_PROGRAMS) {
        const char* data = std::getenv("XDG_DATA_HOME");
        return vaelmor::toWindowsPath((data && *data ? std::string(data) : homeFolder + "/.local/share") + "/applications");
    }
    return std::nullopt;
}

std::optional<std::string> folderPath(int csidl) {
    if (std::optional<std::string> launchers = launcherFolder(csidl)) return launchers;
    for (const SpecialFolder& f : kFolders)
        if (f.csidl == csidl) return std::string(f.base) + (*f.below ? "\\" : "") + f.below;
    return std::nullopt;
}

bool isFolder(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes a folder and the folders above it; true when it is there afterwards.
bool makeFolder(const std::string& path) {
    const char* begin = path.data();
    const char* end = begin + path.size();
    for (const char* p = begin + 3; p <= end;) {
        if (p == end || *p == '\\') {
            std::string prefix(begin, p);
            if (!isFolder(prefix)) CreateDirectoryA(prefix.c_str(), nullptr);
            if (p == end) break;
            ++p;
            continue;
        }
        p += vaelmor::gbkCharLength(p, end);
    }
    return isFolder(path);
}

std::mutex& hookLock() {
    static std::mutex m;
    return m;
}
vaelmor::shell::BrowseForFolderHook& browseHook() {
    static vaelmor::shell::BrowseForFolderHook hook = nullptr;
    return hook;
}

}  // namespace

// The desktop of the namespace keeps the Windows layout.
std::string desktopDirectory() { return *folderPath(CSIDL_DESKTOP); }

}  // namespace vaelmor::shell::detail

using namespace vaelmor::shell::detail;

namespace vaelmor::shell {

void setBrowseForFolderHook(BrowseForFolderHook hook) {
    std::lock_guard<std::mutex> lock(hookLock());
    browseHook() = hook;
}

}  // namespace vaelmor::shell

extern "C" {

HRESULT WINAPI SHGetSpecialFolderLocation(HWND, int csidl, PIDLIST_ABSOLUTE* ppidl) {
    if (!ppidl) return E_INVALIDARG;
    *ppidl = nullptr;
    int which = csidl & ~CSIDL_FLAG_MASK;
    if (which == CSIDL_DESKTOP) {
        *ppidl = encode(ItemPath{});
    } else if (which == CSIDL_DRIVES) {
        *ppidl = encode(ItemPath{ShellItem{ItemKind::Computer, ""}});
    } else {
        std::optional<std::string> path = folderPath(which);
        // The network, the printers, the control panel and the recycle bin
        // are not part of this namespace.
        if (!path) return E_INVALIDARG;
        if (!makeFolder(*path)) return E_FAIL;
        *ppidl = vaelmor::shell::pidlFromPath(*path);
        if (!*ppidl) return E_FAIL;
    }
    return *ppidl ? S_OK : E_OUTOFMEMORY;
}

HRESULT WINAPI SHGetFolderLocation(HWND hwnd, int csidl, HANDLE, DWORD, PIDLIST_ABSOLUTE* ppidl) {
    return SHGetSpecialFolderLocation(hwnd, csidl, ppidl);
}

HRESULT WINAPI SHGetFolderPathA(HWND, int csidl, HANDLE, DWORD, LPSTR pszPath) {
    if (!pszPath) return E_INVALIDARG;
    pszPath[0] = '\0';
    std::optional<std::string> path = folderPath(csidl & ~CSIDL_FLAG_MASK);
    if (!path || path->size() >= MAX_PATH) return E_INVALIDARG;
    std::memcpy(pszPath, path->c_str(), path->size() + 1);
    if (isFolder(*path)) return S_OK;
    if (csidl & CSIDL_FLAG_CREATE) return makeFolder(*path) ? S_OK : E_FAIL;
    return S_FALSE;
}

HRESULT WINAPI SHGetFolderPath(HWND h, int csidl, HANDLE t, DWORD f, LPSTR p) { return SHGetFolderPathA(h, csidl, t, f, p); }

BOOL WINAPI SHGetSpecialFolderPathA(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate) {
    HRESULT hr = SHGetFolderPathA(hwnd, csidl | (fCreate ? CSIDL_FLAG_CREATE : 0), nullptr, 0, pszPath);
    return hr == S_OK;
}

BOOL WINAPI SHGetSpecialFolderPath(HWND h, LPSTR p, int csidl, BOOL c) { return SHGetSpecialFolderPathA(h, p, csidl, c); }

BOOL WINAPI SHGetPathFromIDListA(PCIDLIST_ABSOLUTE pidl, LPSTR pszPath) {
    if (!pszPath) return FALSE;
    pszPath[0] = '\0';
    ItemPath items;
    if (!pidl || !decode(pidl, items) || !wellFormed(items)) return FALSE;
    std::optional<std::string> path = items.empty() ? std::optional<std::string>(desktopDirectory()) : fileSystemPath(items);
    if (!path || path->size() >= MAX_PATH) return FALSE;
    std::memcpy(pszPath, path->c_str(), path->size() + 1);
    return TRUE;
}

BOOL WINAPI SHGetPathFromIDList(PCIDLIST_ABSOLUTE pidl, LPSTR pszPath) { return SHGetPathFromIDListA(pidl, pszPath); }

PIDLIST_ABSOLUTE WINAPI SHBrowseForFolderA(LPBROWSEINFOA lpbi) {
    if (!lpbi) return nullptr;
    vaelmor::shell::BrowseForFolderHook hook;
    {
        std::lock_guard<std::mutex> lock(hookLock());
        hook = browseHook();
    }
    return hook ? hook(lpbi) : nullptr;
}

PIDLIST_ABSOLUTE WINAPI SHBrowseForFolder(LPBROWSEINFOA lpbi) { return SHBrowseForFolderA(lpbi); }

}  // extern "C"
