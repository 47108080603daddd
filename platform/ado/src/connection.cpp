// The ADO Connection: opening a database file, running statements,
// transactions; see connection.h. The schema recordsets are in schema.cpp.
#include "connection.h"

#include <algorithm>

#include "access_translator.h"
#include "command_text.h"
#include "password_hash.h"
#include "recordset.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

namespace vaelmor::ado {

namespace {

// A null BSTR gives an empty string. The length is passed along so that the text does not end at
// an embedded null character.
std::wstring bstrText(const _bstr_t& text) {
    const wchar_t* w = (const wchar_t*)text;
    return w ? std::wstring(w, text.length()) : std::wstring();
}

// Too few values raise an error before anything is bound, while surplus values are ignored. SQLite
// numbers its parameters from 1, the vector from 0.
void bindAll(SqliteStatement& statement, const std::vector<Cell>& parameters, const std::string& sql) {
    const int wanted = statement.parameterCount();
    if (wanted > (int)parameters.size())
        raiseError(E_FAIL, L"No value given for one or more required parameters. Statement: " + wide(statementForMessage(sql)));
    for (int i = 0; i < wanted; ++i) statement.bind(i + 1, parameters[(size_t)i]);
}

// An expression column has no declared type; it takes the type its values
// show, as Access gives a calculated column the type of its result.
ColumnType typeOfValues(const std::vector<std::vector<Cell>>& rows, size_t column) {
    ColumnType type;
    size_t longest = 0;
    for (const auto& row : rows) {
        const Cell& cell = row[column];
        if (cell.isNull()) continue;
        // An integer sets the type only while none is known, and a real number lifts Long to
        // Double. Text or a blob replaces whatever came before. So 1, 2.5, 'x', 3 goes through
        // Long and Double to Text and stays there.
        if (cell.kind == Cell::Kind::Integer && type.type == JetType::Unknown) type.type = JetType::Long;
        else if (cell.kind == Cell::Kind::Real && (type.type == JetType::Unknown || type.type == JetType::Long))
            type.type = JetType::Double;
        else if (cell.kind == Cell::Kind::Text) type.type = JetType::Text;
        else if (cell.kind == Cell::Kind::Blob) type.type = JetType::Image;
        if (cell.kind == Cell::Kind::Text) longest = std::max(longest, cell.bytes.size());
    }
    // A column with no rows, or with nulls only, ends as Text of size 255. The longest value is
    // measured in bytes: 255 still gives Text, 256 gives Memo.
    if (type.type == JetType::Unknown) type.type = JetType::Text;
    if (type.type == JetType::Text) {
        type.size = 255;
        if (longest > 255) type.type = JetType::Memo;
    }
    return type;
}

}  // namespace

ConnectionObject* ConnectionObject::fromDispatch(IUnknown* object) {
    if (!object) return nullptr;
    _Connection* connection = nullptr;
    if (FAILED(object->QueryInterface(__uuidof(_Connection), (void**)&connection)) || !connection) return nullptr;
    // The cast gives null for a _Connection implemented by another class. The reference from
    // QueryInterface is released before returning, so the result is borrowed and the caller's
    // object must outlive its use.
    ConnectionObject* ours = dynamic_cast<ConnectionObject*>(connection);
    connection->Release();
    return ours;
}

ConnectionObject::~ConnectionObject() { closeDatabase(); }

HRESULT ConnectionObject::Open(_bstr_t connectionString, _bstr_t, _bstr_t password, long) {
    if (database_) raiseError(adErrObjectOpen, L"Operation is not allowed when the object is open.");
    // An empty argument falls back on the text stored by PutConnectionString or by the last
    // successful Open.
    const std::wstring text = connectionString.length() ? bstrText(connectionString) : connectionString_;
    DatabaseRequest request;
    try {
        request = readDatabaseRequest(text);
    } catch (const ConnectionStringError& e) {
        raiseError(E_FAIL, wide(e.what()) + L" (connection string: " + connectionStringForMessage(text) + L")");
    }
    // Through ODBC the password argument of Open is the driver's PWD.
    if (request.like == LikeDialect::Ansi89 && password.length()) request.password = bstrText(password);

    const std::wstring& file = request.file;
    // The path is resolved from its GBK form, while the error messages keep the name as the
    // connection string gave it.
    const std::string linuxPath = vaelmor::resolveWindowsPath(vaelmor::wideToGbk(file));
    try {
        database_ = std::make_unique<SqliteDatabase>(linuxPath, request.like);
    } catch (const DatabaseOpenError& e) {
        // raiseError does not return, so no case falls through to the next. Only Other leaves the
        // switch, for the general message after it.
        switch (e.reason()) {
        case DatabaseOpenError::Reason::Missing: raiseError(E_FAIL, L"Could not find file '" + file + L"'.");
        case DatabaseOpenError::Reason::NotADatabase:
            raiseError(E_FAIL, L"Unrecognized database format '" + file + L"'.");
        case DatabaseOpenError::Reason::Damaged:
            raiseError(E_FAIL, L"The database '" + file + L"' is damaged and cannot be opened (" + wide(e.what()) +
                                   L").");
        case DatabaseOpenError::Reason::Other: break;
        }
        raiseError(E_FAIL, L"The database '" + file + L"' cannot be opened (" + wide(e.what()) + L").");
    }
    fileName_ = file;
    std::optional<PasswordVerifier> stored;
    try {
        // This needs database_ to be set already, because storedPassword goes through database().
        // Damage can first show here, as SQLite reads pages only when they are asked for.
        stored = storedPassword();
    } catch (const SqliteError& e) {
        closeDatabase();
        raiseError(E_FAIL, L"The database '" + file + L"' is damaged and cannot be opened (" + wide(e.what()) + L").");
    }
    // SQLite has no password of its own: a database given one with ALTER
    // DATABASE PASSWORD keeps a salted hash of it in a system table, and a
    // connection that does not give it is refused. It keeps out a wrong
    // password, not a reader of the file.
    if (stored && !verifyPassword(*stored, utf8(request.password))) {
        // Closing before raising returns the object to the closed state. Otherwise GetState would
        // report it open, and the next Open would be refused.
        closeDatabase();
        raiseError(E_FAIL, L"Not a valid password for the database '" + file + L"'.");
    }
    // Both values are stored only once the password has passed, so a failed Open leaves the
    // earlier connection string and provider in place.
    connectionString_ = text;
    provider_ = request.provider;
    return S_OK;
}

// Does nothing when already closed, so the destructor may follow Close. The order matters: the
// transaction ends first, then the recordsets are told, and the database goes last.
void ConnectionObject::closeDatabase() {
    if (!database_) return;
    if (transactionLevel_ > 0) {
        // What was not committed is not kept, as when Access closes.
        try {
            // One ROLLBACK ends the outer transaction and each savepoint inside it, whatever the
            // level. A failure is ignored so that the rest of the closing still takes place.
            database_->execute("ROLLBACK");
        } catch (const SqliteError&) {
        }
        transactionLevel_ = 0;
    }
    // The loop runs over a copy because a recordset may call detach while it is being told, and
    // erasing from the set in use would invalidate the iterator.
    const std::set<RecordsetObject*> open = recordsets_;
    for (RecordsetObject* recordset : open) recordset->connectionClosed();
    recordsets_.clear();
    tables_.clear();
    // -1 marks the listing as unread, so the tables of one file are not taken for those of the
    // next one opened.
    tablesVersion_ = -1;
    database_.reset();
}

HRESULT ConnectionObject::Close() {
    if (!database_) raiseClosed();
    closeDatabase();
    return S_OK;
}

void ConnectionObject::PutConnectionString(_bstr_t text) {
    if (database_) raiseError(adErrObjectOpen, L"Operation is not allowed when the object is open.");
    connectionString_ = bstrText(text);
}

void ConnectionObject::PutProvider(_bstr_t provider) {
    if (database_) raiseError(adErrObjectOpen, L"Operation is not allowed when the object is open.");
    provider_ = bstrText(provider);
}

// The gate to the open file for the other methods: it raises when the connection is closed. The
// reference holds only until closeDatabase destroys the object.
SqliteDatabase& ConnectionObject::database() {
    if (!database_) raiseClosed();
    return *database_;
}

void ConnectionObject::raiseDatabaseError(const SqliteError& error, const std::string& sql) {
    const std::string statement = statementForMessage(sql);
    // SQLite puts the primary code in the low byte of an extended one. SQLITE_BUSY_SNAPSHOT, 517,
    // is 2 * 256 + 5, so it is handled as SQLITE_BUSY, 5.
    const int primary = error.code() & 0xFF;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        raiseError(E_FAIL, L"The database '" + fileName_ + L"' is damaged (" + wide(error.what()) + L").");
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        raiseError(E_FAIL, L"The database '" + fileName_ + L"' is in use by another connection (" +
                               wide(error.what()) + L"). Statement: " + wide(statement));
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL)
        raiseError(E_FAIL, L"The database '" + fileName_ + L"' cannot be written (" + wide(error.what()) +
                               L"). Statement: " + wide(statement));
    raiseError(E_FAIL, wide(error.what()) + L". Statement: " + wide(statement));
}

