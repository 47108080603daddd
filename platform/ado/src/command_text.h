// What a command text stands for: a statement, or (adCmdTable, or a bare
// name with adCmdUnknown, as ADO guesses) a table read whole. Used by
// Connection.Execute, Recordset.Open and Command.Execute alike.
#pragma once

#include <string>

namespace vaelmor::ado {

// The statement to run for the text with the command kind in options (the
// adCmd* bits; adCmdUnspecified counts as adCmdUnknown). A table name goes
// into the statement in brackets, whatever it holds.
std::string commandSql(const std::string& text, long options);

}  // namespace vaelmor::ado
