// Recordsets: the fields of a table with their ADO types and VARIANT
// types, moving through rows, and the updatable form (dynamic cursor,
// optimistic lock) that adds, changes and deletes rows.
#include <gtest/gtest.h>

#include "ado_fixture.h"

using namespace adotest;

namespace {

_RecordsetPtr openRecordset(const _ConnectionPtr& connection, const char* source, CursorTypeEnum cursor,
                            LockTypeEnum lock, long options) {
    _RecordsetPtr rs;
    EXPECT_EQ(rs.CreateInstance(__uuidof(Recordset)), S_OK);
    rs->Open(source, _variant_t((IDispatch*)connection, true), cursor, lock, options);
    return rs;
}

struct FieldCase {
    const char* name;
    DataTypeEnum type;
    long definedSize;
    VARTYPE firstRow;  // the VARIANT type of the value in row 1
    bool nullable;
};

TEST(Recordset, FieldsDescribeTheirColumns) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr connection = db.open();
    _RecordsetPtr rs = openRecordset(connection, "灯具", adOpenForwardOnly, adLockReadOnly, adCmdTable);
    const FieldCase cases[] = {
        {"ID", adInteger, 4, VT_I4, false},
        {"名称", adVarWChar, 50, VT_BSTR, true},
        {"功率", adInteger, 4, VT_I4, false},
        {"光通量", adDouble, 8, VT_R8, true},
        {"可调光", adBoolean, 2, VT_BOOL, true},
        {"备注", adLongVarWChar, 1073741823, VT_BSTR, true},
        {"日期", adDBTimeStamp, 16, VT_DATE, true},
    };
    ASSERT_EQ(rs->Fields->Count, 7);
    for (long i = 0; i < 7; ++i) {
        const FieldCase& c = cases[i];
        FieldPtr field = rs->Fields->GetItem(i);
        EXPECT_STREQ((const char*)field->Name, c.name);
        EXPECT_EQ(field->Type, c.type) << c.name;
        EXPECT_EQ(field->DefinedSize, c.definedSize) << c.name;
        EXPECT_EQ(((_variant_t)field->Value).vt, c.firstRow) << c.name;
        EXPECT_EQ((field->Attributes & adFldIsNullable) != 0, c.nullable) << c.name;
    }
    EXPECT_EQ(((_variant_t)rs->Fields->Item["可调光"]->Value).boolVal, VARIANT_TRUE);
    EXPECT_DOUBLE_EQ(((_variant_t)rs->Fields->Item["日期"]->Value).date, 39449.0);  // 2 January 2008
    // By name without regard to case; a name that is not there is an error.
    EXPECT_EQ((long)rs->GetCollect("id"), 1);
    EXPECT_THROW(rs->GetCollect("没有"), _com_error);
    EXPECT_THROW(rs->GetCollect(7L), _com_error);
    rs->MoveNext();
    EXPECT_EQ(rs->GetCollect("备注").vt, VT_NULL);
    // A Field follows the current row.
    FieldPtr name = rs->Fields->Item["名称"];
    EXPECT_EQ(textOf(name->Value), "筒灯");
    rs->MoveNext();
    EXPECT_EQ(textOf(name->Value), "Panel");
}

