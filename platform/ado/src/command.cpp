// The ADO Command with its Parameters, and the creatable classes: the
// program ids "ADODB.Connection", "ADODB.Recordset", "ADODB.Command" and
// "ADODB.Parameter" are registered with the COM library when the library
// is loaded. A command's "?" marks take the values of its parameters (or of
// the array given to Execute) as bound values, never as SQL text.
#include <cctype>
#include <list>
#include <vector>

#include "com_object.h"
#include "command_text.h"
#include "connection.h"
#include "recordset.h"
#include "variant_cells.h"
#include "vaelmor/comserver.h"

namespace vaelmor::ado {

namespace {

// Copying by length keeps text with embedded null characters whole; a _bstr_t without a string
// gives empty text.
std::wstring bstrText(const _bstr_t& text) {
    const wchar_t* w = (const wchar_t*)text;
    return w ? std::wstring(w, text.length()) : std::wstring();
}

// Types without a case here, such as adBigInt or the adEmpty of a fresh parameter, become Unknown.
JetType typeOfParameter(DataTypeEnum type) {
    switch (type) {
    case adChar: case adVarChar: case adLongVarChar: case adWChar: case adVarWChar: case adLongVarWChar:
    case adBSTR: return JetType::Text;
    case adBoolean: return JetType::Bit;
    case adUnsignedTinyInt: return JetType::Byte;
    case adSmallInt: return JetType::SmallInt;
    case adInteger: return JetType::Long;
    case adSingle: return JetType::Single;
    case adDouble: return JetType::Double;
    case adCurrency: return JetType::Currency;
    case adDate: case adDBDate: case adDBTime: case adDBTimeStamp: return JetType::DateTime;
    case adBinary: case adVarBinary: case adLongVarBinary: return JetType::Image;
    default: return JetType::Unknown;
    }
}

// Stores what the caller sets without checking one property against another: PutType does not
// convert a value already held. Type and value meet only when the command's parameterValues reads
// them during Execute.
class ParameterObject final : public ComObject<_Parameter> {
public:
    _bstr_t GetName() override { return _bstr_t(name_.c_str()); }
    void PutName(_bstr_t name) override { name_ = bstrText(name); }
    _variant_t GetValue() override { return value_; }
    void PutValue(const _variant_t& value) override { value_ = value; }
    DataTypeEnum GetType() override { return type_; }
    void PutType(DataTypeEnum type) override { type_ = type; }
    ParameterDirectionEnum GetDirection() override { return direction_; }
    void PutDirection(ParameterDirectionEnum direction) override { direction_ = direction; }
    long GetSize() override { return size_; }
    void PutSize(long size) override { size_ = size; }
    long GetAttributes() override { return attributes_; }
    void PutAttributes(long attributes) override { attributes_ = attributes; }

private:
    std::wstring name_;
    _variant_t value_;
    DataTypeEnum type_ = adEmpty;
    ParameterDirectionEnum direction_ = adParamInput;
    long size_ = 0;
    long attributes_ = 0;
};

// Keeps the parameters in the order they were appended, which is the order parameterValues lists
// their values in. The objects are shared, not copied, so a value changed after Append is the one
// the next Execute uses.
class ParametersObject final : public ComObject<::Parameters> {
public:
    long GetCount() override { return (long)items_.size(); }
    // find returns a position inside the list or throws, so the iterator never reaches the end.
    _ParameterPtr GetItem(const _variant_t& index) override { return *std::next(items_.begin(), (long)find(index)); }
    HRESULT STDMETHODCALLTYPE Append(IDispatch* object) override {
        // The smart pointer asks the object for _Parameter through QueryInterface and stays null
        // if the object is null or lacks that interface.
        _ParameterPtr parameter(object);
        if (!parameter) raiseError(adErrInvalidArgument, L"Only a Parameter object can be appended.");
        items_.push_back(parameter);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Delete(const _variant_t& index) override {
        items_.erase(std::next(items_.begin(), (long)find(index)));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Refresh() override { return S_OK; }

    const std::list<_ParameterPtr>& items() const { return items_; }

private:
    // Turns a name or a zero-based number into a list position. With three items, 2 gives the last
    // one and 3 raises adErrItemNotFound. Text is taken only as a name, so "0" does not select the
    // first item.
    size_t find(const VARIANT& index) const {
        if (index.vt == VT_BSTR) {
            std::wstring name = variantText(index);
            size_t i = 0;
            // Names match without regard to case, and if two parameters share a name, the one
            // appended first is found.
            for (auto it = items_.begin(); it != items_.end(); ++it, ++i) {
                std::wstring other = bstrText((*it)->GetName());
                if (other.size() != name.size()) continue;
                bool same = true;
                for (size_t k = 0; k < name.size() && same; ++k) same = std::towlower(name[k]) == std::towlower(other[k]);
                if (same) return i;
            }
        } else {
            VARIANT number;
            VariantInit(&number);
            // Converting to VT_I4 lets indexes of other numeric types work as well. An index that
            // does not convert ends in the same error as one out of range.
            if (SUCCEEDED(VariantChangeType(&number, &index, 0, VT_I4)) && number.lVal >= 0 &&
                number.lVal < (long)items_.size())
                return (size_t)number.lVal;
        }
        raiseError(adErrItemNotFound, L"Item cannot be found in the collection corresponding to the requested name or ordinal.");
    }

    // A list, as erasing from it never assigns one smart pointer to another.
    std::list<_ParameterPtr> items_;
};

// Setting the text or the parameters touches no database; Execute reads them afresh each time, so
// one command can run repeatedly with changed values.
class CommandObject final : public ComObject<_Command> {
public:
    CommandObject() : parameters_(new ParametersObject) {}

    _ConnectionPtr GetActiveConnection() override { return _ConnectionPtr(connection_); }
    void PutActiveConnection(const _variant_t& value) override {
        if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
            // Execute needs the ConnectionObject behind the interface, so a connection of another
            // kind is refused here rather than at the first run.
            ConnectionObject* connection = ConnectionObject::fromDispatch(value.punkVal);
            if (!connection) raiseNoConnection();
            connection_ = connection;
        } else if (value.vt == VT_BSTR) {
            ConnectionObject* connection = new ConnectionObject;
            // The false takes over the reference from new. If Open throws, hold frees the new
            // object and the command keeps its previous connection, as connection_ is assigned
            // only after Open succeeds.
            _ConnectionPtr hold(connection, false);
            connection->Open(_bstr_t(value.bstrVal), L"", L"", adOptionUnspecified);
            connection_ = hold;
        } else if (isMissing(value) || value.vt == VT_NULL) {
            // Detaches the command; Execute then raises adErrInvalidConnection until another
            // connection is set.
            connection_ = nullptr;
        } else {
            raiseNoConnection();
        }
    }
    void PutRefActiveConnection(_Connection* connection) override {
        // A null pointer passes this test and detaches the command.
        if (connection && !ConnectionObject::fromDispatch(connection)) raiseNoConnection();
        connection_ = connection;
    }
    _bstr_t GetCommandText() override { return _bstr_t(text_.c_str()); }
    void PutCommandText(_bstr_t text) override { text_ = bstrText(text); }
    CommandTypeEnum GetCommandType() override { return type_; }
    void PutCommandType(CommandTypeEnum type) override { type_ = type; }
    long GetCommandTimeout() override { return timeout_; }
    void PutCommandTimeout(long seconds) override { timeout_ = seconds; }
    VARIANT_BOOL GetPrepared() override { return prepared_; }
    void PutPrepared(VARIANT_BOOL prepared) override { prepared_ = prepared; }
    // Execute returns only after the statement has run, so there is no executing state to report.
    long GetState() override { return adStateClosed; }
    // The returned pointer adds its own reference, so a caller can keep the collection after the
    // command is gone.
    ParametersPtr GetParameters() override { return ParametersPtr(parameters_); }

    _RecordsetPtr Execute(VARIANT* recordsAffected, VARIANT* parameters, long options) override {
        ConnectionObject* connection = connection_ ? ConnectionObject::fromDispatch(connection_) : nullptr;
        // Checked on each run, since the connection may have been closed after it was assigned.
        if (!connection || connection->GetState() != adStateOpen) raiseNoConnection();
        const long kinds = adCmdText | adCmdTable | adCmdStoredProc | adCmdFile | adCmdTableDirect;
        // adOptionUnspecified is -1, with all bits set, so it must be ruled out before masking.
        // The mask drops execution flags: adCmdText with adExecuteNoRecords is 1 + 128 = 129,
        // which leaves 1. If no kind remains, the command's own type decides.
        long kind = options == adOptionUnspecified ? 0 : options & kinds;
        if (kind == 0) kind = type_;
        // The values are converted before anything runs, so one that raises an error here leaves
        // the database untouched.
        const std::vector<Cell> values = parameterValues(parameters);
        ConnectionObject::Outcome outcome = connection->run(commandSql(utf8(text_), kind), values);
        if (recordsAffected) {
            // The caller's variant may still own a string or an object, which must be released
            // before its type is overwritten.
            VariantClear(recordsAffected);
            recordsAffected->vt = VT_I4;
            recordsAffected->lVal = outcome.affected;
        }
        // The statement has already run and the count is reported; only the recordset is withheld.
        // Without the first test, -1 would match the flag and a call with default options would
        // return null.
        if (options != adOptionUnspecified && (options & adExecuteNoRecords)) return nullptr;
        // A statement without rows still yields a recordset object, in the closed state, so null
        // is returned only for adExecuteNoRecords.
        if (!outcome.hasRows) return RecordsetObject::closed(connection, text_);
        return RecordsetObject::withRows(connection, std::move(outcome.rows), text_);
    }

    _ParameterPtr CreateParameter(_bstr_t name, DataTypeEnum type, ParameterDirectionEnum direction, long size,
                                  const _variant_t& value) override {
        // The parameter is not added to the collection; the caller has to pass it to Append before
        // Execute sees it.
        _ParameterPtr parameter(new ParameterObject, false);
        parameter->PutName(name);
        parameter->PutType(type);
        parameter->PutDirection(direction);
        parameter->PutSize(size);
        // An omitted value leaves the parameter VT_EMPTY instead of storing the "parameter not
        // found" error code. VT_NULL is not missing and is stored.
        if (!isMissing(value)) parameter->PutValue(value);
        return parameter;
    }
    HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }

private:
    [[noreturn]] static void raiseNoConnection() {
        raiseError(adErrInvalidConnection,
                   L"The connection cannot be used to perform this operation. It is either closed or invalid in "
                   L"this context.");
    }

