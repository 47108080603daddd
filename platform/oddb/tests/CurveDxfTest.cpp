// The curve kinds through DXF: each comes back as it went (polylines with
// their vertices and the handles of both), the file passes ezdxf's audit
// and LibreCAD draws it; polylines of vertex records and splines given by
// fit points alone are read from files of other writers.
#include <gtest/gtest.h>

#include "CurveFixtures.h"
#include "OddbTestSupport.h"
#include "vaelmor/testing.h"

using namespace oddbtest;
using namespace curvetest;

namespace {

// One drawing with seven curves in model space, built afresh for each test that declares it. The
// ids belong to db, so another database has to be searched by their handles, as openAs does.
struct CurveDrawing {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId ellipse, spline, rational, pline2d, pline3d, ray, xline;
    // Vertex ids in walking order; the round trip compares handles index by index, so a reordered
    // vertex shows as well as a lost one.
    std::vector<OdDbObjectId> vertices2d;

    CurveDrawing() {
        OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::createObject();
        // The layer name goes beyond ASCII, so the layer comparison after reading also tests how
        // the file encodes text.
        l->setName(OdString(L"电气-线路"));
        l->setColorIndex(4);
        OdDbObjectId layer = layers->add(l);
        // The table was opened for write; it is let go before any entity is put on the new layer.
        layers.release();

        // The major axis (24, 18) is 30 long, so a ratio of 0.4 gives a minor radius of 12. The
        // axis is turned and the sweep from 0.5 to 5.0 is not a full one, so lost parameters or a
        // lost direction change the sampled points. The namespace must be spelled out here,
        // because the member of the same name hides the function.
        OdDbEntityPtr e = curvetest::ellipse(60, 40, OdGeVector3d(24, 18, 0), 0.4, 0.5, 5.0);
        e->setColorIndex(1);
        ellipse = addToModelSpace(db, e);

        OdDbSplinePtr s = OdDbSpline::createObject();
        OdGePoint3dArray fit;
        for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(20, 30, 0), OdGePoint3d(40, 0, 0),
                                     OdGePoint3d(60, 20, 0)})
            fit.append(p);
        // Both end tangents are given, so the fit data read back must report that it has tangents
        // and return the first as (0, 1, 0).
        s->setFitData(fit, 3, 0.0, OdGeVector3d(0, 1, 0), OdGeVector3d(1, 0, 0));
        s->setLayer(layer);
        spline = addToModelSpace(db, s);

        // A quarter circle as a rational quadratic.
        OdDbSplinePtr r = OdDbSpline::createObject();
        // The centre is (80, 0) and the radius 20. The outer points are the arc's ends and the
        // middle one is the corner where their tangents meet, which needs the weight cos 45° =
        // sqrt(0.5). At parameter 0.5 this gives about (94.14, 14.14), again 20 from the centre.
        // Equal weights would give a parabola instead.
        OdGePoint3dArray ctl;
        for (const OdGePoint3d& p : {OdGePoint3d(100, 0, 0), OdGePoint3d(100, 20, 0), OdGePoint3d(80, 20, 0)})
            ctl.append(p);
        OdGeDoubleArray knots, weights;
        // Three control points of degree 2 need 3 + 2 + 1 = 6 knots; the threefold ends make the
        // curve start and finish on its outer control points.
        for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) knots.append(k);
        for (double w : {1.0, std::sqrt(0.5), 1.0}) weights.append(w);
        r->setNurbsData(2, true, false, false, ctl, knots, weights);
        rational = addToModelSpace(db, r);

        OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
        p->setNormal(OdGeVector3d(0, 0, 1));
        p->setElevation(2.5);
        p->setDefaultStartWidth(0.5);
        // The first vertex has widths of its own, 1 and 2, which differ from the polyline's
        // default start width of 0.5. The test can therefore tell a vertex's value from the
        // default.
        p->appendVertex(new OdDb2dVertex(OdGePoint3d(120, 0, 0), 0.5, 1.0, 2.0));
        p->appendVertex(new OdDb2dVertex(OdGePoint3d(160, 0, 0)));
        // A bulge of -1 is a clockwise half circle, here of radius 15 from (160, 30) to (130, 30);
        // the first vertex's positive bulge covers the other direction.
        p->appendVertex(new OdDb2dVertex(OdGePoint3d(160, 30, 0), -1.0));
        p->appendVertex(new OdDb2dVertex(OdGePoint3d(130, 30, 0)));
        p->makeClosed();
        p->setLayer(layer);
        pline2d = addToModelSpace(db, p);
        // This has to follow addToModelSpace: vertices of a polyline outside a drawing have null
        // ids.
        for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
            vertices2d.push_back(it->objectId());
        p.release();

        OdDb3dPolylinePtr q = OdDb3dPolyline::createObject();
        // The points zigzag in y and climb in z: (180, 0, 0), (190, 20, 5), (200, 0, 10), (210,
        // 20, 15), (220, 0, 20). They lie in no plane parallel to XY, so a dropped z would be
        // seen.
        for (int i = 0; i < 5; ++i) q->appendVertex(new OdDb3dPolylineVertex(OdGePoint3d(180 + 10 * i, (i % 2) * 20, i * 5)));
        pline3d = addToModelSpace(db, q);

        // Neither this direction nor the next has unit length; the test compares what comes back
        // with the normalised vectors.
        this->ray = addToModelSpace(db, curvetest::ray(0, 60, 1, 1));
        this->xline = addToModelSpace(db, curvetest::xline(0, -20, 1, 0.1));
    }
};

