// The ADO Recordset; see recordset.h. Rows are read whole when the
// recordset opens, as the suite reads every result whole anyway. Changes go
// to the one table the columns come from; a row read earlier is found again
// by the values it was read with, as ADO's optimistic update does.
#include "recordset.h"

#include <cctype>

#include "access_tokenizer.h"
#include "command_text.h"
#include "connection.h"
#include "fields.h"
#include "variant_cells.h"

namespace vaelmor::ado {

namespace {

// Keeps a query result in memory as rows_ and moves position_ over it, while changes gather in
// edited_ and go to SQLite one row at a time. Open, Requery and withRows fill the state through
// take(); Close and connectionClosed empty it. setValue starts or extends an edit, Update sends it
// through insertRow or updateRow, which also refresh the kept rows, and a move saves a pending
// edit first. position_ runs from -1, before the first row, to the row count, after the last;
// currentDeleted_ tells that the row under the cursor was just deleted.
std::string foldAscii(std::string s) {
    for (char& c : s) c = (char)std::tolower((unsigned char)c);
    return s;
}

[[noreturn]] void raiseNotUpdatable() {
    raiseError(adErrFeatureNotAvailable,
               L"Current Recordset does not support updating. This may be a limitation of the provider, "
               L"or of the selected locktype.");
}

[[noreturn]] void raiseOpen() { raiseError(adErrObjectOpen, L"Operation is not allowed when the object is open."); }

[[noreturn]] void raiseNoConnection() {
    raiseError(adErrInvalidConnection,
               L"The connection cannot be used to perform this operation. It is either closed or invalid in this "
               L"context.");
}

// The bounds start as an empty range, so nothing is read when they cannot be had. The array must
// have one dimension and VARIANT elements. The elements are copies which the caller has to release
// with VariantClear, as assignLists does.
std::vector<VARIANT> arrayElements(const VARIANT& value) {
    std::vector<VARIANT> out;
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(value.parray, 1, &lo);
    SafeArrayGetUBound(value.parray, 1, &hi);
    for (LONG i = lo; i <= hi; ++i) {
        VARIANT element;
        VariantInit(&element);
        SafeArrayGetElement(value.parray, &i, &element);
        out.push_back(element);
    }
    return out;
}

}  // namespace

_RecordsetPtr RecordsetObject::withRows(ConnectionObject* connection, RowSet rows, const std::wstring& source,
                                        CursorTypeEnum cursor) {
    RecordsetObject* recordset = new RecordsetObject;
    // Takes over the reference the new object starts with. This comes before the calls below, so
    // that an exception in one of them releases the recordset.
    _RecordsetPtr result(recordset, false);
    recordset->setConnection(connection);
    recordset->source_ = source;
    // sql_ stays empty on this path, so Requery leaves these rows as they are, and the read-only
    // lock makes updatable_ false.
    recordset->take(std::move(rows), cursor, adLockReadOnly);
    return result;
}

_RecordsetPtr RecordsetObject::closed(ConnectionObject* connection, const std::wstring& source) {
    RecordsetObject* recordset = new RecordsetObject;
    _RecordsetPtr result(recordset, false);
    recordset->setConnection(connection);
    recordset->source_ = source;
    return result;
}

RecordsetObject::~RecordsetObject() {
    if (!connection_) return;
    // Detaching comes first: Release may destroy the connection, and it could not be called after
    // that.
    connection_->detach(this);
    connection_->Release();
}

void RecordsetObject::setConnection(ConnectionObject* connection) {
    // Setting the connection already in use is accepted even while the recordset is open; a
    // different one raises.
    if (connection == connection_) return;
    if (open_) raiseOpen();
    if (connection) connection->AddRef();
    if (connection_) connection_->Release();
    connection_ = connection;
}

void RecordsetObject::PutActiveConnection(const _variant_t& value) {
    if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
        ConnectionObject* connection = ConnectionObject::fromDispatch(value.punkVal);
        if (!connection) raiseNoConnection();
        return setConnection(connection);
    }
    if (value.vt == VT_BSTR) {
        // A connection string: the recordset opens a connection of its own.
        ConnectionObject* connection = new ConnectionObject;
        // Owns the new connection until setConnection has added a reference of its own, and
        // releases it when Open raises.
        _ConnectionPtr hold(connection, false);
        connection->Open(_bstr_t(value.bstrVal), L"", L"", adOptionUnspecified);
        return setConnection(connection);
    }
    if (isMissing(value) || value.vt == VT_NULL) return setConnection(nullptr);
    raiseNoConnection();
}

