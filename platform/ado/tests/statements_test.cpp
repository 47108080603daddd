// Access statements as the suite sends them, run on a seeded database with
// Chinese table and column names, Nulls, Yes/No values, whole and real
// numbers, dates and texts holding quotes; results read as the suite reads
// them (GetStringByVAR's variant-to-text).
#include <gtest/gtest.h>

#include "ado_fixture.h"
#include "vaelmor/testing.h"

using namespace adotest;

namespace {

// One query and the whole result it must give, in the text form of rowsOf: fields joined by "|",
// rows by ";", a Null as "(null)", and "" for no rows. Separators inside a value are not escaped,
// so the "; 分号" in row 3's text looks like a row break.
struct QueryCase {
    const char* sql;
    const char* rows;
};

// Runs the table of queries on one seeded database over one connection. The queries only read, so
// the cases do not depend on their order and a new one can go anywhere.
TEST(AccessStatements, QueriesGiveAccessResults) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr connection = db.open();
    // Expected texts follow from the four seeded rows. The TOP 1 subquery finds the lowest 功率, 0,
    // which is row 4, whose name is Null, hence "(null)". In row 4 Null & Null stays Null, while
    // in row 2 筒灯 & Null gives 筒灯. For row 1, 36 / 8 is 4.5 although both numbers are whole, and
    // 36 Mod 5 is 1.
    const QueryCase cases[] = {
        {"SELECT [ID],[名称],[功率],[光通量],[可调光],[备注] FROM [灯具] ORDER BY [ID]",
         "1|格栅灯|36|3350.5|-1|O'Brien's;2|筒灯|18|1200|0|(null);3|Panel|40|0.1|-1|含 \"双引号\" 与 ; 分号;"
         "4|(null)|0|(null)|0|(null)"},
        // Text compares without regard to case, as in Access.
        {"SELECT [ID] FROM [灯具] WHERE [名称] = 'PANEL'", "3"},
        {"SELECT TOP 2 [名称] FROM [灯具] ORDER BY [功率] DESC", "Panel;格栅灯"},
        {"select top 1 [ID] from 灯具", "1"},
        {"SELECT [名称] FROM [灯具] WHERE [功率] = (SELECT TOP 1 [功率] FROM [灯具] ORDER BY [功率])", "(null)"},
        // Jet's wildcards through the ODBC driver.
        {"SELECT [名称] FROM [灯具] WHERE [名称] LIKE '*灯' ORDER BY [ID]", "格栅灯;筒灯"},
        {"SELECT [名称] FROM [灯具] WHERE [名称] LIKE '?灯'", "筒灯"},
        {"SELECT [名称] FROM [灯具] WHERE [名称] LIKE 'p*'", "Panel"},
        {"SELECT [名称] FROM [灯具] WHERE [名称] LIKE '%灯'", ""},
        // "&" joins texts and numbers and takes Null for "".
        {"SELECT [名称] & '/' & [功率] FROM [灯具] WHERE [ID] <= 2 ORDER BY [ID]", "格栅灯/36;筒灯/18"},
        {"SELECT [名称] & [备注], [名称] & [光通量] FROM [灯具] WHERE [ID] IN (2, 4) ORDER BY [ID]",
         "筒灯|筒灯1200;(null)|(null)"},
        {"SELECT IIF([可调光], '可调', '不可调') FROM [灯具] ORDER BY [ID]", "可调;不可调;可调;不可调"},
        {"SELECT [ID] FROM [灯具] WHERE [可调光] = True ORDER BY [ID]", "1;3"},
        {"SELECT [ID] FROM [灯具] WHERE [日期] = #1/2/2008#", "1"},
        {"SELECT [ID] FROM [灯具] WHERE [日期] > #1999-12-31 12:00# ORDER BY [ID]", "1;3"},
        // Quotes in values.
        {"SELECT [ID] FROM [灯具] WHERE [备注] = 'O''Brien''s'", "1"},
        {"SELECT [ID] FROM [灯具] WHERE [备注] = \"含 \"\"双引号\"\" 与 ; 分号\"", "3"},
        {"SELECT [ID] FROM [灯具] WHERE [名称] = '格栅灯'' OR ''1''=''1'", ""},
        {"SELECT count(*) FROM [灯具] WHERE [备注] IS NULL", "2"},
        // Chinese sorts by reading (阿 a, 格 ge, 筒 tong), after Latin letters.
        {"SELECT [名称] FROM [灯具] WHERE [名称] IS NOT NULL UNION SELECT '阿' UNION SELECT '中' ORDER BY 1",
         "Panel;阿;格栅灯;筒灯;中"},
        // Numbers as Access computes and writes them.
        {"SELECT [功率] * 2, [光通量] / 2, [功率] / 8, [功率] Mod 5 FROM [灯具] WHERE [ID] = 1", "72|1675.25|4.5|1"},
        {"SELECT max([光通量]), sum([功率]) FROM [灯具]", "3350.5|94"},
    };
    for (const auto& c : cases) {
        // The catch sits inside the loop, so a query that throws is recorded with its text and the
        // remaining ones still run.
        try {
            EXPECT_EQ(rowsOf(connection, c.sql), c.rows) << c.sql;
        } catch (const _com_error& e) {
            ADD_FAILURE() << c.sql << ": " << describe(e);
        }
    }
}

