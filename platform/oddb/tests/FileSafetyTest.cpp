// A save that fails leaves the file that was there whole.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "OddbTestSupport.h"
#include "OdTestHooks.h"
#include "vaelmor/testing.h"

using namespace oddbtest;

namespace {
int filesIn(const std::string& folder) {
    int n = 0;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') ++n;
        closedir(d);
    }
    return n;
}
}  // namespace

TEST(FileSafety, AFailedSaveLeavesTheOldFileWhole) {
    std::string path = tempPath("plan.dxf");
    std::string folder = path.substr(0, path.rfind('/') + 1);
    OdDbDatabasePtr db = newDatabase();
    addToModelSpace(db, OdDbLine::createObject());
    db->writeFile(windowsPath(path));
    std::string before = vaelmor::testing::readFile(path);
    ASSERT_FALSE(before.empty());

    for (int i = 0; i < 200; ++i) addToModelSpace(db, OdDbCircle::createObject());
    odTestFailFileWritesAfter(100);  // the disk fills after 100 bytes
    try {
        db->writeFile(windowsPath(path));
        ADD_FAILURE() << "the write did not fail";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eFileWriteError);
        EXPECT_NE(e.description().find(L"plan.dxf"), -1) << e.what();
    }
    odTestFailFileWritesAfter(-1);
    EXPECT_EQ(vaelmor::testing::readFile(path), before);
    EXPECT_EQ(filesIn(folder), 1);  // no temporary file left behind

    // A folder that does not exist: nothing is made.
    EXPECT_THROW(db->writeFile(windowsPath(folder + "no/such/folder/plan.dxf")), OdError);
    // And a write that works replaces the file.
    db->writeFile(windowsPath(path));
    EXPECT_NE(vaelmor::testing::readFile(path), before);
    EXPECT_EQ(filesIn(folder), 1);
}

// A drawing saved over a link is written where the link points, the link
// stays a link, and the file keeps its permissions; nothing is left beside
// either.
TEST(FileSafety, ASaveGoesThroughALinkAndKeepsTheMode) {
    std::string path = tempPath("plan.dxf");
    std::string folder = path.substr(0, path.rfind('/') + 1);
    vaelmor::testing::writeFile(folder + "real/plan.dxf", "old");
    ASSERT_EQ(chmod((folder + "real/plan.dxf").c_str(), 0640), 0);
    ASSERT_EQ(symlink("real/plan.dxf", path.c_str()), 0);
    OdDbDatabasePtr db = newDatabase();
    addToModelSpace(db, OdDbLine::createObject());
    db->writeFile(windowsPath(path));
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat((folder + "real/plan.dxf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(vaelmor::testing::readFile(folder + "real/plan.dxf"), "old");
    EXPECT_EQ(filesIn(folder), 2);
    EXPECT_EQ(filesIn(folder + "real/"), 1);
}
