// CShellTree and CShellPidl over the shell namespace of the platform: item
// lists measured, joined and named; a tree of the drives and one of the
// desktop, filled as items open; walks down a path by selection; items
// without a file-system path; the messages of a missing folder and of the
// context menu, in this library's wording and the other host library's. The tree sits in a window of the test that forwards its
// notifications, as the multi-drawing dialog does.
#include <gtest/gtest.h>

#include <afxcmn.h>
#include <afxwin.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CShellPidl.h"
#include "CShellTree.h"
#include "dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using dialogtest::DialogTest;
using dialogtest::Texts;

namespace {

// Both the creation of the tree and the entries of the message map use this id. If they differed,
// the notifications would not reach the handlers and the tree would stay unfilled.
const int kTreeId = 1001;

// A tree control sends its notifications to its parent window, so the tree works only under a
// parent that hands them back. This one does so and records on the way what the tests compare.
class TreeHost : public CWnd {
public:
    CShellTree tree;
    Texts selectedPaths;  // what OnFolderSelected gave, in order
    int selections = 0;   // every selection change
    // Counts deletions over the life of the host, so a test can hold it against the number of
    // items the tree had.
    int deleted = 0;

    // The frame must exist before the tree, which takes it as its parent; the && keeps that order
    // and gives false if either window fails.
    bool create() {
        return CreateEx(0, AfxRegisterWndClass(0), "目录", WS_POPUP | WS_VISIBLE, 0, 0, 300, 600, nullptr, nullptr) &&
               tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 290, 590), this, kTreeId);
    }

protected:
    // Children are added to an item during this call, before it opens. Without the forwarding an
    // item would open empty.
    afx_msg void OnExpanding(NMHDR* n, LRESULT* r) { tree.OnFolderExpanding(n, r); }
    // A path is recorded only when OnFolderSelected reports one, so selecting an item such as the
    // computer leaves selectedPaths as it was.
    afx_msg void OnSelChanged(NMHDR* n, LRESULT* r) {
        ++selections;
        CString path;
        if (tree.OnFolderSelected(n, r, path)) selectedPaths.emplace_back(path.GetString());
    }
    // The tree gets the notification for each item that goes, which is its chance to release the
    // record kept with that item.
    afx_msg void OnDeleted(NMHDR* n, LRESULT* r) {
        ++deleted;
        tree.OnDeleteShellItem(n, r);
    }
    afx_msg void OnRightClick(NMHDR* n, LRESULT* r) { tree.GetContextMenu(n, r); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TreeHost, CWnd)
    ON_NOTIFY(TVN_ITEMEXPANDING, kTreeId, OnExpanding)
    ON_NOTIFY(TVN_SELCHANGED, kTreeId, OnSelChanged)
    ON_NOTIFY(TVN_DELETEITEM, kTreeId, OnDeleted)
    ON_NOTIFY(NM_RCLICK, kTreeId, OnRightClick)
END_MESSAGE_MAP()

Texts childrenOf(CTreeCtrl& tree, HTREEITEM parent) {
    Texts out;
    // A null parent stands for the top level: GetRootItem gives the first item there and the
    // others are its siblings. The loop only reads what has been added so far and opens nothing,
    // so a folder not yet opened gives an empty list.
    for (HTREEITEM h = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
        out.emplace_back(tree.GetItemText(h).GetString());
    return out;
}

// The label must match exactly, case included, and the first match wins; null means that no such
// child has been added yet. The handle is good only until the tree is filled again.
HTREEITEM childNamed(CTreeCtrl& tree, HTREEITEM parent, const char* text) {
    for (HTREEITEM h = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
        if (tree.GetItemText(h) == text) return h;
    return nullptr;
}

// No selection gives an empty string. The CString is a temporary, but it lives until the returned
// string has been built from it.
std::string selectedText(CTreeCtrl& tree) {
    HTREEITEM h = tree.GetSelectedItem();
    return h ? tree.GetItemText(h).GetString() : "";
}

class ShellTreeTest : public DialogTest {
protected:
    // The base fixture is set up first and torn down last, so the window lives wholly inside it. A
    // failed assertion here keeps the test's body from running.
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(host.create());
    }
    void TearDown() override {
        host.DestroyWindow();
        DialogTest::TearDown();
    }
    TreeHost host;
};

}  // namespace

