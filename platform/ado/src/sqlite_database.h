// One SQLite database file, opened the way Access opens an .mdb: the file
// must exist and be a database (nothing is ever created or rewritten by
// opening it), text columns (declared COLLATE NOCASE) compare as Access
// compares text, and LIKE takes Jet's wildcards. The connection object of
// the ADO layer owns one of these.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vaelmor::ado {

// One value of a row, as SQLite stores it.
struct Cell {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    int64_t integer = 0;
    double real = 0;
    std::string bytes;  // Text (UTF-8) or Blob

    static Cell null() { return {}; }
    static Cell ofInteger(int64_t v) { Cell c; c.kind = Kind::Integer; c.integer = v; return c; }
    static Cell ofReal(double v) { Cell c; c.kind = Kind::Real; c.real = v; return c; }
    static Cell ofText(std::string v) { Cell c; c.kind = Kind::Text; c.bytes = std::move(v); return c; }
    static Cell ofBlob(std::string v) { Cell c; c.kind = Kind::Blob; c.bytes = std::move(v); return c; }
    bool isNull() const { return kind == Kind::Null; }
};

// A failure of SQLite, with its message and result code.
class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Why a file could not be opened as a database.
class DatabaseOpenError : public std::runtime_error {
public:
    enum class Reason { Missing, NotADatabase, Damaged, Other };
    DatabaseOpenError(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// Which wildcards LIKE takes: Jet through ODBC reads ANSI-89 patterns
// ("*", "?", "#", [list]), Jet through OLE DB reads ANSI-92 ones ("%", "_").
enum class LikeDialect { Ansi89, Ansi92 };

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);  // throws SqliteError
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int index, const Cell& value);  // 1-based
    int parameterCount() const;
    bool step();  // true while there is a row; throws SqliteError
    void reset();

    int columnCount() const;
    std::string columnName(int i) const;
    std::string declaredType(int i) const;  // empty for an expression
    std::string originTable(int i) const;   // empty for an expression
    std::string originColumn(int i) const;
    Cell column(int i) const;
    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDatabase {
    friend class KeptStatement;

public:
    // Opens an existing database file (a Linux path) for reading and
    // writing. Throws DatabaseOpenError; the file is left as it was.
    SqliteDatabase(const std::string& linuxPath, LikeDialect dialect);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Makes a new empty database file; fails when the file exists.
    static void createEmpty(const std::string& linuxPath);

    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }
    void execute(std::string_view sql);  // throws SqliteError
    int changes() const;
    int64_t lastInsertRowid() const;
    bool inTransaction() const;

private:
    // The statements kept prepared, the latest used last.
    struct Kept {
        std::string sql;
        std::unique_ptr<SqliteStatement> statement;
    };
    std::unique_ptr<SqliteStatement> takePrepared(std::string_view sql);
    void keepPrepared(std::string sql, std::unique_ptr<SqliteStatement> statement);

    sqlite3* db_ = nullptr;
    std::string path_;
    LikeDialect dialect_;
    std::vector<Kept> kept_;
};

// A statement of the database prepared once and kept for the next use of
// the same text: preparing is most of the time of a small query. It comes
// without bindings, and goes back reset (holding no lock) at the end of
// its scope; a statement of the same text taken meanwhile is a new one.
// A kept statement whose tables another connection has changed is
// prepared again by SQLite when it next runs.
class KeptStatement {
public:
    KeptStatement(SqliteDatabase& database, std::string_view sql);  // throws SqliteError
    ~KeptStatement();
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;

    SqliteStatement& operator*() const { return *statement_; }
    SqliteStatement* operator->() const { return statement_.get(); }

private:
    SqliteDatabase& database_;
    std::string sql_;
    std::unique_ptr<SqliteStatement> statement_;
};

// Text of a number as Access writes it when it turns one into text: whole
// numbers in decimal, others in the shortest form that reads back the same,
// with at most 15 significant digits ("1" for 1.0, "0.1", "1E+20").
std::string formatAccessNumber(double value);

// True when the text matches the Access LIKE pattern. Throws
// std::invalid_argument for a pattern with an unclosed "[".
bool accessLikeMatches(std::string_view pattern, std::string_view text, LikeDialect dialect,
                       int escape = -1);

}  // namespace vaelmor::ado
