// The namespace the shell shows, as the shell32 sources share it: an item
// list decoded into items (the computer, a drive, a folder, a file, each
// with its name as the suite sees it), and what an item has: children,
// attributes, names, type, icon.
//
// An item's bytes are its kind and its GBK name with a final NUL:
//   computer  1F 00          drive  2F "C:\" 00
//   folder    31 name 00     file   32 name 00
// so a list read back from a tree control or a file names the same thing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shlobj.h"

namespace vaelmor::shell::detail {

enum class ItemKind : BYTE { Computer = 0x1F, Drive = 0x2F, Folder = 0x31, File = 0x32 };

struct ShellItem {
    ItemKind kind;
    std::string name;   // GBK; "C:\" for a drive, empty for the computer
};

// Items from the desktop down; empty is the desktop itself.
using ItemPath = std::vector<ShellItem>;

// The parsing name of the computer, as Windows gives it.
extern const char* const kComputerParsingName;

// False for a malformed list: an item too short, of an unknown kind, or
// whose name has no end inside it.
bool decode(LPCITEMIDLIST pidl, ItemPath& out);
// A new list from the task allocator.
LPITEMIDLIST encode(const ItemPath& items);

// Whether the items make a path the namespace can have: the computer first,
// then a drive, then folders, a file only last.
bool wellFormed(const ItemPath& p);
bool isContainer(const ItemPath& p);  // the desktop, the computer, a drive, a folder

// "C:\" for a drive, "C:\plans\a.dwg" below it; none for the desktop and the computer.
std::optional<std::string> fileSystemPath(const ItemPath& p);
// The items of an existing Windows path (drive, folders, file), with the
// names as listed; none when any part is missing.
std::optional<ItemPath> itemsOfPath(const std::string& windowsPath);
// The same for a path relative to a folder (a name or "sub\name").
std::optional<ItemPath> itemsBelow(const ItemPath& folder, const std::string& relative);

// The children of a container: folders first, then files, each in name order.
std::vector<ShellItem> children(const ItemPath& folder, SHCONTF flags);
// SFGAO_* of an item; SFGAO_HASSUBFOLDER is looked for only when asked.
SFGAOF attributes(const ItemPath& item, SFGAOF requested);
// The name of the last item (or of the desktop) for the SHGDN flags.
std::string displayName(const ItemPath& item, SHGDNF flags);
// The order of two items below one folder: negative, 0 or positive.
int compareItems(const ItemPath& a, const ItemPath& b);
std::string typeName(const ItemPath& item);
int iconIndex(const ItemPath& item, bool open);

// The desktop's own folder on disk, the path of SHGetPathFromIDList of the
// empty list.
std::string desktopDirectory();

// The icons of the system image lists.
enum SystemIcon {
    kIconDocument,
    kIconFolder,
    kIconFolderOpen,
    kIconDrive,
    kIconComputer,
    kIconDesktop,
    kIconDrawing,
    kIconText,
    kIconProgram,
    kIconCount
};

// A new IShellFolder over a container (one reference, the caller's).
IShellFolder* makeFolder(const ItemPath& where);

HRESULT wideNameOut(const std::string& gbk, STRRET* out);

}  // namespace vaelmor::shell::detail