// An item list is a run of items, each led by its size in two bytes, and closed by a size of zero.
// The test takes the list of a drive apart into its two items and joins them again, comparing
// bytes.
TEST(CShellPidlLists, MeasureWalkCopyAndJoin) {
    CShellPidl pidl;
    LPITEMIDLIST drawings = ILCreateFromPath("C:\\");
    ASSERT_NE(drawings, nullptr);  // the computer, then the drive
    const UINT size = pidl.GetSize(drawings);
    EXPECT_EQ(size, ILGetSize(drawings));
    EXPECT_EQ(pidl.GetSize(nullptr), 0u);
    // What Next gives is not freed anywhere below, only the list it was taken from.
    LPITEMIDLIST drive = pidl.Next(drawings);
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(pidl.GetSize(pidl.Next(drive)), 2u) << "the terminator alone";
    // Stepping past the drive gives the terminator, and stepping on from there gives null, so a
    // walk can end on null.
    EXPECT_EQ(pidl.Next(pidl.Next(drive)), nullptr);

    // The copies and joined lists below are given back through this same allocator, so it is
    // released only after the last of them.
    LPMALLOC malloc = nullptr;
    ASSERT_TRUE(SUCCEEDED(SHGetMalloc(&malloc)));
    LPITEMIDLIST first = pidl.CopyITEMID(malloc, drawings);
    ASSERT_NE(first, nullptr);
    // The copy holds the first item alone, cb bytes, and a terminator of its own of two bytes; the
    // drive that follows it in the source is left out.
    EXPECT_EQ(pidl.GetSize(first), (UINT)drawings->mkid.cb + 2);
    LPITEMIDLIST secondItem = pidl.CopyITEMID(malloc, drive);
    // Joined back, the two one-item lists are the list they came from.
    LPITEMIDLIST joined = pidl.ConcatPidls(first, secondItem);
    ASSERT_NE(joined, nullptr);
    // The two parts measure cb1 + 2 and cb2 + 2, the joined list cb1 + cb2 + 2: the first part's
    // terminator must go, or a walk would stop before the drive.
    EXPECT_EQ(pidl.GetSize(joined), size);
    EXPECT_EQ(std::memcmp(joined, drawings, size), 0);
    // A missing list is the empty one: the other comes back whole, terminated.
    for (LPITEMIDLIST alone : {pidl.ConcatPidls(nullptr, drawings), pidl.ConcatPidls(drawings, nullptr)}) {
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(pidl.GetSize(alone), size);
        EXPECT_EQ(std::memcmp(alone, drawings, size), 0);
        malloc->Free(alone);
    }
    // Two missing lists still give an allocated list, the bare terminator of two bytes, which the
    // caller has to free like the others.
    LPITEMIDLIST nothing = pidl.ConcatPidls(nullptr, nullptr);
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(pidl.GetSize(nothing), 2u);
    for (LPITEMIDLIST p : {first, secondItem, joined, nothing}) malloc->Free(p);
    ILFree(drawings);
    malloc->Release();
}

