// The index of a block's entities by place: the R-tree against a plain
// look at every box, through insertions, removals, moves and packing; and
// getEntitiesMeeting against the entities' extents as the drawing changes
// (added, moved, transformed, erased and brought back, a block redefined,
// an attribute moved, the point figure changed, read from DXF).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "BoxTree.h"
#include "OddbTestSupport.h"

using namespace oddbtest;
using oddb::BoxTree;
using oddb::PlanBox;

namespace {

// Collects the hits in a set, so the order of the search does not matter, and reports an item that
// the tree names twice, which the set alone would hide.
std::set<BoxTree::Item> searched(const BoxTree& tree, const PlanBox& box) {
    std::set<BoxTree::Item> found;
    tree.search(box, [&](BoxTree::Item i) { EXPECT_TRUE(found.insert(i).second) << "item " << i << " twice"; });
    return found;
}

// The plain look the tree is measured against. It tests the same rounded float boxes with the same
// meets(), so the two answers can be compared exactly, touching edges included.
std::set<BoxTree::Item> meeting(const std::map<BoxTree::Item, PlanBox>& boxes, const PlanBox& box) {
    std::set<BoxTree::Item> found;
    for (const auto& b : boxes)
        if (b.second.meets(box)) found.insert(b.first);
    return found;
}

// The lower left corner lies within the world and the sides are shorter than `largest`, so a box
// may reach past the world's edge by up to that much.
PlanBox randomBox(std::mt19937& dice, double world, double largest) {
    std::uniform_real_distribution<double> at(0, world), size(0, largest);
    double x = at(dice), y = at(dice);
    return PlanBox::around(x, y, x + size(dice), y + size(dice));
}

}  // namespace

TEST(BoxTree, FloatBoxesHoldTheirDoubles) {
    const double values[] = {0.1, -0.1, 1e6 + 0.3, -123456.789, 3.0, 1e30, -1e-30};
    for (double lo : values)
        for (double hi : values) {
            // Float boxes have to round outwards. The float nearest to 0.1 is about 0.1000000015,
            // so as a lower bound it would already shut out 0.1 itself, and the next smaller float
            // is needed. A box rounded inwards could make a search miss an item.
            PlanBox b = PlanBox::around(lo, lo, hi, hi);
            EXPECT_LE((double)b.minX, lo);
            EXPECT_GE((double)b.maxX, hi);
        }
    // Touching edges meet, a gap does not.
    PlanBox a = PlanBox::around(0, 0, 1, 1);
    EXPECT_TRUE(a.meets(PlanBox::around(1, 1, 2, 2)));
    EXPECT_FALSE(a.meets(PlanBox::around(1.5, 0, 2, 1)));
}

