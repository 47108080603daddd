// The ADO object model as the suite calls it: Connection, Recordset,
// Command, Fields, Field, Parameters and Parameter, with the smart pointers
// _ConnectionPtr, _RecordsetPtr, _CommandPtr, FieldsPtr, FieldPtr,
// ParametersPtr and _ParameterPtr. The objects are created by class id or
// program id ("ADODB.Connection") and serve Access databases (.mdb), which
// are stored as SQLite files (.db) and read through Jet's SQL dialect.
//
// As with the original library, every failure throws _com_error; its
// Description() names the database file or the statement. The EOF property
// is called adoEOF (and EndOfFile), since EOF is a macro of the C library.
#pragma once

#include "adodb_enums.h"
#include "adodb_property.h"
#include "comdef.h"

struct _Connection;
struct _Recordset;
struct _Command;
struct Fields;
struct Field;
struct _Parameter;
struct Parameters;
// The creatable classes, named for __uuidof.
struct Connection;
struct Recordset;
struct Command;
struct Parameter;

VAELMOR_DECLARE_UUID(Connection, 0x00000514, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4);
VAELMOR_DECLARE_UUID(Recordset, 0x00000535, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4);
VAELMOR_DECLARE_UUID(Command, 0x00000507, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4);
VAELMOR_DECLARE_UUID(Parameter, 0x0000050B, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4);
VAELMOR_DECLARE_UUID(_Connection, 0x00000550, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4);
VAELMOR_DECLARE_UUID(_Recordset, 0x00000556, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4);
VAELMOR_DECLARE_UUID(_Command, 0x00000986, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4);
VAELMOR_DECLARE_UUID(Fields, 0x00000564, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4);
VAELMOR_DECLARE_UUID(Field, 0x00000569, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4);
VAELMOR_DECLARE_UUID(_Parameter, 0x0000050C, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4);
VAELMOR_DECLARE_UUID(Parameters, 0x0000050D, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4);

_COM_SMARTPTR_TYPEDEF(_Connection, __uuidof(_Connection));
_COM_SMARTPTR_TYPEDEF(_Recordset, __uuidof(_Recordset));
_COM_SMARTPTR_TYPEDEF(_Command, __uuidof(_Command));
_COM_SMARTPTR_TYPEDEF(Fields, __uuidof(Fields));
_COM_SMARTPTR_TYPEDEF(Field, __uuidof(Field));
_COM_SMARTPTR_TYPEDEF(_Parameter, __uuidof(_Parameter));
_COM_SMARTPTR_TYPEDEF(Parameters, __uuidof(Parameters));

// One column of a recordset. Its value is that of the recordset's current
// row, read when asked for.
struct Field : public IDispatch {
    virtual _bstr_t GetName() = 0;
    virtual _variant_t GetValue() = 0;
    virtual void PutValue(const _variant_t& value) = 0;
    virtual DataTypeEnum GetType() = 0;
    virtual long GetDefinedSize() = 0;
    virtual long GetActualSize() = 0;
    virtual long GetAttributes() = 0;
    virtual unsigned char GetPrecision() = 0;
    virtual unsigned char GetNumericScale() = 0;
    virtual _variant_t GetOriginalValue() = 0;
    virtual _variant_t GetUnderlyingValue() = 0;

    vaelmor::ado::ReadProperty<Field, _bstr_t, &Field::GetName> Name{this};
    vaelmor::ado::Property<Field, _variant_t, &Field::GetValue, const _variant_t&, &Field::PutValue> Value{this};
    vaelmor::ado::ReadProperty<Field, DataTypeEnum, &Field::GetType> Type{this};
    vaelmor::ado::ReadProperty<Field, long, &Field::GetDefinedSize> DefinedSize{this};
    vaelmor::ado::ReadProperty<Field, long, &Field::GetActualSize> ActualSize{this};
    vaelmor::ado::ReadProperty<Field, long, &Field::GetAttributes> Attributes{this};
    vaelmor::ado::ReadProperty<Field, unsigned char, &Field::GetPrecision> Precision{this};
    vaelmor::ado::ReadProperty<Field, unsigned char, &Field::GetNumericScale> NumericScale{this};
    vaelmor::ado::ReadProperty<Field, _variant_t, &Field::GetOriginalValue> OriginalValue{this};
    vaelmor::ado::ReadProperty<Field, _variant_t, &Field::GetUnderlyingValue> UnderlyingValue{this};

protected:
    Field() = default;
    ~Field() = default;
};

