// KPStr beside baseutil's KpStr: each table gives a text, what KPStr makes
// of it and what KpStr makes of it, so that every difference of the two
// libraries' rules is pinned where it is, and the shared rules answer alike.
#include <gtest/gtest.h>

#include "KPStr.h"
#include "KpStr.h"

namespace {

std::vector<std::string> items(const CStringArray& a) {
    std::vector<std::string> out;
    for (int i = 0; i < a.GetSize(); ++i) out.push_back((const char*)a[i]);
    return out;
}

void fill(CStringArray& a, std::initializer_list<const char*> texts) {
    a.RemoveAll();
    for (const char* t : texts) a.Add(t);
}

}  // namespace

TEST(KPStr, IncreaseStrDigitBesideKpStr) {
    struct Case { const char* text; int step; const char* kp; const char* kpstr; };
    // KPStr adds an integer to the trailing digits, drops leading zeros and
    // leaves the prefix alone below 0; KpStr (with its keep-layout flag)
    // keeps the digits' width and writes only the magnitude of an
    // unsigned number.
    const Case cases[] = {
        {"A007", 1, "A8", "A008"},
        {"K5", -10, "K", "K5"},
        {"5", -10, "", "5"},
        {"  ", 1, "1", "1"},
        {"A9", 1, "A10", "A10"},
        {"B01", -1, "B0", "B00"},
        {"B01", -2, "B", "B01"},
        {"A", 1, "A1", "A1"},
        {"WL09", 1, "WL10", "WL10"},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        KPStr::IncreaseStrDigit(text, c.step);
        EXPECT_STREQ(text, c.kp) << c.text << " " << c.step;
        EXPECT_STREQ(KpStr::IncreaseStrDigit(c.text, c.step, 1), c.kpstr) << c.text << " " << c.step;
    }
}

TEST(KPStr, FormatDoubleIsKpStrs) {
    struct Case { double value; const char* text; };
    const Case cases[] = {{3.0, "3"}, {-2.5, "-2.5"}, {2.5, "2.5"}, {100.0, "100"}, {0.0, "0"}, {-0.0000001, "-0"}};
    for (const Case& c : cases) {
        CString out;
        KPStr::FormatDouble(out, c.value);
        EXPECT_STREQ(out, c.text) << c.value;
        EXPECT_STREQ(KpStr::FormatDouble(c.value), c.text) << c.value;
    }
}

TEST(KPStr, SplitStrBySymbolBesideKpStr) {
    struct Case { const char* text; const char* sep; std::vector<std::string> kp; std::vector<std::string> kpstr; };
    // KPStr trims nothing; KpStr trims the text and each piece.
    const Case cases[] = {
        {"a,,b,", ",", {"a", "", "b"}, {"a", "", "b"}},
        {"a", ",", {"a"}, {"a"}},
        {"a::b", "::", {"a", "b"}, {"a", "b"}},
        {" a , b ", ",", {" a ", " b "}, {"a", "b"}},
        {"   ", ",", {"   "}, {}},
        {",a", ",", {"", "a"}, {"", "a"}},
        {"", ",", {}, {}},
        {"a,b", "", {}, {}},
    };
    for (const Case& c : cases) {
        CStringArray out;
        EXPECT_EQ(KPStr::SplitStrBySymbol(out, c.text, c.sep), (int)c.kp.size()) << "[" << c.text << "]";
        EXPECT_EQ(items(out), c.kp) << "[" << c.text << "]";
        KpStr::SplitStrBySymbol(out, c.text, c.sep);
        EXPECT_EQ(items(out), c.kpstr) << "[" << c.text << "]";
    }
}

TEST(KPStr, SplitStrInTwoPartBesideKpStr) {
    struct Case { const char* source; int kpResult; const char* kpText; const char* kpNumber; int kpstrResult; const char* kpstrText; const char* kpstrNumber; };
    // KPStr takes everything from the first number character; KpStr the
    // longest numeric tail, and fractions count there.
    const Case cases[] = {
        {"WL12", 1, "WL", "12", 1, "WL", "12"},
        {"12F", 1, "F", "12", 1, "F", "12"},
        {"AB12CD", 1, "AB", "12CD", 0, "AB12CD", ""},
        {"123", 0, "-", "-", 1, "", "123"},
        {"ABC", 0, "-", "-", 0, "ABC", ""},
        {"", 0, "-", "-", 0, "", ""},
        {"50%", 1, "%", "50", 1, "", "50%"},
    };
    for (const Case& c : cases) {
        CString text = "-", number = "-";
        EXPECT_EQ(KPStr::SplitStrInTwoPart(text, number, c.source), c.kpResult) << c.source;
        EXPECT_STREQ(text, c.kpText) << c.source;
        EXPECT_STREQ(number, c.kpNumber) << c.source;
        CString t2, n2;
        EXPECT_EQ(KpStr::SplitStrInTwoPart(t2, n2, c.source), c.kpstrResult) << c.source;
        EXPECT_STREQ(t2, c.kpstrText) << c.source;
        EXPECT_STREQ(n2, c.kpstrNumber) << c.source;
    }
}

