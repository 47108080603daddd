// CShellTree: a tree control over the shell namespace - the desktop, the
// computer and its drives, and the folders below them - filled level by
// level as the user opens it. Each item carries a record of its shell
// folder, its own one-item list and its list from the desktop. The tree
// handles none of its notifications itself: the dialog that owns it
// forwards expanding, selection, deletion and right clicks to the
// operations below, so that what a selection means stays the dialog's.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>
#include <shlobj.h>

#include "CShellPidl.h"
#include "baseutil_export.h"

// What each tree item carries, allocated with the shell's task allocator.
struct ShellTreeItemData {
    LPSHELLFOLDER pParentFolder;  // the folder that holds the item, one reference of its own
    LPITEMIDLIST pidlRelative;    // the item relative to that folder (one item)
    LPITEMIDLIST pidlFull;        // the item from the desktop
};

class BASEUTIL_API CShellTree : public CTreeCtrl {
public:
    // The kinds of name SearchTree compares.
    enum FindAttribs { FIND_DRIVE = 0, FIND_FOLDER = 1 };

    CShellTree();
    ~CShellTree() override;

    // Gives the tree the system's small icons.
    void EnableImages();
    // The desktop's children, the first expanded and selected.
    void PopulateTree();
    // The children of a special folder (CSIDL_), nothing expanded or
    // selected; the desktop's children when the folder is unknown.
    void PopulateTree(int nFolder);

    // The owner's answers to the tree's notifications; each sets *pResult to 0.
    void OnFolderExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    // 1 with the selected folder's file-system path; fills its children once.
    int OnFolderSelected(NMHDR* pNMHDR, LRESULT* pResult, CString& szFolderPath);
    void GetContextMenu(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeleteShellItem(NMHDR* pNMHDR, LRESULT* pResult);

    // 1 with the selected folder's file-system path, filling nothing.
    int GetSelectedFolderPath(CString& szFolderPath);
    LPSHELLFOLDER GetParentShellFolder(HTREEITEM folderNode);
    LPITEMIDLIST GetFullyQualifiedID(HTREEITEM folderNode);
    // The record's list from the desktop, as the fully qualified one is.
    LPITEMIDLIST GetRelativeIDLIST(HTREEITEM folderNode);

    // Selects the first item from treeNode on among its siblings whose drive
    // (FIND_DRIVE) or text (FIND_FOLDER) equals the name without regard to case.
    bool SearchTree(HTREEITEM treeNode, CString szSearchName, FindAttribs findType);
    // Walks down from treeNode along a path ending in "\", selecting each
    // folder on the way; true when the whole path was found.
    bool SearchTreeExist(HTREEITEM treeNode, CString szSearchName);
    // Walks a desktop-rooted tree down along an existing path. A path that
    // is not there is said in a box: path + "Folder not found!" under the
    // library's caption, or in the other host library's wording the path
    // alone under the caption "Folder not found", the path then looked up
    // as CFileName::Exist does.
    void TunnelTree(CString szFindPath);
    // The wording of TunnelTree's box and of the context menu's (CShellPidl).
    void SetOtherHostWording(bool otherHost) { m_otherHostWording = otherHost; }

protected:
    void FillTreeView(LPSHELLFOLDER lpsf, LPITEMIDLIST lpifq, HTREEITEM hParent);
    void GetNormalAndSelectedIcons(LPITEMIDLIST lpifq, LPTVITEM lptvitem);
    static int CALLBACK TreeViewCompareProc(LPARAM lparam1, LPARAM lparam2, LPARAM lparamSort);

    DECLARE_MESSAGE_MAP()

private:
    void SortChildrenOf(HTREEITEM hParent);
    ShellTreeItemData* RecordOf(HTREEITEM item) const;
    // The item's file-system path, false for an item that has none.
    bool PathOf(HTREEITEM item, CString& path) const;
    bool m_otherHostWording = false;
};
