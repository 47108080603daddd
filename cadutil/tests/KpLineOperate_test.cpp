// KpLineOperate's break lines, run by the host's script as a user draws
// them: the pick, the drag with its preview, the snap of the end and the
// splits. A drawing of a line, a circle, an arc and polylines, each far
// enough from the others to be picked alone; the feet are checked against
// the geometry, the pieces against the curve they came from, and a host
// that refuses new entities or erases shows what a failure leaves.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>

#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbLinetypeTable.h"
#include "DbLinetypeTableRecord.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpEnt_fixture.h"
#include "KpGlb.h"
#include "KpLineOperate.h"
#include "block_fixture.h"
#include "sds.h"
#include "vaelmor/host.h"
#include "vaelmor/hostdrag.h"

using namespace kpenttest;
using vaelmor::render::RecordedPrimitive;

namespace {

const double kPi = 3.141592653589793;

// While set, the host refuses every erase of an entity, as it does one
// that cannot be opened for write.
bool refuseErases = false;

}  // namespace

// cadutil erases entities of the current drawing through sds_entdel, which
// the dynamic linker finds here first.
extern "C" int sds_entdel(const sds_name entity) {
    using EntDel = int (*)(const sds_name);
    static EntDel hosts = (EntDel)dlsym(RTLD_NEXT, "sds_entdel");
    if (refuseErases || !hosts) return RTERROR;
    return hosts(entity);
}

// The tests split curves without the drag.
class KpLineOperateTestAccess {
public:
    static int breakEntByPoint(OdDbObjectIdArray& pieces, OdDbObjectId curveId, const OdGePoint3d& point) {
        OdDbCurvePtr curve = OdDbCurve::cast(curveId.openObject().get());
        return KpLineOperate::breakEntByPoint(pieces, curve.get(), point, 0.0);
    }
};

namespace {

std::string pointText(const OdGePoint3d& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g,%.9g", p.x, p.y);
    return text;
}

OdDbObjectIdArray liveEntities(OdDbDatabase* db) {
    OdDbObjectIdArray ids;
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = modelSpace->newIterator(true, true); !it->done(); it->step(true, true))
        ids.append(it->objectId());
    return ids;
}

template <class T>
OdSmartPtr<T> opened(OdDbObjectId id) {
    return OdSmartPtr<T>(T::cast(id.openObject().get()));
}

bool near(const OdGePoint3d& a, const OdGePoint3d& b, double tolerance = 1e-6) {
    return a.distanceTo(b) < tolerance;
}

// What a break line gave back.
struct BreakLine {
    int result = -1;
    OdDbObjectIdArray pickedPieces, endPieces;
    OdDbObjectId newLine;
    OdGePoint3d foot, endPoint;
};

struct Flags {
    int splitPicked = 0, splitEnd = 0, snap = 0;
    const char* layer = "";
};

// The drawing (the current one of the host session):
//   line    (20,20)-(220,20), layer "电气-线", linetype "DASHED", colour 3
//   circle  centre (200,150), radius 30, colour 5
//   arc     centre (100,150), radius 40, from 0 to a quarter turn
//   open    polyline (20,260) - (100,260), then a half circle bulging down
//           (bulge 1, through (140,220)) to (180,260); widths 0.5/0.5 and 1/2
//   closed  polyline (250,20) (330,20) (330,80) (250,80), closed
class BreakLines : public HostDrawing {
protected:
    OdDbObjectId layer, line, circle, arc, open, closed;