TEST(BoxTree, FindsWhatAPlainLookFindsThroughEveryChange) {
    std::mt19937 dice(7);
    BoxTree tree;
    std::map<BoxTree::Item, PlanBox> boxes;
    // Holds the tree against the map, which has to be changed along with it at each stage. A
    // quarter of the 40 queries may be up to 400 wide and the others up to 30. ASSERT inside the
    // lambda leaves just the lambda, so later stages still run after a failure.
    auto check = [&](const char* stage) {
        ASSERT_TRUE(tree.isConsistent()) << stage;
        ASSERT_EQ(tree.size(), boxes.size()) << stage;
        for (int q = 0; q < 40; ++q) {
            PlanBox query = randomBox(dice, 1000, q % 4 == 0 ? 400 : 30);
            ASSERT_EQ(searched(tree, query), meeting(boxes, query)) << stage << " query " << q;
        }
    };
    // Packed at once, then grown one by one (nodes cut, the root too).
    std::vector<std::pair<BoxTree::Item, PlanBox>> first;
    // One box in fifty may be up to 300 wide, 60 of the 3000, so nodes with widely overlapping
    // bounds are searched too.
    for (BoxTree::Item i = 0; i < 3000; ++i) {
        PlanBox b = randomBox(dice, 1000, i % 50 == 0 ? 300 : 10);
        first.push_back({i, b});
        boxes[i] = b;
    }
    tree.build(first);
    check("packed");
    for (BoxTree::Item i = 3000; i < 6000; ++i) {
        PlanBox b = randomBox(dice, 1000, 10);
        tree.insert(i, b);
        boxes[i] = b;
    }
    check("grown");
    // Moved (in again under the same number) and taken out, past the
    // point where the tree packs itself again.
    for (int k = 0; k < 2000; ++k) {
        // The number is already in the tree, so insert() has to replace the old box. If it added a
        // second one, the size would no longer match the map and the old place would still be
        // found.
        BoxTree::Item i = (BoxTree::Item)(dice() % 6000);
        PlanBox b = randomBox(dice, 1000, 10);
        tree.insert(i, b);
        boxes[i] = b;
    }
    check("moved");
    // Takes out the even numbers and leaves 3000 items. The odd ones follow further down, until
    // nothing is left.
    for (BoxTree::Item i = 0; i < 6000; i += 2) {
        tree.remove(i);
        boxes.erase(i);
    }
    tree.remove(0);  // not in: nothing happens
    check("halved");
    for (BoxTree::Item i = 1; i < 6000; i += 2) {
        tree.remove(i);
        boxes.erase(i);
    }
    check("emptied");
    EXPECT_EQ(tree.size(), 0u);
    // Inserted into an empty tree, one by one from the start.
    for (BoxTree::Item i = 0; i < 500; ++i) {
        // The numbers go up in threes, 0 to 1497, so the tree cannot count on item numbers without
        // gaps.
        PlanBox b = randomBox(dice, 100, 5);
        tree.insert(i * 3, b);
        boxes[i * 3] = b;
    }
    check("refilled");
}

namespace {

OdDbObjectId addLine(OdDbDatabase* db, double x1, double y1, double x2, double y2) {
    return addToModelSpace(db, new OdDbLine(OdGePoint3d(x1, y1, 0), OdGePoint3d(x2, y2, 0)));
}

// The entities getEntitiesMeeting names for the window, in its order.
std::vector<OdDbObjectId> meetingWindow(OdDbDatabase* db, double x1, double y1, double x2, double y2) {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    OdDbObjectIdArray ids;
    space->getEntitiesMeeting(OdGeExtents3d(OdGePoint3d(x1, y1, 0), OdGePoint3d(x2, y2, 0)), ids);
    return std::vector<OdDbObjectId>(ids.begin(), ids.end());
}

// What a plain look at every entity's extents finds, in drawing order.
std::vector<OdDbObjectId> extentsMeeting(OdDbDatabase* db, double x1, double y1, double x2, double y2) {
    // Compares in plan and leaves Z aside. The limits are inclusive, so a touching edge counts as
    // meeting, and an entity without extents is left out. This holds as a measure for entities
    // that draw nothing beyond their extents.
    std::vector<OdDbObjectId> out;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        OdGeExtents3d x;
        if (e.isNull() || e->getGeomExtents(x) != eOk) continue;
        if (x.minPoint().x <= x2 && x.maxPoint().x >= x1 && x.minPoint().y <= y2 && x.maxPoint().y >= y1)
            out.push_back(it->objectId());
    }
    return out;
}

