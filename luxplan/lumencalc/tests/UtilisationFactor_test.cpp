// The utilisation-factor interpolation on tables whose values follow a
// formula (see the fixture), so that each expected value is worked out by
// hand apart from this code: points on the grid, each of the three stages,
// the clamps, the two series, the row of the room that reflects nothing
// at a corner of the grid, and the faults with and without their message.
// The worked example of the lumen method reads the shipped 70-table.
#include "lux_fixture.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "UtilisationFactor.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"

using UtilisationFactor = LuxplanTest;

TEST_F(UtilisationFactor, InterpolatesWallCeilingAndCavityRatioInTurn) {
    struct Case { const char* table; double ceiling, wall, rcr, cu; const char* what; };
    const Case cases[] = {
        {"公式70", 0.7, 0.3, 2.0, 0.60, "on the grid: the stored (70, 30, 2)"},
        {"公式70", 0.7, 0.3, 1.5, 0.61, "RCR 1.5: the mean of 1 and 2"},
        {"公式70", 0.7, 0.3, 0.4, 0.62, "RCR 0.4 counts as 1"},
        {"公式70", 0.7, 0.3, 12, 0.44, "RCR 12 counts as 10"},
        {"公式70", 0.7, 0.6, 2.0, 0.66, "wall 0.6 counts as 0.5"},
        {"公式70", 0.7, 0.4, 2.0, 0.63, "wall 0.4: 30 and 50 alike"},
        {"公式70", 0.7, 0.35, 2.0, 0.615, "wall 0.35: 30 three times 50"},
        {"公式80", 0.9, 0.3, 2.0, 0.62, "ceiling 0.9 on an 80-table: class 80"},
        {"公式70", 0.75, 0.3, 2.0, 0.60, "ceiling 0.75 on a 70-table: class 70"},
        {"七十五", 0.7, 0.3, 2.0, 0.60, "largest ceiling 75: a 70-table"},
        {"公式80", 0.62, 0.23, 3.7, 0.483, "off the grid in all three"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(InterpolateUtilisationFactor(c.table, c.ceiling, c.wall, c.rcr), c.cu, 1e-12) << c.what;
    EXPECT_EQ(printed, "") << console();
}

TEST_F(UtilisationFactor, AClassZeroReadsTheDarkRoomOnlyAtItsOwnCorner) {
    // Ceiling 0.4 lies between class 0 and 50: the lower ceiling corner is
    // the dark room for both wall points, the upper keeps its own walls.
    EXPECT_NEAR(InterpolateUtilisationFactor("公式80", 0.4, 0.4, 2.0), 0.464, 1e-12);
    // Wall 0.05 lies between class 0 and 10: the dark room is the lower
    // wall point of every ceiling class, and the whole lower ceiling corner
    // only when that corner is class 0 itself.
    EXPECT_NEAR(InterpolateUtilisationFactor("公式80", 0.6, 0.05, 2.0), 0.37, 1e-12);
    EXPECT_NEAR(InterpolateUtilisationFactor("公式80", 0.4, 0.05, 2.0), 0.328, 1e-12);
}

TEST_F(UtilisationFactor, FaultsGiveMinusOne) {
    struct Case { const char* table; double rcr; const char* message; };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"没有的表", 2, nullptr},
        {"公式70", nan, nullptr},
        {"公式70", inf, nullptr},
        {"空表", 2, "数据库有误!请检查空表表的[有效顶棚反射比]!"},
        {"重复", 2, "利用系数没找到 或 存在多个利用系数!"},
    };
    for (const Case& c : cases) {
        printed.clear();
        EXPECT_EQ(InterpolateUtilisationFactor(c.table, 0.5, 0.3, c.rcr), -1.0) << c.table << " " << c.rcr;
        if (c.message) {
            EXPECT_TRUE(printedText((std::string("[Vaelmor软件] ") + c.message).c_str())) << console();
            EXPECT_TRUE(printedText("(警告)")) << console();
        } else {
            EXPECT_EQ(printed, "") << c.table << ": " << console();
        }
    }
    // The twice-stored point is the only one the other seven lookups miss.
    EXPECT_NEAR(InterpolateUtilisationFactor("重复", 0.5, 0.3, 3.0), 0.2 + 0.25 + 0.09 - 0.06, 1e-12);
    std::filesystem::remove(txtLinux + "KpData.db");
    CloseDbConnections();
    EXPECT_EQ(InterpolateUtilisationFactor("公式70", 0.7, 0.3, 2.0), -1.0);
}

TEST_F(UtilisationFactor, TheWorkedExampleOnTheShippedTable) {
    std::filesystem::copy_file(std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt/KpData.db", txtLinux + "KpData.db",
                               std::filesystem::copy_options::overwrite_existing);
    // W = L = 10, h = 2.8, WWR 15, walls and ceiling 50: RCR 2.8, Pw 0.4385.
    EXPECT_NEAR(InterpolateUtilisationFactor("T5直管荧光灯GS-314", 0.5, 0.4385, 2.8), 0.626475, 1e-12);
}
