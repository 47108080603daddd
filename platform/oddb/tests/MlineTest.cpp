// Multilines and their styles: the elements laid out by justification and
// scale, mitres, caps and fill, closest points, mirroring, degenerate
// multilines, copies into other drawings and DXF.
#include <gtest/gtest.h>

#include <algorithm>

#include "OddbTestSupport.h"
#include "RecordingDraw.h"
#include "vaelmor/codepage.h"

using namespace oddbtest;

namespace {

// Builds small multilines with known corners and checks what the library makes of them, mostly by
// exploding them and comparing the lines with expected coordinates. lShape gives the usual
// three-vertex path, linesOf keeps only the lines of an exploded array, and expectSegments
// compares them whatever their order. A custom style goes through addStyle first, because a
// multiline takes its style by object id. Drawing is checked by handing worldDraw a RecordingDraw,
// and files by auditing the DXF and, in one test, reading it back.
typedef std::vector<std::pair<OdGePoint3d, OdGePoint3d>> Segments;

// The path turns left by a right angle at (100,0), so its left side is the inside of the bend. The
// style is left unset for the caller.
OdDbMlinePtr lShape(Mline::MlineJustification j, double scale) {
    OdDbMlinePtr m = OdDbMline::createObject();
    m->setJustification(j);
    m->setScale(scale);
    m->appendSeg(OdGePoint3d(0, 0, 0));
    m->appendSeg(OdGePoint3d(100, 0, 0));
    m->appendSeg(OdGePoint3d(100, 50, 0));
    return m;
}

Segments linesOf(const OdRxObjectPtrArray& pieces) {
    Segments out;
    // The smart pointer that cast returns is gone before l is used; l stays valid because pieces
    // still holds the object.
    for (const auto& p : pieces)
        if (OdDbLine* l = OdDbLine::cast(p.get()).get()) out.push_back({l->startPoint(), l->endPoint()});
    return out;
}

// The sizes are compared first, so a surplus line fails as well as a missing one. A line may run
// either way, since only its place matters.
void expectSegments(const Segments& got, const Segments& expected, const std::string& what) {
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (const auto& e : expected) {
        bool found = std::any_of(got.begin(), got.end(), [&](const auto& g) {
            OdGeTol tol(1e-9);
            return (g.first.isEqualTo(e.first, tol) && g.second.isEqualTo(e.second, tol)) ||
                   (g.first.isEqualTo(e.second, tol) && g.second.isEqualTo(e.first, tol));
        });
        EXPECT_TRUE(found) << what << ": no line from (" << e.first.x << "," << e.first.y << ") to (" << e.second.x
                           << "," << e.second.y << ")";
    }
}

// The id that setAt gives is what setStyle needs. Dictionary key and style name are made from the
// same text, so that they agree.
OdDbObjectId addStyle(OdDbDatabase* db, const wchar_t* name, OdDbMlineStylePtr style) {
    OdDbDictionaryPtr dict = db->getMLStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    style->setName(OdString(name));
    return dict->setAt(OdString(name), style);
}

}  // namespace

TEST(Mline, TheDrawingKeepsStandardInItsStyleDictionary) {
    OdDbDatabasePtr db = newDatabase();
    // This has to come before the call with true, which makes the dictionary; until then the id is
    // null.
    EXPECT_TRUE(db->getMLStyleDictionaryId(false).isNull());
    OdDbDictionaryPtr dict = db->getMLStyleDictionaryId(true).safeOpenObject();
    OdDbMlineStylePtr standard = dict->getAt(OdString(L"Standard"), OdDb::kForRead);
    ASSERT_FALSE(standard.isNull());
    EXPECT_EQ(standard->name(), OdString(L"Standard"));
    ASSERT_EQ(standard->numElements(), 2);
    double offset;
    OdCmColor color;
    OdDbObjectId lt;
    standard->getElementAt(1, offset, color, lt);
    EXPECT_EQ(offset, -0.5);
    EXPECT_TRUE(color.isByLayer());
    EXPECT_EQ(standard->getElementAt(2, offset, color, lt), eInvalidIndex);
    // A multiline appended without a style takes "Standard".
    OdDbObjectId id = addToModelSpace(db, lShape(Mline::kZero, 1.0));
    EXPECT_EQ(OdDbMlinePtr(id.safeOpenObject())->style(), standard->objectId());
}

