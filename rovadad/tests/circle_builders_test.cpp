// The underline, circle and chain builders and the increments of the
// circle texts: the underline's two lines and 6k texts (a lower "0" is a
// text like any other here), the circle texts squeezed to their bytes, the
// diameters of the modes, kind 8's circle on the leader's end, the chain's
// touching circles with its blank rows left out, and the increments that
// carry (they stepped "A9" to "1" and "19" to "11" once).
#include "annotation_fixture.h"

#include <cmath>

#include "DbCircle.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpGlb.h"
#include "rovadad/builders/CircleBuilders.h"
#include "rovadad/palette/PaletteState.h"

namespace {

const double kPi = 3.14159265358979323846;

struct Parts {
    std::vector<OdDbLinePtr> lines;
    std::vector<OdDbCirclePtr> circles;
    std::vector<OdDbPolylinePtr> polylines;
    std::vector<OdDbTextPtr> texts;
};

Parts partsOf(const DrawnAnnotation& drawn) {
    Parts p;
    for (const OdDbObjectId& id : drawn.ids) {
        OdDbObjectPtr o = id.safeOpenObject();
        if (OdDbLine* l = OdDbLine::cast(o.get()).get()) p.lines.push_back(l);
        if (OdDbCircle* c = OdDbCircle::cast(o.get()).get()) p.circles.push_back(c);
        if (OdDbPolyline* pl = OdDbPolyline::cast(o.get()).get()) p.polylines.push_back(pl);
        if (OdDbText* t = OdDbText::cast(o.get()).get()) p.texts.push_back(t);
    }
    return p;
}

AnnotationTextRules rulesAt(double k) {
    AnnotationTextRules r;
    r.sizes.scaleRatio = k;
    r.measureStyle.setTextSize(6 * k);
    r.measureStyle.setXScale(0.8);
    return r;
}

}  // namespace

