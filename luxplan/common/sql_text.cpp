// SQL literals and bracketed names; see sql_text.h.
#include "luxplan/common/sql_text.h"

// SqlEquals passes its value through SqlQuoted, so O'Brien gives [column] = 'O''Brien'; the
// caller's own string stays unchanged.
CString SqlQuoted(CString text) {
    text.Replace("'", "''");
    return text;
}

CString SqlBracketed(CString name) {
    name.Replace("]", "]]");
    return name;
}

CString SqlEquals(const char* column, const CString& value) {
    CString term;
    term.Format("[%s] = '%s'", column, (LPCSTR)SqlQuoted(value));
    return term;
}
