// KpSExpression: the worked table of cable-core expressions row by row (normal
// form, terms, cores and cables, cross-sections), the sort by the largest
// cross-section, and texts that are no expression at all.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "KpSExpression.h"
#include "access_fixture.h"

using accesstest::textsOf;

namespace {

// What each call should give for one expression. The terms and cross-sections are listed in
// ascending order of cross-section, so 4x16 comes before 2x35. The groups are the cables that
// Calculate returns through its reference argument.
struct ExpressionRow {
    const char* expression;
    const char* normal;
    std::vector<std::string> terms;
    int cores;
    int groups;
    std::vector<std::string> sections;
};

// In 2x(3x95+50) the bare 50 counts as one core and the factor reaches every term inside: 2x50 and
// 6x95, so 8 cores in 2 cables. In (3x95)x2 the number follows the bracket and multiplies nothing;
// it becomes a term of its own, without cores, and the count stays at 3.
const ExpressionRow kWorkedTable[] = {
    {"3x95+1x50", "3x95+1x50", {"1x50", "3x95"}, 4, 1, {"50", "95"}},
    {"3X95+1*50", "3x95+1x50", {"1x50", "3x95"}, 4, 1, {"50", "95"}},
    {"4x(1x10)", "4x(1x10)", {"4x10"}, 4, 4, {"10"}},
    {"2x(3x95+50)", "2x(3x95+50)", {"2x50", "6x95"}, 8, 2, {"50", "95"}},
    {"2(3x95)", "2(3x95)", {"6x95"}, 6, 2, {"95"}},
    {"3x95,2x50", "3x95,2x50", {"2x50", "3x95"}, 5, 2, {"50", "95"}},
    {"[2x(3x70+1x35)];4x16", "(2x(3x70+1x35)),4x16", {"4x16", "2x35", "6x70"}, 12, 2, {"16", "35", "70"}},
    {"3x95,(2x50),1x10", "3x95,(2x50),1x10", {"1x10", "2x50", "3x95"}, 6, 3, {"10", "50", "95"}},
    {"(3x95)x2", "(3x95)x2", {"2", "3x95"}, 3, 1, {"2", "95"}},
    {"3 x 95", "3x95", {"3x95"}, 3, 1, {"95"}},
};

}  // namespace

TEST(KpSExpression, WorkedTableRowByRow) {
    for (const ExpressionRow& row : kWorkedTable) {
        EXPECT_STREQ(KpSExpression::Normal(row.expression), row.normal) << row.expression;

        CStringArray terms;
        EXPECT_EQ(KpSExpression::GetSubExpressions(terms, row.expression), (int)row.terms.size()) << row.expression;
        EXPECT_EQ(textsOf(terms), row.terms) << row.expression;

        // Starts at a value no row expects, so a call that fails to set it cannot pass.
        int groups = -1;
        EXPECT_EQ(KpSExpression::Calculate(groups, row.expression), row.cores) << row.expression;
        EXPECT_EQ(groups, row.groups) << row.expression;

        CStringArray sections;
        EXPECT_EQ(KpSExpression::GetStdList(sections, row.expression), (int)row.sections.size()) << row.expression;
        EXPECT_EQ(textsOf(sections), row.sections) << row.expression;
    }
}

TEST(KpSExpression, NormalFormEdges) {
    // Of two operators in a row the first stays, so both 3xx95 and 3x+95 become 3x95. A number
    // gets a missing leading zero and loses a trailing point, and square and curly brackets become
    // round ones. A dropped character leaves no gap, which is how the digits around it join.
    const std::pair<const char*, const char*> cases[] = {
        {"3×95", "395"},          // the full-width sign is dropped
        {"ABC-3x95", "-3x95"},    // letters go, the "-" stays
        {"3x.5", "3x0.5"},
        {"3.+4", "3+4"},
        {"3xx95", "3x95"},
        {"3x+95", "3x95"},
        {"{2x[3x95]}", "(2x(3x95))"},
        {"  ", ""},
        {"", ""},
    };
    for (const auto& [in, normal] : cases) EXPECT_STREQ(KpSExpression::Normal(in), normal) << in;
    // A null pointer is accepted and counts as empty text.
    EXPECT_STREQ(KpSExpression::Normal(nullptr), "");

    int groups = -1;
    // The "-" that stays in the normal form belongs to the number behind it, so the core count is
    // negative.
    EXPECT_EQ(KpSExpression::Calculate(groups, "ABC-3x95"), -3);
    CStringArray sections;
    EXPECT_EQ(KpSExpression::GetStdList(sections, "3x.5"), 1);
    EXPECT_STREQ(sections[0], "0.5");
    // Both terms have the same cross-section, and it is listed once.
    EXPECT_EQ(KpSExpression::GetStdList(sections, "3x95+1x95"), 1);
    EXPECT_STREQ(sections[0], "95");
}

