// The shell tree; see CShellTree.h. Children are filled when an item is
// first opened or first selected, then sorted by the order their folder
// gives; an item's record goes when the tree tells its owner the item is
// deleted.
#include "CShellTree.h"

#include <crt.h>

#include "CFileName.h"
#include "char_walk.h"
#include "shell_allocator.h"
#include "suite_caption.h"

namespace {

// Only the drive part is asked for: "C:\plans\a1" gives "C:", and a network path such as
// "\\server\share" gives an empty string.
CString driveOf(const CString& path) {
    char drive[_MAX_DRIVE] = "";
    _splitpath(path, drive, nullptr, nullptr, nullptr);
    return drive;
}

}  // namespace

BEGIN_MESSAGE_MAP(CShellTree, CTreeCtrl)
END_MESSAGE_MAP()

CShellTree::CShellTree() = default;

CShellTree::~CShellTree() = default;

void CShellTree::EnableImages() {
    SHFILEINFOA info{};
    // With SHGFI_SYSICONINDEX the call returns the system image list itself, and the path serves
    // only to ask for it. The small list is taken because GetNormalAndSelectedIcons fetches
    // small-icon indexes.
    auto images = (HIMAGELIST)SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    // The system's list is shared by every window and never destroyed, so
    // it is handed over by handle, not through a CImageList that would own it.
    if (images) ::SendMessageA(m_hWnd, TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)images);
}

void CShellTree::PopulateTree() {
    // Deleting the items makes the tree send TVN_DELETEITEM for each, and the owner has to pass
    // that on to OnDeleteShellItem for the old records to be freed.
    DeleteAllItems();
    LPSHELLFOLDER desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return;
    // No prefix list is needed for the desktop's own children: their relative lists are already
    // fully qualified.
    FillTreeView(desktop, nullptr, TVI_ROOT);
    SortChildrenOf(TVI_ROOT);
    desktop->Release();
    if (HTREEITEM first = GetRootItem()) {
        Expand(first, TVE_EXPAND);
        SelectItem(first);
    }
}

// Shows the contents of one special folder, given by its CSIDL number, as the top level, and falls
// back to the desktop's contents when that folder cannot be located or opened. Unlike the overload
// without a number it neither expands nor selects an item.
void CShellTree::PopulateTree(int nFolder) {
    DeleteAllItems();
    LPSHELLFOLDER desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return;
    LPITEMIDLIST location = nullptr;
    LPSHELLFOLDER folder = nullptr;
    if (SUCCEEDED(SHGetSpecialFolderLocation(m_hWnd, nFolder, &location)) && location &&
        SUCCEEDED(desktop->BindToObject(location, nullptr, IID_IShellFolder, (void**)&folder)) && folder) {
        // The location is passed as the prefix so that each record's full list still starts at the
        // desktop.
        FillTreeView(folder, location, TVI_ROOT);
        folder->Release();
    } else {
        FillTreeView(desktop, nullptr, TVI_ROOT);
    }
    SortChildrenOf(TVI_ROOT);
    // The records hold joined copies, so the location's own list can go once the tree is filled.
    if (location) CoTaskMemFree(location);
    desktop->Release();
}