TEST(Recordset, MovesThroughRowsAsADODoes) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr connection = db.open();

    _RecordsetPtr forward =
        openRecordset(connection, "SELECT [ID] FROM [灯具] ORDER BY [ID]", adOpenForwardOnly, adLockReadOnly, adCmdText);
    EXPECT_EQ(forward->RecordCount, -1);
    EXPECT_FALSE(forward->BOF);
    EXPECT_THROW(forward->MovePrevious(), _com_error);
    for (int i = 0; i < 4; ++i) forward->MoveNext();
    EXPECT_TRUE(forward->adoEOF);
    EXPECT_THROW(forward->MoveNext(), _com_error);
    EXPECT_THROW(forward->GetCollect(0L), _com_error);

    _RecordsetPtr rs =
        openRecordset(connection, "SELECT [ID] FROM [灯具] ORDER BY [ID]", adOpenStatic, adLockReadOnly, adCmdText);
    EXPECT_EQ(rs->RecordCount, 4);
    rs->MoveLast();
    EXPECT_EQ((long)rs->Collect[0L], 4);
    rs->MovePrevious();
    EXPECT_EQ(rs->AbsolutePosition, 3);
    rs->MoveFirst();
    rs->MovePrevious();
    EXPECT_TRUE(rs->BOF);
    EXPECT_THROW(rs->MovePrevious(), _com_error);
    rs->AbsolutePosition = 2;
    EXPECT_EQ((long)rs->Collect[0L], 2);

    _RecordsetPtr empty = openRecordset(connection, "SELECT * FROM [灯具] WHERE [ID] > 10", adOpenStatic,
                                        adLockReadOnly, adCmdText);
    EXPECT_TRUE(empty->BOF && empty->adoEOF);
    EXPECT_EQ(empty->RecordCount, 0);
    EXPECT_THROW(empty->MoveFirst(), _com_error);
    empty->Close();
    EXPECT_EQ(empty->State, adStateClosed);
    EXPECT_THROW(empty->GetadoEOF(), _com_error);
}

TEST(Recordset, AddsChangesAndDeletesRowsOfItsTable) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr connection = db.open();

    // The form the suite adds a record with: text values, converted by the database.
    _RecordsetPtr rs = openRecordset(connection, "select * from 灯具", adOpenDynamic, adLockOptimistic, -1);
    rs->AddNew();
    rs->PutCollect("名称", "新灯");
    rs->PutCollect("功率", "25");
    rs->PutCollect("光通量", "1.5");
    rs->PutCollect("可调光", "True");
    rs->Update();
    EXPECT_EQ((long)rs->Collect["ID"], 5);
    EXPECT_EQ(rowsOf(connection, "SELECT [名称],[功率],[光通量],[可调光] FROM [灯具] WHERE [ID] = 5"), "新灯|25|1.5|-1");

    // Values that do not convert, columns that are not there, a counter, a
    // missing NOT NULL value: errors, and nothing is stored.
    rs->AddNew();
    EXPECT_THROW(rs->PutCollect("功率", "abc"), _com_error);
    EXPECT_THROW(rs->PutCollect("功率", "99999999999"), _com_error);
    EXPECT_THROW(rs->PutCollect("没有", "1"), _com_error);
    EXPECT_THROW(rs->PutCollect("ID", "9"), _com_error);
    rs->PutCollect("名称", "无功率");
    EXPECT_THROW(rs->Update(), _com_error);
    rs->CancelUpdate();
    EXPECT_EQ(rowsOf(connection, "SELECT count(*) FROM [灯具]"), "5");

    // Changing and deleting the current row.
    rs->MoveFirst();
    rs->Fields->Item["备注"]->Value = _variant_t("改过 'x'");
    rs->Update();
    EXPECT_EQ(rowsOf(connection, "SELECT [备注] FROM [灯具] WHERE [ID] = 1"), "改过 'x'");
    rs->MoveNext();
    rs->Delete();
    EXPECT_FALSE(rs->adoEOF);
    EXPECT_THROW(rs->GetCollect("ID"), _com_error);
    rs->MoveNext();
    EXPECT_EQ((long)rs->Collect["ID"], 3);
    EXPECT_EQ(rowsOf(connection, "SELECT [ID] FROM [灯具] ORDER BY [ID]"), "1;3;4;5");

    // Read-only recordsets and rows that are not one table's do not change.
    _RecordsetPtr readOnly = openRecordset(connection, "灯具", adOpenStatic, adLockReadOnly, adCmdTable);
    EXPECT_THROW(readOnly->AddNew(), _com_error);
    _RecordsetPtr computed =
        openRecordset(connection, "SELECT [功率] * 2 FROM [灯具]", adOpenDynamic, adLockOptimistic, adCmdText);
    EXPECT_THROW(computed->AddNew(), _com_error);
}

