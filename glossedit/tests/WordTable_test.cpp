// The rows of the word-list editor without the dialog: how entries are
// cut, how loading numbers them, the bookkeeping of insert and delete, the
// sorts, storing at the slots of the numbers (and what storing does with
// numbers that are no slots), import and export, and the bytes of the
// file that the editor's store makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WordTable.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

using Texts = std::vector<std::string>;

CStringArray& entriesOf(std::initializer_list<const char*> entries, CStringArray& out) {
    out.RemoveAll();
    for (const char* e : entries) out.Add(e);
    return out;
}

WordTable tableOf(std::initializer_list<const char*> entries) {
    CStringArray list;
    WordTable table;
    table.Load(entriesOf(entries, list));
    return table;
}

Texts joined(const WordTable& table) {
    Texts out;
    for (const WordRow& r : table.Rows()) out.emplace_back(WordTable::JoinEntry(r).GetString());
    return out;
}

Texts entries(const CWordsLt& words) {
    Texts out;
    for (INT_PTR i = 0; i < words.m_entries.GetSize(); ++i) out.emplace_back(words.m_entries[i].GetString());
    return out;
}

Texts stored(WordTable& table) {
    CWordsLt words;
    table.StoreInto(words);
    return entries(words);
}

}  // namespace

TEST(WordTableEntries, CutAtTheFirstTwoSeparators) {
    struct Case {
        const char* entry;
        const char* chinese;
        const char* english;
    };
    const Case cases[] = {
        {"照明@lighting@7", "照明", "lighting"},
        {"照明@lighting", "照明", ""},              // no second "@": the rest is the number
        {"照明", "照明", ""},                       // no "@": a Chinese text alone
        {"@@", "", ""},
        {"丂@x@1", "丂", "x"},                      // 丂 ends in the byte "@"
        {"a@b@c@d", "a", "b"},
    };
    for (const Case& c : cases) {
        const WordRow row = WordTable::SplitEntry(c.entry);
        EXPECT_STREQ(row.chinese, c.chinese) << c.entry;
        EXPECT_STREQ(row.english, c.english) << c.entry;
    }
}

TEST(WordTableNumbers, LoadingNumbersTheRowsInFileOrder) {
    WordTable table = tableOf({"甲@a@5", "乙@b@9", "丙@c@2"});
    EXPECT_EQ(joined(table), (Texts{"甲@a@0", "乙@b@1", "丙@c@2"}));
    EXPECT_EQ(stored(table), (Texts{"甲@a@0", "乙@b@1", "丙@c@2"}));
}

TEST(WordTableNumbers, InsertTakesTheNumberAndDeleteGivesItBack) {
    WordTable table = tableOf({"a@A@0", "b@B@0", "c@C@0", "d@D@0", "e@E@0"});
    table.InsertBefore(3, "新", "new");
    EXPECT_EQ(joined(table), (Texts{"a@A@0", "b@B@1", "c@C@2", "新@new@3", "d@D@4", "e@E@5"}));
    table.Remove(3);
    EXPECT_EQ(joined(table), (Texts{"a@A@0", "b@B@1", "c@C@2", "d@D@3", "e@E@4"}));

    // In a sorted view the numbers say where a row goes, not the position.
    table.Sort(WordTable::SortKey::English);
    table.Replace(0, "z", "Z");   // a@A@0 becomes the row that sorts last
    table.Sort(WordTable::SortKey::Entry);
    ASSERT_EQ(joined(table).back(), "z@Z@0");
    table.InsertBefore(table.Count() - 1, "y", "Y");   // before number 0
    EXPECT_EQ(stored(table), (Texts{"y@Y@0", "z@Z@1", "b@B@2", "c@C@3", "d@D@4", "e@E@5"}));
    table.Remove(0);   // b, number 2
    EXPECT_EQ(stored(table), (Texts{"y@Y@0", "z@Z@1", "c@C@2", "d@D@3", "e@E@4"}));
}

TEST(WordTableSort, KeysAreCharacterCodesAndEqualKeysKeepTheirOrder) {
    WordTable table = tableOf({"照明@lighting@0", "插座@socket@0", "A@lighting@0", "插座@outlet@0"});
    table.Sort(WordTable::SortKey::English);
    EXPECT_EQ(joined(table), (Texts{"照明@lighting@0", "A@lighting@2", "插座@outlet@3", "插座@socket@1"}));
    table.Sort(WordTable::SortKey::Entry);
    // "A" < 插 (B2E5) < 照 (D5D5); the entries of 插座 by their English.
    EXPECT_EQ(joined(table), (Texts{"A@lighting@2", "插座@outlet@3", "插座@socket@1", "照明@lighting@0"}));
    // The store keeps the order of the file whatever the view's order.
    EXPECT_EQ(stored(table), (Texts{"照明@lighting@0", "插座@socket@1", "A@lighting@2", "插座@outlet@3"}));
    table.Sort(WordTable::SortKey::Sequence);
    EXPECT_EQ(joined(table), (Texts{"照明@lighting@0", "插座@socket@1", "A@lighting@2", "插座@outlet@3"}));
}

