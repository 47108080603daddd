// Braces and arrows: the brace's depth between r and 4r, its seven points
// bulging to the cursor's side, the brace command with ORTHOMODE and CMDECHO
// put back; where the arrow command puts arrows on the lines of a range,
// the arrows turned by the cursor's side and stood off by k x L in the
// preview (an offset that doubles with the length), the range drag's -4,
// the library's ARROW block, and the refusals of a missing or flat block.
#include "annotation_fixture.h"

#include <cmath>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbHostAppServices.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "KpBlock.h"
#include "KpGlb.h"
#include "rovadad/builders/ArrowPlaces.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/previews/KpEntArrow.h"
#include "rovadad/previews/KpEntFrame.h"
#include "rovadad/previews/KpEntParentheis.h"
#include "sds.h"
#include "vaelmor/host.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

const double kPi = 3.14159265358979323846;

OdGeExtents3d rangeOf(double x0, double y0, double x1, double y1) {
    OdGeExtents3d e;
    e.addPoint(OdGePoint3d(x0, y0, 0));
    e.addPoint(OdGePoint3d(x1, y1, 0));
    return e;
}

OdGePoint3dArray points(std::initializer_list<OdGePoint3d> list) {
    OdGePoint3dArray a;
    for (const OdGePoint3d& p : list) a.append(p);
    return a;
}

// A rotation compared as the direction it turns the block's y axis to.
void expectTurn(double actual, double expected, const char* what) {
    EXPECT_NEAR(std::cos(actual), std::cos(expected), 1e-9) << what;
    EXPECT_NEAR(std::sin(actual), std::sin(expected), 1e-9) << what;
}

// Where an arrow lies in the drawing: its box from (x0, y0) to (x1, y1).
void expectBox(const OdDbBlockReference* arrow, double x0, double y0, double x1, double y1, const char* what) {
    OdGeExtents3d box;
    ASSERT_EQ(arrow->getGeomExtents(box), eOk) << what;
    EXPECT_NEAR(box.minPoint().x, x0, 1e-9) << what;
    EXPECT_NEAR(box.minPoint().y, y0, 1e-9) << what;
    EXPECT_NEAR(box.maxPoint().x, x1, 1e-9) << what;
    EXPECT_NEAR(box.maxPoint().y, y1, 1e-9) << what;
}

short variable(const char* name) {
    sds_resbuf rb = {};
    sds_getvar(name, &rb);
    return rb.resval.rint;
}

void setVariable(const char* name, short value) {
    sds_resbuf rb = {};
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    sds_setvar(name, &rb);
}

}  // namespace