// kZero keeps the vertices midway, with the elements 10 to either side; kTop puts the upper
// element on the vertices and the other 20 to the right; kBottom puts the lower one there and the
// other 20 to the left. At the corner a line ends where its two offset lines meet: y = 10 and x =
// 100 - 10 give (90,10).
TEST(Mline, ElementsLieWhereJustificationAndScalePutThem) {
    struct Case {
        Mline::MlineJustification justification;
        Segments lines;
    };
    // Standard (+0.5 and -0.5) at scale 20 along (0,0) (100,0) (100,50):
    // the left element is mitred into the corner, the right one around it.
    const Case cases[] = {
        {Mline::kZero,
         {{{0, 10, 0}, {90, 10, 0}}, {{90, 10, 0}, {90, 50, 0}}, {{0, -10, 0}, {110, -10, 0}}, {{110, -10, 0}, {110, 50, 0}}}},
        {Mline::kTop,
         {{{0, 0, 0}, {100, 0, 0}}, {{100, 0, 0}, {100, 50, 0}}, {{0, -20, 0}, {120, -20, 0}}, {{120, -20, 0}, {120, 50, 0}}}},
        {Mline::kBottom,
         {{{0, 20, 0}, {80, 20, 0}}, {{80, 20, 0}, {80, 50, 0}}, {{0, 0, 0}, {100, 0, 0}}, {{100, 0, 0}, {100, 50, 0}}}},
    };
    for (const Case& c : cases) {
        OdDbMlinePtr m = lShape(c.justification, 20.0);
        OdRxObjectPtrArray pieces;
        ASSERT_EQ(m->explode(pieces), eOk);
        expectSegments(linesOf(pieces), c.lines, "justification " + std::to_string(c.justification));
    }
    OdDbMlinePtr m = lShape(Mline::kZero, 20.0);
    // Vertex 1 is the corner. Its axis is the direction of the segment leaving it, and its mitre
    // halves the bend: the left sides of the two segments, (0,1) and (-1,0), add up to (-1,1),
    // brought to unit length.
    EXPECT_TRUE(m->axisAt(1).isEqualTo(OdGeVector3d(0, 1, 0)));
    EXPECT_TRUE(m->miterAt(1).isEqualTo(OdGeVector3d(-1, 1, 0).normal()));
    OdGePlane plane;
    OdDb::Planarity planarity;
    EXPECT_EQ(m->getPlane(plane, planarity), eOk);
    EXPECT_EQ(planarity, OdDb::kPlanar);
}

