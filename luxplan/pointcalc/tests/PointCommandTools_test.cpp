// The shown values' rounding down and the report's column names.
#include <gtest/gtest.h>

#include "luxplan/common/PointCommandTools.h"

TEST(RoundDown, CutsTowardsMinusInfinity) {
    struct Case { double value; int decimals; double result; };
    // Each result is the floor at the given decimals, so negative values move away from zero:
    // -1.25 becomes -12.5 tenths, floored to -13, hence -1.3.
    const Case cases[] = {{19.96, 1, 19.9}, {-1.25, 1, -1.3}, {19.04, 1, 19.0}, {19.16, 1, 19.1},
                          {2.999, 2, 2.99}, {7.0, 0, 7.0}, {-0.01, 1, -0.1}};
    for (const Case& c : cases) {
        // RoundDown changes its argument in place, so each case works on a copy.
        double v = c.value;
        EXPECT_EQ(RoundDown(v, c.decimals), 1);
        EXPECT_DOUBLE_EQ(v, c.result) << c.value;
    }
}

TEST(ExcelColumnName, OneLetterThenTwo) {
    struct Case { int column; const char* name; };
    // 702 is 26 * 26 + 26, the last column with two letters.
    const Case cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}};
    for (const Case& c : cases) EXPECT_STREQ(ExcelColumnName(c.column), c.name) << c.column;
}
