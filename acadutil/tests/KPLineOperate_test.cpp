// KPLineOperate's break lines, run by the host's script as a user draws
// them: the pick, the drag with its preview, the snap of the end and the
// splits, on a line, an arc, a circle and polyline segments; the splits
// themselves checked against the curve they came from by sample points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KPBreakLineJig.h"
#include "KPLineOperate.h"
#include "acadutil_fixture.h"
#include "vaelmor/host.h"
#include "vaelmor/codepage.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/paths.h"
#include "vaelmor/recording_world_draw.h"
#include "vaelmor/testing.h"

using namespace acadutiltest;

// The tests split curves and convert points without the drag.
class KPLineOperateTestAccess {
public:
    static int split(AcDbObjectIdArray& ids, AcDbObjectId curveId, const AcGePoint3d& point) {
        AcDbEntity* entity = nullptr;
        EXPECT_EQ(acdbOpenObject(entity, curveId, AcDb::kForRead), Acad::eOk);
        int result = KPLineOperate::SplitCurveAt(entity, point, ids, 0.0);
        acdbClose(entity);
        return result;
    }
    static int wcsToEcs(const AcGePoint3d& in, AcGePoint3d& out, const AcGeVector3d& normal) {
        return KPLineOperate::WcsToEcs(in, out, normal, 0);
    }
};

namespace {

const double kPi = 3.141592653589793;

bool near(const AcGePoint3d& a, const AcGePoint3d& b, double tolerance = 1e-6) { return a.distanceTo(b) < tolerance; }

std::string text(const AcGePoint3d& p) {
    char out[64];
    std::snprintf(out, sizeof out, "%.9g,%.9g", p.x, p.y);
    return out;
}

int liveEntities(AcDbDatabase* db) {
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->getModelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
    int n = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ++n;
    acdbClose(space);
    return n;
}

// The entity of the id as the caller's, read-only, closed with the holder.
template <class T>
struct Opened {
    T* object = nullptr;
    explicit Opened(AcDbObjectId id) {
        AcDbObject* o = nullptr;
        if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return;
        object = T::cast(o).get();
        if (!object) acdbClose(o);
    }
    ~Opened() {
        if (object) acdbClose(object);
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    T* operator->() const { return object; }
    explicit operator bool() const { return object != nullptr; }
};

// Points spread along a curve, ends included.
std::vector<AcGePoint3d> samples(const AcDbCurve* curve, int count = 24) {
    std::vector<AcGePoint3d> points;
    double start = 0, end = 0;
    curve->getStartParam(start);
    curve->getEndParam(end);
    for (int i = 0; i <= count; ++i) {
        AcGePoint3d p;
        if (curve->getPointAtParam(start + (end - start) * i / count, p) == eOk) points.push_back(p);
    }
    return points;
}

// Every sample point of the piece lies on the curve.
void expectOn(const AcDbCurve* original, AcDbObjectId pieceId, const char* what) {
    Opened<AcDbCurve> piece(pieceId);
    ASSERT_TRUE(piece) << what;
    for (const AcGePoint3d& p : samples(piece.object)) {
        AcGePoint3d closest;
        ASSERT_EQ(original->getClosestPointTo(p, closest, false), eOk);
        EXPECT_LT(closest.distanceTo(p), 1e-6) << what << ": " << text(p);
    }
}

double lengthOf(const AcDbCurve* curve) {
    double end = 0, length = 0;
    curve->getEndParam(end);
    curve->getDistAtParam(end, length);
    return length;
}

struct BreakLine {
    int result = -1;
    AcDbObjectIdArray startIds, endIds;
    AcDbObjectId lineId;
    AcGePoint3d startPt{7, 7, 7}, endPt{7, 7, 7};
};

struct Flags {
    int breakStart = 0, breakEnd = 0, snapEnd = 0;
    const char* layer = "";
};

// The drawing:
//   line    (20,20)-(220,20), layer "电气-线", colour 3
//   circle  centre (200,150), radius 30, colour 5
//   arc     centre (100,150), radius 40, from 0 to a quarter turn
//   open    polyline (20,260) - (100,260), then a half circle bulging down
//           (bulge 1, through (140,220)) to (180,260); widths 0.5/0.5, 1/2
//   closed  polyline (250,20) (330,20) (330,80) (250,80)
class BreakLines : public HostSession {
protected:
    AcDbObjectId layer, lineId, circleId, arcId, openId, closedId;