// Adds one level, the subfolders of lpsf, below hParent. The prefix lpifq must be the full list of
// lpsf itself, or null for the desktop. Nothing here checks for children already present, so
// callers guard against a second fill.
void CShellTree::FillTreeView(LPSHELLFOLDER lpsf, LPITEMIDLIST lpifq, HTREEITEM hParent) {
    if (!lpsf) return;
    baseutil::ShellAllocator malloc;
    if (!malloc.get()) return;
    CWnd* owner = GetParent();
    LPENUMIDLIST items = nullptr;
    if (FAILED(lpsf->EnumObjects(owner ? owner->GetSafeHwnd() : nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS,
                                 &items)) ||
        !items)
        return;
    CShellPidl pidl;
    LPITEMIDLIST lpi = nullptr;
    ULONG fetched = 0;
    while (items->Next(1, &lpi, &fetched) == S_OK && fetched == 1) {
        LPCITEMIDLIST child = lpi;
        // The mask works both ways: it names the attributes asked for and comes back with those
        // the item has. Files are enumerated as well, and the SFGAO_FOLDER test drops them.
        ULONG attributes = SFGAO_HASSUBFOLDER | SFGAO_FOLDER;
        if (SUCCEEDED(lpsf->GetAttributesOf(1, &child, &attributes)) && (attributes & SFGAO_FOLDER)) {
            char name[MAX_PATH] = "";
            auto* record = (ShellTreeItemData*)malloc.get()->Alloc(sizeof(ShellTreeItemData));
            if (record && pidl.GetName(lpsf, lpi, SHGDN_NORMAL, name)) {
                record->pParentFolder = lpsf;
                // Each record holds its own reference to the parent folder, so the caller may
                // release lpsf afterwards; OnDeleteShellItem gives the reference back.
                lpsf->AddRef();
                // Both lists are copies, because the enumerated one is freed at the end of this
                // pass.
                record->pidlRelative = pidl.CopyITEMID(malloc.get(), lpi);
                record->pidlFull = pidl.ConcatPidls(lpifq, lpi);
                TVITEM item{};
                item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
                if (attributes & SFGAO_HASSUBFOLDER) {
                    item.mask |= TVIF_CHILDREN;
                    // A claimed child count shows the expand button before any child exists; the
                    // children are filled in when the item is opened or selected.
                    item.cChildren = 1;
                }
                item.pszText = name;
                item.cchTextMax = MAX_PATH;
                // From here the tree item carries the record, and OnDeleteShellItem frees it when
                // the item is deleted.
                item.lParam = (LPARAM)record;
                GetNormalAndSelectedIcons(record->pidlFull, &item);
                TVINSERTSTRUCT insert{};
                insert.hParent = hParent;
                insert.hInsertAfter = TVI_LAST;
                insert.item = item;
                InsertItem(&insert);
            } else if (record) {
                malloc.get()->Free(record);
            }
        }
        malloc.get()->Free(lpi);
        lpi = nullptr;
    }
    items->Release();
}

