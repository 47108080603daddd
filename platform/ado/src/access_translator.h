// Access SQL to SQLite SQL. Callers write Jet's dialect: bracketed names,
// "TOP n", "SELECT ... INTO", "DELETE * FROM", "&" concatenation, #date#
// literals, double-quoted strings, True and False, Jet's type words in
// CREATE TABLE and ALTER TABLE, COUNTER columns. The translation works on
// tokens (access_tokenizer.h), so that text inside literals and names is
// never taken for SQL. What SQLite already reads the same way (bracketed
// names, IIF, "<>", LIKE, which the connection gives Jet's wildcards) is
// left as written.
//
// One statement per call, as Jet runs them: a second statement after ";"
// is refused, so a value spliced into SQL can never start another one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "access_tokenizer.h"

namespace vaelmor::ado {

struct Translation {
    enum class Kind {
        Query,        // returns rows: sql is a SELECT
        Action,       // returns no rows: INSERT, UPDATE, DELETE, CREATE, ALTER, DROP
        SelectInto,   // a make-table query: sql is the SELECT, intoTable the new table
        SetPassword,  // ALTER DATABASE PASSWORD new old
    };
    Kind kind = Kind::Action;
    bool changesRows = false;  // INSERT, UPDATE or DELETE: the count of changed rows means something
    std::string sql;
    std::string intoTable;
    std::string newPassword;  // SetPassword: empty for NULL
    std::string oldPassword;
};

// Translates one statement (UTF-8). Throws TranslationError, whose message
// says what does not translate, for a statement Jet would not run either or
// one that SQLite has no form for.
Translation translateAccessSql(std::string_view accessSql);

// One statement of a script, with the line it starts on (from 1).
struct ScriptStatement {
    std::string text;
    int line;
};

// Splits a script into its statements at the ";" that stand outside
// literals, names and comments; statements that hold only blanks and
// comments are left out.
std::vector<ScriptStatement> splitSqlScript(std::string_view script);

// The name of the SQL function that stands for "&" (see sqlite_database.cpp).
inline constexpr const char* kConcatFunction = "vaelmor_concat";

// An Access date and time literal (the text between the # signs) in the
// form it is stored in: 'yyyy-mm-dd hh:nn:ss'. Throws TranslationError.
std::string accessDateToStored(std::string_view text);

}  // namespace vaelmor::ado
