// The curve kinds as entities: extents, transformations (any affine one for
// ellipses and splines, uniform ones where arcs are involved), copies,
// explode, world drawing, and the vertex objects of 2D and 3D polylines
// in and out of a drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "CurveFixtures.h"
#include "OddbTestSupport.h"
#include "RecordingDraw.h"

using namespace curvetest;

namespace {

// Checks that the box is tight: both corners must match within 1e-9, so a box that is merely large
// enough fails. A failed ASSERT leaves just this helper.
void expectBox(const OdDbEntity* e, const OdGePoint3d& lo, const OdGePoint3d& hi, const char* what) {
    OdGeExtents3d box;
    ASSERT_EQ(e->getGeomExtents(box), eOk) << what;
    EXPECT_LE(box.minPoint().distanceTo(lo), 1e-9) << what << ": " << box.minPoint().x << ", " << box.minPoint().y;
    EXPECT_LE(box.maxPoint().distanceTo(hi), 1e-9) << what << ": " << box.maxPoint().x << ", " << box.maxPoint().y;
}

// Samples along a curve, by parameter.
std::vector<OdGePoint3d> samples(const OdDbCurve* c, int n = 16) {
    double s, e;
    c->getStartParam(s);
    c->getEndParam(e);
    std::vector<OdGePoint3d> out;
    // Both ends are included, so n steps give n + 1 points.
    for (int i = 0; i <= n; ++i) {
        OdGePoint3d p;
        c->getPointAtParam(s + (e - s) * i / n, p);
        out.push_back(p);
    }
    return out;
}

// The largest distance from the points to the curve.
double offCurve(const OdDbCurve* c, const std::vector<OdGePoint3d>& pts) {
    // This measures one way only: it shows that the points lie on the curve, not that they cover
    // it. Callers add checks of ends, area or length for that. An empty list gives 0.
    double worst = 0.0;
    for (const OdGePoint3d& p : pts) {
        OdGePoint3d q;
        c->getClosestPointTo(p, q);
        worst = std::max(worst, q.distanceTo(p));
    }
    return worst;
}

}  // namespace

TEST(CurveEntity, Extents) {
    // The half axes are 30 and 15 and the sweep ends at 270 degrees. All four extreme points (at
    // 0, 90, 180 and 270 degrees) are still on the curve, so the box is that of the whole ellipse.
    expectBox(ellipse(50, 50, OdGeVector3d(30, 0, 0), 0.5, 0, 1.5 * OdaPI).get(), {20, 35, 0}, {80, 65, 0},
              "three quarters of an ellipse");
    // Turned 90 degrees: half axes 30 along y and 15 along x.
    expectBox(ellipse(0, 0, OdGeVector3d(0, 30, 0), 0.5).get(), {-15, -30, 0}, {15, 30, 0}, "ellipse along y");
    // The parabola y = x(10-x)/5 peaks at 5: its box is not its control points' (they reach 10).
    expectBox(parabola().get(), {0, 0, 0}, {10, 5, 0}, "parabola");
    // The bottom side of the square is a half circle of radius 5 about (5, 0), so the box reaches
    // y = -5 although no vertex lies below 0.
    expectBox(lwPolyline(shapeP(), true).get(), {0, -5, 0}, {10, 10, 0}, "polyline with its half circle");
    expectBox(polyline2d(shapeP(), true).get(), {0, -5, 0}, {10, 10, 0}, "2D polyline with its half circle");
    expectBox(polyline3d({{0, 0, 0}, {10, 0, 5}, {10, 10, -5}}, false).get(), {0, 0, -5}, {10, 10, 5}, "3D polyline");
    OdGeExtents3d box;
    // Curves without an end have no box and must say so by their status.
    EXPECT_EQ(ray(0, 0, 1, 0)->getGeomExtents(box), eInvalidExtents);
    EXPECT_EQ(xline(0, 0, 1, 0)->getGeomExtents(box), eInvalidExtents);
}

