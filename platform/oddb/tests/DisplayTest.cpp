// How a drawing shows its objects: true colours read from another writer,
// the point display of the header ($PDMODE, $PDSIZE) kept through DXF and
// drawn as the figure it names, and wide polyline segments drawn as the
// filled bands they cover.
#include <gtest/gtest.h>

#include <cmath>

#include "OddbTestSupport.h"
#include "RecordingDraw.h"
#include "vaelmor/testing.h"

using namespace oddbtest;

namespace {

std::vector<RecordedPrimitive> drawn(const OdDbEntity* entity) {
    RecordingDraw draw;
    entity->worldDraw(&draw);
    return draw.primitives;
}

OdDbPointPtr pointIn(OdDbDatabase* db, const OdGePoint3d& at) {
    OdDbPointPtr point = new OdDbPoint(at);
    addToModelSpace(db, point.get());
    return point;
}

bool ezdxfInstalled() { return vaelmor::testing::runCommand("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// Runs an ezdxf script that must succeed.
void writeWithEzdxf(const std::string& script) {
    std::string output;
    ASSERT_TRUE(runEzdxf(script, &output)) << output;
}

double span(const std::vector<OdGePoint3d>& points, bool alongX) {
    double low = 1e300, high = -1e300;
    for (const auto& p : points) {
        low = std::min(low, alongX ? p.x : p.y);
        high = std::max(high, alongX ? p.x : p.y);
    }
    return high - low;
}

}  // namespace

TEST(Display, TrueColoursOfAnotherWriterComeBack) {
    if (!ezdxfInstalled()) GTEST_SKIP() << "ezdxf is not installed";
    std::string path = tempPath("truecolour.dxf");
    writeWithEzdxf("import ezdxf\n"
                  "doc = ezdxf.new('R2010')\n"
                  "layer = doc.layers.add('色层')\n"
                  "layer.rgb = (10, 20, 30)\n"
                  "msp = doc.modelspace()\n"
                  "line = msp.add_line((0, 0), (1, 1), dxfattribs={'color': 5})\n"
                  "line.rgb = (0, 246, 246)\n"
                  "msp.add_line((0, 0), (2, 2), dxfattribs={'color': 3})\n"
                  "doc.saveas(r'" + path + "')\n");
    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(windowsPath(path));
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    std::vector<OdCmColor> colours;
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) colours.push_back(it->entity()->color());
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_TRUE(colours[0].isByColor());
    EXPECT_EQ(colours[0].rgb(), 0x00F6F6u);
    EXPECT_TRUE(colours[1].isByACI());
    EXPECT_EQ(colours[1].colorIndex(), 3);
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    OdDbLayerTableRecordPtr layer = layers->getAt(OdString(L"色层"), OdDb::kForRead);
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(layer->color().rgb(), 0x0A141Eu);

    // Written again, the true colour is still what it was.
    OdDbDatabasePtr again = roundTrip(db.get(), "truecolour-again.dxf");
    OdDbLinePtr line = firstOfKind(again.get(), OdDbLine::desc());
    EXPECT_EQ(line->color().rgb(), 0x00F6F6u);
}

TEST(Display, PointDisplayIsAHeaderValueOfTheFile) {
    OdDbDatabasePtr db = newDatabase();
    db->setPDMODE(35);
    db->setPDSIZE(150.5);
    OdDbDatabasePtr back = roundTrip(db.get(), "pdmode.dxf");
    EXPECT_EQ(back->getPDMODE(), 35);
    EXPECT_DOUBLE_EQ(back->getPDSIZE(), 150.5);
    EXPECT_EQ(back->getSysVar(OdString(L"PDMODE"))->getInt16(), 35);

    // As another writer gives them.
    if (!ezdxfInstalled()) GTEST_SKIP() << "ezdxf is not installed";
    std::string path = tempPath("pdmode-ezdxf.dxf");
    writeWithEzdxf("import ezdxf\n"
                  "doc = ezdxf.new('R2010')\n"
                  "doc.header['$PDMODE'] = 66\n"
                  "doc.header['$PDSIZE'] = -5.0\n"
                  "doc.saveas(r'" + path + "')\n");
    OdDbDatabasePtr other = odDbDefaultAppServices()->readFile(windowsPath(path));
    EXPECT_EQ(other->getPDMODE(), 66);
    EXPECT_DOUBLE_EQ(other->getPDSIZE(), -5.0);
}

TEST(Display, PointsAreDrawnAsTheFigureOfTheirMode) {
    struct Case {
        int mode;
        std::vector<std::string> kinds;   // what the point draws, in order
    };
    const Case cases[] = {
        {0, {"polyline"}},                            // a dot
        {1, {}},                                      // nothing
        {2, {"polyline", "polyline"}},                // a plus
        {3, {"polyline", "polyline"}},                // a cross
        {4, {"polyline"}},                            // a stroke upwards
        {32, {"polyline", "circle"}},                 // a dot in a circle
        {35, {"polyline", "polyline", "circle"}},     // a cross in a circle
        {66, {"polyline", "polyline", "polyline"}},   // a plus in a square
    };
    OdDbDatabasePtr db = newDatabase();
    db->setPDSIZE(4.0);
    OdDbPointPtr point = pointIn(db.get(), OdGePoint3d(10, 20, 0));
    for (const Case& c : cases) {
        db->setPDMODE((OdInt16)c.mode);
        std::vector<RecordedPrimitive> p = drawn(point.get());
        ASSERT_EQ(p.size(), c.kinds.size()) << c.mode;
        for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].kind, c.kinds[i]) << c.mode << " " << i;
        for (const auto& one : p) {
            if (one.kind == "circle") {
                EXPECT_EQ(one.points[0], OdGePoint3d(10, 20, 0)) << c.mode;
                EXPECT_DOUBLE_EQ(one.radius, 2.0) << c.mode;
            }
        }
    }
    // The figure is PDSIZE across.
    db->setPDMODE(2);
    std::vector<RecordedPrimitive> plus = drawn(point.get());
    EXPECT_NEAR(span(plus[0].points, true), 4.0, 1e-9);
    EXPECT_NEAR(span(plus[1].points, false), 4.0, 1e-9);
    db->setPDMODE(66);
    EXPECT_NEAR(span(drawn(point.get())[2].points, true), 4.0, 1e-9);
}

