// Entities: properties, transformations, extents (texts by the font metric
// model), text alignment, explode of polylines and multiline texts, and
// what they draw.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "OddbTestSupport.h"
#include "RecordingDraw.h"

using namespace oddbtest;

namespace {

void expectBox(const OdGeExtents3d& e, double x0, double y0, double x1, double y1, const std::string& what) {
    EXPECT_NEAR(e.minPoint().x, x0, 1e-9) << what;
    EXPECT_NEAR(e.minPoint().y, y0, 1e-9) << what;
    EXPECT_NEAR(e.maxPoint().x, x1, 1e-9) << what;
    EXPECT_NEAR(e.maxPoint().y, y1, 1e-9) << what;
}

OdGeExtents3d extentsOf(const OdDbEntity* e) {
    OdGeExtents3d ext;
    EXPECT_EQ(e->getGeomExtents(ext), eOk);
    return ext;
}

OdDbTextPtr text(const wchar_t* s, double h, double wf = 1.0) {
    OdDbTextPtr t = OdDbText::createObject();
    t->setTextString(OdString(s));
    t->setHeight(h);
    t->setWidthFactor(wf);
    return t;
}

OdDbPolylinePtr square(double bulgeOfLast) {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->addVertexAt(0, OdGePoint2d(0, 0));
    p->addVertexAt(1, OdGePoint2d(10, 0));
    p->addVertexAt(2, OdGePoint2d(10, 10));
    p->addVertexAt(3, OdGePoint2d(0, 10), bulgeOfLast);
    p->setClosed(true);
    return p;
}

}  // namespace

TEST(Entity, ColourIndexByBlockAndByLayer) {
    OdDbLinePtr line = OdDbLine::createObject();
    EXPECT_EQ(line->colorIndex(), 256);
    EXPECT_TRUE(line->color().isByLayer());
    line->setColorIndex(0);
    EXPECT_TRUE(line->color().isByBlock());
    line->setColorIndex(3);
    EXPECT_EQ(line->colorIndex(), 3);
    EXPECT_EQ(line->setColorIndex(300), eInvalidInput);
    EXPECT_EQ(line->colorIndex(), 3);
    line->setVisibility(OdDb::kInvisible);
    EXPECT_EQ(line->visibility(), OdDb::kInvisible);
    line->highlight(true);
    EXPECT_TRUE(line->isHighlighted());
}

TEST(Entity, TextExtentsFollowTheMetricModel) {
    // "照明AB" is 6 bytes of GBK: 6 x 0.5 x height x width factor wide.
    struct Case {
        const char* what;
        double rotation, oblique, widthFactor;
        double x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"plain", 0.0, 0.0, 1.0, 0, 0, 6, 2},
        {"width factor", 0.0, 0.0, 0.5, 0, 0, 3, 2},
        {"a quarter turn", OdaPI2, 0.0, 1.0, -2, 0, 0, 6},
        {"oblique 45 degrees", 0.0, OdaPI / 4, 1.0, 0, 0, 8, 2},
    };
    for (const Case& c : cases) {
        OdDbTextPtr t = text(L"照明AB", 2.0, c.widthFactor);
        t->setRotation(c.rotation);
        t->setOblique(c.oblique);
        expectBox(extentsOf(t), c.x0, c.y0, c.x1, c.y1, c.what);
    }
    EXPECT_EQ(OdGiTextMetric::byteLength(OdString(L"照明AB")), 6);
    EXPECT_DOUBLE_EQ(OdGiTextMetric::width(OdString(L"中"), 3.5, 0.8), 2.8);
}