TEST(KpSExpression, TokensComeOffTheFront) {
    CString expression = " 3x95+(1x50) ";
    std::vector<std::string> tokens;
    // Each call removes the token it returns from the string passed in. The empty token is the
    // only end mark, so the loop relies on every other call shortening the text.
    for (CString t = KpSExpression::ExpressionExtractUnit(expression); !t.IsEmpty();
         t = KpSExpression::ExpressionExtractUnit(expression))
        tokens.emplace_back(t.GetString());
    EXPECT_EQ(tokens, (std::vector<std::string>{"3", "x", "95", "+", "(", "1", "x", "50", ")"}));
    EXPECT_TRUE(expression.IsEmpty());

    // Blanks alone are used up as well, so an empty token leaves nothing behind in the text.
    CString blanks = "   ";
    EXPECT_STREQ(KpSExpression::ExpressionExtractUnit(blanks), "");
    EXPECT_TRUE(blanks.IsEmpty());
}

TEST(KpSExpression, SortsByLargestCrossSection) {
    // The keys are 95, 16, 185 and 50. They are compared as numbers; as text, 185 would come
    // before 50.
    const std::vector<std::string> input = {"3x95+1x50", "4x16", "3x185+2x95", "4x50"};
    const std::vector<std::string> ascending = {"4x16", "4x50", "3x95+1x50", "3x185+2x95"};
    CStringArray arr;
    for (const auto& s : input) arr.Add(s.c_str());
    KpSExpression::SortByMaxStd(arr, 1);
    EXPECT_EQ(textsOf(arr), ascending);

    // Filled again from the input, so that the descending sort does not start from an already
    // sorted list.
    arr.RemoveAll();
    for (const auto& s : input) arr.Add(s.c_str());
    KpSExpression::SortByMaxStd(arr, 0);
    EXPECT_EQ(textsOf(arr), std::vector<std::string>(ascending.rbegin(), ascending.rend()));

    // Among equal keys the later expression comes first; no cross-section counts as 0.
    arr.RemoveAll();
    for (const char* s : {"4x50", "abc", "2x50"}) arr.Add(s);
    KpSExpression::SortByMaxStd(arr, 1);
    EXPECT_EQ(textsOf(arr), (std::vector<std::string>{"abc", "2x50", "4x50"}));
}

// What is no expression gives the empty results: no terms, 0 cores and 0
// cables, no cross-sections. Broken brackets and operator runs must never
// crash or read outside the tokens.
TEST(KpSExpression, TextsThatAreNoExpressionGiveEmptyResults) {
    for (const char* text : {"", "   ", "abc", "×", "照明", "%"}) {
        CStringArray terms, sections;
        // Set to -1 so that the check for 0 proves the call resets it even when there is nothing
        // to count.
        int groups = -1;
        EXPECT_STREQ(KpSExpression::Normal(text), "") << text;
        EXPECT_EQ(KpSExpression::GetSubExpressions(terms, text), 0) << text;
        EXPECT_EQ(KpSExpression::Calculate(groups, text), 0) << text;
        EXPECT_EQ(groups, 0) << text;
        EXPECT_EQ(KpSExpression::GetStdList(sections, text), 0) << text;
    }

    // The results for these texts are not fixed here, apart from a closing bracket never being
    // listed as a term. The long runs of nines are beyond the range of int.
    for (const char* text : {"(((", ")))", ")x(", "x", "x(", "(x", ",,", "+", "()", "x)", "2x)", "(3x95",
                             "3x95)", "99999999999x99999999999x(99999999999x9)", "((2)x(3))x(4)"}) {
        CStringArray terms, sections;
        int groups = 0;
        KpSExpression::GetSubExpressions(terms, text);
        KpSExpression::Calculate(groups, text);
        KpSExpression::GetStdList(sections, text);
        for (int i = 0; i < (int)terms.GetSize(); ++i) EXPECT_STRNE(terms[i], ")") << text;
    }

    // Random texts over the expression alphabet, with stray letters and
    // double-byte characters (a fixed seed keeps the run repeatable).
    const char alphabet[] = "0123456789.+-xX*()[]{},;a ";
    // The generator's sequence is set by the C++ standard, and its raw values are used with a
    // remainder instead of a distribution, whose results differ between libraries. The same texts
    // therefore come up everywhere.
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // From 0 to 23 characters, so empty texts are tried too.
        int length = (int)(random() % 24);
        for (int i = 0; i < length; ++i) {
            if (random() % 10 == 0) text += "×";
            else text += alphabet[random() % (sizeof alphabet - 1)];
        }
        CStringArray terms, sections;
        int groups = 0;
        KpSExpression::GetSubExpressions(terms, text.c_str());
        KpSExpression::Calculate(groups, text.c_str());
        KpSExpression::GetStdList(sections, text.c_str());
        CStringArray many;
        // A second, valid expression gives the sort something to compare the random text with; the
        // direction changes with each round.
        many.Add(text.c_str());
        many.Add("3x95");
        KpSExpression::SortByMaxStd(many, round % 2);
        // Sorting may reorder the entries but not lose or add one. The assertion stops at the
        // first bad text and prints it.
        ASSERT_EQ(many.GetSize(), 2) << text;
    }
}
