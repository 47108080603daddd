// The break line's engines: where the break points go and when a break is
// refused, the edges trimmed or cut with the gaps of the kinds, a
// polyline's vertex chain split and rebuilt with its bulges and widths; the
// four symbols and their second copy; the section's snapping, labels and
// view side; the ground's ticks.
#include <gtest/gtest.h>

#include <cmath>

#include "rovadad/builders/BreakSymbols.h"
#include "rovadad/builders/EdgeBreaking.h"
#include "rovadad/builders/SectionGround.h"

namespace {

const double kPi = 3.14159265358979323846;

// Shared starting point for the line tests: two level edges 10 apart, both running from x = 0 to
// 100. The first pick lies 20 from A's start, and the second pick is set 10 further along B than
// the foot of the first, so a break point taken from the pick would show as x = 30 instead of 20.
// Tests change single fields of the returned copy.
LineBreakRequest parallelLines(int kind, bool trim) {
    LineBreakRequest q;
    q.a = {{0, 0, 0}, {100, 0, 0}};
    q.b = {{0, 10, 0}, {100, 10, 0}};
    q.firstPick = OdGePoint3d(20, 0, 0);
    q.secondPick = OdGePoint3d(30, 10, 0);
    q.kind = kind;
    q.autoTrim = trim;
    return q;
}

// Compares start with start and end with end, so a piece with the right extent but turned round
// fails.
void expectPiece(const EdgePiece& p, double x0, double y0, double x1, double y1, const char* what) {
    EXPECT_TRUE(p.start.isEqualTo(OdGePoint3d(x0, y0, 0), OdGeTol(1e-9))) << what << " start " << p.start.x << "," << p.start.y;
    EXPECT_TRUE(p.end.isEqualTo(OdGePoint3d(x1, y1, 0), OdGeTol(1e-9))) << what << " end " << p.end.x << "," << p.end.y;
}

OdGePoint3d at(double x, double y) { return OdGePoint3d(x, y, 0); }

}  // namespace

// The range check on B includes its ends. The foot of (20, 0) is (20, 10), exactly B's start, so
// the break is drawn, and since no part of B lies beyond that point, trimming has nothing to
// remove.
TEST(EdgeBreaking, ABreakPointOnTheSecondEdgesEndIsTaken) {
    LineBreakRequest q = parallelLines(13, true);
    q.b = {{20, 10, 0}, {100, 10, 0}};
    const LineBreakPlan p = PlanLineBreak(q);
    ASSERT_TRUE(p.drawn) << p.message.GetString();
    EXPECT_EQ(p.p2, at(20, 10));
    expectPiece(p.b, 20, 10, 100, 10, "B as it was");
}

TEST(EdgeBreaking, TheSecondBreakPointIsTheFootNotThePick) {
    const LineBreakPlan off = PlanLineBreak(parallelLines(13, false));
    ASSERT_TRUE(off.drawn) << off.message.GetString();
    EXPECT_EQ(off.p1, at(20, 0));
    EXPECT_EQ(off.p2, at(20, 10));
    expectPiece(off.a, 0, 0, 100, 0, "untrimmed A");
    expectPiece(off.b, 0, 10, 100, 10, "untrimmed B");
    const LineBreakPlan on = PlanLineBreak(parallelLines(13, true));
    // The break at x = 20 is 20 from A's start and 80 from its end. Trimming drops the side of the
    // nearer end, which leaves 20 to 100.
    expectPiece(on.a, 20, 0, 100, 0, "trimmed A");
    expectPiece(on.b, 20, 10, 100, 10, "trimmed B");
}

// Trimming is off here and both edges are cut all the same: for a two-symbol kind the gap does not
// depend on autoTrim. It starts at the break point and runs towards the edge's end, 20 + 7 = 27.
TEST(EdgeBreaking, TwoSymbolKindsCutAGapFromBothEdges) {
    const LineBreakPlan p = PlanLineBreak(parallelLines(20, false));
    ASSERT_TRUE(p.drawn);
    ASSERT_EQ(p.aPieces.size(), 2u);
    expectPiece(p.aPieces[0], 0, 0, 20, 0, "A before");
    expectPiece(p.aPieces[1], 27, 0, 100, 0, "A after");
    expectPiece(p.bPieces[0], 0, 10, 20, 10, "B before");
    expectPiece(p.bPieces[1], 27, 10, 100, 10, "B after");
    EXPECT_EQ(p.q1, at(27, 0));
    struct Case {
        int kind;
        double gap;
    };
    // The 7 of kind 20 is the same gap that puts the second break point at x = 27 above.
    for (const Case& c : {Case{18, 4.5}, Case{19, 4.5}, Case{20, 7}, Case{21, 6.5}})
        EXPECT_DOUBLE_EQ(BreakGap(c.kind, 10, 1), c.gap) << c.kind;
}

