// Names and values as the lookups put them into Access SQL: a table or
// column name between brackets with every "]" doubled, a text between
// single quotes with every quote doubled, so that neither a name from a
// table listing nor a text a user typed can change what a query does.
#pragma once

#include <afx.h>

CString BracketName(const CString& name);
CString QuotedText(const CString& text);