    // The values for the "?" marks: the array (or the one value) given to
    // Execute, else the input parameters of the collection.
    std::vector<Cell> parameterValues(const VARIANT* given) const {
        std::vector<Cell> values;
        // Values given to Execute replace the collection outright; the two are never merged. An
        // empty array therefore gives no values, even when parameters have been appended.
        if (given && !isMissing(*given)) {
            if ((given->vt & VT_ARRAY) && given->parray) {
                // These starting bounds make the loop run zero times if the real ones cannot be
                // read. Counting from the array's own lower bound means that bounds of 1 to 3 give
                // three values.
                LONG lo = 0, hi = -1;
                SafeArrayGetLBound(given->parray, 1, &lo);
                SafeArrayGetUBound(given->parray, 1, &hi);
                for (LONG i = lo; i <= hi; ++i) {
                    VARIANT element;
                    VariantInit(&element);
                    SafeArrayGetElement(given->parray, &i, &element);
                    values.push_back(variantToCell(element, ColumnType{}, ""));
                    // SafeArrayGetElement hands out a copy, which has to be freed in each round.
                    VariantClear(&element);
                }
            } else {
                values.push_back(variantToCell(*given, ColumnType{}, ""));
            }
            return values;
        }
        for (const _ParameterPtr& p : parameters_->items()) {
            // Output parameters and return values take up no "?" mark: with an input, a return
            // value and another input, the second mark gets the third parameter. Input/output
            // parameters are included.
            if (p->GetDirection() == adParamOutput || p->GetDirection() == adParamReturnValue) continue;
            ColumnType type;
            type.type = typeOfParameter(p->GetType());
            values.push_back(variantToCell(p->GetValue(), type, utf8(bstrText(p->GetName()))));
        }
        return values;
    }

