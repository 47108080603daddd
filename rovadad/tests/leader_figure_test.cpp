// The leader figures: the first leg of 14.14k each way and the 2k shelf of
// a leader without texts, the shelf's length from its widest text, the
// shelf turned to the left of the bend, the segments and dips of the
// multi-line mode, and the multi-line leader's rows stacked on the spine,
// up or down by the start points.
#include <gtest/gtest.h>

#include <cmath>

#include "rovadad/previews/LeaderFigure.h"

namespace {

AnnotationTextSizes sizes(double k) {
    AnnotationTextSizes s;
    s.scaleRatio = k;
    s.textHeight = 2.8;
    s.englishTextHeight = 2.8;
    s.widthFactor = 0.75;
    return s;
}

ShelfLeaderInput shelfAt(const OdGePoint3d& bend, double k) {
    ShelfLeaderInput in;
    in.bend = bend;
    in.sizes = sizes(k);
    return in;
}

}  // namespace

TEST(LeaderFigure, WithoutTextsTheLegIs45DegreesAndTheShelf2k) {
    const OdGePoint3d bend = FirstLegBend(OdGePoint3d(10, 20, 0), 100);
    EXPECT_NEAR(bend.x, 10 + 1414, 1e-9);
    EXPECT_NEAR(bend.y, 20 + 1414, 1e-9);
    const ShelfLeaderFigure f = ComputeShelfLeader(shelfAt(bend, 100));
    ASSERT_EQ(f.shelf.size(), 1u);
    EXPECT_NEAR(f.shelf[0].x - bend.x, 200, 1e-9);
    EXPECT_EQ(f.shelf[0].y, bend.y);
    EXPECT_TRUE(f.upper.empty());
    EXPECT_TRUE(f.lower.empty());
}

// The shelf is as long as its wider text, k and a pad; the texts are centred
// on it, above and below, reading left to right on either side.
TEST(LeaderFigure, TheShelfFitsItsWiderTextAndTurnsWithTheCursor) {
    ShelfLeaderInput in = shelfAt(OdGePoint3d(0, 0, 0), 1);
    in.upper.push_back("WL1");      // 3 bytes: 3.15 wide
    in.lower.push_back("BV-2x2.5"); // 8 bytes: 8.4 wide
    const double pad = 0.5 * 2.8 * 0.75;
    ShelfLeaderFigure right = ComputeShelfLeader(in);
    ASSERT_EQ(right.shelf.size(), 1u);
    EXPECT_NEAR(right.shelf[0].x, 8.4 + 1 + pad, 1e-9);
    ASSERT_EQ(right.upper.size(), 1u);
    ASSERT_EQ(right.lower.size(), 1u);
    const double middle = (pad + right.shelf[0].x) / 2;
    EXPECT_NEAR(right.upper[0].base.x, middle - 3.15 / 2, 1e-9);
    EXPECT_NEAR(right.upper[0].base.y, 1.4, 1e-9);
    EXPECT_NEAR(right.lower[0].base.x, middle - 8.4 / 2, 1e-9);
    // The lower text hangs below the shelf: its top half a height under it,
    // not struck through by it.
    EXPECT_NEAR(right.lower[0].base.y, -1.4 - 2.8, 1e-9);

    in.toLeft = true;
    ShelfLeaderFigure left = ComputeShelfLeader(in);
    EXPECT_NEAR(left.shelf[0].x, -right.shelf[0].x, 1e-9);
    EXPECT_NEAR(left.upper[0].base.x, -middle - 3.15 / 2, 1e-9);
}