void RecordsetObject::PutRefActiveConnection(IDispatch* connection) {
    if (!connection) return setConnection(nullptr);
    ConnectionObject* ours = ConnectionObject::fromDispatch(connection);
    if (!ours) raiseNoConnection();
    setConnection(ours);
}

_variant_t RecordsetObject::GetActiveConnection() {
    if (!connection_) return _variant_t();
    return _variant_t(static_cast<IDispatch*>(connection_), true);
}

void RecordsetObject::PutCursorType(CursorTypeEnum type) {
    if (open_) raiseOpen();
    cursorType_ = type;
}

void RecordsetObject::PutLockType(LockTypeEnum type) {
    if (open_) raiseOpen();
    lockType_ = type;
}

void RecordsetObject::PutMaxRecords(long count) {
    if (open_) raiseOpen();
    maxRecords_ = count;
}

void RecordsetObject::PutSource(_bstr_t source) {
    if (open_) raiseOpen();
    const wchar_t* w = (const wchar_t*)source;
    source_ = w ? std::wstring(w, source.length()) : L"";
}

// Names the one table that changes can go to, or gives "", which makes take() treat the recordset
// as not updatable. A join gives "", as does a column without a base table. So does a base column
// selected twice, as in "SELECT a, a AS b FROM t": both copies could be edited, and one statement
// would have to set the same column to two values.
std::string RecordsetObject::baseTable() const {
    const auto& columns = rows_.columns;
    if (columns.empty() || columns[0].baseTable.empty()) return "";
    std::vector<std::string> seen;
    for (const ColumnInfo& c : columns) {
        if (foldAscii(c.baseTable) != foldAscii(columns[0].baseTable)) return "";
        for (const std::string& s : seen)
            if (s == foldAscii(c.baseColumn)) return "";
        seen.push_back(foldAscii(c.baseColumn));
    }
    return columns[0].baseTable;
}

void RecordsetObject::take(RowSet rows, CursorTypeEnum cursor, LockTypeEnum lock) {
    rows_ = std::move(rows);
    cursorType_ = cursor == adOpenUnspecified ? adOpenForwardOnly : cursor;
    lockType_ = lock == adLockUnspecified ? adLockReadOnly : lock;
    position_ = 0;
    currentDeleted_ = false;
    editMode_ = adEditNone;
    edited_.clear();
    // Worked out after rows_ and lockType_ are set, since it depends on both.
    updatable_ = lockType_ != adLockReadOnly && !baseTable().empty();
    open_ = true;
    if (connection_) connection_->attach(this);
}

HRESULT RecordsetObject::Open(const _variant_t& source, const _variant_t& activeConnection, CursorTypeEnum cursor,
                              LockTypeEnum lock, long options) {
    if (open_) raiseOpen();
    if (!isMissing(activeConnection)) PutActiveConnection(activeConnection);
    if (!connection_ || connection_->GetState() != adStateOpen) raiseNoConnection();
    if (!isMissing(source)) {
        _Command* command = nullptr;
        if ((source.vt == VT_DISPATCH || source.vt == VT_UNKNOWN) && source.punkVal &&
            SUCCEEDED(source.punkVal->QueryInterface(__uuidof(_Command), (void**)&command)) && command) {
            _bstr_t text = command->GetCommandText();
            // The command's own type counts only when the caller gave no option.
            if (options == adCmdUnspecified) options = command->GetCommandType();
            command->Release();
            const wchar_t* w = (const wchar_t*)text;
            source_ = w ? std::wstring(w, text.length()) : L"";
        } else {
            source_ = variantText(source);
        }
    }
    // An unspecified argument keeps what PutCursorType or PutLockType set before. If that is
    // unspecified too, take() falls back to forward-only and read-only.
    if (cursor != adOpenUnspecified) cursorType_ = cursor;
    if (lock != adLockUnspecified) lockType_ = lock;
    // Kept as a member because Requery runs the same text again.
    sql_ = commandSql(utf8(source_), options);
    ConnectionObject::Outcome outcome = connection_->run(sql_, {}, maxRecords_);
    // A statement without rows runs and leaves the recordset closed.
    if (!outcome.hasRows) return S_OK;
    take(std::move(outcome.rows), cursorType_, lockType_);
    return S_OK;
}

