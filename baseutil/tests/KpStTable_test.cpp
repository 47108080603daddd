// KpStTable and KpStRecord: rows, fields and sorts, on small tables built
// from lists of rows; rows may be shorter than the label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KpStTable.h"

namespace {

using Row = std::vector<std::string>;

CStringArray& toArray(CStringArray& arr, const Row& row) {
    arr.RemoveAll();
    for (const auto& s : row) arr.Add(s.c_str());
    return arr;
}

Row toRow(const CStringArray& arr) {
    Row out;
    for (int i = 0; i < (int)arr.GetSize(); ++i) out.emplace_back(arr[i].GetString());
    return out;
}

KpStTable makeTable(const Row& titles, const std::vector<Row>& rows) {
    KpStTable table;
    CStringArray arr;
    table.SetLableRecord(toArray(arr, titles));
    for (const Row& row : rows) {
        KpStRecord record;
        record.SetValueAr(toArray(arr, row));
        table.AddValueRecord(record);
    }
    return table;
}

Row titlesOf(KpStTable& table) {
    CStringArray arr;
    table.GetLableRecord(arr);
    return toRow(arr);
}

std::vector<Row> rowsOf(KpStTable& table) {
    std::vector<Row> rows;
    for (int i = 0; i < table.GetTableLogicSize(); ++i) {
        CStringArray arr;
        table.GetValueRecord(arr, i);
        rows.push_back(toRow(arr));
    }
    return rows;
}

Row column(KpStTable& table, int field) {
    Row out;
    for (int i = 0; i < table.GetTableLogicSize(); ++i) {
        KpStRecord record;
        table.GetValueRecord(record, i);
        out.emplace_back(record.GetAt(field).GetString());
    }
    return out;
}

}  // namespace

TEST(KpStRecord, EmptyArrayNeverWipesAndCopiesAreDeep) {
    KpStRecord record;
    CStringArray arr;
    record.SetValueAr(toArray(arr, {"a", "b"}));
    record.SetValueAr(toArray(arr, {}));
    EXPECT_EQ(record.GetLogicSize(), 2);
    EXPECT_STREQ(record.GetAt(1), "b");
    EXPECT_STREQ(record.GetAt(2), "");

    KpStRecord copy(record);
    record.SetValueAr(toArray(arr, {"x"}));
    EXPECT_STREQ(copy.GetAt(0), "a");
    copy = copy;
    EXPECT_EQ(copy.GetLogicSize(), 2);

    arr.Add("stale");
    copy.GetValueAr(arr);
    EXPECT_EQ(toRow(arr), (Row{"a", "b"}));
}

TEST(KpStTable, RowsAreAddedInsertedAndReadByIndex) {
    KpStTable table;
    EXPECT_EQ(table.GetFieldCount(), 0);
    EXPECT_EQ(table.GetTableLogicSize(), 0);
    CStringArray arr;
    arr.Add("untouched");
    EXPECT_EQ(table.GetValueRecord(arr, 0), 0);
    EXPECT_EQ(toRow(arr), (Row{"untouched"}));

    EXPECT_EQ(table.AddValueRecord(toArray(arr, {"1", "2", "3"})), 0);
    EXPECT_EQ(table.AddValueRecord(toArray(arr, {"4", "5", "6"})), 1);
    EXPECT_EQ(table.AddValueRecord(toArray(arr, {})), -1);
    KpStRecord empty;
    EXPECT_EQ(table.AddValueRecord(empty), -1);
    EXPECT_EQ(table.InsertValueRecord(empty, 0), -1);
    EXPECT_EQ(table.GetTableLogicSize(), 2);

    EXPECT_EQ(table.InsertValueRecord(toArray(arr, {"end"}), 5), 2);
    EXPECT_EQ(table.InsertValueRecord(toArray(arr, {"first"}), 0), 0);
    EXPECT_EQ(column(table, 0), (Row{"first", "1", "4", "end"}));

    EXPECT_EQ(table.SetValueRecord(toArray(arr, {}), 1), 1);  // an empty row, built fresh
    EXPECT_EQ(rowsOf(table)[1], Row{});
    EXPECT_EQ(table.SetValueRecord(toArray(arr, {"x"}), 4), 0);
    EXPECT_EQ(table.SetValueRecord(toArray(arr, {"x"}), -1), 0);
    EXPECT_EQ(table.RemoveRecordByIndex(4), 0);
    EXPECT_EQ(table.RemoveRecordByIndex(1), 1);
    EXPECT_EQ(column(table, 0), (Row{"first", "4", "end"}));

    KpStTable copy(table);
    table.RemoveAll();
    EXPECT_EQ(table.GetTableLogicSize(), 0);
    EXPECT_EQ(copy.GetTableLogicSize(), 3);
}

TEST(KpStTable, LabelFromArrayOrRecord) {
    KpStTable table = makeTable({"A", "B"}, {});
    CStringArray arr;
    table.SetLableRecord(toArray(arr, {}));
    EXPECT_EQ(titlesOf(table), (Row{"A", "B"}));
    KpStRecord empty;
    table.SetLableRecord(empty);
    EXPECT_EQ(table.GetFieldCount(), 0);
}

