// Table structure: Access type words read back with their declared types
// and sizes, make-table queries and ALTER TABLE keep them, and the schema
// lists tables, views and system tables as Access does.
#include <gtest/gtest.h>

#include "ado_fixture.h"

using namespace adotest;

namespace {

struct Column {
    std::string name;
    DataTypeEnum type;
    long size;
    bool nullable;
    bool operator==(const Column&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Column& c) {
    return out << c.name << " " << (int)c.type << "(" << c.size << ")" << (c.nullable ? " null" : " not null");
}

// The columns of a table, read as the suite's GetTableStructInfo reads
// them (the table opened with adCmdTable), with the nullability the schema
// gives.
std::vector<Column> structureOf(const _ConnectionPtr& connection, const char* table) {
    _RecordsetPtr rs;
    rs.CreateInstance(__uuidof(Recordset));
    rs->Open(table, _variant_t((IDispatch*)connection, true), adOpenForwardOnly, adLockReadOnly, adCmdTable);
    std::vector<Column> columns;
    for (long i = 0; i < rs->Fields->Count; ++i) {
        FieldPtr f = rs->Fields->GetItem(i);
        columns.push_back({(const char*)f->GetName(), f->GetType(), f->GetDefinedSize(),
                           (f->GetAttributes() & adFldIsNullable) != 0});
    }
    return columns;
}

TEST(TableStructure, CreateTableReadsBackAsDeclared) {
    const TestDatabase db = TestDatabase::create("structure");
    _ConnectionPtr connection = db.open();
    execute(connection, "CREATE TABLE t ([a] varchar (50) NULL , [b] int NOT NULL)");
    const std::vector<Column> expected = {{"a", adVarWChar, 50, true}, {"b", adInteger, 4, false}};
    EXPECT_EQ(structureOf(connection, "t"), expected);

    // The statement made again from what was read back gives the same table.
    std::string again = "CREATE TABLE t2 (";
    for (const Column& c : structureOf(connection, "t")) {
        if (again.back() != '(') again += ", ";
        again += "[" + c.name + "] " + (c.type == adVarWChar ? "varchar (" + std::to_string(c.size) + ") " : "int ") +
                 (c.nullable ? "NULL " : "NOT NULL ");
    }
    again.back() = ')';
    execute(connection, again.c_str());
    EXPECT_EQ(structureOf(connection, "t2"), expected);

    // The schema tells the same.
    _RecordsetPtr schema = connection->OpenSchema(adSchemaColumns);
    std::string seen;
    while (!schema->adoEOF) {
        seen += textOf(schema->Collect["TABLE_NAME"]) + "." + textOf(schema->Collect["COLUMN_NAME"]) + " " +
                textOf(schema->Collect["IS_NULLABLE"]) + " " + textOf(schema->Collect["CHARACTER_MAXIMUM_LENGTH"]) + ";";
        schema->MoveNext();
    }
    EXPECT_EQ(seen, "t.a -1 50;t.b 0 (null);t2.a -1 50;t2.b 0 (null);");
}

TEST(TableStructure, TheSuitesTypeWordsReadBackWithTheirAdoTypes) {
    const std::pair<const char*, DataTypeEnum> cases[] = {
        {"varchar (20)", adVarWChar}, {"note", adLongVarWChar}, {"bit", adBoolean},   {"byte", adUnsignedTinyInt},
        {"smallint", adSmallInt},     {"int", adInteger},       {"float", adDouble},  {"real", adSingle},
        {"image", adLongVarBinary},   {"datetime", adDBTimeStamp}, {"currency", adCurrency},
        {"counter", adInteger},
    };
    std::string create = "CREATE TABLE [类型] (";
    int n = 0;
    for (auto [word, type] : cases) {
        create += std::string(n ? ", " : "") + "[c" + std::to_string(n) + "] " + word;
        ++n;
    }
    create += ")";
    const TestDatabase db = TestDatabase::create("types", {create.c_str()});
    const std::vector<Column> columns = structureOf(db.open(), "类型");
    ASSERT_EQ(columns.size(), std::size(cases));
    for (size_t i = 0; i < columns.size(); ++i) EXPECT_EQ(columns[i].type, cases[i].second) << cases[i].first;
    EXPECT_EQ(columns[0].size, 20);
}

TEST(TableStructure, MakeTableAndAlterTableKeepTypes) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr connection = db.open();
    execute(connection, "select * into [副本] from [灯具]");
    std::vector<Column> copy = structureOf(connection, "副本"), source = structureOf(connection, "灯具");
    // The counter becomes a plain Long that takes Null, as in Access.
    source[0].nullable = true;
    for (Column& c : copy) c.nullable = c.nullable || c.name == "功率";
    for (Column& c : source) c.nullable = c.nullable || c.name == "功率";
    EXPECT_EQ(copy, source);
    EXPECT_EQ(rowsOf(connection, "SELECT count(*) FROM [副本] WHERE [名称] = 'panel'"), "1");
    execute(connection, "INSERT INTO [副本] ([ID], [功率]) VALUES (1, 1)");