// A statement that changes the database, the count of rows it must report, and a query that shows
// its effect. The check sees what the earlier cases did as well.
struct ActionCase {
    const char* sql;
    long affected;
    const char* check;  // a query, and what it gives afterwards
    const char* rows;
};

// The cases share one database and build on each other, so their order matters. The INSERT makes
// row 5, which the GROUP BY check counts with row 3; deleting the row with 功率 0 then leaves 4 of
// 5; the copy of rows above 20 takes 36, 40 and 40, so 3. The first UPDATE sets 筒灯 to 20, which is
// why the later copy with 功率 = 20 finds one row.
TEST(AccessStatements, ActionsChangeWhatTheySay) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr connection = db.open();
    const ActionCase cases[] = {
        {"UPDATE [灯具] SET [功率]\t= 20 ,[备注] = 'it''s' WHERE [名称] = '筒灯' ", 1,
         "SELECT [功率],[备注] FROM [灯具] WHERE [ID] = 2", "20|it's"},
        {"INSERT INTO [灯具] (名称,功率,光通量,可调光) values ('panel',40,2.5,True)", 1,
         "SELECT [ID], [名称] FROM [灯具] WHERE [名称] = 'PANEL' ORDER BY [ID]", "3|Panel;5|panel"},
        // GROUP BY takes Panel and panel for one, as Access does.
        {"UPDATE [灯具] SET [可调光] = False WHERE [ID] = 5", 1,
         "SELECT [名称], count(*) FROM [灯具] WHERE [功率] = 40 GROUP BY [名称]", "Panel|2"},
        {"DELETE * FROM [灯具] WHERE [功率] = 0", 1, "SELECT count(*) FROM [灯具]", "4"},
        {"select * into [灯具备份] from [灯具] where [功率] > 20", 3,
         "SELECT [名称] FROM [灯具备份] ORDER BY [ID]", "格栅灯;Panel;panel"},
        {"delete from 灯具备份", 3, "SELECT count(*) FROM [灯具备份]", "0"},
        {"DROP TABLE 灯具备份", 0, "SELECT count(*) FROM [灯具]", "4"},
        // A "]" of a name stands doubled between the brackets.
        {"select * into [灯具]]旧] from [灯具] where [功率] = 20", 1, "SELECT [名称] FROM [灯具]]旧]", "筒灯"},
        {"DROP TABLE [灯具]]旧]", 0, "SELECT count(*) FROM [灯具]", "4"},
    };
    for (const auto& c : cases) {
        try {
            // The action has to run before its check query. If it throws, the check is skipped and
            // later cases start without its change, so the first reported failure is the one to
            // look at.
            EXPECT_EQ(execute(connection, c.sql), c.affected) << c.sql;
            EXPECT_EQ(rowsOf(connection, c.check), c.rows) << c.sql;
        } catch (const _com_error& e) {
            ADD_FAILURE() << c.sql << ": " << describe(e);
        }
    }
}