    _ConnectionPtr connection_;
    std::wstring text_;
    CommandTypeEnum type_ = adCmdUnknown;
    long timeout_ = 30;
    VARIANT_BOOL prepared_ = VARIANT_FALSE;
    ParametersObject* parameters_;
    // Takes over the creator's reference and so keeps the raw pointer above valid for the
    // command's lifetime. It must be declared after parameters_, because members are initialized
    // in order of declaration.
    ParametersPtr parametersHold_{parameters_, false};
};

// The new object starts with one reference, which passes to whoever receives the pointer.
template <class Object, class Interface>
IUnknown* create() {
    return static_cast<Interface*>(new Object);
}

}  // namespace

}  // namespace vaelmor::ado

bool vaelmor::ado::registerAdoClasses() {
    // The static makes registration happen once, even with calls from several threads; later calls
    // just return the stored result.
    static const bool registered = [] {
        using namespace vaelmor::ado;
        vaelmor::com::registerClass(L"ADODB.Connection", __uuidof(Connection), create<ConnectionObject, _Connection>);
        vaelmor::com::registerClass(L"ADODB.Recordset", __uuidof(Recordset), create<RecordsetObject, _Recordset>);
        vaelmor::com::registerClass(L"ADODB.Command", __uuidof(Command), create<CommandObject, _Command>);
        vaelmor::com::registerClass(L"ADODB.Parameter", __uuidof(Parameter), create<ParameterObject, _Parameter>);
        return true;
    }();
    return registered;
}
