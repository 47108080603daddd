// The elevation mark as its preview works it out: the reading turned
// between 121 and 279 degrees, the text's height by its bytes, the figure's
// points in the order the builder reads them, the side the cursor chooses
// in the mark's own frame, the value a run's later marks show; then the
// preview dragged in the host as a person drags it, what it recorded at the
// accepted point, and its picture.
#include "annotation_fixture.h"

#include <cmath>

#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "rovadad/previews/ElevationMarkFigure.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/testing.h"

using vaelmor::render::RecordedPrimitive;

namespace {

const double kPi = 3.14159265358979323846;

ElevationMarkInput markAt(const OdGePoint3d& p, int degrees, const char* text) {
    ElevationMarkInput in;
    in.markPoint = p;
    in.cursor = p + OdGeVector3d(3, 20, 0);
    in.angleDegrees = degrees;
    in.angleRadians = degrees * kPi / 180;
    in.text = text;
    in.sizes.scaleRatio = 1;
    in.sizes.textHeight = 2.8;
    in.sizes.englishTextHeight = 2.8;
    in.sizes.widthFactor = 0.75;
    return in;
}

void expectNear(const OdGePoint3d& actual, double x, double y, const char* what) {
    EXPECT_NEAR(actual.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y, y, 1e-9) << what;
}

}  // namespace

TEST(ElevationMark, TheReadingTurnsFrom121To279Degrees) {
    struct Case {
        int degrees;
        bool flipped;
    };
    const Case cases[] = {{0, false}, {45, false}, {120, false}, {121, true}, {180, true},
                          {279, true}, {280, false}, {315, false}};
    for (const Case& c : cases) EXPECT_EQ(ElevationReadingFlipped(c.degrees), c.flipped) << c.degrees;
}

// "3.50": four bytes of 2.8 x 0.75 / 2, so the value line is 4.2 + 1.5 x 2.1
// long; the text starts half a pad beyond the triangle's right vertex, half a
// text height above the line.
TEST(ElevationMark, ThePointsComeInTheOrderTheBuilderReadsThem) {
    ElevationMarkInput in = markAt(OdGePoint3d(100, 200, 0), 0, "3.50");
    in.choosingSide = true;
    const ElevationMarkFigure f = ComputeElevationMark(in);
    EXPECT_TRUE(f.above);
    EXPECT_FALSE(f.flipped);
    EXPECT_NEAR(f.lineLength, 4.2 + 3.15, 1e-12);
    const OdGePoint3dArray points = f.recordedPoints();
    ASSERT_EQ(points.size(), 8u);
    expectNear(points[0], 100, 200, "apex");
    expectNear(points[1], 97.5, 202.5, "left");
    expectNear(points[2], 102.5, 202.5, "right");
    expectNear(points[3], 102.5, 202.5, "line start");
    expectNear(points[4], 109.85, 202.5, "line end");
    expectNear(points[5], 103.55, 203.9, "text base");
    expectNear(points[6], 98.5, 200, "bar start");
    expectNear(points[7], 101.5, 200, "bar end");
    EXPECT_NEAR(f.textDirection.x, 1, 1e-12);

    in.markStyle = 1;
    EXPECT_EQ(ComputeElevationMark(in).recordedPoints().size(), 6u);
}

TEST(ElevationMark, TheCursorChoosesTheSideInTheMarksOwnFrame) {
    struct Case {
        int degrees;
        OdGeVector3d cursor;   // from the mark's point
        bool above;
    };
    const Case cases[] = {
        {0, {4, 10, 0}, true},    {0, {4, -10, 0}, false},  {0, {30, 0, 0}, false},  // level counts as below
        {90, {-10, 2, 0}, true},  {90, {10, 2, 0}, false},  {180, {0, -5, 0}, true},
        {270, {10, 0, 0}, true},
    };
    for (const Case& c : cases) {
        ElevationMarkInput in = markAt(OdGePoint3d(0, 0, 0), c.degrees, "1.00");
        in.choosingSide = true;
        in.cursor = OdGePoint3d::kOrigin + c.cursor;
        EXPECT_EQ(ComputeElevationMark(in).above, c.above) << c.degrees << " " << c.cursor.x << "," << c.cursor.y;
    }
    // While the point itself is dragged the mark stands above it.
    ElevationMarkInput first = markAt(OdGePoint3d(0, 0, 0), 0, "1.00");
    first.cursor = OdGePoint3d(0, -50, 0);
    EXPECT_TRUE(ComputeElevationMark(first).above);
}