TEST(Entity, TextStylesMeasureByTheMetricModel) {
    OdDbDatabasePtr db = newDatabase();
    // As the previews make theirs: fonts, size and width factor set, then loaded.
    OdGiTextStyle preview;
    preview.setFileName(OdString(L"txt.shx"));
    preview.setBigFontFileName(OdString(L"hztxt.shx"));
    preview.setTextSize(3.5);
    preview.setXScale(0.7);
    preview.loadStyleRec(db.get());
    OdGePoint3d lo, hi, end;
    preview.textExtents(OdString(L"照明AB"), lo, hi, &end);
    EXPECT_EQ(lo, OdGePoint3d(0, 0, 0));
    EXPECT_NEAR(hi.x, 6 * 0.5 * 3.5 * 0.7, 1e-12);
    EXPECT_DOUBLE_EQ(hi.y, 3.5);
    EXPECT_NEAR(end.x, hi.x, 1e-12);
    preview.textExtents(OdString(L"照明AB"), lo, hi, nullptr, 2);  // the first two characters
    EXPECT_NEAR(hi.x, 4 * 0.5 * 3.5 * 0.7, 1e-12);
    preview.textExtents(OdString(), lo, hi);
    EXPECT_EQ(hi.x, 0.0);

    // From a record: its fonts, size, width factor and obliquing.
    OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbTextStyleTableRecordPtr hz = OdDbTextStyleTableRecord::createObject();
    hz->setName(OdString(L"HZ"));
    hz->setFileName(OdString(L"txt.shx"));
    hz->setBigFontFileName(OdString(L"hzdx.shx"));
    hz->setTextSize(2.5);
    hz->setXScale(0.8);
    hz->setObliquingAngle(0.25);
    OdDbObjectId hzId = styles->add(hz);
    hz.release();
    styles.release();
    OdGiTextStyle fromRecord;
    giFromDbTextStyle(hzId, fromRecord);
    EXPECT_EQ(fromRecord.bigFontFileName(), OdString(L"hzdx.shx"));
    EXPECT_DOUBLE_EQ(fromRecord.textSize(), 2.5);
    EXPECT_DOUBLE_EQ(fromRecord.xScale(), 0.8);
    EXPECT_DOUBLE_EQ(fromRecord.obliquingAngle(), 0.25);
    fromRecord.textExtents(OdString(L"中"), lo, hi);
    EXPECT_NEAR(hi.x, 2.0, 1e-12);
}

TEST(Entity, AlignedTextsArePlacedFromTheirAlignmentPoint) {
    struct Case {
        const char* what;
        OdDb::TextHorzMode h;
        OdDb::TextVertMode v;
        double px, py;  // the position adjustAlignment gives
    };
    // A text 6 wide and 2 high aligned at (10, 0).
    const Case cases[] = {
        {"right", OdDb::kTextRight, OdDb::kTextBase, 4, 0},
        {"centre", OdDb::kTextCenter, OdDb::kTextBase, 7, 0},
        {"middle", OdDb::kTextMid, OdDb::kTextBase, 7, -1},
        {"centre top", OdDb::kTextCenter, OdDb::kTextTop, 7, -2},
        {"left middle", OdDb::kTextLeft, OdDb::kTextVertMid, 10, -1},
        {"right bottom", OdDb::kTextRight, OdDb::kTextBottom, 4, 0},
        {"left top", OdDb::kTextLeft, OdDb::kTextTop, 10, -2},
        {"left bottom", OdDb::kTextLeft, OdDb::kTextBottom, 10, 0},
        {"centre bottom", OdDb::kTextCenter, OdDb::kTextBottom, 7, 0},
        {"centre middle", OdDb::kTextCenter, OdDb::kTextVertMid, 7, -1},
        {"right middle", OdDb::kTextRight, OdDb::kTextVertMid, 4, -1},
        {"right top", OdDb::kTextRight, OdDb::kTextTop, 4, -2},
    };
    for (const Case& c : cases) {
        OdDbTextPtr t = text(L"照明AB", 2.0);
        t->setHorizontalMode(c.h);
        t->setVerticalMode(c.v);
        t->setAlignmentPoint(OdGePoint3d(10, 0, 0));
        // The box is right before adjustAlignment, too.
        OdGeExtents3d before = extentsOf(t);
        t->adjustAlignment();
        EXPECT_NEAR(t->position().x, c.px, 1e-9) << c.what;
        EXPECT_NEAR(t->position().y, c.py, 1e-9) << c.what;
        expectBox(before, c.px, c.py, c.px + 6, c.py + 2, c.what);
    }
    // Fitted and aligned texts run between the two points.
    OdDbTextPtr fit = text(L"照明AB", 2.0);
    fit->setHorizontalMode(OdDb::kTextFit);
    fit->setPosition(OdGePoint3d(0, 0, 0));
    fit->setAlignmentPoint(OdGePoint3d(12, 0, 0));
    fit->adjustAlignment();
    EXPECT_NEAR(fit->widthFactor(), 2.0, 1e-12);
    EXPECT_NEAR(fit->height(), 2.0, 1e-12);
    OdDbTextPtr aligned = text(L"照明AB", 2.0);
    aligned->setHorizontalMode(OdDb::kTextAlign);
    aligned->setAlignmentPoint(OdGePoint3d(0, 12, 0));
    aligned->adjustAlignment();
    EXPECT_NEAR(aligned->height(), 4.0, 1e-12);
    EXPECT_NEAR(aligned->rotation(), OdaPI2, 1e-12);
}

