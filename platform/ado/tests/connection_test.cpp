// Opening and closing connections: the file by its Windows ".mdb" name,
// the errors for a missing file, a file that is not a database and a
// damaged one (each leaving the file as it was), and the password.
#include <gtest/gtest.h>

#include "ado_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using namespace adotest;
using vaelmor::testing::readFile;

namespace {

// Opens with the string and gives the failure's description, or "" when it opened.
std::string openFailure(const std::string& connectionString) {
    _ConnectionPtr connection;
    connection.CreateInstance("ADODB.Connection");
    try {
        connection->Open(connectionString.c_str(), "", "", adOptionUnspecified);
    } catch (const _com_error& e) {
        EXPECT_EQ(connection->State, adStateClosed);
        return describe(e);
    }
    return "";
}

std::string odbc(const std::string& windowsPath, const char* password = "") {
    return "DRIVER={Microsoft Access Driver (*.mdb)};DBQ=" + windowsPath + ";UID=sa;PWD=" + password;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Connection, OpensByTheMdbNameAndCloses) {
    const TestDatabase db = TestDatabase::create("低压设备数据库", {"CREATE TABLE [开关] ([型号] TEXT(20))"});
    _ConnectionPtr connection = db.open();
    EXPECT_EQ(connection->State, adStateOpen);
    EXPECT_EQ(rowsOf(connection, "SELECT count(*) FROM [开关]"), "0");
    connection->Close();
    EXPECT_EQ(connection->State, adStateClosed);
    EXPECT_THROW(connection->Close(), _com_error);
    EXPECT_THROW(connection->Execute("SELECT 1", nullptr, adCmdText), _com_error);

    // The name in other letter case, and the Jet provider's form.
    std::string upper = db.windowsPath;
    upper.replace(upper.size() - 4, 4, ".MDB");
    EXPECT_EQ(openFailure(odbc(upper)), "");
    EXPECT_EQ(openFailure("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" + db.windowsPath + "\""), "");
}

TEST(Connection, MissingFileFailsAndIsNotCreated) {
    const std::string folder = vaelmor::testing::makeTempDir("missing");
    const std::string windows = vaelmor::toWindowsPath(folder) + "照度.mdb";
    const std::string why = openFailure(odbc(windows));
    EXPECT_TRUE(contains(why, "Could not find file")) << why;
    EXPECT_TRUE(contains(why, windows)) << why;
    EXPECT_FALSE(vaelmor::testing::fileExists(folder + vaelmor::gbkToUtf8("照度.db")));
    EXPECT_FALSE(vaelmor::testing::fileExists(folder + vaelmor::gbkToUtf8("照度.mdb")));
}

TEST(Connection, BadFilesGiveTheErrorAndStayByteIdentical) {
    struct BadFile {
        const char* name;
        std::string bytes;
        const char* why;
    };
    // A real database with its header damaged: page size 3 does not exist.
    const TestDatabase good = TestDatabase::create("good", {"CREATE TABLE t (a INT)", "INSERT INTO t VALUES (1)"});
    std::string damagedHeader = readFile(good.linuxPath);
    damagedHeader[16] = 0;
    damagedHeader[17] = 3;
    const BadFile files[] = {
        {"text", "这不是数据库\n", "Unrecognized database format"},
        {"empty", "", "Unrecognized database format"},
        {"header", damagedHeader, "damaged"},
        {"truncated", readFile(good.linuxPath).substr(0, 60), "damaged"},
    };
    for (const BadFile& f : files) {
        const std::string folder = vaelmor::testing::makeTempDir("bad");
        vaelmor::testing::writeFile(folder + f.name + ".db", f.bytes);
        const std::string windows = vaelmor::toWindowsPath(folder) + f.name + ".mdb";
        const std::string why = openFailure(odbc(windows));
        EXPECT_TRUE(contains(why, f.why)) << f.name << ": " << why;
        EXPECT_TRUE(contains(why, windows)) << f.name << ": " << why;
        EXPECT_EQ(readFile(folder + f.name + ".db"), f.bytes) << f.name;
    }
}

TEST(Connection, DamageFoundByAQueryNamesTheFileAndChangesNothing) {
    std::vector<const char*> statements = {"CREATE TABLE t (a INT, b TEXT(200))"};
    const std::string row = "INSERT INTO t VALUES (1, '" + std::string(190, 'x') + "')";
    for (int i = 0; i < 60; ++i) statements.push_back(row.c_str());
    const TestDatabase db = TestDatabase::create("pages", statements);
    std::string bytes = readFile(db.linuxPath);
    ASSERT_GT(bytes.size(), 3u * 4096);
    // Page 2 is the table's first page: scribble over it.
    for (size_t i = 4096; i < 8192; ++i) bytes[i] = (char)0xA5;
    vaelmor::testing::writeFile(db.linuxPath, bytes);

    _ConnectionPtr connection = db.open();
    try {
        rowsOf(connection, "SELECT * FROM t");
        ADD_FAILURE() << "read a damaged table";
    } catch (const _com_error& e) {
        EXPECT_TRUE(contains(describe(e), "damaged")) << describe(e);
        EXPECT_TRUE(contains(describe(e), db.windowsPath)) << describe(e);
    }
    EXPECT_THROW(execute(connection, "INSERT INTO t VALUES (2, 'x')"), _com_error);
    connection->Close();
    EXPECT_EQ(readFile(db.linuxPath), bytes);
}

TEST(Connection, APasswordOnceSetIsRequired) {
    const TestDatabase db = TestDatabase::create("locked", {"CREATE TABLE t (a INT)"});
    {
        _ConnectionPtr connection = db.open();
        execute(connection, "ALTER DATABASE PASSWORD [秘密 1] NULL");
        connection->Close();
    }
    EXPECT_TRUE(contains(openFailure(odbc(db.windowsPath)), "Not a valid password"));
    EXPECT_TRUE(contains(openFailure(odbc(db.windowsPath, "秘密 2")), "Not a valid password"));
    EXPECT_EQ(openFailure(odbc(db.windowsPath, "秘密 1")), "");
    EXPECT_EQ(openFailure("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + db.windowsPath +
                          ";Jet OLEDB:Database Password=秘密 1"),
              "");

    // The password is hidden from the table list, and can be taken away
    // only with the old one.
    _ConnectionPtr connection = db.open("秘密 1");
    EXPECT_EQ(rowsOf(connection, "SELECT count(*) FROM t"), "0");
    EXPECT_THROW(execute(connection, "ALTER DATABASE PASSWORD NULL [wrong]"), _com_error);
    execute(connection, "ALTER DATABASE PASSWORD NULL [秘密 1]");
    connection->Close();
    EXPECT_EQ(openFailure(odbc(db.windowsPath)), "");
    // A database without a password takes any, as Access does.
    EXPECT_EQ(openFailure(odbc(db.windowsPath, "whatever")), "");
}

}  // namespace