TEST(CShellPidlLists, NamesAndFullyQualifiedLists) {
    // The file serves to create its folder. It does not turn up in the enumeration itself, which
    // asks for folders only.
    vaelmor::testing::writeFile(vaelmor::resolveWindowsPathExact("C:\\名录\\a.txt"), "x");
    CShellPidl pidl;
    LPITEMIDLIST folderList = ILCreateFromPath("C:\\");
    LPSHELLFOLDER desktop = nullptr;
    ASSERT_TRUE(SUCCEEDED(SHGetDesktopFolder(&desktop)));
    LPSHELLFOLDER drive = nullptr;
    ASSERT_TRUE(SUCCEEDED(desktop->BindToObject(folderList, nullptr, IID_IShellFolder, (void**)&drive)));
    LPENUMIDLIST items = nullptr;
    ASSERT_TRUE(SUCCEEDED(drive->EnumObjects(nullptr, SHCONTF_FOLDERS, &items)));
    LPITEMIDLIST child = nullptr;
    ULONG fetched = 0;
    std::string found;
    char name[MAX_PATH] = "";
    // Next gives S_OK as long as it delivers the one item asked for, and another code at the end.
    // Each item belongs to the caller and is freed at the foot of the loop.
    while (items->Next(1, &child, &fetched) == S_OK) {
        ASSERT_EQ(pidl.GetName(drive, child, SHGDN_NORMAL, name), 1);
        if (std::string(name) == "名录") {
            // The child's list is relative to the drive, while SHGetPathFromIDList reads a list
            // from the desktop down. The full list puts the folder's own items in front, and is a
            // separate allocation with its own free.
            LPITEMIDLIST full = pidl.GetFullyQualPidl(drive, child);
            ASSERT_NE(full, nullptr);
            char path[MAX_PATH] = "";
            ASSERT_TRUE(SHGetPathFromIDList(full, path));
            found = path;
            CoTaskMemFree(full);
        }
        CoTaskMemFree(child);
    }
    items->Release();
    EXPECT_EQ(found, "C:\\名录");
    EXPECT_EQ(pidl.GetName(drive, nullptr, SHGDN_NORMAL, name), 0);
    drive->Release();
    desktop->Release();
    ILFree(folderList);
}

TEST_F(ShellTreeTest, TheDrivesTreeOpensLevelByLevel) {
    host.tree.EnableImages();
    host.tree.PopulateTree(CSIDL_DRIVES);
    Texts top = childrenOf(host.tree, nullptr);
    ASSERT_GE(top.size(), 2u);
    EXPECT_EQ(top.front(), "本地磁盘 (C:)");
    EXPECT_EQ(top.back(), "本地磁盘 (Z:)");
    EXPECT_EQ(host.tree.GetSelectedItem(), nullptr) << "nothing selected";
    EXPECT_NE(host.tree.SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL), 0);

    HTREEITEM c = childNamed(host.tree, nullptr, "本地磁盘 (C:)");
    ASSERT_TRUE(host.tree.ItemHasChildren(c));
    // The item claims children before it has any, which is what lets it be opened at all; the
    // expansion below then adds them through OnExpanding.
    EXPECT_TRUE(childrenOf(host.tree, c).empty()) << "filled when first opened";
    ASSERT_TRUE(vaelmor::ui::expand(host.tree.m_hWnd, "本地磁盘 (C:)", true)) << vaelmor::ui::lastError();
    Texts folders = childrenOf(host.tree, c);
    EXPECT_NE(std::find(folders.begin(), folders.end(), "图纸"), folders.end());
    // Collapsed and opened again, the children are not added twice.
    vaelmor::ui::expand(host.tree.m_hWnd, "本地磁盘 (C:)", false);
    vaelmor::ui::expand(host.tree.m_hWnd, "本地磁盘 (C:)", true);
    EXPECT_EQ(childrenOf(host.tree, c), folders);
    HTREEITEM drawings = childNamed(host.tree, c, "图纸");
    EXPECT_EQ(childrenOf(host.tree, drawings), Texts{}) << "only folders, and those not yet";
    EXPECT_TRUE(host.tree.ItemHasChildren(drawings));
    EXPECT_EQ(host.tree.GetRelativeIDLIST(drawings), host.tree.GetFullyQualifiedID(drawings));

    // Every record goes with its item.
    const int items = (int)host.tree.GetCount();
    host.tree.DeleteAllItems();
    // The counter has run since the host was created, so equal numbers also show that collapsing
    // the drive earlier removed no items.
    EXPECT_EQ(host.deleted, items);
}

