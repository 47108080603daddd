// KpEnt's queries: ids by XData and class on the tagged drawing, extents,
// polyline vertices, the window and point searches on boxes inside,
// across, outside and on the edge of a window, and the window search of a
// drawing through its index beside a look at every entity.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "GeMatrix3d.h"
#include "KpEnt.h"
#include "KpEnt_fixture.h"
#include "OdError.h"

using namespace kpenttest;

namespace {

// Google Test builds a new fixture for each test, so tests cannot disturb one another's drawing. d
// is filled from db, so db has to stay declared before it.
struct Tagged : ::testing::Test {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    TaggedDrawing d = addTaggedEntities(db.get());
};

// Refills the caller's array and returns that same array, so a list can be written inside the call
// under test. Two lists in one call need two arrays, or both would show the later filling.
CStringArray& strings(CStringArray& out, std::initializer_list<const char*> texts) {
    out.RemoveAll();
    for (const char* t : texts) out.Add(t);
    return out;
}

std::vector<OdDbObjectId> asVector(const OdDbObjectIdArray& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

TEST_F(Tagged, IdsByApplicationValueAndClass) {
    using Ids = std::vector<OdDbObjectId>;
    // found lists the expected ids in the order addTaggedEntities appended them, and its size
    // doubles as the expected return value.
    struct Case {
        const char* application;
        const char* value;
        const char* className;
        Ids found;
    };
    // A class may be named with the AcDb or the OdDb prefix. An empty value asks just for a tag of
    // that application, while an empty application drops the XData condition. The last row names
    // an application that no entity carries.
    const Case cases[] = {
        {"照明系统", "WL1", "AcDbLine", {d.line}},
        {"照明系统", "WL1", "OdDbLine", {d.line}},
        {"照明系统", "wl1", "AcDbLine", {d.lower}},                      // values compare with case
        {"照明系统", "", "AcDbLine", {d.line, d.lower}},                 // any non-empty value
        {"照明系统", "WL1", "AcDbEntity", {d.line, d.circle, d.insert}},  // the erased line is not among them
        {"照明系统", "WL1", "OdDbCurve", {d.line, d.circle}},             // derived classes count
        {"照明系统", "WL1", "AcDbBlockReference", {d.insert}},
        {"类型", "回路", "AcDbEntity", {d.line, d.text}},
        {"", "", "AcDbPoint", {d.point}},                                // no XData asked
        {"", "", "OdDbText", {d.text}},
        {"照明系统", "WL1", "", {}},                                     // an empty class name matches nothing
        {"照明系统", "WL1", "AcDbNoSuchClass", {}},
        {"名称", "", "AcDbEntity", {}},
    };
    for (const Case& c : cases) {
        OdDbObjectIdArray ids;
        ids.append(d.point);  // emptied first
        EXPECT_EQ(KpEnt::GetEntIds(ids, c.application, c.value, c.className, db.get()), (int)c.found.size())
            << c.application << " " << c.value << " " << c.className;
        EXPECT_EQ(asVector(ids), c.found) << c.application << " " << c.value << " " << c.className;
    }
}

TEST_F(Tagged, IdsByArraysOfConditions) {
    CStringArray applications, values, classes;
    OdDbObjectIdArray ids;
    // Every pair must hold; either of the classes may.
    EXPECT_EQ(KpEnt::GetEntIds(ids, strings(applications, {"照明系统", "类型"}), strings(values, {"WL1", ""}),
                               strings(classes, {"AcDbText", "AcDbLine"}), db.get()),
              1);
    // d.line alone carries both applications: d.text has 类型 but no 照明系统, and d.circle and d.insert
    // have "WL1" but no 类型.
    EXPECT_EQ(asVector(ids), std::vector<OdDbObjectId>{d.line});
    // No class array: no class test.
    EXPECT_EQ(KpEnt::GetEntIds(ids, strings(applications, {"类型"}), strings(values, {"回路"}),
                               strings(classes, {}), db.get()),
              2);
    EXPECT_EQ(asVector(ids), (std::vector<OdDbObjectId>{d.line, d.text}));
    EXPECT_EQ(KpEnt::GetEntIds(ids, strings(applications, {"类型"}), strings(values, {"回路"}), "AcDbText", db.get()),
              1);

    // Applications and values that do not pair up leave the output alone.
    ids.clear();
    // Two ids go in so that the refused call can be recognised: it returns 2, the size of the
    // output it left alone, not a number of matches.
    ids.append(d.point);
    ids.append(d.circle);
    EXPECT_EQ(KpEnt::GetEntIds(ids, strings(applications, {"照明系统", "类型"}), strings(values, {"WL1"}),
                               strings(classes, {}), db.get()),
              2);
    EXPECT_EQ(asVector(ids), (std::vector<OdDbObjectId>{d.point, d.circle}));
    OdDbObjectIdArray candidates = {d.line};
    EXPECT_EQ(KpEnt::GetEntIds(ids, candidates, strings(applications, {"a", "b"}), strings(values, {}),
                               strings(classes, {})),
              2);
    EXPECT_EQ(asVector(ids), (std::vector<OdDbObjectId>{d.point, d.circle}));
}

TEST_F(Tagged, IdsAmongCandidates) {
    // Six candidates give four results: the null id and the erased line drop out, while d.line
    // stays in both its places. d.lower is found because an empty value accepts "wl1" as well as
    // "WL1".
    OdDbObjectIdArray candidates = {d.circle, OdDbObjectId(), d.lower, d.line, d.erased, d.line};
    OdDbObjectIdArray ids;
    // The candidates' order (and repetitions) are kept; null ids skipped.
    EXPECT_EQ(KpEnt::GetEntIds(ids, candidates, "照明系统", "", "AcDbCurve"), 4);
    EXPECT_EQ(asVector(ids), (std::vector<OdDbObjectId>{d.circle, d.lower, d.line, d.line}));
    // Filtered in place.
    EXPECT_EQ(KpEnt::GetEntIds(candidates, candidates, "照明系统", "WL1", "AcDbLine"), 2);
    EXPECT_EQ(asVector(candidates), (std::vector<OdDbObjectId>{d.line, d.line}));
    // An object that is not an entity is the caller's mistake.
    OdDbObjectIdArray withBlock = {d.line, d.block};
    // d.block is a block definition. This search throws for it, whereas GetEntExtents reports the
    // same id through a return code.
    EXPECT_THROW(KpEnt::GetEntIds(ids, withBlock, "", "", "AcDbEntity"), OdError_NotThatKindOfClass);
}

TEST_F(Tagged, ExtentsOfOneAndOfASet) {
    OdGeExtents3d box;
    ASSERT_EQ(KpEnt::GetEntExtents(box, d.circle), eOk);
    EXPECT_TRUE(box.isEqualTo(OdGeExtents3d(OdGePoint3d(18, 18, 0), OdGePoint3d(22, 22, 0)), OdGeTol(1e-9)));
    EXPECT_EQ(KpEnt::GetEntExtents(box, OdDbObjectId()), eInvalidInput);
    EXPECT_EQ(KpEnt::GetEntExtents(box, d.erased), eNotFound);
    EXPECT_EQ(KpEnt::GetEntExtents(box, d.block), eUnexpectedData);
    EXPECT_FALSE(box.isValidExtents());  // emptied before it failed

    OdDbObjectIdArray ids = {d.line, d.circle, d.insert};
    ASSERT_EQ(KpEnt::GetEntExtents(box, ids), eOk);
    // The upper corner comes from the block reference: the lamp's line runs from -1 to 1 and is
    // inserted at (40,40), so it covers x 39 to 41 at y 40.
    EXPECT_TRUE(box.isEqualTo(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(41, 40, 0)), OdGeTol(1e-9)));
    OdDbObjectIdArray none;
    EXPECT_EQ(KpEnt::GetEntExtents(box, none), eNotFound);
    // The first failure ends the union there.
    OdDbObjectIdArray broken = {d.circle, d.erased, d.line};
    EXPECT_EQ(KpEnt::GetEntExtents(box, broken), eNotFound);
    // The box holds what was joined before the failure. Had d.line been reached, the lower corner
    // would be (0,0) instead of (18,18).
    EXPECT_TRUE(box.isEqualTo(OdGeExtents3d(OdGePoint3d(18, 18, 0), OdGePoint3d(22, 22, 0)), OdGeTol(1e-9)));
}

TEST(KpEntPolyline, VerticesAndBulges) {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    outline->addVertexAt(0, OdGePoint2d(0, 0), 0.5);
    outline->addVertexAt(1, OdGePoint2d(10, 0), 0.0);
    outline->addVertexAt(2, OdGePoint2d(10, 10), -1.0);
    outline->setElevation(2.0);
    OdGePoint3dArray points = {{9, 9, 9}};
    OdGeDoubleArray bulges = {7};
    EXPECT_EQ(KpEnt::GetPolylineInfo(points, bulges, outline.get()), 3);
    EXPECT_EQ(points[2], OdGePoint3d(10, 10, 2));
    EXPECT_EQ(bulges, (OdGeDoubleArray{0.5, 0.0, -1.0}));

    outline->setClosed(true);
    // Closing adds a fourth point equal to the first, so the closing side can be walked like the
    // others. The arc of that side is the -1.0 of the third vertex; the added point gets 0.0,
    // which keeps both arrays the same length.
    EXPECT_EQ(KpEnt::GetPolylineInfo(points, bulges, outline.get()), 4);
    EXPECT_EQ(points[3], points[0]);
    EXPECT_EQ(bulges, (OdGeDoubleArray{0.5, 0.0, -1.0, 0.0}));

    // A null polyline leaves both outputs as they were: 4 is the number of points still held from
    // the call before.
    EXPECT_EQ(KpEnt::GetPolylineInfo(points, bulges, nullptr), 4);
    EXPECT_EQ(bulges.size(), 4u);
}

namespace {

// Boxes around the window (0,0)-(100,100): one inside, one across, one
// apart, a frame on the window's edge, a line inside along its edge and
// one outside touching it.
struct Window : ::testing::Test {
    // db has to stay the first member: the ids below are made by initialisers that append to it,
    // in order of declaration.
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId inside = addLine(db.get(), {10, 10, 0}, {20, 20, 0});
    OdDbObjectId across = addLine(db.get(), {90, 50, 0}, {110, 50, 0});
    OdDbObjectId apart = addLine(db.get(), {200, 200, 0}, {210, 210, 0});
    OdDbObjectId frame = addFrame();
    OdDbObjectId alongEdge = addLine(db.get(), {0, 30, 0}, {0, 60, 0});
    OdDbObjectId touchingOutside = addLine(db.get(), {100, 10, 0}, {120, 10, 0});
    OdDbObjectId belowCorner = addLine(db.get(), {-10, -10, 0}, {-1, -5, 0});
    const OdGeExtents3d window{OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 0)};