TEST(KPStr, SortStrArrByEndDigitBesideKpStr) {
    struct Case { std::vector<const char*> in; int ascending; std::vector<std::string> kp; std::vector<std::string> kpstr; };
    // KPStr sorts by the number alone with its exchange order; KpStr by the
    // text part first.
    const Case cases[] = {
        {{"A2", "B2", "C1"}, 1, {"C1", "B2", "A2"}, {"A2", "B2", "C1"}},
        {{"X10", "X9"}, 1, {"X9", "X10"}, {"X9", "X10"}},
        {{"3", "1"}, 1, {"3", "1"}, {"1", "3"}},
    };
    for (const Case& c : cases) {
        CStringArray a, b;
        for (const char* t : c.in) a.Add(t), b.Add(t);
        KPStr::SortStrArrByEndDigit(a, c.ascending);
        EXPECT_EQ(items(a), c.kp);
        KpStr::SortStrArrByEndDigit(b, c.ascending);
        EXPECT_EQ(items(b), c.kpstr);
    }
}

TEST(KPStr, IsDigitBesideKpStr) {
    struct Case { const char* text; int kp; double kpValue; int kpstr; };
    // KPStr: no fractions, "1." sets the value without being a number, a
    // rejected text leaves the value alone. -7 marks "left unchanged".
    const Case cases[] = {
        {"1.5e+3", 1, 1500, 1}, {"1E-2", 1, 0.01, 1}, {"1E5", 0, -7, 0},
        {"1.", 0, 1, 1},        {"+", 0, 0, 0},       {" 2.5 ", 1, 2.5, 1},
        {"+.5", 1, 0.5, 1},     {"1/2", 0, -7, 1},    {"5+3", 0, -7, 0},
        {"50%", 0, -7, 1},      {"照明", 0, -7, 0},
    };
    for (const Case& c : cases) {
        double value = -7;
        EXPECT_EQ(KPStr::IsDigit(value, c.text), c.kp) << c.text;
        EXPECT_DOUBLE_EQ(value, c.kpValue) << c.text;
        EXPECT_EQ(KpStr::IsDigit(nullptr, c.text), c.kpstr) << c.text;
    }
}

TEST(KPStr, FindRemoveAndFilter) {
    CStringArray a;
    fill(a, {"ABC", "x"});
    EXPECT_EQ(KPStr::FindStrInStrArr(a, "abc", 0), 0);
    EXPECT_EQ(KPStr::FindStrInStrArr(a, "abc", 1), -1);
    EXPECT_EQ(KPStr::FindStrInStrArr(a, "", 0), -1);

    CStringArray same;
    fill(same, {"a", "A", "b"});
    KPStr::RemoveSameStr(same, 1);
    EXPECT_EQ(items(same), (std::vector<std::string>{"a", "b"}));

    // KPStr drops what contains the word; KpStr keeps what starts with it.
    CStringArray source, out;
    fill(source, {"WL1", "照明WL", "AL2", "wl3"});
    EXPECT_EQ(KPStr::FilterStrByStr(out, source, "WL", 0), 2);
    EXPECT_EQ(items(out), (std::vector<std::string>{"AL2", "wl3"}));
    EXPECT_EQ(KPStr::FilterStrByStr(out, source, "WL", 1), 1);
    EXPECT_EQ(items(out), (std::vector<std::string>{"AL2"}));
    EXPECT_EQ(KPStr::FilterStrByStr(out, source, "", 0), 0);
    EXPECT_EQ(KpStr::FilterStrByStr(out, source, "WL", 1), 1);
    EXPECT_EQ(items(out), (std::vector<std::string>{"WL1"}));
}
