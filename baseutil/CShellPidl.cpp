// The item-list operations of the shell tree; see CShellPidl.h.
#include "CShellPidl.h"

#include <afxwin.h>
#include <shlwapi.h>

#include <cstring>

#include "shell_allocator.h"
#include "suite_caption.h"

namespace {

// The format has to hold exactly one %lx, which takes the code: E_FAIL appears as 80004005.
void showFailure(HWND owner, const char* format, HRESULT hr) {
    CString text;
    // The code's 32 bits, as the system's 32-bit long gives them.
    text.Format(format, (unsigned long)(ULONG)hr);
    ::MessageBoxA(owner, text, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CShellPidl::~CShellPidl() = default;

// After the last item this gives the address of the terminator, not null, so a loop has to test
// the count of what it gets back, as GetSize does.
LPITEMIDLIST CShellPidl::Next(LPCITEMIDLIST pidl) {
    if (!pidl || pidl->mkid.cb == 0) return nullptr;
    return (LPITEMIDLIST)((const BYTE*)pidl + pidl->mkid.cb);
}

UINT CShellPidl::GetSize(LPCITEMIDLIST pidl) {
    if (!pidl) return 0;
    // The sum starts with the terminator's two bytes: items of 20 and 30 bytes give 52, and the
    // empty list gives 2.
    UINT total = sizeof(USHORT);
    for (LPCITEMIDLIST at = pidl; at && at->mkid.cb; at = Next(at)) total += at->mkid.cb;
    return total;
}

LPITEMIDLIST CShellPidl::CreatePidl(UINT cbSize) {
    baseutil::ShellAllocator malloc;
    if (!malloc.get()) return nullptr;
    auto* pidl = (LPITEMIDLIST)malloc.get()->Alloc(cbSize);
    // The zeroes also serve as a terminator, which ConcatPidls relies on when it has no second
    // list to copy.
    if (pidl) std::memset(pidl, 0, cbSize);
    return pidl;
}

LPITEMIDLIST CShellPidl::ConcatPidls(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
    // The first list goes in without its terminator, since a count of 0 there would end the joined
    // list early. Lists of 52 and 22 bytes join into 50 + 22 = 72.
    const UINT cb1 = pidl1 ? GetSize(pidl1) - sizeof(USHORT) : 0;
    // Without a second list the terminator still has to be there.
    const UINT cb2 = pidl2 ? GetSize(pidl2) : sizeof(USHORT);
    LPITEMIDLIST joined = CreatePidl(cb1 + cb2);
    if (!joined) return nullptr;
    if (pidl1) std::memcpy(joined, pidl1, cb1);
    if (pidl2) std::memcpy((BYTE*)joined + cb1, pidl2, cb2);
    return joined;
}

LPITEMIDLIST CShellPidl::CopyITEMID(LPMALLOC lpMalloc, LPCITEMIDLIST lpi) {
    if (!lpMalloc || !lpi) return nullptr;
    const UINT cb = lpi->mkid.cb;
    // The block belongs to the caller, who has to free it through the same allocator. The two
    // extra bytes hold the terminator that makes the single item a list of its own.
    auto* copy = (LPITEMIDLIST)lpMalloc->Alloc(cb + sizeof(USHORT));
    if (!copy) return nullptr;
    std::memcpy(copy, lpi, cb);
    std::memset((BYTE*)copy + cb, 0, sizeof(USHORT));
    return copy;
}

int CShellPidl::GetName(LPSHELLFOLDER lpsf, LPCITEMIDLIST lpi, DWORD dwFlags, LPSTR lpFriendlyName) {
    if (!lpsf || !lpi || !lpFriendlyName) return 0;
    STRRET name{};
    if (FAILED(lpsf->GetDisplayNameOf(lpi, dwFlags, &name))) return 0;
    // A wide name is converted and freed; a narrow one or one inside the
    // item is copied, each cut to MAX_PATH at a whole character.
    return SUCCEEDED(StrRetToBufA(&name, lpi, lpFriendlyName, MAX_PATH)) ? 1 : 0;
}

// Goes by way of text: the folder's parsing name for the item is parsed again from the desktop, so
// an item whose name the desktop cannot parse gives null. The caller owns the returned list and
// frees it with the task allocator.
LPITEMIDLIST CShellPidl::GetFullyQualPidl(LPSHELLFOLDER lpsf, LPCITEMIDLIST lpi) {
    char parsingName[MAX_PATH] = "";
    if (!GetName(lpsf, lpi, SHGDN_FORPARSING, parsingName)) return nullptr;
    LPSHELLFOLDER desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return nullptr;
    // ParseDisplayName takes only wide text, so the ANSI name is converted first.
    WCHAR wide[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, parsingName, -1, wide, MAX_PATH);
    ULONG eaten = 0;
    LPITEMIDLIST full = nullptr;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide, &eaten, &full, nullptr))) full = nullptr;
    desktop->Release();
    return full;
}

int CShellPidl::DoTheMenuThing(HWND hwnd, LPSHELLFOLDER lpsfParent, LPCITEMIDLIST lpi, LPPOINT lppt,
                               bool otherHostWording) {
    if (!lpsfParent || !lpi || !lppt) return 0;
    LPCONTEXTMENU menu = nullptr;
    // The item has to be a one-item list relative to this parent folder; a fully qualified list
    // would not name a child of it.
    HRESULT hr = lpsfParent->GetUIObjectOf(hwnd, 1, &lpi, IID_IContextMenu, nullptr, (void**)&menu);
    if (FAILED(hr) || !menu) {
        showFailure(hwnd, otherHostWording ? "GetUIObjectOf failed! hr=%lx" : "GetUIObjectOf failed! hr=%lx!", hr);
        return 0;
    }
    int filled = 0;
    HMENU popup = CreatePopupMenu();
    // Command ids start at 1 so that 0 from TrackPopupMenu can only mean that nothing was chosen.
    if (popup && SUCCEEDED(menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_EXPLORE))) {
        filled = 1;
        // TPM_RETURNCMD hands the chosen id back as the result instead of sending WM_COMMAND to
        // the owner window.
        const UINT command = (UINT)TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, lppt->x,
                                                  lppt->y, 0, hwnd, nullptr);
        if (command) {
            CMINVOKECOMMANDINFO invoke{};
            invoke.cbSize = sizeof invoke;
            invoke.hwnd = hwnd;
            // The menu handler expects the offset from the first id, not the id: the entry with id
            // 1 is passed as 0.
            invoke.lpVerb = MAKEINTRESOURCE(command - 1);
            invoke.nShow = SW_SHOWNORMAL;
            hr = menu->InvokeCommand(&invoke);
            if (FAILED(hr))
                showFailure(hwnd, otherHostWording ? "InvokeCommand failed. hr=%lx" : "InvokeCommand failed. hr=%lx!",
                            hr);
        }
    }
    if (popup) DestroyMenu(popup);
    menu->Release();
    return filled;
}

// The list travels in the path argument, so the flags must include SHGFI_PIDL or the shell would
// read its bytes as text. When the call fails the zeroed structure gives index 0.
int CShellPidl::GetItemIcon(LPCITEMIDLIST lpi, UINT uFlags) {
    SHFILEINFOA info{};
    SHGetFileInfoA((LPCSTR)lpi, 0, &info, sizeof info, uFlags);
    return info.iIcon;
}
