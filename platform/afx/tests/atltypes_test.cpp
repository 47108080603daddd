// Rectangles, points and sizes by the rules of the Win32 rectangle calls:
// right and bottom edges outside, empty results all zeros.
#include <gtest/gtest.h>

#include "atltypes.h"

namespace {

// `intersection` also carries the expected return value: all zeros means that IntersectRect must
// return false.
struct RectCase {
    const char* name;
    CRect a;
    CRect b;
    CRect intersection;  // all zeros when there is none
    CRect unionRect;
};

TEST(CRectSets, IntersectAndUniteAsWin32) {
    // A rectangle without positive width and height is empty and adds nothing to a union. The
    // reversed {10, 10, 0, 0} is not normalized first, so its union is the other rectangle alone.
    const RectCase cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {"touching edges share nothing", {0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}},
        {"apart", {0, 0, 1, 1}, {5, 5, 6, 6}, {0, 0, 0, 0}, {0, 0, 6, 6}},
        {"one empty", {0, 0, 10, 10}, {3, 3, 3, 8}, {0, 0, 0, 0}, {0, 0, 10, 10}},
        {"reversed is empty", {10, 10, 0, 0}, {2, 2, 4, 4}, {0, 0, 0, 0}, {2, 2, 4, 4}},
    };
    for (const auto& c : cases) {
        // Starts with nonzero edges, so a call that leaves the result untouched fails even where
        // zeros are expected.
        CRect r(1, 2, 3, 4);
        EXPECT_EQ(r.IntersectRect(c.a, c.b), !c.intersection.IsRectNull()) << c.name;
        EXPECT_EQ(r, c.intersection) << c.name;
        EXPECT_TRUE(r.UnionRect(c.a, c.b)) << c.name;
        EXPECT_EQ(r, c.unionRect) << c.name;
        EXPECT_EQ(c.a & c.b, c.intersection) << c.name;
        EXPECT_EQ(c.a | c.b, c.unionRect) << c.name;
    }
    CRect r;
    // Both are empty, one by zero width and one by reversed edges, so the union is false and
    // zeroed.
    EXPECT_FALSE(r.UnionRect(CRect(0, 0, 0, 5), CRect(3, 3, 1, 1)));
    EXPECT_TRUE(r.IsRectNull());

    // A cut works only when the second rectangle spans the first in one direction. Here -1 to 11
    // covers the full height, so everything from x = 5 on goes.
    EXPECT_TRUE(r.SubtractRect(CRect(0, 0, 10, 10), CRect(5, -1, 11, 11)));
    EXPECT_EQ(r, CRect(0, 0, 5, 10));
    EXPECT_TRUE(r.SubtractRect(CRect(0, 0, 10, 10), CRect(2, 2, 4, 4)));
    EXPECT_EQ(r, CRect(0, 0, 10, 10)) << "a hole is no rectangle";
    EXPECT_FALSE(r.SubtractRect(CRect(0, 0, 10, 10), CRect(-1, -1, 11, 11)));
}

TEST(CRectShape, MeasuresMovesAndTests) {
    CRect r(10, 20, 0, 5);
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(0, 5, 10, 20));
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 15);
    EXPECT_EQ(r.Size(), CSize(10, 15));
    // The vertical middle is (5 + 20) / 2 = 12.5, cut to 12.
    EXPECT_EQ(r.CenterPoint(), CPoint(5, 12));
    EXPECT_TRUE(r.PtInRect(CPoint(0, 5)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 5))) << "the right edge is outside";
    EXPECT_FALSE(r.PtInRect(CPoint(0, 20))) << "the bottom edge is outside";

    // TopLeft and BottomRight give references into the rectangle, so writing to them moves its
    // edges.
    r.TopLeft() = CPoint(1, 1);
    r.BottomRight() += CSize(1, 1);
    EXPECT_EQ(r, CRect(1, 1, 11, 21));
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(0, -1, 12, 23));
    // Four arguments shrink the left, top, right and bottom edges separately: 0 + 1, -1 + 2, 12 -
    // 3, 23 - 4.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(1, 1, 9, 19));
    r.OffsetRect(CPoint(-1, -1));
    EXPECT_EQ(r, CRect(0, 0, 8, 18));
    r.MoveToXY(5, 5);
    EXPECT_EQ(r, CRect(5, 5, 13, 23));
    // The operators return a new rectangle; `r` stays at (5, 5, 13, 23) for the next line.
    EXPECT_EQ(r + CPoint(1, 1), CRect(6, 6, 14, 24));
    EXPECT_EQ(r - CSize(5, 5), CRect(0, 0, 8, 18));
    // 1 * 3 / 2 = 1.5 gives 2 and 4.5 gives 5; below, -0.5 gives -1 and -1.5 gives -2.
    EXPECT_EQ(CRect(1, 2, 3, 4).MulDiv(3, 2), CRect(2, 3, 5, 6)) << "halves round away from zero";
    EXPECT_EQ(CRect(-1, -3, 0, 0).MulDiv(1, 2), CRect(-1, -2, 0, 0));

    EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
    // The low word 0x0001 is x, and the high word 0xFFFF is y, read as -1.
    EXPECT_EQ(CPoint((LPARAM)0xFFFF0001), CPoint(1, -1)) << "packed mouse coordinates are signed";
    EXPECT_TRUE(CRect(0, 0, 0, 5).IsRectEmpty());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
}

}  // namespace