TEST(KpStTable, InsertAndRemoveFieldKeepRowsInStep) {
    KpStTable table = makeTable({"A", "B"}, {{"1", "x"}, {"2"}});
    EXPECT_EQ(table.InsertField(1, "C"), 1);
    EXPECT_EQ(titlesOf(table), (Row{"A", "C", "B"}));
    EXPECT_EQ(rowsOf(table), (std::vector<Row>{{"1", "", "x"}, {"2", ""}}));
    EXPECT_EQ(table.RemoveFieldByIndex(1), 1);
    EXPECT_EQ(titlesOf(table), (Row{"A", "B"}));
    EXPECT_EQ(rowsOf(table), (std::vector<Row>{{"1", "x"}, {"2"}}));

    // A row shorter than the new field is filled up to it.
    KpStTable wide = makeTable({"A", "B", "C"}, {{"1"}});
    EXPECT_EQ(wide.InsertField(3, "D"), 1);
    EXPECT_EQ(rowsOf(wide), (std::vector<Row>{{"1", "", "", ""}}));
    EXPECT_EQ(wide.InsertField(5, "F"), 0);
    EXPECT_EQ(wide.InsertField(-1, "F"), 0);
    EXPECT_EQ(wide.RemoveFieldByIndex(4), 0);
    EXPECT_EQ(wide.RemoveFieldByLable("C"), 1);
    EXPECT_EQ(titlesOf(wide), (Row{"A", "B", "D"}));
    EXPECT_EQ(wide.RemoveFieldByLable("c"), 0);

    KpStTable single = makeTable({"A"}, {{"only"}});
    EXPECT_EQ(single.RemoveFieldByIndex(0), 1);
    EXPECT_EQ(single.GetFieldCount(), 0);
    EXPECT_EQ(rowsOf(single), (std::vector<Row>{{}}));
}

TEST(KpStTable, SearchesByFieldValue) {
    KpStTable table = makeTable({"名称", "型号"}, {{"灯", "A"}, {"箱"}, {"灯", "B"}, {"灯", ""}});
    EXPECT_EQ(table.HasThisRecordByName(0, "灯"), 0);
    EXPECT_EQ(table.HasThisRecordByName(1, ""), 1);  // a row too short counts as empty there
    EXPECT_EQ(table.HasThisRecordByName(1, "C"), -1);
    EXPECT_EQ(table.HasThisRecordByName(-1, "灯"), -1);

    KpStRecordArray found;
    KpStRecord held;
    CStringArray arr;
    held.SetValueAr(toArray(arr, {"held"}));
    found.Add(held);
    EXPECT_EQ(table.GetValueRecord(found, 0, "灯"), 3);
    EXPECT_EQ(found.GetSize(), 4);
    EXPECT_STREQ(found[0].GetAt(0), "held");
    EXPECT_STREQ(found[2].GetAt(1), "B");

    EXPECT_EQ(table.RenameRecordTextValue(1, "Z", 0, "灯"), 3);
    EXPECT_EQ(column(table, 1), (Row{"Z", "", "Z", "Z"}));
    table.RenameRecordTextValue(1, "Q");
    EXPECT_EQ(rowsOf(table)[1], (Row{"箱"}));  // shorter rows are left alone
    EXPECT_EQ(table.RenameRecordTextValue(-1, "Z", 0, "灯"), 0);

    KpStRecord replacement;
    replacement.SetValueAr(toArray(arr, {"新", "N"}));
    EXPECT_EQ(table.SetValueRecord(0, "灯", replacement), 3);
    EXPECT_EQ(column(table, 0), (Row{"新", "箱", "新", "新"}));

    EXPECT_EQ(table.RemoveRecordByLable("新", 0), 3);
    EXPECT_EQ(column(table, 0), (Row{"箱"}));
    EXPECT_EQ(table.RemoveRecordByLable("箱", 2), 0);  // no such field
}

TEST(KpStTable, SortsAsTextOrAsNumbers) {
    struct Case {
        int ascending;
        int numeric;
        Row order;
    };
    const Case cases[] = {
        {1, 0, {"10", "9", "abc"}},
        {1, 1, {"abc", "9", "10"}},
        {0, 0, {"abc", "9", "10"}},
        {0, 1, {"10", "9", "abc"}},
    };
    for (const Case& c : cases) {
        KpStTable table = makeTable({"k"}, {{"9"}, {"abc"}, {"10"}});
        table.Sort(0, c.ascending, c.numeric);
        EXPECT_EQ(column(table, 0), c.order) << c.ascending << c.numeric;
    }
    KpStTable table = makeTable({"k"}, {{"2"}, {"1"}});
    table.Sort(-1, 1, 1);
    EXPECT_EQ(column(table, 0), (Row{"2", "1"}));
}
