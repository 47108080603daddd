// Leaders: the arrowhead sized by the dimension style, explode, the curve
// queries and intersections a leader answers as a curve, spline leaders,
// degenerate leaders, the annotation and DXF.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "OddbTestSupport.h"
#include "RecordingDraw.h"

using namespace oddbtest;

namespace {

// Builds leaders from a few vertices and checks what they answer as curves, what they explode into
// and draw, and what a DXF file brings back. The vertices drive everything: they give the
// segments, the parameters and the place of the arrowhead, whose size comes from the dimension
// style. Switching to a spline keeps the vertices but changes the curve and the exploded pieces,
// so some tests query one leader before and after the switch. The style and the annotation are
// referred to by id and so must be in the database before a leader is given them.
OdDbLeaderPtr leader(std::initializer_list<OdGePoint3d> points) {
    OdDbLeaderPtr l = OdDbLeader::createObject();
    for (const auto& p : points) l->appendVertex(p);
    return l;
}

// The arrow size a leader reports is size times scale, so 3 and 2 give 6. The record gets its name
// before it is added, because the table files it by name. That name is fixed, so the tests call
// this once for a database.
OdDbObjectId styleWithArrow(OdDbDatabase* db, double size, double scale) {
    OdDbDimStyleTablePtr t = db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbDimStyleTableRecordPtr s = OdDbDimStyleTableRecord::createObject();
    s->setName(OdString(L"引线"));
    s->setDimasz(size);
    s->setDimscale(scale);
    return t->add(s);
}

}  // namespace

TEST(Leader, ExplodesIntoItsSegmentsAndAnArrowTheStyleSizes) {
    OdDbDatabasePtr db = newDatabase();
    OdDbLeaderPtr l = leader({{0, 0, 0}, {10, 10, 0}, {30, 10, 0}});
    l->setDimensionStyle(styleWithArrow(db, 3.0, 2.0));
    addToModelSpace(db, l);
    EXPECT_DOUBLE_EQ(l->dimasz(), 6.0);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(l->explode(pieces), eOk);
    // Two segments come first, in vertex order, and the arrow last.
    ASSERT_EQ(pieces.size(), 3u);
    OdDbLinePtr first = OdDbLine::cast(pieces[0].get());
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->endPoint().isEqualTo(OdGePoint3d(10, 10, 0)));
    OdDbSolidPtr arrow = OdDbSolid::cast(pieces[2].get());
    ASSERT_FALSE(arrow.isNull());
    OdGePoint3d tip, corner;
    arrow->getPointAt(0, tip);
    arrow->getPointAt(1, corner);
    EXPECT_TRUE(tip.isEqualTo(OdGePoint3d::kOrigin));
    // The base lies 6 back along the first segment, 1 to each side.
    OdGeVector3d along = (corner - tip);
    // The offset from tip to corner is split along the segment and across it. For a length of 6
    // the half width is 1, so the arrow is a third as wide as it is long. The absolute value is
    // taken because either base corner may come first.
    EXPECT_NEAR(along.dotProduct(OdGeVector3d(1, 1, 0).normal()), 6.0, 1e-9);
    EXPECT_NEAR(std::fabs(along.dotProduct(OdGeVector3d(-1, 1, 0).normal())), 1.0, 1e-9);

    l->disableArrowHead();
    // Emptied so that the count below belongs to this explode alone.
    pieces.clear();
    l->explode(pieces);
    EXPECT_EQ(pieces.size(), 2u);
    RecordingDraw draw;
    l->enableArrowHead();
    l->worldDraw(&draw);
    std::map<std::string, int> kinds;
    for (const auto& p : draw.primitives) ++kinds[p.kind];
    // Drawing differs from exploding: the segments go out together as one polyline, and the arrow
    // as a polygon.
    EXPECT_EQ(kinds["polyline"], 1);
    EXPECT_EQ(kinds["polygon"], 1);
}

TEST(Leader, AnswersTheCurveQueriesAlongItsVertices) {
    OdDbLeaderPtr l = leader({{0, 0, 0}, {10, 10, 0}, {30, 10, 0}});
    double start, end, dist;
    ASSERT_EQ(l->getStartParam(start), eOk);
    ASSERT_EQ(l->getEndParam(end), eOk);
    EXPECT_EQ(start, 0.0);
    // Parameters count vertices, not length: three vertices give 0 to 2, and 1.5 is halfway
    // between (10, 10) and (30, 10), which is (20, 10), although the two segments differ in
    // length.
    EXPECT_EQ(end, 2.0);
    OdGePoint3d p;
    ASSERT_EQ(l->getPointAtParam(1.5, p), eOk);
    EXPECT_TRUE(p.isEqualTo(OdGePoint3d(20, 10, 0)));
    ASSERT_EQ(l->getDistAtParam(2.0, dist), eOk);
    EXPECT_NEAR(dist, 10 * std::sqrt(2.0) + 20, 1e-9);
    ASSERT_EQ(l->getClosestPointTo(OdGePoint3d(20, 15, 0), p), eOk);
    EXPECT_TRUE(p.isEqualTo(OdGePoint3d(20, 10, 0)));
    OdDbLinePtr across = new OdDbLine(OdGePoint3d(25, 0, 0), OdGePoint3d(25, 20, 0));
    OdGePoint3dArray hits;
    // Neither curve is extended, so the line at x = 25 meets just the second segment.
    ASSERT_EQ(l->intersectWith(across, OdDb::kOnBothOperands, hits), eOk);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0].isEqualTo(OdGePoint3d(25, 10, 0)));
    // A spline leader runs through its vertices, smoothly.
    l->setToSplineLeader();
    OdGeCurve3d* g = nullptr;
    ASSERT_EQ(l->getOdGeCurve(g), eOk);
    // Not fatal, so that a wrong type still reaches the delete below. The curve belongs to the
    // caller.
    EXPECT_EQ(g->type(), OdGe::kNurbCurve3d);
    delete g;
    ASSERT_EQ(l->getClosestPointTo(OdGePoint3d(10, 10, 0), p), eOk);
    // The tolerance is looser than for straight leaders, since the nearest point on a spline is
    // found by approximation.
    EXPECT_TRUE(p.isEqualTo(OdGePoint3d(10, 10, 0), OdGeTol(1e-6)));
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(l->explode(pieces), eOk);
    EXPECT_TRUE(pieces[0]->isKindOf(OdDbSpline::desc()));
}