TEST(CurveEntity, EllipsesAndSplinesTakeAnyAffineTransformation) {
    // Squashing turns half axes of 10 and 5 into 2.5 and 5, so the longer one changes from x to y.
    // The ellipse must swap its axes and shift its parameters to keep the same start and end.
    OdGeMatrix3d squash = OdGeMatrix3d::scaling(OdGeScale3d(0.25, 1.0, 1.0));
    OdGeMatrix3d turn = OdGeMatrix3d::rotation(0.7, OdGeVector3d::kZAxis, OdGePoint3d(3, 4, 0));
    OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis));
    OdGeMatrix3d shear;
    // Sheared axes are no longer perpendicular, so the new major and minor axes cannot be had by
    // transforming the old ones.
    shear.entry[0][1] = 0.5;  // x += y/2
    const struct {
        const char* what;
        OdGeMatrix3d m;
    } moves[] = {{"squashed along x", squash}, {"turned", turn}, {"mirrored", mirror}, {"sheared", shear},
                 {"squashed and turned", turn * squash}};
    for (const auto& mv : moves) {
        // The curves are made anew for each move, so no move builds on the one before.
        for (OdDbEntityPtr e : {ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5, 0.3, 4.0), parabola()}) {
            OdDbCurvePtr before = OdDbCurve::cast(e.get());
            std::vector<OdGePoint3d> pts = samples(before.get());
            OdGePoint3d s0, e0;
            before->getStartPoint(s0);
            before->getEndPoint(e0);
            double area0;
            ASSERT_EQ(before->getArea(area0), eOk);
            OdDbEntityPtr copy;
            // The copy takes the transformation and the source stays as it was, so before and
            // after can be compared side by side.
            ASSERT_EQ(e->getTransformedCopy(mv.m, copy), eOk) << mv.what;
            OdDbCurvePtr after = OdDbCurve::cast(copy.get());
            for (OdGePoint3d& p : pts) p = mv.m * p;
            // Every point is carried onto the new curve, the ends onto its ends,
            // and the area changes by the determinant.
            EXPECT_LE(offCurve(after.get(), pts), 1e-9) << mv.what << " " << e->isA()->name().toUtf8();
            OdGePoint3d s1, e1;
            after->getStartPoint(s1);
            after->getEndPoint(e1);
            EXPECT_LE(s1.distanceTo(mv.m * s0), 1e-9) << mv.what;
            EXPECT_LE(e1.distanceTo(mv.m * e0), 1e-9) << mv.what;
            double area1;
            ASSERT_EQ(after->getArea(area1), eOk);
            // The moves leave z alone, so the determinant is the factor for areas in the plane:
            // 0.25 for the squash, 1 for the turn and the shear. The mirror has -1, hence the
            // absolute value.
            EXPECT_NEAR(area1, area0 * std::fabs(mv.m.det()), 1e-9) << mv.what;
        }
    }
    // A transformation that flattens the ellipse is refused; it stays as it was.
    OdDbEllipsePtr e = OdDbEllipse::cast(ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5).get());
    // A factor of 0 along y would collapse the minor axis. The radius must stay at 10 * 0.5 = 5,
    // so the refusal has to come before anything is changed.
    EXPECT_EQ(e->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 0, 1))), eCannotScaleNonUniformly);
    EXPECT_NEAR(e->minorRadius(), 5.0, 1e-12);
}

TEST(CurveEntity, PolylinesWithArcsTakeUniformTransformationsOnly) {
    OdDbEntityPtr p = polyline2d(shapeP(), true);
    // Stretched along x alone, the half circle would become half an ellipse, which a bulge cannot
    // express. The same polyline is used again below, so the refusal must leave it intact.
    EXPECT_EQ(p->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1))), eCannotScaleNonUniformly);
    // Mirrored, its half circle bulges the other way and keeps its area.
    OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis));
    ASSERT_EQ(p->transformBy(mirror), eOk);
    // Mirroring in y = 0 turns the range -5 to 10 into -10 to 5. If the bulge kept its sign, the
    // half circle would cut into the square and the area below would come out too small.
    expectBox(p.get(), {0, -10, 0}, {10, 5, 0}, "mirrored 2D polyline");
    double area;
    ASSERT_EQ(OdDbCurve::cast(p.get())->getArea(area), eOk);
    EXPECT_NEAR(area, 100 + 12.5 * OdaPI, 1e-9);
    // Without arcs, a 3D polyline takes any.
    OdDbEntityPtr q = polyline3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 10}}, false);
    ASSERT_EQ(q->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 3, 4))), eOk);
    expectBox(q.get(), {0, 0, 0}, {20, 30, 40}, "scaled 3D polyline");
    // A ray keeps a unit direction under a scaling.
    OdDbRayPtr r = OdDbRay::cast(ray(1, 1, 1, 0).get());
    ASSERT_EQ(r->transformBy(OdGeMatrix3d::scaling(3.0)), eOk);
    // The scaling is about the origin, so the base point (1, 1) moves to (3, 3) while the
    // direction keeps its length.
    EXPECT_EQ(r->basePoint(), OdGePoint3d(3, 3, 0));
    EXPECT_EQ(r->unitDir(), OdGeVector3d(1, 0, 0));
}