    void SetUp() override {
        HostSession::SetUp();
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(acdbGetLayerTable(db, layers, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord;
        acdbSetName(record, "电气-线");
        ASSERT_EQ(acdbTableAdd(layers, record, &layer), Acad::eOk);
        acdbClose(record);
        acdbClose(layers);

        auto* l = line(20, 20, 220, 20);
        lineId = addToModelSpace(db, l);
        {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, lineId, AcDb::kForWrite), Acad::eOk);
            e->setLayer(layer);
            e->setColorIndex(3);
            acdbClose(e);
        }
        auto* c = circle(200, 150, 30);
        c->setColorIndex(5);
        circleId = addToModelSpace(db, c);
        arcId = addToModelSpace(db, new AcDbArc(AcGePoint3d(100, 150, 0), 40, 0, kPi / 2));
        openId = addToModelSpace(db, openPolyline());
        auto* r = new AcDbPolyline;
        const double corners[4][2] = {{250, 20}, {330, 20}, {330, 80}, {250, 80}};
        for (unsigned i = 0; i < 4; ++i) r->addVertexAt(i, AcGePoint2d(corners[i][0], corners[i][1]));
        r->setClosed(true);
        closedId = addToModelSpace(db, r);
        vaelmor::host::runScript("_.zoom W 0,0 400,300\n");
    }

    static AcDbPolyline* openPolyline() {
        auto* p = new AcDbPolyline;
        p->addVertexAt(0, AcGePoint2d(20, 260), 0.0, 0.5, 0.5);
        p->addVertexAt(1, AcGePoint2d(100, 260), 1.0, 1.0, 2.0);
        p->addVertexAt(2, AcGePoint2d(180, 260), 0.0, 0.0, 0.0);
        return p;
    }

    BreakLine run(const std::string& answers, Flags flags = {}, resbuf* filter = nullptr) {
        BreakLine b;
        vaelmor::host::addCommand("T_BREAK", "KPLINETEST", [&] {
            b.result = KPLineOperate::drawVBreakLine(b.startIds, b.endIds, b.lineId, b.startPt, b.endPt,
                                                     flags.breakStart, flags.breakEnd, flags.snapEnd, flags.layer,
                                                     filter);
        });
        vaelmor::host::clearTranscript();
        vaelmor::host::runScript("T_BREAK\n" + answers);
        return b;
    }

    // The break line runs from the foot to the end: a line, or a
    // two-vertex polyline with the widths.
    void expectBreakLine(const BreakLine& b, bool polyline, double startWidth = 0, double endWidth = 0) {
        ASSERT_EQ(b.result, 1);
        if (polyline) {
            Opened<AcDbPolyline> p(b.lineId);
            ASSERT_TRUE(p);
            ASSERT_EQ(p->numVerts(), 2u);
            AcGePoint3d a, z;
            p->getPointAt(0, a);
            p->getPointAt(1, z);
            EXPECT_TRUE(near(a, b.startPt));
            EXPECT_TRUE(near(z, b.endPt));
            for (unsigned v = 0; v < 2; ++v) {
                double s = 0, e = 0;
                p->getWidthsAt(v, s, e);
                EXPECT_DOUBLE_EQ(s, startWidth);
                EXPECT_DOUBLE_EQ(e, endWidth);
            }
        } else {
            Opened<AcDbLine> l(b.lineId);
            ASSERT_TRUE(l);
            EXPECT_TRUE(near(l->startPoint(), b.startPt));
            EXPECT_TRUE(near(l->endPoint(), b.endPt));
        }
    }