void CShellTree::GetNormalAndSelectedIcons(LPITEMIDLIST lpifq, LPTVITEM lptvitem) {
    CShellPidl pidl;
    lptvitem->iImage = pidl.GetItemIcon(lpifq, SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    lptvitem->iSelectedImage = pidl.GetItemIcon(lpifq, SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON);
}

int CALLBACK CShellTree::TreeViewCompareProc(LPARAM lparam1, LPARAM lparam2, LPARAM) {
    auto* first = (ShellTreeItemData*)lparam1;
    auto* second = (ShellTreeItemData*)lparam2;
    if (!first || !second || !first->pParentFolder) return 0;
    // Siblings come from the same folder, so the first item's parent can compare both relative
    // lists.
    HRESULT hr = first->pParentFolder->CompareIDs(0, first->pidlRelative, second->pidlRelative);
    if (FAILED(hr)) return 0;
    // The order sits in the low 16 bits as a signed number, so 0xFFFF has to be narrowed to short
    // to become -1 instead of 65535.
    return (short)HRESULT_CODE(hr);
}

void CShellTree::SortChildrenOf(HTREEITEM hParent) {
    TVSORTCB sort{};
    sort.hParent = hParent;
    sort.lpfnCompare = TreeViewCompareProc;
    sort.lParam = 0;
    SortChildrenCB(&sort);
}

void CShellTree::OnFolderExpanding(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    auto* tree = (NMTREEVIEW*)pNMHDR;
    // Children are filled once only. The same flag is set by OnFolderSelected, so an item filled
    // through selection is not filled again when it is opened.
    if (tree->itemNew.state & TVIS_EXPANDEDONCE) return;
    auto* record = (ShellTreeItemData*)tree->itemNew.lParam;
    if (!record || !record->pParentFolder) return;
    LPSHELLFOLDER folder = nullptr;
    if (FAILED(record->pParentFolder->BindToObject(record->pidlRelative, nullptr, IID_IShellFolder, (void**)&folder)) || !folder)
        return;
    FillTreeView(folder, record->pidlFull, tree->itemNew.hItem);
    folder->Release();
    SortChildrenOf(tree->itemNew.hItem);
}

// Does two separate things for the selected item: reports its path, and fills its children if that
// has not happened yet. The result is 1 only when the item has a file-system path; for a virtual
// folder it is 0 and szFolderPath stays as it was, yet the children are still filled.
int CShellTree::OnFolderSelected(NMHDR*, LRESULT* pResult, CString& szFolderPath) {
    if (pResult) *pResult = 0;
    HTREEITEM selected = GetSelectedItem();
    if (!selected) return 0;
    ShellTreeItemData* record = RecordOf(selected);
    if (!record || !record->pParentFolder || !record->pidlRelative) return 0;
    LPSHELLFOLDER folder = nullptr;
    if (FAILED(record->pParentFolder->BindToObject(record->pidlRelative, nullptr, IID_IShellFolder, (void**)&folder)) || !folder)
        return 0;
    int found = 0;
    LPCITEMIDLIST child = record->pidlRelative;
    ULONG attributes = SFGAO_FILESYSTEM;
    char path[MAX_PATH] = "";
    if (SUCCEEDED(record->pParentFolder->GetAttributesOf(1, &child, &attributes)) && (attributes & SFGAO_FILESYSTEM) &&
        SHGetPathFromIDListA(record->pidlFull, path)) {
        szFolderPath = path;
        found = 1;
    }
    if (ItemHasChildren(selected) && !(GetItemState(selected, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE)) {
        FillTreeView(folder, record->pidlFull, selected);
        SortChildrenOf(selected);
        // Filling by selection does not expand the item, so the flag is set by hand; without it
        // OnFolderExpanding would insert every child a second time.
        SetItemState(selected, TVIS_EXPANDEDONCE, TVIS_EXPANDEDONCE);
    }
    folder->Release();
    return found;
}

// Gives the path by the same test as OnFolderSelected but leaves the tree unfilled, so it can be
// called at any time. On 0 the caller's string is untouched.
int CShellTree::GetSelectedFolderPath(CString& szFolderPath) {
    HTREEITEM selected = GetSelectedItem();
    if (!selected) return 0;
    ShellTreeItemData* record = RecordOf(selected);
    if (!record || !record->pParentFolder || !record->pidlRelative) return 0;
    LPCITEMIDLIST child = record->pidlRelative;
    ULONG attributes = SFGAO_FILESYSTEM;
    char path[MAX_PATH] = "";
    if (FAILED(record->pParentFolder->GetAttributesOf(1, &child, &attributes)) || !(attributes & SFGAO_FILESYSTEM) ||
        !SHGetPathFromIDListA(record->pidlFull, path))
        return 0;
    szFolderPath = path;
    return 1;
}

void CShellTree::GetContextMenu(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    // The notification's header carries no position, so the cursor is asked. The screen point
    // places the menu, while HitTest needs the client point.
    POINT screen{};
    ::GetCursorPos(&screen);
    POINT client = screen;
    ScreenToClient(&client);
    TVHITTESTINFO hit{};
    hit.pt = client;
    HTREEITEM item = HitTest(&hit);
    if (!item) return;
    // The item under the cursor becomes the selection even when the click fell beside its label or
    // on its button; the menu then opens only for a hit on the icon or the label.
    SelectItem(item);
    if (!(hit.flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL))) return;
    ShellTreeItemData* record = RecordOf(item);
    if (!record) return;
    CWnd* owner = GetParent();
    CShellPidl().DoTheMenuThing(owner ? owner->GetSafeHwnd() : m_hWnd, record->pParentFolder, record->pidlRelative, &screen,
                                m_otherHostWording);
}

void CShellTree::OnDeleteShellItem(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    // For a deletion the tree fills in itemOld, not itemNew.
    auto* tree = (NMTREEVIEW*)pNMHDR;
    auto* record = (ShellTreeItemData*)tree->itemOld.lParam;
    if (!record) return;
    baseutil::ShellAllocator malloc;
    // Balances the AddRef made in FillTreeView, and has to come before the record that holds the
    // pointer is freed.
    if (record->pParentFolder) record->pParentFolder->Release();
    if (malloc.get()) {
        malloc.get()->Free(record->pidlRelative);
        malloc.get()->Free(record->pidlFull);
        malloc.get()->Free(record);
    }
}

// The pointer is lent without an AddRef: the caller must not release it, and it is good only as
// long as the item's record exists.
LPSHELLFOLDER CShellTree::GetParentShellFolder(HTREEITEM folderNode) {
    ShellTreeItemData* record = RecordOf(folderNode);
    return record ? record->pParentFolder : nullptr;
}

// The list still belongs to the item's record, so the caller must not free it or keep it past the
// item's deletion.
LPITEMIDLIST CShellTree::GetFullyQualifiedID(HTREEITEM folderNode) {
    ShellTreeItemData* record = RecordOf(folderNode);
    return record ? record->pidlFull : nullptr;
}

LPITEMIDLIST CShellTree::GetRelativeIDLIST(HTREEITEM folderNode) {
    ShellTreeItemData* record = RecordOf(folderNode);
    return record ? record->pidlFull : nullptr;
}

// Looks through treeNode and its later siblings only, never their children, ignoring case. A drive
// is matched by the path behind the item because its label may carry other text. A match is
// selected as well as reported, and TunnelTree continues from that selection.
bool CShellTree::SearchTree(HTREEITEM treeNode, CString szSearchName, FindAttribs findType) {
    szSearchName.MakeUpper();
    for (HTREEITEM item = treeNode; item; item = GetNextSiblingItem(item)) {
        CString path;
        // Items without a file-system path can match neither kind of search.
        if (!PathOf(item, path)) continue;
        CString compared = findType == FIND_DRIVE ? driveOf(path) : GetItemText(item);
        compared.MakeUpper();
        if (compared == szSearchName) {
            EnsureVisible(item);
            SelectItem(item);
            return true;
        }
    }
    return false;
}

// Walks down level by level while the path built so far is a prefix of the wanted one. For
// "C:\plans\a\" it passes "C:\" and "C:\PLANS\" and succeeds at "C:\PLANS\A\". The name has to end
// in a backslash, as every candidate does. On failure the selection stays on the deepest folder
// that matched.
bool CShellTree::SearchTreeExist(HTREEITEM treeNode, CString szSearchName) {
    szSearchName.MakeUpper();
    CString prefix;
    bool topLevel = true;  // the first level is named by its drives
    HTREEITEM item = treeNode;
    while (item) {
        CString path;
        if (PathOf(item, path)) {
            CString name = topLevel ? driveOf(path) : GetItemText(item);
            name.MakeUpper();
            // The closing backslash makes whole names compare: "C:\PLAN\" is no prefix of
            // "C:\PLANS\".
            const CString candidate = prefix + name + "\\";
            if (candidate == szSearchName) {
                EnsureVisible(item);
                SelectItem(item);
                return true;
            }
            if (szSearchName.Left(candidate.GetLength()) == candidate) {
                prefix = candidate;
                // Selecting lets the owner fill the item's children.
                EnsureVisible(item);
                SelectItem(item);
                // With no children the item becomes null, which ends the loop with false.
                item = GetChildItem(item);
                topLevel = false;
                continue;
            }
        }
        item = GetNextSiblingItem(item);
    }
    return false;
}

void CShellTree::TunnelTree(CString szFindPath) {
    // The two wordings differ in the existence test as well as in the message, but both leave
    // before the selection has moved.
    if (m_otherHostWording && !CFileName(szFindPath).Exist()) {
        ::MessageBoxA(m_hWnd, szFindPath, "Folder not found", MB_OK | MB_ICONSTOP);
        return;
    }
    if (!m_otherHostWording && GetFileAttributesA(szFindPath) == INVALID_FILE_ATTRIBUTES) {
        ::MessageBoxA(m_hWnd, szFindPath + "Folder not found!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    // The loop below takes a name only when a backslash closes it, so without this one the last
    // folder would be left out.
    if (!baseutil::endsWithBackslash(szFindPath)) szFindPath += "\\";
    HTREEITEM top = GetRootItem();
    // The drives are looked for among the children of the first top-level item, so those have to
    // be filled before this is called.
    if (!top || !SearchTree(GetChildItem(top), driveOf(szFindPath), FIND_DRIVE)) return;
    // The folder names after the drive's "\", one level each.
    int start = szFindPath.Find('\\');
    while (start >= 0) {
        // For "C:\plans\a\" the first pass has start 2 and end 8 and cuts out "plans"; the second
        // has 8 and 10 and cuts out "a"; then no further backslash is found and the loop ends.
        const int end = szFindPath.Find('\\', start + 1);
        if (end < 0) break;
        const CString name = szFindPath.Mid(start + 1, end - start - 1);
        // The selection carries the position from one level to the next. Each match selects a
        // folder, and the owner's handling of that change has to fill its children before the next
        // pass asks for them. If a name is missing, the last folder found stays selected.
        if (!SearchTree(GetChildItem(GetSelectedItem()), name, FIND_FOLDER)) return;
        start = end;
    }
}

ShellTreeItemData* CShellTree::RecordOf(HTREEITEM item) const {
    return item ? (ShellTreeItemData*)GetItemData(item) : nullptr;
}

// Fails for items that have no place in the file system, leaving the caller's path unchanged.
bool CShellTree::PathOf(HTREEITEM item, CString& path) const {
    ShellTreeItemData* record = RecordOf(item);
    char buffer[MAX_PATH] = "";
    if (!record || !record->pidlFull || !SHGetPathFromIDListA(record->pidlFull, buffer)) return false;
    path = buffer;
    return true;
}
