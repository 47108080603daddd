// The Access column types; see jet_types.h.
#include "jet_types.h"

#include <cctype>
#include <cstdlib>

namespace vaelmor::ado {

namespace {

// Translates column types between the words of Access SQL, the declared type kept in SQLite, and
// the codes and sizes ADO reports. Type words go through kTypeWords to a ColumnType,
// canonicalDeclaredType gives the text for the schema, and columnTypeFromDeclared reads such a
// text back through the same table, with a fallback for words the table lacks. The two directions
// must agree: a text written for a known type has to lead to the same JetType again. The functions
// share no state but the constant table.
struct TypeWord {
    const char* word;    // upper case
    const char* second;  // second word of a two-word type, or null
    JetType type;
    bool counter;
};

// Jet's type names and their synonyms. The two-word forms come first so
// that "DOUBLE PRECISION" is not read as "DOUBLE" followed by a stray word.
const TypeWord kTypeWords[] = {
    {"DOUBLE", "PRECISION", JetType::Double, false},
    {"CHARACTER", "VARYING", JetType::Text, false},
    {"CHAR", "VARYING", JetType::Text, false},
    {"NATIONAL", "CHARACTER", JetType::Text, false},
    {"NATIONAL", "CHAR", JetType::Text, false},
    {"TEXT", nullptr, JetType::Text, false},
    {"VARCHAR", nullptr, JetType::Text, false},
    {"NVARCHAR", nullptr, JetType::Text, false},
    {"CHAR", nullptr, JetType::Text, false},
    {"NCHAR", nullptr, JetType::Text, false},
    {"CHARACTER", nullptr, JetType::Text, false},
    {"STRING", nullptr, JetType::Text, false},
    {"ALPHANUMERIC", nullptr, JetType::Text, false},
    {"MEMO", nullptr, JetType::Memo, false},
    {"LONGTEXT", nullptr, JetType::Memo, false},
    {"LONGCHAR", nullptr, JetType::Memo, false},
    {"NOTE", nullptr, JetType::Memo, false},
    {"NTEXT", nullptr, JetType::Memo, false},
    {"BIT", nullptr, JetType::Bit, false},
    {"BOOLEAN", nullptr, JetType::Bit, false},
    {"LOGICAL", nullptr, JetType::Bit, false},
    {"LOGICAL1", nullptr, JetType::Bit, false},
    {"YESNO", nullptr, JetType::Bit, false},
    {"BYTE", nullptr, JetType::Byte, false},
    {"INTEGER1", nullptr, JetType::Byte, false},
    {"TINYINT", nullptr, JetType::Byte, false},
    {"SMALLINT", nullptr, JetType::SmallInt, false},
    {"SHORT", nullptr, JetType::SmallInt, false},
    {"INTEGER2", nullptr, JetType::SmallInt, false},
    {"INTEGER", nullptr, JetType::Long, false},
    {"INT", nullptr, JetType::Long, false},
    {"LONG", nullptr, JetType::Long, false},
    {"INTEGER4", nullptr, JetType::Long, false},
    {"COUNTER", nullptr, JetType::Long, true},
    {"AUTOINCREMENT", nullptr, JetType::Long, true},
    {"IDENTITY", nullptr, JetType::Long, true},
    {"REAL", nullptr, JetType::Single, false},
    {"SINGLE", nullptr, JetType::Single, false},
    {"FLOAT4", nullptr, JetType::Single, false},
    {"IEEESINGLE", nullptr, JetType::Single, false},
    {"FLOAT", nullptr, JetType::Double, false},
    {"DOUBLE", nullptr, JetType::Double, false},
    {"FLOAT8", nullptr, JetType::Double, false},
    {"IEEEDOUBLE", nullptr, JetType::Double, false},
    {"NUMBER", nullptr, JetType::Double, false},
    {"NUMERIC", nullptr, JetType::Double, false},
    {"DECIMAL", nullptr, JetType::Decimal, false},
    {"DEC", nullptr, JetType::Decimal, false},
    {"CURRENCY", nullptr, JetType::Currency, false},
    {"MONEY", nullptr, JetType::Currency, false},
    {"DATETIME", nullptr, JetType::DateTime, false},
    {"DATE", nullptr, JetType::DateTime, false},
    {"TIME", nullptr, JetType::DateTime, false},
    {"TIMESTAMP", nullptr, JetType::DateTime, false},
    {"BINARY", nullptr, JetType::Binary, false},
    {"VARBINARY", nullptr, JetType::Binary, false},
    {"IMAGE", nullptr, JetType::Image, false},
    {"LONGBINARY", nullptr, JetType::Image, false},
    {"GENERAL", nullptr, JetType::Image, false},
    {"OLEOBJECT", nullptr, JetType::Image, false},
    {"UNIQUEIDENTIFIER", nullptr, JetType::Guid, false},
    {"GUID", nullptr, JetType::Guid, false},
};

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = (char)std::toupper((unsigned char)c);
    return out;
}

// The first matching entry wins, so the order of the table decides: "DOUBLE", "PRECISION" meets
// the pair entry, while "DOUBLE", "NOT" fails it and reaches the one-word entry further down.
// *usedSecond then tells the caller whether the second word was part of the type. It is set only
// on a match.
const TypeWord* findTypeWord(std::string_view first, std::string_view second, bool* usedSecond) {
    const std::string a = upper(first), b = upper(second);
    for (const TypeWord& w : kTypeWords) {
        if (a != w.word) continue;
        // An entry with a second word needs both, so "NATIONAL" alone finds nothing.
        if (w.second && b != w.second) continue;
        *usedSecond = w.second != nullptr;
        return &w;
    }
    return nullptr;
}

}  // namespace

