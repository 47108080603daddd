// The shell namespace over the drives: what a folder lists and in which
// order, attributes and display names, lists made from paths and back,
// malformed lists, the special folders and the folder browser's hook.
#include <cstring>

#include "shell_fixture.h"
#include "vaelmor/shell.h"
#include "windows.h"

using namespace shell_test;

namespace {

Folder desktop() {
    IShellFolder* d = nullptr;
    EXPECT_EQ(SHGetDesktopFolder(&d), S_OK);
    return Folder(d);
}

Folder bind(IShellFolder* from, LPCITEMIDLIST item) {
    IShellFolder* f = nullptr;
    EXPECT_EQ(from->BindToObject(item, nullptr, IID_IShellFolder, (void**)&f), S_OK);
    return Folder(f);
}

List parse(IShellFolder* folder, const std::string& name, HRESULT* result = nullptr) {
    std::wstring w = wide(name);
    LPITEMIDLIST pidl = nullptr;
    ULONG eaten = 0;
    HRESULT hr = folder->ParseDisplayName(nullptr, nullptr, w.data(), &eaten, &pidl, nullptr);
    if (result) *result = hr;
    return List(pidl);
}

struct Child {
    std::string name;
    SFGAOF attributes;
};

std::vector<Child> listChildren(IShellFolder* folder, SHCONTF flags) {
    std::vector<Child> out;
    IEnumIDList* e = nullptr;
    if (folder->EnumObjects(nullptr, flags, &e) != S_OK) return out;
    LPITEMIDLIST item;
    ULONG got;
    while (e->Next(1, &item, &got) == S_OK) {
        SFGAOF a = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM;
        LPCITEMIDLIST items[1] = {item};
        folder->GetAttributesOf(1, items, &a);
        out.push_back(Child{nameOf(folder, item, SHGDN_NORMAL), a});
        CoTaskMemFree(item);
    }
    e->Release();
    return out;
}

}  // namespace

TEST(ShellNamespace, FolderListsFoldersFirstWithTheirAttributes) {
    std::string root = makeTree("enum", {"B.dxf", "a.txt", ".hidden", "照明/x.dxf", "sub/", "Zeta/inner/"});
    Folder d = desktop();
    List pidl = parse(d.get(), root);
    ASSERT_TRUE(pidl);
    Folder folder = bind(d.get(), pidl.get());
    ASSERT_TRUE(folder);

    std::vector<Child> all = listChildren(folder.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    struct Expected { const char* name; SFGAOF attributes; };
    const Expected expected[] = {
        {"sub", SFGAO_FOLDER | SFGAO_FILESYSTEM},
        {"Zeta", SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM},
        {"照明", SFGAO_FOLDER | SFGAO_FILESYSTEM},
        {"a.txt", SFGAO_FILESYSTEM},
        {"B.dwg", SFGAO_FILESYSTEM},  // stored as DXF, named as the suite knows it
    };
    ASSERT_EQ(all.size(), std::size(expected));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].name, expected[i].name) << i;
        EXPECT_EQ(all[i].attributes, expected[i].attributes) << expected[i].name;
    }
    EXPECT_EQ(listChildren(folder.get(), SHCONTF_FOLDERS).size(), 3u);
    EXPECT_EQ(listChildren(folder.get(), SHCONTF_NONFOLDERS).size(), 2u);
    EXPECT_EQ(listChildren(folder.get(), SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN).size(), 3u);

    // Next with several at once, then the end.
    IEnumIDList* e = nullptr;
    folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &e);
    LPITEMIDLIST items[8] = {};
    ULONG got = 0;
    EXPECT_EQ(e->Next(8, items, &got), S_FALSE);
    EXPECT_EQ(got, 5u);
    for (ULONG i = 0; i < got; ++i) CoTaskMemFree(items[i]);
    EXPECT_EQ(e->Next(1, items, nullptr), S_FALSE);
    e->Release();
}