    // Runs while the fixture is still being constructed, so it may use db but none of the members
    // declared after frame.
    OdDbObjectId addFrame() {
        OdDbPolylinePtr frame = OdDbPolyline::createObject();
        const OdGePoint2d corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        for (unsigned i = 0; i < 4; ++i) frame->addVertexAt(i, corners[i]);
        frame->setClosed(true);
        return append(db.get(), frame.get());
    }
    std::set<OdDbObjectId> found(int mode) {
        OdDbObjectIdArray ids;
        KpEnt::GetEntsInExts(ids, window, mode, db.get(), nullptr);
        return {ids.begin(), ids.end()};
    }
};

}  // namespace

TEST_F(Window, ModesOnBoxesInsideAcrossApartAndOnTheEdge) {
    using Set = std::set<OdDbObjectId>;
    // Touching counts as crossing from either side: frame and alongEdge lie within the window but
    // share its edge, and touchingOutside meets it just at x 100. Inside and outside are therefore
    // strict.
    const Set crossing = {across, frame, alongEdge, touchingOutside};
    const Set outside = {apart, belowCorner};
    // The mode is a sum of bits, 1 for inside, 2 for crossing and 4 for outside, so 3 asks for the
    // first two and 7 for everything.
    EXPECT_EQ(found(1), Set{inside});
    EXPECT_EQ(found(2), crossing);
    Set insideOrCrossing = crossing;
    insideOrCrossing.insert(inside);
    EXPECT_EQ(found(3), insideOrCrossing);
    EXPECT_EQ(found(4), outside);
    // Every entity falls under exactly one relation.
    OdDbObjectIdArray all;
    EXPECT_EQ(KpEnt::GetEntsInExts(all, window, 7, db.get(), nullptr), 7);

    // No mode bit: nothing done, the output kept.
    OdDbObjectIdArray kept = {inside};
    // The result is 0 although the array keeps its one id, unlike GetEntIds, which returns the
    // size of an output it leaves alone.
    EXPECT_EQ(KpEnt::GetEntsInExts(kept, window, 0, db.get(), nullptr), 0);
    EXPECT_EQ(KpEnt::GetEntsInExts(kept, window, 8, db.get(), nullptr), 0);
    EXPECT_EQ(kept.size(), 1u);
}

