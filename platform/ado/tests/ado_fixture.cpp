// The test fixture; see ado_fixture.h.
#include "ado_fixture.h"

#include <gtest/gtest.h>

#include "objbase.h"
#include "sqlite_database.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace adotest {

namespace {
// The suite's objects initialise COM on the thread that uses ADO; the tests
// run on the main thread, which does it once here.
const HRESULT comReady = CoInitialize(nullptr);
}  // namespace

// The name is taken as GBK: it is converted to UTF-8 for the Linux path but kept byte for byte in
// the Windows path. Statements run in the order given, so a table must be created before rows go
// into it.
TestDatabase TestDatabase::create(const char* name, const std::vector<const char*>& statements) {
    TestDatabase db;
    const std::string folder = vaelmor::testing::makeTempDir("db");
    db.linuxPath = folder + vaelmor::gbkToUtf8(name) + ".db";
    // The file has to exist before open(), because opening a database never creates one.
    vaelmor::ado::SqliteDatabase::createEmpty(db.linuxPath);
    db.windowsPath = vaelmor::toWindowsPath(folder) + name + ".mdb";
    if (!statements.empty()) {
        _ConnectionPtr connection = db.open();
        connection->BeginTrans();
        for (const char* sql : statements) execute(connection, sql);
        connection->CommitTrans();
        connection->Close();
    }
    return db;
}

std::string TestDatabase::connectionString(const char* password) const {
    return "DRIVER={Microsoft Access Driver (*.mdb)};DBQ=" + windowsPath + ";UID=sa;PWD=" + password;
}

_ConnectionPtr TestDatabase::open(const char* password) const {
    _ConnectionPtr connection;
    // EXPECT_EQ records a failure without stopping, so the test goes on to Open even then.
    EXPECT_EQ(connection.CreateInstance(__uuidof(Connection)), S_OK);
    // User and password arguments stay empty because the connection string carries both.
    connection->Open(connectionString(password).c_str(), "", "", adOptionUnspecified);
    return connection;
}

// Null shows as "(null)" so that tests can tell it from empty text; other values take their BSTR
// conversion.
std::string textOf(const _variant_t& value) {
    if (value.vt == VT_NULL) return "(null)";
    if (value.vt == VT_EMPTY) return "";
    return std::string((const char*)_bstr_t(value));
}

// Joins columns with "|" and rows with ";", so two rows of two columns read "1|a;2|b". Nothing is
// escaped, and a query without rows gives an empty string.
std::string rowsOf(const _ConnectionPtr& connection, const char* sql) {
    _RecordsetPtr rs;
    rs.CreateInstance(__uuidof(Recordset));
    // The connection passed as the suite passes it: its interface pointer.
    rs->Open(_variant_t(sql), connection.GetInterfacePtr(), adOpenForwardOnly, adLockReadOnly, adCmdText);
    std::string out;
    const long count = rs->Fields->Count;
    while (!rs->adoEOF) {
        if (!out.empty()) out += ";";
        for (long i = 0; i < count; ++i) {
            if (i) out += "|";
            out += textOf(rs->Fields->Item[i]->Value);
        }
        // Without this step adoEOF would never become true and the loop would not end.
        rs->MoveNext();
    }
    rs->Close();
    return out;
}

// Returns the affected-row count that Execute writes into its second argument.
long execute(const _ConnectionPtr& connection, const char* sql) {
    _variant_t affected;
    connection->Execute(sql, &affected, adCmdText);
    return (long)affected;
}

std::string describe(const _com_error& e) {
    const _bstr_t d = e.Description();
    // A missing description yields a null pointer, from which std::string must not be built.
    return (const char*)d ? std::string((const char*)d) : std::string();
}

// Four rows chosen for their edge cases: doubled quotes in both quoting styles (O''Brien''s is
// stored as O'Brien's), a semicolon inside text, True and -1 for the same bit, a time one second
// before midnight, explicit NULLs, and a last row that leaves out two columns.
TestDatabase seededLuminaires() {
    return TestDatabase::create(
        "灯具库",
        {
            "CREATE TABLE [灯具] ([ID] COUNTER, [名称] varchar (50) NULL, [功率] int NOT NULL, "
            "[光通量] float NULL, [可调光] bit, [备注] note, [日期] datetime)",
            "INSERT INTO [灯具] ([名称],[功率],[光通量],[可调光],[备注],[日期]) "
            "VALUES ('格栅灯', 36, 3350.5, True, 'O''Brien''s', #2008-01-02#)",
            "INSERT INTO [灯具] ([名称],[功率],[光通量],[可调光],[备注],[日期]) "
            "VALUES ('筒灯', 18, 1200, False, NULL, NULL)",
            "INSERT INTO [灯具] ([名称],[功率],[光通量],[可调光],[备注],[日期]) "
            "VALUES ('Panel', 40, 0.1, -1, \"含 \"\"双引号\"\" 与 ; 分号\", #12/31/1999 23:59:59#)",
            "INSERT INTO [灯具] ([名称],[功率],[光通量],[可调光]) VALUES (NULL, 0, NULL, 0)",
        });
}

}  // namespace adotest