// One segment per row, as wide as its wider text (whole units) and k; a dip
// of 0.5k between segments; a row without texts is 2k wide.
TEST(LeaderFigure, ManyLinesMakeOneSegmentPerRowWithDipsBetween) {
    ShelfLeaderInput in = shelfAt(OdGePoint3d(100, 50, 0), 2);
    in.multiLine = true;
    in.upper.push_back("ABCD");   // 4 bytes at 5.6 high: 8.4 wide, 8 whole units
    in.upper.push_back("");
    in.upper.push_back("A");
    in.lower.push_back("");
    in.lower.push_back("12345678");  // only a lower text: 16.8 wide, 16 whole units
    const ShelfLeaderFigure f = ComputeShelfLeader(in);
    // Segment ends and dips: 2 + 8, then 1k on with a dip, 2 + 16, dip, 2 + 2 (2.1: 2 units).
    const double expected[][2] = {{110, 50}, {111, 49}, {112, 50}, {130, 50}, {131, 49}, {132, 50}, {136, 50}};
    ASSERT_EQ(f.shelf.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(f.shelf[(unsigned)i].x, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(f.shelf[(unsigned)i].y, expected[i][1], 1e-9) << i;
    }
    // A point for every entry of each list, in row order.
    EXPECT_EQ(f.upper.size(), 3u);
    EXPECT_EQ(f.lower.size(), 2u);
    in.upper.clear();
    in.lower.clear();
    in.upper.push_back("");
    const ShelfLeaderFigure empty = ComputeShelfLeader(in);
    ASSERT_EQ(empty.shelf.size(), 1u);
    EXPECT_NEAR(empty.shelf[0].x, 104, 1e-9) << "a row without texts is 2k";
}

TEST(LeaderFigure, RowsStackOnTheSpineUpOrDown) {
    RowLeaderInput in;
    in.spineStart = OdGePoint3d(0, 0, 0);
    in.sizes = sizes(1);
    in.rows.push_back("A1");
    in.rows.push_back("照明");
    in.rows.push_back("A3");
    const RowLeaderFigure up = ComputeRowLeader(in);
    const double pad = 0.5 * 2.8 * 0.75;
    EXPECT_NEAR(up.shelfLength, 4.2 + pad, 1e-9);  // 照明 is the widest: four bytes
    ASSERT_EQ(up.shelfStarts.size(), 3u);
    EXPECT_NEAR(up.shelfStarts[1].y, 5.6, 1e-9);
    EXPECT_NEAR(up.shelfStarts[2].y, 11.2, 1e-9);
    EXPECT_NEAR(up.shelfEnds[2].x, up.shelfLength, 1e-9);
    ASSERT_EQ(up.texts.size(), 3u);
    EXPECT_NEAR(up.texts[0].base.x, pad, 1e-9);
    EXPECT_NEAR(up.texts[0].base.y, 1.4, 1e-9);

    in.upwards = false;
    in.toLeft = true;
    in.base = 2;
    const RowLeaderFigure down = ComputeRowLeader(in);
    EXPECT_NEAR(down.shelfStarts[2].y, -11.2, 1e-9);
    EXPECT_NEAR(down.shelfEnds[0].x, -down.shelfLength, 1e-9);
    EXPECT_NEAR(down.texts[0].base.x, 0, 1e-9) << "right-aligned at the shelf's right end";

    RowLeaderInput none;
    none.spineStart = OdGePoint3d(5, 5, 0);
    none.sizes = sizes(10);
    const RowLeaderFigure bare = ComputeRowLeader(none);
    ASSERT_EQ(bare.shelfEnds.size(), 1u);
    EXPECT_NEAR(bare.shelfEnds[0].x, 5 + 28, 1e-9);
    EXPECT_TRUE(bare.texts.empty());
}

TEST(LeaderFigure, TheStartPointsDecideTheStackingDirection) {
    struct Case {
        double cursorY;
        bool last;
        bool upwards;
    };
    // Start points from y 0 to y 10.
    const Case cases[] = {{10, false, true}, {12, false, true}, {-1, true, false}, {5, true, true},
                          {5, false, false}, {0, false, false}};
    for (const Case& c : cases) EXPECT_EQ(StackUpwards(c.cursorY, 10, 0, c.last), c.upwards) << c.cursorY;
}
