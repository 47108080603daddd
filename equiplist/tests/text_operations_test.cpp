// The small text operations of the material tables and the language runs
// of a cell text: the number test, the sorts and cuts the composition
// relies on, and the word list's English for the Chinese runs.
#include <gtest/gtest.h>

#include <vector>

#include "AccessCommonRegValue.h"
#include "equiplist/KpStLangText.h"
#include "equiplist_shared/TableTexts.h"
#include "equiplist_fixture.h"

namespace {

// Copies the bytes of each item unchanged, so blanks and double-byte characters count in the
// comparisons.
std::vector<std::string> itemsOf(const CStringArray& items) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) out.push_back(items[i].GetString());
    return out;
}

// Empties and refills the caller's array and returns that same array, so the call can stand as the
// argument of a function that works in place; the result is then read from the array itself.
CStringArray& fill(CStringArray& items, std::initializer_list<const char*> texts) {
    items.RemoveAll();
    for (const char* t : texts) items.Add(t);
    return items;
}

}  // namespace

// An exponent needs its sign: "1E+5" is a number, "1E5" is not. Blanks around the number are
// allowed, and a lone "." counts as 0, while a lone "+" is refused.
TEST(IsNumberStr, SignedDecimalsWithASignedExponent) {
    const struct {
        const char* text;
        int number;
        double value;
    } cases[] = {
        {"12", 1, 12},   {"-3.5", 1, -3.5}, {"5.", 1, 5},     {".", 1, 0},    {"1E+5", 1, 1e5},
        {" +7 ", 1, 7},  {"2.5e-3", 1, 0.0025}, {"1E5", 0, 0}, {"E", 0, 0},   {"+", 0, 0},
        {"1.2.3", 0, 0}, {"", 0, 0},        {"12a", 0, 0},    {"--1", 0, 0},  {"十二", 0, 0},
    };
    for (const auto& c : cases) {
        // The -99 is a mark that occurs in none of the cases: if it is still there after a
        // refusal, the function has left the caller's value untouched.
        double value = -99;
        EXPECT_EQ(IsNumberStr(c.text, &value), c.number) << c.text;
        EXPECT_DOUBLE_EQ(value, c.number ? c.value : -99) << c.text;
        // The value pointer may be null when just the answer is wanted; the answer must be the
        // same.
        EXPECT_EQ(IsNumberStr(c.text, nullptr), c.number) << c.text;
    }
}

TEST(SortStrArrByLength, LongestOrShortestFirstLaterEqualsBeforeEarlier) {
    CStringArray items;
    // Mode 0 puts the longest first and mode 1 the shortest. Items of equal length change places
    // in both: "ab", "cd" becomes "cd", "ab". The sort is therefore not stable, and callers cannot
    // count on the given order.
    EXPECT_EQ(SortStrArrByLength(fill(items, {"ab", "cd", "e"}), 0), 3);
    EXPECT_EQ(itemsOf(items), (std::vector<std::string>{"cd", "ab", "e"}));
    SortStrArrByLength(fill(items, {"ab", "e", "cd", "fgh"}), 1);
    EXPECT_EQ(itemsOf(items), (std::vector<std::string>{"e", "cd", "ab", "fgh"}));
    // Bytes count: 型号规格 (8 bytes) goes before 型号 (4), so the longer name is found first.
    SortStrArrByLength(fill(items, {"型号", "型号规格", "数量"}), 0);
    // Just the first place is checked, because 型号 and 数量 are both 4 bytes long and their order is
    // a matter of the rule for equals.
    EXPECT_STREQ(items[0], "型号规格");
}

TEST(AddStrNoRepeat, ComparesUpperCasedAndTrimmedKeepsTheTextAsGiven) {
    CStringArray items;
    fill(items, {"Length", "名称"});
    // Trimmed and upper-cased, this is the same as "Length", so nothing is added and the first
    // spelling stays. The blank text on the next line is dropped as well.
    AddStrNoRepeat(items, " LENGTH ");
    AddStrNoRepeat(items, "  ");
    AddStrNoRepeat(items, "名称 ");
    AddStrNoRepeat(items, " 型号 ");
    EXPECT_EQ(itemsOf(items), (std::vector<std::string>{"Length", "名称", " 型号 "}));
}