HRESULT RecordsetObject::Requery(long) {
    requireOpen();
    if (sql_.empty()) return S_OK;
    // A pending edit is dropped here and not saved, unlike on a move.
    editMode_ = adEditNone;
    ConnectionObject::Outcome outcome = connection_->run(sql_, {}, maxRecords_);
    open_ = false;
    take(std::move(outcome.rows), cursorType_, lockType_);
    return S_OK;
}

HRESULT RecordsetObject::Close() {
    requireOpen();
    // A pending edit must be settled with Update or CancelUpdate before closing; it is neither
    // saved nor dropped silently.
    if (editMode_ != adEditNone) raiseError(adErrIllegalOperation, L"Operation is not allowed in this context.");
    open_ = false;
    rows_ = RowSet();
    if (connection_) connection_->detach(this);
    return S_OK;
}

// Ends the recordset without the checks of Close: it raises nothing, drops a pending edit and does
// not call detach.
void RecordsetObject::connectionClosed() {
    open_ = false;
    rows_ = RowSet();
    editMode_ = adEditNone;
    edited_.clear();
}

void RecordsetObject::requireOpen() const {
    if (!open_) raiseClosed();
}

// ---- the cursor -------------------------------------------------------------

bool RecordsetObject::hasCurrentRow() const {
    // The flag is needed besides the range test: after Delete position_ already names the
    // following row, which must not pass for the current one before a move.
    return open_ && !currentDeleted_ && position_ >= 0 && position_ < (long)rows_.rows.size();
}

void RecordsetObject::requireCurrentRow() const {
    requireOpen();
    if (!hasCurrentRow()) raiseNoCurrentRow();
}

void RecordsetObject::requireScrolling() const {
    if (cursorType_ == adOpenForwardOnly) raiseError((HRESULT)0x80040E24, L"Rowset does not support fetching backward.");
}

void RecordsetObject::finishEdit() {
    // When the save raises, the move that called this stops before it changes position_, and the
    // edit stays pending.
    if (editMode_ != adEditNone) Update(vtMissing, vtMissing);
}

VARIANT_BOOL RecordsetObject::GetadoEOF() {
    requireOpen();
    // In an empty recordset position_ and the row count are both 0, so this is true, and GetBOF is
    // true as well by its own test for no rows. After Delete both are false until the cursor
    // moves.
    return !currentDeleted_ && position_ >= (long)rows_.rows.size() ? VARIANT_TRUE : VARIANT_FALSE;
}

VARIANT_BOOL RecordsetObject::GetBOF() {
    requireOpen();
    return !currentDeleted_ && (position_ < 0 || rows_.rows.empty()) ? VARIANT_TRUE : VARIANT_FALSE;
}

HRESULT RecordsetObject::MoveNext() {
    requireOpen();
    finishEdit();
    if (currentDeleted_) {
        // The row after the deleted one has already moved up to position_, so clearing the flag is
        // the whole step; counting up as well would skip a row.
        currentDeleted_ = false;
        return S_OK;
    }
    if (position_ >= (long)rows_.rows.size()) raiseNoCurrentRow();
    ++position_;
    return S_OK;
}

HRESULT RecordsetObject::MovePrevious() {
    requireOpen();
    requireScrolling();
    finishEdit();
    if (currentDeleted_) {
        currentDeleted_ = false;
        // Here the step is needed: the row before the deleted one kept its place, one below
        // position_.
        --position_;
        return S_OK;
    }
    if (position_ < 0 || rows_.rows.empty()) raiseNoCurrentRow();
    --position_;
    return S_OK;
}

HRESULT RecordsetObject::MoveFirst() {
    requireOpen();
    finishEdit();
    if (rows_.rows.empty()) raiseNoCurrentRow();
    position_ = 0;
    currentDeleted_ = false;
    return S_OK;
}

HRESULT RecordsetObject::MoveLast() {
    requireOpen();
    finishEdit();
    if (rows_.rows.empty()) raiseNoCurrentRow();
    position_ = (long)rows_.rows.size() - 1;
    currentDeleted_ = false;
    return S_OK;
}

