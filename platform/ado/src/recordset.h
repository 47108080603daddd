// The ADO Recordset: the rows of a query, a table or a schema, read whole
// when opened, a current row, and — opened on one table with a lock other
// than read-only — adding, changing and deleting that table's rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com_object.h"
#include "row_set.h"

namespace vaelmor::ado {

class ConnectionObject;

class RecordsetObject final : public ComObject<_Recordset> {
public:
    RecordsetObject() = default;

    // A recordset of rows made elsewhere (a command, a schema), opened
    // forward-only and read-only unless said otherwise.
    static _RecordsetPtr withRows(ConnectionObject* connection, RowSet rows, const std::wstring& source,
                                  CursorTypeEnum cursor = adOpenForwardOnly);
    // A recordset that is closed, as a statement without rows gives.
    static _RecordsetPtr closed(ConnectionObject* connection, const std::wstring& source);

    HRESULT STDMETHODCALLTYPE Open(const _variant_t& Source, const _variant_t& ActiveConnection,
                                   CursorTypeEnum CursorType, LockTypeEnum LockType, long Options) override;
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE Requery(long Options) override;

    VARIANT_BOOL GetadoEOF() override;
    VARIANT_BOOL GetBOF() override;
    HRESULT STDMETHODCALLTYPE MoveFirst() override;
    HRESULT STDMETHODCALLTYPE MoveLast() override;
    HRESULT STDMETHODCALLTYPE MoveNext() override;
    HRESULT STDMETHODCALLTYPE MovePrevious() override;
    HRESULT STDMETHODCALLTYPE Move(long NumRecords, const _variant_t& Start) override;
    long GetRecordCount() override;
    long GetAbsolutePosition() override;
    void PutAbsolutePosition(long position) override;

    FieldsPtr GetFields() override;
    _variant_t GetCollect(const _variant_t& Index) override;
    void PutCollect(const _variant_t& Index, const _variant_t& value) override;

    HRESULT STDMETHODCALLTYPE AddNew(const _variant_t& FieldList, const _variant_t& Values) override;
    HRESULT STDMETHODCALLTYPE Update(const _variant_t& Fields, const _variant_t& Values) override;
    HRESULT STDMETHODCALLTYPE CancelUpdate() override;
    HRESULT STDMETHODCALLTYPE Delete(AffectEnum AffectRecords) override;

    long GetState() override { return open_ ? adStateOpen : adStateClosed; }
    EditModeEnum GetEditMode() override { return editMode_; }
    CursorTypeEnum GetCursorType() override { return cursorType_; }
    void PutCursorType(CursorTypeEnum type) override;
    LockTypeEnum GetLockType() override { return lockType_; }
    void PutLockType(LockTypeEnum type) override;
    CursorLocationEnum GetCursorLocation() override { return cursorLocation_; }
    void PutCursorLocation(CursorLocationEnum location) override { cursorLocation_ = location; }
    long GetMaxRecords() override { return maxRecords_; }
    void PutMaxRecords(long count) override;
    _variant_t GetActiveConnection() override;
    void PutActiveConnection(const _variant_t& connection) override;
    void PutRefActiveConnection(IDispatch* connection) override;
    _variant_t GetSource() override { return _variant_t(source_.c_str()); }
    void PutSource(_bstr_t source) override;

    // For the Field objects.
    const std::vector<ColumnInfo>& columns() const { return rows_.columns; }
    int columnIndex(const VARIANT& index) const;  // raises adErrItemNotFound
    Cell currentValue(int column) const;          // the edited value while editing
    Cell originalValue(int column) const;         // as read
    void setValue(int column, const VARIANT& value);
    bool updatable() const { return updatable_; }
    void requireOpen() const;

    // The connection went away: the recordset is closed with it.
    void connectionClosed();

private:
    ~RecordsetObject() override;

    void setConnection(ConnectionObject* connection);
    void take(RowSet rows, CursorTypeEnum cursor, LockTypeEnum lock);
    bool hasCurrentRow() const;
    void requireCurrentRow() const;
    void requireScrolling() const;
    void finishEdit();            // an implied Update before the cursor moves
    void assignLists(const VARIANT& fields, const VARIANT& values);
    void insertRow();
    void updateRow();
    int64_t locateRow(size_t row);  // rowid of a row read, by its values
    std::vector<Cell> readBack(int64_t rowid);
    std::string baseTable() const;

    ConnectionObject* connection_ = nullptr;  // holds a reference, or null
    RowSet rows_;
    std::wstring source_;
    std::string sql_;                          // what Requery runs again
    bool open_ = false;
    long position_ = 0;                        // -1 before the first row, size at the end
    bool currentDeleted_ = false;              // the current row was deleted; position_ is the next one
    CursorTypeEnum cursorType_ = adOpenForwardOnly;
    LockTypeEnum lockType_ = adLockReadOnly;
    CursorLocationEnum cursorLocation_ = adUseServer;
    long maxRecords_ = 0;
    bool updatable_ = false;
    EditModeEnum editMode_ = adEditNone;
    std::vector<std::optional<Cell>> edited_;  // values put since AddNew or the first change
};

}  // namespace vaelmor::ado