TEST(Leader, DegenerateLeadersFailWithoutCrashing) {
    // Vertices without any length, with the extents expected of them: a single point still has
    // extents, no point has none.
    struct Case {
        const char* what;
        std::vector<OdGePoint3d> vertices;
        OdResult extents;
    };
    const Case cases[] = {
        {"no vertex", {}, eInvalidExtents},
        {"one vertex", {{1, 2, 0}}, eOk},
        {"one vertex twice", {{1, 2, 0}, {1, 2, 0}}, eOk},
    };
    for (const Case& c : cases) {
        OdDbLeaderPtr l = OdDbLeader::createObject();
        for (const auto& v : c.vertices) l->appendVertex(v);
        // Each leader is tried straight first and then as a spline, because the two take different
        // ways to build their curve.
        for (bool splined : {false, true}) {
            if (splined) l->setToSplineLeader();
            OdRxObjectPtrArray pieces;
            EXPECT_EQ(l->explode(pieces), eDegenerateGeometry) << c.what;
            OdGeExtents3d ext;
            EXPECT_EQ(l->getGeomExtents(ext), c.extents) << c.what;
            double param;
            // Any error will do here; only success would be wrong.
            EXPECT_NE(l->getEndParam(param), eOk) << c.what;
            RecordingDraw draw;
            l->worldDraw(&draw);
            EXPECT_TRUE(draw.primitives.empty()) << c.what;
        }
    }
    OdDbLeaderPtr l = OdDbLeader::createObject();
    // With no vertices, setting one is refused and removing one does nothing. The count must not
    // drop below zero.
    EXPECT_FALSE(l->setVertexAt(0, OdGePoint3d::kOrigin));
    l->removeLastVertex();
    EXPECT_EQ(l->numVertices(), 0);
}

TEST(Leader, MovesWithATransformation) {
    OdDbLeaderPtr l = leader({{0, 0, 0}, {10, 0, 0}});
    ASSERT_EQ(l->transformBy(OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis, OdGePoint3d(10, 0, 0))), eOk);
    // Seen from the pivot (10, 0) the first vertex lies at (-10, 0). A quarter turn makes that (0,
    // -10), which is (10, -10) in the drawing. The last vertex is the pivot and stays.
    EXPECT_TRUE(l->firstVertex().isEqualTo(OdGePoint3d(10, -10, 0)));
    EXPECT_TRUE(l->lastVertex().isEqualTo(OdGePoint3d(10, 0, 0)));
}

TEST(LeaderDxf, LeadersComeBackWithTheirAnnotation) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId style = styleWithArrow(db, 2.0, 1.0);
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(OdString(L"照明配电箱"));
    text->setTextHeight(3.0);
    text->setLocation(OdGePoint3d(30, 12, 0));
    OdDbObjectId textId = addToModelSpace(db, text);
    text.release();
    OdDbLeaderPtr l = leader({{0, 0, 0}, {10, 10, 0}, {30, 10, 0}});
    l->setDimensionStyle(style);
    ASSERT_EQ(l->attachAnnotation(textId), eOk);
    // The kind is taken from the object attached; the test never sets it.
    EXPECT_EQ(l->annoType(), OdDbLeader::kMText);
    OdDbObjectId id = addToModelSpace(db, l);
    l.release();
    OdDbLeaderPtr s = leader({{0, 50, 0}, {10, 60, 0}, {20, 50, 0}});
    // This leader has both flags the other way round from the first, so a reader that ignores them
    // fails on one of the two.
    s->setToSplineLeader();
    s->disableArrowHead();
    OdDbObjectId splineId = addToModelSpace(db, s);
    s.release();

    std::string path = tempPath("leaders.dxf");
    db->writeFile(windowsPath(path));
    ODDB_EXPECT_AUDIT(path);
    OdDbDatabasePtr back = odDbDefaultAppServices()->readFile(windowsPath(path));
    EXPECT_TRUE(back->readWarnings().isEmpty());
    OdDbLeaderPtr l2 = back->getOdDbObjectId(id.getHandle()).safeOpenObject();
    ASSERT_EQ(l2->numVertices(), 3);
    EXPECT_TRUE(l2->vertexAt(1).isEqualTo(OdGePoint3d(10, 10, 0)));
    EXPECT_TRUE(l2->hasArrowHead());
    EXPECT_FALSE(l2->isSplined());
    EXPECT_EQ(l2->annoType(), OdDbLeader::kMText);
    // Compared by handle, as the ids come from different databases.
    EXPECT_EQ(l2->annotationObjId().getHandle(), textId.getHandle());
    EXPECT_EQ(OdDbDimStyleTableRecordPtr(l2->dimensionStyle().safeOpenObject())->getName(), OdString(L"引线"));
    // The size has to come through the style that was read back: 2.0 * 1.0.
    EXPECT_DOUBLE_EQ(l2->dimasz(), 2.0);
    OdDbLeaderPtr s2 = back->getOdDbObjectId(splineId.getHandle()).safeOpenObject();
    EXPECT_TRUE(s2->isSplined());
    EXPECT_FALSE(s2->hasArrowHead());
}