TEST(RemoveEmptyBrackets, EmptyPairsGoNestedOnesTooFilledOnesStay) {
    // Removal repeats until no empty pair is left: "型号[()]" loses "()" first, which makes "[]"
    // empty in its turn. A blank between the brackets counts as content, and a single bracket
    // without its partner stays.
    const struct {
        const char* text;
        const char* left;
    } cases[] = {
        {"型号[()]", "型号"}, {"( )", "( )"}, {"a()b{}c", "abc"}, {"（）型号［］", "型号"},
        {"<[{}]>", ""},       {"(X)", "(X)"}, {"(", "("},        {"", ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(RemoveEmptyBrackets(c.text), c.left) << c.text;
}

TEST(TrimEndSeparators, OnlyWholeSeparatorsAtTheEnd) {
    // Separators are taken off one after another, full-width ones included: "A-，" loses the comma,
    // then the dash. A blank is no separator, so it ends the cutting in "A -" and stays.
    const struct {
        const char* text;
        const char* left;
    } cases[] = {
        {"A-，", "A"}, {"A+_:;", "A"}, {"A -", "A "}, {"-A", "-A"}, {"", ""}, {"；", ""}, {"X－", "X"},
    };
    for (const auto& c : cases) EXPECT_STREQ(TrimEndSeparators(c.text), c.left) << c.text;
    // 81 5F is one character whose second byte is the "_" of the ASCII
    // separators: it is no separator.
    const char trailUnderscore[] = {'A', (char)0x81, 0x5F, 0};
    // Taking off the 5F would leave a lone 81, half a character, at the end of the text.
    EXPECT_STREQ(TrimEndSeparators(trailUnderscore), trailUnderscore);
}

TEST(SplitTextByLang, RunsOfWholeCharacters) {
    // Digits and Latin letters are of kind "E", double-byte characters such as φ of kind "C". An
    // empty text still gives one run, empty and without a kind, so the count is 1 and not 0.
    const struct {
        const char* text;
        std::vector<std::string> runs;
        std::vector<std::string> kinds;
    } cases[] = {
        {"灯具ABC", {"灯具", "ABC"}, {"C", "E"}},
        {"φ20钢管", {"φ", "20", "钢管"}, {"C", "E", "C"}},
        {"", {""}, {""}},
        {"L1", {"L1"}, {"E"}},
    };
    for (const auto& c : cases) {
        CStringArray runs, kinds;
        EXPECT_EQ(SplitTextByLang(runs, kinds, c.text), (int)c.runs.size()) << c.text;
        EXPECT_EQ(itemsOf(runs), c.runs) << c.text;
        EXPECT_EQ(itemsOf(kinds), c.kinds) << c.text;
    }
    // 丂 is 81 40: its trail byte is "@", yet the character is one Chinese run.
    CStringArray runs, kinds;
    const char withAt[] = {(char)0x81, 0x40, 'x', 0};
    ASSERT_EQ(SplitTextByLang(runs, kinds, withAt), 2);
    // The length is in bytes: 2 here is one whole character, not split before its "@".
    EXPECT_EQ(runs[0].GetLength(), 2);
    EXPECT_STREQ(kinds[0], "C");
    EXPECT_STREQ(runs[1], "x");
}

TEST(StripTrailingDigits, DigitsOffTheEndWhileMoreThanKeepRemain) {
    // The length is tested before each digit goes: "AB12" with keep 3 loses the 2, then stands at
    // 3 and keeps the 1. "X1" with keep 2 is not longer than 2 and stays whole. A full-width digit
    // goes like an ASCII one.
    const struct {
        const char* name;
        int keep;
        const char* stem;
    } cases[] = {
        {"BTET12", 0, "BTET"}, {"BTET1", 2, "BTET"}, {"AB12", 2, "AB"}, {"AB12", 3, "AB1"},
        {"12", 0, ""},         {"X1", 2, "X1"},      {"表头２", 0, "表头"}, {"B1T", 0, "B1T"},
    };
    for (const auto& c : cases) EXPECT_STREQ(StripTrailingDigits(c.name, c.keep), c.stem) << c.name;
}

TEST_F(EquipListTest, ChineseRunsTakeTheirEnglishAndRunsOfOneKindJoin) {
    const CString words = EquipListTest::wordList({{"灯具", "Lamp"}, {"钢管", "steel pipe"}});
    KpStLangText text;
    text.SetText("灯具ABC");
    // The result is the number of runs after joining: 灯具 becomes "Lamp" of kind "E" and merges
    // with the neighbouring "ABC", without a blank between them. An index outside the runs, above
    // or below, gives an empty text.
    EXPECT_EQ(text.TranslateToEnglish(words), 1);
    EXPECT_STREQ(text.GetRunText(0), "LampABC");
    EXPECT_STREQ(text.GetRunLang(0), "E");
    EXPECT_STREQ(text.GetRunText(1), "");
    EXPECT_STREQ(text.GetRunLang(-1), "");

    text.SetText("φ20钢管");
    EXPECT_EQ(text.TranslateToEnglish(words), 2);  // φ stays Chinese, 20 and the pipe join
    EXPECT_STREQ(text.GetRunText(1), "20steel pipe");

    // A Chinese run the list lacks stays Chinese; a list that does not load finds nothing.
    text.SetText("开关");
    EXPECT_EQ(text.TranslateToEnglish(words), 1);
    EXPECT_STREQ(text.GetRunLang(0), "C");
    text.SetText("灯具");
    // The 1 counts the run that is left and does not report success; whether a text was translated
    // shows in its run's kind and text.
    EXPECT_EQ(text.TranslateToEnglish(newWindowsFile("none.wds")), 1);
    EXPECT_STREQ(text.GetRunText(0), "灯具");
}

TEST_F(EquipListTest, TheWordListIsTheOneTheRegistryNames) {
    // Unset, the value is written with its default when it is read.
    EXPECT_STREQ(KpStLangText::WordListFile(), "C:\\kpWords.wds");
    const CString words = EquipListTest::wordList({{"灯具", "Lamp"}});
    // Stores the path of the test's own list under the value name that the call without an
    // argument relies on. The cast is there because the parameter is a char* while GetString gives
    // a const pointer.
    ASSERT_EQ(AccessCommonRegValue(1, "", "KPWORDSFILE", "", (char*)words.GetString(), nullptr, nullptr), 0);
    KpStLangText text, copy;
    text.SetText("灯具");
    EXPECT_EQ(text.TranslateToEnglish(), 1);
    EXPECT_STREQ(text.GetRunText(0), "Lamp");
    // Assignment takes over the translated runs, not just the text once set. The trailing blank
    // set below is enough to make the two unequal.
    copy = text;
    EXPECT_EQ(copy.IsEqual(text), 1);
    copy.SetText("Lamp ");
    EXPECT_EQ(copy.IsEqual(text), 0);
    // Puts the default path back, so that the value no longer names this test's word list.
    ASSERT_EQ(AccessCommonRegValue(1, "", "KPWORDSFILE", "", (char*)"C:\\kpWords.wds", nullptr, nullptr), 0);
}