// Pairs a statement that must fail with a piece of text its error must contain. The two statements
// in one string are refused as a whole, so neither the DELETE nor the DROP happens; the comparison
// of the file at the end covers that for the whole list.
TEST(AccessStatements, FailuresNameTheStatementAndChangeNothing) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr connection = db.open();
    // The bytes are taken once the connection is open, so whatever opening does to the file is
    // already in them.
    const std::string before = vaelmor::testing::readFile(db.linuxPath);
    const std::pair<const char*, const char*> cases[] = {
        {"DELETE FROM [灯具]; DROP TABLE [灯具]", "does not translate"},
        {"SELECT * FROM [没有的表]", "没有的表"},
        {"INSERT INTO [灯具] (名称,功率) VALUES ('x')", "INSERT INTO [灯具]"},
        {"INSERT INTO [灯具] ([名称]) VALUES ('no power')", "功率"},
        {"select * into [灯具] from [灯具]", "灯具"},
        {"UPDATE [灯具] SET [功率] = 1 WHERE [名称] = 'x", "does not translate"},
    };
    for (auto [sql, named] : cases) {
        try {
            connection->Execute(sql, nullptr, adCmdText);
            // Reached only when Execute did not throw, which is the failure here.
            ADD_FAILURE() << "ran: " << sql;
        } catch (const _com_error& e) {
            EXPECT_NE(describe(e).find(named), std::string::npos) << sql << ": " << describe(e);
        }
    }
    // The file is read back after the connection has closed, and it must match byte for byte, not
    // just row for row.
    connection->Close();
    EXPECT_EQ(vaelmor::testing::readFile(db.linuxPath), before);
}

// Takes one Command object through two uses, first an UPDATE without parameters, then a SELECT
// with two bound values, and ends with Connection.Execute with and without a recordset.
TEST(AccessStatements, CommandsRunStatementsAndBindValues) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr connection = db.open();

    // The suite's ExecuteSQL: a command of type adCmdText run with options 8.
    _CommandPtr command;
    ASSERT_EQ(command.CreateInstance(__uuidof(Command)), S_OK);
    command->ActiveConnection = connection;
    command->CommandText = "UPDATE [灯具] SET [备注] = 'x' WHERE [功率] > 20";
    command->CommandType = adCmdText;
    _variant_t affected;
    _RecordsetPtr result = command->Execute(&affected, nullptr, adCmdUnknown);
    // 功率 is above 20 in rows 1 (36) and 3 (40).
    EXPECT_EQ((long)affected, 2);
    // A statement without rows still gives a recordset object here, but a closed one; callers have
    // to look at State before reading from it.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->State, adStateClosed);

    // A value bound to "?" stays a value, whatever it holds.
    command->CommandText = "SELECT [ID] FROM [灯具] WHERE [名称] = ? OR [功率] = ?";
    // Values go to the "?" marks by position, so the order of the Append calls must follow the
    // statement. Spliced into the text, this value would make the condition true for every row;
    // bound, it equals no name, and only 功率 = 18 matches, which is row 2.
    command->Parameters->Append(command->CreateParameter("名称", adVarWChar, adParamInput, 50,
                                                         _variant_t("x' OR '1'='1")));
    command->Parameters->Append(command->CreateParameter("功率", adInteger, adParamInput, 4, _variant_t(18L)));
    _RecordsetPtr rows = command->Execute(nullptr, nullptr, adCmdText);
    ASSERT_EQ(rows->State, adStateOpen);
    EXPECT_EQ(textOf(rows->Collect["ID"]), "2");
    rows->MoveNext();
    EXPECT_TRUE(rows->adoEOF);

    // Rows from Connection.Execute; none with adExecuteNoRecords.
    EXPECT_EQ(textOf(connection->Execute("SELECT count(*) FROM [灯具]", nullptr, adCmdText)->Collect[0L]), "4");
    // With adExecuteNoRecords the returned pointer itself is empty, unlike the closed recordset
    // above. The DELETE has run all the same, as the count of 3 shows.
    EXPECT_FALSE(connection->Execute("DELETE FROM [灯具] WHERE [ID] = 4", nullptr, adCmdText | adExecuteNoRecords));
    EXPECT_EQ(rowsOf(connection, "SELECT count(*) FROM [灯具]"), "3");
}

