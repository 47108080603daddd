// Where the copies of one placement go, as the increment copy and the copy
// lay them out from the base point towards the cursor, and how a text fits
// the width of a table cell: plain numbers, no drawing.
#include <gtest/gtest.h>

#include <vector>

#include "scribe/drawing/TableCells.h"
#include "scribe/placement/CopyLayout.h"

namespace {

const OdGePoint3d kBase(10, 20, 0);
const OdGePoint3d kRight100(110, 20, 0);

CopyLayoutInput countOnly(int n) {
    CopyLayoutInput in;
    in.useCount = true;
    in.useSpacing = false;
    in.count = n;
    return in;
}

CopyLayoutInput spacingOnly(double s, double k = 1.0) {
    CopyLayoutInput in;
    in.useCount = false;
    in.useSpacing = true;
    in.spacing = s;
    in.ratio = k;
    return in;
}

// The distances of the copies from the base point.
std::vector<double> distances(const CopyLayout& layout) {
    std::vector<double> out;
    for (int i = 1; i <= layout.copies; ++i) out.push_back(layout.CopyAt(kBase, i).distanceTo(kBase));
    return out;
}

void expectDistances(const CopyLayout& layout, std::vector<double> wanted) {
    const std::vector<double> got = distances(layout);
    ASSERT_EQ(got.size(), wanted.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], wanted[i], 0.005) << "copy " << i + 1;
}

}  // namespace

TEST(CopyLayout, TheCountAloneSharesTheDragAndShowsTheWholeSpacing) {
    CopyLayout four = LayOutCopies(kBase, kRight100, countOnly(4));
    expectDistances(four, {25, 50, 75, 100});
    EXPECT_TRUE(four.spacingShown);
    EXPECT_DOUBLE_EQ(four.shownSpacing, 25.0);
    EXPECT_FALSE(four.countShown);
    EXPECT_TRUE(four.CopyAt(kBase, 4).isEqualTo(kRight100)) << "the last lands on the cursor";
    CopyLayout three = LayOutCopies(kBase, kRight100, countOnly(3));
    expectDistances(three, {33.33, 66.67, 100});
    EXPECT_DOUBLE_EQ(three.shownSpacing, 33.0);
    // The spacing shown is before the ratio: k = 2 shows half.
    CopyLayoutInput scaled = countOnly(4);
    scaled.ratio = 2.0;
    EXPECT_DOUBLE_EQ(LayOutCopies(kBase, kRight100, scaled).shownSpacing, 12.0);
}

TEST(CopyLayout, TheSpacingAloneFitsAsManyAsTheDragHoldsAndShowsTheCount) {
    CopyLayout thirty = LayOutCopies(kBase, kRight100, spacingOnly(30));
    expectDistances(thirty, {30, 60, 90});
    EXPECT_TRUE(thirty.countShown);
    EXPECT_EQ(thirty.shownCount, 3);
    EXPECT_FALSE(thirty.spacingShown);
    expectDistances(LayOutCopies(kBase, kRight100, spacingOnly(10, 2.0)), {20, 40, 60, 80, 100});
    // The increment copy: 10 apart at r = 0.5 is 5 units.
    expectDistances(LayOutCopies(kBase, OdGePoint3d(30, 20, 0), spacingOnly(10, 0.5)), {5, 10, 15, 20});
    // 35 units at 10: three.
    EXPECT_EQ(LayOutCopies(kBase, OdGePoint3d(45, 20, 0), spacingOnly(10)).copies, 3);
}

TEST(CopyLayout, BothBoxesGiveTheCountAtTheSpacingWhateverTheDrag) {
    CopyLayoutInput both = countOnly(3);
    both.useSpacing = true;
    both.spacing = 10;
    CopyLayout copies = LayOutCopies(kBase, kRight100, both);
    expectDistances(copies, {10, 20, 30});
    EXPECT_FALSE(copies.spacingShown || copies.countShown);
    // In the cursor's direction: straight up.
    EXPECT_TRUE(LayOutCopies(kBase, OdGePoint3d(10, 25, 0), both).CopyAt(kBase, 2).isEqualTo(OdGePoint3d(10, 40, 0)));
    // The copy's rule with a count of 1: the largest whole number of
    // spacings within the drag; the increment copy keeps one spacing.
    both.count = 1;
    both.spacing = 30;
    expectDistances(LayOutCopies(kBase, kRight100, both), {30});
    both.copyForm = true;
    expectDistances(LayOutCopies(kBase, kRight100, both), {90});
}