    void SetUp() override {
        HostDrawing::SetUp();
        refuseErases = false;
        layer = addLayer(db, "电气-线");
        OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
        dashed->setName(OdString("DASHED"));
        OdDbObjectId dashedId =
            OdDbLinetypeTablePtr(db->getLinetypeTableId().openObject(OdDb::kForWrite))->add(dashed.get());

        OdDbLinePtr l = OdDbLine::createObject();
        l->setStartPoint(OdGePoint3d(20, 20, 0));
        l->setEndPoint(OdGePoint3d(220, 20, 0));
        line = append(db, l.get());
        OdDbEntityPtr e(line.openObject(OdDb::kForWrite));
        e->setLayer(layer);
        e->setLinetype(dashedId);
        e->setColorIndex(3);
        e.release();

        OdDbCirclePtr c = OdDbCircle::createObject();
        c->setCenter(OdGePoint3d(200, 150, 0));
        c->setRadius(30);
        c->setColorIndex(5);
        circle = append(db, c.get());

        arc = addArc(OdGePoint3d(100, 150, 0), 40, 0, kPi / 2);

        open = append(db, newOpenPolyline().get());

        OdDbPolylinePtr r = OdDbPolyline::createObject();
        const double corners[4][2] = {{250, 20}, {330, 20}, {330, 80}, {250, 80}};
        for (unsigned i = 0; i < 4; ++i) r->addVertexAt(i, OdGePoint2d(corners[i][0], corners[i][1]));
        r->setClosed(true);
        closed = append(db, r.get());
    }
    void TearDown() override {
        refuseErases = false;
        HostDrawing::TearDown();
    }

    static OdDbPolylinePtr newOpenPolyline() {
        OdDbPolylinePtr p = OdDbPolyline::createObject();
        p->addVertexAt(0, OdGePoint2d(20, 260), 0.0, 0.5, 0.5);
        p->addVertexAt(1, OdGePoint2d(100, 260), 1.0, 1.0, 2.0);
        p->addVertexAt(2, OdGePoint2d(180, 260), 0.0, 0.0, 0.0);
        return p;
    }

    OdDbObjectId addArc(const OdGePoint3d& centre, double radius, double start, double end) {
        OdDbArcPtr a = OdDbArc::createObject();
        a->setCenter(centre);
        a->setRadius(radius);
        a->setStartAngle(start);
        a->setEndAngle(end);
        return append(db, a.get());
    }

    // Empties model space and puts the entity there alone.
    OdDbObjectId alone(OdDbEntity* entity) {
        for (const OdDbObjectId& id : liveEntities(db)) OdDbObjectPtr(id.openObject(OdDb::kForWrite))->erase();
        return append(db, entity);
    }

    // Draws a break line with the full form, the script answering the
    // pick and the drag.
    BreakLine run(const std::string& answers, Flags flags = {}, sds_resbuf* filter = nullptr) {
        BreakLine b;
        vaelmor::host::addCommand("T_BREAK", "KPLINETEST", [&] {
            b.result = KpLineOperate::drawVBreakLine(b.pickedPieces, b.endPieces, b.newLine, b.foot, b.endPoint,
                                                     flags.splitPicked, flags.splitEnd, flags.snap, flags.layer,
                                                     filter);
        });
        vaelmor::host::clearTranscript();
        vaelmor::host::runScript("T_BREAK\n" + answers);
        return b;
    }

    // The break line is a line or a two-vertex polyline from the foot to
    // the end.
    void expectBreakLine(const BreakLine& b, bool polyline) {
        ASSERT_EQ(b.result, 1);
        ASSERT_TRUE(b.newLine.isValid());
        if (polyline) {
            OdDbPolylinePtr p = opened<OdDbPolyline>(b.newLine);
            ASSERT_FALSE(p.isNull());
            ASSERT_EQ(p->numVerts(), 2u);
            OdGePoint3d a, z;
            p->getPointAt(0, a);
            p->getPointAt(1, z);
            EXPECT_TRUE(near(a, b.foot));
            EXPECT_TRUE(near(z, b.endPoint));
        } else {
            OdDbLinePtr l = opened<OdDbLine>(b.newLine);
            ASSERT_FALSE(l.isNull());
            EXPECT_TRUE(near(l->startPoint(), b.foot));
            EXPECT_TRUE(near(l->endPoint(), b.endPoint));
        }
    }

    // The pieces that are new: made after the break line.
    void expectMadeAfterTheLine(const BreakLine& b, const OdDbObjectIdArray& pieces) {
        for (const OdDbObjectId& piece : pieces) EXPECT_GT(piece.getHandle(), b.newLine.getHandle());
    }

    std::string printed() const { return vaelmor::host::transcript(); }
};

const char* const kNotACurve = reinterpret_cast<const char*>(u8"请选择一条曲线!");
const char* const kOtherLayer = reinterpret_cast<const char*>(u8"请选择给定层上的线段!");
const char* const kNotHandled = reinterpret_cast<const char*>(u8"请选择直线，圆，弧或者复合线!");
const char* const kDragFailed = reinterpret_cast<const char*>(u8"Jig拖动错误!");
const char* const kMessages[] = {kNotACurve, kOtherLayer, kNotHandled, kDragFailed};

}  // namespace

