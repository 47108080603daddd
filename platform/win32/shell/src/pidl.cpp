// Item identifier lists: reading and writing the bytes of our items, and
// the IL helpers over any list (sizes, copies, joins), all in memory from
// the task allocator so that every list the shell hands out is freed the
// same way (ILFree, CoTaskMemFree or the shell's IMalloc).
#include "shell_internal.h"

#include <cstring>

#include "vaelmor/codepage.h"
#include "vaelmor/shell.h"

namespace vaelmor::shell::detail {

namespace {

// No item of ours is longer; a longer count is a list that is not ours or
// not a list at all.
constexpr USHORT kLongestItem = 2 + 1 + MAX_PATH + 1;

// The count is copied out byte by byte because items are packed end to end and may start at an odd
// address: after the computer (4 bytes) and a drive (7 bytes) the next count sits at offset 11.
USHORT countAt(const BYTE* p) {
    USHORT cb;
    std::memcpy(&cb, p, sizeof cb);
    return cb;
}

// decode asks this before it casts the byte to ItemKind, so a kind added to the enum has to be
// added here too.
bool knownKind(BYTE b) {
    return b == (BYTE)ItemKind::Computer || b == (BYTE)ItemKind::Drive || b == (BYTE)ItemKind::Folder ||
           b == (BYTE)ItemKind::File;
}

}  // namespace

// The walk moves on by each item's own count until it meets a count of 0. An empty list gives true
// and no items, which is the desktop; a null pointer gives false. On false, out may still hold the
// items read before the bad one, so callers must not use it.
bool decode(LPCITEMIDLIST pidl, ItemPath& out) {
    out.clear();
    if (!pidl) return false;
    const BYTE* p = reinterpret_cast<const BYTE*>(pidl);
    for (;;) {
        USHORT cb = countAt(p);
        if (cb == 0) return true;
        // The smallest item is 4 bytes: the count, the kind and the NUL of an empty name. With a
        // count of 2, room below would wrap round to a huge size_t.
        if (cb < 4 || cb > kLongestItem || !knownKind(p[2])) return false;
        const char* name = reinterpret_cast<const char*>(p + 3);
        size_t room = cb - 3;
        size_t len = strnlen(name, room);
        if (len == room) return false;  // no NUL inside the item
        out.push_back(ShellItem{(ItemKind)p[2], std::string(name, len)});
        // Ends a walk through memory whose counts look valid but never reach 0.
        if (out.size() > 1000) return false;
        p += cb;
    }
}

// The size is added up first so that one block holds the whole list: a folder "plans" takes 3 + 5
// + 1 = 9 bytes. An empty path still gives a two-byte list, so null means only that memory ran
// out.
LPITEMIDLIST encode(const ItemPath& items) {
    size_t total = 2;
    for (const ShellItem& it : items) total += 3 + it.name.size() + 1;
    BYTE* mem = static_cast<BYTE*>(CoTaskMemAlloc(total));
    if (!mem) return nullptr;
    BYTE* p = mem;
    for (const ShellItem& it : items) {
        USHORT cb = (USHORT)(3 + it.name.size() + 1);
        std::memcpy(p, &cb, sizeof cb);
        p[2] = (BYTE)it.kind;
        std::memcpy(p + 3, it.name.c_str(), it.name.size() + 1);
        p += cb;
    }
    p[0] = p[1] = 0;
    return reinterpret_cast<LPITEMIDLIST>(mem);
}

// decode checks items one by one, not their order: a list of a drive alone decodes but fails here.
// The empty path passes, as the desktop.
bool wellFormed(const ItemPath& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        ItemKind k = p[i].kind;
        if (i == 0 && k != ItemKind::Computer) return false;
        if (i == 1 && k != ItemKind::Drive) return false;
        if (i >= 2 && k != ItemKind::Folder && k != ItemKind::File) return false;
        if (k == ItemKind::File && i + 1 != p.size()) return false;
        if (k == ItemKind::Drive && (p[i].name.size() != 3 || p[i].name[1] != ':' || p[i].name[2] != '\\'))
            return false;
        // Names are later joined into a path, so a separator or a dot name would lead to another
        // place than the item's own. The search goes by GBK characters because the second byte of
        // one can have the value of a backslash.
        if ((k == ItemKind::Folder || k == ItemKind::File) &&
            (p[i].name.empty() || gbkFindFirstOf(p[i].name, "\\") != std::string::npos || p[i].name == "." || p[i].name == ".."))
            return false;
    }
    return true;
}

bool isContainer(const ItemPath& p) { return p.empty() || p.back().kind != ItemKind::File; }

std::optional<std::string> fileSystemPath(const ItemPath& p) {
    if (p.size() < 2 || !wellFormed(p)) return std::nullopt;
    std::string path = p[1].name;
    for (size_t i = 2; i < p.size(); ++i) {
        // The drive's name already ends in a backslash, so the separator starts with the second
        // item below it: "C:\" + "plans" + "\" + "a.dwg".
        if (i > 2) path += '\\';
        path += p[i].name;
    }
    return path;
}

}  // namespace vaelmor::shell::detail

using namespace vaelmor::shell::detail;