TEST(EdgeBreaking, ABreakIsRefusedWithItsReason) {
    struct Case {
        LineBreakRequest q;
        const char* message;
    };
    // Only 4 apart instead of 10, which is too close for kind 20. The second pick moves along so
    // that it still lies on B.
    LineBreakRequest narrow = parallelLines(20, false);
    narrow.b = {{0, 4, 0}, {100, 4, 0}};
    narrow.secondPick = OdGePoint3d(30, 4, 0);
    // B climbs at 20 degrees to A. Edges at 10 degrees are accepted in a test further down, so the
    // limit lies somewhere between the two.
    LineBreakRequest steep = parallelLines(13, false);
    steep.b = {{0, 10, 0}, {100, 10 + 100 * std::tan(20 * kPi / 180), 0}};
    // B passes through (50, 0), inside A. The edges meet at only about 11.3 degrees, and the
    // message expected is the one for crossing edges, not the one for too wide an angle.
    LineBreakRequest crossing = parallelLines(13, false);
    crossing.b = {{0, -10, 0}, {100, 10, 0}};
    // Kind 21 needs a gap of 6.5, and 97 + 6.5 = 103.5 runs past A's end at 100. The break is
    // refused although there is ample room on the other side of the pick.
    LineBreakRequest shortEdge = parallelLines(21, false);
    shortEdge.firstPick = OdGePoint3d(97, 0, 0);
    // The second edge begins at x = 50: the foot of (20, 500) on its line
    // lies beyond its start, whatever the kind.
    auto beyond = [](int kind, bool trim) {
        LineBreakRequest q = parallelLines(kind, trim);
        q.a = {{0, 500, 0}, {100, 500, 0}};
        q.b = {{50, 510, 0}, {150, 510, 0}};
        q.firstPick = OdGePoint3d(20, 500, 0);
        q.secondPick = OdGePoint3d(70, 510, 0);
        return q;
    };
    // The same edge drawn the other way round: the foot at x = 20 now lies past B's end instead of
    // before its start, so both ends of the range are covered.
    LineBreakRequest beyondEnd = beyond(13, true);
    beyondEnd.b = {{150, 510, 0}, {50, 510, 0}};
    const char* const beyondMessage = "\nCommand:第二条边上的折断点超出其端点,不能生成折断线";
    const Case cases[] = {
        {beyond(13, true), beyondMessage},
        {beyond(13, false), beyondMessage},
        {beyond(20, false), beyondMessage},
        {beyond(18, false), beyondMessage},
        {beyondEnd, beyondMessage},
        {narrow, "\nCommand:距离太小无法同时生成两个平行折断线"},
        {steep, "\nCommand:夹角过大,不能产生折断线"},
        {crossing, "\nCommand:此时不能生成折断线"},
        {shortEdge, "\nCommand:距离太小无法同时生成两个平行折断线"},
    };
    for (const Case& c : cases) {
        const LineBreakPlan p = PlanLineBreak(c.q);
        EXPECT_FALSE(p.drawn) << c.message;
        // The message is compared whole, with its leading newline and prompt, so changing either
        // breaks this test even when the wording stays.
        EXPECT_STREQ(p.message, c.message);
    }
}