TEST(Brace, TheDepthLiesBetweenROnceAndFourTimes) {
    struct Case {
        double length;
        double depth;
    };
    const Case cases[] = {{60, 3}, {100, 4}, {1000, 4}, {10, 1}, {4, 1}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(BraceDepth(c.length, 1), c.depth) << c.length;
    EXPECT_DOUBLE_EQ(BraceDepth(60, 100), 100);
    EXPECT_DOUBLE_EQ(BraceDepth(100000, 100), 400);
}

TEST(Brace, TheSevenPointsBulgeTowardsTheCursor) {
    const BraceBase base = BraceBaseFrom(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 5);
    OdGePoint3d above[7], below[7];
    BraceOutline(base, OdGePoint3d(30, 20, 0), above);
    BraceOutline(base, OdGePoint3d(30, -20, 0), below);
    const double expected[7][2] = {{0, 0}, {5, 5}, {45, 5}, {50, 10}, {55, 5}, {95, 5}, {100, 0}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(above[i].x, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(above[i].y, expected[i][1], 1e-12) << i;
        EXPECT_NEAR(below[i].x, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(below[i].y, -expected[i][1], 1e-12) << i;
    }
}

TEST(ArrowPlaces, AnArrowGoesWhereALineEndsInsideOrRunsThrough) {
    const OdGeExtents3d range = rangeOf(0, 0, 10, 10);
    ArrowItem place;
    // Out of the range through its left side: an arrow at the start inside.
    EXPECT_EQ(PlaceArrow(OdGePoint3d(5, 5, 0), OdGePoint3d(20, 5, 0), {}, points({{10, 5, 0}}), range, place),
              kEndArrowPlace);
    EXPECT_EQ(place.kind, 0);
    EXPECT_EQ(place.point, OdGePoint3d(5, 5, 0));
    EXPECT_EQ(place.direction, OdGeVector3d(5, 0, 0));
    // Into the range: at the end.
    EXPECT_EQ(PlaceArrow(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0), {}, points({{0, 5, 0}}), range, place),
              kEndArrowPlace);
    EXPECT_EQ(place.kind, 1);
    EXPECT_EQ(place.direction, OdGeVector3d(5, 0, 0));
    // Both ends inside: the middle.
    EXPECT_EQ(PlaceArrow(OdGePoint3d(2, 2, 0), OdGePoint3d(8, 2, 0), {}, {}, range, place), kMiddleArrowPlace);
    EXPECT_EQ(place.point, OdGePoint3d(5, 2, 0));
    // Through the range: the middle of the two crossings.
    EXPECT_EQ(PlaceArrow(OdGePoint3d(-5, 4, 0), OdGePoint3d(15, 4, 0), {}, points({{0, 4, 0}, {10, 4, 0}}), range, place),
              kMiddleArrowPlace);
    EXPECT_EQ(place.point, OdGePoint3d(5, 4, 0));
    EXPECT_EQ(place.kind, 2);
    // Outside altogether.
    EXPECT_EQ(PlaceArrow(OdGePoint3d(20, 20, 0), OdGePoint3d(30, 20, 0), {}, {}, range, place), kNoArrowPlace);
    // A polyline of three vertices with its middle vertex inside and both
    // ends outside: only its middle could take an arrow, which it refuses.
    const OdGePoint3dArray v = points({{-5, 5, 0}, {5, 5, 0}, {5, 15, 0}});
    EXPECT_EQ(PlaceArrow(v[0], v[2], v, points({{0, 5, 0}, {5, 10, 0}}), range, place), kRefusedArrowPlace);
    // A polyline of three vertices that starts inside: its arrow looks along
    // its first segment.
    const OdGePoint3dArray w = points({{5, 5, 0}, {8, 5, 0}, {8, 20, 0}});
    EXPECT_EQ(PlaceArrow(w[0], w[2], w, points({{8, 10, 0}}), range, place), kEndArrowPlace);
    EXPECT_EQ(place.direction, OdGeVector3d(3, 0, 0));
}

// The arrow turns with the side of the cursor along its line; a cursor on
// the plane across the line counts as in front. It stands on its place,
// whatever its length.
TEST(ArrowPlaces, TheCursorsSideTurnsTheArrowOnItsPlace) {
    const ArrowItem place{OdGePoint3d(10, 0, 0), 2, OdGeVector3d(1, 0, 0)};
    EXPECT_EQ(ArrowSide(place, OdGePoint3d(20, 5, 0)), OdGeVector3d(1, 0, 0));
    EXPECT_EQ(ArrowSide(place, OdGePoint3d(0, 5, 0)), OdGeVector3d(-1, 0, 0));
    EXPECT_EQ(ArrowSide(place, OdGePoint3d(10, 5, 0)), OdGeVector3d(1, 0, 0));
    const ArrowPlacement right = PlaceArrowOnSide(place, OdGePoint3d(20, 5, 0));
    EXPECT_EQ(right.position, place.point);
    EXPECT_NEAR(right.rotation, kPi / 2, 1e-12) << "the y axis from the right towards the point";
    const ArrowPlacement left = PlaceArrowOnSide(place, OdGePoint3d(0, 5, 0));
    EXPECT_EQ(left.position, place.point);
    EXPECT_NEAR(left.rotation, -kPi / 2, 1e-12);
    EXPECT_NEAR(ArrowRotation(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)), -kPi / 2, 1e-12);
    EXPECT_NEAR(ArrowRotation(OdGePoint3d(0, 1, 0), OdGePoint3d(0, 0, 0)), kPi, 1e-12);
}

using BraceAndArrowCommands = AnnotationTest;

TEST_F(BraceAndArrowCommands, TheBraceCommandDrawsToTheChosenSideAndPutsTheVariablesBack) {
    setVariable("ORTHOMODE", 0);
    setVariable("CMDECHO", 1);
    ASSERT_TRUE(run("ROVADAD_PARENTHESIS\n0,0\n100,0\n~50,-30\n50,20\n"
                    "ROVADAD_PARENTHESIS\n0,50\n100,50\n50,20\n"))
        << printed();
    EXPECT_EQ(variable("ORTHOMODE"), 0);
    EXPECT_EQ(variable("CMDECHO"), 1);
    std::vector<OdDbPolylinePtr> braces;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        if (OdDbPolyline* p = OdDbPolyline::cast(it->entity().get()).get()) braces.push_back(p);
    ASSERT_EQ(braces.size(), 2u);
    OdGePoint2d tip;
    braces[0]->getPointAt(3, tip);
    EXPECT_EQ(tip, OdGePoint2d(50, 8)) << "above: u = 4 at r = 1";
    braces[1]->getPointAt(3, tip);
    EXPECT_EQ(tip, OdGePoint2d(50, 42)) << "below the second";
    EXPECT_EQ(braces[0]->numVerts(), 7u);
    EXPECT_EQ(OdDbEntityPtr(braces[0])->layerId(), annotationLayer());
    ASSERT_TRUE(run("ZOOM W -10,30 110,70\nPNG " + outputDir + "braces.png\n"));
    printf("the braces: %sbraces.png\n", outputDir.c_str());
    clearPrinted();
    ASSERT_TRUE(run("ROVADAD_PARENTHESIS\n0,0\n4,0\n"));
    EXPECT_TRUE(shows("标注起、终点间距太短，不能正确绘制大括号标注!")) << printed();
}

TEST_F(BraceAndArrowCommands, TheRangeDragAnswersMinusFourWhenCancelled) {
    int answer = 0;
    vaelmor::host::addCommand("T_RANGE", "ROVADAD_TESTS", [&] {
        KpEntFrameJig jig(OdGePoint3d(0, 0, 0), odreGetUiBase());
        answer = jig.Run();
    });
    run("T_RANGE\n~5,5\nESC\n");
    EXPECT_EQ(answer, -4);
    run("T_RANGE\n~5,5\n\n");
    EXPECT_EQ(answer, -4);
    run("T_RANGE\n~5,5\n8,6\n");
    EXPECT_EQ(answer, 0);
}

class ArrowCommand : public AnnotationTest {
protected:
    void SetUp() override {
        AnnotationTest::SetUp();
        ASSERT_TRUE(openPalette());
        for (const auto& l : {std::pair<OdGePoint3d, OdGePoint3d>{{0, 0, 0}, {100, 0, 0}},
                              {{50, 40, 0}, {50, 90, 0}}}) {
            OdDbLinePtr line = OdDbLine::createObject();
            line->setStartPoint(l.first);
            line->setEndPoint(l.second);
            add(line.get());
        }
    }
    OdDbObjectId add(OdDbEntity* e) {
        e->setDatabaseDefaults(db);
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return space->appendOdDbEntity(e);
    }
    std::vector<OdDbBlockReferencePtr> arrows() const {
        std::vector<OdDbBlockReferencePtr> out;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            if (OdDbBlockReference* r = OdDbBlockReference::cast(it->entity().get()).get()) out.push_back(r);
        return out;
    }
};

// A range over the middle of a line with no end inside asks for the
// direction; the arrow's y axis then runs from the cursor's side.
TEST_F(ArrowCommand, ARangeOverALinesMiddleAsksForTheDirection) {
    ASSERT_TRUE(run("ROVADAD_ARROW\n40,-10\n60,10\n~90,0\n10,5\n")) << printed();
    const auto a = arrows();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]->position(), OdGePoint3d(50, 0, 0));
    expectTurn(a[0]->rotation(), -kPi / 2, "the cursor on the left: the y axis points right, to the line's end");
    EXPECT_NEAR(a[0]->scaleFactors().sx, 2.5, 1e-12) << "r 1 x the palette's 2.5 / the block's width 1";
    // The arrow points to the side the cursor chose: its tip on the site,
    // its base 3 x 2.5 to the right along the line.
    expectBox(a[0].get(), 50, -1.25, 57.5, 1.25, "pointing left, to the cursor");
    // What the drag showed at the accepted point is the arrow inserted.
    const auto& samples = vaelmor::host::lastDragPreviews();
    ASSERT_FALSE(samples.empty());
    OdGeExtents3d shown;
    for (const auto& p : samples.back()->primitives())
        for (const OdGePoint3d& q : p.points) shown.addPoint(q);
    ASSERT_TRUE(shown.isValidExtents());
    EXPECT_NEAR(shown.minPoint().x, 50, 1e-9);
    EXPECT_NEAR(shown.minPoint().y, -1.25, 1e-9);
    EXPECT_NEAR(shown.maxPoint().x, 57.5, 1e-9);
    EXPECT_NEAR(shown.maxPoint().y, 1.25, 1e-9);
    ASSERT_TRUE(run("ZOOM W 30,-20 70,20\nPNG " + outputDir + "arrow-middle.png\n"));
}

