// Opening and closing connections: the file by its Windows ".mdb" name,
// the errors for a missing file, a file that is not a database and a
// damaged one (each leaving the file as it was), and the password, which
// the file keeps only as a salted hash.
#include <gtest/gtest.h>

#include "ado_fixture.h"
#include "connection.h"
#include "sqlite_database.h"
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

// The password record of a database file, read and written past ADO.
struct PasswordRecord {
    std::string algorithm, salt, hash;
    long long iterations = 0;
};

PasswordRecord readPasswordRecord(const TestDatabase& db) {
    vaelmor::ado::SqliteDatabase file(db.linuxPath, vaelmor::ado::LikeDialect::Ansi89);
    vaelmor::ado::SqliteStatement read(
        file.handle(), "SELECT [Algorithm], [Iterations], [Salt], [Hash] FROM [MSysDatabasePassword]");
    PasswordRecord record;
    if (!read.step()) return record;
    record = {read.column(0).bytes, read.column(2).bytes, read.column(3).bytes, read.column(1).integer};
    EXPECT_FALSE(read.step()) << "one record";
    return record;
}

void writePasswordRecord(const TestDatabase& db, const PasswordRecord& record) {
    vaelmor::ado::SqliteDatabase file(db.linuxPath, vaelmor::ado::LikeDialect::Ansi89);
    vaelmor::ado::SqliteStatement write(
        file.handle(), "UPDATE [MSysDatabasePassword] SET [Algorithm] = ?, [Iterations] = ?, [Salt] = ?, [Hash] = ?");
    write.bind(1, vaelmor::ado::Cell::ofText(record.algorithm));
    write.bind(2, vaelmor::ado::Cell::ofInteger(record.iterations));
    write.bind(3, vaelmor::ado::Cell::ofText(record.salt));
    write.bind(4, vaelmor::ado::Cell::ofText(record.hash));
    write.step();
}

TEST(Connection, APasswordIsKeptAsASaltedHash) {
    // GBK, as the suite gives it; the file would hold it in UTF-8.
    const char password[] = "库密码 Vault-7731";
    const TestDatabase first = TestDatabase::create("first", {"CREATE TABLE t (a INT)"});
    const TestDatabase second = TestDatabase::create("second", {"CREATE TABLE t (a INT)"});
    for (const TestDatabase* db : {&first, &second}) {
        _ConnectionPtr connection = db->open();
        execute(connection, (std::string("ALTER DATABASE PASSWORD [") + password + "] NULL").c_str());
        connection->Close();
        const std::string bytes = readFile(db->linuxPath);
        for (const std::string& clear : {std::string(password), vaelmor::gbkToUtf8(password), std::string("Vault-7731")})
            EXPECT_EQ(bytes.find(clear), std::string::npos) << "the file holds the password: " << clear;
        EXPECT_EQ(openFailure(odbc(db->windowsPath, password)), "");
        EXPECT_TRUE(contains(openFailure(odbc(db->windowsPath, "库密码 vault-7731")), "Not a valid password"));
    }
    // The same password gives each file a salt of its own, so that two
    // files with one password cannot be told apart by their hash.
    const PasswordRecord a = readPasswordRecord(first), b = readPasswordRecord(second);
    EXPECT_EQ(a.algorithm, "PBKDF2-HMAC-SHA256");
    EXPECT_GE(a.iterations, 100000);
    EXPECT_EQ(a.salt.size(), 32u);
    EXPECT_EQ(a.hash.size(), 64u);
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.hash, b.hash);

    // A new password gets a new salt; the old one no longer opens.
    {
        _ConnectionPtr connection = first.open(password);
        execute(connection, (std::string("ALTER DATABASE PASSWORD [新] [") + password + "]").c_str());
        connection->Close();
    }
    EXPECT_NE(readPasswordRecord(first).salt, a.salt);
    EXPECT_TRUE(contains(openFailure(odbc(first.windowsPath, password)), "Not a valid password"));
    EXPECT_EQ(openFailure(odbc(first.windowsPath, "新")), "");
}

TEST(Connection, APasswordRecordThatDoesNotVerifyLetsNoOneIn) {
    const TestDatabase db = TestDatabase::create("tampered", {"CREATE TABLE t (a INT)"});
    {
        _ConnectionPtr connection = db.open();
        execute(connection, "ALTER DATABASE PASSWORD [pw] NULL");
        connection->Close();
    }
    const PasswordRecord good = readPasswordRecord(db);
    struct Tamper { const char* what; PasswordRecord record; };
    PasswordRecord algorithm = good, fewer = good, many = good, none = good, salt = good, hash = good;
    algorithm.algorithm = "PBKDF2-HMAC-SHA1";
    fewer.iterations = good.iterations - 1;
    many.iterations = 2000000000;  // refused, not computed for minutes
    none.iterations = 0;
    salt.salt[0] = salt.salt[0] == '0' ? '1' : '0';
    hash.hash = hash.hash.substr(0, 62);
    const Tamper cases[] = {
        {"another algorithm", algorithm}, {"another count", fewer}, {"a count out of range", many},
        {"no rounds", none},              {"another salt", salt},   {"a short hash", hash},
    };
    for (const auto& c : cases) {
        writePasswordRecord(db, c.record);
        EXPECT_TRUE(contains(openFailure(odbc(db.windowsPath, "pw")), "Not a valid password")) << c.what;
        EXPECT_TRUE(contains(openFailure(odbc(db.windowsPath)), "Not a valid password")) << c.what;
    }
    writePasswordRecord(db, good);
    EXPECT_EQ(openFailure(odbc(db.windowsPath, "pw")), "");

    // The clear-text record of earlier builds is not read as no password.
    const TestDatabase old = TestDatabase::create("old", {"CREATE TABLE t (a INT)"});
    {
        vaelmor::ado::SqliteDatabase file(old.linuxPath, vaelmor::ado::LikeDialect::Ansi89);
        file.execute("CREATE TABLE [MSysDatabasePassword] ([Password] LONGTEXT)");
        file.execute("INSERT INTO [MSysDatabasePassword] VALUES ('pw')");
    }
    EXPECT_TRUE(contains(openFailure(odbc(old.windowsPath, "pw")), "Not a valid password"));
    EXPECT_TRUE(contains(openFailure(odbc(old.windowsPath)), "Not a valid password"));
}

}  // namespace

// An error shows the statement or the connection string that failed, but
// never a password that was in it.
TEST(Connection, ErrorsNeverShowAPassword) {
    const TestDatabase db = TestDatabase::create("shown", {"CREATE TABLE t (a INT)"});
    _ConnectionPtr connection = db.open();
    std::string shown;
    try {
        execute(connection, "ALTER DATABASE PASSWORD [新密码 9] [旧密码 8] extra");  // does not translate
    } catch (const _com_error& e) {
        shown = describe(e);
    }
    EXPECT_TRUE(contains(shown, "ALTER DATABASE PASSWORD ***")) << shown;
    EXPECT_FALSE(contains(shown, "密码 9") || contains(shown, "密码 8")) << shown;

    const char* unclosed[] = {
        "DRIVER={Microsoft Access Driver (*.mdb)};DBQ={x.mdb;PWD=secret-41",
        "Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password='secret-41;Data Source='x",
    };
    for (const char* text : unclosed) {
        shown = openFailure(text);
        EXPECT_TRUE(contains(shown, "connection string")) << shown;
        EXPECT_FALSE(contains(shown, "secret-41")) << shown;
    }
    shown = openFailure("DRIVER={Other};DBQ=x.mdb;PWD=secret-41");
    EXPECT_FALSE(contains(shown, "secret-41")) << shown;
}
