// The databases of the install tree: every Access SQL script of data/ has
// become a database file in the built root, which opens by its ".mdb" name
// as the suite opens it and lists every table its script creates.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "access_tokenizer.h"
#include "access_translator.h"
#include "ado_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using namespace adotest;
namespace fs = std::filesystem;

namespace {

// The scripts the data step turns into databases, with the place of each
// database under the root ("KpTxt/plane" for data/KpTxt/plane.sql;
// data/root/ stands for the root itself), as data/CMakeLists.txt lays them out.
std::vector<std::pair<fs::path, std::string>> shippedScripts() {
    std::vector<std::pair<fs::path, std::string>> scripts;
    const fs::path data = fs::path(VAELMOR_SOURCE_DIR) / "data";
    for (const char* area : {"KpTxt", "Lib", "word", "root"}) {
        if (!fs::is_directory(data / area)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(data / area)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".sql") continue;
            std::string place = fs::relative(entry.path(), data).replace_extension().generic_string();
            if (place.rfind("root/", 0) == 0) place.erase(0, 5);
            scripts.push_back({entry.path(), place});
        }
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// The tables a script creates, by the name after CREATE TABLE.
std::vector<std::string> createdTables(const std::string& script) {
    using vaelmor::ado::TokenKind;
    std::vector<std::string> tables;
    for (const auto& statement : vaelmor::ado::splitSqlScript(script)) {
        std::vector<vaelmor::ado::Token> words;
        for (const auto& token : vaelmor::ado::tokenizeAccessSql(statement.text))
            if (token.kind != TokenKind::Space && token.kind != TokenKind::Comment && words.size() < 3)
                words.push_back(token);
        if (words.size() == 3 && isWord(words[0], "CREATE") && isWord(words[1], "TABLE"))
            tables.push_back(words[2].value);
    }
    return tables;
}

TEST(ShippedDatabases, EveryScriptIsADatabaseOfTheInstallTree) {
    const auto scripts = shippedScripts();
    if (scripts.empty()) GTEST_SKIP() << "data/ holds no database script";
    const std::string root = vaelmor::toWindowsPath(VAELMOR_SHIPPED_ROOT);
    for (const auto& [script, place] : scripts) {
        std::string windows = place;
        std::replace(windows.begin(), windows.end(), '/', '\\');
        // Scripts are UTF-8; the suite names its files in GBK.
        const std::string file = root + "\\" + vaelmor::utf8ToGbk(windows) + ".mdb";
        _ConnectionPtr connection;
        ASSERT_EQ(connection.CreateInstance("ADODB.Connection"), S_OK);
        try {
            connection->Open(("DRIVER={Microsoft Access Driver (*.mdb)};DBQ=" + file + ";UID=sa;PWD=").c_str(), "", "",
                             adOptionUnspecified);
        } catch (const _com_error& e) {
            ADD_FAILURE() << script << ": " << describe(e);
            continue;
        }
        _RecordsetPtr schema = connection->OpenSchema(adSchemaTables);
        std::vector<std::string> listed;
        for (; !schema->adoEOF; schema->MoveNext())
            listed.push_back(vaelmor::gbkToUtf8(textOf(schema->Collect["TABLE_NAME"])));
        for (const std::string& table : createdTables(vaelmor::testing::readFile(script.string())))
            EXPECT_NE(std::find(listed.begin(), listed.end(), table), listed.end()) << script << ": " << table;
        connection->Close();
    }
}

}  // namespace