namespace vaelmor::shell {

// Null means either that the path has no items or that encode got no memory; the caller cannot
// tell which.
PIDLIST_ABSOLUTE pidlFromPath(const std::string& windowsPath) {
    std::optional<ItemPath> items = itemsOfPath(windowsPath);
    return items ? encode(*items) : nullptr;
}

}  // namespace vaelmor::shell

extern "C" {

// Goes by the counts alone and never looks at kinds or names, so it also measures lists that
// decode refuses, but the list must end in a zero count. The computer and "C:\" give 4 + 7 + 2 =
// 13; the empty list gives 2.
UINT WINAPI ILGetSize(PCUIDLIST_RELATIVE pidl) {
    if (!pidl) return 0;
    const BYTE* p = reinterpret_cast<const BYTE*>(pidl);
    UINT size = 0;
    for (USHORT cb; (cb = countAt(p + size)) != 0;) size += cb;
    return size + 2;
}

PIDLIST_RELATIVE WINAPI ILGetNext(PCUIDLIST_RELATIVE pidl) {
    if (!pidl || pidl->mkid.cb == 0) return nullptr;
    const BYTE* next = reinterpret_cast<const BYTE*>(pidl) + pidl->mkid.cb;
    return countAt(next) ? reinterpret_cast<PIDLIST_RELATIVE>(const_cast<BYTE*>(next)) : nullptr;
}

PIDLIST_RELATIVE WINAPI ILClone(PCUIDLIST_RELATIVE pidl) {
    if (!pidl) return nullptr;
    UINT size = ILGetSize(pidl);
    void* mem = CoTaskMemAlloc(size);
    if (mem) std::memcpy(mem, pidl, size);
    return static_cast<PIDLIST_RELATIVE>(mem);
}

// For an empty list the count is 0, nothing is copied, and the result is a new empty list.
PITEMID_CHILD WINAPI ILCloneFirst(PCUIDLIST_RELATIVE pidl) {
    if (!pidl) return nullptr;
    USHORT cb = pidl->mkid.cb;
    BYTE* mem = static_cast<BYTE*>(CoTaskMemAlloc((size_t)cb + 2));
    if (!mem) return nullptr;
    std::memcpy(mem, pidl, cb);
    mem[cb] = mem[cb + 1] = 0;
    return reinterpret_cast<PITEMID_CHILD>(mem);
}

PIDLIST_ABSOLUTE WINAPI ILCombine(PCIDLIST_ABSOLUTE pidl1, PCUIDLIST_RELATIVE pidl2) {
    if (!pidl1 && !pidl2) return nullptr;
    // The first list goes in without its two ending bytes and the second brings its own, so the
    // join has just one end. A null list counts as empty.
    UINT a = pidl1 ? ILGetSize(pidl1) - 2 : 0;
    UINT b = pidl2 ? ILGetSize(pidl2) : 2;
    BYTE* mem = static_cast<BYTE*>(CoTaskMemAlloc((size_t)a + b));
    if (!mem) return nullptr;
    if (a) std::memcpy(mem, pidl1, a);
    if (pidl2) std::memcpy(mem + a, pidl2, b);
    else mem[a] = mem[a + 1] = 0;
    return reinterpret_cast<PIDLIST_ABSOLUTE>(mem);
}

// Returns a pointer into the caller's list, not a copy, so it must not be freed by itself. For an
// empty list that is the list's own end.
PIDLIST_RELATIVE WINAPI ILFindLastID(PCUIDLIST_RELATIVE pidl) {
    if (!pidl) return nullptr;
    const BYTE* p = reinterpret_cast<const BYTE*>(pidl);
    const BYTE* last = p;
    for (USHORT cb; (cb = countAt(p)) != 0; p += cb) last = p;
    return reinterpret_cast<PIDLIST_RELATIVE>(const_cast<BYTE*>(last));
}

BOOL WINAPI ILRemoveLastID(PIDLIST_RELATIVE pidl) {
    if (!pidl || pidl->mkid.cb == 0) return FALSE;
    // A zero count written over the last item's own count ends the list there; the block keeps its
    // size.
    BYTE* last = reinterpret_cast<BYTE*>(ILFindLastID(pidl));
    last[0] = last[1] = 0;
    return TRUE;
}

// Lists are compared by their items rather than their bytes. One that decode cannot read equals
// nothing, not even itself.
BOOL WINAPI ILIsEqual(PCIDLIST_ABSOLUTE pidl1, PCIDLIST_ABSOLUTE pidl2) {
    if (!pidl1 || !pidl2) return FALSE;
    ItemPath a, b;
    if (!decode(pidl1, a) || !decode(pidl2, b) || a.size() != b.size()) return FALSE;
    for (size_t i = 0; i < a.size(); ++i) {
        ItemPath x{a[i]}, y{b[i]};
        if (a[i].kind != b[i].kind || compareItems(x, y) != 0) return FALSE;
    }
    return TRUE;
}

PIDLIST_ABSOLUTE WINAPI ILCreateFromPathA(LPCSTR pszPath) {
    return pszPath ? vaelmor::shell::pidlFromPath(pszPath) : nullptr;
}

PIDLIST_ABSOLUTE WINAPI ILCreateFromPath(LPCSTR pszPath) { return ILCreateFromPathA(pszPath); }

void WINAPI ILFree(PIDLIST_RELATIVE pidl) { CoTaskMemFree(pidl); }

}  // extern "C"