bool has(const std::vector<OdDbObjectId>& ids, const OdDbObjectId& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

TEST(EntityIndex, NamesWhatTheExtentsMeetInDrawingOrder) {
    OdDbDatabasePtr db = newDatabase();
    std::mt19937 dice(3);
    std::uniform_real_distribution<double> at(0, 500), size(0, 8);
    for (int i = 0; i < 2000; ++i) {
        double x = at(dice), y = at(dice);
        // The added 0.1 keeps a circle from having no radius. Lines and circles are used because
        // what they draw stays within their extents, so both ways of looking must agree.
        if (i % 3 == 0) addToModelSpace(db, new OdDbCircle(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, size(dice) + 0.1));
        else addLine(db, x, y, x + size(dice), y + size(dice));
    }
    for (int q = 0; q < 100; ++q) {
        // Every tenth window is 200 wide, the others less than 24. The vectors are compared whole,
        // so the order of the answer is checked as well as its members.
        double x = at(dice), y = at(dice), w = q % 10 == 0 ? 200 : size(dice) * 3;
        EXPECT_EQ(meetingWindow(db, x, y, x + w, y + w), extentsMeeting(db, x, y, x + w, y + w)) << q;
    }
}

TEST(EntityIndex, FollowsTheDrawingAsItChanges) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId a = addLine(db, 0, 0, 10, 0);
    OdDbObjectId b = addLine(db, 100, 100, 110, 100);
    // A block of a circle, referenced with an attribute.
    OdDbObjectId block;
    {
        OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr r = OdDbBlockTableRecord::createObject();
        r->setName(OdString(L"LAMP"));
        block = table->add(r);
        r->appendOdDbEntity(new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0));
    }
    OdDbObjectId ref = addToModelSpace(db, new OdDbBlockReference(OdGePoint3d(200, 200, 0), block));
    OdDbObjectId tag;
    {
        OdDbBlockReferencePtr r = ref.safeOpenObject(OdDb::kForWrite);
        OdDbAttributePtr att = OdDbAttribute::createObject();
        att->setTextString(OdString(L"L1"));
        att->setPosition(OdGePoint3d(202, 200, 0));
        att->setHeight(1.0);
        tag = r->appendAttribute(att);
    }
    ASSERT_EQ(meetingWindow(db, -1, -1, 11, 1), std::vector<OdDbObjectId>{a});  // the index is made here

    // A step makes its change, then asks for the window and compares. The expected ids come from a
    // function and not a stored list, because `c` has no value until the step that adds it has
    // run.
    struct Step {
        const char* what;
        std::function<void()> change;
        double window[4];
        std::function<std::vector<OdDbObjectId>()> expected;
    };
    using Ids = std::vector<OdDbObjectId>;
    OdDbObjectId c;
    const Step steps[] = {
        {"moved", [&] {
             OdDbLinePtr l = a.safeOpenObject(OdDb::kForWrite);
             l->setStartPoint(OdGePoint3d(50, 50, 0));
             l->setEndPoint(OdGePoint3d(60, 50, 0));
         }, {49, 49, 61, 51}, [&] { return Ids{a}; }},
        {"gone from where it was", [] {}, {-1, -1, 11, 1}, [] { return Ids{}; }},
        {"transformed", [&] {
             // Moves the line from (100, 100)-(110, 100) to (0, 0)-(10, 0), the place the first
             // line has left.
             OdDbEntityPtr e = b.safeOpenObject(OdDb::kForWrite);
             e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(-100, -100, 0)));
         }, {-1, -1, 11, 1}, [&] { return Ids{b}; }},
        {"changed while still open", [&] {
             OdDbLinePtr l = b.safeOpenObject(OdDb::kForWrite);
             l->setEndPoint(OdGePoint3d(0, 30, 0));
             // Asked while the line is still open for writing, so the index may not wait for the
             // object to be closed before it takes in the change.
             EXPECT_EQ(meetingWindow(db, -1, 29, 1, 31), std::vector<OdDbObjectId>{b});
         }, {-1, 29, 1, 31}, [&] { return Ids{b}; }},
        {"erased", [&] {
             OdDbEntityPtr e = b.safeOpenObject(OdDb::kForWrite);
             e->erase();
         }, {-1, -1, 11, 31}, [] { return Ids{}; }},
        {"brought back", [&] {
             // The second argument lets an erased object be opened, and erase(false) then undoes
             // the erasing.
             OdDbEntityPtr e = b.safeOpenObject(OdDb::kForWrite, true);
             e->erase(false);
         }, {-1, -1, 11, 31}, [&] { return Ids{b}; }},
        {"added", [&] { c = addLine(db, 5, 5, 6, 6); }, {-1, -1, 11, 31}, [&] { return Ids{b, c}; }},
        {"its block grown", [&] {
             // The reference itself is not touched. It stands at (200, 200), so the new line in
             // its block reaches down to y = 160 and crosses the window from 165 to 170, where the
             // circle alone ended at 199.
             OdDbBlockTableRecordPtr r = block.safeOpenObject(OdDb::kForWrite);
             r->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, -40, 0)));
         }, {199, 165, 201, 170}, [&] { return Ids{ref}; }},
        {"its attribute moved", [&] {
             OdDbAttributePtr t = tag.safeOpenObject(OdDb::kForWrite);
             t->setPosition(OdGePoint3d(240, 200, 0));
         }, {239, 199, 241, 201}, [&] { return Ids{ref}; }},
    };
    // The steps build on one another, as each starts from the drawing the last one left, so their
    // order cannot be changed freely.
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(meetingWindow(db, s.window[0], s.window[1], s.window[2], s.window[3]), s.expected()) << s.what;
    }
}

