// SHGetFileInfo: the display name, type name, attributes and icon of a
// path or an item list, as the file dialogs and CFileName ask for them.
#include <cstring>

#include "commctrl.h"
#include "shell_internal.h"
#include "shlwapi.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/shell.h"
#include "windows.h"

using namespace vaelmor::shell::detail;

namespace {

// An item made from the name and the given attributes alone, touching
// nothing on disk (SHGFI_USEFILEATTRIBUTES).
ItemPath nominalItem(const std::string& path, DWORD fileAttributes) {
    std::string full = vaelmor::fullWindowsPath(path);
    // A drive root such as "C:\" has nothing after its backslash, so the code below would give it
    // an empty name; it becomes a two-item path instead.
    if (full.size() == 3 && full[1] == ':')
        return ItemPath{ShellItem{ItemKind::Computer, ""}, ShellItem{ItemKind::Drive, full}};
    // Searches by whole characters: the second byte of a GBK character can be 0x5C, and a plain
    // byte search could cut the name in the middle of one.
    size_t slash = vaelmor::gbkFindLastOf(full, "\\");
    std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
    bool folder = (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Folders in between are dropped and the drive is fixed: "D:\x\a.dwg" becomes computer, C:,
    // a.dwg. That is enough for the normal name, type name and icon, which look at the last item
    // alone; do not build a path from this result.
    return ItemPath{ShellItem{ItemKind::Computer, ""}, ShellItem{ItemKind::Drive, "C:\\"},
                    ShellItem{folder ? ItemKind::Folder : ItemKind::File, name}};
}

SFGAOF nominalAttributes(const ItemPath& item, DWORD fileAttributes) {
    // Uses the caller's attribute word without a disk query. Bits such as SFGAO_CANCOPY, which
    // attributes() adds for real files, are absent here.
    SFGAOF a = SFGAO_FILESYSTEM;
    if (item.back().kind == ItemKind::File) a |= SFGAO_STREAM;
    else a |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
    if (fileAttributes & FILE_ATTRIBUTE_READONLY) a |= SFGAO_READONLY;
    if (fileAttributes & FILE_ATTRIBUTE_HIDDEN) a |= SFGAO_HIDDEN;
    return a;
}

}  // namespace

extern "C" {

// Finds the item in one of three ways, then fills the fields that the flags ask for. Returns 0 on
// failure, the image list handle with SHGFI_SYSICONINDEX, and 1 otherwise.
DWORD_PTR WINAPI SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo,
                                UINT uFlags) {
    if (!pszPath || (psfi && cbFileInfo < sizeof(SHFILEINFOA))) return 0;
    // Lists the flags that write through psfi below; a new output flag must be added here too, or
    // a null psfi would be written through.
    bool wantsOutput = uFlags & (SHGFI_ICON | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ATTRIBUTES | SHGFI_SYSICONINDEX);
    if (wantsOutput && !psfi) return 0;
    ItemPath item;
    // With this flag pszPath is really an item list, so it must be tested before the branches that
    // read it as text.
    if (uFlags & SHGFI_PIDL) {
        if (!decode(reinterpret_cast<LPCITEMIDLIST>(pszPath), item) || !wellFormed(item)) return 0;
    } else if (uFlags & SHGFI_USEFILEATTRIBUTES) {
        if (!*pszPath) return 0;
        item = nominalItem(pszPath, dwFileAttributes);
    } else {
        std::optional<ItemPath> found = itemsOfPath(pszPath);
        if (!found) return 0;
        item = *found;
    }
    bool small = uFlags & SHGFI_SMALLICON;
    bool open = uFlags & SHGFI_OPENICON;
    if (uFlags & SHGFI_DISPLAYNAME) vaelmor::gbkCopyCut(psfi->szDisplayName, sizeof psfi->szDisplayName, displayName(item, SHGDN_NORMAL));
    if (uFlags & SHGFI_TYPENAME) vaelmor::gbkCopyCut(psfi->szTypeName, sizeof psfi->szTypeName, typeName(item));
    if (uFlags & SHGFI_ATTRIBUTES) {
        // dwAttributes is both input and output, so it is read before being overwritten. If the
        // caller asks for SFGAO_FOLDER alone, just that bit can come back and the subfolder search
        // is skipped; without SHGFI_ATTR_SPECIFIED every bit is requested.
        SFGAOF requested = (uFlags & SHGFI_ATTR_SPECIFIED) ? psfi->dwAttributes : 0xFFFFFFFFu;
        psfi->dwAttributes = ((uFlags & SHGFI_USEFILEATTRIBUTES) ? nominalAttributes(item, dwFileAttributes)
                                                                 : attributes(item, requested)) &
                             requested;
    }
    if (uFlags & (SHGFI_ICON | SHGFI_SYSICONINDEX)) psfi->iIcon = iconIndex(item, open);
    // Needs the index set on the line before. The icon is a new handle that the caller destroys
    // with DestroyIcon.
    if (uFlags & SHGFI_ICON) psfi->hIcon = ImageList_GetIcon(vaelmor::shell::systemImageList(small), psfi->iIcon, 0);
    if (uFlags & SHGFI_SYSICONINDEX) return reinterpret_cast<DWORD_PTR>(vaelmor::shell::systemImageList(small));
    return 1;
}

DWORD_PTR WINAPI SHGetFileInfo(LPCSTR p, DWORD a, SHFILEINFOA* s, UINT c, UINT f) { return SHGetFileInfoA(p, a, s, c, f); }

// The light helpers of shlwapi over the names folders hand back.

HRESULT WINAPI StrRetToStrA(STRRET* pstr, PCUITEMID_CHILD pidl, LPSTR* ppsz) {
    if (!pstr || !ppsz) return E_INVALIDARG;
    *ppsz = nullptr;
    std::string text;
    switch (pstr->uType) {
    case STRRET_WSTR:
        if (!pstr->pOleStr) return E_INVALIDARG;
        text = vaelmor::wideToGbk(pstr->pOleStr);
        CoTaskMemFree(pstr->pOleStr);
        // The name has been freed, so clearing the pointer makes a second call with the same
        // STRRET return E_INVALIDARG instead of freeing it twice.
        pstr->pOleStr = nullptr;
        break;
    case STRRET_OFFSET:
        if (!pidl) return E_INVALIDARG;
        // The offset counts from the start of the item, its two count bytes included, so the
        // item's own bytes begin at offset 2.
        text = reinterpret_cast<const char*>(pidl) + pstr->uOffset;
        break;
    // The length is bounded by the array, so a name that fills cStr without a final zero is not
    // read past its end.
    case STRRET_CSTR: text = std::string(pstr->cStr, strnlen(pstr->cStr, sizeof pstr->cStr)); break;
    default: return E_INVALIDARG;
    }
    char* out = static_cast<char*>(CoTaskMemAlloc(text.size() + 1));
    if (!out) return E_OUTOFMEMORY;
    std::memcpy(out, text.c_str(), text.size() + 1);
    *ppsz = out;
    return S_OK;
}

HRESULT WINAPI StrRetToStr(STRRET* s, PCUITEMID_CHILD p, LPSTR* o) { return StrRetToStrA(s, p, o); }

HRESULT WINAPI StrRetToBufA(STRRET* pstr, PCUITEMID_CHILD pidl, LPSTR pszBuf, UINT cchBuf) {
    if (!pszBuf || cchBuf == 0) return E_INVALIDARG;
    // Emptied first, so a failed conversion leaves an empty string in the buffer.
    pszBuf[0] = '\0';
    LPSTR text = nullptr;
    HRESULT hr = StrRetToStrA(pstr, pidl, &text);
    if (FAILED(hr)) return hr;
    vaelmor::gbkCopyCut(pszBuf, cchBuf, text);
    CoTaskMemFree(text);
    return S_OK;
}

HRESULT WINAPI StrRetToBuf(STRRET* s, PCUITEMID_CHILD p, LPSTR b, UINT n) { return StrRetToBufA(s, p, b, n); }

}  // extern "C"
