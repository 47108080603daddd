// The recording world draw: arcs and circles through three points become
// centre, radius and sweep; every primitive keeps the traits in force (by
// layer resolved through the drawing's layers); texts keep their style;
// a replay draws the same primitives again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "OdDbAll.h"
#include "vaelmor/picture.h"
#include "vaelmor/recording_world_draw.h"

using vaelmor::render::RecordedPrimitive;
using vaelmor::render::RecordingWorldDraw;

namespace {

// Drives the recorder the way an entity's display does, setting traits and then calling geometry,
// and checks the primitives it stored. Traits stay in force until they are changed, so the order
// of the calls decides what each primitive carries. Derived results (outlines, extents, text
// corners) are checked beside the stored fields, and one recording is replayed into a second
// recorder to compare the two. Points are compared by distance within an absolute tolerance, and
// printed when a check fails.
bool near(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9) { return a.distanceTo(b) <= tol; }

// Prints six significant digits, so two points that differ by little more than the tolerance of
// near can look alike in a failure message.
std::string where(const OdGePoint3d& p) {
    char s[96];
    std::snprintf(s, sizeof s, "(%g, %g, %g)", p.x, p.y, p.z);
    return s;
}

}  // namespace

TEST(RecordingWorldDraw, ArcsAndCirclesThroughThreePoints) {
    // About 3.536, both coordinates of a point at 45 degrees to the axes on a circle of radius 5.
    // The three-quarter arc runs from 0 through 180 to 270 degrees, so its halfway point is at 135
    // degrees: (-r2, r2).
    const double r2 = 5 / std::sqrt(2.0);
    const struct {
        const char* what;
        OdGePoint3d start, through, end;
        // Positive for the clockwise case too: the sense of turning is not told by the sign of the
        // sweep, which is why the ends and the halfway point are checked as well.
        double sweep;
        OdGePoint3d halfway;  // the arc's point at half its sweep
    } cases[] = {
        {"upper half, counter-clockwise", {5, 0, 0}, {0, 5, 0}, {-5, 0, 0}, OdaPI, {0, 5, 0}},
        {"upper half, clockwise", {-5, 0, 0}, {0, 5, 0}, {5, 0, 0}, OdaPI, {0, 5, 0}},
        {"across angle 0", {0, -5, 0}, {5, 0, 0}, {0, 5, 0}, OdaPI, {5, 0, 0}},
        {"three quarters", {5, 0, 0}, {-5, 0, 0}, {0, -5, 0}, 3 * OdaPI / 2, {-r2, r2, 0}},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so that the first primitive and the first outline both
        // belong to this arc.
        RecordingWorldDraw r;
        r.geometry().circularArc(c.start, c.through, c.end);
        ASSERT_EQ(r.primitives().size(), 1u) << c.what;
        const RecordedPrimitive& arc = r.primitives()[0];
        EXPECT_EQ(arc.kind, RecordedPrimitive::Arc) << c.what;
        EXPECT_TRUE(near(arc.center, OdGePoint3d(0, 0, 0))) << c.what << " " << where(arc.center);
        EXPECT_NEAR(arc.radius, 5.0, 1e-9) << c.what;
        EXPECT_NEAR(arc.sweep, c.sweep, 1e-9) << c.what;
        auto chain = r.outlines(0.01)[0];
        EXPECT_TRUE(near(chain.front(), c.start)) << c.what << " " << where(chain.front());
        EXPECT_TRUE(near(chain.back(), c.end)) << c.what << " " << where(chain.back());
        // The middle element is the halfway point only if the chain has evenly spaced points and
        // an odd number of them. This check tells an arc from the one that completes its circle,
        // which has the same two ends.
        EXPECT_TRUE(near(chain[chain.size() / 2], c.halfway)) << c.what << " " << where(chain[chain.size() / 2]);
    }

    RecordingWorldDraw r;
    r.geometry().circle(OdGePoint3d(0, 5, 0), OdGePoint3d(5, 0, 0), OdGePoint3d(-5, 0, 0));
    // Points on one line bound no arc: what they draw is the line through them.
    r.geometry().circularArc(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0));
    // A negative sweep is the same arc from its other end.
    r.geometry().circularArc(OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -OdaPI2);
    ASSERT_EQ(r.primitives().size(), 3u);
    EXPECT_EQ(r.primitives()[0].kind, RecordedPrimitive::Circle);
    EXPECT_TRUE(near(r.primitives()[0].center, OdGePoint3d(0, 0, 0)));
    EXPECT_NEAR(r.primitives()[0].radius, 5.0, 1e-9);
    EXPECT_EQ(r.primitives()[1].kind, RecordedPrimitive::Polyline);
    EXPECT_EQ(r.primitives()[1].points.size(), 3u);
    // The arc began at +x and turned 90 degrees clockwise about z, ending at -y. Recorded from
    // that end, it starts at (0, -1, 0) and sweeps +90 degrees back to +x.
    const RecordedPrimitive& back = r.primitives()[2];
    EXPECT_NEAR(back.sweep, OdaPI2, 1e-12);
    EXPECT_TRUE(back.startVector.isEqualTo(OdGeVector3d(0, -1, 0), OdGeTol(1e-12)));
    // The circle of radius 5 alone sets this box: the line reaches only (2, 2) and the small arc
    // stays within 2 of the origin.
    OdGeExtents3d box = r.extents();
    EXPECT_TRUE(near(box.minPoint(), OdGePoint3d(-5, -5, 0)));
    EXPECT_TRUE(near(box.maxPoint(), OdGePoint3d(5, 5, 0)));
}

