// KpAccess's table structure operations on the seeded database: column
// names and descriptions, CREATE TABLE from descriptions (the statement's
// text and the table it makes), one new record, and tables dropped and
// copied; and the names that never get into a statement.
#include <gtest/gtest.h>

#include <algorithm>

#include "KpAccess.h"
#include "access_fixture.h"
#include "access_support.h"

using namespace accesstest;

namespace {

KpStTableField column(const char* name, const char* type, int size = 0, int allowNull = 1, int primaryKey = 0) {
    KpStTableField f;
    f.m_strFieldName = name;
    f.m_strFieldType = type;
    f.m_nFieldSize = size;
    f.m_bAllowNull = allowNull;
    f.m_bPrimaryKey = primaryKey;
    return f;
}

using Columns = std::vector<KpStTableField>;

// The arrays of the class cannot be copied, so tests keep their columns in
// a vector and fill an array where one is asked for.
KpStTableFieldArray& fill(KpStTableFieldArray& out, const Columns& list) {
    out.RemoveAll();
    for (KpStTableField f : list) out.Add(f);
    return out;
}

// An open database on a private copy of the seed, watched for messages.
class KpAccessStructure : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(db.InitADOServer(file.windowsPath.c_str(), ""), 1); }

    Texts query(const char* sql) {
        CStringArray values;
        EXPECT_NE(db.GetSelData(values, sql), -1) << sql;
        return textsOf(values);
    }
    Texts tables() {
        CStringArray names;
        db.GetAllTableNames(names);
        Texts sorted = textsOf(names);
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    SeededDatabase file = seededCopy();
    KpAccess db;
    MessageWatch messages;
};

TEST(KpAccessCreateStatement, PiecesFollowTheTypeWord) {
    const struct {
        const char* why;
        Columns fields;
        const char* statement;
    } cases[] = {
        {"the example", Columns({column("a", "varchar", 50, 1), column("b", "int", 0, 0)}),
         "CREATE TABLE [t] ([a] varchar (50) NULL , [b] int NOT NULL)"},
        {"a key wins over the null flag", Columns({column("id", "int", 0, 1, 1), column("x", "float", 0, 0)}),
         "CREATE TABLE [t] ([id] int PRIMARY KEY , [x] float NOT NULL)"},
        {"no null clause for these words",
         Columns({column("n", "note", 0, 0, 1), column("b", "bit", 0, 0), column("y", "byte"), column("s", "smallint"),
                  column("i", "image"), column("d", "datetime")}),
         "CREATE TABLE [t] ([n] note , [b] bit , [y] byte , [s] smallint , [i] image , [d] datetime)"},
        {"unknown words are left out, letter case included",
         Columns({column("a", "real"), column("b", ""), column("c", "Int"), column("d", "int")}),
         "CREATE TABLE [t] ([d] int NULL)"},
        {"no column at all", Columns({column("a", "real")}), "CREATE TABLE [t] )"},
        {"a left-out column's name is not looked at", Columns({column("a]", "text"), column("b", "bit")}),
         "CREATE TABLE [t] ([b] bit)"},
    };
    for (const auto& c : cases) {
        CString statement;
        KpStTableFieldArray fields;
        ASSERT_TRUE(baseutil::createTableStatement("t", fill(fields, c.fields), &statement)) << c.why;
        EXPECT_STREQ(statement, c.statement) << c.why;
    }
    CString untouched = "unchanged";
    KpStTableFieldArray fields;
    EXPECT_FALSE(baseutil::createTableStatement("t", fill(fields, {column("a] int, [b", "int")}), &untouched));
    EXPECT_FALSE(baseutil::createTableStatement("t]; DROP TABLE [灯具", fill(fields, {column("a", "int")}), &untouched));
    EXPECT_STREQ(untouched, "unchanged");
}