// With another line's end inside, everything is placed at once: the end's
// arrow along its line, the middle's pointing from the line's end to its start.
TEST_F(ArrowCommand, AnEndInsidePlacesEveryArrowAtOnce) {
    ASSERT_TRUE(run("ROVADAD_ARROW\n40,-10\n60,45\n")) << printed();
    const auto a = arrows();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0]->position(), OdGePoint3d(50, 40, 0));
    expectTurn(a[0]->rotation(), 0, "at a start the y axis runs along the line (up)");
    EXPECT_EQ(a[1]->position(), OdGePoint3d(50, 0, 0));
    expectTurn(a[1]->rotation(), kPi / 2, "in the middle it runs against the line (left)");
    // An arrow at a line's start lies on the line with its tip on the start,
    // pointing out of the line; the middle one points to the line's end.
    expectBox(a[0].get(), 48.75, 40, 51.25, 47.5, "on the line, pointing down out of it");
    expectBox(a[1].get(), 42.5, -1.25, 50, 1.25, "pointing right, to the line's end");
    ASSERT_TRUE(run("ZOOM W 20,-20 80,60\nPNG " + outputDir + "arrows.png\n"));
    printf("the arrows: %sarrows.png\n", outputDir.c_str());
    expectDxfClientsRead("arrows.dxf");
}

