// The shared pieces of the shipped-data tests; see shipped_data.h.
#include "shipped_data.h"

#include <gtest/gtest.h>

#include <sstream>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace shippeddata {

std::unique_ptr<KpAccess> openDatabase(const char* name) {
    auto db = std::make_unique<KpAccess>();
    const std::string file = vaelmor::toWindowsPath(VAELMOR_SHIPPED_ROOT) + "\\KpTxt\\" + name + ".mdb";
    EXPECT_EQ(db->InitADOServer(file.c_str(), ""), 1) << shown(file);
    return db;
}

int selectRows(KpAccess& db, const std::string& sql, Texts* values) {
    CStringArray found;
    const int rows = db.GetSelData(found, sql.c_str());
    values->clear();
    for (int i = 0; i < (int)found.GetSize(); ++i) values->emplace_back(found[i].GetString());
    return rows;
}

Texts select(KpAccess& db, const std::string& sql) {
    Texts values;
    EXPECT_GE(selectRows(db, sql, &values), 0) << shown(sql);
    return values;
}

Texts tableNames(KpAccess& db) {
    CStringArray names;
    db.GetAllTableNames(names);
    Texts out;
    for (int i = 0; i < (int)names.GetSize(); ++i) out.emplace_back(names[i].GetString());
    return out;
}

Texts columnNames(KpAccess& db, const std::string& table) {
    CStringArray names;
    EXPECT_EQ(db.GetTableStructInfo(names, table.c_str()), 1) << shown(table);
    Texts out;
    for (int i = 0; i < (int)names.GetSize(); ++i) out.emplace_back(names[i].GetString());
    return out;
}

std::string literal(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += c;
    }
    return out + "'";
}

Texts textLines(const std::string& relativePath) {
    const std::string path = std::string(VAELMOR_SHIPPED_ROOT) + "/" + vaelmor::gbkToUtf8(relativePath);
    const std::string bytes = vaelmor::testing::readFile(path);
    EXPECT_FALSE(bytes.empty()) << shown(path);
    Texts lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos) lines.push_back(line.substr(first));
    }
    return lines;
}

std::string shown(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

}  // namespace shippeddata