TEST(Mline, StyleCapsMitresAndFillShowInExplodeAndDrawing) {
    OdDbDatabasePtr db = newDatabase();
    OdDbMlineStylePtr s = OdDbMlineStyle::createObject();
    // Elements are sorted from the largest offset down, whatever the order of adding: 1.0, 0.0,
    // -1.0. The 0.0 added last therefore gets index 1.
    s->addElement(-1.0, OdCmColor::fromIndex(1), OdDbObjectId());
    s->addElement(1.0, OdCmColor::fromIndex(3), OdDbObjectId());
    EXPECT_EQ(s->addElement(0.0, OdCmColor(), db->getLinetypeContinuousId()), 1);  // kept in offset order
    s->setFilled(true);
    s->setStartSquareCap(true);
    s->setEndRoundCap(true);
    s->setShowMiters(true);
    OdDbObjectId style = addStyle(db, L"墙线", s);
    OdDbMlinePtr m = lShape(Mline::kZero, 10.0);
    m->setStyle(style);
    addToModelSpace(db, m);

    OdRxObjectPtrArray pieces;
    ASSERT_EQ(m->explode(pieces), eOk);
    // 3 elements x 2 segments, the mitre at the corner, the start cap.
    EXPECT_EQ(linesOf(pieces).size(), 3u * 2 + 1 + 1);
    // The round end cap is the only arc expected. It spans the outer elements at +10 and -10,
    // hence radius 10, and a quarter turn past its start angle is the middle of the half circle,
    // (100, 50 + 10).
    OdDbArcPtr cap;
    for (const auto& p : pieces)
        if (p->isKindOf(OdDbArc::desc())) cap = OdDbArc::cast(p.get());
    ASSERT_FALSE(cap.isNull());
    EXPECT_TRUE(cap->center().isEqualTo(OdGePoint3d(100, 50, 0)));
    EXPECT_NEAR(cap->radius(), 10.0, 1e-9);
    OdGePoint3d top;
    cap->getPointAtParam(cap->startAngle() + OdaPI2, top);
    EXPECT_TRUE(top.isEqualTo(OdGePoint3d(100, 60, 0), OdGeTol(1e-9)));  // bulging away from the end
    EXPECT_EQ(OdDbLine::cast(pieces[0].get())->colorIndex(), 3);  // the largest offset comes first

    // Suppressing wins over the style, which still asks for both caps. The mitre is no cap and
    // stays, so 7 pieces remain.
    m->setSupressStartCaps(true);
    m->setSupressEndCaps(true);
    pieces.clear();
    m->explode(pieces);
    EXPECT_EQ(pieces.size(), 3u * 2 + 1);

    RecordingDraw draw;
    m->worldDraw(&draw);
    int filled = 0;
    for (const auto& p : draw.primitives)
        if (p.kind == "polygon" && p.fill == kOdGiFillAlways) ++filled;
    EXPECT_EQ(filled, 2);  // the band of each segment
}

TEST(Mline, ClosedMultilineIsMitredAllRound) {
    OdDbMlinePtr m = OdDbMline::createObject();
    m->setJustification(Mline::kZero);
    for (auto p : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0), OdGePoint3d(0, 10, 0)})
        m->appendSeg(p);
    m->setClosedMline(true);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(m->explode(pieces), eOk);
    expectSegments(linesOf(pieces),
                   {{{0.5, 0.5, 0}, {9.5, 0.5, 0}}, {{9.5, 0.5, 0}, {9.5, 9.5, 0}}, {{9.5, 9.5, 0}, {0.5, 9.5, 0}},
                    {{0.5, 9.5, 0}, {0.5, 0.5, 0}}, {{-0.5, -0.5, 0}, {10.5, -0.5, 0}}, {{10.5, -0.5, 0}, {10.5, 10.5, 0}},
                    {{10.5, 10.5, 0}, {-0.5, 10.5, 0}}, {{-0.5, 10.5, 0}, {-0.5, -0.5, 0}}},
                   "closed");
}

TEST(Mline, ClosestPointIsOnTheExplodedLines) {
    OdDbMlinePtr m = lShape(Mline::kZero, 20.0);
    struct Case {
        OdGePoint3d given;
        bool extend;
        OdGePoint3d expected;
    };
    // The point must land on an element, not on the path of the vertices: (50,-3) is 3 from that
    // path, but goes to the right element, 7 away, as the left one is 13 away. With extend the
    // lines run on past their ends, so (-30,10.5) drops straight to y = 10, and (90,80) already
    // lies on the left element's line x = 90.
    const Case cases[] = {
        {{50, 12, 0}, false, {50, 10, 0}},
        {{50, -3, 0}, false, {50, -10, 0}},
        {{-30, 10.5, 0}, false, {0, 10, 0}},
        {{-30, 10.5, 0}, true, {-30, 10, 0}},
        {{90, 80, 0}, true, {90, 80, 0}},
    };
    for (const Case& c : cases) {
        OdGePoint3d p;
        ASSERT_EQ(m->getClosestPointTo(c.given, p, c.extend), eOk);
        EXPECT_TRUE(p.isEqualTo(c.expected, OdGeTol(1e-9))) << c.given.x << "," << c.given.y << " -> " << p.x << ","
                                                             << p.y;
    }
}