// The columns of a recordset, by position (from 0) or by name (without
// regard to case).
struct Fields : public IDispatch {
    virtual long GetCount() = 0;
    virtual FieldPtr GetItem(const _variant_t& index) = 0;
    virtual HRESULT Refresh() = 0;

    vaelmor::ado::ReadProperty<Fields, long, &Fields::GetCount> Count{this};
    vaelmor::ado::IndexedProperty<Fields, FieldPtr, &Fields::GetItem> Item{this};

protected:
    Fields() = default;
    ~Fields() = default;
};

// A value for a "?" of a command's statement.
struct _Parameter : public IDispatch {
    virtual _bstr_t GetName() = 0;
    virtual void PutName(_bstr_t name) = 0;
    virtual _variant_t GetValue() = 0;
    virtual void PutValue(const _variant_t& value) = 0;
    virtual DataTypeEnum GetType() = 0;
    virtual void PutType(DataTypeEnum type) = 0;
    virtual ParameterDirectionEnum GetDirection() = 0;
    virtual void PutDirection(ParameterDirectionEnum direction) = 0;
    virtual long GetSize() = 0;
    virtual void PutSize(long size) = 0;
    virtual long GetAttributes() = 0;
    virtual void PutAttributes(long attributes) = 0;

    vaelmor::ado::Property<_Parameter, _bstr_t, &_Parameter::GetName, _bstr_t, &_Parameter::PutName> Name{this};
    vaelmor::ado::Property<_Parameter, _variant_t, &_Parameter::GetValue, const _variant_t&, &_Parameter::PutValue>
        Value{this};
    vaelmor::ado::Property<_Parameter, DataTypeEnum, &_Parameter::GetType, DataTypeEnum, &_Parameter::PutType>
        Type{this};
    vaelmor::ado::Property<_Parameter, ParameterDirectionEnum, &_Parameter::GetDirection, ParameterDirectionEnum,
                           &_Parameter::PutDirection>
        Direction{this};
    vaelmor::ado::Property<_Parameter, long, &_Parameter::GetSize, long, &_Parameter::PutSize> Size{this};
    vaelmor::ado::Property<_Parameter, long, &_Parameter::GetAttributes, long, &_Parameter::PutAttributes>
        Attributes{this};

protected:
    _Parameter() = default;
    ~_Parameter() = default;
};

struct Parameters : public IDispatch {
    virtual long GetCount() = 0;
    virtual _ParameterPtr GetItem(const _variant_t& index) = 0;
    virtual HRESULT Append(IDispatch* object) = 0;
    virtual HRESULT Delete(const _variant_t& index) = 0;
    virtual HRESULT Refresh() = 0;

    vaelmor::ado::ReadProperty<Parameters, long, &Parameters::GetCount> Count{this};
    vaelmor::ado::IndexedProperty<Parameters, _ParameterPtr, &Parameters::GetItem> Item{this};

protected:
    Parameters() = default;
    ~Parameters() = default;
};

// The rows of a query, a table or a schema, read whole when opened, with a
// current row. Opened with a lock other than adLockReadOnly on one table,
// it also adds, changes and deletes rows of that table.
struct _Recordset : public IDispatch {
    virtual HRESULT Open(const _variant_t& Source = vtMissing, const _variant_t& ActiveConnection = vtMissing,
                         CursorTypeEnum CursorType = adOpenUnspecified, LockTypeEnum LockType = adLockUnspecified,
                         long Options = adCmdUnspecified) = 0;
    virtual HRESULT Close() = 0;
    virtual HRESULT Requery(long Options = adOptionUnspecified) = 0;

