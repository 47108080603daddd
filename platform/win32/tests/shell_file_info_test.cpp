// SHGetFileInfo: names, type names, attributes and icons of paths and
// item lists, the file left alone with SHGFI_USEFILEATTRIBUTES, and the
// system image lists the icon indexes point into.
#include "commctrl.h"
#include "shell_fixture.h"
#include "vaelmor/gdi.h"
#include "vaelmor/shell.h"
#include "windows.h"

using namespace shell_test;

TEST(ShellFileInfo, NamesTypesAndAttributes) {
    std::string root = makeTree("info", {"B.dxf", "notes.txt", "readme", "data.xyz", "照明/"});
    struct Case { std::string path; const char* display; const char* type; bool folder; };
    const Case cases[] = {
        {root + "\\b.dwg", "B.dwg", "DWG 文件", false},
        {root + "\\notes.txt", "notes.txt", "文本文档", false},
        {root + "\\readme", "readme", "文件", false},
        {root + "\\data.xyz", "data.xyz", "XYZ 文件", false},
        {root + "\\照明", "照明", "文件夹", true},
        {"C:\\", "本地磁盘 (C:)", "本地磁盘", true},
    };
    for (const Case& c : cases) {
        SHFILEINFO fi{};
        ASSERT_NE(SHGetFileInfo(c.path.c_str(), 0, &fi, sizeof fi, SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ATTRIBUTES), 0u)
            << c.path;
        EXPECT_STREQ(fi.szDisplayName, c.display) << c.path;
        EXPECT_STREQ(fi.szTypeName, c.type) << c.path;
        EXPECT_EQ((fi.dwAttributes & SFGAO_FOLDER) != 0, c.folder) << c.path;
        EXPECT_TRUE(fi.dwAttributes & SFGAO_FILESYSTEM) << c.path;
    }
    SHFILEINFO fi{};
    EXPECT_EQ(SHGetFileInfo((root + "\\none.dwg").c_str(), 0, &fi, sizeof fi, SHGFI_TYPENAME), 0u);
    // The name alone: nothing on disk is looked at.
    EXPECT_NE(SHGetFileInfo("Z:\\nowhere\\x.dwg", FILE_ATTRIBUTE_NORMAL, &fi, sizeof fi,
                            SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES),
              0u);
    EXPECT_STREQ(fi.szTypeName, "DWG 文件");
    EXPECT_EQ(SHGetFileInfo((root + "\\B.dwg").c_str(), 0, &fi, sizeof fi - 1, SHGFI_TYPENAME), 0u);

    // The computer by its list.
    LPITEMIDLIST computer = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer);
    EXPECT_NE(SHGetFileInfo((LPCSTR)computer, 0, &fi, sizeof fi, SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_TYPENAME), 0u);
    EXPECT_STREQ(fi.szDisplayName, "我的电脑");
    EXPECT_STREQ(fi.szTypeName, "系统文件夹");
    ILFree(computer);
}

TEST(ShellFileInfo, IconsComeFromTheSystemImageLists) {
    std::string root = makeTree("icons", {"a.dxf", "dir/"});
    List folder(ILCreateFromPath((root + "\\dir").c_str()));
    SHFILEINFO closed{}, open{}, drawing{};
    // What CShellTree asks for: identifier list, system icon index, small icon, and the open one.
    DWORD_PTR list = SHGetFileInfo((LPCSTR)folder.get(), 0, &closed, sizeof closed, 0x4009);
    EXPECT_EQ(list, reinterpret_cast<DWORD_PTR>(vaelmor::shell::systemImageList(true)));
    SHGetFileInfo((LPCSTR)folder.get(), 0, &open, sizeof open, 0x400B);
    SHGetFileInfo((root + "\\a.dwg").c_str(), 0, &drawing, sizeof drawing, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    EXPECT_NE(closed.iIcon, open.iIcon);
    EXPECT_NE(closed.iIcon, drawing.iIcon);
    HIMAGELIST small = reinterpret_cast<HIMAGELIST>(list);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(small, &cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_GT(ImageList_GetImageCount(small), drawing.iIcon);
    ImageList_GetIconSize(vaelmor::shell::systemImageList(false), &cx, &cy);
    EXPECT_EQ(cx, 32);

    // An icon of its own: drawn with its transparent corners left alone.
    SHFILEINFO withIcon{};
    ASSERT_NE(SHGetFileInfo((root + "\\dir").c_str(), 0, &withIcon, sizeof withIcon, SHGFI_ICON | SHGFI_SMALLICON), 0u);
    ASSERT_NE(withIcon.hIcon, nullptr);
    HDC dc = vaelmor::gdi::createSurfaceDC(16, 16, RGB(0, 128, 0));
    EXPECT_TRUE(DrawIconEx(dc, 0, 0, withIcon.hIcon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 128, 0));
    EXPECT_NE(GetPixel(dc, 8, 10), RGB(0, 128, 0));
    DeleteDC(dc);
    EXPECT_TRUE(DestroyIcon(withIcon.hIcon));
}
