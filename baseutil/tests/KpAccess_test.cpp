// KpAccess: opening a database (and what stays remembered when that
// fails), the query targets on the seeded database, statements and the
// schema scans.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "KpAccess.h"
#include "KpWord.h"
#include "access_fixture.h"
#include "access_support.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

using namespace accesstest;

namespace {

// The three rows of kLuminaires: Null gives "", a Yes/No value "-1" or
// "0", the real 1.0 "1"; texts keep their quotes and their blanks.
const std::vector<Texts> kLuminaireRows = {
    {"格栅灯", "1", "4", "-1", "O'Brien's \"双引号\""},
    {"  筒灯  ", "36.5", "0", "0", ""},
    {"", "", "", "0", ""},
};

Texts flattened(const std::vector<Texts>& rows) {
    Texts all;
    for (const Texts& row : rows) all.insert(all.end(), row.begin(), row.end());
    return all;
}

// Every form of GetSelData that needs no window, run on one query; each
// target holds a leftover first, so that emptying shows.
struct QueryResults {
    int tableResult, arrayResult, listResult;  // what each form returned
    Texts label;                               // the table's label record
    std::vector<Texts> rows;                   // the table's value records
    Texts array, list;                         // the array and the string list
};

QueryResults queryAll(KpAccess& db, const char* sql) {
    QueryResults r;
    KpStTable table;
    CStringArray array, leftover;
    CStringList list;
    leftover.Add("旧值");
    table.AddValueRecord(leftover);
    array.Add("旧值");
    list.AddTail("旧值");
    r.tableResult = db.GetSelData(table, sql);
    r.arrayResult = db.GetSelData(array, sql);
    r.listResult = db.GetSelData(list, sql);
    r.label = labelOf(table);
    r.rows = rowsOf(table);
    r.array = textsOf(array);
    r.list = textsOf(list);
    return r;
}

TEST(KpAccessQuery, EveryTargetReadsTheSeededRows) {
    const SeededDatabase file = seededCopy();
    KpAccess db;
    ASSERT_EQ(db.InitADOServer(file.windowsPath.c_str(), ""), 1);

    QueryResults r = queryAll(db, kLuminaires);
    EXPECT_EQ(r.tableResult, 3);
    EXPECT_EQ(r.label, (Texts{"名称", "功率", "数量", "可调光", "备注"}));
    EXPECT_EQ(r.rows, kLuminaireRows);

    EXPECT_EQ(r.arrayResult, 3);
    EXPECT_EQ(r.array, flattened(kLuminaireRows));

    // Distinct values in order of first appearance; still the row count.
    EXPECT_EQ(r.listResult, 3);
    EXPECT_EQ(r.list,
              (Texts{"格栅灯", "1", "4", "-1", "O'Brien's \"双引号\"", "  筒灯  ", "36.5", "0", ""}));

    // Values repeated down a column and across columns are listed once.
    QueryResults cables = queryAll(db, "SELECT [型号], [芯数] FROM [电缆]");
    EXPECT_EQ(cables.listResult, 3);
    EXPECT_EQ(cables.list, (Texts{"YJV", "3", "4", "VV"}));
    EXPECT_EQ(cables.array, (Texts{"YJV", "3", "YJV", "4", "VV", "3"}));
}

// The values form gives the same rows as the values themselves: a number
// as stored, a null as null, and their texts are the other forms' texts.
TEST(KpAccessQuery, TheValuesFormGivesTheRowsAsStored) {
    const SeededDatabase file = seededCopy();
    KpAccess db;
    ASSERT_EQ(db.InitADOServer(file.windowsPath.c_str(), ""), 1);
    CStringArray names;
    names.Add("旧值");
    std::vector<std::vector<_variant_t>> rows(1);
    ASSERT_EQ(db.GetSelData(names, rows, kLuminaires), 3);
    EXPECT_EQ(textsOf(names), (Texts{"名称", "功率", "数量", "可调光", "备注"}));
    ASSERT_EQ(rows.size(), kLuminaireRows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        Texts texts;
        for (const _variant_t& value : rows[r]) texts.push_back((const char*)KpAccess::TextOfValue(value));
        EXPECT_EQ(texts, kLuminaireRows[r]) << "row " << r;
    }
    EXPECT_EQ(rows[1][1].vt, VT_R8);
    EXPECT_EQ(rows[1][1].dblVal, 36.5);
    EXPECT_EQ(rows[2][1].vt, VT_NULL);
    // A failing query empties both targets.
    EXPECT_EQ(db.GetSelData(names, rows, "SELECT * FROM [没有的表]"), -1);
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_TRUE(rows.empty());
}

TEST(KpAccessQuery, FailuresGiveMinusOneWithEveryTargetEmptyAndNoMessage) {
    const SeededDatabase file = seededCopy();
    KpAccess db;
    ASSERT_EQ(db.InitADOServer(file.windowsPath.c_str(), ""), 1);
    MessageWatch messages;
    const char* failing[] = {"", "   \t ", "SELECT * FROM [没有的表]", "SELEKT 1"};
    for (const char* sql : failing) {
        QueryResults r = queryAll(db, sql);
        EXPECT_EQ(r.tableResult, -1) << sql;
        EXPECT_EQ(r.arrayResult, -1) << sql;
        EXPECT_EQ(r.listResult, -1) << sql;
        EXPECT_EQ(r.rows, std::vector<Texts>{}) << sql;
        EXPECT_EQ(r.array, Texts{}) << sql;
        EXPECT_EQ(r.list, Texts{}) << sql;
    }
    EXPECT_EQ(messages.texts(), Texts{});
    // The connection is still good after the failures.
    EXPECT_EQ(queryAll(db, kLuminaires).tableResult, 3);
}

TEST(KpAccessQuery, AnObjectThatNeverOpenedAFileFailsQuietly) {
    MessageWatch messages;
    KpAccess db;
    QueryResults r = queryAll(db, kLuminaires);
    EXPECT_EQ(r.tableResult, -1);
    EXPECT_EQ(r.arrayResult, -1);
    EXPECT_EQ(r.listResult, -1);
    EXPECT_EQ(r.array, Texts{});
    CStringArray names;
    names.Add("旧值");
    EXPECT_EQ(db.GetAllTableNames(names), 0);
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_EQ(db.ExecuteSQL("CREATE TABLE [t] ([a] int)"), 0);
    EXPECT_EQ(db.IsTableInDatabase("灯具", "TABLE"), 0);
    EXPECT_EQ(messages.texts(), Texts{});
}

TEST(KpAccessConnection, TheSamePathInOtherLetterCaseKeepsTheConnection) {
    const SeededDatabase file = seededCopy();
    KpAccess db;
    ASSERT_EQ(db.InitADOServer(file.windowsPath.c_str(), ""), 1);
    // With the file moved away, only the connection already open can still
    // answer: a reopen would fail.
    const std::string moved = file.linuxPath + ".moved";
    std::filesystem::rename(file.linuxPath, moved);
    CString upper = file.windowsPath.c_str();
    upper.MakeUpper();
    ASSERT_NE(upper, CString(file.windowsPath.c_str()));
    EXPECT_EQ(db.InitADOServer(upper, "另一个密码"), 1);
    KpStTable table;
    EXPECT_EQ(db.GetSelData(table, kLuminaires), 3);
    std::filesystem::rename(moved, file.linuxPath);

    // After CloseAll the remembered file is opened again by the next query.
    db.CloseAll();
    EXPECT_EQ(db.GetSelData(table, kLuminaires), 3);
}

TEST(KpAccessConnection, AFailedOpenForgetsTheDatabaseOpenedBefore) {
    const SeededDatabase file = seededCopy();
    const std::string missing = file.windowsPath.substr(0, file.windowsPath.rfind('\\') + 1) + "没有.mdb";
    struct Case {
        const char* why;
        std::string path;
        Texts messages;
    };
    const Case cases[] = {
        {"missing file", missing, {"不能正常连接数据库..." + missing}},
        {"not a file name", "c:\\a*b.mdb", {}},
    };
    for (const Case& c : cases) {
        KpAccess db;
        ASSERT_EQ(db.InitADOServer(file.windowsPath.c_str(), ""), 1);
        MessageWatch messages;
        EXPECT_EQ(db.InitADOServer(c.path.c_str(), ""), 0) << c.why;
        EXPECT_EQ(messages.texts(), c.messages) << c.why;
        EXPECT_EQ(messages.captions(), Texts(c.messages.size(), "Vaelmor软件")) << c.why;
        // Nothing runs on the database the caller has just asked to leave.
        CStringArray values;
        EXPECT_EQ(db.GetSelData(values, kLuminaires), -1) << c.why;
        EXPECT_EQ(db.ExecuteSQL("DELETE FROM [灯具]"), 0) << c.why;
        EXPECT_EQ(messages.texts(), c.messages) << c.why;
    }
    KpAccess check;
    ASSERT_EQ(check.InitADOServer(file.windowsPath.c_str(), ""), 1);
    KpStTable table;
    EXPECT_EQ(check.GetSelData(table, kLuminaires), 3);
}

TEST(KpAccessConnection, APasswordWithBracesAndSemicolonsOpensItsDatabase) {
    // "倉" is 0x82 0x7D in GBK: its second byte is no "}".
    const char password[] = "倉}; PWD=x";
    const SeededDatabase file = seededCopy();
    {
        KpAccess db;
        ASSERT_EQ(db.InitADOServer(file.windowsPath.c_str(), ""), 1);
        ASSERT_EQ(db.ExecuteSQL(CString("ALTER DATABASE PASSWORD [") + password + "] NULL"), 1);
    }
    KpAccess right;
    EXPECT_EQ(right.InitADOServer(file.windowsPath.c_str(), password), 1);
    KpStTable table;
    EXPECT_EQ(right.GetSelData(table, kLuminaires), 3);

    MessageWatch messages;
    const char* wrong[] = {"", "倉", "x"};
    for (const char* w : wrong) {
        KpAccess db;
        EXPECT_EQ(db.InitADOServer(file.windowsPath.c_str(), w), 0) << w;
    }
    EXPECT_EQ(messages.texts().size(), std::size(wrong));
}

TEST(KpAccessConnection, AFolderWithSemicolonsAndBracesOpensItsDatabase) {
    const SeededDatabase seed = seededCopy();
    const std::string parent = seed.linuxPath.substr(0, seed.linuxPath.rfind('/') + 1);
    const char* folders[] = {"项目;2024", "{备份}", "a}b;PWD=x"};
    for (const char* folder : folders) {
        const std::string linuxFolder = parent + vaelmor::gbkToUtf8(folder);
        std::filesystem::create_directory(linuxFolder);
        std::filesystem::copy_file(seed.linuxPath, linuxFolder + "/" + vaelmor::gbkToUtf8("灯具库.db"));
        const std::string windowsPath = vaelmor::toWindowsPath(linuxFolder) + "\\灯具库.mdb";
        KpAccess db;
        ASSERT_EQ(db.InitADOServer(windowsPath.c_str(), ""), 1) << folder;
        KpStTable table;
        EXPECT_EQ(db.GetSelData(table, kLuminaires), 3) << folder;
    }
}

TEST(KpAccessConnection, PasswordsAreBracedForTheDriver) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "{}"},
        {"abc", "{abc}"},
        {"a}b", "{a}}b}"},
        {"x;y={z}", "{x;y={z}}}"},
        {"倉庫}", "{倉庫}}}"},
    };
    for (auto [password, braced] : cases)
        EXPECT_STREQ(baseutil::bracedConnectionValue(password), braced) << password;
}