TEST(RecordingWorldDraw, EachPrimitiveKeepsTheTraitsInForce) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase();
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr lighting = OdDbLayerTableRecord::createObject();
    lighting->setName(OdString(L"电气-照明"));
    lighting->setColorIndex(3);
    lighting->setLineWeight(OdDb::kLnWt030);
    OdDbObjectId lightingId = layers->add(lighting);
    // The record and then the table, both opened for write, are let go before anything is recorded
    // by layer.
    lighting.release();
    layers.release();

    RecordingWorldDraw r;
    // Takes no database: the layer arrives later as an id through setLayer. Without this call the
    // colour by layer below would be recorded as 7, as the plain recorder at the end shows.
    vaelmor::render::attachLayerTraits(r);
    OdGiSubEntityTraits& traits = r.subEntityTraits();
    OdGiWorldGeometry& g = r.geometry();
    const OdGePoint3d square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    traits.setColor(1);
    traits.setLineWeight(OdDb::kLnWt050);
    // Uses just the first two corners, so this is a single edge. No fill has been set yet, and the
    // primitive is expected to carry kOdGiFillNever as the default.
    g.polyline(2, square);
    traits.setLayer((OdDbStub*)lightingId);
    // 256 stands for by layer. The primitive must hold the resolved values, colour 3 and weight
    // kLnWt030, and not the markers set here.
    traits.setColor(256);
    traits.setLineWeight(OdDb::kLnWtByLayer);
    traits.setFillType(kOdGiFillAlways);
    g.polygon(4, square);
    traits.setColor(0);  // by block, outside any block
    traits.setFillType(kOdGiFillNever);
    g.circle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis);
    g.xline(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));  // unbounded: not in a picture
    g.ray(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));

    const auto& p = r.primitives();
    // Five draws, three primitives: the xline and the ray leave nothing behind.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].traits.color, 1);
    EXPECT_EQ(p[0].traits.lineWeight, OdDb::kLnWt050);
    EXPECT_EQ(p[0].traits.fill, kOdGiFillNever);
    EXPECT_EQ(p[1].kind, RecordedPrimitive::Polygon);
    EXPECT_EQ(p[1].traits.color, 3);
    EXPECT_EQ(p[1].traits.lineWeight, OdDb::kLnWt030);
    EXPECT_EQ(p[1].traits.fill, kOdGiFillAlways);
    // The lighting layer is still set here, yet colour 0 becomes the default 7 and not the layer's
    // 3.
    EXPECT_EQ(p[2].traits.color, 7);
    EXPECT_EQ(p[2].traits.fill, kOdGiFillNever);

    // Without the drawing's layers a colour by layer is the default.
    RecordingWorldDraw plain;
    plain.subEntityTraits().setColor(256);
    plain.geometry().polyline(2, square);
    EXPECT_EQ(plain.primitives()[0].traits.color, 7);
}

