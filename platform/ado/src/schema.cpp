// Connection.OpenSchema: the tables of the database (adSchemaTables) and
// their columns (adSchemaColumns), as recordsets with the columns OLE DB
// names. Tables are listed by name in the order of the suite's code page,
// which for Chinese names is the order of their readings, as on the
// original platform.
#include <algorithm>
#include <cctype>

#include "connection.h"
#include "recordset.h"
#include "variant_cells.h"
#include "vaelmor/codepage.h"

namespace vaelmor::ado {

namespace {

// Turns SQLite's catalogue into in-memory row sets for OpenSchema, which picks one of two builders
// and wraps the result as a static recordset. Both builders walk the sorted listing from tables(),
// which is held in tables_ and stays valid for the schema version in tablesVersion_. Restriction
// strings, folded to lower case, narrow that walk, and an empty one filters nothing. Cells are
// written by position, so the row indices in each builder must follow the order in which its
// columns are pushed.
ColumnInfo column(const char* name, JetType type) {
    ColumnInfo info;
    info.name = name;
    info.type.type = type;
    if (type == JetType::Text) info.type.size = 255;
    return info;
}

std::string foldAscii(std::string s) {
    // The cast matters: bytes above 0x7F would otherwise reach tolower as negative values, for
    // which its behaviour is undefined.
    for (char& c : s) c = (char)std::tolower((unsigned char)c);
    return s;
}

// The restriction at position i of a VT_ARRAY of VARIANTs, as UTF-8; empty
// when there is none there.
std::string restriction(const VARIANT& restrictions, long i) {
    if (isMissing(restrictions) || !(restrictions.vt & VT_ARRAY) || !restrictions.parray) return "";
    // These starting values describe an empty array, so if neither bound can be read, the range
    // test below returns the empty text.
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(restrictions.parray, 1, &lo);
    SafeArrayGetUBound(restrictions.parray, 1, &hi);
    if (lo + i > hi) return "";
    // Counting starts at the array's own lower bound: with bounds 1 to 4, position 2 reads index
    // 3.
    LONG index = lo + i;
    VARIANT value;
    VariantInit(&value);
    // The element type is tested first, because SafeArrayGetElement writes an element of the
    // array's own type into the buffer, and only a VARIANT element fits this use of it.
    if ((restrictions.vt & VT_TYPEMASK) != VT_VARIANT ||
        FAILED(SafeArrayGetElement(restrictions.parray, &index, &value)))
        return "";
    const std::string text = utf8(variantText(value));
    // SafeArrayGetElement hands out a copy of the element, so it has to be released here once its
    // text is taken.
    VariantClear(&value);
    return text;
}

const char* tableType(const std::string& name, const std::string& kind) {
    // The kind is tested before the name, so a view is a VIEW even if its name starts like a
    // system table. "MSysObjects" as a table folds to "msysobjects" and becomes a SYSTEM TABLE.
    if (kind == "view") return "VIEW";
    const std::string folded = foldAscii(name);
    if (folded.rfind("msys", 0) == 0 || folded.rfind("sqlite_", 0) == 0) return "SYSTEM TABLE";
    return "TABLE";
}

// OLE DB's type numbers (DBTYPE_*) for the DATA_TYPE column.
long oledbType(JetType type) {
    // There is no default label, so a compiler can warn when a JetType is added and not listed;
    // Unknown leaves the switch for the number after it.
    switch (type) {
    case JetType::Text: case JetType::Memo: return 130;
    case JetType::Bit: return 11;
    case JetType::Byte: return 17;
    case JetType::SmallInt: return 2;
    case JetType::Long: return 3;
    case JetType::Single: return 4;
    case JetType::Double: return 5;
    case JetType::Decimal: return 131;
    case JetType::Currency: return 6;
    case JetType::DateTime: return 7;
    case JetType::Binary: case JetType::Image: return 128;
    case JetType::Guid: return 72;
    case JetType::Unknown: break;
    }
    return 12;
}

std::vector<SchemaTable> readTables(SqliteDatabase& db) {
    std::vector<SchemaTable> tables;
    KeptStatement list(db, "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view')");
    while (list->step()) {
        const std::string name = list->column(0).bytes, folded = foldAscii(name);
        // Both folded forms are computed once here: the folded name for the case-blind filters,
        // the folded GBK bytes as the sort key.
        tables.push_back({name, tableType(name, list->column(1).bytes), folded, foldAscii(vaelmor::utf8ToGbk(name))});
    }
    std::sort(tables.begin(), tables.end(), [](const SchemaTable& a, const SchemaTable& b) { return a.order < b.order; });
    return tables;
}

}  // namespace

RowSet ConnectionObject::tablesSchema(const VARIANT& restrictions) {
    RowSet rows;
    for (const char* name : {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE", "TABLE_GUID", "DESCRIPTION"})
        rows.columns.push_back(column(name, JetType::Text));
    rows.columns.push_back(column("TABLE_PROPID", JetType::Long));
    rows.columns.push_back(column("DATE_CREATED", JetType::DateTime));
    rows.columns.push_back(column("DATE_MODIFIED", JetType::DateTime));
    // Positions 2 and 3 are those of TABLE_NAME and TABLE_TYPE among the columns above. "ORDERS"
    // at position 2 folds to "orders" and so finds a table named Orders.
    const std::string onlyName = foldAscii(restriction(restrictions, 2));
    const std::string onlyType = foldAscii(restriction(restrictions, 3));
    // tables() returns a reference to tables_, so the loop body must not call it again: a reload
    // would replace the vector being walked.
    for (const SchemaTable& table : tables()) {
        if (!onlyName.empty() && table.folded != onlyName) continue;
        if (!onlyType.empty() && foldAscii(table.type) != onlyType) continue;
        std::vector<Cell> row(rows.columns.size());
        row[2] = Cell::ofText(table.name);
        row[3] = Cell::ofText(table.type);
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

RowSet ConnectionObject::columnsSchema(const VARIANT& restrictions) {
    RowSet rows;
    const std::pair<const char*, JetType> columns[] = {
        {"TABLE_CATALOG", JetType::Text},   {"TABLE_SCHEMA", JetType::Text},
        {"TABLE_NAME", JetType::Text},      {"COLUMN_NAME", JetType::Text},
        {"ORDINAL_POSITION", JetType::Long}, {"COLUMN_HASDEFAULT", JetType::Bit},
        {"COLUMN_DEFAULT", JetType::Text},  {"COLUMN_FLAGS", JetType::Long},
        {"IS_NULLABLE", JetType::Bit},      {"DATA_TYPE", JetType::SmallInt},
        {"CHARACTER_MAXIMUM_LENGTH", JetType::Long}, {"NUMERIC_PRECISION", JetType::SmallInt},
        {"NUMERIC_SCALE", JetType::SmallInt}, {"DESCRIPTION", JetType::Text},
    };
    for (auto [name, type] : columns) rows.columns.push_back(column(name, type));
    // Here position 3 restricts the column name, where in the listing of tables it restricts the
    // type.
    const std::string onlyTable = foldAscii(restriction(restrictions, 2));
    const std::string onlyColumn = foldAscii(restriction(restrictions, 3));
    SqliteDatabase& db = database();
    for (const SchemaTable& table : tables()) {
        if (!onlyTable.empty() && table.folded != onlyTable) continue;
        SqliteStatement info(db.handle(), "SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)");
        info.bind(1, Cell::ofText(table.name));
        while (info.step()) {
            const std::string name = info.column(1).bytes;
            if (!onlyColumn.empty() && foldAscii(name) != onlyColumn) continue;
            const ColumnType type = columnTypeFromDeclared(info.column(2).bytes);
            // SQLite gives the default as the SQL text of its expression, so a text default keeps
            // its quotes; Null means that none is declared.
            const Cell fallback = info.column(4);
            const bool nullable = info.column(3).integer == 0;
            // The bits add up: a nullable fixed-length column that is not a long type gets 0x10 |
            // 0x20 | 0x40 = 0x70.
            long flags = isFixedLength(type.type) ? 0x10 : 0;
            if (nullable) flags |= 0x20 | 0x40;
            if (isLongType(type.type)) flags |= 0x80;
            std::vector<Cell> row(rows.columns.size());
            row[2] = Cell::ofText(table.name);
            row[3] = Cell::ofText(name);
            // SQLite numbers columns from 0 and ORDINAL_POSITION from 1, so cid 0 is listed as 1.
            row[4] = Cell::ofInteger(info.column(0).integer + 1);
            // True is written as -1 in the Bit columns, as Access stores it.
            row[5] = Cell::ofInteger(fallback.isNull() ? 0 : -1);
            if (!fallback.isNull()) row[6] = Cell::ofText(fallback.bytes);
            row[7] = Cell::ofInteger(flags);
            row[8] = Cell::ofInteger(nullable ? -1 : 0);
            row[9] = Cell::ofInteger(oledbType(type.type));
            if (type.type == JetType::Text || type.type == JetType::Binary) row[10] = Cell::ofInteger(type.size);
            if (type.type == JetType::Memo || type.type == JetType::Image) row[10] = Cell::ofInteger(adoDefinedSize(type));
            if (type.type == JetType::Decimal) {
                // For a Decimal, size carries the precision, so it goes here and not into the
                // character length.
                row[11] = Cell::ofInteger(type.size);
                row[12] = Cell::ofInteger(type.scale);
            }
            rows.rows.push_back(std::move(row));
        }
    }
    return rows;
}

// SQLite moves the schema version on at every change of the schema, by
// any connection, and keeps its own copy of the schema by the same rule.
// Only inside a transaction that writes can a version come round again
// (a change rolled back, then another), so there the listing is read
// afresh and not kept.
const std::vector<SchemaTable>& ConnectionObject::tables() {
    SqliteDatabase& db = database();
    KeptStatement version(db, "PRAGMA schema_version");
    version->step();
    const int64_t now = version->column(0).integer;
    // For example, a change moves version 7 to 8 and is rolled back, and another change then gives
    // 8 again: a listing kept under 8 would show the wrong tables.
    const bool writing = sqlite3_txn_state(db.handle(), "main") == SQLITE_TXN_WRITE;
    if (writing || now != tablesVersion_) {
        // The list is read before the version is noted, so if reading throws, the old version
        // stays and the next call tries again.
        tables_ = readTables(db);
        tablesVersion_ = writing ? -1 : now;
    }
    return tables_;
}

_RecordsetPtr ConnectionObject::OpenSchema(SchemaEnum schema, const _variant_t& restrictions, const _variant_t&) {
    countStatement();
    database();
    RowSet rows;
    try {
        // Only SqliteError is caught below, so failures while reading the catalogue are reported
        // as database errors under the name OpenSchema.
        if (schema == adSchemaTables) rows = tablesSchema(restrictions);
        else if (schema == adSchemaColumns) rows = columnsSchema(restrictions);
        else raiseError(adErrFeatureNotAvailable, L"Object or provider is not capable of performing requested operation.");
    } catch (const SqliteError& e) {
        raiseDatabaseError(e, "OpenSchema");
    }
    return RecordsetObject::withRows(this, std::move(rows), L"", adOpenStatic);
}

}  // namespace vaelmor::ado