    virtual VARIANT_BOOL GetadoEOF() = 0;
    VARIANT_BOOL GetEndOfFile() { return GetadoEOF(); }
    virtual VARIANT_BOOL GetBOF() = 0;
    virtual HRESULT MoveFirst() = 0;
    virtual HRESULT MoveLast() = 0;
    virtual HRESULT MoveNext() = 0;
    virtual HRESULT MovePrevious() = 0;
    virtual HRESULT Move(long NumRecords, const _variant_t& Start = vtMissing) = 0;
    // -1 for a forward-only recordset, as the original reports.
    virtual long GetRecordCount() = 0;
    virtual long GetAbsolutePosition() = 0;
    virtual void PutAbsolutePosition(long position) = 0;

    virtual FieldsPtr GetFields() = 0;
    virtual _variant_t GetCollect(const _variant_t& Index) = 0;
    virtual void PutCollect(const _variant_t& Index, const _variant_t& value) = 0;

    virtual HRESULT AddNew(const _variant_t& FieldList = vtMissing, const _variant_t& Values = vtMissing) = 0;
    virtual HRESULT Update(const _variant_t& Fields = vtMissing, const _variant_t& Values = vtMissing) = 0;
    virtual HRESULT CancelUpdate() = 0;
    virtual HRESULT Delete(AffectEnum AffectRecords = adAffectCurrent) = 0;

    virtual long GetState() = 0;
    virtual EditModeEnum GetEditMode() = 0;
    virtual CursorTypeEnum GetCursorType() = 0;
    virtual void PutCursorType(CursorTypeEnum type) = 0;
    virtual LockTypeEnum GetLockType() = 0;
    virtual void PutLockType(LockTypeEnum type) = 0;
    virtual CursorLocationEnum GetCursorLocation() = 0;
    virtual void PutCursorLocation(CursorLocationEnum location) = 0;
    virtual long GetMaxRecords() = 0;
    virtual void PutMaxRecords(long count) = 0;
    virtual _variant_t GetActiveConnection() = 0;
    virtual void PutActiveConnection(const _variant_t& connection) = 0;
    virtual void PutRefActiveConnection(IDispatch* connection) = 0;
    virtual _variant_t GetSource() = 0;
    virtual void PutSource(_bstr_t source) = 0;

    vaelmor::ado::ReadProperty<_Recordset, VARIANT_BOOL, &_Recordset::GetadoEOF> adoEOF{this};
    vaelmor::ado::ReadProperty<_Recordset, VARIANT_BOOL, &_Recordset::GetadoEOF> EndOfFile{this};
    vaelmor::ado::ReadProperty<_Recordset, VARIANT_BOOL, &_Recordset::GetBOF> BOF{this};
    vaelmor::ado::ReadProperty<_Recordset, long, &_Recordset::GetRecordCount> RecordCount{this};
    vaelmor::ado::ReadProperty<_Recordset, FieldsPtr, &_Recordset::GetFields> Fields{this};
    vaelmor::ado::IndexedProperty<_Recordset, _variant_t, &_Recordset::GetCollect, &_Recordset::PutCollect> Collect{
        this};
    vaelmor::ado::ReadProperty<_Recordset, long, &_Recordset::GetState> State{this};
    vaelmor::ado::ReadProperty<_Recordset, EditModeEnum, &_Recordset::GetEditMode> EditMode{this};
    vaelmor::ado::Property<_Recordset, long, &_Recordset::GetAbsolutePosition, long, &_Recordset::PutAbsolutePosition>
        AbsolutePosition{this};
    vaelmor::ado::Property<_Recordset, CursorTypeEnum, &_Recordset::GetCursorType, CursorTypeEnum,
                           &_Recordset::PutCursorType>
        CursorType{this};
    vaelmor::ado::Property<_Recordset, LockTypeEnum, &_Recordset::GetLockType, LockTypeEnum, &_Recordset::PutLockType>
        LockType{this};
    vaelmor::ado::Property<_Recordset, CursorLocationEnum, &_Recordset::GetCursorLocation, CursorLocationEnum,
                           &_Recordset::PutCursorLocation>
        CursorLocation{this};
    vaelmor::ado::Property<_Recordset, long, &_Recordset::GetMaxRecords, long, &_Recordset::PutMaxRecords>
        MaxRecords{this};
    vaelmor::ado::Property<_Recordset, _variant_t, &_Recordset::GetActiveConnection, IDispatch*,
                           &_Recordset::PutRefActiveConnection>
        ActiveConnection{this};
    vaelmor::ado::Property<_Recordset, _variant_t, &_Recordset::GetSource, _bstr_t, &_Recordset::PutSource> Source{
        this};

protected:
    _Recordset() = default;
    ~_Recordset() = default;
};

