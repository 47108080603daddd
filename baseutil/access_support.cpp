// The shared pieces of KpAccess; see access_support.h.
#include "access_support.h"

#include <afxwin.h>

#include "char_walk.h"
#include "suite_caption.h"

namespace baseutil {

namespace {

bool isSingleByteNameBreaker(unsigned char c) {
    return c == '[' || c == ']' || c == '\'' || c == '"' || c == ';' || c < 0x20 || c == 0x7F;
}

}  // namespace

void showAccessMessage(const CString& text) { ::MessageBoxA(nullptr, text, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION); }

CString bracedConnectionValue(const CString& value) {
    CString out = "{";
    const char* p = value;
    const int len = value.GetLength();
    // By whole characters: a GBK trail byte may be 0x7D and is no "}".
    for (int i = 0; i < len;) {
        const int n = charLengthAt(p, i, len);
        out.Append(p + i, n);
        if (n == 1 && p[i] == '}') out += '}';
        i += n;
    }
    out += '}';
    return out;
}

bool isStatementName(const CString& name) {
    const char* p = name;
    const int len = name.GetLength();
    for (int i = 0; i < len; i += charLengthAt(p, i, len))
        if (charLengthAt(p, i, len) == 1 && isSingleByteNameBreaker((unsigned char)p[i])) return false;
    return true;
}

bool createTableStatement(const CString& table, const CArray<KpStTableField, KpStTableField&>& fields,
                          CString* statement) {
    if (!isStatementName(table)) return false;
    CString sql;
    sql.Format("CREATE TABLE [%s] (", (LPCSTR)table);
    bool first = true;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        const KpStTableField& field = fields[i];
        const CString& word = field.m_strFieldType;
        // Only these words carry a null clause; the others are created
        // without one, whatever the flags say.
        bool withNullClause;
        if (word == "varchar" || word == "int" || word == "float") {
            withNullClause = true;
        } else if (word == "note" || word == "bit" || word == "byte" || word == "smallint" || word == "image" ||
                   word == "datetime") {
            withNullClause = false;
        } else {
            continue;
        }
        if (!isStatementName(field.m_strFieldName)) return false;
        CString piece;
        if (word == "varchar")
            piece.Format("[%s] %s (%d) ", (LPCSTR)field.m_strFieldName, (LPCSTR)word, field.m_nFieldSize);
        else
            piece.Format("[%s] %s ", (LPCSTR)field.m_strFieldName, (LPCSTR)word);
        if (withNullClause) piece += field.m_bPrimaryKey ? "PRIMARY KEY " : field.m_bAllowNull ? "NULL " : "NOT NULL ";
        if (!first) sql += ", ";
        sql += piece;
        first = false;
    }
    // Every piece ends in a blank, which the closing parenthesis takes the
    // place of; without a piece it takes the place of the opening one.
    sql.SetAt(sql.GetLength() - 1, ')');
    *statement = sql;
    return true;
}

CString typeWordOfAdoType(DataTypeEnum type) {
    switch (type) {
    case adVarWChar: return "varchar";
    case adLongVarWChar: return "note";
    case adBoolean: return "bit";
    case adUnsignedTinyInt: return "byte";
    case adSmallInt: return "smallint";
    case adInteger: return "int";
    case adSingle:
    case adDouble: return "float";
    case adLongVarBinary: return "image";
    case adDBTimeStamp: return "datetime";
    default: return "";
    }
}

}  // namespace baseutil
