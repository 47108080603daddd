// The shell's delete: what it refuses (and that a refusal deletes nothing),
// wildcards, folders, and the trash that keeps what went.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "shellapi.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "windows.h"

using namespace vaelmor;
namespace vt = vaelmor::testing;

namespace {

// The suite's call: the list ended by two NULs and the flags 0x250.
int shellDelete(const std::string& list, FILEOP_FLAGS flags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR) {
    std::string from = list + '\0' + '\0';
    SHFILEOPSTRUCT op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = flags;
    return SHFileOperation(&op);
}

std::string trash() { return std::string(std::getenv("HOME")) + "/.local/share/vaelmor/trash/"; }

}  // namespace

TEST(ShellDelete, RefusesEmptyRelativeAndRootPathsAndDeletesNothing) {
    // Only drive C: and D: here: they are folders of this test's own, so a
    // fault in the checks cannot reach anything else.
    std::string c = windowsDrivesFolder() + "/c/";
    vt::writeFile(c + "keep.txt", "x");
    vt::writeFile(windowsDrivesFolder() + "/d/keep.txt", "x");
    const char* refused[] = {"", "keep.txt", "..\\keep.txt", "C:\\", "c:/", "D:\\", "C:\\*",
                             "C:\\x\\..\\", "C:keep.txt"};
    for (const char* path : refused) {
        EXPECT_EQ(shellDelete(path), DE_INVALIDFILES) << path;
        EXPECT_EQ(shellDelete(path, 0), DE_INVALIDFILES) << path;
    }
    // One bad entry refuses the whole list: the good one before it stays.
    std::string list = std::string("C:\\keep.txt") + '\0' + "keep.txt";
    EXPECT_EQ(shellDelete(list), DE_INVALIDFILES);
    EXPECT_TRUE(vt::fileExists(c + "keep.txt"));
    EXPECT_TRUE(vt::fileExists(windowsDrivesFolder() + "/d/keep.txt"));
    EXPECT_EQ(shellDelete("C:\\missing.txt"), ERROR_FILE_NOT_FOUND);
}

TEST(ShellDelete, DeletesFilesFoldersAndWildcardsIntoTheTrash) {
    std::string dir = vt::makeTempDir("shell");
    std::string w = toWindowsPath(dir);
    vt::writeFile(dir + "a.bak", "1");
    vt::writeFile(dir + "B.BAK", "2");
    vt::writeFile(dir + "keep.txt", "3");
    vt::writeFile(dir + "Plan.dxf", "4");
    vt::writeFile(dir + "sub/deep/x.txt", "5");

    EXPECT_EQ(shellDelete(w + "*.bak"), 0);
    EXPECT_FALSE(vt::fileExists(dir + "a.bak"));
    EXPECT_FALSE(vt::fileExists(dir + "B.BAK"));
    EXPECT_TRUE(vt::fileExists(dir + "keep.txt"));
    EXPECT_EQ(vt::readFile(trash() + "files/a.bak"), "1");
    EXPECT_NE(vt::readFile(trash() + "info/a.bak.trashinfo").find("Path=" + dir + "a.bak"), std::string::npos);

    EXPECT_EQ(shellDelete(w + "plan.dwg"), 0);  // the drawing by the suite's name
    EXPECT_FALSE(vt::fileExists(dir + "Plan.dxf"));
    EXPECT_EQ(shellDelete(w + "SUB"), 0);        // a folder with all it holds
    EXPECT_FALSE(vt::fileExists(dir + "sub"));
    EXPECT_EQ(vt::readFile(trash() + "files/sub/deep/x.txt"), "5");

    // A second "a.bak" does not overwrite the first in the trash.
    vt::writeFile(dir + "a.bak", "again");
    EXPECT_EQ(shellDelete(w + "a.bak"), 0);
    EXPECT_EQ(vt::readFile(trash() + "files/a.bak"), "1");
    EXPECT_EQ(vt::readFile(trash() + "files/a.bak.2"), "again");

    // Without undo the file is gone for good; a wildcard that matches
    // nothing has nothing to do.
    EXPECT_EQ(shellDelete(w + "keep.txt", FOF_NOCONFIRMATION), 0);
    EXPECT_FALSE(vt::fileExists(dir + "keep.txt"));
    EXPECT_FALSE(vt::fileExists(trash() + "files/keep.txt"));
    EXPECT_EQ(shellDelete(w + "*.none"), 0);
}