// A mirror swaps left and right of the path. With kTop the second element lies on one side only,
// so moving the vertices alone would leave it on the wrong side.
TEST(Mline, MirroredMultilineIsTheMirrorImage) {
    OdDbMlinePtr m = lShape(Mline::kTop, 20.0);
    OdRxObjectPtrArray before;
    m->explode(before);
    OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0));
    Segments expected;
    for (const auto& s : linesOf(before)) expected.push_back({mirror * s.first, mirror * s.second});
    ASSERT_EQ(m->transformBy(mirror), eOk);
    OdRxObjectPtrArray after;
    m->explode(after);
    expectSegments(linesOf(after), expected, "mirrored");
    // A scaling scales the elements' spacing too.
    ASSERT_EQ(m->transformBy(OdGeMatrix3d::scaling(0.5)), eOk);
    EXPECT_DOUBLE_EQ(m->scale(), 10.0);
}

// A single point is enough for extents, but exploding, drawing and finding a closest point need a
// segment with length. Three equal vertices therefore fail like one, while (0,0), (0,0), (10,0)
// works through its second segment. The closest point is expected to give the same result as
// explode.
TEST(Mline, EmptyAndDegenerateMultilinesFailWithoutCrashing) {
    struct Case {
        const char* what;
        std::vector<OdGePoint3d> vertices;
        OdResult explode;
        OdResult extents;
    };
    const Case cases[] = {
        {"no vertex", {}, eDegenerateGeometry, eInvalidExtents},
        {"one vertex", {{1, 1, 0}}, eDegenerateGeometry, eOk},
        {"coincident vertices", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, eDegenerateGeometry, eOk},
        {"a repeated vertex", {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}}, eOk, eOk},
    };
    OdDbDatabasePtr db = newDatabase();
    for (const Case& c : cases) {
        OdDbMlinePtr m = OdDbMline::createObject();
        for (const auto& v : c.vertices) m->appendSeg(v);
        OdRxObjectPtrArray pieces;
        EXPECT_EQ(m->explode(pieces), c.explode) << c.what;
        OdGeExtents3d ext;
        EXPECT_EQ(m->getGeomExtents(ext), c.extents) << c.what;
        OdGePoint3d p;
        EXPECT_EQ(m->getClosestPointTo(OdGePoint3d(5, 5, 0), p, false), c.explode) << c.what;
        RecordingDraw draw;
        m->worldDraw(&draw);
        EXPECT_EQ(draw.primitives.empty(), c.explode != eOk) << c.what;
        addToModelSpace(db, m);
    }
    OdGePoint3d last;
    OdDbMlinePtr none = OdDbMline::createObject();
    EXPECT_EQ(none->removeLastSeg(last), eInvalidIndex);
    EXPECT_EQ(none->moveVertexAt(0, last), eInvalidIndex);
    std::string path = tempPath("degenerate.dxf");
    db->writeFile(windowsPath(path));
    ODDB_EXPECT_AUDIT(path);
}

// Only the multiline's id is given to wblock, so the style has to come along through the
// reference, as an object of the new drawing.
TEST(Mline, CopiedIntoAnotherDrawingItBringsItsStyle) {
    OdDbDatabasePtr db = newDatabase();
    OdDbMlineStylePtr s = OdDbMlineStyle::createObject();
    s->addElement(2.0, OdCmColor(), OdDbObjectId());
    s->addElement(-2.0, OdCmColor(), OdDbObjectId());
    OdDbMlinePtr m = lShape(Mline::kZero, 1.0);
    m->setStyle(addStyle(db, L"WALL", s));
    OdDbObjectId id = addToModelSpace(db, m);
    m.release();
    OdDbDatabasePtr other = db->wblock(OdDbObjectIdArray{id}, OdGePoint3d::kOrigin);
    OdDbMlinePtr copy = firstOfKind(other, OdDbMline::desc());
    ASSERT_FALSE(copy.isNull());
    OdDbMlineStylePtr cs = copy->style().safeOpenObject();
    EXPECT_EQ(cs->database(), other.get());
    EXPECT_EQ(cs->name(), OdString(L"WALL"));
    EXPECT_EQ(cs->numElements(), 2);
}