// ---- The foot on each kind of curve

TEST_F(BreakLines, OnALineTheFootIsAtRightAnglesAndTheLineIsSplitThere) {
    BreakLine b = run("60,20.5\n~101.5,57.5\n120,60\n", {.splitPicked = 1});
    expectBreakLine(b, false);
    EXPECT_TRUE(near(b.foot, OdGePoint3d(120, 20, 0)));
    EXPECT_TRUE(near(b.endPoint, OdGePoint3d(120, 60, 0)));

    // The new line takes the picked line's layer, linetype and colour.
    OdDbEntityPtr made = opened<OdDbEntity>(b.newLine);
    EXPECT_EQ(made->layerId(), layer);
    EXPECT_STREQ(KpGlb::TransToCStr(made->linetype()), "DASHED");
    EXPECT_EQ(made->colorIndex(), 3);

    // The line is gone; its two pieces meet at the foot and keep its properties.
    EXPECT_TRUE(line.isErased());
    ASSERT_EQ(b.pickedPieces.size(), 2u);
    expectMadeAfterTheLine(b, b.pickedPieces);
    OdDbLinePtr first = opened<OdDbLine>(b.pickedPieces[0]), second = opened<OdDbLine>(b.pickedPieces[1]);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(near(first->startPoint(), OdGePoint3d(20, 20, 0)));
    EXPECT_TRUE(near(first->endPoint(), b.foot));
    EXPECT_TRUE(near(second->startPoint(), b.foot));
    EXPECT_TRUE(near(second->endPoint(), OdGePoint3d(220, 20, 0)));
    EXPECT_EQ(second->layerId(), layer);
    EXPECT_EQ(second->colorIndex(), 3);
    EXPECT_TRUE(b.endPieces.isEmpty());

    // The preview at the cursor move: from the foot under the cursor to the
    // cursor, in the line's colour.
    const auto& previews = vaelmor::host::lastDragPreviews();
    ASSERT_GE(previews.size(), 1u);
    ASSERT_EQ(previews[0]->primitives().size(), 1u);
    const RecordedPrimitive& shown = previews[0]->primitives()[0];
    ASSERT_EQ(shown.points.size(), 2u);
    EXPECT_TRUE(near(shown.points[0], OdGePoint3d(101.5, 20, 0)));
    EXPECT_TRUE(near(shown.points[1], OdGePoint3d(101.5, 57.5, 0)));
    EXPECT_EQ(shown.traits.color, 3);
}

TEST_F(BreakLines, WithoutTheSplitThePickedCurveIsListedAndKept) {
    BreakLine b = run("60,20\n80.25,-30.5\n");
    expectBreakLine(b, false);
    EXPECT_TRUE(near(b.foot, OdGePoint3d(80.25, 20, 0)));
    ASSERT_EQ(b.pickedPieces.size(), 1u);
    EXPECT_EQ(b.pickedPieces[0], line);
    OdDbLinePtr kept = opened<OdDbLine>(line);
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(near(kept->endPoint(), OdGePoint3d(220, 20, 0)));

    // The shortest form makes the same line and keeps nothing of the rest.
    OdDbObjectId made;
    int result = -1;
    vaelmor::host::addCommand("T_BREAK_SHORT", "KPLINETEST", [&] { result = KpLineOperate::drawVBreakLine(made, 0); });
    vaelmor::host::runScript("T_BREAK_SHORT\n150,20\n150.75,44.5\n");
    EXPECT_EQ(result, 1);
    OdDbLinePtr shortForm = opened<OdDbLine>(made);
    ASSERT_FALSE(shortForm.isNull());
    EXPECT_TRUE(near(shortForm->startPoint(), OdGePoint3d(150.75, 20, 0)));
}

