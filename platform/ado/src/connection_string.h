// Connection strings of the Access ODBC driver and of the Jet provider:
// "key=value" pairs separated by ";", keys without regard to case, values
// in {braces} (ODBC) or in quotes (OLE DB) when they hold ";" themselves.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sqlite_database.h"

namespace vaelmor::ado {

class ConnectionStringError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The pairs in their order; throws ConnectionStringError for a brace or a
// quote that is not closed.
std::vector<std::pair<std::string, std::string>> parseConnectionString(std::wstring_view text);

// What a connection string asks for.
struct DatabaseRequest {
    std::wstring file;       // the database file, as the caller wrote it (a Windows path)
    std::wstring password;   // the database password
    LikeDialect like = LikeDialect::Ansi89;
    std::wstring provider;   // as reported by Connection.Provider
};

// Reads the ODBC form (DRIVER={Microsoft Access Driver (*.mdb)};DBQ=...;PWD=...)
// and the Jet form (Provider=Microsoft.Jet.OLEDB.4.0;Data Source=...;
// Jet OLEDB:Database Password=...). Throws ConnectionStringError with the
// message ADO would give for another driver or provider, or no file.
DatabaseRequest readDatabaseRequest(std::wstring_view text);

// The connection string as an error message may show it: cut after its
// first password key ("PWD", "... Password"), whose value shows as "***".
// Nothing after that key is shown, as a brace or a quote left open there
// may have swallowed the pieces that follow.
std::wstring connectionStringForMessage(std::wstring_view text);

// A statement as an error message may show it: ALTER DATABASE PASSWORD
// keeps its words, not the passwords after them.
std::string statementForMessage(const std::string& statement);

}  // namespace vaelmor::ado
