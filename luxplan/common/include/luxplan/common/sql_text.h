// How luxplan puts outside text into its SQL: a value as a quoted literal
// with every single quote doubled, a table or column name inside square
// brackets with every closing bracket doubled, so that no text can end its
// quotes or brackets and bring words of its own into a statement. Both
// walk whole characters, since "]" is also a GBK trail byte.
#pragma once

#include <afx.h>

// The text between the quotes of a literal: 'O''Brien' for O'Brien.
CString SqlQuoted(CString text);
// The text between the brackets of a name: [a]]b] for a]b.
CString SqlBracketed(CString name);
// The condition that a column holds a text: [column] = 'value', the value
// quoted as SqlQuoted quotes it.
CString SqlEquals(const char* column, const CString& value);