TEST_F(BreakLines, OnACircleTheFootIsTheNearerCrossingOfTheRadiusThroughTheClick) {
    struct Case {
        const char* what;
        const char* end;
        OdGePoint3d foot;
    };
    // Centre (200,150), radius 30.
    const Case cases[] = {
        {"outside", "240,180", {224, 168, 0}},   // along (0.8,0.6)
        {"inside", "206,158", {218, 174, 0}},    // along (0.6,0.8); the far crossing is 40 away
        {"inside, below", "194,142", {182, 126, 0}},
    };
    for (const Case& c : cases) {
        BreakLine b = run(std::string("230,150\n") + c.end + "\n", {.splitPicked = 1});
        expectBreakLine(b, false);
        EXPECT_TRUE(near(b.foot, c.foot)) << c.what << ": " << pointText(b.foot);
        // A circle is not split: it stays and is listed.
        ASSERT_EQ(b.pickedPieces.size(), 1u) << c.what;
        EXPECT_EQ(b.pickedPieces[0], circle) << c.what;
        OdDbCirclePtr kept = opened<OdDbCircle>(circle);
        ASSERT_FALSE(kept.isNull()) << c.what;
        EXPECT_DOUBLE_EQ(kept->radius(), 30.0);
        EXPECT_EQ(opened<OdDbEntity>(b.newLine)->colorIndex(), 5) << c.what;
    }
}

TEST_F(BreakLines, OnAnArcTheFootIsOnTheArcAndThePiecesLieOnItsCircle) {
    struct Case {
        const char* what;
        double end;  // of the arc of radius 40 about (100,150), from 0
        const char* pick;
        const char* click;
        OdGePoint3d foot;
    };
    const Case cases[] = {
        // The radius through (136,198) meets the quarter arc once.
        {"once", kPi / 2, "128.2843,178.2843", "136,198", {124, 182, 0}},
        // Inside a three-quarter arc the radius meets it twice: the nearer
        // crossing, on either side of the centre.
        {"twice, the nearer behind", 1.5 * kPi, "100,190", "97,146", {76, 118, 0}},
        {"twice, the nearer ahead", 1.5 * kPi, "100,190", "103,154", {124, 182, 0}},
    };
    const OdGePoint3d centre(100, 150, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OdDbArcPtr a = OdDbArc::createObject();
        a->setCenter(centre);
        a->setRadius(40);
        a->setStartAngle(0);
        a->setEndAngle(c.end);
        a->setColorIndex(4);
        OdDbObjectId picked = alone(a.get());
        a.release();
        BreakLine b = run(std::string(c.pick) + "\n" + c.click + "\n", {.splitPicked = 1});
        expectBreakLine(b, false);
        EXPECT_TRUE(near(b.foot, c.foot)) << pointText(b.foot);
        EXPECT_EQ(opened<OdDbEntity>(b.newLine)->colorIndex(), 4);
        EXPECT_TRUE(picked.isErased());
        ASSERT_EQ(b.pickedPieces.size(), 2u);
        expectMadeAfterTheLine(b, b.pickedPieces);
        OdDbArcPtr first = opened<OdDbArc>(b.pickedPieces[0]), second = opened<OdDbArc>(b.pickedPieces[1]);
        ASSERT_FALSE(first.isNull());
        ASSERT_FALSE(second.isNull());
        for (const OdDbArcPtr& piece : {first, second}) {
            EXPECT_TRUE(piece->center().isEqualTo(centre));
            EXPECT_DOUBLE_EQ(piece->radius(), 40.0);
            EXPECT_EQ(piece->colorIndex(), 4);
        }
        EXPECT_NEAR(first->startAngle(), 0.0, 1e-9);
        EXPECT_NEAR(second->endAngle(), c.end, 1e-9);
        OdGePoint3d firstEnd, secondStart;
        first->getEndPoint(firstEnd);
        second->getStartPoint(secondStart);
        EXPECT_TRUE(near(firstEnd, b.foot)) << pointText(firstEnd);
        EXPECT_TRUE(near(secondStart, b.foot)) << pointText(secondStart);
    }
}

TEST_F(BreakLines, AnArcThatTheRadiusThroughTheClickMissesGivesNothing) {
    int before = (int)liveEntities(db).size();
    // The radius through (70,190) meets the quarter arc's circle only
    // outside the arc, at 127 and 307 degrees.
    BreakLine b = run("128.2843,178.2843\n~70.25,190.25\n70,190\n", {.splitPicked = 1});
    EXPECT_EQ(b.result, 0);
    EXPECT_TRUE(b.newLine.isNull());
    EXPECT_TRUE(b.pickedPieces.isEmpty());
    EXPECT_EQ((int)liveEntities(db).size(), before);
    EXPECT_FALSE(arc.isErased());
    // Nor does the preview show a line there.
    const auto& previews = vaelmor::host::lastDragPreviews();
    ASSERT_GE(previews.size(), 1u);
    EXPECT_TRUE(previews[0]->empty());
}