// The statement must be bound but not yet stepped, since the first step is taken here and its row
// is the first one kept.
RowSet ConnectionObject::readRows(SqliteStatement& statement, long maxRows) {
    RowSet rows;
    // A kept statement learns of a change to its tables when it runs, and
    // is prepared again then: its columns are known after the first step.
    bool more = statement.step();
    const int count = statement.columnCount();
    for (int i = 0; i < count; ++i) {
        ColumnInfo column;
        column.name = statement.columnName(i);
        const std::string declared = statement.declaredType(i);
        // Without a declared type the column stays Unknown until the rows have been read;
        // typeOfValues settles it at the end.
        if (!declared.empty()) column.type = columnTypeFromDeclared(declared);
        column.baseTable = statement.originTable(i);
        column.baseColumn = statement.originColumn(i);
        // An expression has no origin table, so there is nothing to look up and the defaults of
        // ColumnInfo stay. They also stay when the lookup fails.
        if (!column.baseTable.empty()) {
            int notNull = 0, primaryKey = 0, autoIncrement = 0;
            if (sqlite3_table_column_metadata(database().handle(), "main", column.baseTable.c_str(),
                                              column.baseColumn.c_str(), nullptr, nullptr, &notNull, &primaryKey,
                                              &autoIncrement) == SQLITE_OK) {
                // SQLite does not report a counter as NOT NULL unless it was declared so, yet it
                // never holds a null; hence the second condition.
                column.nullable = !notNull && !autoIncrement;
                column.key = primaryKey != 0;
                column.autoIncrement = autoIncrement != 0;
            }
        }
        rows.columns.push_back(std::move(column));
    }
    for (; more; more = statement.step()) {
        std::vector<Cell> row;
        row.reserve((size_t)count);
        for (int i = 0; i < count; ++i) row.push_back(statement.column(i));
        rows.rows.push_back(std::move(row));
        // Tested after the row is added, so maxRows 1 gives one row and the statement is not
        // stepped again. With 0 the loop runs to the end.
        if (maxRows > 0 && (long)rows.rows.size() >= maxRows) break;
    }
    // This has to wait for the rows. When maxRows cut the reading short, only the rows read decide
    // the type.
    for (size_t i = 0; i < rows.columns.size(); ++i)
        if (rows.columns[i].type.type == JetType::Unknown) rows.columns[i].type = typeOfValues(rows.rows, i);
    return rows;
}

