// The result of a query as the recordset holds it: the columns with their
// Access types and where they come from, and every row read.
#pragma once

#include <string>
#include <vector>

#include "jet_types.h"
#include "sqlite_database.h"

namespace vaelmor::ado {

struct ColumnInfo {
    std::string name;        // as the query names it (UTF-8)
    ColumnType type;         // from the declared type, or from the values of an expression
    std::string baseTable;   // the table the column is read from; empty for an expression
    std::string baseColumn;  // its name in that table
    bool nullable = true;    // the column accepts Null
    bool key = false;        // part of the table's primary key
    bool autoIncrement = false;
};

struct RowSet {
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<Cell>> rows;
};

}  // namespace vaelmor::ado