// Finds in db the object that has the same handle as one from another database. Ids cannot be
// carried over between databases, but the handle is written to the file and read back with the
// object.
template <class T>
OdSmartPtr<T> openAs(OdDbDatabase* db, const OdDbObjectId& sameHandleAs) {
    OdDbObjectId id = db->getOdDbObjectId(sameHandleAs.getHandle());
    return OdSmartPtr<T>(id.safeOpenObject());
}

// Collects the positions of 2D or 3D vertices in walking order. It steps the iterator it is given
// to the end, so the caller cannot walk it again.
std::vector<OdGePoint3d> vertexPoints(const OdDbObjectIteratorPtr& it) {
    std::vector<OdGePoint3d> out;
    for (; !it->done(); it->step()) {
        OdDbEntityPtr v = it->entity();
        // The raw pointer outlives the temporary made by the cast because v still holds the
        // object. The two vertex classes are separate, so at most one of the two casts matches and
        // no point is added twice.
        if (OdDb2dVertex* x = OdDb2dVertex::cast(v.get()).get()) out.push_back(x->position());
        if (OdDb3dPolylineVertex* x = OdDb3dPolylineVertex::cast(v.get()).get()) out.push_back(x->position());
    }
    return out;
}

// Compares two curves by parameter range and by 21 points, ends included. A failed ASSERT here
// leaves only this helper; the calling test goes on.
void expectSameCurve(const OdDbCurve* a, const OdDbCurve* b, const char* what) {
    double s0, e0, s1, e1;
    ASSERT_EQ(a->getStartParam(s0), eOk) << what;
    ASSERT_EQ(b->getStartParam(s1), eOk) << what;
    a->getEndParam(e0);
    b->getEndParam(e1);
    EXPECT_NEAR(s0, s1, 1e-12) << what;
    EXPECT_NEAR(e0, e1, 1e-12) << what;
    for (int i = 0; i <= 20; ++i) {
        OdGePoint3d p, q;
        a->getPointAtParam(s0 + (e0 - s0) * i / 20, p);
        // The second curve is evaluated at the first one's parameters on purpose: the same shape
        // with another parametrisation must fail too.
        b->getPointAtParam(s0 + (e0 - s0) * i / 20, q);
        EXPECT_LE(p.distanceTo(q), 1e-9) << what << " at " << i;
    }
}

}  // namespace