// The walk opens and selects one level after another, and each selection passes through
// OnSelChanged, which gives the three recorded paths. Case is ignored in the comparison: "c:"
// finds the drive, and the recorded path has its own "C:\\".
TEST_F(ShellTreeTest, AWalkDownAPathSelectsEachFolderOnTheWay) {
    host.tree.PopulateTree(CSIDL_DRIVES);
    EXPECT_TRUE(host.tree.SearchTreeExist(host.tree.GetRootItem(), "c:\\图纸\\子目录\\"));
    EXPECT_EQ(selectedText(host.tree), "子目录");
    EXPECT_EQ(host.selectedPaths, (Texts{"C:\\", "C:\\图纸", "C:\\图纸\\子目录"}));

    // Without the trailing separator the path is only ever a prefix.
    host.selectedPaths.clear();
    host.tree.PopulateTree(CSIDL_DRIVES);
    EXPECT_FALSE(host.tree.SearchTreeExist(host.tree.GetRootItem(), "C:\\图纸\\子目录"));
    // The walk fails but is not undone: the selection stays on the last folder that matched.
    EXPECT_EQ(selectedText(host.tree), "图纸");
    EXPECT_FALSE(host.tree.SearchTreeExist(host.tree.GetRootItem(), "C:\\没有\\"));

    // SearchTree compares the drive on the first level, the text below.
    host.tree.PopulateTree(CSIDL_DRIVES);
    // FIND_DRIVE matches the drive letter inside the label, so "z:" finds "本地磁盘 (Z:)" while a
    // whole label finds nothing. FIND_FOLDER compares the whole label. Both ignore case.
    EXPECT_TRUE(host.tree.SearchTree(host.tree.GetRootItem(), "z:", CShellTree::FIND_DRIVE));
    EXPECT_EQ(selectedText(host.tree), "本地磁盘 (Z:)");
    EXPECT_FALSE(host.tree.SearchTree(host.tree.GetRootItem(), "本地磁盘 (C:)", CShellTree::FIND_DRIVE));
    EXPECT_TRUE(host.tree.SearchTree(host.tree.GetRootItem(), "本地磁盘 (c:)", CShellTree::FIND_FOLDER));
    EXPECT_EQ(selectedText(host.tree), "本地磁盘 (C:)");
}

TEST_F(ShellTreeTest, TheDesktopTreeAndItemsWithoutAPath) {
    host.tree.PopulateTree();
    EXPECT_EQ(childrenOf(host.tree, nullptr), Texts{"我的电脑"});
    EXPECT_EQ(selectedText(host.tree), "我的电脑");
    HTREEITEM computer = host.tree.GetRootItem();
    EXPECT_EQ(childrenOf(host.tree, computer).front(), "本地磁盘 (C:)") << "expanded at once";
    // The computer is no file-system folder: selecting it gives no path.
    EXPECT_TRUE(host.selectedPaths.empty());
    // The marker text shows that a result of 0 leaves the caller's string untouched.
    CString path = "unchanged";
    EXPECT_EQ(host.tree.GetSelectedFolderPath(path), 0);
    EXPECT_STREQ(path, "unchanged");

    // TunnelTree reaches the folder without a trailing separator, where SearchTreeExist needs one.
    // The path read back has the drive letter in the folder's own case.
    host.tree.TunnelTree("c:\\图纸\\子目录");
    EXPECT_EQ(selectedText(host.tree), "子目录");
    ASSERT_EQ(host.tree.GetSelectedFolderPath(path), 1);
    EXPECT_STREQ(path, "C:\\图纸\\子目录");

    // Earlier output is dropped, so the message found below can only come from the next call.
    printed.clear();
    host.tree.TunnelTree("C:\\没有");
    EXPECT_TRUE(printedText("[Vaelmor软件] C:\\没有Folder not found!\n  (错误)")) << console();
    EXPECT_EQ(selectedText(host.tree), "子目录") << "the tree is left as it was";
}