TEST(WordTableNumbers, NumbersThatAreNoSlotsAreMendedNotDropped) {
    struct Case {
        std::vector<int> numbers;       // of the rows a, b, c in view order
        Texts file;                     // what the store writes
    };
    const Case cases[] = {
        {{2, 0, 1}, {"b@@0", "c@@1", "a@@2"}},      // slots already: nothing changes
        {{0, 5, 5}, {"a@@0", "b@@1", "c@@2"}},      // doubled and out of range
        {{7, -1, 3}, {"b@@0", "c@@1", "a@@2"}},     // below and above the range
        {{1, 1, 1}, {"a@@0", "b@@1", "c@@2"}},      // all the same: view order
    };
    for (const Case& c : cases) {
        // Rows numbered as no file could number them once loaded.
        WordTable mended({{"a", "", c.numbers[0]}, {"b", "", c.numbers[1]}, {"c", "", c.numbers[2]}});
        EXPECT_EQ(stored(mended), c.file);
        EXPECT_TRUE(mended.NumbersAreSlots());
        WordTable sorted = mended;
        sorted.Sort(WordTable::SortKey::Sequence);
        EXPECT_EQ(sorted.Count(), 3);
        for (const WordRow& r : sorted.Rows()) EXPECT_FALSE(r.chinese.IsEmpty());
    }
}

TEST(WordTableFiles, ImportSkipsExactPairsAndExportNumbersAnew) {
    WordTable table = tableOf({"照明@lighting@0", "插座@socket@1"});
    CStringArray other;
    EXPECT_EQ(table.Import(entriesOf({"照 明@lighting@4", "插座@outlet@0", "开关@switch@9", "开关@switch@10"}, other)), 2);
    EXPECT_EQ(joined(table), (Texts{"照明@lighting@0", "插座@socket@1", "插座@outlet@2", "开关@switch@3"}));

    CWordsLt exported;
    table.ExportInto({3, 0}, exported);
    EXPECT_EQ(entries(exported), (Texts{"开关@switch@0", "照明@lighting@1"}));
    table.ExportInto({}, exported);
    EXPECT_TRUE(entries(exported).empty());
}

// The store's file through the word-list class: the same bytes after a
// save and a load, and the length prefixes of long entries.
TEST(WordTableFiles, TheStoredFileReadsBackToTheSameBytes) {
    const std::string folder = vaelmor::testing::makeTempDir("words");
    const CString path = vaelmor::toWindowsPath(folder + "kpwords.wds").c_str();
    struct Case {
        int entryLength;            // the joined entry's bytes
        std::string prefix;         // its length prefix in the file
    };
    const Case cases[] = {
        {254, std::string("\xFE", 1)},
        {255, std::string("\xFF\xFF\x00", 3)},
        {300, std::string("\xFF\x2C\x01", 3)},
    };
    for (const Case& c : cases) {
        WordTable table;
        // "@" + "@0" around the Chinese: the rest of the length.
        table.Append(CString('a', c.entryLength - 3), "");
        CWordsLt words;
        table.StoreInto(words);
        ASSERT_EQ(words.SaveFile(path), 1);
        const std::string bytes = vaelmor::testing::readFile(folder + "kpwords.wds");
        EXPECT_EQ(bytes.substr(0, 2), std::string("\x01\x00", 2)) << c.entryLength;
        EXPECT_EQ(bytes.substr(2, c.prefix.size()), c.prefix) << c.entryLength;
        EXPECT_EQ(bytes.size(), 2 + c.prefix.size() + (size_t)c.entryLength);

        CWordsLt read;
        ASSERT_EQ(read.LoadFile(path), 1);
        WordTable again;
        again.Load(read.m_entries);
        again.StoreInto(read);
        ASSERT_EQ(read.SaveFile(path), 1);
        EXPECT_EQ(vaelmor::testing::readFile(folder + "kpwords.wds"), bytes);
    }
    WordTable empty;
    CWordsLt none;
    empty.StoreInto(none);
    ASSERT_EQ(none.SaveFile(path), 1);
    EXPECT_EQ(vaelmor::testing::readFile(folder + "kpwords.wds"), std::string("\x00\x00", 2));
}