TEST(CurveDxf, EveryCurveKindComesBackAndAudits) {
    CurveDrawing d;
    std::string path = tempPath("curves.dxf");
    d.db->writeFile(windowsPath(path));
    ODDB_EXPECT_AUDIT(path);
    OdDbDatabasePtr back = odDbDefaultAppServices()->readFile(windowsPath(path));

    // The ray and the xline are left out because they have no end to sample up to; they are
    // compared by base point and direction further down.
    for (OdDbObjectId id : {d.ellipse, d.spline, d.rational, d.pline2d, d.pline3d}) {
        OdDbCurvePtr a = id.safeOpenObject();
        OdDbCurvePtr b = openAs<OdDbCurve>(back, id);
        EXPECT_EQ(a->isA(), b->isA());
        // The temporary string lives until the call returns, so the pointer passed as the label
        // stays valid throughout.
        expectSameCurve(a, b, utf8(a->isA()->name()).c_str());
        EXPECT_EQ(utf8(a->layer()), utf8(b->layer()));
        EXPECT_EQ(a->colorIndex(), b->colorIndex());
    }

    OdDbSplinePtr s = openAs<OdDbSpline>(back, d.spline);
    OdGePoint3dArray fit;
    int degree;
    double tol;
    bool tangents;
    OdGeVector3d t0, t1;
    ASSERT_EQ(s->getFitData(fit, degree, tol, tangents, t0, t1), eOk);
    EXPECT_EQ(fit.size(), 4u);
    EXPECT_TRUE(tangents);
    EXPECT_EQ(t0, OdGeVector3d(0, 1, 0));
    EXPECT_TRUE(openAs<OdDbSpline>(back, d.rational)->isRational());

    OdDb2dPolylinePtr p = openAs<OdDb2dPolyline>(back, d.pline2d);
    EXPECT_TRUE(p->isClosed());
    EXPECT_EQ(p->elevation(), 2.5);
    EXPECT_EQ(p->defaultStartWidth(), 0.5);
    std::vector<OdDbObjectId> ids;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step()) ids.push_back(it->objectId());
    ASSERT_EQ(ids.size(), d.vertices2d.size());
    // The two lists hold ids of different databases, so the handles are compared, not the ids.
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i].getHandle(), d.vertices2d[i].getHandle());
    OdDb2dVertexPtr first = ids[0].safeOpenObject();
    EXPECT_EQ(first->bulge(), 0.5);
    EXPECT_EQ(first->startWidth(), 1.0);
    EXPECT_EQ(first->endWidth(), 2.0);

    OdDb3dPolylinePtr q = openAs<OdDb3dPolyline>(back, d.pline3d);
    OdDb3dPolylinePtr q0 = d.pline3d.safeOpenObject();
    // Comparing whole vectors also covers the number of vertices and their order.
    EXPECT_EQ(vertexPoints(q->vertexIterator()), vertexPoints(q0->vertexIterator()));

    OdDbRayPtr r = openAs<OdDbRay>(back, d.ray);
    EXPECT_EQ(r->basePoint(), OdGePoint3d(0, 60, 0));
    EXPECT_TRUE(r->unitDir().isEqualTo(OdGeVector3d(1, 1, 0).normal()));
    EXPECT_TRUE(openAs<OdDbXline>(back, d.xline)->unitDir().isEqualTo(OdGeVector3d(1, 0.1, 0).normal()));

    // Written again, it still audits.
    std::string again = tempPath("curves-again.dxf");
    back->writeFile(windowsPath(again));
    ODDB_EXPECT_AUDIT(again);
}

TEST(CurveDxf, LibreCadDrawsTheCurves) {
    CurveDrawing d;
    std::string path = tempPath("curves.dxf");
    d.db->writeFile(windowsPath(path));
    bool skipped = false;
    long ink = libreCadInk(path, skipped);
    // GTEST_SKIP returns from the test, so the ink count is judged only when the drawing was
    // really made.
    if (skipped) GTEST_SKIP() << "dxf-to-png needs librecad and poppler-utils";
    // An empty page has none; the curves show.
    EXPECT_GT(ink, 1000);
}

