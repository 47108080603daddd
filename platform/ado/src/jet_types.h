// The column types of an Access database: the type words that Access SQL
// accepts (with their synonyms), the declared type each is stored under in
// SQLite, and how ADO reports it (Field.Type, Field.DefinedSize). A column
// is created with a canonical declared type that both names the Access type
// and gives SQLite the right storage affinity ("note" alone would make text
// numbers numeric), so that the structure reads back as it was declared.
#pragma once

#include <string>
#include <string_view>

#include "adodb_enums.h"

namespace vaelmor::ado {

enum class JetType {
    Unknown,   // not declared (an expression) or declared in a way Access has no word for
    Text,      // TEXT(n), VARCHAR(n): up to 255 characters
    Memo,      // MEMO, LONGTEXT, NOTE
    Bit,       // Yes/No, stored as -1 and 0
    Byte,
    SmallInt,
    Long,      // also the COUNTER columns
    Single,
    Double,
    Decimal,
    Currency,
    DateTime,  // stored as 'yyyy-mm-dd hh:nn:ss'
    Binary,
    Image,     // OLE object, long binary
    Guid,
};

struct ColumnType {
    JetType type = JetType::Unknown;
    long size = 0;        // declared size of TEXT and BINARY; precision of DECIMAL
    long scale = 0;       // scale of DECIMAL
    bool counter = false; // COUNTER / AUTOINCREMENT
};

// Reads an Access type as written in CREATE TABLE or ALTER TABLE: one or two
// words ("DOUBLE PRECISION") and an optional size. Returns false for a word
// that Access does not know.
bool accessTypeFromWords(std::string_view first, std::string_view second, bool* usedSecond,
                         ColumnType* out);

// The declared type written into SQLite for a column of this type.
std::string canonicalDeclaredType(const ColumnType& type);

// True for the types compared as text, which get COLLATE NOCASE.
bool isTextType(JetType type);

// Reads a declared type back from SQLite (ours, or one written by any other
// tool: SQLite's own words map to the nearest Access type).
ColumnType columnTypeFromDeclared(std::string_view declared);

// How ADO reports a column of this type.
DataTypeEnum adoDataType(JetType type);
long adoDefinedSize(const ColumnType& type);
bool isFixedLength(JetType type);
bool isLongType(JetType type);

}  // namespace vaelmor::ado
