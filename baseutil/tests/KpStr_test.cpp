// KpStr: the rules of splitting, finding, numbers, column letters, file
// names and label numbers, as tables of cases. Texts are GBK at run time;
// the cases with "亅" (81 7C) and "乗" (81 5C) hold a double-byte character
// whose second byte is "|" or "\\", which must never be taken for one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KpStr.h"
#include "access_fixture.h"

using accesstest::textsOf;

namespace {

CStringArray& fill(CStringArray& arr, const std::vector<std::string>& items) {
    arr.RemoveAll();
    for (const auto& s : items) arr.Add(s.c_str());
    return arr;
}

}  // namespace

TEST(KpStrSplit, SplitsAtTheWholeSeparator) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {" a, b,,c, ", ",", {"a", "b", "", "c"}},
        {",a", ",", {"", "a"}},
        {"a$$b", "$$", {"a", "b"}},
        {"a$b$$c", "$$", {"a$b", "c"}},
        {"a", ",", {"a"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {"   ", ",", {}},
        {"a,b", "", {}},
        {"", ",", {}},
        {nullptr, ",", {}},
        {"a,b", nullptr, {}},
        {"亅|b", "|", {"亅", "b"}},
        {"乗\\照明", "\\", {"乗", "照明"}},
        {"照明#动力#", "#", {"照明", "动力"}},
    };
    for (const auto& c : cases) {
        CStringArray out;
        out.Add("stale");
        int n = KpStr::SplitStrBySymbol(out, c.text, c.separator);
        EXPECT_EQ(n, (int)c.pieces.size()) << (c.text ? c.text : "(null)");
        EXPECT_EQ(textsOf(out), c.pieces) << (c.text ? c.text : "(null)");
    }
}

TEST(KpStrArrays, FindRemoveAndFilterFollowTheirCaseFlags) {
    CStringArray arr;
    fill(arr, {"x", "ABC", "abc"});
    EXPECT_EQ(KpStr::FindStrInStrArr(arr, "abc", 0), 1);
    EXPECT_EQ(KpStr::FindStrInStrArr(arr, "abc", 1), 2);
    EXPECT_EQ(KpStr::FindStrInStrArr(arr, "Abc", 1), -1);
    EXPECT_EQ(KpStr::FindStrInStrArr(arr, "", 0), -1);
    EXPECT_EQ(KpStr::FindStrInStrArr(arr, nullptr, 0), -1);
    CStringArray empty;
    EXPECT_EQ(KpStr::FindStrInStrArr(empty, "x", 1), -1);

    // The RemoveSameStr flag runs the other way: non-zero ignores case.
    EXPECT_EQ(KpStr::RemoveSameStr(fill(arr, {"a", "A", "b", "a"}), 1), 2);
    EXPECT_EQ(textsOf(arr), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(KpStr::RemoveSameStr(fill(arr, {"a", "A", "b", "a"}), 0), 3);
    EXPECT_EQ(textsOf(arr), (std::vector<std::string>{"a", "A", "b"}));

    CStringArray in, out;
    fill(in, {"WL1", "wl2", "W", "照明1", "WLx"});
    EXPECT_EQ(KpStr::FilterStrByStr(out, in, "WL", 1), 2);
    EXPECT_EQ(textsOf(out), (std::vector<std::string>{"WL1", "WLx"}));
    EXPECT_EQ(KpStr::FilterStrByStr(out, in, "wl", 0), 3);
    EXPECT_EQ(textsOf(out), (std::vector<std::string>{"WL1", "wl2", "WLx"}));
    EXPECT_EQ(KpStr::FilterStrByStr(out, in, "照明", 1), 1);
    EXPECT_EQ(KpStr::FilterStrByStr(out, in, nullptr, 1), 5);
}

TEST(KpStrNumbers, RecognisesNumbersFractionsAndPercentages) {
    struct Case {
        const char* text;
        int isDigit;
        double value;
    };
    const Case cases[] = {
        {"12", 1, 12},         {" -3.5 ", 1, -3.5},   {"1.5E-3", 1, 0.0015}, {"1e+5", 1, 100000},
        {"+.5", 1, 0.5},       {".", 1, 0},           {"-.", 1, 0},          {"5.", 1, 5},
        {"3/4", 1, 0.75},      {"3/4 ", 1, 0.75},     {"50%", 1, 0.5},       {"50％", 1, 0.5},
        {"5‰", 1, 0.005},     {"-1/-4", 1, 0.25},
        {"1E5", 0, 0},         {"1 2", 0, 0},         {"/2", 0, 0},          {"2/", 0, 0},
        {"", 0, 0},            {"50% ", 0, 0},        {"1/0", 0, 0},         {"abc", 0, 0},
        {"5.E+1", 0, 0},       {"%", 0, 0},           {"1e", 0, 0},          {"+", 0, 0},
        {"１２", 0, 0},
    };
    for (const auto& c : cases) {
        double value = -999;
        EXPECT_EQ(KpStr::IsDigit(&value, c.text), c.isDigit) << c.text;
        if (c.isDigit) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        } else {
            EXPECT_EQ(value, -999) << c.text << ": the value must stay untouched";
        }
        EXPECT_EQ(KpStr::IsDigit(nullptr, c.text), c.isDigit) << c.text;
    }

    double num = 0, den = 0;
    EXPECT_EQ(KpStr::IsFraction(&num, &den, "3/4"), 1);
    EXPECT_EQ(num, 3);
    EXPECT_EQ(den, 4);
    EXPECT_EQ(KpStr::IsFraction(&num, &den, "5‰"), 1);
    EXPECT_EQ(num, 5);
    EXPECT_EQ(den, 1000);
    EXPECT_EQ(KpStr::IsFraction(nullptr, nullptr, "50％"), 1);
    EXPECT_EQ(KpStr::IsFraction(nullptr, nullptr, "12"), 0);
}

