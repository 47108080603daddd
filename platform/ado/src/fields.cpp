// Fields and Field; see fields.h.
#include "fields.h"

#include "com_object.h"
#include "recordset.h"
#include "variant_cells.h"

namespace vaelmor::ado {

namespace {

// Presents the columns of a recordset as ADO Fields and Field objects that store no values of
// their own. FieldsObject turns a name or number into a column position and hands out a new
// FieldObject for it; reads and writes of the value then go through checked() to the recordset's
// current row or pending edit. Both classes hold a reference on the recordset, so it lives at
// least as long as they do.
class FieldObject final : public ComObject<::Field> {
public:
    FieldObject(RecordsetObject* recordset, int column) : recordset_(recordset), column_(column) {
        recordset_->AddRef();
    }

    _bstr_t GetName() override { return _bstr_t(wide(info().name).c_str()); }
    _variant_t GetValue() override { return cellToVariant(recordset_->currentValue(checked()), info().type); }
    void PutValue(const _variant_t& value) override { recordset_->setValue(checked(), value); }
    DataTypeEnum GetType() override { return adoDataType(info().type.type); }
    long GetDefinedSize() override { return adoDefinedSize(info().type); }
    long GetActualSize() override {
        const Cell cell = recordset_->currentValue(checked());
        switch (cell.kind) {
        case Cell::Kind::Null: return 0;
        // Counted in wide characters, not in the bytes of the cell: "é" takes two bytes in UTF-8
        // but counts as 1.
        case Cell::Kind::Text: return (long)wide(cell.bytes).size();
        case Cell::Kind::Blob: return (long)cell.bytes.size();
        default: return adoDefinedSize(info().type);
        }
    }
    long GetAttributes() override {
        const ColumnInfo& c = info();
        long attributes = 0;
        if (c.nullable) attributes |= adFldIsNullable | adFldMayBeNull;
        if (isFixedLength(c.type.type)) attributes |= adFldFixed;
        if (isLongType(c.type.type)) attributes |= adFldLong;
        if (c.key) attributes |= adFldKeyColumn;
        // An auto-increment column of an updatable recordset gets neither of the two flags, in
        // line with setValue, which refuses to write it.
        if (recordset_->updatable() && !c.autoIncrement) attributes |= adFldUpdatable;
        else if (!recordset_->updatable()) attributes |= adFldUnknownUpdatable;
        return attributes;
    }
    unsigned char GetPrecision() override {
        switch (info().type.type) {
        case JetType::Byte: return 3;
        case JetType::SmallInt: return 5;
        case JetType::Long: return 10;
        case JetType::Single: return 7;
        case JetType::Double: return 15;
        case JetType::Currency: return 19;
        case JetType::Decimal: return (unsigned char)info().type.size;
        default: return 255;
        }
    }
    unsigned char GetNumericScale() override {
        if (info().type.type == JetType::Decimal) return (unsigned char)info().type.scale;
        if (info().type.type == JetType::Currency) return 4;
        return 255;
    }
    _variant_t GetOriginalValue() override {
        return cellToVariant(recordset_->originalValue(checked()), info().type);
    }
    // The rows are kept as they were read and are not fetched again here, so the underlying value
    // is the original one.
    _variant_t GetUnderlyingValue() override { return GetOriginalValue(); }

private:
    ~FieldObject() override { recordset_->Release(); }

    // A field taken before the recordset was closed names a column that
    // may be gone.
    int checked() const {
        recordset_->requireOpen();
        // An open recordset is not enough: it may have been closed and opened again with fewer
        // columns, and column_ would then index past the end.
        if (column_ >= (int)recordset_->columns().size()) raiseClosed();
        return column_;
    }
    const ColumnInfo& info() const { return recordset_->columns()[(size_t)checked()]; }

    RecordsetObject* recordset_;  // holds a reference
    int column_;                  // position of the column, from 0
};

class FieldsObject final : public ComObject<::Fields> {
public:
    explicit FieldsObject(RecordsetObject* recordset) : recordset_(recordset) { recordset_->AddRef(); }

    long GetCount() override { return (long)recordset_->columns().size(); }
    FieldPtr GetItem(const _variant_t& index) override {
        // With false the pointer takes over the reference the new object starts with and adds
        // none; true would leave one too many.
        return FieldPtr(new FieldObject(recordset_, recordset_->columnIndex(index)), false);
    }
    HRESULT STDMETHODCALLTYPE Refresh() override { return S_OK; }

private:
    ~FieldsObject() override { recordset_->Release(); }

    RecordsetObject* recordset_;  // holds a reference
};

}  // namespace

FieldsPtr makeFields(RecordsetObject* recordset) { return FieldsPtr(new FieldsObject(recordset), false); }

}  // namespace vaelmor::ado
