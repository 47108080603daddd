// The geometry of rescaling and turning placed blocks: the new factors and
// ratios, which wire ends count as on a block, where they go, arcs through
// three points (and the ones that have no centre), and the snap of wires
// onto a turned block's outline.
#include "scalekit_fixture.h"

#include <cmath>

#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "scalekit/BlockWires.h"

using namespace scalekit;

namespace {

const double kPi = 3.141592653589793;

// An identity conversion for entities drawn in the world plane, where object and world coordinates
// agree. It returns true to report that the point was converted.
ToObjectCoords worldIsObject() {
    return [](const OdGePoint3d& w, OdGePoint3d& o) {
        o = w;
        return true;
    };
}

// Opened for write because RescaleBlock and TurnBlock change the reference itself. The test's
// smart pointer keeps it open while wires are fitted to it.
OdDbBlockReferencePtr openRef(const OdDbObjectId& id) { return OdDbBlockReference::cast(id.safeOpenObject(OdDb::kForWrite)); }

void expectPoint(const OdGePoint3d& got, double x, double y, double z, const char* what) {
    EXPECT_NEAR(got.x, x, 1e-9) << what;
    EXPECT_NEAR(got.y, y, 1e-9) << what;
    EXPECT_NEAR(got.z, z, 1e-9) << what;
}

}  // namespace

class BlockWires : public ScaleKitTest {
protected:
    void SetUp() override {
        ScaleKitTest::SetUp();
        // The blocks have to be defined before a test can insert BOX or BAR by name.
        defineBlocks();
    }
};

// Only the size of a factor is replaced, not its sign: X goes from -2 to -1.5, and Z stays 1. The
// ratio is new over old with the signs cancelling, -1.5 / -2 = 0.75, so wire ends scaled by it are
// not mirrored to the other side of the block.
TEST_F(BlockWires, RescaleKeepsTheMirrorAndGivesTheRatios) {
    OdDbBlockReferencePtr ref = openRef(insert("BOX", OdGePoint3d(0, 0, 0), -2, 2));
    // The returned old box has to be measured before the factors change. It reaches 2.01, while
    // the rescaled block reaches only 1.5, and wire ends are still drawn against the old size.
    Rescale r = RescaleBlock(*ref, 1.5);
    EXPECT_EQ(ref->scaleFactors().sx, -1.5);
    EXPECT_EQ(ref->scaleFactors().sy, 1.5);
    EXPECT_EQ(ref->scaleFactors().sz, 1.0);
    EXPECT_DOUBLE_EQ(r.ratioX, 0.75);
    EXPECT_DOUBLE_EQ(r.ratioY, 0.75);
    // The old box: the block's (-2..2) widened by 0.01.
    EXPECT_NEAR(r.oldBox.extents.minPoint().x, -2.01, 1e-12);
    EXPECT_NEAR(r.oldBox.extents.maxPoint().y, 2.01, 1e-12);
}

TEST_F(BlockWires, LineEndsNearTheBlockFollowToItsHeight) {
    // BOX at (10,10) reaches 9..11; doubled it reaches 8..12.
    OdDbBlockReferencePtr ref = openRef(insert("BOX", OdGePoint3d(10, 10, 0)));
    Rescale r = RescaleBlock(*ref, 2);
    // The old box widened by 0.01 ends at 11.01, so 11.005 counts as on the block and 11.02 does
    // not. A following end keeps its proportion from the insertion point: 10 + (11.005 - 10) * 2 =
    // 12.01. Z plays no part in the choice, and the end takes the block's Z.
    const struct {
        OdGePoint3d start;
        double x, y, z;             // where the start ends
        const char* what;
    } cases[] = {
        {{11.005, 10, 0}, 12.01, 10, 0, "0.005 outside follows"},
        {{11.02, 10, 0}, 11.02, 10, 0, "0.02 outside stays"},
        {{11, 10.5, 5}, 12, 11, 0, "Z 5 comes to the block's Z"},
    };
    for (const auto& c : cases) {
        OdDbLinePtr line = new OdDbLine(c.start, OdGePoint3d(30, 10, 0));
        // True is expected for the line that stays put as well, so for a line the result does not
        // tell whether an end moved.
        EXPECT_TRUE(FollowRescale(*line, r, ref->position(), worldIsObject())) << c.what;
        expectPoint(line->startPoint(), c.x, c.y, c.z, c.what);
        expectPoint(line->endPoint(), 30, 10, 0, c.what);
    }
}