// The way the connection is opened decides the wildcards. Through the provider "%" and "_" are the
// wildcards and "*" is a plain character, so '%灯' finds two names here and none through the
// driver, and '*灯' does the reverse.
TEST(AccessStatements, TheJetProviderTakesAnsi92Wildcards) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr connection;
    connection.CreateInstance("ADODB.Connection");
    connection->Open(("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + db.windowsPath).c_str(), "", "",
                     adOptionUnspecified);
    EXPECT_EQ(rowsOf(connection, "SELECT [名称] FROM [灯具] WHERE [名称] LIKE '%灯' ORDER BY [ID]"), "格栅灯;筒灯");
    EXPECT_EQ(rowsOf(connection, "SELECT [名称] FROM [灯具] WHERE [名称] LIKE '_灯'"), "筒灯");
    EXPECT_EQ(rowsOf(connection, "SELECT [名称] FROM [灯具] WHERE [名称] LIKE '*灯'"), "");
}

// Covers nested transactions in two parts: everything rolled back, with the file compared byte for
// byte, and then an outer commit around an inner rollback, read through a fresh connection.
TEST(AccessStatements, ARolledBackTransactionLeavesTheFileAsItWas) {
    const TestDatabase db = seededLuminaires();
    const std::string before = vaelmor::testing::readFile(db.linuxPath);
    _ConnectionPtr connection = db.open();
    // BeginTrans returns the nesting level, 1 for the outermost transaction and 2 for the one
    // opened inside it.
    EXPECT_EQ(connection->BeginTrans(), 1);
    execute(connection, "INSERT INTO [灯具] ([名称],[功率]) VALUES ('新灯', 5)");
    execute(connection, "UPDATE [灯具] SET [备注] = NULL");
    execute(connection, "DELETE * FROM [灯具] WHERE [ID] = 1");
    execute(connection, "CREATE TABLE [新表] ([a] TEXT(10))");
    execute(connection, "select * into [副本] from [灯具]");
    EXPECT_EQ(connection->BeginTrans(), 2);
    execute(connection, "DROP TABLE [灯具]");
    // Ends level 2 only: the dropped table is back, with the outer level's changes still in it.
    // The count is 4 because one row was added and one deleted.
    connection->RollbackTrans();
    EXPECT_EQ(rowsOf(connection, "SELECT count(*) FROM [灯具]"), "4");
    connection->RollbackTrans();
    // Both levels have ended by now, so there is no transaction left to roll back.
    EXPECT_THROW(connection->RollbackTrans(), _com_error);
    // Rows 2 and 4 are the seeded Nulls; had the UPDATE survived, every row would count.
    EXPECT_EQ(rowsOf(connection, "SELECT count(*) FROM [灯具] WHERE [备注] IS NULL"), "2");
    connection->Close();
    EXPECT_EQ(vaelmor::testing::readFile(db.linuxPath), before);

    // Committed work stays; an inner rollback takes back only its own part.
    _ConnectionPtr again = db.open();
    again->BeginTrans();
    execute(again, "INSERT INTO [灯具] ([名称],[功率]) VALUES ('甲', 1)");
    again->BeginTrans();
    execute(again, "INSERT INTO [灯具] ([名称],[功率]) VALUES ('乙', 2)");
    again->RollbackTrans();
    // Commits the outer level, which holds 甲; 乙 went with the inner rollback.
    again->CommitTrans();
    again->Close();
    EXPECT_EQ(rowsOf(db.open(), "SELECT [名称] FROM [灯具] WHERE [功率] IN (1, 2)"), "甲");
}

}  // namespace

