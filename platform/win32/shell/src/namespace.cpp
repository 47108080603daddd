// The namespace itself: the desktop holds the computer, the computer holds
// the drives (C: and every other mapped drive, and Z:, the Linux file
// system), and below a drive are its folders and files, listed through the
// file search of platform/win32 so that names are the suite's (GBK, ".dwg"
// for a stored ".dxf"), with Windows' case-blind lookup.
#include "shell_internal.h"

#include <algorithm>
#include <cstring>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "windows.h"

namespace vaelmor::shell::detail {

// displayName() returns this for the computer under SHGDN_FORPARSING, because a virtual item has
// no file-system path to give.
const char* const kComputerParsingName = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

namespace {

// Keeps the attributes found by the search beside the name, so that callers can tell folders and
// hidden entries without a second query per entry.
struct Entry {
    std::string name;
    DWORD attributes;
};

// Every entry of a folder (a Windows path without a final "\"), "." and
// ".." left out.
std::vector<Entry> listFolder(const std::string& folder) {
    std::vector<Entry> out;
    std::string pattern = folder + (endsWithBackslash(folder) ? "*" : "\\*");
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(pattern.c_str(), &data);
    // A folder that cannot be read gives the same empty result as one with no entries; callers
    // cannot tell them apart.
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        // In a do-while, continue jumps to the condition, so FindNextFileA still moves on to the
        // next entry.
        if (std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0) continue;
        out.push_back(Entry{data.cFileName, data.dwFileAttributes});
    } while (FindNextFileA(h, &data));
    FindClose(h);
    return out;
}

bool hasSubfolder(const std::string& folder) {
    // Hidden subfolders do not count, which matches what children() lists without
    // SHCONTF_INCLUDEHIDDEN. The whole folder is read before the loop starts, even if its first
    // entry decides the answer.
    for (const Entry& e : listFolder(folder))
        if ((e.attributes & FILE_ATTRIBUTE_DIRECTORY) && !(e.attributes & FILE_ATTRIBUTE_HIDDEN)) return true;
    return false;
}

// Splits a path at "\" between whole characters (a GBK trail byte may be 5C).
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    const char* p = path.data();
    const char* end = p + path.size();
    while (p < end) {
        size_t len = gbkCharLength(p, end);
        if (len == 1 && (*p == '\\' || *p == '/')) {
            // Empty parts are dropped, so doubled and final separators leave no trace:
            // "plans\\a.dwg\" gives "plans" and "a.dwg".
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur.append(p, len);
        }
        p += len;
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// compareItems() looks at this rank before the name, which is what puts folders ahead of files in
// a sorted listing.
int kindRank(ItemKind k) {
    switch (k) {
    case ItemKind::Computer: return 0;
    case ItemKind::Drive: return 1;
    case ItemKind::Folder: return 2;
    case ItemKind::File: return 3;
    }
    return 4;
}

// Names without regard to ASCII case; double-byte characters by their
// bytes, which puts the common characters of GB2312 in pinyin order.
int compareNames(const std::string& a, const std::string& b) {
    const char *p = a.data(), *pe = p + a.size(), *q = b.data(), *qe = q + b.size();
    while (p < pe && q < qe) {
        size_t lp = gbkCharLength(p, pe), lq = gbkCharLength(q, qe);
        // When a single-byte character meets a double-byte one, the missing byte counts as 0. The
        // first bytes usually decide: "A" (41) sorts before a character that starts with B0.
        for (size_t i = 0; i < std::max(lp, lq); ++i) {
            unsigned char x = i < lp ? (unsigned char)p[i] : 0, y = i < lq ? (unsigned char)q[i] : 0;
            // Folds case in single-byte characters alone. The second byte of a GBK character can
            // lie in the range of "a" to "z", and changing it would make two different characters
            // compare equal.
            if (lp == 1 && x >= 'a' && x <= 'z') x = (unsigned char)(x - 'a' + 'A');
            if (lq == 1 && y >= 'a' && y <= 'z') y = (unsigned char)(y - 'a' + 'A');
            if (x != y) return x < y ? -1 : 1;
        }
        p += lp;
        q += lq;
    }
    // One name is the beginning of the other, and the shorter goes first: "plan" before "plan2".
    if (p < pe) return 1;
    if (q < qe) return -1;
    return 0;
}

std::string upperExtension(const std::string& name) {
    // A byte search is enough here, unlike for the backslash: a GBK second byte starts at 0x40,
    // above "." (0x2E). The dot stays in the result, so "a.dwg" gives ".DWG", while "a" and "a."
    // give an empty string.
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 >= name.size()) return "";
    std::string ext = name.substr(dot);
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return ext;
}

DWORD fileAttributesOf(const ItemPath& item) {
    std::optional<std::string> path = fileSystemPath(item);
    // Items without a path get the same value as a failed query, so callers have one case to test.
    return path ? GetFileAttributesA(path->c_str()) : INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::optional<ItemPath> itemsOfPath(const std::string& windowsPath) {
    if (windowsPath.empty()) return std::nullopt;
    std::string full = fullWindowsPath(windowsPath);
    // Accepts just the form "X:\..."; the drive and the split below rely on these three
    // characters.
    if (full.size() < 3 || full[1] != ':' || full[2] != '\\') return std::nullopt;
    char letter = full[0];
    if (letter >= 'a' && letter <= 'z') letter = (char)(letter - 'a' + 'A');
    // The letter test comes before the shift and keeps it within 0 to 25. For "C" the shift is 2,
    // so bit 0x4 of the drive mask has to be set.
    if (letter < 'A' || letter > 'Z' || !(GetLogicalDrives() & (1u << (letter - 'A')))) return std::nullopt;
    // A successful result starts with these two items, so "C:\" itself gives a list of exactly
    // two.
    ItemPath items{ShellItem{ItemKind::Computer, ""}, ShellItem{ItemKind::Drive, std::string(1, letter) + ":\\"}};
    std::string walked = items[1].name;
    std::vector<std::string> parts = splitPath(full.substr(3));
    for (size_t i = 0; i < parts.size(); ++i) {
        // FindFirstFileA would take these as wildcards and match some other entry, so "C:\*.dwg"
        // would resolve to whichever file came first.
        if (parts[i].find_first_of("*?") != std::string::npos) return std::nullopt;
        std::string probe = walked + (endsWithBackslash(walked) ? "" : "\\") + parts[i];
        WIN32_FIND_DATAA data;
        HANDLE h = FindFirstFileA(probe.c_str(), &data);
        if (h == INVALID_HANDLE_VALUE) return std::nullopt;
        FindClose(h);
        bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // A file can stand just at the end: "C:\a.dwg\b" is refused as soon as a.dwg turns out not
        // to be a folder.
        if (!folder && i + 1 != parts.size()) return std::nullopt;
        items.push_back(ShellItem{folder ? ItemKind::Folder : ItemKind::File, data.cFileName});
        // Goes on with the name the search found, not the one typed. For a folder stored as
        // "plans", the probe "C:\PLANS" loses its last 5 bytes and becomes "C:\plans", so the
        // items keep the listed spelling.
        walked = probe.substr(0, probe.size() - parts[i].size()) + data.cFileName;
    }
    return items;
}

std::optional<ItemPath> itemsBelow(const ItemPath& folder, const std::string& relative) {
    if (relative.empty()) return std::nullopt;
    if (folder.size() <= 1) return itemsOfPath(relative);  // the desktop and the computer take full paths
    std::optional<std::string> base = fileSystemPath(folder);
    if (!base) return std::nullopt;
    std::optional<ItemPath> full = itemsOfPath(*base + (endsWithBackslash(*base) ? "" : "\\") + relative);
    // Only what lies below the folder: "..\x" is not its child.
    if (!full || full->size() <= folder.size()) return std::nullopt;
    // The size test alone is not enough: from C:\plans, "..\old\a.dwg" resolves to four items
    // against the folder's three, and is refused here because "old" differs from "plans".
    for (size_t i = 0; i < folder.size(); ++i)
        if (compareItems(ItemPath{(*full)[i]}, ItemPath{folder[i]}) != 0) return std::nullopt;
    // Cuts off the folder's own items, which leaves a path relative to it.
    return ItemPath(full->begin() + (long)folder.size(), full->end());
}

std::vector<ShellItem> children(const ItemPath& folder, SHCONTF flags) {
    std::vector<ShellItem> out;
    bool folders = flags & SHCONTF_FOLDERS, files = flags & SHCONTF_NONFOLDERS;
    // The number of items tells the level: none is the desktop, one is the computer, and more is a
    // drive or something below it. The first two are answered without listing a folder.
    if (folder.empty()) {
        if (folders) out.push_back(ShellItem{ItemKind::Computer, ""});
        return out;
    }
    if (folder.size() == 1) {
        if (!folders) return out;
        DWORD drives = GetLogicalDrives();
        // Bit i stands for the letter "A" + i, so drives come out in letter order and need no
        // sorting.
        for (int i = 0; i < 26; ++i)
            if (drives & (1u << i)) out.push_back(ShellItem{ItemKind::Drive, std::string(1, (char)('A' + i)) + ":\\"});
        return out;
    }
    std::optional<std::string> path = fileSystemPath(folder);
    // A file has a path as well, so the container test is what keeps it from being listed.
    if (!path || !isContainer(folder)) return out;
    for (const Entry& e : listFolder(*path)) {
        if ((e.attributes & FILE_ATTRIBUTE_HIDDEN) && !(flags & SHCONTF_INCLUDEHIDDEN)) continue;
        bool isFolder = e.attributes & FILE_ATTRIBUTE_DIRECTORY;
        if (isFolder ? folders : files) out.push_back(ShellItem{isFolder ? ItemKind::Folder : ItemKind::File, e.name});
    }
    // The search's order is not relied on. The comparison must be a strict "less than" for
    // std::sort; names that differ just in ASCII case compare equal, so their order among
    // themselves is unspecified.
    std::sort(out.begin(), out.end(), [](const ShellItem& a, const ShellItem& b) {
        return compareItems(ItemPath{a}, ItemPath{b}) < 0;
    });
    return out;
}

// The result can hold more bits than requested, which serves solely to avoid the costly subfolder
// search; a caller that wants just its own bits masks the result, as SHGetFileInfoA does.
SFGAOF attributes(const ItemPath& item, SFGAOF requested) {
    if (item.empty()) return SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR;
    const ShellItem& last = item.back();
    if (last.kind == ItemKind::Computer)
        return SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASPROPSHEET;
    SFGAOF a = SFGAO_FILESYSTEM | SFGAO_CANLINK | SFGAO_HASPROPSHEET;
    DWORD fa = fileAttributesOf(item);
    if (last.kind == ItemKind::File) {
        a |= SFGAO_STREAM | SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANRENAME | SFGAO_CANDELETE;
        if (upperExtension(last.name) == ".LNK") a |= SFGAO_LINK;
    } else {
        a |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_STORAGE | SFGAO_STORAGEANCESTOR | SFGAO_DROPTARGET;
        // Drives are left out: they can be linked to and dropped on, but not copied, moved,
        // renamed or deleted.
        if (last.kind == ItemKind::Folder) a |= SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANRENAME | SFGAO_CANDELETE;
        // Looking for a subfolder reads the folder: only when asked.
        if ((requested & SFGAO_HASSUBFOLDER) && hasSubfolder(*fileSystemPath(item))) a |= SFGAO_HASSUBFOLDER;
    }
    // A failed query returns a value with all bits set, which would otherwise read as both
    // read-only and hidden.
    if (fa != INVALID_FILE_ATTRIBUTES) {
        if (fa & FILE_ATTRIBUTE_READONLY) a |= SFGAO_READONLY;
        if (fa & FILE_ATTRIBUTE_HIDDEN) a |= SFGAO_HIDDEN;
    }
    return a;
}

std::string displayName(const ItemPath& item, SHGDNF flags) {
    bool parsing = (flags & (SHGDN_FORPARSING | SHGDN_FORADDRESSBAR)) != 0;
    bool inFolder = (flags & SHGDN_INFOLDER) != 0;
    // Tests SHGDN_FORPARSING itself, not the combined "parsing", so an address bar shows the
    // desktop's name and not its directory; the computer below does the same.
    if (item.empty()) return (flags & SHGDN_FORPARSING) ? desktopDirectory() : "桌面";
    const ShellItem& last = item.back();
    switch (last.kind) {
    case ItemKind::Computer: return (flags & SHGDN_FORPARSING) ? kComputerParsingName : "我的电脑";
    case ItemKind::Drive:
        if (parsing) return last.name;
        if (flags & SHGDN_FOREDITING) return "本地磁盘";
        // The first two characters drop the backslash: "C:\" is shown as "本地磁盘 (C:)".
        return std::string("本地磁盘 (") + last.name.substr(0, 2) + ")";
    default:
        // The full path is given unless SHGDN_INFOLDER asks for the name alone; an item for which
        // no path can be made falls back to its name.
        if (parsing && !inFolder) return fileSystemPath(item).value_or(last.name);
        return last.name;
    }
}

int compareItems(const ItemPath& a, const ItemPath& b) {
    // The empty path is the desktop, which sorts before everything else and equals itself.
    if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
    int rank = kindRank(a[0].kind) - kindRank(b[0].kind);
    if (rank) return rank < 0 ? -1 : 1;
    int c = compareNames(a[0].name, b[0].name);
    if (c) return c;
    // The first items match here. If one path ends, it is the parent and goes first: C:\plans
    // before C:\plans\a.dwg. Otherwise the rest is compared in the same way, one level per call.
    if (a.size() == 1 || b.size() == 1) return a.size() == b.size() ? 0 : (a.size() == 1 ? -1 : 1);
    return compareItems(ItemPath(a.begin() + 1, a.end()), ItemPath(b.begin() + 1, b.end()));
}

std::string typeName(const ItemPath& item) {
    if (item.empty() || item.back().kind == ItemKind::Computer) return "系统文件夹";
    if (item.back().kind == ItemKind::Drive) return "本地磁盘";
    if (item.back().kind == ItemKind::Folder) return "文件夹";
    struct Known { const char* ext; const char* type; };
    static const Known known[] = {
        {".TXT", "文本文档"},   {".INI", "配置设置"},   {".EXE", "应用程序"}, {".DLL", "应用程序扩展"},
        {".BMP", "BMP 图像"},   {".PNG", "PNG 图像"},   {".LNK", "快捷方式"},
    };
    // The extension arrives in upper case with its dot, so entries in the table above must be
    // written that way to match.
    std::string ext = upperExtension(item.back().name);
    if (ext.empty()) return "文件";
    for (const Known& k : known)
        if (ext == k.ext) return k.type;
    // What the shell says of a type nobody registered: "DWG 文件".
    return ext.substr(1) + " 文件";
}

int iconIndex(const ItemPath& item, bool open) {
    if (item.empty()) return kIconDesktop;
    // The open flag matters to folders alone. A file leaves the switch, and its extension decides
    // below; the comparisons there need upper case and the dot.
    switch (item.back().kind) {
    case ItemKind::Computer: return kIconComputer;
    case ItemKind::Drive: return kIconDrive;
    case ItemKind::Folder: return open ? kIconFolderOpen : kIconFolder;
    case ItemKind::File: break;
    }
    std::string ext = upperExtension(item.back().name);
    if (ext == ".DWG" || ext == ".DXF") return kIconDrawing;
    if (ext == ".TXT" || ext == ".INI" || ext == ".SYL" || ext == ".WDS") return kIconText;
    if (ext == ".EXE" || ext == ".DLL" || ext == ".ARX" || ext == ".ZRX") return kIconProgram;
    // Also reached by files without an extension, for which upperExtension() returns an empty
    // string.
    return kIconDocument;
}

}  // namespace vaelmor::shell::detail