TEST(ElevationMark, BelowAndTurnedReadingsMoveTheTextByATextHeight) {
    struct Case {
        int degrees;
        bool above;
        double rise;   // the text base above the line, in the mark's frame, in text heights
    };
    const Case cases[] = {{0, true, 0.5}, {0, false, -1.5}, {180, true, 1.5}, {180, false, -0.5}};
    for (const Case& c : cases) {
        ElevationMarkInput in = markAt(OdGePoint3d(0, 0, 0), c.degrees, "1.00");
        in.choosingSide = true;
        const double side = c.above ? 1 : -1;
        // The cursor on the chosen side, in the mark's frame.
        in.cursor = OdGePoint3d(0, side * 5, 0).rotateBy(in.angleRadians, OdGeVector3d::kZAxis, OdGePoint3d::kOrigin);
        const ElevationMarkFigure f = ComputeElevationMark(in);
        OdGePoint3d base = f.textBase;
        base.rotateBy(-in.angleRadians, OdGeVector3d::kZAxis, OdGePoint3d::kOrigin);
        EXPECT_NEAR(base.y - side * 2.5, c.rise * 2.8, 1e-9) << c.degrees << (c.above ? " above" : " below");
        OdGeVector3d along = f.textDirection;
        along.rotateBy(-in.angleRadians, OdGeVector3d::kZAxis);
        EXPECT_NEAR(along.x, c.degrees == 180 ? -1 : 1, 1e-9) << c.degrees;
        // Either way the text starts half a pad inside an end of the value
        // line and runs along it, never over the triangle.
        const double pad = 2.8 * 0.75;
        EXPECT_NEAR(base.x, c.degrees == 180 ? 2.5 + f.lineLength - 0.5 * pad : 2.5 + 0.5 * pad, 1e-9) << c.degrees;
    }
}

TEST(ElevationMark, OneChineseCharacterGivesTheWholeTextTheChineseHeight) {
    ElevationMarkInput in = markAt(OdGePoint3d(0, 0, 0), 0, "3.50");
    in.sizes.scaleRatio = 100;
    in.sizes.textHeight = 3.5;
    in.sizes.englishTextHeight = 2.5;
    EXPECT_DOUBLE_EQ(ComputeElevationMark(in).textSize, 250);
    in.text = "＋3.50";
    EXPECT_DOUBLE_EQ(ComputeElevationMark(in).textSize, 350);
    // Every size carries k: the triangle is 5k wide.
    const ElevationMarkFigure f = ComputeElevationMark(in);
    EXPECT_NEAR(f.triangle[2].x - f.triangle[1].x, 500, 1e-9);
}