ConnectionObject::Outcome ConnectionObject::run(const std::string& accessSql, const std::vector<Cell>& parameters,
                                                long maxRows) {
    SqliteDatabase& db = database();
    // Counted after the check for an open database but before translation, so a statement that
    // fails to translate still counts.
    countStatement();
    Translation translation;
    try {
        translation = translateAccessSql(accessSql);
    } catch (const TranslationError& e) {
        raiseError(E_FAIL, L"The statement does not translate: " + wide(e.what()) + L". Statement: " +
                               wide(statementForMessage(accessSql)));
    }
    Outcome outcome;
    try {
        switch (translation.kind) {
        case Translation::Kind::Query: {
            KeptStatement statement(db, translation.sql);
            bindAll(*statement, parameters, accessSql);
            outcome.hasRows = true;
            outcome.rows = readRows(*statement, maxRows);
            return outcome;
        }
        case Translation::Kind::Action: {
            KeptStatement statement(db, translation.sql);
            bindAll(*statement, parameters, accessSql);
            // Stepping to the end carries the statement out; rows it may give are dropped.
            while (statement->step()) {
            }
            // SQLite keeps the count of the last INSERT, UPDATE or DELETE. Without the test, a
            // CREATE TABLE run after an UPDATE of 5 rows would report 5.
            outcome.affected = translation.changesRows ? db.changes() : 0;
            return outcome;
        }
        case Translation::Kind::SelectInto:
            return makeTable(translation.intoTable, translation.sql, parameters);
        case Translation::Kind::SetPassword:
            setPassword(translation.newPassword, translation.oldPassword);
            return outcome;
        }
    } catch (const SqliteError& e) {
        // SQLite errors from each kind of statement arrive here, including those makeTable and
        // setPassword rethrow after undoing their work. The message shows the Access text, not the
        // translated one.
        raiseDatabaseError(e, accessSql);
    }
    return outcome;
}