TEST_F(KpAccessStructure, TheExampleStatementRunsAndDescriptionsRoundTrip) {
    EXPECT_EQ(db.ExecuteSQL("CREATE TABLE t ([a] varchar (50) NULL , [b] int NOT NULL)"), 1);
    EXPECT_EQ(db.ExecuteSQL("INSERT INTO t ([a]) VALUES ('x')"), 0);  // b is NOT NULL

    KpStTableFieldArray made;
    fill(made, {
        column("名称", "varchar", 30), column("说明", "note"), column("可调光", "bit"), column("档位", "byte"),
        column("色温", "smallint"), column("数量", "int", 0, 0), column("功率", "float"), column("图片", "image"),
        column("日期", "datetime"), column("不要", "real"),
    });
    ASSERT_EQ(db.CreateTable("新 灯具", made), 1);
    EXPECT_EQ(db.CreateTable("新 灯具", made), 0);  // exists already
    EXPECT_EQ(db.ExecuteSQL("INSERT INTO [新 灯具] ([名称]) VALUES ('x')"), 0);
    EXPECT_EQ(db.ExecuteSQL("INSERT INTO [新 灯具] ([名称], [数量]) VALUES ('x', 1)"), 1);

    KpStTableFieldArray read;
    read.Add(made[0]);  // appended to, not emptied
    ASSERT_EQ(db.GetTableStructInfo(read, "新 灯具"), 1);
    ASSERT_EQ(read.GetSize(), 10);
    for (int i = 1; i < 10; ++i) {
        EXPECT_STREQ(read[i].m_strFieldName, made[i - 1].m_strFieldName) << i;
        EXPECT_STREQ(read[i].m_strFieldType, made[i - 1].m_strFieldType) << i;
        // Nullability and key are not read back.
        EXPECT_EQ(read[i].m_bAllowNull, 1) << i;
        EXPECT_EQ(read[i].m_bPrimaryKey, 0) << i;
        EXPECT_STREQ(read[i].m_strFieldExtra, "") << i;
    }
    EXPECT_EQ(read[1].m_nFieldSize, 30);

    // What was read makes the same table again.
    KpStTableFieldArray again;
    for (int i = 1; i < 10; ++i) again.Add(read[i]);
    ASSERT_EQ(db.CreateTable("再建", again), 1);
    KpStTableFieldArray readAgain;
    ASSERT_EQ(db.GetTableStructInfo(readAgain, "再建"), 1);
    ASSERT_EQ(readAgain.GetSize(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_STREQ(readAgain[i].m_strFieldType, again[i].m_strFieldType) << i;

    // Single and double precision both read as "float"; a counter as "int".
    KpStTableFieldArray seeded;
    ASSERT_EQ(db.GetTableStructInfo(seeded, "Lamps"), 1);
    ASSERT_EQ(db.GetTableStructInfo(seeded, "灯具"), 1);
    ASSERT_EQ(seeded.GetSize(), 8);
    EXPECT_STREQ(seeded[1].m_strFieldType, "float");  // REAL
    EXPECT_STREQ(seeded[2].m_strFieldType, "int");    // COUNTER
    EXPECT_STREQ(seeded[4].m_strFieldType, "float");  // DOUBLE

    KpStTableFieldArray none;
    EXPECT_EQ(db.CreateTable("空表", none), 0);
    EXPECT_EQ(db.GetTableStructInfo(none, "没有的表"), 0);
    EXPECT_EQ(db.GetTableStructInfo(none, "大功率灯具"), 0);  // a view
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_EQ(messages.texts(), Texts{});
}

TEST_F(KpAccessStructure, ColumnNamesOfATableOrAFailure) {
    CStringArray names;
    names.Add("旧值");
    EXPECT_EQ(db.GetTableStructInfo(names, "灯具"), 1);
    EXPECT_EQ(textsOf(names), (Texts{"编号", "名称", "功率", "数量", "可调光", "备注"}));
    // A table that cannot be read is a failure, not an empty success.
    EXPECT_EQ(db.GetTableStructInfo(names, "没有的表"), 0);
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_EQ(messages.texts(), Texts{});
}

TEST_F(KpAccessStructure, AddRecordStoresTrimmedValuesAndLeavesTheCallersAlone) {
    CStringArray names, values;
    for (const char* n : {"名称", "功率", "数量", "可调光", "备注"}) names.Add(n);
    for (const char* v : {"  吸顶灯 ", " 12.5", "   ", "-1", "it's", "多余的值"}) values.Add(v);
    EXPECT_EQ(db.AddRecordToTable("灯具", names, values), 1);
    EXPECT_EQ(textsOf(values), (Texts{"  吸顶灯 ", " 12.5", "   ", "-1", "it's", "多余的值"}));
    // The blank value left 数量 at its default, Null.
    EXPECT_EQ(query("SELECT [名称], [功率], [数量], [可调光], [备注] FROM [灯具] WHERE [编号] = 4"),
              (Texts{"吸顶灯", "12.5", "", "-1", "it's"}));

    // Fewer values than names: the message, and no record.
    values.RemoveAll();
    values.Add("半条");
    EXPECT_EQ(db.AddRecordToTable("灯具", names, values), 0);
    EXPECT_EQ(messages.texts(), Texts{"数据类型不匹配，向表中添加数据失败!"});

    // What the database refuses: no message, and no record either.
    const struct {
        const char* name;
        const char* value;
    } refused[] = {{"数量", "很多"}, {"没有的列", "1"}};
    for (const auto& r : refused) {
        CStringArray oneName, oneValue;
        oneName.Add(r.name);
        oneValue.Add(r.value);
        EXPECT_EQ(db.AddRecordToTable("灯具", oneName, oneValue), 0) << r.name;
    }
    CStringArray fullValues;
    for (const char* v : {"a", "1", "2", "0", "b"}) fullValues.Add(v);
    EXPECT_EQ(db.AddRecordToTable("没有的表", names, fullValues), 0);
    EXPECT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(query("SELECT count(*) FROM [灯具]"), Texts{"4"});
}

TEST_F(KpAccessStructure, TablesCopiedFromATemplateOrAsStructure) {
    EXPECT_EQ(db.CreateTableFromTemplet(" 灯具副本 ", " 灯具 "), 1);
    EXPECT_EQ(query("SELECT [名称] FROM [灯具副本] ORDER BY [编号]"), (Texts{"格栅灯", "  筒灯  ", ""}));

    // A name with a blank works only in brackets, in every statement.
    EXPECT_EQ(db.CopyTableStructInfo("灯具", "空 灯具", 1, nullptr), 1);
    CStringArray names;
    ASSERT_EQ(db.GetTableStructInfo(names, "空 灯具"), 1);
    EXPECT_EQ(names.GetSize(), 6);
    EXPECT_EQ(query("SELECT count(*) FROM [空 灯具]"), Texts{"0"});

    EXPECT_EQ(db.CopyTableStructInfo("灯具", "大功率", 0, "WHERE [功率] > 10"), 1);
    EXPECT_EQ(query("SELECT [名称] FROM [大功率]"), Texts{"  筒灯  "});

    // Refused: an existing target, a missing source, an empty name.
    const struct {
        const char* target;
        const char* source;
    } refused[] = {{"灯具副本", "灯具"}, {"电缆", "灯具"}, {"新表", "没有的表"}, {"  ", "灯具"}, {"新表", " "}};
    for (const auto& r : refused) {
        EXPECT_EQ(db.CreateTableFromTemplet(r.target, r.source), 0) << r.target << " " << r.source;
        EXPECT_EQ(db.CopyTableStructInfo(r.source, r.target, 1, nullptr), 0) << r.target << " " << r.source;
    }
    EXPECT_EQ(query("SELECT count(*) FROM [电缆]"), Texts{"3"});
    Texts expected = {"Lamps", "大功率", "灯具", "灯具副本", "电缆", "空 灯具"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tables(), expected);
    EXPECT_EQ(messages.texts(), Texts{});
}

TEST_F(KpAccessStructure, DeleteTableFindsTheTableWhateverTheLetterCase) {
    ASSERT_EQ(db.CreateTableFromTemplet("灯具 备份", "灯具"), 1);
    EXPECT_EQ(db.DeleteTable("灯具 备份"), 1);
    EXPECT_EQ(db.DeleteTable("LAMPS"), 1);
    EXPECT_EQ(db.IsTableInDatabase("Lamps", "TABLE"), 0);
    EXPECT_EQ(db.DeleteTable("Lamps"), 0);
    EXPECT_EQ(db.DeleteTable("大功率灯具"), 0);  // a view is no table
    EXPECT_EQ(tables(), (Texts{"灯具", "电缆"}));
}

TEST_F(KpAccessStructure, NamesThatCouldLeaveTheirBracketsAreRefusedBeforeAnythingRuns) {
    const char* badNames[] = {
        "灯具]; DROP TABLE [电缆", "a[b", "a]b", "O'Brien", "say \"x\"", "a;b", "tab\there", "line\nbreak",
    };
    KpStTableFieldArray fields, badColumn;
    fill(fields, {column("a", "int")});
    fill(badColumn, {column("a]", "int")});
    CStringArray names, values;
    names.Add("名称");
    values.Add("x");
    for (const char* bad : badNames) {
        // The rule a dialog checks a typed name with is the rule that
        // refuses it here.
        EXPECT_EQ(KpAccess::IsTableName(bad), 0) << bad;
        EXPECT_EQ(db.DeleteTable(bad), 0) << bad;
        EXPECT_EQ(db.CreateTable(bad, fields), 0) << bad;
        EXPECT_EQ(db.CreateTableFromTemplet(bad, "灯具"), 0) << bad;
        EXPECT_EQ(db.CreateTableFromTemplet("新表", bad), 0) << bad;
        EXPECT_EQ(db.CopyTableStructInfo(bad, "新表", 0, nullptr), 0) << bad;
        EXPECT_EQ(db.CopyTableStructInfo("灯具", bad, 0, nullptr), 0) << bad;
        EXPECT_EQ(db.AddRecordToTable(bad, names, values), 0) << bad;
        CStringArray columnNames;
        EXPECT_EQ(db.GetTableStructInfo(columnNames, bad), 0) << bad;
    }
    EXPECT_EQ(db.CreateTable("新表", badColumn), 0);
    EXPECT_EQ(tables(), (Texts{"Lamps", "灯具", "电缆"}));
    EXPECT_EQ(query("SELECT count(*) FROM [灯具]"), Texts{"3"});

    // A double-byte character whose second byte is "[" or "]" is no bracket.
    EXPECT_TRUE(baseutil::isStatementName("礫石"));
    EXPECT_TRUE(baseutil::isStatementName("竇表"));
    EXPECT_EQ(KpAccess::IsTableName("礫石竇表"), 1);
    EXPECT_EQ(KpAccess::IsTableName("体育-建筑(甲)"), 1);
    EXPECT_EQ(KpAccess::IsTableName(""), 0);
    EXPECT_EQ(db.CreateTable("礫石竇表", fields), 1);
    EXPECT_EQ(db.IsTableInDatabase("礫石竇表", "TABLE"), 1);
    EXPECT_EQ(db.DeleteTable("礫石竇表"), 1);
    EXPECT_EQ(messages.texts(), Texts{});
}

}  // namespace