TEST(Entity, TransformationsOfEachKind) {
    OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0));
    OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane::kYZPlane);  // x -> -x
    OdGeMatrix3d stretch = OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1));

    OdDbArcPtr arc = new OdDbArc(OdGePoint3d(0, 0, 0), 1.0, 0.0, OdaPI2);
    EXPECT_EQ(arc->transformBy(mirror), eOk);
    EXPECT_NEAR(arc->startAngle(), OdaPI2, 1e-12);
    EXPECT_NEAR(arc->endAngle(), OdaPI, 1e-12);
    EXPECT_EQ(arc->normal(), OdGeVector3d::kZAxis);
    expectBox(extentsOf(arc), -1, 0, 0, 1, "mirrored arc");

    OdDbCirclePtr circle = new OdDbCircle(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, 2.0);
    EXPECT_EQ(circle->transformBy(stretch), eCannotScaleNonUniformly);
    EXPECT_DOUBLE_EQ(circle->radius(), 2.0);
    EXPECT_EQ(circle->transformBy(OdGeMatrix3d::scaling(3.0)), eOk);
    EXPECT_DOUBLE_EQ(circle->radius(), 6.0);

    OdDbPolylinePtr pl = square(1.0);
    EXPECT_EQ(pl->transformBy(mirror), eOk);
    EXPECT_DOUBLE_EQ(pl->getBulgeAt(3), -1.0);  // a mirrored arc turns the other way
    OdGeExtents3d mirrored = extentsOf(pl);
    expectBox(mirrored, -10, 0, 5, 10, "mirrored polyline with its half circle");
    EXPECT_EQ(square(1.0)->transformBy(stretch), eCannotScaleNonUniformly);
    EXPECT_EQ(square(0.0)->transformBy(stretch), eOk);

    OdDbTextPtr t = text(L"AB", 1.0);
    EXPECT_EQ(t->transformBy(mirror), eOk);
    expectBox(extentsOf(t), -1, 0, 0, 1, "mirrored text");
    EXPECT_TRUE(t->isMirroredInX());
    EXPECT_FALSE(t->isMirroredInY());

    OdDbLinePtr line = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    OdDbEntityPtr copy;
    EXPECT_EQ(line->getTransformedCopy(move, copy), eOk);
    EXPECT_EQ(OdDbLinePtr(copy)->startPoint(), OdGePoint3d(5, 0, 0));
    EXPECT_EQ(line->startPoint(), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(circle->getTransformedCopy(stretch, copy), eCannotScaleNonUniformly);
    EXPECT_TRUE(copy.isNull());
}

// The box the library's searches and the drawing's extents use is the
// entity's own extents, before and after it moves and changes, whether its
// kind keeps the box once worked out (a polyline, a multiline text, a
// hatch, a dimension) or works it out each time (a line, a text, a circle),
// in a drawing and out of one.
TEST(Entity, TheBoxKeptIsTheExtentsAfterEveryChange) {
    OdDbDatabasePtr db = newDatabase();
    std::vector<std::pair<const char*, OdDbEntityPtr>> kinds;
    kinds.push_back({"line", new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 3, 0))});
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(OdString(L"照明箱"));
    text->setHeight(2.5);
    kinds.push_back({"text", text});
    kinds.push_back({"circle", new OdDbCircle(OdGePoint3d(5, 5, 0), OdGeVector3d::kZAxis, 2.0)});
    OdDbPolylinePtr frame = OdDbPolyline::createObject();
    frame->addVertexAt(0, OdGePoint2d(0, 0), 0.5);
    frame->addVertexAt(1, OdGePoint2d(10, 0));
    frame->addVertexAt(2, OdGePoint2d(10, 6));
    kinds.push_back({"polyline", frame});
    OdDbMTextPtr note = OdDbMText::createObject();
    note->setContents(OdString(L"配电箱\\P照明"));
    note->setTextHeight(3.0);
    kinds.push_back({"multiline text", note});
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 1, 0), 0.5);
    kinds.push_back({"ellipse", ellipse});
    const OdGeMatrix3d moves[] = {OdGeMatrix3d::translation(OdGeVector3d(100, -50, 0)),
                                  OdGeMatrix3d::rotation(0.7, OdGeVector3d::kZAxis, OdGePoint3d(3, 3, 0)),
                                  OdGeMatrix3d::scaling(2.5, OdGePoint3d(0, 0, 0))};
    auto same = [](const OdDbEntity* e, const char* what) {
        OdGeExtents3d kept, own;
        ASSERT_EQ(e->getGeomExtents(own), eOk) << what;
        ASSERT_EQ(e->cachedGeomExtents(kept), eOk) << what;
        EXPECT_TRUE(kept.minPoint().isEqualTo(own.minPoint()) && kept.maxPoint().isEqualTo(own.maxPoint())) << what;
    };
    for (int resident = 0; resident < 2; ++resident) {
        for (auto& [what, e] : kinds) {
            OdDbEntityPtr entity = resident ? OdDbEntity::cast(e->clone().get()) : e;
            if (resident) addToModelSpace(db, entity);
            same(entity.get(), what);
            for (const OdGeMatrix3d& m : moves) {
                ASSERT_EQ(entity->transformBy(m), eOk) << what;
                same(entity.get(), what);
            }
        }
        text->setTextString(OdString(L"照明配电箱"));
        same(text.get(), "text, longer");
        note->setContents(OdString(L"一\\P二\\P三"));
        same(note.get(), "multiline text, more lines");
        frame->setPointAt(2, OdGePoint2d(40, 30));
        same(frame.get(), "polyline, a vertex moved");
    }
}