// SELECT ... INTO: the new table takes the Access types of the columns it
// is made from (a counter becomes a plain Long, as in Access), then the rows.
ConnectionObject::Outcome ConnectionObject::makeTable(const std::string& target, const std::string& select,
                                                      const std::vector<Cell>& parameters) {
    SqliteDatabase& db = database();
    Outcome outcome;
    // A savepoint works inside a transaction of the caller and outside one. Outside, it starts a
    // transaction, and the RELEASE commits it.
    db.execute("SAVEPOINT vaelmor_make_table");
    try {
        // Prepared only to learn the column names and declared types; it is never stepped, so it
        // needs no parameters.
        SqliteStatement query(db.handle(), select);
        std::string create = "CREATE TABLE " + bracketName(target) + " (";
        for (int i = 0; i < query.columnCount(); ++i) {
            create += (i ? ", " : "") + bracketName(query.columnName(i));
            const std::string declared = query.declaredType(i);
            const ColumnType type = columnTypeFromDeclared(declared);
            // A column without a usable type, such as an expression, is created with its name
            // alone. For a typed column followed by an expression, only the first gets a type
            // after its name.
            if (declared.empty() || type.type == JetType::Unknown) continue;
            create += ' ';
            create += canonicalDeclaredType(type);
            // With this collation, comparisons in the new table ignore the case of ASCII letters.
            if (isTextType(type.type)) create += " COLLATE NOCASE";
        }
        create += ")";
        db.execute(create);
        SqliteStatement insert(db.handle(), "INSERT INTO " + bracketName(target) + " " + select);
        // The INSERT puts no marks of its own before the SELECT, so the parameters keep their
        // numbers.
        bindAll(insert, parameters, select);
        while (insert.step()) {
        }
        outcome.affected = db.changes();
        db.execute("RELEASE vaelmor_make_table");
    } catch (...) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it.
        // Both statements above have been destroyed by now, as they were local to the try block.
        db.execute("ROLLBACK TO vaelmor_make_table");
        db.execute("RELEASE vaelmor_make_table");
        throw;
    }
    return outcome;
}

