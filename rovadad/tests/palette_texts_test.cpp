// The text rules of the palette's readers, on plain texts: which elevations
// are numbers (a "-" only in front), the decimals of an elevation, the two
// parts of a section label, the pieces of a leader text and the lines of a
// multi-line field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rovadad/palette/PaletteTexts.h"

namespace {

std::vector<std::string> entries(const CStringArray& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetSize(); ++i) out.push_back(list[i].GetString());
    return out;
}

}  // namespace

// "3-2" read as 3 before; a "-" now counts only in front, and a sign or a
// point alone, which read as 0, is no number.
TEST(PaletteTexts, AnElevationIsDigitsWithOneDotAndASignInFront) {
    struct Case {
        const char* text;
        bool number;
    };
    const Case cases[] = {{"3.5", true},  {"-2", true},     {"0.000", true}, {".5", true},    {"12", true},
                          {"1.2.3", false}, {"--1", false}, {"3-2", false},  {"3.5-", false}, {"3a", false},
                          {"＋3", false}, {"3 5", false}, {"-", false},   {".", false},    {"-.", false}};
    for (const Case& c : cases) EXPECT_EQ(IsElevationNumber(c.text), c.number) << c.text;
}

TEST(PaletteTexts, TheDecimalsAreCutOrPaddedNeverRounded) {
    struct Case {
        const char* text;
        int decimals;
        const char* written;
    };
    const Case cases[] = {
        {"3.5", 2, "3.50"}, {"3.456", 2, "3.45"}, {"3", 1, "3.0"},    {"3.5", -1, "3.5"},
        {"3.55", 0, "3.55"}, {"2", 3, "2.000"},  {"-2.1", 3, "-2.100"}, {".5", 1, ".5"},
    };
    for (const Case& c : cases) EXPECT_STREQ(WithDecimals(c.text, c.decimals), c.written) << c.text << " " << c.decimals;
}

TEST(PaletteTexts, ASectionLabelSplitsAtItsFirstDash) {
    struct Case {
        const char* label;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"A-A", "A", "A"},      {"Ⅳ-Ⅳ　", "Ⅳ", "Ⅳ　"}, {"AB", "AB", "AB"}, {"  B-C-D ", "B", "C-D"},
        {"", "", ""},           {"   ", "", ""},           {"-A", "", "A"},
    };
    for (const Case& c : cases) {
        CString left = "x", right = "x";
        SplitSectionLabel(c.label, left, right);
        EXPECT_STREQ(left, c.left) << c.label;
        EXPECT_STREQ(right, c.right) << c.label;
    }
}

TEST(PaletteTexts, ALeaderTextSplitsAtItsCommasWhenItHasManyLines) {
    struct Case {
        const char* text;
        bool pieces;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"A,B、C", true, {"A", "B", "C"}},
        {",A,B", true, {"A", "B"}},
        {"A,,B", true, {"A", "", "B"}},
        {"A,", true, {"A"}},
        {"甲，乙", true, {"甲", "乙"}},
        {"AB", true, {"AB"}},
        {",", true, {}},
        {"、", true, {}},
        {"", true, {}},
        {"A,B", false, {"A,B"}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        CStringArray out;
        out.Add("left over");
        SplitLeaderText(out, c.text, c.pieces);
        EXPECT_EQ(entries(out), c.entries) << c.text << (c.pieces ? " in pieces" : "");
    }
}

// A trail byte of a double-byte character is never taken for a comma, and
// a lead byte before a comma starts no character (0x2C can end none): the
// comma separates there, as every walk and the converter read the text.
TEST(PaletteTexts, ADoubleBytesTrailIsNeverASeparator) {
    CStringArray out;
    SplitLeaderText(out, "丂,A", true);  // 丂 is 81 40
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_STREQ(out[0], "丂");
    EXPECT_STREQ(out[1], "A");
    const char lone[] = {(char)0x81, ',', 'A', 0};
    SplitLeaderText(out, lone, true);
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_STREQ(out[0], "\x81");
    EXPECT_STREQ(out[1], "A");
}

TEST(PaletteTexts, AMultiLineFieldGivesItsNonEmptyLines) {
    CStringArray out;
    SplitMultiLineText(out, "A1\r\nA2\r\n\r\nA3");
    EXPECT_EQ(entries(out), (std::vector<std::string>{"A1", "A2", "A3"}));
    std::string longLine(126, 'x');
    longLine += "甲";  // bytes 127 and 128
    SplitMultiLineText(out, longLine.c_str());
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_EQ(out[0].GetLength(), 126);
    SplitMultiLineText(out, "");
    EXPECT_EQ(out.GetSize(), 0);
}