HRESULT RecordsetObject::Move(long count, const _variant_t&) {
    requireOpen();
    if (count < 0) requireScrolling();
    finishEdit();
    const long size = (long)rows_.rows.size();
    if ((count > 0 && GetadoEOF()) || (count < 0 && GetBOF())) raiseNoCurrentRow();
    long target = position_ + count;
    // With rows A, B, C and B deleted, position_ is 1 and names C. Move(1) first gives 2 and is
    // corrected to 1, which is C; Move(-1) gives 0, which is A, and needs no correction.
    if (currentDeleted_ && count > 0) target -= 1;
    currentDeleted_ = false;
    // A move too far stops just before the first or just after the last row, where GetBOF or
    // GetadoEOF is true; only a further move in the same direction raises.
    position_ = target < 0 ? -1 : target > size ? size : target;
    return S_OK;
}

long RecordsetObject::GetRecordCount() {
    requireOpen();
    // ADO reports -1 where a cursor cannot tell the count, so a forward-only recordset does the
    // same although its rows are all in memory.
    return cursorType_ == adOpenForwardOnly ? -1 : (long)rows_.rows.size();
}

long RecordsetObject::GetAbsolutePosition() {
    requireOpen();
    if (cursorType_ == adOpenForwardOnly || currentDeleted_) return adPosUnknown;
    // An empty recordset is at both ends; with this test first it reports adPosBOF.
    if (GetBOF()) return adPosBOF;
    if (GetadoEOF()) return adPosEOF;
    return position_ + 1;
}

