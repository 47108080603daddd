// CFileName: paths split by the C runtime's rules, the shell's type names,
// and the existence test with its one trailing separator.
#include <gtest/gtest.h>

#include "CFileName.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

// In each row root and name put together give the path back unchanged, so no separator is lost or
// added. The title is the name cut at its last dot, which is why "系统图.备份.dwg" keeps its inner dot.
// A dot in a folder, as in "plans.v2", does not count as an extension.
TEST(CFileNameSplit, RootNameAndTitleByTheRuntimesRules) {
    struct Case {
        const char* path;
        const char* root;
        const char* name;
        const char* title;
    };
    const Case cases[] = {
        {"C:\\plans\\a1.dwg", "C:\\plans\\", "a1.dwg", "a1"},
        {"readme", "", "readme", "readme"},
        {"", "", "", ""},
        {"D:\\照明\\系统图.备份.dwg", "D:\\照明\\", "系统图.备份.dwg", "系统图.备份"},
        {"C:/plans/sub/b.txt", "C:/plans/sub/", "b.txt", "b"},
        {"C:\\plans.v2\\noext", "C:\\plans.v2\\", "noext", "noext"},
        {"C:\\plans\\", "C:\\plans\\", "", ""},
        {"C:a.dwg", "C:", "a.dwg", "a"},
        {"\\\\server\\share\\x.lin", "\\\\server\\share\\", "x.lin", "x"},
        // The trail byte of 誠 is 0x5C: no separator inside the name.
        {"C:\\誠\\誠.dwg", "C:\\誠\\", "誠.dwg", "誠"},
    };
    for (const Case& c : cases) {
        CFileName file(c.path);
        EXPECT_STREQ(file.GetRoot(), c.root) << c.path;
        EXPECT_STREQ(file.GetFileName(), c.name) << c.path;
        EXPECT_STREQ(file.GetFileTitle(), c.title) << c.path;
    }
    // The same object is given a second path, and its root and name must come from that one, with
    // nothing left of "C:\\a\\".
    CFileName file("C:\\a\\b.dwg");
    file.SetFileName("E:\\c\\d.xls");
    EXPECT_STREQ(file.GetRoot(), "E:\\c\\");
    EXPECT_STREQ(file.GetFileName(), "d.xls");
}

TEST(CFileNameExist, FilesAndFoldersWithOneTrailingSeparatorAside) {
    vaelmor::testing::writeFile(vaelmor::resolveWindowsPath("C:\\文件名\\一层.dwg"), "0\nEOF\n");
    // The file is here only to bring its folder into being: the rows ask for "誠" itself. If the
    // last byte of that name were taken for a separator and cut, the folder would not be found.
    vaelmor::testing::writeFile(vaelmor::resolveWindowsPathExact("C:\\名称\\誠\\a.txt"), "x");
    struct Case {
        const char* path;
        bool exists;
    };
    const Case cases[] = {
        {"C:\\文件名\\一层.dwg", true},
        {"c:\\文件名\\一层.DWG", true},
        {"C:\\文件名", true},
        {"C:\\文件名\\", true},
        {"C:\\文件名\\\\", false},   // only one separator goes
        {"C:\\文件名\\二层.dwg", false},
        {"C:\\没有\\", false},
        {"C:\\名称\\誠", true},   // ends in a trail byte 0x5C, which is kept
        {"C:\\名称\\誠\\", true},
        {"C:\\文件名\\*.dwg", true},  // the system's search takes a pattern
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CFileName(c.path).Exist(), c.exists) << c.path;
}

// The missing "没有.dwg" has the same extension as the first file and still gives an empty string,
// so the answer depends on the file being there and not on the extension alone.
TEST(CFileNameDescription, TheShellsTypeNameOrNothing) {
    vaelmor::testing::writeFile(vaelmor::resolveWindowsPath("C:\\文件名\\一层.dwg"), "0\nEOF\n");
    vaelmor::testing::writeFile(vaelmor::resolveWindowsPath("C:\\文件名\\说明.txt"), "x");
    EXPECT_STREQ(CFileName("C:\\文件名\\一层.dwg").GetDescription(), "DWG 文件");
    EXPECT_STREQ(CFileName("C:\\文件名\\说明.txt").GetDescription(), "文本文档");
    EXPECT_STREQ(CFileName("C:\\文件名").GetDescription(), "文件夹");
    EXPECT_STREQ(CFileName("C:\\文件名\\没有.dwg").GetDescription(), "");
    EXPECT_STREQ(CFileName("").GetDescription(), "");
}