TEST_F(BlockWires, AnArcWithOneEndOnTheBlockKeepsItsStartAndMiddle) {
    OdDbBlockReferencePtr ref = openRef(insert("BOX", OdGePoint3d(10, 10, 0)));
    Rescale r = RescaleBlock(*ref, 2);
    // From (15,6) round the right and over the top to (11,10) on the box.
    OdDbArcPtr arc = new OdDbArc(OdGePoint3d(15, 10, 0), 4, 1.5 * kPi, kPi);
    // The points are taken before the arc changes, since its old middle cannot be worked out from
    // the new centre and angles.
    ArcPoints before = PointsOfArc(*arc);
    ASSERT_TRUE(FollowRescale(*arc, r, ref->position(), worldIsObject()));
    ArcPoints after = PointsOfArc(*arc);
    expectPoint(after.start, before.start.x, before.start.y, 0, "start");
    expectPoint(after.end, 12, 10, 0, "end follows");
    // The new arc sweeps a different angle, so its own middle lies elsewhere. What must hold is
    // that the old middle is still one radius from the new centre.
    EXPECT_NEAR(arc->center().distanceTo(before.middle), arc->radius(), 1e-9) << "the old middle stays on the arc";
    EXPECT_NE(arc->radius(), 4);

    // An arc with neither end on the block is left as it was.
    OdDbArcPtr away = new OdDbArc(OdGePoint3d(30, 30, 0), 2, 0, kPi);
    EXPECT_FALSE(FollowRescale(*away, r, ref->position(), worldIsObject()));
    EXPECT_EQ(away->radius(), 2);
}

// A circle needs three distinct points that are not in line. Each case here breaks that, and the
// arc must come back with its centre and radius unchanged.
TEST_F(BlockWires, ThreePointsWithoutACentreLeaveTheArc) {
    const struct {
        OdGePoint3d s, m, e;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, "collinear"},
        {{0, 0, 0}, {1, 1, 0}, {0, 0, 0}, "start equals end"},
        {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, "middle on the start"},
    };
    for (const auto& c : cases) {
        OdDbArcPtr arc = new OdDbArc(OdGePoint3d(5, 5, 0), 3, 0, kPi);
        EXPECT_FALSE(SetArcThrough(*arc, c.s, c.m, c.e)) << c.what;
        expectPoint(arc->center(), 5, 5, 0, c.what);
        EXPECT_EQ(arc->radius(), 3) << c.what;
        // Solving for a centre that does not exist divides by zero, and an infinity or NaN from
        // that must not reach the angles.
        EXPECT_TRUE(std::isfinite(arc->startAngle()) && std::isfinite(arc->endAngle())) << c.what;
    }
    OdDbArcPtr arc = new OdDbArc();
    // Arcs run counterclockwise from start to end, so passing through (0,1) makes this the upper
    // half, from 0 to pi.
    ASSERT_TRUE(SetArcThrough(*arc, OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0)));
    expectPoint(arc->center(), 0, 0, 0, "semicircle");
    EXPECT_NEAR(arc->radius(), 1, 1e-12);
    EXPECT_NEAR(arc->startAngle(), 0, 1e-12);
    EXPECT_NEAR(arc->endAngle(), kPi, 1e-12);
}