// The counter takes no connection, so its value may include statements run earlier, and the test
// compares differences only. Connection.Execute, Recordset.Open and Command.Execute add one each.
TEST(AccessStatements, EveryStatementRunIsCountedWhateverRunsIt) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr connection = db.open();
    const long long before = vaelmor::ado::statementsRun();
    connection->Execute("SELECT [ID] FROM [灯具]", nullptr, adCmdText);
    _RecordsetPtr rows;
    ASSERT_EQ(rows.CreateInstance(__uuidof(Recordset)), S_OK);
    rows->Open("SELECT [名称] FROM [灯具]", _variant_t((IDispatch*)connection.GetInterfacePtr(), true), adOpenStatic, adLockReadOnly,
               adCmdText);
    _CommandPtr command;
    ASSERT_EQ(command.CreateInstance(__uuidof(Command)), S_OK);
    command->ActiveConnection = connection;
    command->CommandText = "UPDATE [灯具] SET [备注] = 'x' WHERE [ID] = 1";
    command->Execute(nullptr, nullptr, adCmdText);
    EXPECT_EQ(vaelmor::ado::statementsRun() - before, 3);
    // A statement the database refuses went to it all the same.
    EXPECT_THROW(connection->Execute("SELECT [没有] FROM [灯具]", nullptr, adCmdText), _com_error);
    EXPECT_EQ(vaelmor::ado::statementsRun() - before, 4);
    connection->OpenSchema(adSchemaTables);
    // Reading the schema counts as one statement too.
    EXPECT_EQ(vaelmor::ado::statementsRun() - before, 5);
}

// A connection keeps its statements prepared between runs; what another
// connection changes in the meantime (rows, columns, tables) is what the
// next run of the same text sees, and a table taken away is reported as
// missing, by name.
TEST(AccessStatements, TheNextRunSeesWhatAnotherConnectionChanged) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr reader = db.open(), writer = db.open();
    const char* count = "SELECT count(*) FROM [灯具]";
    const char* everything = "SELECT * FROM [灯具] WHERE [ID] = 1";
    // Asks the reader connection for the schema anew at each call and joins the names in the order
    // they arrive. That order is not the order of creation: 回滚表 is listed before the older 新表.
    const auto tables = [&] {
        std::string names;
        for (_RecordsetPtr schema = reader->OpenSchema(adSchemaTables); !schema->adoEOF; schema->MoveNext())
            names += textOf(schema->Collect["TABLE_NAME"]) + ";";
        return names;
    };
    // This first run and the two below let the reader meet each text before the writer changes
    // anything; without them the later runs would not be repeats.
    EXPECT_EQ(rowsOf(reader, count), "4");
    const long columns = reader->Execute(everything, nullptr, adCmdText)->Fields->Count;
    const std::string before = tables();

    execute(writer, "INSERT INTO [灯具] ([名称],[功率]) VALUES ('新灯', 5)");
    EXPECT_EQ(rowsOf(reader, count), "5");
    execute(writer, "ALTER TABLE [灯具] ADD COLUMN [色温] SHORT");
    execute(writer, "UPDATE [灯具] SET [色温] = 4000");
    _RecordsetPtr wider = reader->Execute(everything, nullptr, adCmdText);
    // The "*" has to be expanded again on the rerun; a column list kept from the first run would
    // still give the old count. It is an ASSERT because the next line reads the new column.
    ASSERT_EQ(wider->Fields->Count, columns + 1);
    EXPECT_EQ(textOf(wider->Collect["色温"]), "4000");
    execute(writer, "CREATE TABLE [新表] ([a] INT)");
    EXPECT_EQ(tables(), before + "新表;");

    execute(writer, "DROP TABLE [灯具]");
    try {
        reader->Execute(count, nullptr, adCmdText);
        ADD_FAILURE() << "ran on a table another connection dropped";
    } catch (const _com_error& e) {
        EXPECT_NE(describe(e).find("灯具"), std::string::npos) << describe(e);
    }
    // SQLite keeps sqlite_sequence for AUTOINCREMENT columns and leaves it in place when the table
    // that needed it is dropped.
    EXPECT_EQ(tables(), "sqlite_sequence;新表;");

    // A table made in a transaction that is rolled back, then another made
    // by the other connection: the schema's version is the same both times.
    reader->BeginTrans();
    execute(reader, "CREATE TABLE [回滚表] ([a] INT)");
    // Listing the tables inside the transaction matters: it gives the reader a result for a schema
    // that the rollback then undoes.
    EXPECT_EQ(tables(), "sqlite_sequence;回滚表;新表;");
    reader->RollbackTrans();
    execute(writer, "CREATE TABLE [别的表] ([a] INT)");
    // If the version was n, 回滚表 made it n+1, the rollback returned it to n, and 别的表 makes it n+1
    // again. A result kept by version number alone would still list 回滚表.
    EXPECT_EQ(tables(), "sqlite_sequence;别的表;新表;");
}