TEST(CurveDxf, PolylinesOfVertexRecordsAndSplinesOfFitPointsFromOtherWriters) {
    // Release 2000: a 2D polyline whose second vertex has no widths (it has
    // the polyline's), a 3D polyline, a mesh (passed over), and a spline
    // given by its fit points only.
    std::string vertex = "  0\nVERTEX\n  8\n0\n100\nAcDbEntity\n100\nAcDbVertex\n";
    // Lines come in pairs, a group code and then its value, and each VERTEX record is the shared
    // beginning plus its own subclass and data. Only the first polyline and its vertices carry
    // handles (A1 to A5); the later records leave the reader to assign some. The spline declares
    // no knots and no control points, just three fit points.
    std::string dxf =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nPOLYLINE\n  5\nA1\n  8\n0\n100\nAcDbEntity\n100\nAcDb2dPolyline\n 66\n1\n 10\n0\n 20\n0\n 30\n1.5\n"
        " 70\n1\n 40\n0.25\n 41\n0.75\n" +
        vertex + "100\nAcDb2dVertex\n  5\nA2\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n 41\n1\n 42\n1\n" + vertex +
        "100\nAcDb2dVertex\n  5\nA3\n 10\n10\n 20\n0\n 30\n0\n" + vertex +
        "100\nAcDb2dVertex\n  5\nA4\n 10\n10\n 20\n10\n 30\n0\n"
        "  0\nSEQEND\n  5\nA5\n  8\n0\n"
        "  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n8\n" + vertex + "100\nAcDb3dPolylineVertex\n 10\n0\n 20\n0\n 30\n0\n 70\n32\n" +
        vertex + "100\nAcDb3dPolylineVertex\n 10\n3\n 20\n4\n 30\n12\n 70\n32\n  0\nSEQEND\n  8\n0\n"
        "  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n16\n 71\n2\n 72\n2\n" + vertex + " 10\n0\n 20\n0\n 70\n64\n" + vertex +
        " 10\n1\n 20\n0\n 70\n64\n  0\nSEQEND\n  8\n0\n"
        "  0\nSPLINE\n  8\n0\n100\nAcDbSpline\n 70\n8\n 71\n3\n 72\n0\n 73\n0\n 74\n3\n 44\n0.0\n"
        " 11\n0\n 21\n0\n 31\n0\n 11\n5\n 21\n5\n 31\n0\n 11\n10\n 21\n0\n 31\n0\n"
        "  0\nENDSEC\n  0\nEOF\n";
    std::string path = tempPath("r2000.dxf");
    vaelmor::testing::writeFile(path, dxf);
    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(windowsPath(path));

    OdDb2dPolylinePtr p = firstOfKind(db, OdDb2dPolyline::desc());
    ASSERT_FALSE(p.isNull());
    // Handles found in the file must be kept, for the polyline and for its vertices alike.
    EXPECT_EQ(p->getDbHandle().ascii(), OdString(L"A1"));
    EXPECT_EQ(p->elevation(), 1.5);
    OdDbObjectIteratorPtr it = p->vertexIterator();
    EXPECT_EQ(it->objectId().getHandle().ascii(), OdString(L"A2"));
    it->step();
    OdDb2dVertexPtr second = it->entity();
    EXPECT_EQ(second->startWidth(), 0.25);
    EXPECT_EQ(second->endWidth(), 0.75);
    double area;
    ASSERT_EQ(p->getArea(area), eOk);
    // The triangle (0, 0), (10, 0), (10, 10) has area 50. The first vertex's bulge of 1 adds a
    // half circle of radius 5, which is 25π / 2 = 12.5π.
    EXPECT_NEAR(area, 50 + 12.5 * OdaPI, 1e-9);  // the triangle and the half disc below its base

    OdDb3dPolylinePtr q = firstOfKind(db, OdDb3dPolyline::desc());
    ASSERT_FALSE(q.isNull());
    double end, length;
    q->getEndParam(end);
    q->getDistAtParam(end, length);
    // The segment runs from the origin to (3, 4, 12), and sqrt(9 + 16 + 144) = 13; a length
    // measured in the plane would be 5.
    EXPECT_DOUBLE_EQ(length, 13.0);

    OdDbSplinePtr s = firstOfKind(db, OdDbSpline::desc());
    ASSERT_FALSE(s.isNull());
    // The file asks for degree 3, but three points allow only degree 2, which has three control
    // points.
    EXPECT_EQ(s->numControlPoints(), 3);  // made from the fit points
    OdGePoint3d top;
    // Through (0, 0), (5, 5), (10, 0) the fit is the parabola with control points (0, 0), (5, 10),
    // (10, 0), so halfway it is at y = 10 / 2 = 5.
    ASSERT_EQ(s->getPointAtParam(0.5, top), eOk);
    EXPECT_LE(top.distanceTo(OdGePoint3d(5, 5, 0)), 1e-12);

    int kinds = 0;
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    // This counts every entity in model space. The file has four top-level ones, so 3 means that
    // just the mesh is gone and that no vertex was taken for an entity of its own.
    for (OdDbObjectIteratorPtr e = ms->newIterator(); !e->done(); e->step()) ++kinds;
    EXPECT_EQ(kinds, 3);  // the mesh is not among them

    std::string out = tempPath("r2000-again.dxf");
    db->writeFile(windowsPath(out));
    ODDB_EXPECT_AUDIT(out);
}