// A statement to run on a connection, with the values of its "?" marks.
struct _Command : public IDispatch {
    virtual _ConnectionPtr GetActiveConnection() = 0;
    virtual void PutActiveConnection(const _variant_t& connection) = 0;
    virtual void PutRefActiveConnection(_Connection* connection) = 0;
    virtual _bstr_t GetCommandText() = 0;
    virtual void PutCommandText(_bstr_t text) = 0;
    virtual CommandTypeEnum GetCommandType() = 0;
    virtual void PutCommandType(CommandTypeEnum type) = 0;
    virtual long GetCommandTimeout() = 0;
    virtual void PutCommandTimeout(long seconds) = 0;
    virtual VARIANT_BOOL GetPrepared() = 0;
    virtual void PutPrepared(VARIANT_BOOL prepared) = 0;
    virtual long GetState() = 0;
    virtual ParametersPtr GetParameters() = 0;

    virtual _RecordsetPtr Execute(VARIANT* RecordsAffected = nullptr, VARIANT* Parameters = nullptr,
                                  long Options = adCmdUnspecified) = 0;
    virtual _ParameterPtr CreateParameter(_bstr_t Name, DataTypeEnum Type, ParameterDirectionEnum Direction,
                                          long Size, const _variant_t& Value = vtMissing) = 0;
    virtual HRESULT Cancel() = 0;

    vaelmor::ado::Property<_Command, _ConnectionPtr, &_Command::GetActiveConnection, _Connection*,
                           &_Command::PutRefActiveConnection>
        ActiveConnection{this};
    vaelmor::ado::Property<_Command, _bstr_t, &_Command::GetCommandText, _bstr_t, &_Command::PutCommandText>
        CommandText{this};
    vaelmor::ado::Property<_Command, CommandTypeEnum, &_Command::GetCommandType, CommandTypeEnum,
                           &_Command::PutCommandType>
        CommandType{this};
    vaelmor::ado::Property<_Command, long, &_Command::GetCommandTimeout, long, &_Command::PutCommandTimeout>
        CommandTimeout{this};
    vaelmor::ado::Property<_Command, VARIANT_BOOL, &_Command::GetPrepared, VARIANT_BOOL, &_Command::PutPrepared>
        Prepared{this};
    vaelmor::ado::ReadProperty<_Command, long, &_Command::GetState> State{this};
    vaelmor::ado::ReadProperty<_Command, ParametersPtr, &_Command::GetParameters> Parameters{this};

protected:
    _Command() = default;
    ~_Command() = default;
};

// A connection to one database file, opened with the connection string of
// the Access ODBC driver or of the Jet provider:
//   DRIVER={Microsoft Access Driver (*.mdb)};DBQ=c:\data\plane.mdb;UID=sa;PWD=
//   Provider=Microsoft.Jet.OLEDB.4.0;Data Source=plane.mdb;Jet OLEDB:Database Password=x
// A missing file is not created: Open fails, as Access does.
struct _Connection : public IDispatch {
    virtual HRESULT Open(_bstr_t ConnectionString = L"", _bstr_t UserID = L"", _bstr_t Password = L"",
                         long Options = adOptionUnspecified) = 0;
    virtual HRESULT Close() = 0;
    // Runs one statement; rows come back in an open recordset, other
    // statements give a closed one (none with adExecuteNoRecords).
    virtual _RecordsetPtr Execute(_bstr_t CommandText, VARIANT* RecordsAffected = nullptr,
                                  long Options = adOptionUnspecified) = 0;
    // Nested transactions are savepoints; the result is the new level.
    virtual long BeginTrans() = 0;
    virtual HRESULT CommitTrans() = 0;
    virtual HRESULT RollbackTrans() = 0;
    // adSchemaTables: TABLE_NAME and TABLE_TYPE ("TABLE", "VIEW", "SYSTEM
    // TABLE"); adSchemaColumns: the columns of every table.
    virtual _RecordsetPtr OpenSchema(SchemaEnum Schema, const _variant_t& Restrictions = vtMissing,
                                     const _variant_t& SchemaID = vtMissing) = 0;
    virtual HRESULT Cancel() = 0;

