// The sheet-size table's groups, the A1-equivalent by both methods and the
// zoning lookup.
#include <gtest/gtest.h>

#include "frametool/SheetSizes.h"

using namespace frametool;

namespace {

// Copies the array into a vector of strings, which gtest can compare as a whole and print when it
// differs.
std::vector<std::string> items(const CStringArray& a) {
    std::vector<std::string> out;
    for (int i = 0; i < a.GetSize(); ++i) out.push_back((LPCSTR)a[i]);
    return out;
}

}  // namespace

TEST(SheetSizeTable, LinesOfOneSizeGroupAndBrokenLinesAreSkipped) {
    // The first two lines join into group A1, and the carriage return must not stick to the "4".
    // The third has no factor and the fourth no column, so both are dropped, as are the blank and
    // the comment line. The last starts group a2, its case kept.
    std::vector<SheetSizeGroup> g =
        ParseSheetSizeTable("A1+0#D#4\r\nA1+0.25#D#5\n\n  A1#D#4\nA1+0#D\n// 注释\na2+0#B#4\n");
    ASSERT_EQ(g.size(), 2u);
    EXPECT_STREQ(g[0].name, "A1");
    EXPECT_EQ(items(g[0].factors), (std::vector<std::string>{"0", "0.25"}));
    EXPECT_EQ(items(g[0].rows), (std::vector<std::string>{"D", "D"}));
    EXPECT_EQ(items(g[0].columns), (std::vector<std::string>{"4", "5"}));
    EXPECT_STREQ(g[1].name, "a2");
    EXPECT_EQ(items(g[1].factors), (std::vector<std::string>{"0"}));
    EXPECT_EQ(items(g[1].rows), (std::vector<std::string>{"B"}));
    EXPECT_EQ(items(g[1].columns), (std::vector<std::string>{"4"}));

    // Nothing accepted: one group without a name.
    std::vector<SheetSizeGroup> none = ParseSheetSizeTable("A1#D#4\n");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].name.IsEmpty());
    EXPECT_EQ(none[0].factors.GetSize(), 0);
}

TEST(SheetSizeTable, TwoRunsOfOneSizeAreTwoGroupsAndZoningTakesTheFirstHit) {
    std::vector<SheetSizeGroup> g = ParseSheetSizeTable("A1+0#D#4\nA2+0#B#4\nA1+0#E#7\nA1+0.5#E#8\n");
    ASSERT_EQ(g.size(), 3u);
    EXPECT_STREQ(g[0].name, "A1");
    EXPECT_STREQ(g[2].name, "A1");
    CString rows, columns;
    // Lower-case a1 finds A1. Factor 0 stands in both runs, with D 4 and E 7, and the earlier run
    // wins.
    LookupZoning(rows, columns, g, "a1", "0");
    EXPECT_STREQ(rows, "D");
    EXPECT_STREQ(columns, "4");
    LookupZoning(rows, columns, g, "A1", "0.5");   // only in the second run
    EXPECT_STREQ(rows, "E");
    EXPECT_STREQ(columns, "8");
    // The strings still hold E and 8 from the lookup above, so a miss has to clear them.
    LookupZoning(rows, columns, g, "A3", "0");
    EXPECT_TRUE(rows.IsEmpty() && columns.IsEmpty());
}

TEST(A1Equivalent, BothMethodsAndTheSizesWithoutOne) {
    // Method 1 multiplies the size's share by one plus the factor: A2 with 0.5 gives 0.5 × 1.5 =
    // 0.75, and A3 with 1/2 gives 0.25 × 1.5 = 0.375. Method 0 gives 0.625 for that A2. A5 returns
    // 1 with an empty value, while an unreadable size or factor returns 0.
    const struct {
        const char* size;
        const char* factor;
        int method;
        int result;
        const char* value;
    } cases[] = {
        {"A2", "0.5", 1, 1, "0.75"}, {"A2", "0.5", 0, 1, "0.625"}, {"A0", "0", 1, 1, "2"},  {"A0", "0", 0, 1, "2"},
        {"A1", "0.25", 1, 1, "1.25"}, {"A4", "0", 1, 1, "0.125"},  {"A5", "0", 1, 1, ""},    {"A", "0", 1, 0, ""},
        {"A1", "", 1, 0, ""},         {"", "0", 1, 0, ""},         {"A1", "x", 1, 0, ""},   {"A3", "1/2", 1, 1, "0.375"},
    };
    for (const auto& c : cases) {
        // The preset text shows that the output is overwritten in the failing cases too, where an
        // empty string is expected.
        CString out = "old";
        EXPECT_EQ(ComputeA1Equivalent(out, c.size, c.factor, c.method), c.result) << c.size << " " << c.factor;
        EXPECT_STREQ(out, c.value) << c.size << " " << c.factor << " method " << c.method;
    }
}