TEST(KpStrNumbers, FormatDoubleIsTheShortestPlainForm) {
    const std::pair<double, const char*> cases[] = {
        {3.0, "3"},        {2.5, "2.5"},   {100.0, "100"},  {0.0000001, "0"}, {-0.0, "-0"},
        {0.1, "0.1"},      {-12.25, "-12.25"}, {1234.5678, "1234.5678"},
    };
    for (const auto& [value, text] : cases) EXPECT_STREQ(KpStr::FormatDouble(value), text) << value;
    for (double v = -50; v <= 50; v += 0.37) {
        CString s = KpStr::FormatDouble(v);
        ASSERT_FALSE(s.IsEmpty());
        char last = s[s.GetLength() - 1];
        EXPECT_NE(last, '.') << s.GetString();
        if (s.Find('.') >= 0) {
            EXPECT_NE(last, '0') << s.GetString();
        }
    }
}

TEST(KpStrColumns, LettersAndNumbersRoundTrip) {
    const std::pair<int, const char*> toName[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {53, "BA"}, {256, "IV"}, {0, "A"}, {-5, "A"}, {300, "IV"},
    };
    for (const auto& [n, name] : toName) EXPECT_STREQ(KpStr::ExcelColNoToName(n), name) << n;

    const std::pair<const char*, int> toNumber[] = {
        {"AA", 27}, {"IV", 256}, {"ZZ", 256}, {"$C$", 3}, {"12", 1}, {"", 1}, {" b ", 2},
        {"ZZZZZZZZZZZZZZ", 256},
    };
    for (const auto& [name, n] : toNumber) EXPECT_EQ(KpStr::ExcelColNameToNo(name), n) << name;

    for (int n = 1; n <= 256; ++n) EXPECT_EQ(KpStr::ExcelColNameToNo(KpStr::ExcelColNoToName(n)), n);
}

TEST(KpStrLabels, SplitsTheLeadingOrTrailingNumber) {
    struct Case {
        const char* source;
        const char* text;
        const char* number;
        int result;
    };
    const Case cases[] = {
        {"WL12", "WL", "12", 1},   {"12ab34", "ab34", "12", 1}, {"3.5m", "m", "3.5", 1},
        {"A-12", "A", "-12", 1},   {"N 01", "N", " 01", 1},     {"12", "", "12", 1},
        {"50%", "", "50%", 1},     {"abc", "abc", "", 0},       {"  WL3 ", "WL", "3", 1},
        {"", "", "", 0},           {"照明2", "照明", "2", 1},
    };
    for (const auto& c : cases) {
        CString text = "stale", number = "stale";
        EXPECT_EQ(KpStr::SplitStrInTwoPart(text, number, c.source), c.result) << c.source;
        EXPECT_STREQ(text, c.text) << c.source;
        EXPECT_STREQ(number, c.number) << c.source;
    }
}