// A closed polyline has as many segments as vertices and an open one has one fewer: shapeP gives 4
// (three lines, one arc), the open one with three vertices gives 2, the closed 3D one 3.
TEST(CurveEntity, ExplodeGivesLinesAndArcsAlongTheSameCurve) {
    const struct {
        const char* what;
        OdDbEntityPtr e;
        size_t lines, arcs;
    } cases[] = {
        {"2D polyline", polyline2d(shapeP(), true), 3, 1},
        {"2D polyline with a clockwise arc", polyline2d({{0, 0, -1.0}, {10, 0, 0}, {10, 10, 0}}, false), 1, 1},
        {"3D polyline", polyline3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 10}}, true), 3, 0},
    };
    for (const auto& c : cases) {
        OdRxObjectPtrArray pieces;
        ASSERT_EQ(c.e->explode(pieces), eOk) << c.what;
        size_t lines = 0, arcs = 0;
        double length = 0.0;
        for (const auto& piece : pieces) {
            OdDbCurvePtr k = OdDbCurve::cast(piece.get());
            ASSERT_FALSE(k.isNull());
            // The test for the class yields true or false, which adds 1 or 0 to the count.
            lines += k->isKindOf(OdDbLine::desc());
            arcs += k->isKindOf(OdDbArc::desc());
            double end, d;
            k->getEndParam(end);
            k->getDistAtParam(end, d);
            length += d;
            // Each piece lies on the polyline.
            EXPECT_LE(offCurve(OdDbCurve::cast(c.e.get()).get(), samples(k.get(), 4)), 1e-9) << c.what;
        }
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(arcs, c.arcs) << c.what;
        OdDbCurvePtr whole = OdDbCurve::cast(c.e.get());
        double end, total;
        whole->getEndParam(end);
        whole->getDistAtParam(end, total);
        // Every piece lies on the polyline and the lengths add up to the whole, so a missing or
        // doubled piece would show here.
        EXPECT_NEAR(length, total, 1e-9) << c.what;
    }
    OdRxObjectPtrArray pieces;
    EXPECT_EQ(ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5)->explode(pieces), eNotApplicable);
}

TEST(CurveEntity, WorldDrawing) {
    // The recorder keeps adding primitives, so the list is cleared before each group that is
    // counted.
    RecordingDraw wd;
    OdDbEntityPtr e = ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5);
    e->worldDraw(&wd);
    ASSERT_EQ(wd.primitives.size(), 1u);
    EXPECT_EQ(wd.primitives[0].kind, "polyline");
    EXPECT_GT(wd.primitives[0].points.size(), 32u);
    // Every chord point on the ellipse, and no chord far from it.
    EXPECT_LE(offCurve(OdDbCurve::cast(e.get()).get(), wd.primitives[0].points), 1e-9);
    const auto& pts = wd.primitives[0].points;
    double worst = 0.0;
    // A chord strays farthest from the curve near its middle, so the midpoints measure how fine
    // the subdivision is. Writing i + 1 < size keeps the unsigned comparison sound for an empty
    // list.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        OdGePoint3d mid = pts[i] + (pts[i + 1] - pts[i]) * 0.5;
        worst = std::max(worst, offCurve(OdDbCurve::cast(e.get()).get(), {mid}));
    }
    EXPECT_LT(worst, 0.01);

    wd.primitives.clear();
    polyline2d(shapeP(), true)->worldDraw(&wd);
    // The half circle is drawn as an arc, and the three straight sides are joined into one
    // polyline of four points that ends at the first vertex.
    ASSERT_EQ(wd.primitives.size(), 2u);
    EXPECT_EQ(wd.primitives[0].kind, "arc");
    EXPECT_EQ(wd.primitives[0].points[1], OdGePoint3d(5, -5, 0));  // through the bottom of the half circle
    EXPECT_EQ(wd.primitives[1].kind, "polyline");
    EXPECT_EQ(wd.primitives[1].points.size(), 4u);

    wd.primitives.clear();
    ray(1, 2, 0, 1)->worldDraw(&wd);
    xline(1, 2, 1, 0)->worldDraw(&wd);
    polyline3d({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}}, true)->worldDraw(&wd);
    ASSERT_EQ(wd.primitives.size(), 3u);
    EXPECT_EQ(wd.primitives[0].kind, "ray");
    // The second point is the base point plus the unit direction: (1, 2) + (0, 1).
    EXPECT_EQ(wd.primitives[0].points[1], OdGePoint3d(1, 3, 0));
    EXPECT_EQ(wd.primitives[1].kind, "xline");
    EXPECT_EQ(wd.primitives[2].points.size(), 4u);  // closed: back to the first vertex
}