TEST(Display, PointsOfARelativeSizeTakeItFromTheDrawing) {
    OdDbDatabasePtr db = newDatabase();
    db->setPDMODE(3);
    db->setPDSIZE(0.0);
    OdDbPointPtr point = pointIn(db.get(), OdGePoint3d(0, 0, 0));
    // No extents yet: a dot stands in for the figure.
    std::vector<RecordedPrimitive> p = drawn(point.get());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].points[0], p[0].points[1]);

    addToModelSpace(db.get(), new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 200, 0)));
    db->updateExt();
    // 0: five per cent of the drawing's height; -10: ten per cent.
    EXPECT_NEAR(span(drawn(point.get())[0].points, true), 10.0, 1e-9);
    db->setPDSIZE(-10.0);
    EXPECT_NEAR(span(drawn(point.get())[0].points, true), 20.0, 1e-9);
}

TEST(Display, WideSegmentsAreFilledBands) {
    OdDbDatabasePtr db = newDatabase();
    OdDbPolylinePtr cell = OdDbPolyline::createObject();
    cell->addVertexAt(0, OdGePoint2d(-5, 0));
    cell->addVertexAt(1, OdGePoint2d(5, 0));
    cell->setConstantWidth(4.0);
    addToModelSpace(db.get(), cell.get());
    std::vector<RecordedPrimitive> p = drawn(cell.get());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].kind, "polygon");
    EXPECT_EQ(p[0].fill, kOdGiFillAlways);
    ASSERT_EQ(p[0].points.size(), 4u);
    EXPECT_NEAR(span(p[0].points, true), 10.0, 1e-9);
    EXPECT_NEAR(span(p[0].points, false), 4.0, 1e-9);

    // A taper and an arc of width, and a thin segment between them.
    OdDbPolylinePtr mixed = OdDbPolyline::createObject();
    mixed->addVertexAt(0, OdGePoint2d(0, 0), 0.0, 2.0, 0.0);
    mixed->addVertexAt(1, OdGePoint2d(10, 0), 0.0, 0.0, 0.0);
    mixed->addVertexAt(2, OdGePoint2d(20, 0), 1.0, 1.0, 1.0);
    mixed->addVertexAt(3, OdGePoint2d(30, 0));
    addToModelSpace(db.get(), mixed.get());
    p = drawn(mixed.get());
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].kind, "polygon");
    EXPECT_NEAR(span(p[0].points, false), 2.0, 1e-9);
    EXPECT_EQ(p[1].kind, "polyline");
    EXPECT_EQ(p[2].kind, "polygon");
    EXPECT_EQ(p[2].fill, kOdGiFillAlways);
    // The half circle of radius 5 from (20, 0) to (30, 0), half a unit
    // either side: from y -5.5 to 0.5 (counter-clockwise, below the chord).
    double low = 1e300;
    for (const auto& pt : p[2].points) low = std::min(low, pt.y);
    EXPECT_NEAR(low, -5.5, 1e-9);
    // The fill is set back afterwards.
    RecordingDraw draw;
    mixed->worldDraw(&draw);
    EXPECT_EQ(draw.fillType(), kOdGiFillNever);
}

// A drawable that draws a polyline of its own making hands it to pline:
// the segments asked for, straight ones as lines, bulged ones as arcs
// through their middles, a closed polyline's last segment back to vertex 0.
TEST(GiPline, SegmentsFromAnIndex) {
    OdDbPolylinePtr square = OdDbPolyline::createObject();
    square->addVertexAt(0, OdGePoint2d(0, 0), 0.0);
    square->addVertexAt(1, OdGePoint2d(10, 0), 1.0);  // a half circle up to (10, 10)
    square->addVertexAt(2, OdGePoint2d(10, 10), 0.0);
    square->addVertexAt(3, OdGePoint2d(0, 10), 0.0);

    RecordingDraw open;
    open.pline(*square);
    ASSERT_EQ(open.primitives.size(), 3u);
    EXPECT_EQ(open.primitives[0].kind, "polyline");
    EXPECT_EQ(open.primitives[1].kind, "arc");
    EXPECT_TRUE(open.primitives[1].points[1].isEqualTo(OdGePoint3d(15, 5, 0), OdGeTol(1e-9)));
    EXPECT_TRUE(open.primitives[2].points[1].isEqualTo(OdGePoint3d(0, 10, 0)));

    square->setClosed(true);
    RecordingDraw closed;
    closed.pline(*square, 2, 0);
    ASSERT_EQ(closed.primitives.size(), 2u);
    EXPECT_TRUE(closed.primitives[1].points[0].isEqualTo(OdGePoint3d(0, 10, 0)));
    EXPECT_TRUE(closed.primitives[1].points[1].isEqualTo(OdGePoint3d(0, 0, 0)));

    RecordingDraw one;
    one.pline(*square, 1, 1);
    ASSERT_EQ(one.primitives.size(), 1u);
    EXPECT_EQ(one.primitives[0].kind, "arc");
}