TEST_F(Window, CentreFormAndCandidates) {
    OdDbObjectIdArray byCorners, byCentre;
    KpEnt::GetEntsInExts(byCorners, window, 3, db.get(), nullptr);
    // The sizes are measured from the centre to the sides, so 50 about (50,50) gives 0 to 100. A
    // negative size counts like a positive one, and the centre's z of 7 does not hide entities at
    // z 0.
    EXPECT_EQ(KpEnt::GetEntsInExts(byCentre, OdGePoint3d(50, 50, 7), -50, 50, 3, db.get(), nullptr),
              (int)byCorners.size());
    EXPECT_EQ(byCentre, byCorners);

    // Without a drawing the candidates are searched, in their order, in place.
    OdDbObjectIdArray candidates = {apart, OdDbObjectId(), frame, inside};
    EXPECT_EQ(KpEnt::GetEntsInExts(candidates, window, 3, nullptr, &candidates), 2);
    EXPECT_EQ(asVector(candidates), (std::vector<OdDbObjectId>{frame, inside}));
    OdDbObjectIdArray ids = {inside};
    // With neither a drawing nor candidates the output is emptied, in contrast to a mode without
    // bits, which keeps it.
    EXPECT_EQ(KpEnt::GetEntsInExts(ids, window, 3, nullptr, nullptr), 0);
    EXPECT_TRUE(ids.isEmpty());
    OdDbObjectIdArray notEntities = {inside, db->getLayerZeroId()};
    EXPECT_THROW(KpEnt::GetEntsInExts(ids, window, 3, nullptr, &notEntities), OdError_NotThatKindOfClass);
}