// The password record, or nothing when the database has no password. A
// record this code cannot read (the columns of another form, an unknown
// algorithm) comes back as a verifier that no password passes.
std::optional<PasswordVerifier> ConnectionObject::storedPassword() {
    SqliteDatabase& db = database();
    SqliteStatement exists(db.handle(), "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    // The name is compared without regard to case, as SQLite itself treats table names.
    exists.bind(1, Cell::ofText(kPasswordTable));
    exists.step();
    if (exists.column(0).integer == 0) return std::nullopt;
    SqliteStatement read(db.handle(), std::string("SELECT * FROM [") + kPasswordTable + "] LIMIT 1");
    // A table without a row counts as no password, just like a missing table.
    if (!read.step()) return std::nullopt;
    PasswordVerifier verifier;
    for (int i = 0; i < read.columnCount(); ++i) {
        const std::string name = read.columnName(i);
        const Cell value = read.column(i);
        // A value is taken only when both name and kind match, whatever the column order.
        // Otherwise the field keeps its default.
        if (name == "Algorithm" && value.kind == Cell::Kind::Text) verifier.algorithm = value.bytes;
        else if (name == "Iterations" && value.kind == Cell::Kind::Integer) verifier.iterations = (long)value.integer;
        else if (name == "Salt" && value.kind == Cell::Kind::Text) verifier.salt = value.bytes;
        else if (name == "Hash" && value.kind == Cell::Kind::Text) verifier.hash = value.bytes;
    }
    return verifier;
}

void ConnectionObject::setPassword(const std::string& newPassword, const std::string& oldPassword) {
    const std::optional<PasswordVerifier> stored = storedPassword();
    // As in Access, the old password must be given; a database without
    // one takes NULL (or an empty text) as the old password.
    if (stored ? !verifyPassword(*stored, oldPassword) : !oldPassword.empty())
        raiseError(E_FAIL, L"Not a valid password for the database '" + fileName_ + L"'.");
    PasswordVerifier verifier;
    // The hash is made before the savepoint opens, so a failure here leaves the stored record
    // untouched. An empty new password needs none.
    if (!newPassword.empty()) {
        try {
            verifier = makePasswordVerifier(newPassword);
        } catch (const std::runtime_error& e) {
            raiseError(E_FAIL, L"The password of the database '" + fileName_ + L"' cannot be set (" + wide(e.what()) +
                                   L").");
        }
    }
    SqliteDatabase& db = database();
    const std::string table = std::string("[") + kPasswordTable + "]";
    db.execute("SAVEPOINT vaelmor_password");
    try {
        // Made anew, so that a table of another form does not stay behind.
        db.execute("DROP TABLE IF EXISTS " + table);
        // With an empty new password the work ends at the DROP, which removes the password from
        // the database.
        if (!newPassword.empty()) {
            db.execute("CREATE TABLE " + table +
                       " ([Algorithm] VARCHAR(32), [Iterations] INT, [Salt] VARCHAR(64), [Hash] VARCHAR(64))");
            SqliteStatement insert(db.handle(), "INSERT INTO " + table +
                                                    " ([Algorithm], [Iterations], [Salt], [Hash]) VALUES (?, ?, ?, ?)");
            insert.bind(1, Cell::ofText(verifier.algorithm));
            insert.bind(2, Cell::ofInteger(verifier.iterations));
            insert.bind(3, Cell::ofText(verifier.salt));
            insert.bind(4, Cell::ofText(verifier.hash));
            // One step runs the whole INSERT. The statement is destroyed at the end of this block,
            // before the savepoint is released.
            insert.step();
        }
        db.execute("RELEASE vaelmor_password");
    } catch (...) {
        // Undoing the DROP as well brings the old password back, so a failure halfway does not
        // leave the database without one.
        db.execute("ROLLBACK TO vaelmor_password");
        db.execute("RELEASE vaelmor_password");
        throw;
    }
}

namespace {
// One count for the whole process, shared by its connections and not reset when one closes.
long long statementCount = 0;
}  // namespace

void countStatement() { ++statementCount; }
long long statementsRun() { return statementCount; }

_RecordsetPtr ConnectionObject::Execute(_bstr_t commandText, VARIANT* recordsAffected, long options) {
    // Called only for its check, so a closed connection raises before the command text is looked
    // at.
    database();
    const std::wstring text = bstrText(commandText);
    const std::string sql = commandSql(utf8(text), options == adOptionUnspecified ? (long)adCmdUnknown : options);
    Outcome outcome = run(sql, {});
    if (recordsAffected) {
        // Clearing first frees what the caller's VARIANT held, such as a string. A query stores 0
        // here, since only the other kinds set affected.
        VariantClear(recordsAffected);
        recordsAffected->vt = VT_I4;
        recordsAffected->lVal = outcome.affected;
    }
    // adOptionUnspecified is -1, which has the adExecuteNoRecords bit set too. Without the first
    // test, a call with no options would never get its recordset.
    if (options != adOptionUnspecified && (options & adExecuteNoRecords)) return nullptr;
    // A statement without rows still returns an object, a recordset in the closed state, so the
    // caller need not expect null here.
    if (!outcome.hasRows) return RecordsetObject::closed(this, text);
    return RecordsetObject::withRows(this, std::move(outcome.rows), text);
}

long ConnectionObject::BeginTrans() {
    SqliteDatabase& db = database();
    try {
        // SQLite does not nest BEGIN, so the deeper levels are savepoints named by their number:
        // the first call runs BEGIN, the second SAVEPOINT vaelmor_level_2.
        db.execute(transactionLevel_ == 0 ? "BEGIN" : "SAVEPOINT vaelmor_level_" + std::to_string(transactionLevel_ + 1));
    } catch (const SqliteError& e) {
        raiseDatabaseError(e, "BEGIN");
    }
    // Raised only after SQLite has accepted the statement, so the level matches the transactions
    // really open. The new level is the result, 1 for the outermost.
    return ++transactionLevel_;
}

HRESULT ConnectionObject::CommitTrans() {
    SqliteDatabase& db = database();
    if (transactionLevel_ == 0) raiseError((HRESULT)0x8004D00E, L"No transaction is active.");
    try {
        // At level 2 this releases vaelmor_level_2, and the changes join the outer transaction;
        // they reach the file only with the COMMIT at level 1.
        db.execute(transactionLevel_ == 1 ? "COMMIT" : "RELEASE vaelmor_level_" + std::to_string(transactionLevel_));
    } catch (const SqliteError& e) {
        raiseDatabaseError(e, "COMMIT");
    }
    // Not reached when the statement fails, so after a COMMIT refused as busy the transaction
    // still counts as open and can be committed again or rolled back.
    --transactionLevel_;
    return S_OK;
}

HRESULT ConnectionObject::RollbackTrans() {
    SqliteDatabase& db = database();
    if (transactionLevel_ == 0) raiseError((HRESULT)0x8004D00E, L"No transaction is active.");
    try {
        if (transactionLevel_ == 1) {
            db.execute("ROLLBACK");
        } else {
            const std::string name = "vaelmor_level_" + std::to_string(transactionLevel_);
            // Only the work since the matching BeginTrans is undone. The RELEASE then takes the
            // savepoint off the stack, so the same name can be used by the next BeginTrans at this
            // level.
            db.execute("ROLLBACK TO " + name);
            db.execute("RELEASE " + name);
        }
    } catch (const SqliteError& e) {
        raiseDatabaseError(e, "ROLLBACK");
    }
    --transactionLevel_;
    return S_OK;
}

}  // namespace vaelmor::ado