    virtual long GetState() = 0;
    virtual _bstr_t GetConnectionString() = 0;
    virtual void PutConnectionString(_bstr_t text) = 0;
    virtual long GetConnectionTimeout() = 0;
    virtual void PutConnectionTimeout(long seconds) = 0;
    virtual long GetCommandTimeout() = 0;
    virtual void PutCommandTimeout(long seconds) = 0;
    virtual CursorLocationEnum GetCursorLocation() = 0;
    virtual void PutCursorLocation(CursorLocationEnum location) = 0;
    virtual ConnectModeEnum GetMode() = 0;
    virtual void PutMode(ConnectModeEnum mode) = 0;
    virtual _bstr_t GetProvider() = 0;
    virtual void PutProvider(_bstr_t provider) = 0;
    virtual _bstr_t GetVersion() = 0;
    virtual _bstr_t GetDefaultDatabase() = 0;

    vaelmor::ado::ReadProperty<_Connection, long, &_Connection::GetState> State{this};
    vaelmor::ado::Property<_Connection, _bstr_t, &_Connection::GetConnectionString, _bstr_t,
                           &_Connection::PutConnectionString>
        ConnectionString{this};
    vaelmor::ado::Property<_Connection, long, &_Connection::GetConnectionTimeout, long,
                           &_Connection::PutConnectionTimeout>
        ConnectionTimeout{this};
    vaelmor::ado::Property<_Connection, long, &_Connection::GetCommandTimeout, long, &_Connection::PutCommandTimeout>
        CommandTimeout{this};
    vaelmor::ado::Property<_Connection, CursorLocationEnum, &_Connection::GetCursorLocation, CursorLocationEnum,
                           &_Connection::PutCursorLocation>
        CursorLocation{this};
    vaelmor::ado::Property<_Connection, ConnectModeEnum, &_Connection::GetMode, ConnectModeEnum, &_Connection::PutMode>
        Mode{this};
    vaelmor::ado::Property<_Connection, _bstr_t, &_Connection::GetProvider, _bstr_t, &_Connection::PutProvider>
        Provider{this};
    vaelmor::ado::ReadProperty<_Connection, _bstr_t, &_Connection::GetVersion> Version{this};
    vaelmor::ado::ReadProperty<_Connection, _bstr_t, &_Connection::GetDefaultDatabase> DefaultDatabase{this};

protected:
    _Connection() = default;
    ~_Connection() = default;
};

namespace vaelmor::ado {
// Registers the classes with the COM library ("ADODB.Connection",
// "ADODB.Recordset", "ADODB.Command", "ADODB.Parameter"). Every file that
// includes this header calls it once at start-up, so that a module using
// ADO only through CreateInstance still loads and registers the library.
bool registerAdoClasses();
inline const bool adoClassesRegistered = registerAdoClasses();
// How many statements and schema reads the provider has run in this
// process, by any connection, command or recordset (a failed one counted
// as well), so that
// benchmarks can say how often a calculation goes to the database.
long long statementsRun();
}  // namespace vaelmor::ado

// For callers that write ADODB::_ConnectionPtr, as a namespaced import does.
namespace ADODB {
using ::_Command;
using ::_CommandPtr;
using ::_Connection;
using ::_ConnectionPtr;
using ::_Parameter;
using ::_ParameterPtr;
using ::_Recordset;
using ::_RecordsetPtr;
using ::Command;
using ::Connection;
using ::Field;
using ::FieldPtr;
using ::Fields;
using ::FieldsPtr;
using ::Parameter;
using ::Parameters;
using ::ParametersPtr;
using ::Recordset;
}  // namespace ADODB