TEST_F(Window, EntitiesNearAPointAmongCandidates) {
    // The layer and the null id are there to be passed over: GetEntAtPoint does not throw for an
    // object that is not an entity, as GetEntsInExts does.
    OdDbObjectIdArray candidates = {inside, across, frame, db->getLayerZeroId(), OdDbObjectId()};
    OdDbObjectIdArray ids;
    // A size of 1 reaches from 20 to 22, which just touches the corner (20,20) of inside's box.
    // frame is found through its box, which surrounds the point, though its nearest side is 21
    // away.
    EXPECT_EQ(KpEnt::GetEntAtPoint(ids, candidates, OdGePoint3d(21, 21, 0), 1.0), 2);
    EXPECT_EQ(asVector(ids), (std::vector<OdDbObjectId>{inside, frame}));
    // With -0.5 the window covers 20.5 to 21.5 and no longer reaches the corner at 20.
    EXPECT_EQ(KpEnt::GetEntAtPoint(ids, candidates, OdGePoint3d(21, 21, 0), -0.5), 1);
    EXPECT_EQ(asVector(ids), (std::vector<OdDbObjectId>{frame}));
    EXPECT_EQ(KpEnt::GetEntAtPoint(ids, candidates, OdGePoint3d(500, 500, 0), 1.0), 0);
}

using HostPointSearch = HostDrawing;

TEST_F(HostPointSearch, EntitiesNearAPointThroughTheHost) {
    OdDbObjectId nearLine = addLine(db, {0, 0, 0}, {10, 0, 0});
    addLine(db, {0, 5, 0}, {10, 5, 0});
    OdDbObjectIdArray ids = {OdDbObjectId()};
    // The window spans y -0.3 to 0.7 and meets the line at y 0. The later point at y 2.5 spans 2
    // to 3 and falls between the two lines.
    EXPECT_EQ(KpEnt::GetEntAtPoint(ids, OdGePoint3d(5, 0.2, 0), 0.5, nullptr), 1);
    EXPECT_EQ(asVector(ids), std::vector<OdDbObjectId>{nearLine});
    EXPECT_EQ(KpEnt::GetEntAtPoint(ids, OdGePoint3d(5, 2.5, 0), 0.5, nullptr), 0);
    EXPECT_TRUE(ids.isEmpty());
}