TEST(KpAccessConnection, CopiesShareTheConnectionAndOutliveEachOther) {
    const SeededDatabase file = seededCopy();
    KpAccess db;
    ASSERT_EQ(db.InitADOServer(file.windowsPath.c_str(), ""), 1);
    KpStTable table;
    {
        KpAccess copy(db);
        EXPECT_EQ(copy.GetSelData(table, kLuminaires), 3);
        KpAccess assigned;
        assigned = db;
        EXPECT_EQ(assigned.GetSelData(table, kLuminaires), 3);
    }
    // The copies closed the shared connection as they went; the original
    // opens its file again.
    EXPECT_EQ(db.GetSelData(table, kLuminaires), 3);
}

// A word processor quit twice, or quit and then destroyed, undoes only its
// own start of the COM library: the database of another object still
// answers afterwards.
TEST(KpAccessConnection, AWordProcessorQuitTwiceLeavesTheConnectionWorking) {
    const SeededDatabase file = seededCopy();
    KpAccess db;
    ASSERT_EQ(db.InitADOServer(file.windowsPath.c_str(), ""), 1);
    KpStTable table;
    {
        KpWord word(0);
        EXPECT_EQ(word.Quit(), 1);
        EXPECT_EQ(word.Quit(), 1);
        KpWord copy(0);
        KpWord shared(copy);
        EXPECT_EQ(shared.Quit(), 1);
    }
    EXPECT_EQ(db.GetSelData(table, kLuminaires), 3);
    EXPECT_EQ(db.ExecuteSQL("UPDATE [灯具] SET [数量] = 5 WHERE [名称] = '格栅灯'"), 1);
}