TEST(Recordset, ClosingTheConnectionClosesItsRecordsets) {
    const TestDatabase db = seededLuminaires();
    _ConnectionPtr connection = db.open();
    _RecordsetPtr rs = openRecordset(connection, "灯具", adOpenForwardOnly, adLockReadOnly, adCmdTable);
    FieldPtr name = rs->Fields->Item["名称"];
    connection->Close();
    EXPECT_EQ(rs->State, adStateClosed);
    EXPECT_THROW(rs->GetadoEOF(), _com_error);
    EXPECT_THROW(name->GetValue(), _com_error);
    EXPECT_THROW(openRecordset(connection, "灯具", adOpenForwardOnly, adLockReadOnly, adCmdTable), _com_error);
}

}  // namespace

// The readers of numeric tables (the glare's index table, the intensity
// curves) take the values straight from the fields: a Long or Double
// column gives its number as stored, to the last bit, without the detour
// through text that rounds a double to 15 digits; a Null stays Null; and a
// number written into a text column reads back as its text.
TEST(Recordset, NumbersReadAsStoredAndTextAsText) {
    const TestDatabase db = TestDatabase::create(
        "数值", {"CREATE TABLE [指数] ([H_R] int, [值] double, [文字] varchar (20))",
                 "INSERT INTO [指数] VALUES (0, 0.30000000000000004, '1.04')",
                 "INSERT INTO [指数] VALUES (2147483647, -1.7976931348623157E+308, 12.5)",
                 "INSERT INTO [指数] VALUES (-7, 4.9406564584124654E-324, NULL)",
                 "INSERT INTO [指数] VALUES (NULL, NULL, 'H/R')",
                 "INSERT INTO [指数] VALUES (12.5, 3, '')"});
    _ConnectionPtr connection = db.open();
    _RecordsetPtr rs = openRecordset(connection, "SELECT * FROM [指数]", adOpenForwardOnly, adLockReadOnly, adCmdText);
    struct Row { VARTYPE keyType; double key; VARTYPE valueType; double value; VARTYPE textType; const char* text; };
    const Row rows[] = {
        {VT_I4, 0, VT_R8, 0.1 + 0.2, VT_BSTR, "1.04"},
        {VT_I4, 2147483647, VT_R8, -1.7976931348623157e308, VT_BSTR, "12.5"},
        {VT_I4, -7, VT_R8, 4.9406564584124654e-324, VT_NULL, nullptr},
        {VT_NULL, 0, VT_NULL, 0, VT_BSTR, "H/R"},
        // A real in a Long column is kept as the real it is.
        {VT_R8, 12.5, VT_R8, 3, VT_BSTR, ""},
    };
    std::vector<FieldPtr> fields;
    for (long i = 0; i < 3; ++i) fields.push_back(rs->Fields->GetItem(i));
    const _variant_t first = fields[1]->Value;
    for (const Row& r : rows) {
        ASSERT_FALSE(rs->adoEOF);
        const _variant_t key = fields[0]->Value, value = fields[1]->Value, text = fields[2]->Value;
        EXPECT_EQ(key.vt, r.keyType) << r.key;
        if (key.vt == VT_I4) { EXPECT_EQ(key.lVal, (long)r.key); }
        if (key.vt == VT_R8) { EXPECT_EQ(key.dblVal, r.key); }
        EXPECT_EQ(value.vt, r.valueType) << r.key;
        if (value.vt == VT_R8) { EXPECT_EQ(value.dblVal, r.value) << r.key; }
        EXPECT_EQ(text.vt, r.textType) << r.key;
        if (r.text) { EXPECT_EQ(textOf(text), r.text); }
        rs->MoveNext();
    }
    EXPECT_TRUE(rs->adoEOF);
    // The text a number gives is Access's, which rounds to 15 digits: the
    // value read as a number is the one stored.
    EXPECT_EQ(textOf(first), "0.3");
}