TEST_F(ArrowCommand, AManyVertexPolylineOnlyCrossedIsRefusedAndNothingElseIsLost) {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->addVertexAt(0, OdGePoint2d(200, -20));
    p->addVertexAt(1, OdGePoint2d(210, 0));
    p->addVertexAt(2, OdGePoint2d(220, -20));
    add(p.get());
    ASSERT_TRUE(run("ROVADAD_ARROW\n195,-10\n225,10\n")) << printed();
    EXPECT_TRUE(shows("您选择的多段线端点数过多,无法在中间部分绘制标注!")) << printed();
    EXPECT_TRUE(arrows().empty());
    clearPrinted();
    ASSERT_TRUE(run("ROVADAD_ARROW\n300,300\n310,310\n")) << printed();
    EXPECT_TRUE(shows("没有选择线!"));
}

TEST_F(ArrowCommand, AMissingLibraryOrAFlatArrowDrawsNothingAndSaysSo) {
    const std::string lib = vaelmor::testing::makeTempDir("lib");
    RovadadGlobals().paths.libPath = (vaelmor::toWindowsPath(lib) + "\\").c_str();
    ASSERT_TRUE(run("ROVADAD_ARROW\n40,-10\n60,10\n")) << printed();
    EXPECT_TRUE(shows("找不到图块库RovaDad.dwg中的箭头图块ARROW!")) << printed();
    EXPECT_TRUE(arrows().empty());
    // A library whose ARROW is a vertical stroke: no width to scale by.
    OdDbDatabasePtr flat = odDbDefaultAppServices()->createDatabase(true);
    {
        OdDbBlockTablePtr blocks = flat->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr arrow = OdDbBlockTableRecord::createObject();
        arrow->setName(OdString("ARROW"));
        blocks->add(arrow);
        OdDbLinePtr stroke = OdDbLine::createObject();
        stroke->setStartPoint(OdGePoint3d(0, 0, 0));
        stroke->setEndPoint(OdGePoint3d(0, -3, 0));
        arrow->appendOdDbEntity(stroke);
    }
    flat->writeFile(OdString((vaelmor::toWindowsPath(lib) + "\\RovaDad.dwg").c_str()));
    clearPrinted();
    ASSERT_TRUE(run("ROVADAD_ARROW\n40,-10\n60,10\n")) << printed();
    EXPECT_TRUE(shows("箭头图块ARROW的宽度为0,不能绘制箭头标注!")) << printed();
    EXPECT_TRUE(arrows().empty());
}

// The tip at the origin, the base 3 along +y: the arrow points along -y.
TEST(ArrowLibrary, TheShippedArrowIsOneWideWithItsTipAtTheOrigin) {
    OdGeExtents3d extents;
    ASSERT_EQ(KpBlock::getBlockExtents(extents, "ARROW",
                                       CString(vaelmor::toWindowsPath(VAELMOR_SHIPPED_ROOT "/Lib/RovaDad.dwg").c_str())),
              eOk);
    EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, 1.0, 1e-12);
    EXPECT_NEAR(extents.minPoint().y, 0.0, 1e-12);
    EXPECT_NEAR(extents.maxPoint().y, 3.0, 1e-12);
}