bool accessTypeFromWords(std::string_view first, std::string_view second, bool* usedSecond,
                         ColumnType* out) {
    const TypeWord* w = findTypeWord(first, second, usedSecond);
    // *out is untouched on a miss; columnTypeFromDeclared relies on that when it goes on with its
    // fallback.
    if (!w) return false;
    *out = ColumnType{w->type, 0, 0, w->counter};
    // The sizes set here are defaults for a type written without one: TEXT alone becomes
    // VARCHAR(255). columnTypeFromDeclared replaces them with the number in parentheses, if there
    // is one.
    if (w->type == JetType::Text) out->size = 255;
    if (w->type == JetType::Binary) out->size = 510;
    if (w->type == JetType::Decimal) out->size = 18;
    return true;
}

// Each word written here must stand in kTypeWords with the same type, or the column reads back as
// another one. SQLite also derives the affinity from parts of the word: CHAR in "VARCHAR" and TEXT
// in "LONGTEXT" give text, "INT" gives integer, "REAL" and "FLOAT" give real.
std::string canonicalDeclaredType(const ColumnType& t) {
    // Tested before the type, as a counter is a JetType::Long too and would otherwise be written
    // as INT. SQLite makes a primary key an alias of the rowid, and so numbers new rows, only when
    // the declared type is exactly INTEGER.
    if (t.counter) return "INTEGER";
    switch (t.type) {
    case JetType::Text: return "VARCHAR(" + std::to_string(t.size) + ")";
    case JetType::Memo: return "LONGTEXT";
    case JetType::Bit: return "BIT";
    case JetType::Byte: return "BYTE";
    case JetType::SmallInt: return "SMALLINT";
    case JetType::Long: return "INT";
    case JetType::Single: return "REAL";
    case JetType::Double: return "FLOAT";
    case JetType::Decimal: return "DECIMAL(" + std::to_string(t.size) + "," + std::to_string(t.scale) + ")";
    case JetType::Currency: return "CURRENCY";
    case JetType::DateTime: return "DATETIME";
    case JetType::Binary: return "VARBINARY(" + std::to_string(t.size) + ")";
    case JetType::Image: return "IMAGE";
    case JetType::Guid: return "GUID";
    case JetType::Unknown: break;
    }
    return "";
}

bool isTextType(JetType type) { return type == JetType::Text || type == JetType::Memo; }