TEST(KpAccessStatement, ExecuteSqlRunsOneStatementAndReportsFailure) {
    const SeededDatabase file = seededCopy();
    KpAccess db;
    ASSERT_EQ(db.InitADOServer(file.windowsPath.c_str(), ""), 1);
    MessageWatch messages;
    EXPECT_EQ(db.ExecuteSQL("  "), 0);
    EXPECT_EQ(db.ExecuteSQL("UPDATE [没有的表] SET [a] = 1"), 0);
    EXPECT_EQ(db.ExecuteSQL(" UPDATE [灯具] SET [数量] = 7 WHERE [名称] = 'O''Brien' OR [名称] = '格栅灯' "), 1);
    CStringArray values;
    EXPECT_EQ(db.GetSelData(values, "SELECT [数量] FROM [灯具] WHERE [名称] = '格栅灯'"), 1);
    EXPECT_EQ(textsOf(values), Texts{"7"});
    EXPECT_EQ(messages.texts(), Texts{});
}

TEST(KpAccessSchema, TablesOnlyAndFoundWhateverTheLetterCase) {
    const SeededDatabase file = seededCopy();
    KpAccess db;
    ASSERT_EQ(db.InitADOServer(file.windowsPath.c_str(), ""), 1);
    CStringArray names;
    EXPECT_EQ(db.GetAllTableNames(names), 3);
    Texts sorted = textsOf(names);
    std::sort(sorted.begin(), sorted.end());
    // No view (大功率灯具), no system table (the counter's bookkeeping).
    Texts expected = {"Lamps", "灯具", "电缆"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);

    const struct {
        const char* name;
        const char* type;
        int found;
    } cases[] = {
        {"Lamps", "TABLE", 1}, {"LAMPS", "table", 1}, {"灯具", "TABLE", 1},     {"大功率灯具", "TABLE", 0},
        {"大功率灯具", "VIEW", 1}, {"灯", "TABLE", 0}, {"没有的表", "TABLE", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(db.IsTableInDatabase(c.name, c.type), c.found) << c.name << " " << c.type;
}

}  // namespace
