// The file and folder checks of the commands: a file is no folder and a
// folder no file, a folder may be named with its trailing "\", and an
// empty path names nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_checks.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

TEST(FileChecks, TellFilesFromFoldersAndFromNothing) {
    // The Linux names are UTF-8, the suite's GBK; a database ".mdb" is
    // stored as ".db".
    const std::string folder = vaelmor::windowsDrivesFolder() + "/d/checks/" + vaelmor::gbkToUtf8("数据");
    std::filesystem::create_directories(folder);
    vaelmor::testing::writeFile(folder + "/" + vaelmor::gbkToUtf8("低压设备数据库.db"), "");
    struct Case {
        const char* path;
        bool file, folder;
    } const cases[] = {
        {"D:\\checks\\数据\\低压设备数据库.mdb", true, false},
        {"d:\\CHECKS\\数据\\低压设备数据库.mdb", true, false},
        {"D:\\checks\\数据", false, true},
        {"D:\\checks\\数据\\", false, true},
        {"D:\\checks\\数据\\\\", false, true},
        {"D:\\checks\\无此文件.txt", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(baseutil::FileExists(c.path), c.file) << c.path;
        EXPECT_EQ(baseutil::FolderExists(c.path), c.folder) << c.path;
    }
}

}  // namespace
