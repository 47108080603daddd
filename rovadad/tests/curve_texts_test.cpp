// Texts along a curve: the reading direction turned so that no text reads
// upside down, the two texts beside a line, the characters of a text laid
// along a circle from the middle one outwards, and along an ellipse by
// distance, wrapping at its length.
#include <gtest/gtest.h>

#include <cmath>

#include "DbArc.h"
#include "DbCircle.h"
#include "DbEllipse.h"
#include "rovadad/builders/CurveTexts.h"

namespace {

const double kPi = 3.14159265358979323846;

AnnotationTextSizes unitSizes() {
    AnnotationTextSizes s;
    s.scaleRatio = 1;
    s.textHeight = 2.8;
    s.englishTextHeight = 2.8;
    s.widthFactor = 0.75;
    return s;
}

double angleAt(const OdGePoint3d& centre, const OdGePoint3d& p) { return std::atan2(p.y - centre.y, p.x - centre.x); }

}  // namespace

TEST(CurveTexts, TheReadingIsTurnedSoThatNoTextReadsUpsideDown) {
    struct Case {
        double degrees;
        double reading;
    };
    const Case cases[] = {{0, 0}, {45, 45}, {90, 90}, {90.01, 270.01}, {180, 360}, {180.01, 0.01},
                          {270, 90}, {270.01, 270.01}, {315, 315}};
    for (const Case& c : cases)
        EXPECT_NEAR(ReadingAngle(c.degrees * kPi / 180) * 180 / kPi, c.reading, 1e-9) << c.degrees;
}

// A line drawn right to left and one drawn downwards: the texts read left to
// right and upwards, above and below the line, centred on the pick's foot.
TEST(CurveTexts, TextsBesideALineReadUprightAboutThePicksFoot) {
    const std::vector<PlacedText> leftwards =
        PlaceBesideLine(OdGePoint3d(100, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(50, 0, 0), "AB", "CD", unitSizes());
    ASSERT_EQ(leftwards.size(), 2u);
    EXPECT_NEAR(leftwards[0].rotation, 2 * kPi, 1e-12);
    EXPECT_NEAR(leftwards[0].position.x, 50 - 2 * 0.75 * 2.8 * 0.5, 1e-9);
    EXPECT_NEAR(leftwards[0].position.y, 1.4, 1e-9);
    EXPECT_NEAR(leftwards[1].position.y, -4.2, 1e-9);
    const std::vector<PlacedText> downwards =
        PlaceBesideLine(OdGePoint3d(0, 100, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 40, 0), "AB", "", unitSizes());
    ASSERT_EQ(downwards.size(), 1u) << "an empty text is placed nowhere";
    EXPECT_NEAR(downwards[0].rotation, kPi / 2, 1e-12);
    EXPECT_NEAR(downwards[0].position.x, -1.4, 1e-9) << "the outer text on the left of an upward reading";
}

// "ABCDE" on a circle picked to its right: C stands at the pick's direction,
// B and A counter-clockwise, D and E clockwise, each turned to the circle.
TEST(CurveTexts, ATextOnACircleSpreadsFromItsMiddleCharacter) {
    const OdGePoint3d centre(0, 0, 0);
    const std::vector<PlacedText> t = PlaceAlongArc(centre, 50, OdGePoint3d(50, 0, 0), "ABCDE", true, unitSizes());
    ASSERT_EQ(t.size(), 5u);
    EXPECT_STREQ(t[2].text, "C");
    EXPECT_NEAR(t[2].position.x, 51.4, 1e-9);
    EXPECT_NEAR(t[2].position.y, 0, 1e-9);
    const double step = 0.75 * 2.8 / 50;
    const double expected[5] = {2 * step, step, 0, -step, -2 * step};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(angleAt(centre, t[(size_t)i].position), expected[i], 1e-9) << t[(size_t)i].text;
        EXPECT_NEAR(t[(size_t)i].rotation, expected[i] - kPi / 2, 1e-9) << t[(size_t)i].text;
    }
    // The inner text 1.5 heights inside, its characters a whole height apart;
    // a double-byte character takes a tenth more.
    const std::vector<PlacedText> inner = PlaceAlongArc(centre, 50, OdGePoint3d(50, 0, 0), "甲乙", false, unitSizes());
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_NEAR(inner[1].position.distanceTo(centre), 50 - 4.2, 1e-9);
    EXPECT_NEAR(angleAt(centre, inner[0].position), 1.1 * 2.8 / 50, 1e-9);
}

TEST(CurveTexts, TheLineFromTheCentreMeetsTheCurveNearestThePick) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(10, 10, 0));
    circle->setRadius(5);
    OdGePoint3d m;
    ASSERT_TRUE(PointTowardsPick(*circle, OdGePoint3d(10, 30, 0), m));
    EXPECT_NEAR(m.y, 15, 1e-9);
    // An arc over the top half: a pick below the centre meets it on its top.
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(0, 0, 0));
    arc->setRadius(10);
    arc->setStartAngle(0);
    arc->setEndAngle(kPi);
    ASSERT_TRUE(PointTowardsPick(*arc, OdGePoint3d(2, -3, 0), m));
    EXPECT_GT(m.y, 0);
    OdDbArcPtr sliver = OdDbArc::createObject();
    sliver->setRadius(10);
    sliver->setStartAngle(kPi / 4);
    sliver->setEndAngle(kPi / 3);
    EXPECT_FALSE(PointTowardsPick(*sliver, OdGePoint3d(0, -10, 0), m));
}

// On an ellipse the characters stand a character's width apart along the
// curve, and a text laid across the curve's start wraps at its length.
TEST(CurveTexts, OnAnEllipseTheCharactersAreSpacedByDistanceAlongIt) {
    OdDbEllipsePtr e = OdDbEllipse::createObject();
    e->set(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(40, 0, 0), 0.5);
    double length = 0, end = 0;
    e->getEndParam(end);
    e->getDistAtParam(end, length);
    const std::vector<PlacedText> t = PlaceAlongEllipse(*e, OdGePoint3d(45, 0, 0), "ABC", true, unitSizes());
    ASSERT_EQ(t.size(), 3u);
    // The middle character at the point nearest the pick: the curve's start
    // (40, 0), half a height out.
    EXPECT_NEAR(t[1].position.x, 41.4, 1e-6);
    EXPECT_NEAR(t[1].position.y, 0, 1e-6);
    // The others a character's width (0.75 x 2.8) along the curve either way:
    // the one before the middle further along, the one after it back across
    // the curve's start, at the end of its length.
    OdGePoint3d a, c;
    e->getPointAtDist(2 * 0.5 * 0.75 * 2.8, a);
    e->getPointAtDist(length - 2 * 0.5 * 0.75 * 2.8, c);
    EXPECT_LT(t[0].position.distanceTo(a), 1.5);
    EXPECT_LT(t[2].position.distanceTo(c), 1.5);
    EXPECT_GT(t[0].position.y, 0);
    EXPECT_LT(t[2].position.y, 0);
}

TEST(CurveTexts, ATextSplitsIntoItsCharacters) {
    const std::vector<CString> c = TextCharacters("A标1");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_STREQ(c[1], "标");
}
