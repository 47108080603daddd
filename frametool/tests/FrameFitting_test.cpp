// Fitting a frame to a dragged range: the sorted frame list, the choice by
// width and height, and the frame's lower-left corner for each direction
// of the drag.
#include <gtest/gtest.h>

#include "frametool/FrameFitting.h"

using namespace frametool;

TEST(FrameFitting, TheListIsSortedByWidthThenHeight) {
    std::vector<FrameSize> frames = {{420, 594, "b"}, {297, 420, "a"}, {594, 841, "c"}, {280, 420, "a2"}};
    SortFrameList(frames);
    const char* order[] = {"a2", "a", "b", "c"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(frames[i].path, order[i]) << i;
}

TEST(FrameFitting, TheNearestWidthWinsThenTheNearestHeight) {
    const std::vector<FrameSize> frames = {{297, 420, "A3"}, {420, 594, "A2"}, {594, 841, "A1"}};
    const struct {
        double ratio, dx, dy;
        int chosen;
    } cases[] = {
        {1, 300, 100, 0}, {1, 1000, 100, 2}, {1, 560, 100, 1}, {1, 507, 300, 0},
        {1, 420, 0, 0},   {1, 841, 0, 2},    {2, 1100, 800, 1}, {100, 13000, 7000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseFrameForRange(frames, c.ratio, c.dx, c.dy), c.chosen) << c.dx << " x " << c.dy << " at " << c.ratio;
    EXPECT_EQ(ChooseFrameForRange({}, 1, 100, 100), -1);
}

TEST(FrameFitting, TheFrameLiesOnTheSideOfTheDrag) {
    const OdGePoint3d c1(100, 200, 0);
    const struct {
        OdGePoint3d c2;
        double x, y;
    } cases[] = {
        {{300, 50, 0}, 100, 200 - 297},     // right and down
        {{300, 400, 0}, 100, 200},          // right and up: corner1
        {{0, 50, 0}, 100 - 420, 200 - 297}, // left and down
        {{0, 400, 0}, 100 - 420, 200},      // left and up: its lower right at corner1
        {{300, 200, 0}, 0, 0},              // level: the origin
        {{100, 400, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        OdGePoint3d p = FrameBasePoint(c1, c.c2, 420, 297);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.c2.x << "," << c.c2.y;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.c2.x << "," << c.c2.y;
    }
}