// The format knows no lightweight polyline of one vertex: a polyline that
// holds one (an annotation's one-point shelf, say) is written with its
// vertex twice, so that every reader keeps it where it was, and a real
// client reads two vertices at that point.
TEST(CurveDxf, APolylineOfOneVertexIsWrittenWithItTwice) {
    OdDbDatabasePtr db = newDatabase();
    OdDbPolylinePtr one = OdDbPolyline::createObject();
    one->addVertexAt(0, OdGePoint2d(12.5, -3), 0.0, 0.4, 0.4);
    const OdDbObjectId id = addToModelSpace(db, one);
    // In memory the polyline still has its single vertex after it was added; the second one must
    // not appear before the file is written.
    ASSERT_EQ(OdDbPolylinePtr(id.safeOpenObject())->numVerts(), 1u);
    const std::string path = tempPath("one_vertex.dxf");
    db->writeFile(windowsPath(path));
    ODDB_EXPECT_AUDIT(path);
    OdDbDatabasePtr back = odDbDefaultAppServices()->readFile(windowsPath(path));
    OdDbPolylinePtr p = firstOfKind(back, OdDbPolyline::desc());
    ASSERT_FALSE(p.isNull());
    ASSERT_EQ(p->numVerts(), 2u);
    for (unsigned int i = 0; i < 2; ++i) {
        OdGePoint2d v;
        p->getPointAt(i, v);
        EXPECT_EQ(v, OdGePoint2d(12.5, -3)) << i;
        double start = 0, end = 0;
        // The doubled vertex must carry the width as well as the position.
        p->getWidthsAt(i, start, end);
        EXPECT_DOUBLE_EQ(start, 0.4) << i;
    }
    std::string said;
    // This check by another reader runs only where runEzdxf reports success; the checks above do
    // not depend on it.
    if (runEzdxf("import ezdxf\ndoc = ezdxf.readfile('" + path +
                     "')\nprint(len(list(doc.modelspace().query('LWPOLYLINE'))[0]))\n",
                 &said)) {
        EXPECT_EQ(said.substr(0, 1), "2") << said;
    }
}

// A break line's curve: a fit of degree 4 asked through three points and
// no tangents. The fit takes the degree the points allow, passes through
// all three, bulges to the middle point's side, and goes to DXF with its
// fit and its control points, which a real client audits and reads.
TEST(CurveDxf, ASplineOfDegreeFourThroughThreePointsIsWrittenWithBothPointLists) {
    OdDbDatabasePtr db = newDatabase();
    OdDbSplinePtr s = OdDbSpline::createObject();
    OdGePoint3dArray fit;
    for (const OdGePoint3d& p : {OdGePoint3d(0, 10, 0), OdGePoint3d(-1.25, 7.5, 0), OdGePoint3d(0, 5, 0)}) fit.append(p);
    // Zero vectors stand for tangents not given. Degree 4 would need five points, so the call must
    // succeed with a lower degree and not refuse the request.
    ASSERT_EQ(s->setFitData(fit, 4, 0.0, OdGeVector3d::kIdentity, OdGeVector3d::kIdentity), eOk);
    for (const OdGePoint3d& p : fit) {
        OdGePoint3d on;
        ASSERT_EQ(s->getClosestPointTo(p, on), eOk);
        EXPECT_LT(on.distanceTo(p), 1e-9);
    }
    OdGePoint3d middle;
    double start = 0, end = 0;
    s->getStartParam(start);
    s->getEndParam(end);
    // The outer fit points both have x = 0 and the middle one x = -1.25, so a negative x halfway
    // shows the side of the bulge.
    s->getPointAtParam((start + end) / 2, middle);
    EXPECT_LT(middle.x, 0) << "the curve bulges to the middle point's side";
    addToModelSpace(db, s);
    const std::string path = tempPath("break_spline.dxf");
    db->writeFile(windowsPath(path));
    ODDB_EXPECT_AUDIT(path);
    std::string said;
    if (runEzdxf("import ezdxf\ns = list(ezdxf.readfile('" + path +
                     "').modelspace().query('SPLINE'))[0]\nprint(len(s.fit_points), len(s.control_points) > 0)\n",
                 &said)) {
        // Python prints the two values with a space between and a line break after, so the first
        // six characters hold the whole answer.
        EXPECT_EQ(said.substr(0, 6), "3 True") << said;
    }
}