// Takes up to two words and then the numbers: "VARCHAR(50)" gives the words "VARCHAR" and "" and
// the size 50, "DOUBLE PRECISION" fills both words and has no size.
ColumnType columnTypeFromDeclared(std::string_view declared) {
    // Words up to "(", then the numbers inside.
    std::string words[2];
    size_t i = 0, n = 0;
    while (i < declared.size() && n < 2) {
        while (i < declared.size() && std::isspace((unsigned char)declared[i])) ++i;
        size_t start = i;
        while (i < declared.size() && (std::isalnum((unsigned char)declared[i]) || declared[i] == '_')) ++i;
        // A "(", another sign or the end of the text stops the words. The second one then stays
        // empty, which findTypeWord accepts for a one-word type.
        if (i == start) break;
        words[n++] = std::string(declared.substr(start, i - start));
    }
    ColumnType t;
    bool usedSecond = false;
    if (!accessTypeFromWords(words[0], words[1], &usedSecond, &t)) {
        // A type some other tool wrote: SQLite's affinity rules, in its order.
        const std::string u = upper(declared);
        // The order of the tests counts, as a name can meet several: "FLOATING POINT" holds INT in
        // its second word and becomes Long, although FLOA would match further down. "BIGINT"
        // becomes Long and "CLOB" Memo; an empty declaration stays Unknown.
        if (u.find("INT") != std::string::npos) t.type = JetType::Long;
        else if (u.find("CHAR") != std::string::npos || u.find("CLOB") != std::string::npos ||
                 u.find("TEXT") != std::string::npos) t.type = JetType::Memo;
        else if (u.find("BLOB") != std::string::npos) t.type = JetType::Image;
        else if (u.find("REAL") != std::string::npos || u.find("FLOA") != std::string::npos ||
                 u.find("DOUB") != std::string::npos) t.type = JetType::Double;
        else t.type = JetType::Unknown;
        return t;
    }
    t.counter = false;  // a counter reads back as the INTEGER it is stored as
    const size_t open = declared.find('(');
    if (open != std::string_view::npos) {
        // strtol needs a terminated text, hence the copy. For "DECIMAL(18,4)" it reads 18 and
        // stops at the ",", so 4 becomes the scale; for "VARCHAR(50)" it stops at the ")" and the
        // scale stays 0. Without a number end is still at the start, and the default size is kept.
        const std::string inside(declared.substr(open + 1));
        char* end = nullptr;
        const long size = std::strtol(inside.c_str(), &end, 10);
        if (end != inside.c_str()) t.size = size;
        if (end && *end == ',') t.scale = std::strtol(end + 1, nullptr, 10);
    }
    return t;
}

DataTypeEnum adoDataType(JetType type) {
    switch (type) {
    case JetType::Text: return adVarWChar;
    case JetType::Memo: return adLongVarWChar;
    case JetType::Bit: return adBoolean;
    case JetType::Byte: return adUnsignedTinyInt;
    case JetType::SmallInt: return adSmallInt;
    case JetType::Long: return adInteger;
    case JetType::Single: return adSingle;
    case JetType::Double: return adDouble;
    case JetType::Decimal: return adNumeric;
    case JetType::Currency: return adCurrency;
    case JetType::DateTime: return adDBTimeStamp;
    case JetType::Binary: return adVarBinary;
    case JetType::Image: return adLongVarBinary;
    case JetType::Guid: return adGUID;
    case JetType::Unknown: break;
    }
    // Reached for Unknown, as with a computed column. The switch has no default, so a compiler
    // that checks switches over enums can point out a JetType added later.
    return adVariant;
}

// Only Text and Binary take the size from the column; the others have one fixed by their type.
// FieldObject::GetActualSize returns this figure too for values that are neither null, text nor
// blob, so a change here shows in both properties.
long adoDefinedSize(const ColumnType& t) {
    switch (t.type) {
    case JetType::Text: return t.size;
    case JetType::Binary: return t.size;
    case JetType::Memo: return 1073741823;
    case JetType::Image: return 1073741823;
    case JetType::Bit: return 2;
    case JetType::Byte: return 1;
    case JetType::SmallInt: return 2;
    case JetType::Long: return 4;
    case JetType::Single: return 4;
    case JetType::Double: return 8;
    case JetType::Decimal: return 19;
    case JetType::Currency: return 8;
    case JetType::DateTime: return 16;
    case JetType::Guid: return 16;
    case JetType::Unknown: break;
    }
    return 0;
}

bool isFixedLength(JetType type) {
    switch (type) {
    case JetType::Text: case JetType::Memo: case JetType::Binary: case JetType::Image: case JetType::Unknown:
        return false;
    // A new JetType counts as fixed unless it is added to the list above, and GetAttributes would
    // then report adFldFixed for it.
    default:
        return true;
    }
}

bool isLongType(JetType type) { return type == JetType::Memo || type == JetType::Image; }

}  // namespace vaelmor::ado