// The angle given to TurnBlock is the one to end at, not an amount to add. Adding it would take
// this block from a quarter to a half turn.
TEST_F(BlockWires, TurningToTheAngleItHasMovesNothing) {
    OdDbBlockReferencePtr ref = openRef(insert("BAR", OdGePoint3d(5, 7, 0), 1, 1, kPi / 2));
    Turn t = TurnBlock(*ref, kPi / 2);
    expectPoint(ref->position(), 5, 7, 0, "position");
    EXPECT_NEAR(ref->rotation(), kPi / 2, 1e-12);
    EXPECT_TRUE(t.newBox.extents.isEqualTo(t.oldBox.extents, OdGeTol(1e-9)));
}

TEST_F(BlockWires, WiresSnapToTheTurnedOutline) {
    // BAR at the origin: -2..2 by -1..1; turned a quarter, -1..1 by -2..2,
    // about the same centre.
    OdDbBlockReferencePtr ref = openRef(insert("BAR", OdGePoint3d(0, 0, 0)));
    Turn t = TurnBlock(*ref, kPi / 2);
    expectPoint(ref->position(), 0, 0, 0, "turns about its centre");
    OdRxObjectPtrArray pieces;
    // Exploded after the turn, so the pieces are the new outline that the wires have to meet.
    ASSERT_EQ(ref->explode(pieces), eOk);

    OdDbLinePtr line = new OdDbLine(OdGePoint3d(2, 0, 0), OdGePoint3d(10, 0, 0));
    OdGePoint3dArray found;
    // The line starts at x = 2 and the turned right edge is at x = 1, so the meeting point lies on
    // the line's extension, beyond its start.
    MeetingPoints(pieces, *line, found);
    ASSERT_TRUE(SnapToTurnedBlock(*line, found, t, ref->position(), worldIsObject()));
    expectPoint(line->startPoint(), 1, 0, 0, "line start on the turned right edge");
    expectPoint(line->endPoint(), 10, 0, 0, "line end stays");

    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->addVertexAt(0, OdGePoint2d(0, 1));
    polyline->addVertexAt(1, OdGePoint2d(0, 6));
    // Emptied before reuse, so that a point found for the line is not offered to the polyline.
    found.clear();
    MeetingPoints(pieces, *polyline, found);
    // The start at (0,1) was on the old top edge. The turned block reaches y = 2, so the start
    // moves up to there.
    ASSERT_TRUE(SnapToTurnedBlock(*polyline, found, t, ref->position(), worldIsObject()));
    OdGePoint3d first, last;
    polyline->getPointAt(0, first);
    polyline->getPointAt(1, last);
    expectPoint(first, 0, 2, 0, "polyline start on the turned top edge");
    expectPoint(last, 0, 6, 0, "polyline end stays");

    // Both ends on the block, both snapping to one point: left alone.
    OdDbLinePtr across = new OdDbLine(OdGePoint3d(2, 0, 0), OdGePoint3d(-2, 0, 0));
    found.clear();
    MeetingPoints(pieces, *across, found);
    // Moving both ends to one point would leave a line of no length, so the snap is refused and
    // neither end is changed.
    EXPECT_FALSE(SnapToTurnedBlock(*across, found, t, ref->position(), worldIsObject()));
    expectPoint(across->startPoint(), 2, 0, 0, "unchanged start");
    expectPoint(across->endPoint(), -2, 0, 0, "unchanged end");

    // A polyline of one vertex is not touched.
    OdDbPolylinePtr dot = OdDbPolyline::createObject();
    dot->addVertexAt(0, OdGePoint2d(2, 0));
    found.clear();
    // A meeting point is supplied by hand and the vertex lies on the old outline, so the refusal
    // comes from the vertex count and not from an empty list.
    found.push_back(OdGePoint3d(1, 0, 0));
    EXPECT_FALSE(SnapToTurnedBlock(*dot, found, t, ref->position(), worldIsObject()));
    OdGePoint3d only;
    dot->getPointAt(0, only);
    expectPoint(only, 2, 0, 0, "one vertex");
}