TEST(CurveEntity, VerticesInAndOutOfADrawing) {
    OdDbDatabasePtr db = oddbtest::newDatabase();
    OdDb2dPolylinePtr p = OdDb2dPolyline::cast(polyline2d(shapeP(), true).get());
    // Outside a drawing the vertices have no ids but are there to walk.
    int n = 0;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step(), ++n) {
        EXPECT_TRUE(it->objectId().isNull());
        EXPECT_TRUE(it->entity()->isKindOf(OdDb2dVertex::desc()));
    }
    EXPECT_EQ(n, 4);
    // Adding the polyline brings its vertices into the drawing too; from here on they have ids and
    // the polyline as their owner.
    OdDbObjectId id = oddbtest::addToModelSpace(db, p);
    std::vector<OdDbObjectId> ids;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step()) ids.push_back(it->objectId());
    ASSERT_EQ(ids.size(), 4u);
    for (const OdDbObjectId& v : ids) {
        EXPECT_TRUE(v.isValid());
        EXPECT_EQ(OdDbObjectPtr(v.safeOpenObject())->ownerId(), id);
    }
    // The pointer that created the polyline is dropped before the object is opened again for write
    // below.
    p.release();
    // A vertex moved on its own moves the polyline: its extents follow.
    {
        // This is the corner (10, 10), moved to (20, 10). The block closes the vertex before the
        // polyline is opened and measured, so the box cannot rest on a vertex still being edited.
        OdDb2dVertexPtr v = ids[2].safeOpenObject(OdDb::kForWrite);
        v->setPosition(OdGePoint3d(20, 10, 0));
    }
    OdDb2dPolylinePtr q = id.safeOpenObject(OdDb::kForWrite);
    expectBox(q.get(), {0, -5, 0}, {20, 10, 0}, "after a vertex moved");
    // An erased vertex leaves the shape.
    {
        OdDb2dVertexPtr v = ids[2].safeOpenObject(OdDb::kForWrite);
        ASSERT_EQ(v->erase(), eOk);
        // The polyline stays open while its vertex is erased, so it has to skip erased vertices
        // each time it is measured. What is left is (0, 0), (10, 0), (0, 10) and the half circle.
        expectBox(q.get(), {0, -5, 0}, {10, 10, 0}, "after a vertex was erased");
        // The vertex is brought back because the count of the copy's vertices below relies on it.
        ASSERT_EQ(v->erase(false), eOk);
    }
    // Inserted after the first, it comes second.
    OdDbObjectId added = q->insertVertexAt(ids[0], new OdDb2dVertex(OdGePoint3d(5, 0, 0)));
    OdDbObjectIteratorPtr it = q->vertexIterator();
    it->step();
    EXPECT_EQ(it->objectId(), added);
    // Erasing the polyline erases its vertices, and bringing it back them.
    ASSERT_EQ(q->erase(), eOk);
    // The vertices are reached by the ids taken earlier, which stay usable while the objects are
    // erased.
    EXPECT_TRUE(ids[1].isErased());
    ASSERT_EQ(q->erase(false), eOk);
    EXPECT_FALSE(ids[1].isErased());
    // A copy has vertices of its own.
    OdDb2dPolylinePtr copy = OdDb2dPolyline::cast(q->clone().get());
    int copied = 0;
    for (OdDbObjectIteratorPtr c = copy->vertexIterator(); !c->done(); c->step(), ++copied)
        EXPECT_TRUE(c->objectId().isNull());
    // The four vertices, among them the one brought back, and the inserted one make five.
    EXPECT_EQ(copied, 5);
    // A vertex that already lives in the drawing has an owner, so appending it a second time must
    // throw.
    EXPECT_THROW(q->appendVertex(OdDb2dVertexPtr(ids[1].safeOpenObject()).get()), OdError);
    // A spline frame's control vertex is not on the curve.
    OdDb3dPolylinePtr framed = OdDb3dPolyline::cast(polyline3d({{0, 0, 0}, {10, 0, 0}}, false).get());
    OdDb3dPolylineVertexPtr control = OdDb3dPolylineVertex::createObject();
    control->setPosition(OdGePoint3d(5, 50, 0));
    // At y = 50 the control vertex would raise the box far above the line if it were counted as a
    // point of the curve.
    control->setVertexType(OdDb::k3dControlVertex);
    framed->appendVertex(control);
    expectBox(framed.get(), {0, 0, 0}, {10, 0, 0}, "3D polyline with a control vertex");
}

