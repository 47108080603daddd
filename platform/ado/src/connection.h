// The ADO Connection: one open database file, the statements run on it
// (translated from Access SQL), its transactions and its schema. The
// recordsets and commands of a connection hold a reference to it.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "com_object.h"
#include "connection_string.h"
#include "password_hash.h"
#include "row_set.h"
#include "sqlite_database.h"

namespace vaelmor::ado {

class RecordsetObject;

// One table or view of a database, as the schema recordsets list it.
struct SchemaTable {
    std::string name;
    std::string type;    // "TABLE", "VIEW" or "SYSTEM TABLE"
    std::string folded;  // the name with its ASCII letters folded, for the restrictions
    std::string order;   // the name in GBK, its ASCII letters folded: the listing's order
};

// One more statement or schema read for statementsRun().
void countStatement();

class ConnectionObject final : public ComObject<_Connection> {
public:
    ConnectionObject() = default;

    // The connection behind an object given as ActiveConnection, or null.
    static ConnectionObject* fromDispatch(IUnknown* object);

    HRESULT STDMETHODCALLTYPE Open(_bstr_t ConnectionString, _bstr_t UserID, _bstr_t Password, long Options) override;
    HRESULT STDMETHODCALLTYPE Close() override;
    _RecordsetPtr Execute(_bstr_t CommandText, VARIANT* RecordsAffected, long Options) override;
    long BeginTrans() override;
    HRESULT STDMETHODCALLTYPE CommitTrans() override;
    HRESULT STDMETHODCALLTYPE RollbackTrans() override;
    _RecordsetPtr OpenSchema(SchemaEnum Schema, const _variant_t& Restrictions, const _variant_t& SchemaID) override;
    HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }

    long GetState() override { return database_ ? adStateOpen : adStateClosed; }
    _bstr_t GetConnectionString() override { return _bstr_t(connectionString_.c_str()); }
    void PutConnectionString(_bstr_t text) override;
    long GetConnectionTimeout() override { return connectionTimeout_; }
    void PutConnectionTimeout(long seconds) override { connectionTimeout_ = seconds; }
    long GetCommandTimeout() override { return commandTimeout_; }
    void PutCommandTimeout(long seconds) override { commandTimeout_ = seconds; }
    CursorLocationEnum GetCursorLocation() override { return cursorLocation_; }
    void PutCursorLocation(CursorLocationEnum location) override { cursorLocation_ = location; }
    ConnectModeEnum GetMode() override { return mode_; }
    void PutMode(ConnectModeEnum mode) override { mode_ = mode; }
    _bstr_t GetProvider() override { return _bstr_t(provider_.c_str()); }
    void PutProvider(_bstr_t provider) override;
    _bstr_t GetVersion() override { return _bstr_t(L"2.8"); }
    _bstr_t GetDefaultDatabase() override { return _bstr_t(L""); }

    // What a statement gave: its rows, or the number of rows it changed.
    struct Outcome {
        bool hasRows = false;
        RowSet rows;
        long affected = 0;
    };
    // Runs one statement of Access SQL (UTF-8) with values for its "?"
    // marks; maxRows 0 reads every row. Raises _com_error naming the
    // statement, or the file when the database turns out to be damaged.
    Outcome run(const std::string& accessSql, const std::vector<Cell>& parameters, long maxRows = 0);

    // Runs SQLite SQL of our own (for updates through a recordset).
    SqliteDatabase& database();
    [[noreturn]] void raiseDatabaseError(const SqliteError& error, const std::string& statement);

    void attach(RecordsetObject* recordset) { recordsets_.insert(recordset); }
    void detach(RecordsetObject* recordset) { recordsets_.erase(recordset); }

    // The rows of a prepared statement, with the Access type of each column.
    RowSet readRows(SqliteStatement& statement, long maxRows);

private:
    ~ConnectionObject() override;

    Outcome makeTable(const std::string& target, const std::string& select, const std::vector<Cell>& parameters);
    void setPassword(const std::string& newPassword, const std::string& oldPassword);
    std::optional<PasswordVerifier> storedPassword();
    void closeDatabase();
    RowSet tablesSchema(const VARIANT& restrictions);
    RowSet columnsSchema(const VARIANT& restrictions);
    // The tables and views in the listing's order, read again only when the
    // schema has changed since they were read.
    const std::vector<SchemaTable>& tables();

    std::unique_ptr<SqliteDatabase> database_;  // the open file, or null
    std::wstring fileName_;                     // the file as the connection string names it
    std::wstring connectionString_;
    std::wstring provider_ = L"MSDASQL";
    long transactionLevel_ = 0;                 // BeginTrans calls not yet ended
    long connectionTimeout_ = 15;
    long commandTimeout_ = 30;
    CursorLocationEnum cursorLocation_ = adUseServer;
    ConnectModeEnum mode_ = adModeUnknown;
    std::set<RecordsetObject*> recordsets_;     // open recordsets, closed with the connection
    std::vector<SchemaTable> tables_;           // the last listing of the tables
    int64_t tablesVersion_ = -1;                // the schema version it was read at; -1 for none
};

// The name of the system table that holds the hash of a database's password.
inline constexpr const char* kPasswordTable = "MSysDatabasePassword";

}  // namespace vaelmor::ado
