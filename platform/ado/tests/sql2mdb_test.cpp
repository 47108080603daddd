// The build step that turns an Access SQL script into a shipped database:
// the result opens by its ".mdb" name and reads as the suite reads it; a
// script that fails leaves neither a new file nor a half-made one, and an
// older database in its place stays as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "ado_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using namespace adotest;
namespace fs = std::filesystem;

namespace {

int buildDatabase(const std::string& script, const std::string& target, std::string* output) {
    return vaelmor::testing::runCommand(std::string(SQL2MDB) + " '" + script + "' '" + target + "'", output);
}

TEST(Sql2mdb, BuildsTheDatabaseTheSuiteOpensByItsMdbName) {
    const std::string root = vaelmor::testing::makeTempDir("root");
    std::string output;
    ASSERT_EQ(buildDatabase(std::string(VAELMOR_TEST_DIR) + "/fixtures/plane_sample.sql", root + "KpTxt/plane.db",
                            &output),
              0)
        << output;

    _ConnectionPtr connection;
    connection.CreateInstance("ADODB.Connection");
    const std::string file = vaelmor::toWindowsPath(root) + "KpTxt\\plane.mdb";
    connection->Open(("DRIVER={Microsoft Access Driver (*.mdb)};DBQ=" + file + ";UID=sa;PWD=").c_str(), "", "",
                     adOptionUnspecified);
    EXPECT_EQ(rowsOf(connection, "SELECT [材料] FROM [保护管] GROUP BY [材料]"), "PC;SC");
    EXPECT_EQ(rowsOf(connection, "SELECT [ID], [规格] FROM [保护管] WHERE [材料] = 'sc' ORDER BY [ID]"), "1|15;2|20");
    EXPECT_EQ(rowsOf(connection, "SELECT [敷设方式] FROM [保护管敷设方式]"), "WC; 暗敷在墙内;CC \"暗敷\" 在顶板内");
    EXPECT_EQ(rowsOf(connection, "SELECT [材料规格] FROM [保护管规格计算表] WHERE [材料代号] = 'SC' AND [缆芯规格] = 2 "
                                 "AND [缆芯芯数] = 3"),
              "SC20");
    connection->Close();
    for (const auto& entry : fs::directory_iterator(root + "KpTxt"))
        EXPECT_EQ(entry.path().filename(), "plane.db") << "left behind: " << entry.path();
}

TEST(Sql2mdb, AFailingScriptKeepsTheOldDatabaseAndLeavesNothing) {
    const std::string folder = vaelmor::testing::makeTempDir("fail");
    const std::string script = folder + "bad.sql";
    // Scripts are UTF-8, as in the repository (plain literals here are GBK).
    vaelmor::testing::writeFile(script, reinterpret_cast<const char*>(u8"CREATE TABLE [t] ([a] INT);\n"
                                                                      u8"INSERT INTO [t] VALUES (1);\n"
                                                                      u8"INSERT INTO [没有] VALUES (2);\n"));
    const std::string target = folder + "out/bad.db";
    vaelmor::testing::writeFile(target, "the database of the last build");
    std::string output;
    EXPECT_NE(buildDatabase(script, target, &output), 0);
    EXPECT_NE(output.find("bad.sql:3"), std::string::npos) << output;
    EXPECT_EQ(vaelmor::testing::readFile(target), "the database of the last build");
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder + "out")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);

    // Text that GBK cannot hold would reach the suite as "?".
    vaelmor::testing::writeFile(script, "CREATE TABLE [t] ([a] TEXT(5));\nINSERT INTO [t] VALUES ('\xF0\x9F\x92\xA1');\n");
    EXPECT_NE(buildDatabase(script, folder + "emoji.db", &output), 0);
    EXPECT_NE(output.find("GBK"), std::string::npos) << output;
    EXPECT_FALSE(vaelmor::testing::fileExists(folder + "emoji.db"));
}

}  // namespace