TEST(CurveEntity, BadDataIsRefusedAndLeavesTheEntity) {
    OdDbEllipsePtr e = OdDbEllipse::cast(ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5).get());
    // The three refusals are a major axis of no length, a ratio above 1, and a major axis along
    // the normal instead of perpendicular to it.
    EXPECT_EQ(e->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(), 0.5), eInvalidInput);
    EXPECT_EQ(e->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(10, 0, 0), 1.5), eInvalidInput);
    EXPECT_EQ(e->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(0, 0, 10), 0.5), eInvalidInput);
    EXPECT_EQ(e->setRadiusRatio(0.0), eInvalidInput);
    EXPECT_EQ(e->majorAxis(), OdGeVector3d(10, 0, 0));

    OdDbSplinePtr s = OdDbSpline::cast(parabola().get());
    OdGePoint3dArray same, one, fine;
    // The last two points coincide, which is reported as degenerate geometry; a single point is
    // reported as invalid input.
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 3, 0), OdGePoint3d(3, 3, 0)}) same.append(p);
    one.append(OdGePoint3d(1, 1, 0));
    EXPECT_EQ(s->setFitData(same, 3, 0.0, OdGeVector3d(), OdGeVector3d()), eDegenerateGeometry);
    EXPECT_EQ(s->setFitData(one, 3, 0.0, OdGeVector3d(), OdGeVector3d()), eInvalidInput);
    OdGePoint3dArray ctl;
    ctl.append(OdGePoint3d(0, 0, 0));
    ctl.append(OdGePoint3d(1, 0, 0));
    OdGeDoubleArray knots;
    // Two control points of degree 1 need 2 + 1 + 1 = 4 knots.
    for (double k : {0.0, 0.0, 1.0}) knots.append(k);  // one knot short
    EXPECT_EQ(s->setNurbsData(1, false, false, false, ctl, knots, OdGeDoubleArray()), eInvalidInput);
    // The fourth knot makes the knot list right, so the next refusal can only be due to the
    // negative weight.
    knots.append(1.0);
    OdGeDoubleArray weights;
    weights.append(1.0);
    weights.append(-2.0);
    EXPECT_EQ(s->setNurbsData(1, true, false, false, ctl, knots, weights), eInvalidInput);
    // Still the parabola.
    EXPECT_EQ(s->numFitPoints(), 3);
    OdGePoint3d top;
    // Halfway the curve must still be at (5, 5), which shows that none of the refused calls
    // replaced part of its data.
    ASSERT_EQ(s->getPointAtParam(0.5, top), eOk);
    EXPECT_LE(top.distanceTo(OdGePoint3d(5, 5, 0)), 1e-12);

    OdDbRayPtr r = OdDbRay::cast(ray(0, 0, 1, 0).get());
    EXPECT_EQ(r->setUnitDir(OdGeVector3d()), eInvalidInput);
    // The second point equals the base point, so it gives no direction.
    EXPECT_EQ(r->setSecondPoint(OdGePoint3d(0, 0, 0)), eInvalidInput);
    EXPECT_EQ(r->unitDir(), OdGeVector3d(1, 0, 0));
}

TEST(CurveEntity, PolylinesCopiedToAnotherDrawingTakeTheirVertices) {
    OdDbDatabasePtr db = oddbtest::newDatabase();
    OdDbObjectId p2 = oddbtest::addToModelSpace(db, polyline2d(shapeP(), true));
    OdDbObjectId p3 = oddbtest::addToModelSpace(db, polyline3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 10}}, false));
    // The whole drawing is copied into a new database. Each vertex must arrive there with its
    // copied polyline as owner, not point back to the source.
    OdDbDatabasePtr copy = db->wblock();
    OdDbBlockTableRecordPtr ms = copy->getModelSpaceId().safeOpenObject();
    int polylines = 0;
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        OdDbObjectIteratorPtr v;
        if (OdDb2dPolyline* p = OdDb2dPolyline::cast(e.get()).get()) v = p->vertexIterator();
        if (OdDb3dPolyline* p = OdDb3dPolyline::cast(e.get()).get()) v = p->vertexIterator();
        // The iterator stays null for entities that are no polyline of vertex objects, and those
        // are passed over.
        if (v.isNull()) continue;
        ++polylines;
        int n = 0;
        for (; !v->done(); v->step(), ++n) {
            EXPECT_EQ(v->objectId().database(), copy.get());
            EXPECT_EQ(OdDbObjectPtr(v->objectId().safeOpenObject())->ownerId(), e->objectId());
        }
        EXPECT_EQ(n, e->isKindOf(OdDb2dPolyline::desc()) ? 4 : 3);
    }
    // Without this count the test would pass if the copy held no polylines at all.
    EXPECT_EQ(polylines, 2);
    (void)p2;
    (void)p3;
}