void RecordsetObject::PutAbsolutePosition(long position) {
    requireOpen();
    requireScrolling();
    if (position < 1 || position > (long)rows_.rows.size())
        raiseError(adErrInvalidArgument,
                   L"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
    // The save must come before position_ is set, because insertRow puts the cursor on the row it
    // appends.
    finishEdit();
    position_ = position - 1;
    currentDeleted_ = false;
}

// ---- values -------------------------------------------------------------------

FieldsPtr RecordsetObject::GetFields() { return makeFields(this); }

int RecordsetObject::columnIndex(const VARIANT& index) const {
    const VARIANT* v = &index;
    while (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal) v = v->pvarVal;
    const int count = (int)rows_.columns.size();
    // Text is taken as a name and never as a number, so "0" looks for a column called 0. ASCII
    // case does not count, and of several columns with the same name the first is found.
    if (v->vt == VT_BSTR) {
        const std::string name = foldAscii(utf8(variantText(*v)));
        for (int i = 0; i < count; ++i)
            if (foldAscii(rows_.columns[(size_t)i].name) == name) return i;
    } else if (!isMissing(*v) && v->vt != VT_NULL) {
        VARIANT number;
        VariantInit(&number);
        // Other types are converted to a position from 0; a negative one, one past the last column
        // or a value that does not convert ends in the error below.
        if (SUCCEEDED(VariantChangeType(&number, v, 0, VT_I4)) && number.lVal >= 0 && number.lVal < count)
            return (int)number.lVal;
    }
    raiseError(adErrItemNotFound, L"Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

Cell RecordsetObject::currentValue(int column) const {
    requireOpen();
    // A new row has nothing stored behind it, so a column not yet set reads as null. A default of
    // the table shows only after insertRow has read the row back.
    if (editMode_ == adEditAdd) return edited_[(size_t)column].value_or(Cell::null());
    requireCurrentRow();
    if (editMode_ == adEditInProgress && edited_[(size_t)column]) return *edited_[(size_t)column];
    return rows_.rows[(size_t)position_][(size_t)column];
}

Cell RecordsetObject::originalValue(int column) const {
    requireOpen();
    if (editMode_ == adEditAdd) return Cell::null();
    requireCurrentRow();
    // Edits are held in edited_ and leave rows_ alone until Update, so this is still the value as
    // it was read.
    return rows_.rows[(size_t)position_][(size_t)column];
}

void RecordsetObject::setValue(int column, const VARIANT& value) {
    requireOpen();
    if (!updatable_) raiseNotUpdatable();
    const ColumnInfo& info = rows_.columns[(size_t)column];
    if (info.autoIncrement) raiseError(E_FAIL, L"Field '" + wide(info.name) + L"' cannot be updated.");
    // Converted before the edit mode changes, so that a value which raises here does not start an
    // edit.
    Cell cell = variantToCell(value, info.type, info.name);
    if (editMode_ == adEditNone) {
        requireCurrentRow();
        editMode_ = adEditInProgress;
        // One slot for each column; an empty slot means not set, which differs from a slot holding
        // a null cell.
        edited_.assign(rows_.columns.size(), std::nullopt);
    }
    edited_[(size_t)column] = std::move(cell);
}

_variant_t RecordsetObject::GetCollect(const _variant_t& index) {
    requireOpen();
    const int column = columnIndex(index);
    return cellToVariant(currentValue(column), rows_.columns[(size_t)column].type);
}

void RecordsetObject::PutCollect(const _variant_t& index, const _variant_t& value) {
    requireOpen();
    setValue(columnIndex(index), value);
}

// ---- changes ------------------------------------------------------------------

void RecordsetObject::assignLists(const VARIANT& fields, const VARIANT& values) {
    if ((fields.vt & VT_ARRAY) && (values.vt & VT_ARRAY)) {
        std::vector<VARIANT> names = arrayElements(fields), given = arrayElements(values);
        for (size_t i = 0; i < names.size(); ++i) {
            // With three names and two values the third column stays unset; surplus values are
            // ignored.
            if (i < given.size()) setValue(columnIndex(names[i]), given[i]);
        }
        for (VARIANT& v : names) VariantClear(&v);
        for (VARIANT& v : given) VariantClear(&v);
        return;
    }
    setValue(columnIndex(fields), values);
}

HRESULT RecordsetObject::AddNew(const _variant_t& fieldList, const _variant_t& values) {
    requireOpen();
    if (!updatable_) raiseNotUpdatable();
    // Saves an edit of the current row first, as the new row reuses edited_.
    finishEdit();
    editMode_ = adEditAdd;
    edited_.assign(rows_.columns.size(), std::nullopt);
    if (!isMissing(fieldList)) {
        assignLists(fieldList, values);
        // A row given with its values is stored at once; without a field list it waits for Update
        // or for a move.
        Update(vtMissing, vtMissing);
    }
    return S_OK;
}

HRESULT RecordsetObject::Update(const _variant_t& fields, const _variant_t& values) {
    requireOpen();
    if (!isMissing(fields)) assignLists(fields, values);
    if (editMode_ == adEditNone) return S_OK;
    if (editMode_ == adEditAdd) insertRow();
    else updateRow();
    // Reached only when the row was written. An exception from insertRow or updateRow leaves the
    // mode and the values in place, so the caller can correct them or call CancelUpdate.
    editMode_ = adEditNone;
    edited_.clear();
    return S_OK;
}

HRESULT RecordsetObject::CancelUpdate() {
    requireOpen();
    // Neither rows_ nor position_ was touched by the edit, so dropping it brings back the old
    // values, and after AddNew the row that was current before.
    editMode_ = adEditNone;
    edited_.clear();
    return S_OK;
}

// Fetches the row again because the stored values can differ from those sent: counters, defaults
// and SQLite's type affinity come in on the way. The cells are in the order of rows_.columns. The
// result is empty when the rowid is not found, so callers compare its size with the column count.
std::vector<Cell> RecordsetObject::readBack(int64_t rowid) {
    std::string sql = "SELECT ";
    for (size_t i = 0; i < rows_.columns.size(); ++i) sql += (i ? ", " : "") + bracketName(rows_.columns[i].baseColumn);
    sql += " FROM " + bracketName(baseTable()) + " WHERE rowid = ?";
    SqliteStatement read(connection_->database().handle(), sql);
    read.bind(1, Cell::ofInteger(rowid));
    std::vector<Cell> row;
    if (read.step())
        for (int i = 0; i < read.columnCount(); ++i) row.push_back(read.column(i));
    return row;
}

// The comparison uses IS because "=" is never true for NULL, and COLLATE BINARY because a NOCASE
// column would otherwise take "abc" for "ABC". The values bound come from rows_ and not from
// edited_, so a pending edit does not disturb the search.
int64_t RecordsetObject::locateRow(size_t index) {
    std::string sql = "SELECT rowid FROM " + bracketName(baseTable()) + " WHERE ";
    for (size_t i = 0; i < rows_.columns.size(); ++i)
        sql += (i ? " AND " : "") + bracketName(rows_.columns[i].baseColumn) + " IS ? COLLATE BINARY";
    sql += " LIMIT 1";
    try {
        SqliteStatement find(connection_->database().handle(), sql);
        for (size_t i = 0; i < rows_.columns.size(); ++i) find.bind((int)i + 1, rows_.rows[index][i]);
        if (find.step()) return find.column(0).integer;
    } catch (const SqliteError& e) {
        connection_->raiseDatabaseError(e, sql);
    }
    raiseError((HRESULT)0x80040E38, L"Row cannot be located for updating. Some values may have been changed since it was last read.");
}

void RecordsetObject::insertRow() {
    std::string names, marks;
    std::vector<Cell> values;
    for (size_t i = 0; i < rows_.columns.size(); ++i) {
        // A column not set is left out of the statement and not sent as null, so that the table's
        // default or counter applies.
        if (!edited_[i]) continue;
        names += (names.empty() ? "" : ", ") + bracketName(rows_.columns[i].baseColumn);
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(*edited_[i]);
    }
    const std::string table = bracketName(baseTable());
    // SQLite takes no empty column list, so a row without any value needs this form.
    const std::string sql = values.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                           : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    std::vector<Cell> row;
    try {
        SqliteStatement insert(connection_->database().handle(), sql);
        for (size_t i = 0; i < values.size(); ++i) insert.bind((int)i + 1, values[i]);
        insert.step();
        row = readBack(connection_->database().lastInsertRowid());
    } catch (const SqliteError& e) {
        connection_->raiseDatabaseError(e, sql);
    }
    // When the row could not be read back, the values that were sent stand in for it, with null
    // for the others, so that each row keeps one cell per column.
    if (row.size() != rows_.columns.size()) {
        row.clear();
        for (const auto& v : edited_) row.push_back(v.value_or(Cell::null()));
    }
    rows_.rows.push_back(std::move(row));
    // The new row goes to the end and becomes current, whatever order the query asked for.
    position_ = (long)rows_.rows.size() - 1;
    currentDeleted_ = false;
}

void RecordsetObject::updateRow() {
    requireCurrentRow();
    // Comes before the update, so a row that was changed or removed in the meantime raises before
    // anything is written.
    const int64_t rowid = locateRow((size_t)position_);
    std::string sql = "UPDATE " + bracketName(baseTable()) + " SET ";
    std::vector<Cell> values;
    for (size_t i = 0; i < rows_.columns.size(); ++i) {
        if (!edited_[i]) continue;
        sql += (values.empty() ? "" : ", ") + bracketName(rows_.columns[i].baseColumn) + " = ?";
        values.push_back(*edited_[i]);
    }
    if (values.empty()) return;
    sql += " WHERE rowid = ?";
    try {
        SqliteStatement update(connection_->database().handle(), sql);
        for (size_t i = 0; i < values.size(); ++i) update.bind((int)i + 1, values[i]);
        // The mark for the rowid follows those of the values: with two changed columns they take 1
        // and 2 and the rowid 3.
        update.bind((int)values.size() + 1, Cell::ofInteger(rowid));
        update.step();
        std::vector<Cell> row = readBack(rowid);
        if (row.size() == rows_.columns.size()) rows_.rows[(size_t)position_] = std::move(row);
    } catch (const SqliteError& e) {
        connection_->raiseDatabaseError(e, sql);
    }
}

HRESULT RecordsetObject::Delete(AffectEnum affect) {
    requireOpen();
    if (affect != adAffectCurrent)
        raiseError(adErrFeatureNotAvailable, L"Object or provider is not capable of performing requested operation.");
    if (!updatable_) raiseNotUpdatable();
    // The row begun by AddNew is not in the table yet, so only the edit is dropped, and the row
    // that was current before stays undeleted.
    if (editMode_ == adEditAdd) {
        editMode_ = adEditNone;
        edited_.clear();
        return S_OK;
    }
    requireCurrentRow();
    const int64_t rowid = locateRow((size_t)position_);
    const std::string sql = "DELETE FROM " + bracketName(baseTable()) + " WHERE rowid = ?";
    try {
        SqliteStatement remove(connection_->database().handle(), sql);
        remove.bind(1, Cell::ofInteger(rowid));
        remove.step();
    } catch (const SqliteError& e) {
        connection_->raiseDatabaseError(e, sql);
    }
    // Done after the statement has succeeded, so a failed delete leaves the rows in memory as they
    // were. The rows behind move up by one: after deleting index 1 of three, the former index 2 is
    // at 1. When the last row goes, position_ equals the new row count.
    rows_.rows.erase(rows_.rows.begin() + position_);
    editMode_ = adEditNone;
    edited_.clear();
    currentDeleted_ = true;
    return S_OK;
}

}  // namespace vaelmor::ado