TEST(Entity, PolylineSegmentsExtentsAndExplode) {
    // A square whose last side bulges out into a half circle to the left.
    OdDbPolylinePtr pl = square(1.0);
    expectBox(extentsOf(pl), -5, 0, 10, 10, "bulged square");
    double area = 0.0;
    pl->getArea(area);
    EXPECT_NEAR(area, 100.0 + OdaPI * 25.0 / 2.0, 1e-9);
    OdGePoint3d mid;
    pl->getPointAtParam(3.5, mid);
    EXPECT_NEAR(mid.x, -5.0, 1e-9);
    EXPECT_NEAR(mid.y, 5.0, 1e-9);
    pl->setColorIndex(4);
    OdRxObjectPtrArray pieces;
    EXPECT_EQ(pl->explode(pieces), eOk);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_FALSE(OdDbLine::cast(pieces[0].get()).isNull());
    OdDbArcPtr arc = OdDbArc::cast(pieces[3].get());
    ASSERT_FALSE(arc.isNull());
    EXPECT_NEAR(arc->radius(), 5.0, 1e-9);
    EXPECT_EQ(arc->center(), OdGePoint3d(0, 5, 0));
    EXPECT_EQ(arc->colorIndex(), 4);
    OdGePoint3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    EXPECT_TRUE(s.isEqualTo(OdGePoint3d(0, 10, 0), OdGeTol(1e-9)));
    EXPECT_TRUE(e.isEqualTo(OdGePoint3d(0, 0, 0), OdGeTol(1e-9)));
    EXPECT_EQ(OdDbLine::createObject()->explode(pieces), eNotApplicable);
}

TEST(Entity, MultilineTextLinesAndBox) {
    OdDbMTextPtr m = OdDbMText::createObject();
    m->setContents(OdString(L"{\\fSimSun|b0;照明}系统\\P\\H2.5;AB\\PC"));
    m->setTextHeight(3.0);
    m->setLocation(OdGePoint3d(0, 0, 0));
    m->setAttachment(OdDb::kTopLeft);
    EXPECT_EQ(m->text(), OdString(L"照明系统\r\nAB\r\nC"));
    // Widest line 8 bytes: 12 wide; three lines: 3 + 2 x 5 high.
    EXPECT_NEAR(m->actualWidth(), 12.0, 1e-9);
    EXPECT_NEAR(m->actualHeight(), 13.0, 1e-9);
    expectBox(extentsOf(m), 0, -13, 12, 0, "top left");
    m->setAttachment(OdDb::kMiddleCenter);
    expectBox(extentsOf(m), -6, -6.5, 6, 6.5, "middle centre");
    OdRxObjectPtrArray pieces;
    m->explode(pieces);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(OdDbTextPtr(pieces[1])->textString(), OdString(L"AB"));
}