// The search of a drawing asks the drawing's index for the entities near
// the window: it finds what a look at every entity of model space finds
// (the candidates' form), in the same order, for windows of every size,
// windows given corner to corner the wrong way round, and after entities
// have moved, been erased, brought back and added.
TEST(KpEntWindowIndex, FindsWhatALookAtEveryEntityFinds) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbLinePtr lampLine = OdDbLine::createObject();
    lampLine->setStartPoint(OdGePoint3d(-1, -1, 0));
    lampLine->setEndPoint(OdGePoint3d(1, 1, 0));
    OdDbObjectId lamp = addBlock(db.get(), "灯具", {lampLine.get()});
    // One fixed seed feeds the whole test, so a failure repeats from run to run. Unsigned
    // arithmetic wraps without error. Adding a draw anywhere changes the entities and windows that
    // follow.
    unsigned state = 99;
    auto next = [&](double span) {
        state = state * 1103515245u + 12345u;
        // Sixteen middle bits divided by 65536 give a value from 0 up to but not including span.
        return ((state >> 8) & 0xFFFF) / 65536.0 * span;
    };
    std::vector<OdDbObjectId> made;
    for (int i = 0; i < 400; ++i) {
        double x = next(200), y = next(200);
        OdDbEntityPtr e;
        if (i % 4 == 0) {
            OdDbLinePtr line = OdDbLine::createObject();
            line->setStartPoint(OdGePoint3d(x, y, 0));
            line->setEndPoint(OdGePoint3d(x + next(30) - 15, y + next(30) - 15, 0));
            e = line;
        } else if (i % 4 == 1) {
            OdDbCirclePtr circle = OdDbCircle::createObject();
            circle->setCenter(OdGePoint3d(x, y, 0));
            // The 0.5 keeps the radius above zero when next returns 0.
            circle->setRadius(0.5 + next(10));
            e = circle;
        } else if (i % 4 == 2) {
            OdDbTextPtr text = OdDbText::createObject();
            text->setPosition(OdGePoint3d(x, y, 0));
            text->setHeight(1 + next(4));
            text->setTextString(OdString(L"WL1 回路"));
            e = text;
        } else {
            OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
            r->setBlockTableRecord(lamp);
            r->setPosition(OdGePoint3d(x, y, 0));
            r->setScaleFactors(OdGeScale3d(1 + next(3)));
            e = r;
        }
        made.push_back(append(db.get(), e.get()));
    }
    auto compare = [&](const char* stage) {
        // Gathered afresh at each stage, because entities are erased, brought back and added in
        // between. Its order is the one the indexed search has to match.
        OdDbObjectIdArray all;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) all.append(it->objectId());
        for (int w = 0; w < 60; ++w) {
            // Starts run from -10 to 210, past the region where entities are placed, and one
            // window in three is less than 5 wide, so nearly empty results are compared too.
            double x = next(220) - 10, y = next(220) - 10, size = w % 3 == 0 ? next(5) : next(80);
            OdGeExtents3d window(OdGePoint3d(x, y, 0), OdGePoint3d(x + size, y + size * 0.7, 0));
            if (w % 7 == 0) window = OdGeExtents3d(window.maxPoint(), window.minPoint());
            for (int mode : {1, 2, 3}) {
                OdDbObjectIdArray byIndex, byLook;
                // Copied for each search, so that the full list stays whole whatever the call does
                // to its candidates.
                OdDbObjectIdArray candidates = all;
                KpEnt::GetEntsInExts(byIndex, window, mode, db.get(), nullptr);
                KpEnt::GetEntsInExts(byLook, window, mode, nullptr, &candidates);
                EXPECT_EQ(asVector(byIndex), asVector(byLook)) << stage << ", window " << w << ", mode " << mode;
            }
        }
    };
    compare("as drawn");
    for (size_t i = 0; i < made.size(); i += 3) {
        OdDbEntityPtr e = made[i].safeOpenObject(OdDb::kForWrite);
        e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(next(60) - 30, next(60) - 30, 0)));
    }
    compare("moved");
    for (size_t i = 1; i < made.size(); i += 5) made[i].safeOpenObject(OdDb::kForWrite)->erase();
    compare("erased");
    // Steps of 10 from 1 land on entities erased just above, so 40 of those 80 return. Opening an
    // erased object needs the true argument.
    for (size_t i = 1; i < made.size(); i += 10) made[i].openObject(OdDb::kForWrite, true)->erase(false);
    for (int i = 0; i < 40; ++i) {
        double x = next(200), y = next(200);
        // These lines run to the right and down, so the start point is not the low corner of the
        // box.
        addLine(db.get(), OdGePoint3d(x, y, 0), OdGePoint3d(x + next(40), y - next(40), 0));
    }
    compare("brought back and added");
}