// Edges 10 degrees apart are taken: the break points stand as far from the
// point where the edges would meet.
TEST(EdgeBreaking, EdgesAtTenDegreesBreakAtEqualDistancesFromWhereTheyMeet) {
    LineBreakRequest q = parallelLines(13, false);
    q.a = {{0, 0, 0}, {100, 0, 0}};
    q.b = {{0, 5, 0}, {100, 5 + 100 * std::tan(10 * kPi / 180), 0}};
    q.secondPick = OdGePoint3d(30, 10, 0);
    const LineBreakPlan p = PlanLineBreak(q);
    ASSERT_TRUE(p.drawn) << p.message.GetString();
    // Where B's line reaches y = 0, at x of about -28.36. P1 at x = 20 is then 48.36 away, and P2
    // must be 48.36 along B, near (19.27, 8.40). The perpendicular foot would be only 47.62 away
    // and fail.
    const OdGePoint3d meet(-5 / std::tan(10 * kPi / 180), 0, 0);
    EXPECT_NEAR(p.p1.distanceTo(meet), p.p2.distanceTo(meet), 1e-9);
    EXPECT_NEAR(DirectionAngleBetween(359.9, 0.1), 0.2, 1e-9) << "359.9 and 0.1 degrees count as one direction";
}

// The closed rectangle broken on its bottom and top by kind 20: three open
// polylines, the gap's part gone.
TEST(EdgeBreaking, AClosedRectangleFallsIntoThreeOpenPolylines) {
    // V0 to V3 run anticlockwise from the lower left corner. Segment i starts at vertex i: 0 is
    // the bottom, 1 the right side, 2 the top and 3 the closing left side. A vertex's bulge
    // belongs to the segment that starts there.
    std::vector<PolyVertex> v(4);
    const double corners[4][2] = {{0, 0}, {100, 0}, {100, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
        v[(size_t)i].point = OdGePoint2d(corners[i][0], corners[i][1]);
        v[(size_t)i].startWidth = v[(size_t)i].endWidth = 0.5;
    }
    v[1].bulge = 0.25;  // the right side bulges; it is kept whole
    std::vector<OdGePoint3d> r1, r2, r3, unused, rest;
    // The two splits give the outer chains: r1 holds what comes before the broken bottom, just V0,
    // and rest what follows the broken top, just V3. The vertices between the two broken segments
    // are filled in by hand as r2.
    SplitVertexChain(v, false, 0, r1, unused);
    SplitVertexChain(v, false, 2, unused, rest);
    r2 = {at(100, 0), at(100, 10)};
    r3 = rest;
    AddGapPoints(r1, r2, at(0, 0), at(20, 0), at(27, 0));
    // The top runs from x = 100 down to 0, so 27 is met before 20 although it is passed second.
    // The nearer point to the segment's start ends r2 and the farther one begins r3, whatever the
    // order of the arguments.
    AddGapPoints(r2, r3, at(100, 10), at(20, 10), at(27, 10));
    // The pieces are open, so the closing segment from V3 to V0 survives only if V0 is added as a
    // real vertex. It is still r1's front, because the gap point went on r1's back.
    r3.push_back(r1.front());
    const std::vector<std::vector<OdGePoint3d>> expected = {
        {at(0, 0), at(20, 0)}, {at(27, 0), at(100, 0), at(100, 10), at(27, 10)}, {at(20, 10), at(0, 10), at(0, 0)}};
    EXPECT_EQ(r1, expected[0]);
    EXPECT_EQ(r2, expected[1]);
    EXPECT_EQ(r3, expected[2]);
    // Points of r2 that match an old vertex take its data, so piece[1] at (100, 0) gets V1's
    // bulge. The new point (27, 0) in front has no old vertex and draws on v[0], the start of the
    // segment that was broken.
    const PolylinePiece piece = RebuildPolylinePiece(v, r2, v[0]);
    ASSERT_EQ(piece.size(), 4u);
    EXPECT_DOUBLE_EQ(piece[1].bulge, 0.25) << "an old vertex keeps its bulge";
    EXPECT_DOUBLE_EQ(piece[0].bulge, 0.0) << "a break point in front takes the segment's";
    EXPECT_DOUBLE_EQ(piece[0].startWidth, 0.5);
    EXPECT_DOUBLE_EQ(piece[3].startWidth, 0.5);
    std::vector<OdGePoint3d> before, after;
    SplitVertexChain(v, true, 3, before, after);
    EXPECT_EQ(after, std::vector<OdGePoint3d>{at(0, 0)}) << "a closed chain's closing segment ends at V0";
}

TEST(BreakSymbols, TheLengthAndSquareShapesAreFiveLines) {
    const OdGePoint3d s(0, 10, 0), m(0, 5, 0), e(0, 0, 0);
    const BreakSymbolFigure length = ComputeBreakSymbol(kLengthBreak, s, m, e, 1);
    // The stems overshoot the edges by 3, to y = 13 and -3, and the zigzag reaches 2.5 to either
    // side of M and 2 above and below it. The order of the lines and the direction of each are
    // checked too.
    const double expected[5][4] = {{2.5, 5, -2.5, 5}, {2.5, 5, 0, 7}, {0, 13, 0, 7}, {0, 3, -2.5, 5}, {0, -3, 0, 3}};
    ASSERT_EQ(length.lines.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(length.lines[(size_t)i].from.isEqualTo(at(expected[i][0], expected[i][1]), OdGeTol(1e-9))) << i;
        EXPECT_TRUE(length.lines[(size_t)i].to.isEqualTo(at(expected[i][2], expected[i][3]), OdGeTol(1e-9))) << i;
    }
    const BreakSymbolFigure square = ComputeBreakSymbol(kSquareBreak, s, m, e, 1);
    // One unbroken chain from E to S: line i joins point i to point i + 1, and unlike the length
    // shape it stops on the edges without overshoot.
    const double chain[6][2] = {{0, 0}, {2, 2}, {-2.5, 4.5}, {1.5, 7}, {-1.5, 9}, {0, 10}};
    ASSERT_EQ(square.lines.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(square.lines[(size_t)i].from.isEqualTo(at(chain[i][0], chain[i][1]), OdGeTol(1e-9))) << i;
        EXPECT_TRUE(square.lines[(size_t)i].to.isEqualTo(at(chain[i + 1][0], chain[i + 1][1]), OdGeTol(1e-9))) << i;
    }
    EXPECT_TRUE(square.splines.empty());
}

TEST(BreakSymbols, CircularAndRingShapesAreLensesOfSplines) {
    const OdGePoint3d s(0, 10, 0), m(0, 5, 0), e(0, 0, 0);
    const BreakSymbolFigure circular = ComputeBreakSymbol(kCircularBreak, s, m, e, 1);
    EXPECT_EQ(circular.splines.size(), 3u);
    EXPECT_EQ(circular.lines.size(), 2u) << "two hatch strokes across the lens";
    const BreakSymbolFigure ring = ComputeBreakSymbol(kRingBreak, s, m, e, 1);
    EXPECT_EQ(ring.splines.size(), 5u);
    EXPECT_TRUE(ring.lines.empty());
    // The small lens of the ring reaches from M 80 per cent of the way to S.
    EXPECT_EQ(ring.splines[2].front(), m);
    EXPECT_TRUE(ring.splines[2].back().isEqualTo(at(0, 9), OdGeTol(1e-9)));
    OdGePoint3d high, middle, low;
    OrderBreakPoints(at(5, 3), at(1, 3), high, middle, low);
    EXPECT_EQ(high, at(5, 3)) << "for equal y the larger x is the start";
    EXPECT_EQ(middle, at(3, 3));
    // The shape is the same for one symbol or two: 19 is a two-symbol kind, 14 a single one.
    EXPECT_EQ(BreakShapeOf(19), kRingBreak);
    EXPECT_EQ(BreakShapeOf(14), kSquareBreak);
}

TEST(SectionSymbol, TheSecondPointSnapsAndTheLabelsReadUpright) {
    // About 5.7 degrees off an axis is pulled onto it by taking over the first point's coordinate,
    // while the 31 degrees of (50, 30) are left alone.
    EXPECT_EQ(SnapSectionPoint(at(0, 0), at(100, 10)), at(100, 0));
    EXPECT_EQ(SnapSectionPoint(at(0, 0), at(10, 100)), at(0, 100));
    EXPECT_EQ(SnapSectionPoint(at(0, 0), at(50, 30)), at(50, 30));
    // The third argument is the angle before snapping, about 5.7 degrees, yet the label lies flat:
    // it has to follow the snapped cut.
    EXPECT_DOUBLE_EQ(SectionLabelAngle(at(0, 0), at(100, 0), std::atan2(10, 100)), 0.0);
    const double a31 = std::atan2(30, 50), a149 = std::atan2(30, -50);
    EXPECT_NEAR(SectionLabelAngle(at(0, 0), at(50, 30), a31) * 180 / kPi, 30.96, 0.01);
    // A cut at 149.04 degrees would put its letters upside down, so the label is turned by 180 to
    // 329.04.
    EXPECT_NEAR(SectionLabelAngle(at(0, 0), at(-50, 30), a149) * 180 / kPi, 329.04, 0.01);
}

TEST(SectionSymbol, TheViewSideNeedsTheCursorOffTheCut) {
    AnnotationTextSizes sizes;
    const SectionFigure on = ComputeSectionFigure(at(0, 0), at(100, 0), at(50, 0), "A", "A", sizes);
    EXPECT_FALSE(on.viewValid) << "a cursor on the cut line chooses no side";
    const SectionFigure above = ComputeSectionFigure(at(0, 0), at(100, 0), at(50, 20), "A", "A", sizes);
    ASSERT_TRUE(above.viewValid);
    // At the default sizes the cut stroke reaches 8 outwards from the point, the view stroke 12
    // towards the cursor, and the label stands 1.5 beyond that, at 13.5.
    EXPECT_EQ(above.cutEnd1, at(-8, 0));
    EXPECT_TRUE(above.viewEnd1.isEqualTo(at(-8, 12), OdGeTol(1e-9)));
    EXPECT_TRUE(above.label1.isEqualTo(at(-8, 13.5), OdGeTol(1e-9)));
    // A vertical cut viewed from the left: a two-letter label 6.3k left of the view stroke's end.
    sizes.scaleRatio = 2;
    const SectionFigure left = ComputeSectionFigure(at(0, 0), at(0, 100), at(-30, 50), "AB", "AB", sizes);
    ASSERT_TRUE(left.viewValid);
    EXPECT_NEAR(left.viewEnd1.x - left.label1.x, 6.3 * 2, 1e-9);
}

TEST(GroundSymbol, RunsOfFourTicksSlantDownEitherWayPicked) {
    const std::vector<SymbolLine> ticks = GroundTicks(at(0, 0), at(30, 0), 1);
    // Ticks stand 2 apart in runs of four, and each run begins 14 after the one before: 2, 16, 30.
    // The last falls exactly on the line's end and still counts. Each tick is 2 long at 45
    // degrees, hence the square root of 2 in x and y.
    const double xs[] = {2, 4, 6, 8, 16, 18, 20, 22, 30};
    ASSERT_EQ(ticks.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(ticks[(size_t)i].from.x, xs[i], 1e-9) << i;
        EXPECT_NEAR(ticks[(size_t)i].to.x, xs[i] - std::sqrt(2.0), 1e-9) << i;
        EXPECT_NEAR(ticks[(size_t)i].to.y, -std::sqrt(2.0), 1e-9) << i;
    }
    const std::vector<SymbolLine> back = GroundTicks(at(30, 0), at(0, 0), 1);
    ASSERT_EQ(back.size(), 9u);
    EXPECT_NEAR(back[0].to.x - back[0].from.x, -std::sqrt(2.0), 1e-9) << "the same slant";
    EXPECT_NEAR(back[0].to.y, -std::sqrt(2.0), 1e-9);
    // The first tick would stand at 2, beyond this line's end.
    EXPECT_TRUE(GroundTicks(at(0, 0), at(1.5, 0), 1).empty());
}

TEST(GroundSymbol, ALineTooLongForItsScaleHasNoTicks) {
    // At r = 1 a length of 34000 asks for 9716 ticks and passes, while 35000 asks for 10000 and is
    // refused. Length and r count by their ratio, so 100 at 0.1 is like 1000 at 1. Zero, negative,
    // infinite and NaN values are refused as well; NaN makes every ordered comparison false, so
    // the check has to accept only what is proved to fit.
    const struct {
        double length, r;
        bool fits;
    } cases[] = {
        {30, 1, true},         {100, 0.1, true},          {34000, 1, true},      {35000, 1, false},
        {100, 1e-7, false},    {100, 0, false},           {100, -1, false},      {100, std::nan(""), false},
        {100, INFINITY, false}, {INFINITY, 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GroundTicksFit(at(0, 0), at(c.length, 0), c.r), c.fits) << c.length << " at " << c.r;
        const std::vector<SymbolLine> ticks = GroundTicks(at(0, 0), at(c.length, 0), c.r);
        // GroundTicks applies the limit itself, so a caller that skips GroundTicksFit gets an
        // empty list rather than a huge one.
        if (!c.fits) {
            EXPECT_TRUE(ticks.empty()) << c.length << " at " << c.r;
        }
        EXPECT_LE(ticks.size(), kMostGroundTicks);
    }
}