// Nothing that would divide by nothing, point nowhere or lie on its
// source makes copies, and nothing is shown back into the dialog then.
TEST(CopyLayout, NoCountNoSpacingOrNoDragMakesNoCopiesAndShowsNothing) {
    auto nothing = [](const CopyLayout& layout, const char* what) {
        EXPECT_EQ(layout.copies, 0) << what;
        EXPECT_FALSE(layout.spacingShown) << what;
        EXPECT_FALSE(layout.countShown) << what;
    };
    nothing(LayOutCopies(kBase, kRight100, countOnly(0)), "count 0");
    nothing(LayOutCopies(kBase, kRight100, countOnly(-2)), "count -2");
    nothing(LayOutCopies(kBase, kRight100, spacingOnly(0)), "spacing 0");
    nothing(LayOutCopies(kBase, kRight100, spacingOnly(-5)), "spacing -5");
    nothing(LayOutCopies(kBase, kRight100, spacingOnly(10, 0.0)), "ratio 0");
    nothing(LayOutCopies(kBase, kBase, countOnly(4)), "a drag of no length");
    nothing(LayOutCopies(kBase, kBase, spacingOnly(10)), "a drag of no length, spacing");
    nothing(LayOutCopies(kBase, OdGePoint3d(15, 20, 0), spacingOnly(10)), "shorter than one spacing");
    CopyLayoutInput both = countOnly(1);
    both.useSpacing = true;
    both.spacing = 30;
    both.copyForm = true;
    nothing(LayOutCopies(kBase, OdGePoint3d(30, 20, 0), both), "one copy on its source");
    both.count = 3;
    both.spacing = 0;
    nothing(LayOutCopies(kBase, kRight100, both), "both, spacing 0");
    CopyLayoutInput neither;
    neither.useCount = neither.useSpacing = false;
    nothing(LayOutCopies(kBase, kRight100, neither), "neither box");
    // A count or a spacing beyond reason is held to the most copies.
    EXPECT_EQ(LayOutCopies(kBase, kRight100, spacingOnly(0.001)).copies, kMostCopies);
    EXPECT_EQ(LayOutCopies(kBase, kRight100, countOnly(50000)).copies, kMostCopies);
}

TEST(CellFit, ALongTextNarrowsAndThenShrinksInTheRoomOfTheCell) {
    // 40 wide, h 2.5, wf 1, W 50: room 37.5, wf 0.75.
    CellFit fit = FitInCellWidth(40, 2.5, 1.0, 50);
    EXPECT_DOUBLE_EQ(fit.room, 37.5);
    EXPECT_TRUE(fit.changed);
    EXPECT_DOUBLE_EQ(fit.widthFactor, 0.75);
    EXPECT_DOUBLE_EQ(fit.height, 2.5);
    EXPECT_FALSE(fit.shrunk);
    // 15 wide: room 12.5, w' 0.25 < 0.5: h 1.25, wf 0.5.
    fit = FitInCellWidth(15, 2.5, 1.0, 50);
    EXPECT_DOUBLE_EQ(fit.room, 12.5);
    EXPECT_DOUBLE_EQ(fit.height, 1.25);
    EXPECT_DOUBLE_EQ(fit.widthFactor, 0.5);
    EXPECT_TRUE(fit.shrunk);
    // A text that fits keeps everything; fitting never widens.
    fit = FitInCellWidth(40, 2.5, 0.75, 30);
    EXPECT_FALSE(fit.changed);
    EXPECT_DOUBLE_EQ(fit.widthFactor, 0.75);
    EXPECT_DOUBLE_EQ(fit.height, 2.5);
}

// A cell narrower than one text height has its whole width as room, not
// the height less the width (a room growing as the cell narrows).
TEST(CellFit, ACellNarrowerThanTheHeightGivesItsWidthAsRoom) {
    CellFit fit = FitInCellWidth(2, 2.5, 1.0, 10);
    EXPECT_DOUBLE_EQ(fit.room, 2.0);
    EXPECT_TRUE(fit.shrunk);
    EXPECT_DOUBLE_EQ(fit.height, 2 * (2.0 / 10) * 2.5);
    fit = FitInCellWidth(1, 2.5, 1.0, 10);
    EXPECT_DOUBLE_EQ(fit.room, 1.0) << "never 2.5 - 1 = 1.5";
    EXPECT_FALSE(FitInCellWidth(0, 2.5, 1.0, 10).changed) << "a cell of no width fits nothing";
    EXPECT_FALSE(FitInCellWidth(40, 2.5, 1.0, 0).changed) << "a text of no width";
}