TEST(Entity, WhatEntitiesDraw) {
    RecordingDraw wd;
    OdDbSolidPtr solid = new OdDbSolid(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
    solid->worldDraw(&wd);
    ASSERT_EQ(wd.primitives.size(), 1u);
    EXPECT_EQ(wd.primitives[0].kind, "polygon");
    EXPECT_EQ(wd.primitives[0].fill, kOdGiFillAlways);
    // Corners go round in the order 0, 1, 3, 2.
    EXPECT_EQ(wd.primitives[0].points[2], OdGePoint3d(1, 1, 0));
    EXPECT_EQ(wd.fillType(), kOdGiFillNever);  // the fill is put back

    wd.primitives.clear();
    OdDbTextPtr t = text(L"灯", 2.0);
    t->setHorizontalMode(OdDb::kTextRight);
    t->setAlignmentPoint(OdGePoint3d(10, 0, 0));
    t->worldDraw(&wd);
    ASSERT_EQ(wd.primitives.size(), 1u);
    EXPECT_EQ(wd.primitives[0].kind, "text");
    EXPECT_EQ(wd.primitives[0].points[0], OdGePoint3d(8, 0, 0));
    EXPECT_EQ(wd.primitives[0].text, OdString(L"灯"));

    wd.primitives.clear();
    square(1.0)->worldDraw(&wd);
    ASSERT_EQ(wd.primitives.size(), 2u);
    EXPECT_EQ(wd.primitives[0].kind, "polyline");
    EXPECT_EQ(wd.primitives[0].points.size(), 4u);
    EXPECT_EQ(wd.primitives[1].kind, "arc");
    EXPECT_TRUE(wd.primitives[1].points[1].isEqualTo(OdGePoint3d(-5, 5, 0), OdGeTol(1e-9)));
}

// A coordinate, height or size that is no finite number is refused where it
// is set (eInvalidInput), and the entity keeps what it had: the writer
// could only put 0 in its place, and a text 0 high or a point at the
// origin would hide the fault that made it.
TEST(Entity, SettersRefuseNumbersThatAreNotFinite) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const OdGePoint3d badPoint(1.0, inf, 0.0), nanPoint(nan, 0.0, 0.0);
    auto refused = [](const std::function<void()>& set) {
        try {
            set();
        } catch (const OdError& e) {
            return e.code() == eInvalidInput;
        }
        return false;
    };
    OdDbTextPtr t = text(L"A", 2.5);
    EXPECT_TRUE(refused([&] { t->setHeight(inf); }));
    EXPECT_TRUE(refused([&] { t->setHeight(nan); }));
    EXPECT_TRUE(refused([&] { t->setWidthFactor(nan); }));
    EXPECT_TRUE(refused([&] { t->setPosition(badPoint); }));
    EXPECT_TRUE(refused([&] { t->setAlignmentPoint(nanPoint); }));
    EXPECT_DOUBLE_EQ(t->height(), 2.5);
    OdDbMTextPtr m = OdDbMText::createObject();
    EXPECT_TRUE(refused([&] { m->setTextHeight(inf); }));
    EXPECT_TRUE(refused([&] { m->setWidth(nan); }));
    EXPECT_TRUE(refused([&] { m->setLocation(badPoint); }));
    OdDbPointPtr point = OdDbPoint::createObject();
    EXPECT_TRUE(refused([&] { point->setPosition(nanPoint); }));
    OdDbLinePtr line = OdDbLine::createObject();
    EXPECT_TRUE(refused([&] { line->setStartPoint(badPoint); }));
    EXPECT_TRUE(refused([&] { line->setEndPoint(nanPoint); }));
    OdDbCirclePtr circle = OdDbCircle::createObject();
    EXPECT_TRUE(refused([&] { circle->setCenter(badPoint); }));
    EXPECT_TRUE(refused([&] { circle->setRadius(inf); }));
    OdDbArcPtr arc = OdDbArc::createObject();
    EXPECT_TRUE(refused([&] { arc->setCenter(nanPoint); }));
    OdDbPolylinePtr p = square(0.0);
    EXPECT_TRUE(refused([&] { p->addVertexAt(0, OdGePoint2d(inf, 0)); }));
    EXPECT_TRUE(refused([&] { p->setPointAt(1, OdGePoint2d(0, nan)); }));
    EXPECT_EQ(p->numVerts(), 4u);
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    EXPECT_EQ(ref->setPosition(badPoint), eInvalidInput);
    EXPECT_EQ(ref->setScaleFactors(OdGeScale3d(inf, 1, 1)), eInvalidInput);
    // Finite values, however large, are taken.
    t->setHeight(1e12);
    EXPECT_DOUBLE_EQ(t->height(), 1e12);
    EXPECT_EQ(ref->setPosition(OdGePoint3d(-1e9, 2e9, 0)), eOk);

    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdResBufPtr pdsize = OdResBuf::newRb(40, inf);
    EXPECT_TRUE(refused([&] { db->setSysVar(OdString(L"PDSIZE"), pdsize.get()); }));
}
