// A fresh database file per test, opened by its Windows ".mdb" name with
// the Access ODBC connection string, as the suite opens its databases; and
// helpers that read results as text (GBK, as the suite sees it).
#pragma once

#include <string>
#include <vector>

#include "adodb.h"

namespace adotest {

struct TestDatabase {
    std::string linuxPath;    // the SQLite file, ".db"
    std::string windowsPath;  // the name the suite uses, ".mdb", GBK

    // An empty database "<name>.db" in a new folder; with statements, each
    // run on it (Access SQL, GBK).
    static TestDatabase create(const char* name = "test", const std::vector<const char*>& statements = {});

    _ConnectionPtr open(const char* password = "") const;
    std::string connectionString(const char* password = "") const;  // GBK
};

// The rows of a query, values by the variant-to-text rule ("(null)" for
// Null), "|" between values and ";" between rows.
std::string rowsOf(const _ConnectionPtr& connection, const char* sql);

// Runs one statement; the rows it changed.
long execute(const _ConnectionPtr& connection, const char* sql);

// The text of a value as the suite's GetStringByVAR gives it, GBK.
std::string textOf(const _variant_t& value);

// The description of a failure, GBK.
std::string describe(const _com_error& e);

// The database with the seeded table 灯具 used by several tests: Chinese
// names, Nulls, Yes/No values, whole and real numbers, dates and texts with
// quotes in them.
TestDatabase seededLuminaires();

}  // namespace adotest