TEST(EntityIndex, HoldsWhatEntitiesDrawBeyondTheirExtents) {
    OdDbDatabasePtr db = newDatabase();
    // A wide polyline draws half its width beyond its extents.
    OdDbPolylinePtr wide = OdDbPolyline::createObject();
    wide->addVertexAt(0, OdGePoint2d(0, 0));
    wide->addVertexAt(1, OdGePoint2d(10, 0));
    // A width of 4 reaches from y = -2 to y = 2, though the vertices lie on y = 0. The window from
    // 1.5 to 1.9 therefore meets the drawn band and not the line through the vertices.
    wide->setConstantWidth(4.0);
    OdDbObjectId wideId = addToModelSpace(db, wide);
    // A point draws its figure, as big as the drawing says.
    OdDbObjectId point = addToModelSpace(db, new OdDbPoint(OdGePoint3d(100, 0, 0)));
    EXPECT_EQ(meetingWindow(db, 4, 1.5, 6, 1.9), std::vector<OdDbObjectId>{wideId});
    EXPECT_EQ(meetingWindow(db, 101, -0.5, 102, 0.5), std::vector<OdDbObjectId>{});
    // The drawing's settings change here, not the point. At size 5 the figure reaches 2.5 to each
    // side, to x = 102.5, and meets the window that begins at 101. At size 1 it ends at 100.5 and
    // misses it again, so the index has to follow both changes.
    db->setPDMODE(3);
    db->setPDSIZE(5.0);
    EXPECT_EQ(meetingWindow(db, 101, -0.5, 102, 0.5), std::vector<OdDbObjectId>{point});
    db->setPDSIZE(1.0);
    EXPECT_EQ(meetingWindow(db, 101, -0.5, 102, 0.5), std::vector<OdDbObjectId>{});
}

TEST(EntityIndex, IsMadeAfreshForADrawingRead) {
    OdDbDatabasePtr db = newDatabase();
    for (int i = 0; i < 300; ++i) addLine(db, i * 10, 0, i * 10 + 5, 5);
    EXPECT_EQ(meetingWindow(db, 11, 1, 14, 2).size(), 1u);
    OdDbDatabasePtr read = roundTrip(db, "index.dxf");
    EXPECT_EQ(meetingWindow(read, 11, 1, 14, 2), extentsMeeting(read, 11, 1, 14, 2));
    EXPECT_EQ(meetingWindow(read, -1, -1, 3000, 6), extentsMeeting(read, -1, -1, 3000, 6));
    // Entities added to the drawing read are found too.
    OdDbObjectId added = addLine(read, 12, 1.5, 13, 1.5);
    // The read drawing's index was already asked before this line was added, so the answer shows
    // that it takes in later additions too.
    EXPECT_TRUE(has(meetingWindow(read, 11, 1, 14, 2), added));
    EXPECT_EQ(meetingWindow(read, 11, 1, 14, 2), extentsMeeting(read, 11, 1, 14, 2));
}