TEST(RecordingWorldDraw, TextsKeepTheirStyleAndAReplayDrawsTheSame) {
    RecordingWorldDraw r;
    OdGiTextStyle style;
    // This text call has no height or width arguments; size and x scale must reach the primitive
    // from the style, as height 2.0 and width factor 0.5.
    style.setTextSize(2.0);
    style.setXScale(0.5);
    OdString text(L"照明AB");
    // Up the y axis: the text's up is -x.
    r.geometry().text(OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, 3, 0), text.c_str(), -1, false, &style);
    // Set between the two texts, so the recording holds primitives with different traits. A replay
    // that set the traits only once would fail the comparison below.
    r.subEntityTraits().setColor(5);
    r.subEntityTraits().setLineWeight(OdDb::kLnWt100);
    r.geometry().text(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 3.5, 0.8, 0.25, OdString(L"灯"));
    const OdGePoint3d path[] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
    r.subEntityTraits().setFillType(kOdGiFillAlways);
    r.geometry().polygon(3, path);
    r.geometry().circularArc(OdGePoint3d(1, 1, 0), 2.0, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, OdaPI / 3);

    const auto& p = r.primitives();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].kind, RecordedPrimitive::Text);
    EXPECT_EQ(p[0].text, text);
    EXPECT_DOUBLE_EQ(p[0].height, 2.0);
    EXPECT_DOUBLE_EQ(p[0].widthFactor, 0.5);
    // The direction was given with length 3 and is kept as a unit vector, so its length does not
    // stretch the text.
    EXPECT_TRUE(p[0].direction.isEqualTo(OdGeVector3d(0, 1, 0)));
    EXPECT_DOUBLE_EQ(p[1].height, 3.5);
    EXPECT_DOUBLE_EQ(p[1].widthFactor, 0.8);
    EXPECT_DOUBLE_EQ(p[1].oblique, 0.25);
    // 6 bytes x 0.5 x 2 x 0.5 = 3 along y, 2 high towards -x.
    OdGePoint3d corners[4];
    // Corner 1 is the far end of the baseline and corner 3 lies above its start: from (1, 2), 3
    // along y gives (1, 5), and 2 towards -x gives (-1, 2).
    vaelmor::render::textCorners(p[0], corners);
    EXPECT_TRUE(near(corners[1], OdGePoint3d(1, 5, 0))) << where(corners[1]);
    EXPECT_TRUE(near(corners[3], OdGePoint3d(-1, 2, 0))) << where(corners[3]);

    RecordingWorldDraw again;
    // The target starts with default traits and no layers attached, so what it records can come
    // only from what the replay sends.
    r.replay(again);
    // Stops the test on a different count, since the loop indexes both lists by the size of the
    // first.
    ASSERT_EQ(again.primitives().size(), p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        const RecordedPrimitive &a = p[i], &b = again.primitives()[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.traits.color, b.traits.color) << i;
        EXPECT_EQ(a.traits.lineWeight, b.traits.lineWeight) << i;
        EXPECT_EQ(a.traits.fill, b.traits.fill) << i;
        EXPECT_EQ(a.points, b.points) << i;
        EXPECT_TRUE(near(a.center, b.center)) << i;
        EXPECT_DOUBLE_EQ(a.radius, b.radius) << i;
        EXPECT_DOUBLE_EQ(a.sweep, b.sweep) << i;
        EXPECT_TRUE(a.startVector.isEqualTo(b.startVector)) << i;
        EXPECT_EQ(a.text, b.text) << i;
        EXPECT_TRUE(near(a.position, b.position)) << i;
        EXPECT_DOUBLE_EQ(a.height, b.height) << i;
        EXPECT_DOUBLE_EQ(a.widthFactor, b.widthFactor) << i;
        EXPECT_DOUBLE_EQ(a.oblique, b.oblique) << i;
    }
    EXPECT_TRUE(r.extents().isEqualTo(again.extents()));
}

// A text's outline, as picking and the picture see it, is the box the
// drawing library gives as its extents, for texts written backward or
// upside down and slanted too: a backward text is the mirror image of the
// plain one, its slant mirrored with it.
TEST(RecordingWorldDraw, ATextsOutlineIsItsExtentsMirroredOrNot) {
    // Angles are in radians; mirrorX writes the text backward and mirrorY upside down.
    struct Case {
        bool mirrorX, mirrorY;
        double oblique, rotation;
    };
    // Only boxes along the axes are compared, but a slant still shows in them: at height 3, an
    // oblique of 0.3 shifts the top edge by 3 tan 0.3, about 0.93. The rotated cases bring other
    // corners to the edges of the box.
    const Case cases[] = {{false, false, 0.3, 0.0}, {true, false, 0.3, 0.0}, {false, true, 0.3, 0.5},
                          {true, true, -0.25, 1.2}, {true, false, 0.0, 2.0}};
    for (const auto& c : cases) {
        OdDbTextPtr t = OdDbText::createObject();
        t->setPosition(OdGePoint3d(10, 20, 0));
        t->setHeight(3.0);
        t->setTextString(OdString(L"照明AB"));
        t->setOblique(c.oblique);
        t->setRotation(c.rotation);
        if (c.mirrorX) t->mirrorInX(true);
        if (c.mirrorY) t->mirrorInY(true);
        RecordingWorldDraw r;
        // The recorder holds this one text and nothing else, so its extents are the text's
        // outline.
        vaelmor::render::recordEntity(t.get(), r);
        OdGeExtents3d outline = r.extents(), extents;
        ASSERT_EQ(t->getGeomExtents(extents), eOk);
        EXPECT_TRUE(near(outline.minPoint(), extents.minPoint()) && near(outline.maxPoint(), extents.maxPoint()))
            << "mirrored " << c.mirrorX << c.mirrorY << " oblique " << c.oblique << ": " << where(outline.minPoint())
            << " " << where(outline.maxPoint()) << " against " << where(extents.minPoint()) << " "
            << where(extents.maxPoint());
    }
}
