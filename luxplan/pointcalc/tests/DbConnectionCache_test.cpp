// The connection cache: one connection per database file whatever the
// letter case of its path, a file that fails to open reported once and then
// answered with null silently until the cache is emptied, and an empty
// cache or one of failed files emptied without harm.
#include "lux_fixture.h"

#include <filesystem>

#include "KpAccess.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"

using DbConnectionCache = LuxplanTest;

TEST_F(DbConnectionCache, PathsDifferingInCaseShareOneConnection) {
    CString path = OrlumDotPath();
    CString upper = path;
    upper.MakeUpper();
    KpAccess* first = GetDbConnection(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetDbConnection(upper), first);
    EXPECT_EQ(GetDbConnection(KpDataPath()) == first, false);
    // The connection stays open between requests and answers them.
    CStringArray marks;
    EXPECT_EQ(GetDbConnection(path)->GetSelData(marks, "SELECT [名称] FROM [数据库标记]"), 1);
    EXPECT_EQ(printed, "");
}

TEST_F(DbConnectionCache, AMissingDatabaseIsReportedOnceUntilTheCacheIsEmptied) {
    const CString missing = LuxGlobals().txtPath + "没有的库.mdb";
    EXPECT_EQ(GetDbConnection(missing), nullptr);
    EXPECT_EQ(timesPrinted("[错误] ADO ERR!"), 1) << console();
    EXPECT_EQ(GetDbConnection(missing), nullptr);
    CString upper = missing;
    upper.MakeUpper();
    EXPECT_EQ(GetDbConnection(upper), nullptr);
    EXPECT_EQ(timesPrinted("ADO ERR!"), 1) << console();

    // Emptied, the cache tries the file again; once it is there, it opens.
    CloseDbConnections();
    EXPECT_EQ(GetDbConnection(missing), nullptr);
    EXPECT_EQ(timesPrinted("ADO ERR!"), 2) << console();
    CloseDbConnections();
    std::filesystem::copy_file(txtLinux + "OrlumDot.db", linuxOf(missing));
    EXPECT_NE(GetDbConnection(missing), nullptr);
    EXPECT_EQ(timesPrinted("ADO ERR!"), 2) << console();
}

TEST_F(DbConnectionCache, EmptyingAnEmptyCacheOrOneOfFailedFilesDoesNothingElse) {
    CloseDbConnections();
    CloseDbConnections();
    EXPECT_EQ(GetDbConnection(LuxGlobals().txtPath + "甲.mdb"), nullptr);
    EXPECT_EQ(GetDbConnection(LuxGlobals().txtPath + "乙.mdb"), nullptr);
    KpAccess* open = GetDbConnection(OrlumDotPath());
    ASSERT_NE(open, nullptr);
    CloseDbConnections();
    // A new request opens the file afresh and works.
    CStringArray marks;
    ASSERT_NE(GetDbConnection(OrlumDotPath()), nullptr);
    EXPECT_EQ(GetDbConnection(OrlumDotPath())->GetSelData(marks, "SELECT [名称] FROM [数据库标记]"), 1);
}
