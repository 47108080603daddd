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

    // Some megabytes: the disk fills in the first piece written, or after
    // more than a megabyte has started going to the disk.
    {
        OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        for (int i = 0; i < 25000; ++i) ms->appendOdDbEntity(OdDbCircle::createObject());
    }
    for (long long fullAfter : {100LL, 1500000LL}) {
        odTestFailFileWritesAfter(fullAfter);
        try {
            db->writeFile(windowsPath(path));
            ADD_FAILURE() << "the write did not fail after " << fullAfter;
        } catch (const OdError& e) {
            EXPECT_EQ(e.code(), eFileWriteError);
            EXPECT_NE(e.description().find(L"plan.dxf"), -1) << e.what();
        }
        odTestFailFileWritesAfter(-1);
        EXPECT_TRUE(vaelmor::testing::readFile(path) == before) << "the old file changed, the disk full after " << fullAfter;
        EXPECT_EQ(filesIn(folder), 1) << fullAfter;  // no temporary file left behind
    }

    // A folder that does not exist: nothing is made.
    EXPECT_THROW(db->writeFile(windowsPath(folder + "no/such/folder/plan.dxf")), OdError);
    // And a write that works replaces the file, whole.
    db->writeFile(windowsPath(path));
    std::string after = vaelmor::testing::readFile(path);
    EXPECT_GT(after.size(), 2000000u);
    EXPECT_EQ(after.substr(after.size() - 8), "  0\nEOF\n");
    EXPECT_EQ(filesIn(folder), 1);
    OdDbDatabasePtr back = odDbDefaultAppServices()->readFile(windowsPath(path));
    OdDbBlockTableRecordPtr ms = back->getModelSpaceId().safeOpenObject();
    EXPECT_EQ(ms->numEntities(), 25001u);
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