// The other host library's wording: the path alone under the caption
// "Folder not found", the path looked up as CFileName::Exist does.
TEST_F(ShellTreeTest, TheOtherHostsWordingOfAMissingFolder) {
    host.tree.SetOtherHostWording(true);
    host.tree.PopulateTree();
    host.tree.TunnelTree("C:\\没有");
    EXPECT_TRUE(printedText("[Folder not found] C:\\没有\n  (错误)")) << console();
    // The exclamation mark tells the wordings apart: the caption "Folder not found" has none, so
    // this search finds only the first wording.
    EXPECT_FALSE(printedText("Folder not found!")) << console();
    printed.clear();
    host.tree.TunnelTree("c:\\图纸\\子目录\\");
    EXPECT_EQ(selectedText(host.tree), "子目录");
    EXPECT_TRUE(printed.empty()) << console();
}

namespace {

// A folder that refuses every request, as a shell may refuse a menu.
struct RefusingFolder : IShellFolder {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The folder lives on the test's stack, so the reference counts are constants and releasing it
    // destroys nothing.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx*, LPWSTR, ULONG*, PIDLIST_RELATIVE*, ULONG*) override {
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF, IEnumIDList**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE BindToObject(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE BindToStorage(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, PCUIDLIST_RELATIVE, PCUIDLIST_RELATIVE) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, PCUITEMID_CHILD_ARRAY, SFGAOF*) override { return E_FAIL; }
    // The menu is asked for here. E_FAIL is 0x80004005, the code that the expected messages show.
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT, PCUITEMID_CHILD_ARRAY, REFIID, UINT*, void**) override {
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(PCUITEMID_CHILD, SHGDNF, STRRET*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD*) override {
        return E_FAIL;
    }
};

}  // namespace

// The code of a refused menu in eight hexadecimal digits, in either
// wording.
TEST_F(ShellTreeTest, ARefusedMenuIsSaidWithItsCode) {
    RefusingFolder folder;
    // A list made by hand: the size 4 with its low byte first, covering itself and the two
    // letters, then the zero size that ends the list.
    unsigned char item[6] = {4, 0, 'a', 'b', 0, 0};
    POINT at{10, 10};
    EXPECT_EQ(CShellPidl().DoTheMenuThing(host.m_hWnd, &folder, (LPCITEMIDLIST)item, &at), 0);
    EXPECT_TRUE(printedText("[Vaelmor软件] GetUIObjectOf failed! hr=80004005!\n  (警告)")) << console();
    printed.clear();
    // The last argument picks the other host library's wording, which differs here only in having
    // no exclamation mark after the code. The line break in the expected text makes that
    // difference count.
    EXPECT_EQ(CShellPidl().DoTheMenuThing(host.m_hWnd, &folder, (LPCITEMIDLIST)item, &at, true), 0);
    EXPECT_TRUE(printedText("[Vaelmor软件] GetUIObjectOf failed! hr=80004005\n  (警告)")) << console();
}

// A tree of the drives starts with nothing selected, so the selection found afterwards comes from
// the right click itself. The click reaches GetContextMenu through the host, and the absence of
// "failed" shows that the shell did not refuse the menu.
TEST_F(ShellTreeTest, ARightClickSelectsTheItemAndOffersItsMenu) {
    host.tree.PopulateTree(CSIDL_DRIVES);
    ASSERT_TRUE(vaelmor::ui::rightClick(host.tree.m_hWnd, "本地磁盘 (Z:)")) << vaelmor::ui::lastError();
    EXPECT_EQ(selectedText(host.tree), "本地磁盘 (Z:)");
    EXPECT_TRUE(printedText("[菜单]")) << console();
    EXPECT_FALSE(printedText("failed")) << console();
}
