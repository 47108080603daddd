// Reading answers as typed: points, numbers and the keywords of sds_initget.
#include <gtest/gtest.h>

#include "answer_parse.h"

using namespace vaelmor::host;

TEST(AnswerParse, PointsAndNumbers) {
    struct Case { const char* text; bool ok; double x, y, z; bool is3d; };
    const Case cases[] = {
        {"10,20", true, 10, 20, 0, false},
        {"-1.5,2e1,3", true, -1.5, 20, 3, true},
        {"10", false, 0, 0, 0, false},
        {"10,", false, 0, 0, 0, false},
        {"1,2,3,4", false, 0, 0, 0, false},
        {"nan,1", false, 0, 0, 0, false},
        {"0x10,1", false, 0, 0, 0, false},
        {"1 ,2", false, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // The nines and the inverted flag differ from every expected result, so a parse that
        // reports success without writing its outputs still fails the checks.
        double p[3] = {9, 9, 9};
        bool is3d = !c.is3d;
        EXPECT_EQ(parsePoint(c.text, p, &is3d), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_DOUBLE_EQ(p[0], c.x) << c.text;
        EXPECT_DOUBLE_EQ(p[1], c.y) << c.text;
        EXPECT_DOUBLE_EQ(p[2], c.z) << c.text;
        EXPECT_EQ(is3d, c.is3d) << c.text;
    }
    double p[3];
    // The tilde is what makes a cursor move: the same coordinates without it are refused.
    EXPECT_TRUE(parseCursorMove("~10,0", p));
    EXPECT_FALSE(parseCursorMove("10,0", p));
    long v;
    EXPECT_TRUE(parseInteger("-32768", v));
    EXPECT_EQ(v, -32768);
    // A decimal point is refused even when the value is whole, and so is a sign with no digits.
    EXPECT_FALSE(parseInteger("1.0", v));
    EXPECT_FALSE(parseInteger("-", v));
}

TEST(AnswerParse, KeywordsByCapitalsAndGlobalNames) {
    // Names before the lone underscore are the local ones, those after it the global ones, paired
    // by position: 宽度 answers Kuan. The capitals are the least to type, so "lt" is enough for
    // LType, while EXIT needs the whole word and "ex" fails.
    KeywordList list("LType Width EXIT 宽度 _ LType Width Exit Kuan");
    struct Case { const char* answer; const char* keyword; };
    const Case cases[] = {
        {"lt", "LType"}, {"LTY", "LType"}, {"ltype", "LType"}, {"w", "Width"},
        {"exit", "Exit"}, {"宽度", "Kuan"}, {"_width", "Width"},
        {"l", nullptr}, {"ex", nullptr}, {"ltypex", nullptr}, {"", nullptr}, {"宽", nullptr},
    };
    for (const auto& c : cases) {
        std::string kw;
        bool matched = list.match(c.answer, kw);
        EXPECT_EQ(matched, c.keyword != nullptr) << c.answer;
        if (matched && c.keyword) {
            EXPECT_EQ(kw, c.keyword) << c.answer;
        }
    }
}

TEST(AnswerParse, CutKeepsWholeCharacters) {
    // The last character takes two bytes: a limit of 3 would split it, so it goes entirely, and 4
    // just holds it.
    EXPECT_EQ(cutText("ab数", 3), "ab");
    EXPECT_EQ(cutText("ab数", 4), "ab数");
}