TEST(ShellNamespace, DesktopHoldsTheComputerAndItsDrives) {
    std::filesystem::create_directories(vaelmor::windowsDrivesFolder() + "/d");
    Folder d = desktop();
    std::vector<Child> top = listChildren(d.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].name, "我的电脑");
    EXPECT_EQ(top[0].attributes & (SFGAO_FOLDER | SFGAO_FILESYSTEM), (SFGAOF)SFGAO_FOLDER);

    LPITEMIDLIST drives = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives), S_OK);
    List computer(drives);
    Folder c = bind(d.get(), computer.get());
    std::vector<std::string> names;
    for (const Child& ch : listChildren(c.get(), SHCONTF_FOLDERS)) names.push_back(ch.name);
    std::vector<std::string> want{"本地磁盘 (C:)", "本地磁盘 (D:)", "本地磁盘 (Z:)"};
    EXPECT_EQ(names, want);

    char path[MAX_PATH] = "x";
    EXPECT_FALSE(SHGetPathFromIDList(computer.get(), path));  // virtual: no path
    EXPECT_STREQ(path, "");
    EXPECT_EQ(nameOf(d.get(), computer.get(), SHGDN_FORPARSING), "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
    List again = parse(d.get(), "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
    ASSERT_TRUE(again);
    EXPECT_TRUE(ILIsEqual(again.get(), computer.get()));
}

TEST(ShellNamespace, PathToListAndBack) {
    std::string root = makeTree("RoundTrip", {"Plans/B.dxf", "照明/设计.dxf", "誠/表.dxf"});
    struct Case { std::string given, back; };
    const Case cases[] = {
        {"c:\\roundtrip\\PLANS\\b.DWG", root + "\\Plans\\B.dwg"},  // the names as they are on disk
        {root + "\\照明\\设计.dwg", root + "\\照明\\设计.dwg"},
        {root + "\\Plans\\", root + "\\Plans"},                    // a folder has no final "\"
        {"c:\\", "C:\\"},                                          // a drive root keeps it
        {root + "\\Plans\\..\\照明", root + "\\照明"},
        {root + "\\誠\\表.dwg", root + "\\誠\\表.dwg"},  // trail bytes 0x5C are no separators
    };
    Folder d = desktop();
    for (const Case& c : cases) {
        List pidl(ILCreateFromPath(c.given.c_str()));
        ASSERT_TRUE(pidl) << c.given;
        char path[MAX_PATH];
        ASSERT_TRUE(SHGetPathFromIDList(pidl.get(), path)) << c.given;
        EXPECT_EQ(path, c.back);
        List parsed = parse(d.get(), c.given);
        EXPECT_TRUE(ILIsEqual(parsed.get(), pidl.get())) << c.given;
        EXPECT_EQ(nameOf(d.get(), pidl.get(), SHGDN_FORPARSING), c.back);
    }
    // Relative to a folder, and the display names of the last item.
    List plans(ILCreateFromPath((root + "\\Plans").c_str()));
    Folder f = bind(d.get(), plans.get());
    List b = parse(f.get(), "b.dwg");
    ASSERT_TRUE(b);
    EXPECT_EQ(nameOf(f.get(), b.get(), SHGDN_NORMAL), "B.dwg");
    EXPECT_EQ(nameOf(f.get(), b.get(), SHGDN_FORPARSING | SHGDN_INFOLDER), "B.dwg");
    EXPECT_EQ(nameOf(f.get(), b.get(), SHGDN_FORPARSING), root + "\\Plans\\B.dwg");
    EXPECT_EQ(ILGetSize(b.get()), b->mkid.cb + 2u);  // one item and the terminator

    for (const std::string& missing : {root + "\\none", root + "\\Plans\\B.dwg\\x", std::string("q:\\"), root + "\\*"}) {
        HRESULT hr = S_OK;
        EXPECT_FALSE(parse(d.get(), missing, &hr)) << missing;
        EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) << missing;
        EXPECT_EQ(ILCreateFromPath(missing.c_str()), nullptr) << missing;
    }
}