    std::string printed() const { return vaelmor::host::transcript(); }
};

const std::string kNotACurve = vaelmor::gbkToUtf8("请选择一条曲线!");
const std::string kOtherLayer = vaelmor::gbkToUtf8("请选择给定层上的线段!");
const std::string kNotHandled = vaelmor::gbkToUtf8("请选择直线，圆，弧或者复合线!");

}  // namespace

// ---- Each kind of curve, with each combination of the flags

TEST_F(BreakLines, EveryCurveWithEveryCombinationOfBreakStartSnapEndAndBreakEnd) {
    struct Curve {
        const char* what;
        const char* pick;
        const char* click;
        AcGePoint3d foot;        // for the click, or for the snapped end
        bool polyline;
        bool splits;             // the picked curve is split (not a circle)
    };
    const Curve curves[] = {
        {"a line", "60,20", "120,119.5", {120, 20, 0}, false, true},
        {"an arc", "128.2843,178.2843", "148,214", {124, 182, 0}, false, true},
        {"a circle", "230,150", "240,180", {224, 168, 0}, false, false},
        {"a polyline segment", "60,260", "60.5,289.5", {60.5, 260, 0}, true, true},
    };
    struct Combination {
        int breakStart, snapEnd, breakEnd;
    };
    const Combination combinations[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    for (const Curve& c : curves) {
        for (const Combination& k : combinations) {
            SCOPED_TRACE(std::string(c.what) + " start " + std::to_string(k.breakStart) + " snap " +
                         std::to_string(k.snapEnd) + " end " + std::to_string(k.breakEnd));
            // A fresh drawing for each run.
            TearDown();
            SetUp();
            const AcDbObjectId picked = std::string(c.what) == "a line"     ? lineId
                                        : std::string(c.what) == "an arc"   ? arcId
                                        : std::string(c.what) == "a circle" ? circleId
                                                                             : openId;
            AcGePoint3d click;
            std::sscanf(c.click, "%lf,%lf", &click.x, &click.y);
            // The target runs along a ray out of the curve: the click lies
            // 0.5 off it, so the snap moves the end onto it.
            AcGePoint3d towards = click + (click - c.foot).normal() * 0.5;
            AcGeVector3d along = (click - c.foot).normal();
            AcGeVector3d side(-along.y, along.x, 0);
            const AcDbObjectId target = appendLine(db, towards - side * 30, towards + side * 30);
            const int before = liveEntities(db);

            BreakLine b = run(std::string(c.pick) + "\n" + c.click + "\n",
                              {.breakStart = k.breakStart, .breakEnd = k.breakEnd, .snapEnd = k.snapEnd});
            expectBreakLine(b, c.polyline, c.polyline ? 0.5 : 0, c.polyline ? 0.5 : 0);
            EXPECT_TRUE(near(b.startPt, c.foot)) << text(b.startPt);
            EXPECT_TRUE(near(b.endPt, k.snapEnd ? towards : click, 1e-6)) << text(b.endPt);

            // The picked curve: listed, or split into two at the foot.
            const bool pickedSplit = k.breakStart && c.splits;
            EXPECT_EQ(picked.isErased(), pickedSplit);
            ASSERT_EQ(b.startIds.size(), pickedSplit ? 2u : 1u);
            if (!pickedSplit) { EXPECT_EQ(b.startIds[0], picked); }
            // The end's entity: none without the snap; listed, or split.
            const bool endSplit = k.snapEnd && k.breakEnd;
            if (!k.snapEnd) {
                EXPECT_TRUE(b.endIds.isEmpty());
            } else {
                ASSERT_EQ(b.endIds.size(), endSplit ? 2u : 1u);
                if (!endSplit) { EXPECT_EQ(b.endIds[0], target); }
            }
            EXPECT_EQ(target.isErased(), endSplit);
            EXPECT_EQ(liveEntities(db), before + 1 + (pickedSplit ? 1 : 0) + (endSplit ? 1 : 0));
            // The new line is the picked curve's layer and colour.
            Opened<AcDbEntity> made(b.lineId);
            Opened<AcDbEntity> source(b.startIds[0]);
            ASSERT_TRUE(made);
            ASSERT_TRUE(source);
            EXPECT_EQ(made->layerId(), source->layerId());
            EXPECT_EQ(made->colorIndex(), source->colorIndex());
        }
    }
}

TEST_F(BreakLines, ThePreviewDrawsFromTheFootUnderTheCursor) {
    BreakLine b = run("60,20.5\n~101.5,57.5\n120,60\n");
    expectBreakLine(b, false);
    const auto& previews = vaelmor::host::lastDragPreviews();
    ASSERT_GE(previews.size(), 1u);
    ASSERT_EQ(previews[0]->primitives().size(), 1u);
    const auto& shown = previews[0]->primitives()[0];
    ASSERT_EQ(shown.points.size(), 2u);
    EXPECT_TRUE(near(shown.points[0], AcGePoint3d(101.5, 20, 0)));
    EXPECT_TRUE(near(shown.points[1], AcGePoint3d(101.5, 57.5, 0)));
    EXPECT_EQ(shown.traits.color, 3);

    // The preview of an arc whose radius through the cursor misses it
    // draws nothing and says so.
    OdSmartPtr<KPBreakLinePreview> preview(new KPBreakLinePreview);
    preview->mode = 2;
    preview->centre = AcGePoint3d(100, 150, 0);
    preview->radius = 40;
    preview->a = AcGePoint3d(0, 0, 0);
    preview->b = AcGePoint3d(kPi / 2, 0, 0);
    preview->cursorPoint = AcGePoint3d(70, 190, 0);
    preview->footPoint = AcGePoint3d(1, 2, 3);
    vaelmor::render::RecordingWorldDraw drawn;
    EXPECT_FALSE(preview->worldDraw(&drawn));
    EXPECT_TRUE(drawn.primitives().empty());
    EXPECT_TRUE(near(preview->footPoint, AcGePoint3d(1, 2, 3)));
    preview->cursorPoint = AcGePoint3d(136, 198, 0);
    EXPECT_TRUE(preview->worldDraw(&drawn));
    EXPECT_TRUE(near(preview->footPoint, AcGePoint3d(124, 182, 0)));
}

// ---- Edge cases of the pick and the drag

TEST_F(BreakLines, AVertexTheClosingSegmentAndWhatIsNoCurveAreRefused) {
    auto* t = new AcDbText;
    t->setPosition(AcGePoint3d(60, 100, 0));
    t->setHeight(5);
    t->setTextString(OdString("T"));
    addToModelSpace(db, t);
    const int before = liveEntities(db);
    struct Case {
        const char* what;
        const char* answers;
        const char* layer;
        const std::string* message;
    };
    const Case cases[] = {
        {"a vertex", "100,260\n", "", &kNotHandled},
        {"the end vertex", "180,260\n", "", &kNotHandled},
        {"the closing segment", "250,50\n", "", &kNotHandled},
        {"a text", "61,101\n", "", &kNotACurve},
        {"another layer", "60,20\n", "照明", &kOtherLayer},
        {"the layer in other letters", "60,20\n", "电气-线 ", &kOtherLayer},
        {"a pick on nothing", "60,60\n", "", nullptr},
    };
    for (const Case& c : cases) {
        BreakLine b = run(c.answers, {.breakStart = 1, .layer = c.layer});
        EXPECT_EQ(b.result, 0) << c.what;
        EXPECT_TRUE(b.lineId.isNull()) << c.what;
        EXPECT_TRUE(b.startIds.isEmpty()) << c.what;
        if (c.message) { EXPECT_NE(printed().find(*c.message), std::string::npos) << c.what << ": " << printed(); }
        EXPECT_EQ(liveEntities(db), before) << c.what;
    }
    // The given layer, exactly, is taken.
    BreakLine b = run("60,20\n61.5,40\n", {.layer = "电气-线"});
    expectBreakLine(b, false);
}

TEST_F(BreakLines, ACancelledDragGivesOneWithBothPointsAtTheOrigin) {
    const int before = liveEntities(db);
    for (const char* answers : {"60,20\n~90,45\nESC\n", "60,20\n~91,46\n\n", "60,20\nESC\n"}) {
        BreakLine b = run(answers, {.breakStart = 1, .breakEnd = 1, .snapEnd = 1});
        EXPECT_EQ(b.result, 1) << answers;
        EXPECT_TRUE(b.lineId.isNull());
        EXPECT_TRUE(near(b.startPt, AcGePoint3d::kOrigin));
        EXPECT_TRUE(near(b.endPt, AcGePoint3d::kOrigin));
        EXPECT_TRUE(b.startIds.isEmpty() && b.endIds.isEmpty());
        EXPECT_EQ(liveEntities(db), before);
    }
}

TEST_F(BreakLines, AMissedArcChangesNothingNotEvenTheEndsCurve) {
    // The end snaps to a line and would split it; the radius through the
    // end meets the quarter arc's circle only outside the arc.
    const AcDbObjectId target = appendLine(db, AcGePoint3d(40, 190.5, 0), AcGePoint3d(90, 190.5, 0));
    const int before = liveEntities(db);
    BreakLine b = run("128.2843,178.2843\n70,190\n", {.breakStart = 1, .breakEnd = 1, .snapEnd = 1});
    EXPECT_EQ(b.result, 0);
    EXPECT_TRUE(b.lineId.isNull());
    EXPECT_FALSE(target.isErased());
    EXPECT_FALSE(arcId.isErased());
    EXPECT_TRUE(b.endIds.isEmpty());
    EXPECT_EQ(liveEntities(db), before);
}

TEST_F(BreakLines, TheSnapTakesABlocksInsertionPointOrStaysWhereClicked) {
    AcDbObjectId box = addBlock(db, "接线盒", {circle(0, 0, 1)});
    AcDbObjectId reference = addReference(db, box, AcGePoint3d(150, 100, 0));
    BreakLine b = run("60,20\n150.5,100.5\n", {.breakEnd = 1, .snapEnd = 1});
    expectBreakLine(b, false);
    EXPECT_TRUE(near(b.endPt, AcGePoint3d(150, 100, 0))) << text(b.endPt);
    EXPECT_TRUE(near(b.startPt, AcGePoint3d(150, 20, 0)));
    ASSERT_EQ(b.endIds.size(), 1u);
    EXPECT_EQ(b.endIds[0], reference);
    EXPECT_FALSE(reference.isErased());

    // Nothing inside the square (the first break line is 20 away): the end
    // stays, nothing is listed.
    BreakLine free = run("60,20\n170.25,60.75\n", {.breakEnd = 1, .snapEnd = 1});
    expectBreakLine(free, false);
    EXPECT_TRUE(near(free.endPt, AcGePoint3d(170.25, 60.75, 0)));
    EXPECT_TRUE(free.endIds.isEmpty());

    // The caller's filter replaces the lines, arcs and the rest.
    appendLine(db, AcGePoint3d(140, 80, 0), AcGePoint3d(160, 80, 0));
    resbuf* circles = acutBuildList(RTDXF0, "CIRCLE", 0);
    BreakLine filtered = run("60,20\n150.25,80.5\n", {.snapEnd = 1}, circles);
    acutRelRb(circles);
    expectBreakLine(filtered, false);
    EXPECT_TRUE(near(filtered.endPt, AcGePoint3d(150.25, 80.5, 0)));
    EXPECT_TRUE(filtered.endIds.isEmpty());
}

TEST_F(BreakLines, FeetAtTheEndsOfLinesAndArcs) {
    // A foot within 0.0001 of the line's end: one piece, the line erased.
    BreakLine b = run("60,20\n220.00005,60\n", {.breakStart = 1});
    expectBreakLine(b, false);
    EXPECT_TRUE(lineId.isErased());
    ASSERT_EQ(b.startIds.size(), 1u);
    {
        Opened<AcDbLine> piece(b.startIds[0]);
        ASSERT_TRUE(piece);
        EXPECT_TRUE(near(piece->startPoint(), AcGePoint3d(20, 20, 0)));
    }
    // A foot at the arc's end point: the arc stays and is listed.
    BreakLine a = run("128.2843,178.2843\n100,200\n", {.breakStart = 1});
    expectBreakLine(a, false);
    EXPECT_TRUE(near(a.startPt, AcGePoint3d(100, 190, 0))) << text(a.startPt);
    EXPECT_FALSE(arcId.isErased());
    ASSERT_EQ(a.startIds.size(), 1u);
    EXPECT_EQ(a.startIds[0], arcId);
}

TEST_F(BreakLines, APolylineArcSegmentGivesAPolylineWithItsWidths) {
    BreakLine b = run("140,220\n140,200.5\n", {.breakStart = 1});
    expectBreakLine(b, true, 1.0, 2.0);
    EXPECT_TRUE(near(b.startPt, AcGePoint3d(140, 220, 0))) << text(b.startPt);
    EXPECT_TRUE(openId.isErased());
    ASSERT_EQ(b.startIds.size(), 2u);
}

// ---- Splitting

TEST_F(BreakLines, SplitPolylinesKeepTheirGeometry) {
    struct Case {
        const char* what;
        std::vector<std::pair<AcGePoint2d, double>> vertices;
        AcGeVector3d normal;
        AcGePoint3d at;   // in the world
    };
    // Bulge 3 is an arc of 4 atan 3 (about 287 degrees): a cut near its
    // end leaves a first part of more than half a turn.
    const Case cases[] = {
        {"half circles", {{{0, 0}, 1.0}, {{20, 0}, -1.0}, {{40, 0}, 0.0}}, AcGeVector3d::kZAxis, {10, -10, 0}},
        {"a straight segment after an arc", {{{0, 0}, 0.5}, {{20, 0}, 0.0}, {{40, 10}, 0.0}}, AcGeVector3d::kZAxis,
         {30, 5, 0}},
        {"most of a large arc", {{{0, 0}, 3.0}, {{10, 0}, 0.0}}, AcGeVector3d::kZAxis, {0, 0, 0}},
        {"seen from below", {{{0, 0}, 0.5}, {{20, 0}, 0.0}, {{40, 10}, 0.0}}, -AcGeVector3d::kZAxis, {-30, 5, 0}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        auto* p = new AcDbPolyline;
        for (unsigned i = 0; i < c.vertices.size(); ++i) p->addVertexAt(i, c.vertices[i].first, c.vertices[i].second);
        p->setNormal(c.normal);
        // On the large arc, a tenth of its sweep before its end.
        if (std::string(c.what) == "most of a large arc") { ASSERT_EQ(p->getPointAtParam(0.9, c.at), eOk); }
        const AcDbObjectId id = addToModelSpace(db, p);
        AcDbObjectIdArray pieces;
        ASSERT_EQ(KPLineOperateTestAccess::split(pieces, id, c.at), 1);
        ASSERT_EQ(pieces.size(), 2u);
        Opened<AcDbCurve> original(id);
        ASSERT_TRUE(original);
        expectOn(original.object, pieces[0], "first piece");
        expectOn(original.object, pieces[1], "second piece");
        // The two pieces meet at the point and are as long as the curve.
        Opened<AcDbCurve> first(pieces[0]), second(pieces[1]);
        AcGePoint3d firstEnd, secondStart;
        first->getEndPoint(firstEnd);
        second->getStartPoint(secondStart);
        EXPECT_TRUE(near(firstEnd, c.at, 1e-6)) << text(firstEnd);
        EXPECT_TRUE(near(secondStart, c.at, 1e-6)) << text(secondStart);
        EXPECT_NEAR(lengthOf(first.object) + lengthOf(second.object), lengthOf(original.object), 1e-6);
    }
}

TEST_F(BreakLines, WhatSplitsAndWhatDoesNot) {
    AcDbObjectIdArray pieces;
    // A circle and a closed polyline are never split.
    EXPECT_EQ(KPLineOperateTestAccess::split(pieces, circleId, AcGePoint3d(230, 150, 0)), 0);
    EXPECT_EQ(KPLineOperateTestAccess::split(pieces, closedId, AcGePoint3d(290, 20, 0)), 0);
    // A point outside an arc leaves it whole.
    EXPECT_EQ(KPLineOperateTestAccess::split(pieces, arcId, AcGePoint3d(60, 150, 0)), 0);
    EXPECT_TRUE(pieces.isEmpty());
    // A cut at a polyline's start gives no piece of no length: one copy.
    ASSERT_EQ(KPLineOperateTestAccess::split(pieces, openId, AcGePoint3d(20, 260, 0)), 1);
    ASSERT_EQ(pieces.size(), 1u);
    Opened<AcDbPolyline> copy(pieces[0]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->numVerts(), 3u);
}

TEST_F(BreakLines, PointsIntoTheSystemOfANormal) {
    AcGePoint3d out;
    ASSERT_EQ(KPLineOperateTestAccess::wcsToEcs(AcGePoint3d(3, 4, 5), out, -AcGeVector3d::kZAxis), 1);
    EXPECT_TRUE(near(out, AcGePoint3d(-3, 4, -5)));
    ASSERT_EQ(KPLineOperateTestAccess::wcsToEcs(AcGePoint3d(3, 4, 5), out, AcGeVector3d::kZAxis), 1);
    EXPECT_TRUE(near(out, AcGePoint3d(3, 4, 5)));
}

// A drawing whose curves were broken reads in the DXF clients: the audit
// finds no error, and LibreCAD's picture shows the pieces and the lines.
TEST_F(BreakLines, ABrokenDrawingReadsInADxfClient) {
    const AcDbObjectId target = appendLine(db, AcGePoint3d(40, 120.5, 0), AcGePoint3d(200, 120.5, 0));
    BreakLine a = run("60,20\n120,120\n", {.breakStart = 1, .breakEnd = 1, .snapEnd = 1});
    expectBreakLine(a, false);
    EXPECT_TRUE(target.isErased());
    BreakLine b = run("140,220\n140,200.5\n", {.breakStart = 1});
    expectBreakLine(b, true, 1.0, 2.0);
    BreakLine c = run("128.2843,178.2843\n148,214\n", {.breakStart = 1});
    expectBreakLine(c, false);

    const std::string dxf = vaelmor::testing::makeTempDir("broken") + "/broken.dxf";
    db->writeFile(OdString(vaelmor::toWindowsPath(dxf).c_str()), OdDb::kDxf);
    vaelmor::testing::expectLibreCadPicture(dxf, dxf + ".png", 300);
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (audit.empty()) return;
    std::string out;
    EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dxf + "'", &out), 0) << out;
    EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    std::printf("broken drawing read by LibreCAD: %s.png\n", dxf.c_str());
}