TEST(MlineDxf, MultilinesAndStylesComeBack) {
    OdDbDatabasePtr db = newDatabase();
    OdDbMlineStylePtr s = OdDbMlineStyle::createObject();
    s->setDescription(OdString(L"二四墙"));
    s->addElement(120.0, OdCmColor::fromIndex(1), db->getLinetypeContinuousId());
    s->addElement(-120.0, OdCmColor::fromIndex(5), OdDbObjectId());
    s->setFilled(true);
    s->setEndSquareCap(true);
    OdDbObjectId style = addStyle(db, L"墙240", s);
    s.release();
    OdDbMlinePtr m = lShape(Mline::kBottom, 1.0);
    m->setStyle(style);
    m->setClosedMline(true);
    OdDbObjectId id = addToModelSpace(db, m);
    OdRxObjectPtrArray before;
    m->explode(before);
    m.release();
    addToModelSpace(db, lShape(Mline::kTop, 20.0));

    std::string path = tempPath("mlines.dxf");
    db->writeFile(windowsPath(path));
    ODDB_EXPECT_AUDIT(path);
    OdDbDatabasePtr back = odDbDefaultAppServices()->readFile(windowsPath(path));
    EXPECT_TRUE(back->readWarnings().isEmpty());
    // Object ids belong to one database, but the handle is kept in the file, so it finds the same
    // entity in the drawing read back.
    OdDbMlinePtr m2 = back->getOdDbObjectId(id.getHandle()).safeOpenObject();
    EXPECT_EQ(m2->numVertices(), 3);
    EXPECT_TRUE(m2->closedMline());
    EXPECT_EQ(m2->justification(), Mline::kBottom);
    OdDbMlineStylePtr s2 = m2->style().safeOpenObject();
    EXPECT_EQ(s2->name(), OdString(L"墙240"));
    EXPECT_EQ(s2->description(), OdString(L"二四墙"));
    EXPECT_TRUE(s2->filled());
    EXPECT_TRUE(s2->endSquareCap());
    double offset;
    OdCmColor color;
    OdDbObjectId lt;
    s2->getElementAt(0, offset, color, lt);
    EXPECT_EQ(offset, 120.0);
    EXPECT_EQ(color.colorIndex(), 1);
    EXPECT_EQ(lt, back->getLinetypeContinuousId());
    OdRxObjectPtrArray after;
    ASSERT_EQ(m2->explode(after), eOk);
    expectSegments(linesOf(after), linesOf(before), "read back");

    // ezdxf reads the elements where they are drawn.
    std::string out;
    // The first MLINE is the closed one, because it was appended first. At a right angle an
    // element 240 off the path lies 240 * sqrt(2) = 339.411 along the mitre. When runEzdxf gives
    // false it has already marked the test, and there is no output to compare.
    if (runEzdxf("import ezdxf\n"
                 "doc = ezdxf.readfile('" + path + "')\n"
                 "m = [e for e in doc.modelspace() if e.dxftype() == 'MLINE'][0]\n"
                 "print(m.dxf.style_name, len(m.vertices), round(m.vertices[1].line_params[0][0], 3))\n",
                 &out)) {
        // The outer element is 240 off the vertices, mitred at a right angle.
        EXPECT_EQ(out, vaelmor::gbkToUtf8("墙240 3 339.411\n"));
    }
}