TEST(ShellNamespace, OrderAndMalformedLists) {
    std::string root = makeTree("order", {"abc.txt", "ABD.txt", "folder/"});
    Folder d = desktop();
    Folder f = bind(d.get(), List(ILCreateFromPath(root.c_str())).get());
    List a = parse(f.get(), "abc.txt"), b = parse(f.get(), "ABD.txt"), folder = parse(f.get(), "folder");
    auto order = [&](const List& x, const List& y) { return (short)HRESULT_CODE(f->CompareIDs(0, x.get(), y.get())); };
    EXPECT_LT(order(a, b), 0);       // without regard to case
    EXPECT_GT(order(b, a), 0);
    EXPECT_EQ(order(a, a), 0);
    EXPECT_LT(order(folder, a), 0);  // folders before files

    // An item whose count runs past its name's end, and a file bound as a folder.
    unsigned char bad[] = {10, 0, 0x32, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 0, 0};
    LPCITEMIDLIST badList = reinterpret_cast<LPCITEMIDLIST>(bad);
    void* out = &out;
    EXPECT_EQ(f->BindToObject(badList, nullptr, IID_IShellFolder, &out), E_INVALIDARG);
    EXPECT_EQ(out, nullptr);
    char path[MAX_PATH];
    EXPECT_FALSE(SHGetPathFromIDList(badList, path));
    STRRET s;
    EXPECT_EQ(f->GetDisplayNameOf(badList, SHGDN_NORMAL, &s), E_INVALIDARG);
    EXPECT_EQ(f->BindToObject(a.get(), nullptr, IID_IShellFolder, &out), E_NOINTERFACE);

    // The context menu offers nothing and the task allocator is COM's.
    IContextMenu* menu = nullptr;
    LPCITEMIDLIST items[1] = {a.get()};
    ASSERT_EQ(f->GetUIObjectOf(nullptr, 1, items, IID_IContextMenu, nullptr, (void**)&menu), S_OK);
    EXPECT_EQ(HRESULT_CODE(menu->QueryContextMenu(nullptr, 0, 1, 0x7FFF, CMF_EXPLORE)), 0);
    menu->Release();
    IMalloc* malloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
    void* mem = malloc->Alloc(16);
    ASSERT_NE(mem, nullptr);
    malloc->Free(mem);
}

TEST(ShellSpecialFolders, LocationsPathsAndCreation) {
    LPITEMIDLIST pidl = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &pidl), S_OK);
    EXPECT_EQ(ILGetSize(pidl), 2u);  // the desktop is the empty list
    char path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_STREQ(path, "C:\\Documents and Settings\\Administrator\\桌面");
    ILFree(pidl);

    char appData[MAX_PATH];
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData), S_FALSE);
    EXPECT_STREQ(appData, "C:\\Documents and Settings\\Administrator\\Application Data");
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, appData), S_OK);
    EXPECT_TRUE(vaelmor::testing::fileExists(vaelmor::resolveWindowsPath(appData)));

    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_COMMON_STARTMENU, &pidl), S_OK);
    ASSERT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_STREQ(path, "C:\\Documents and Settings\\All Users\\「开始」菜单");
    ILFree(pidl);
    // The folders of launchers are the desktop's own (the test's private ones).
    const char* data = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_COMMON_PROGRAMS, &pidl), S_OK);
    ASSERT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_EQ(std::string(path), vaelmor::toWindowsPath(std::string(data) + "/applications"));
    ILFree(pidl);
    EXPECT_TRUE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOPDIRECTORY, TRUE));
    EXPECT_EQ(std::string(path), vaelmor::toWindowsPath(std::getenv("XDG_DESKTOP_DIR")));
    EXPECT_TRUE(vaelmor::testing::fileExists(std::getenv("XDG_DESKTOP_DIR")));
    EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_NETWORK, &pidl), E_INVALIDARG);
    EXPECT_EQ(pidl, nullptr);
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_DRIVES, nullptr, 0, path), E_INVALIDARG);
}

namespace {

std::string browsedRoot;

PIDLIST_ABSOLUTE scriptedBrowse(LPBROWSEINFOA info) {
    std::strcpy(info->pszDisplayName, "Plans");
    return vaelmor::shell::pidlFromPath(browsedRoot);
}

}  // namespace

TEST(ShellBrowse, CancelledUntilTheWindowLayerAnswers) {
    browsedRoot = makeTree("browse", {"Plans/"}) + "\\Plans";
    char name[MAX_PATH] = "";
    BROWSEINFO bi{};
    bi.pszDisplayName = name;
    bi.lpszTitle = "选择目录";
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
    vaelmor::shell::setBrowseForFolderHook(scriptedBrowse);
    List chosen(SHBrowseForFolder(&bi));
    vaelmor::shell::setBrowseForFolderHook(nullptr);
    ASSERT_TRUE(chosen);
    char path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(chosen.get(), path));
    EXPECT_EQ(path, browsedRoot);
    EXPECT_STREQ(name, "Plans");
}