TEST(KpStrLabels, IncreasesTheNumberAtTheEnd) {
    struct Case {
        const char* text;
        double step;
        int keep;
        const char* result;
    };
    const Case cases[] = {
        {"WL1", 1, 1, "WL2"},       {"WL09", 1, 1, "WL10"},          {"007", 1, 1, "008"},
        {"N9", 0.5, 1, "N9.5"},     {"A1.50", 1, 1, "A2.5"},         {"ABC", 1, 0, "ABC1"},
        {"", 1, 0, "1"},            {"WL-2", 1, 1, "WL-1"},          {"+5", -7, 0, "-2"},
        {"A1", -3, 1, "A2"},        {"X1E+5", 1, 1, "X1.00001E+5"},  {"X1E+5", 1, 0, "X100001"},
        {"K2E+1", -19, 1, "K1.0E+0"}, {"WL-1", 1, 1, "WL-0"},        {"WL-1", 2, 1, "WL+1"},
        {"ABC", 2.5, 1, "ABC2.5"},  {"照明09", 1, 1, "照明10"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(KpStr::IncreaseStrDigit(c.text, c.step, c.keep), c.result) << c.text << " + " << c.step;
}

TEST(KpStrLabels, SortsByTextThenTrailingNumber) {
    CStringArray arr;
    fill(arr, {"WL10", "WL2", "L1", "WL1", "abc", "3"});
    KpStr::SortStrArrByEndDigit(arr, 1);
    EXPECT_EQ(textsOf(arr), (std::vector<std::string>{"3", "L1", "WL1", "WL2", "WL10", "abc"}));
    fill(arr, {"WL10", "WL2", "L1", "WL1", "abc", "3"});
    KpStr::SortStrArrByEndDigit(arr, 0);
    EXPECT_EQ(textsOf(arr), (std::vector<std::string>{"abc", "WL10", "WL2", "WL1", "L1", "3"}));
    // A leading number does not make a key: "12ab" sorts as its whole text.
    fill(arr, {"12ab", "ab3", "ab"});
    KpStr::SortStrArrByEndDigit(arr, 1);
    EXPECT_EQ(textsOf(arr), (std::vector<std::string>{"12ab", "ab", "ab3"}));
}

TEST(KpStrLabels, EqualKeysOfDifferentLabelsKeepTheExchangeOrderAndLongListsSort) {
    // "WL01" and "WL1" share a key: the exchange leaves them in its own
    // order, not in the order they came (a stable sort would put WL01 first).
    CStringArray arr;
    fill(arr, {"WL01", "WL3", "WL1", "WL0"});
    KpStr::SortStrArrByEndDigit(arr, 1);
    EXPECT_EQ(textsOf(arr), (std::vector<std::string>{"WL0", "WL1", "WL01", "WL3"}));
    // Equal labels, and a list of thousands of box numbers out of order.
    std::vector<std::string> labels, expected;
    for (int i = 0; i < 3000; ++i) labels.push_back("AL" + std::to_string((i * 7919) % 3000 + 1));
    labels.push_back("AL5");
    for (int i = 1; i <= 3000; ++i) {
        expected.push_back("AL" + std::to_string(i));
        if (i == 5) expected.push_back("AL5");
    }
    KpStr::SortStrArrByEndDigit(fill(arr, labels), 1);
    EXPECT_EQ(textsOf(arr), expected);
    KpStr::SortStrArrByEndDigit(arr, 0);
    EXPECT_EQ(textsOf(arr), std::vector<std::string>(expected.rbegin(), expected.rend()));
}

TEST(KpStrFiles, FileNamesPathsAndDrives) {
    const std::pair<const char*, int> names[] = {
        {"a.txt", 1},        {"C:\\x\\a.txt", 1},   {"a/b.txt", 0},      {"ab:c.txt", 0},
        {"x\\a.txt", 0},     {".txt", 0},           {"C:\\a\\", 0},      {"", 0},
        {"C:\\a\\\\b.txt", 0}, {"a*.txt", 0},        {"a?.txt", 0},       {"a|b", 0},
        {"a<b", 0},          {"\"a\"", 0},          {"亅.txt", 1},      {"乗.txt", 1},
        {"C:\\照明\\系统.ini", 1},
        {"C:\\乗\\a.txt", 1},     // the 5C that ends 乗 is no backslash before the next one
        {"C:\\乗\\\\a.txt", 0},
    };
    for (const auto& [name, expected] : names) EXPECT_EQ(KpStr::IsFileName(name), expected) << name;
    EXPECT_EQ(KpStr::IsFileName(nullptr), 0);

    EXPECT_EQ(KpStr::IsPath("C:\\a\\b.txt"), 1);
    EXPECT_EQ(KpStr::IsPath("b.txt"), 0);
    EXPECT_EQ(KpStr::IsPath("C:\\a\\..\\b.txt"), 0);

    EXPECT_EQ(KpStr::IsDriveExist("Z:\\tmp"), 1);
    EXPECT_EQ(KpStr::IsDriveExist("z:"), 1);
    EXPECT_EQ(KpStr::IsDriveExist(""), 0);
    EXPECT_EQ(KpStr::IsDriveExist("tmp\\a"), 0);

    EXPECT_EQ(KpStr::IfHasChinese("abc"), 0);
    EXPECT_EQ(KpStr::IfHasChinese("a照明"), 1);
}