TEST(ElevationMark, ALaterMarkShowsItsHeightAboveTheFirst) {
    struct Case {
        const char* unit;
        double shown;
    };
    // 1000 drawing units above the first mark at condition scale 100.
    const Case cases[] = {{"cm", 5 + 10000}, {"mm", 5 + 100000}, {"dm", 5 + 1000}, {"m", 5 + 100}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(RelativeElevation(1500, 500, 5, 100, c.unit), c.shown) << c.unit;
    // At condition scale 1 in metres, 3.000 at y 1000 makes 6.000 at y 4000.
    EXPECT_DOUBLE_EQ(RelativeElevation(4000, 1000, 3, 1, "m"), 6.0);
}

using ElevationPreview = AnnotationTest;

// Dragged as a person drags it: cursor moves, then a click. The preview
// records one picture per sample; the last is the accepted point's, with
// the triangle, the value line, the text and the bar, and its points left
// for the builder.
TEST_F(ElevationPreview, TheDraggedMarkIsDrawnAndRecordedAtTheAcceptedPoint) {
    ASSERT_TRUE(openPalette());
    AnnotationPalette* palette = RovadadGlobals().annotationPalette;
    palette->SetControlText(1011, "3.5");
    Palette().activeKind = 1;
    EXPECT_EQ(dragPreview(kStageFirstPoint, "~100,100\n~150,120\n200,200\n"), 1);
    EXPECT_EQ(DragState().anchorPoint, OdGePoint3d(200, 200, 0));
    EXPECT_EQ(vaelmor::host::lastDragPreviews().size(), 3u);

    EXPECT_EQ(dragPreview(kStageSecondPoint, "~210,230\n~215,260\n215,260\n"), 1);
    const auto& samples = vaelmor::host::lastDragPreviews();
    ASSERT_FALSE(samples.empty());
    const auto& last = samples.back()->primitives();
    int polylines = 0, texts = 0;
    for (const RecordedPrimitive& p : last) {
        if (p.kind == RecordedPrimitive::Polyline) ++polylines;
        if (p.kind == RecordedPrimitive::Text) {
            ++texts;
            EXPECT_EQ(p.text, OdString("3.5"));
            EXPECT_NEAR(p.height, 2.8, 1e-12);
        }
    }
    EXPECT_EQ(texts, 1);
    EXPECT_GE(polylines, 3);  // the triangle, the value line, the bar
    const OdGePoint3dArray& points = DragState().recordedPoints;
    ASSERT_EQ(points.size(), 8u);
    expectNear(points[0], 200, 200, "apex at the elevation point");
    EXPECT_GT(points[1].y, 200.0) << "the cursor above chose the upper side";
    EXPECT_EQ(DragState().elevationTextSide, 1);

    ASSERT_TRUE(run("ZOOM W 190,190 230,215\nPNG Preview " + outputDir + "elevation-preview.png\n")) << printed();
    EXPECT_TRUE(vaelmor::testing::fileExists(outputDir + "elevation-preview.png"));
    printf("the elevation preview: %selevation-preview.png\n", outputDir.c_str());
}

// Without the palette the preview cancels the command and draws nothing;
// an elevation that is no number does the same.
TEST_F(ElevationPreview, AClosedPaletteOrABadElevationEndsTheDrag) {
    Palette().activeKind = 1;
    EXPECT_EQ(dragPreview(kStageFirstPoint, "~100,100\n100,100\n"), 2);
    ASSERT_TRUE(openPalette());
    Palette().activeKind = 1;
    RovadadGlobals().annotationPalette->SetControlText(1011, "3-2");
    EXPECT_EQ(dragPreview(kStageFirstPoint, "~110,110\n120,120\n"), 2);
    EXPECT_TRUE(shows("标高值数据有误应为实数")) << printed();
}

// While a run has its base, the point being dragged shows its height above
// the first mark in the palette's field, with the chosen decimals.
TEST_F(ElevationPreview, ARunsLaterMarkWritesItsValueIntoThePalette) {
    ASSERT_TRUE(openPalette());
    AnnotationPalette* palette = RovadadGlobals().annotationPalette;
    ASSERT_TRUE(run("@window 3200\n@select 1034 0.000\n"));
    Palette().activeKind = 1;
    Palette().elevationBaseSet = 1;
    Palette().elevationBaseValue = 3.0;
    DragState().elevationBasePoint = OdGePoint3d(0, 1000, 0);
    EXPECT_EQ(dragPreview(kStageFirstPoint, "~0,4000\n0,4000\n"), 1);
    EXPECT_STREQ(palette->ControlText(1011), "6.000");
}