// ---- Polylines

TEST_F(BreakLines, OnAPolylineSegmentTheLineIsAPolylineWithTheSegmentsWidths) {
    struct Case {
        const char* what;
        const char* pick;
        const char* click;
        OdGePoint3d foot;
        double startWidth, endWidth;
        bool arcPieces;
    };
    const Case cases[] = {
        {"straight", "60,260", "60.5,280", {60.5, 260, 0}, 0.5, 0.5, false},
        // The half circle about (140,260), radius 40, below the chord.
        {"arc", "140,220", "140,200.5", {140, 220, 0}, 1.0, 2.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OdDbObjectId picked = alone(newOpenPolyline().get());
        BreakLine b = run(std::string(c.pick) + "\n" + c.click + "\n", {.splitPicked = 1});
        expectBreakLine(b, true);
        EXPECT_TRUE(near(b.foot, c.foot)) << pointText(b.foot);
        OdDbPolylinePtr made = opened<OdDbPolyline>(b.newLine);
        for (unsigned vertex = 0; vertex < 2; ++vertex) {
            double s = 0, e = 0;
            made->getWidthsAt(vertex, s, e);
            EXPECT_DOUBLE_EQ(s, c.startWidth) << vertex;
            EXPECT_DOUBLE_EQ(e, c.endWidth) << vertex;
        }

        // Two polylines that meet at the foot and together are the original.
        EXPECT_TRUE(picked.isErased());
        ASSERT_EQ(b.pickedPieces.size(), 2u);
        expectMadeAfterTheLine(b, b.pickedPieces);
        OdDbPolylinePtr first = opened<OdDbPolyline>(b.pickedPieces[0]);
        OdDbPolylinePtr second = opened<OdDbPolyline>(b.pickedPieces[1]);
        ASSERT_FALSE(first.isNull());
        ASSERT_FALSE(second.isNull());
        OdGePoint3d firstStart, firstEnd, secondStart, secondEnd;
        first->getStartPoint(firstStart);
        first->getEndPoint(firstEnd);
        second->getStartPoint(secondStart);
        second->getEndPoint(secondEnd);
        EXPECT_TRUE(near(firstStart, OdGePoint3d(20, 260, 0)));
        EXPECT_TRUE(near(firstEnd, b.foot)) << pointText(firstEnd);
        EXPECT_TRUE(near(secondStart, b.foot)) << pointText(secondStart);
        EXPECT_TRUE(near(secondEnd, OdGePoint3d(180, 260, 0)));
        double firstLength = 0, secondLength = 0;
        first->getDistAtPoint(firstEnd, firstLength);
        second->getDistAtPoint(secondEnd, secondLength);
        EXPECT_NEAR(firstLength + secondLength, 80 + kPi * 40, 1e-6);
        if (!c.arcPieces) continue;
        // The cut segments lie on the circle of the segment they were cut from.
        OdGeCircArc3d before, after;
        ASSERT_EQ(first->getArcSegAt(first->numVerts() - 2, before), eOk);
        ASSERT_EQ(second->getArcSegAt(0, after), eOk);
        for (const OdGeCircArc3d& cut : {before, after}) {
            EXPECT_TRUE(cut.center().isEqualTo(OdGePoint3d(140, 260, 0))) << pointText(cut.center());
            EXPECT_NEAR(cut.radius(), 40.0, 1e-9);
        }
    }
}

TEST_F(BreakLines, APolylineArcOfMoreThanAHalfTurnIsCutIntoPartsOfItsOwnCircle) {
    // Bulge 2: an arc of 4 atan 2 = 253.7 degrees from (250,200) to (290,200).
    struct Case {
        const char* what;
        double param;
    };
    // Near either end, so that one of the two parts is more than a half turn.
    const Case cases[] = {{"near the start", 0.12}, {"near the end", 0.85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OdDbPolylinePtr p = OdDbPolyline::createObject();
        p->addVertexAt(0, OdGePoint2d(250, 200), 2.0);
        p->addVertexAt(1, OdGePoint2d(290, 200));
        OdGeCircArc3d segment;
        ASSERT_EQ(p->getArcSegAt(0, segment), eOk);
        const OdGePoint3d centre = segment.center();
        const double radius = segment.radius();
        OdGePoint3d on;
        ASSERT_EQ(p->getPointAtParam(c.param, on), eOk);
        alone(p.get());
        p.release();
        OdGePoint3d click = centre + (on - centre) * 1.25;
        BreakLine b = run(pointText(on) + "\n" + pointText(click) + "\n", {.splitPicked = 1});
        expectBreakLine(b, true);
        EXPECT_TRUE(near(b.foot, on)) << pointText(b.foot);
        ASSERT_EQ(b.pickedPieces.size(), 2u);
        double included = 0.0;
        for (const OdDbObjectId& id : b.pickedPieces) {
            OdDbPolylinePtr piece = opened<OdDbPolyline>(id);
            ASSERT_FALSE(piece.isNull());
            ASSERT_EQ(piece->numVerts(), 2u);
            OdGeCircArc3d cut;
            ASSERT_EQ(piece->getArcSegAt(0, cut), eOk);
            EXPECT_TRUE(cut.center().isEqualTo(centre)) << pointText(cut.center());
            EXPECT_NEAR(cut.radius(), radius, 1e-9);
            included += 4.0 * std::atan(piece->getBulgeAt(0));
        }
        EXPECT_NEAR(included, 4.0 * std::atan(2.0), 1e-9);
        OdGePoint3d meet;
        opened<OdDbPolyline>(b.pickedPieces[1])->getStartPoint(meet);
        EXPECT_TRUE(near(meet, on));
    }
}

TEST_F(BreakLines, AVertexOrTheClosingSegmentIsRefused) {
    struct Case {
        const char* what;
        const char* pick;
    };
    const Case cases[] = {
        {"a vertex", "100,260"},
        {"the end vertex", "180,260"},
        {"the closing segment", "250,50"},
    };
    int before = (int)liveEntities(db).size();
    for (const Case& c : cases) {
        BreakLine b = run(std::string(c.pick) + "\n", {.splitPicked = 1});
        EXPECT_EQ(b.result, 0) << c.what;
        EXPECT_NE(printed().find(kNotHandled), std::string::npos) << c.what << ": " << printed();
        EXPECT_TRUE(b.pickedPieces.isEmpty()) << c.what;
    }
    EXPECT_EQ((int)liveEntities(db).size(), before);
    // A segment of the closed polyline other than the closing one is taken.
    BreakLine b = run("290,20\n290.5,5.5\n");
    expectBreakLine(b, true);
    EXPECT_TRUE(near(b.foot, OdGePoint3d(290.5, 20, 0)));
}

// ---- What is refused, and cancels

TEST_F(BreakLines, WhatIsNotABreakableCurveOrCancelledChangesNothing) {
    OdDbTextPtr t = OdDbText::createObject();
    t->setPosition(OdGePoint3d(60, 100, 0));
    t->setHeight(5);
    t->setTextString(OdString("T"));
    append(db, t.get());
    int before = (int)liveEntities(db).size();
    struct Case {
        const char* what;
        const char* answers;
        Flags flags;
        const char* message;  // null: nothing is printed
    };
    const Case cases[] = {
        {"cancel at the pick", "ESC\n", {}, nullptr},
        {"a pick on nothing", "60,60\n", {}, nullptr},
        {"a text", "61,101\n", {}, kNotACurve},
        {"another layer", "60,20\n", {.layer = "照明"}, kOtherLayer},
        {"cancel in the drag", "60,20\n~90,45\nESC\n", {.splitPicked = 1, .splitEnd = 1, .snap = 1}, kDragFailed},
        {"enter in the drag", "60,20\n~91,46\n\n", {.splitPicked = 1}, kDragFailed},
        {"cancel at once", "60,20\nESC\n", {.splitPicked = 1}, kDragFailed},
    };
    for (const Case& c : cases) {
        BreakLine b = run(c.answers, c.flags);
        EXPECT_EQ(b.result, 0) << c.what;
        EXPECT_TRUE(b.newLine.isNull()) << c.what;
        EXPECT_TRUE(b.pickedPieces.isEmpty() && b.endPieces.isEmpty()) << c.what;
        for (const char* message : kMessages) {
            bool expected = c.message && std::string(c.message) == message;
            EXPECT_EQ(printed().find(message) != std::string::npos, expected) << c.what << ": " << printed();
        }
        EXPECT_EQ((int)liveEntities(db).size(), before) << c.what;
    }
    // The right layer is taken.
    BreakLine b = run("60,20\n61.5,40\n", {.layer = "电气-线"});
    expectBreakLine(b, false);
}

// ---- The snap of the end

TEST_F(BreakLines, AnEndSnappedToABlockTakesItsInsertionPointAndListsIt) {
    OdDbCirclePtr mark = OdDbCircle::createObject();
    mark->setRadius(1);
    OdDbObjectId box = addBlock(db, "接线盒", {mark.get()});
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(box);
    ref->setPosition(OdGePoint3d(150, 100, 0));
    OdDbObjectId reference = append(db, ref.get());

    BreakLine b = run("60,20\n150.5,100.5\n", {.splitPicked = 0, .splitEnd = 1, .snap = 1});
    expectBreakLine(b, false);
    EXPECT_TRUE(near(b.endPoint, OdGePoint3d(150, 100, 0))) << pointText(b.endPoint);
    EXPECT_TRUE(near(b.foot, OdGePoint3d(150, 20, 0)));
    ASSERT_EQ(b.endPieces.size(), 1u);
    EXPECT_EQ(b.endPieces[0], reference);
    OdDbBlockReferencePtr kept = opened<OdDbBlockReference>(reference);
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(kept->position().isEqualTo(OdGePoint3d(150, 100, 0)));

    // Without the snap the end stays where it was clicked.
    BreakLine free = run("60,20\n150.25,100.75\n", {.splitEnd = 1});
    expectBreakLine(free, false);
    EXPECT_TRUE(near(free.endPoint, OdGePoint3d(150.25, 100.75, 0)));
    EXPECT_TRUE(free.endPieces.isEmpty());
}

TEST_F(BreakLines, AnEndSnappedToALineSplitsItThereAfterTheLineIsMade) {
    OdDbObjectId upper = addLine(db, OdGePoint3d(20, 120, 0), OdGePoint3d(120, 120, 0));
    BreakLine b = run("40,20\n70.25,120.5\n", {.splitPicked = 1, .splitEnd = 1, .snap = 1});
    expectBreakLine(b, false);
    EXPECT_TRUE(near(b.endPoint, OdGePoint3d(70.25, 120, 0))) << pointText(b.endPoint);
    EXPECT_TRUE(near(b.foot, OdGePoint3d(70.25, 20, 0)));
    EXPECT_TRUE(upper.isErased());
    EXPECT_TRUE(line.isErased());
    ASSERT_EQ(b.endPieces.size(), 2u);
    ASSERT_EQ(b.pickedPieces.size(), 2u);
    expectMadeAfterTheLine(b, b.endPieces);
    expectMadeAfterTheLine(b, b.pickedPieces);
    EXPECT_TRUE(near(opened<OdDbLine>(b.endPieces[0])->endPoint(), b.endPoint));
    EXPECT_TRUE(near(opened<OdDbLine>(b.endPieces[1])->startPoint(), b.endPoint));

    // A filter of the caller's own: only block references, so the line
    // near the end is not snapped to.
    OdDbObjectId lower = addLine(db, OdGePoint3d(20, 140, 0), OdGePoint3d(120, 140, 0));
    sds_resbuf* inserts = sds_buildlist(RTDXF0, "INSERT", 0);
    BreakLine filtered = run("150,20\n100.25,140.5\n", {.splitEnd = 1, .snap = 1}, inserts);
    sds_relrb(inserts);
    expectBreakLine(filtered, false);
    EXPECT_TRUE(near(filtered.endPoint, OdGePoint3d(100.25, 140.5, 0)));
    EXPECT_TRUE(filtered.endPieces.isEmpty());
    EXPECT_FALSE(lower.isErased());
}

// ---- Failures of the drawing

TEST_F(BreakLines, ALineThatCannotBeMadeOrASnapToALostObjectChangesNothing) {
    OdDbObjectId upper = addLine(db, OdGePoint3d(20, 120, 0), OdGePoint3d(120, 120, 0));
    OdDbObjectIdArray before = liveEntities(db);
    BreakLine b;
    {
        blocktest::RefusingHost refusing(1);  // no new entity joins the drawing
        b = run("40,20\n70.25,120.5\n", {.splitPicked = 1, .splitEnd = 1, .snap = 1});
    }
    EXPECT_EQ(b.result, 0);
    EXPECT_TRUE(b.newLine.isNull());
    EXPECT_TRUE(b.pickedPieces.isEmpty());
    EXPECT_TRUE(b.endPieces.isEmpty());
    EXPECT_EQ(liveEntities(db), before);
    EXPECT_FALSE(line.isErased());
    EXPECT_FALSE(upper.isErased());

    // A snap whose selection holds an object the drawing lost gives up.
    {
        blocktest::UnreachableSelection lost(upper);
        b = run("40,20\n70.75,119.5\n", {.splitPicked = 1, .splitEnd = 1, .snap = 1});
    }
    EXPECT_EQ(b.result, 0);
    EXPECT_TRUE(b.newLine.isNull());
    EXPECT_EQ(liveEntities(db), before);
}

TEST_F(BreakLines, ASplitThatFailsHalfWayLeavesTheCurveAloneAndListed) {
    struct Case {
        const char* what;
        const char* answers;
        OdDbObjectId* curve;
    };
    const Case cases[] = {
        {"line", "60,20\n120,60\n", &line},
        {"arc", "128.2843,178.2843\n136,198\n", &arc},
        {"polyline", "60,260\n60.5,280\n", &open},
    };
    for (const Case& c : cases) {
        OdDbObjectIdArray before = liveEntities(db);
        BreakLine b;
        {
            // The break line and the first piece join; the second does not.
            blocktest::RefusingHost refusing(1, 2);
            b = run(c.answers, {.splitPicked = 1});
        }
        expectBreakLine(b, c.curve == &open);
        ASSERT_EQ(b.pickedPieces.size(), 1u) << c.what;
        EXPECT_EQ(b.pickedPieces[0], *c.curve) << c.what;
        EXPECT_FALSE(c.curve->isErased()) << c.what;
        OdDbObjectIdArray after = liveEntities(db);
        ASSERT_EQ(after.size(), before.size() + 1) << c.what << ": only the break line is new";
        EXPECT_EQ(after.last(), b.newLine) << c.what;
    }
}

TEST_F(BreakLines, ASplitCurveThatCannotBeErasedIsListedWithoutItsPieces) {
    OdDbObjectIdArray before = liveEntities(db);
    refuseErases = true;  // nothing is erased before the split
    BreakLine b = run("60,20\n120,60\n", {.splitPicked = 1});
    refuseErases = false;
    expectBreakLine(b, false);
    ASSERT_EQ(b.pickedPieces.size(), 1u);
    EXPECT_EQ(b.pickedPieces[0], line);
    OdDbObjectIdArray after = liveEntities(db);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.last(), b.newLine);
}

// ---- Splitting on its own

TEST_F(BreakLines, WhatSplitsAndWhatDoesNot) {
    struct Case {
        const char* what;
        OdDbObjectId* curve;
        OdGePoint3d at;
        int split;
        unsigned pieces;
    };
    OdDbObjectId zero = addLine(db, OdGePoint3d(300, 250, 0), OdGePoint3d(300, 250, 0));
    const Case cases[] = {
        // At an end a line gives one piece, the whole line.
        {"a line at its end", &line, {220, 20, 0}, 1, 1},
        {"a circle", &circle, {230, 150, 0}, 0, 0},
        {"a closed polyline", &closed, {290, 20, 0}, 0, 0},
        {"an arc outside its span", &arc, {60, 150, 0}, 0, 0},
        // A line of no length gives no piece, and is not split into none.
        {"a line of no length", &zero, {300, 250, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        OdDbObjectIdArray pieces;
        EXPECT_EQ(KpLineOperateTestAccess::breakEntByPoint(pieces, *c.curve, c.at), c.split) << c.what;
        EXPECT_EQ(pieces.size(), c.pieces) << c.what;
        EXPECT_FALSE(c.curve->isErased()) << c.what;
    }
}