    // The suite's CopyTableStructInfo: a condition, then emptied.
    execute(connection, "select * into 空表 from 灯具 where [功率] > 20");
    EXPECT_EQ(execute(connection, "delete from 空表"), 2);

    execute(connection, "ALTER TABLE [灯具] ADD COLUMN [色温] SHORT");
    execute(connection, "ALTER TABLE [灯具] ADD [厂家] TEXT(40)");
    execute(connection, "UPDATE [灯具] SET [厂家] = 'Acme' WHERE [ID] = 1");
    const std::vector<Column> altered = structureOf(connection, "灯具");
    ASSERT_EQ(altered.size(), 9u);
    EXPECT_EQ(altered[7], (Column{"色温", adSmallInt, 2, true}));
    EXPECT_EQ(altered[8], (Column{"厂家", adVarWChar, 40, true}));
    EXPECT_EQ(rowsOf(connection, "SELECT [ID] FROM [灯具] WHERE [厂家] = 'ACME'"), "1");
    execute(connection, "ALTER TABLE [灯具] DROP COLUMN [色温]");
    EXPECT_EQ(structureOf(connection, "灯具").size(), 8u);
}

TEST(TableStructure, TheSchemaListsTablesViewsAndSystemTables) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr connection = db.open();
    execute(connection, "CREATE TABLE [Zeta] ([a] INT)");
    execute(connection, "CREATE VIEW [大功率] AS SELECT [名称] FROM [灯具] WHERE [功率] > 20");
    execute(connection, "ALTER DATABASE PASSWORD [pw] NULL");
    _RecordsetPtr schema = connection->OpenSchema(adSchemaTables);
    std::string seen;
    while (!schema->adoEOF) {
        seen += textOf(schema->Collect["TABLE_NAME"]) + ":" + textOf(schema->Collect["TABLE_TYPE"]) + ";";
        schema->MoveNext();
    }
    // By name in the code page's order: Latin letters, then Chinese by reading.
    EXPECT_EQ(seen, "MSysDatabasePassword:SYSTEM TABLE;sqlite_sequence:SYSTEM TABLE;Zeta:TABLE;大功率:VIEW;灯具:TABLE;");

    // Restrictions: catalog, schema, name, type.
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 4);
    LONG index = 2;
    _variant_t name("灯具");
    SafeArrayPutElement(array, &index, &name);
    VARIANT restrictions;
    VariantInit(&restrictions);
    restrictions.vt = VT_ARRAY | VT_VARIANT;
    restrictions.parray = array;
    _RecordsetPtr one = connection->OpenSchema(adSchemaTables, _variant_t(restrictions, false));
    EXPECT_EQ(textOf(one->Collect["TABLE_TYPE"]), "TABLE");
    one->MoveNext();
    EXPECT_TRUE(one->adoEOF);
    EXPECT_THROW(connection->OpenSchema(adSchemaIndexes), _com_error);
}

}  // namespace