TEST(CircleIncrements, TrailingNumbersCarryAndLettersStep) {
    struct Case {
        const char* text;
        const char* single;   // rule A, one text in the circle
        const char* pair;     // rule B, the upper of two texts
    };
    const Case cases[] = {
        {"A9", "A10", "A10"}, {"12", "13", "13"}, {"19", "20", "20"}, {"10", "11", "11"}, {"9", "10", "10"},
        {"Z", "A", "A"},      {"z", "a", "a"},    {"A", "B", "B"},    {"0", "1", "1"},    {"A09", "A10", "A10"},
        {"3-", "4", "3-"},    {"甲", "1", "甲"},  {"", "1", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(IncrementSingleText(c.text), c.single) << c.text;
        EXPECT_STREQ(IncrementPairText(c.text), c.pair) << c.text;
    }
}

using CircleBuilders = AnnotationTest;

TEST_F(CircleBuilders, TheUnderlineIsTwoLinesWithTheirTexts) {
    AnnotationTextRules rules = rulesAt(100);
    rules.kind = 6;
    AnnotationWriter writer(db, rules);
    const Parts p = partsOf(WriteUnderline(writer, OdGePoint3d(0, 0, 0), "A-A", "0", rules.measureStyle));
    ASSERT_EQ(p.lines.size(), 1u);
    EXPECT_EQ(p.lines[0]->endPoint(), OdGePoint3d(3000, 0, 0));
    ASSERT_EQ(p.polylines.size(), 1u);
    OdGePoint2d a, b;
    p.polylines[0]->getPointAt(0, a);
    p.polylines[0]->getPointAt(1, b);
    EXPECT_EQ(a, OdGePoint2d(0, 150));
    EXPECT_EQ(b, OdGePoint2d(3000, 150));
    double w0 = 0, w1 = 0;
    p.polylines[0]->getWidthsAt(0, w0, w1);
    EXPECT_DOUBLE_EQ(w0, 20);
    // A scale of "0" is none: only the upper text.
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_EQ(KpGlb::TransToCStr(p.texts[0]->textString()), "A-A");
    EXPECT_DOUBLE_EQ(p.texts[0]->height(), 600);
    EXPECT_DOUBLE_EQ(p.texts[0]->widthFactor(), 0.8);
    EXPECT_GT(p.texts[0]->position().y, 150) << "above the second line";

    // A scale is written as the palette's label reads it, "1: 30", under
    // the first line, where the figure the preview draws puts it.
    AnnotationWriter again(db, rules);
    const Parts q = partsOf(WriteUnderline(again, OdGePoint3d(0, 0, 0), "A-A", "30", rules.measureStyle));
    ASSERT_EQ(q.texts.size(), 2u);
    EXPECT_EQ(KpGlb::TransToCStr(q.texts[1]->textString()), "1: 30");
    const UnderlineFigure f = ComputeUnderlineFigure(OdGePoint3d(0, 0, 0), "A-A", "30", 100, rules.measureStyle);
    EXPECT_EQ(f.lower, "1: 30");
    EXPECT_TRUE(q.texts[0]->position().isEqualTo(f.upperAt)) << "the upper text where the preview shows it";
    EXPECT_TRUE(q.texts[1]->position().isEqualTo(f.lowerAt)) << "the scale where the preview shows it";
    EXPECT_LT(q.texts[1]->position().y, -600);
}

TEST_F(CircleBuilders, CircleTextsAreSqueezedToTheirBytes) {
    AnnotationWriter writer(db, rulesAt(1));
    CircleParts parts;
    parts.kind = 7;
    parts.start = OdGePoint3d(10, 10, 0);
    parts.single = "ABCD";
    Parts p = partsOf(WriteCircleAnnotation(writer, parts));
    ASSERT_EQ(p.circles.size(), 1u);
    EXPECT_EQ(p.circles[0]->center(), OdGePoint3d(10, 14.5, 0)) << "the circle stands on the point";
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_DOUBLE_EQ(p.texts[0]->widthFactor(), 0.25);
    EXPECT_NEAR(p.texts[0]->height(), 9 * 0.6363, 1e-12);

    // Mode 2 with both texts empty: the circle and the diagonal, which runs
    // one radius on past the circle, as it always has.
    AnnotationWriter second(db, rulesAt(1));
    parts.mode = 2;
    parts.single.Empty();
    p = partsOf(WriteCircleAnnotation(second, parts));
    EXPECT_EQ(p.circles.size(), 1u);
    ASSERT_EQ(p.lines.size(), 1u);
    EXPECT_TRUE(p.texts.empty());
    EXPECT_NEAR(p.lines[0]->endPoint().distanceTo(p.circles[0]->center()), 9, 1e-9);

    AnnotationWriter third(db, rulesAt(1));
    parts.mode = 1;
    parts.upper = "12";
    parts.lower = "3";
    p = partsOf(WriteCircleAnnotation(third, parts));
    ASSERT_EQ(p.texts.size(), 2u);
    EXPECT_DOUBLE_EQ(p.texts[0]->widthFactor(), 0.75);
    EXPECT_NEAR(p.texts[0]->height(), 9 * 0.31815 * 0.8, 1e-12);
    EXPECT_NEAR(p.texts[0]->alignmentPoint().y, 14.5 + 9.0 / 4, 1e-12);
}

// Kind 8's circle stands on the leader's end, touching it, as the preview
// shows it (it stood on the leader's start).
TEST_F(CircleBuilders, KindEightsCircleTouchesTheLeadersEnd) {
    AnnotationWriter writer(db, rulesAt(2));
    CircleParts parts;
    parts.kind = 8;
    parts.start = OdGePoint3d(0, 0, 0);
    parts.end = OdGePoint3d(30, 40, 0);
    parts.single = "A";
    const Parts p = partsOf(WriteCircleAnnotation(writer, parts));
    ASSERT_EQ(p.lines.size(), 1u);
    ASSERT_EQ(p.circles.size(), 1u);
    EXPECT_NEAR(p.circles[0]->radius(), 9, 1e-12);
    EXPECT_NEAR(p.circles[0]->center().x, 30 + 9 * 0.6, 1e-9);
    EXPECT_NEAR(p.circles[0]->center().y, 40 + 9 * 0.8, 1e-9);
}

TEST_F(CircleBuilders, TheChainLeavesOutBlankRowsAndItsCirclesTouch) {
    AnnotationWriter writer(db, rulesAt(1));
    const Parts p = partsOf(
        WriteCircleChain(writer, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), 9, {CString("1"), CString("  "), CString("2")}));
    ASSERT_EQ(p.circles.size(), 2u);
    EXPECT_EQ(p.circles[0]->center(), OdGePoint3d(14.5, 0, 0));
    EXPECT_EQ(p.circles[1]->center(), OdGePoint3d(23.5, 0, 0));
    ASSERT_EQ(p.texts.size(), 2u);
    EXPECT_DOUBLE_EQ(p.texts[1]->widthFactor(), 1.0);
}
