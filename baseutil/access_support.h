// What KpAccess's two sources share and its tests look at directly: the
// message box of the class, the test of a name before it goes into a
// statement, the text of a CREATE TABLE statement and the type words of
// the ADO column types. Private to the library.
#pragma once

#include <afx.h>

#include "KpStTableField.h"
#include "adodb_enums.h"

namespace baseutil {

// The class's messages: a message box with no owner window, an OK button
// and the exclamation icon, under the caption "Vaelmor软件".
void showAccessMessage(const CString& text);

// A value for the connection string in braces, each "}" doubled, so that a
// ";" or "}" in it can neither end it early nor add keys of its own.
CString bracedConnectionValue(const CString& value);

// False for a table or column name that holds a square bracket, a quotation
// mark, a semicolon or a control character: such a name could close the
// brackets it is put in and carry a statement of its own.
bool isStatementName(const CString& name);

// "CREATE TABLE [t] ([a] varchar (50) NULL , [b] int NOT NULL)": one piece
// per column of a known type word, joined with ", ", the last blank
// replaced by ")". False, with nothing made, when a name that would go into
// the statement is refused by isStatementName.
bool createTableStatement(const CString& table, const CArray<KpStTableField, KpStTableField&>& fields,
                          CString* statement);

// The type word of a column as ADO reports its type; "" for the others.
CString typeWordOfAdoType(DataTypeEnum type);

}  // namespace baseutil
