// The host's entity functions on the fixture drawing: names and ids,
// definition lists read and changed, erasing and walking, objects handed
// over with odreCloseIt, result-buffer lists converted, and the services
// the libraries rely on (file search, colours, CLAYER, temporary vectors).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "Db2dPolyline.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbHostAppServices.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "ResBuf.h"
#include "host_fixture.h"
#include "varied_drawing.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/paths.h"

using vaelmor::testing::writeFile;

namespace {

// Gives the first node with the code, so an earlier group hides a later one of the same code, and
// null when there is none. The node still belongs to the list: read it before sds_relrb.
const sds_resbuf* group(const sds_resbuf* list, int code) {
    for (const sds_resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == code) return rb;
    return nullptr;
}

// Answers "?" both when the variable cannot be read and when it is not a string. The string
// sds_getvar hands out is the caller's to free, so it is copied first.
std::string textVar(const char* name) {
    sds_resbuf value;
    if (sds_getvar(name, &value) != RTNORM || value.restype != RTSTR) return "?";
    std::string text = value.resval.rstring;
    std::free(value.resval.rstring);
    return text;
}

// The node lives on the stack and borrows the text, hence the null rbnext and the cast. The status
// is passed back so that a test can also expect a refusal.
int setText(const char* name, const char* text) {
    sds_resbuf value;
    value.rbnext = nullptr;
    value.restype = RTSTR;
    value.resval.rstring = const_cast<char*>(text);
    return sds_setvar(name, &value);
}

}  // namespace

using Entities = DrawingSession;

TEST_F(Entities, DefinitionListsReadAndChangeTheEntity) {
    sds_name circle, label;
    ASSERT_EQ(odreGetSdsName(circle, plan.circle), RTNORM);
    ASSERT_EQ(odreGetSdsName(label, plan.label), RTNORM);
    sds_resbuf* list = sds_entget(label);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(group(list, 0)->resval.rstring, "TEXT");
    EXPECT_STREQ(group(list, 1)->resval.rstring, "照明箱");
    EXPECT_STREQ(group(list, 8)->resval.rstring, "电气-文字");
    EXPECT_DOUBLE_EQ(group(list, 40)->resval.rreal, 2.5);
    EXPECT_DOUBLE_EQ(group(list, 10)->resval.rpoint[0], 40.0);
    // Group -1 carries the entity's own name, which is how sds_entmod below knows what to change.
    EXPECT_EQ(group(list, -1)->resval.rlname[0], label[0]);
    sds_relrb(list);

    // A list the entity can take changes it; one with a group it cannot
    // take (a layer the drawing lacks) changes nothing at all.
    sds_point centre = {6, 7, 0};
    // The arguments are variadic and a code of 0 ends them, so reals must be written as 3.0, not
    // 3; an int would not be converted.
    sds_resbuf* change = sds_buildlist(-1, circle, 40, 3.0, 10, centre, 8, "电气-照明", 0);
    EXPECT_EQ(sds_entmod(change), RTNORM);
    sds_relrb(change);
    // The radius stands before the bad layer on purpose: a host applying groups one by one would
    // leave 9.0 behind, and the check for 3.0 below would catch it.
    sds_resbuf* refused = sds_buildlist(-1, circle, 40, 9.0, 8, "无此图层", 0);
    EXPECT_EQ(sds_entmod(refused), RTERROR);
    sds_relrb(refused);
    // RTDXF0 stands for the entity type group here, because a plain 0 would end the list. The type
    // named is not the circle's, so the change is refused.
    sds_resbuf* wrongKind = sds_buildlist(-1, circle, RTDXF0, "LINE", 40, 9.0, 0);
    EXPECT_EQ(sds_entmod(wrongKind), RTERROR);
    sds_relrb(wrongKind);
    OdDbCirclePtr c = plan.circle.safeOpenObject();
    EXPECT_DOUBLE_EQ(c->radius(), 3.0);
    EXPECT_TRUE(c->center().isEqualTo(OdGePoint3d(6, 7, 0)));
    EXPECT_EQ(c->layer().toNarrow(), "电气-照明");
}

TEST_F(Entities, NamesWalkAndErase) {
    OdDbObjectId order[] = {plan.line, plan.circle, plan.wire, plan.label, plan.lamp, plan.room};
    // A name of two zeros asks for the first entity of the drawing.
    sds_name e = {0, 0};
    for (const auto& expected : order) {
        sds_name next;
        ASSERT_EQ(sds_entnext(e, next), RTNORM);
        OdDbObjectId id;
        ASSERT_EQ(odreGetObjectId(id, next), RTNORM);
        EXPECT_EQ(id, expected);
        // sds_name is an array and cannot be assigned, so its two halves are copied. After the
        // loop e names the room, the last entity, which the next two checks rely on.
        e[0] = next[0];
        e[1] = next[1];
    }
    sds_name past;
    EXPECT_EQ(sds_entnext(e, past), RTERROR);
    sds_name last;
    ASSERT_EQ(sds_entlast(last), RTNORM);
    EXPECT_EQ(last[0], e[0]);

    // sds_entdel erases, and brings back what it erased.
    sds_name line;
    ASSERT_EQ(odreGetSdsName(line, plan.line), RTNORM);
    ASSERT_EQ(sds_entdel(line), RTNORM);
    EXPECT_TRUE(plan.line.isErased());
    // The line is erased at this point, and updating the display by its name is still accepted.
    EXPECT_EQ(sds_entupd(line), RTNORM);
    ASSERT_EQ(sds_entdel(line), RTNORM);
    EXPECT_FALSE(plan.line.isErased());

    // Ids of other drawings and null ids have no name here.
    OdDbDatabasePtr other = odDbDefaultAppServices()->createDatabase();
    // The other drawing's model space is a real object, so this refusal is about the drawing it
    // belongs to, not about a null or dead id.
    sds_name none;
    EXPECT_EQ(odreGetSdsName(none, other->getModelSpaceId()), RTERROR);
    EXPECT_EQ(odreGetSdsName(none, OdDbObjectId()), RTERROR);
    sds_name bogus = {123456, 1};
    OdDbObjectId id;
    EXPECT_EQ(odreGetObjectId(id, bogus), RTERROR);
    EXPECT_EQ(sds_entget(bogus), nullptr);
}

// sds_entnext walks the entities of model space in drawing order, erased
// ones left out, and sds_entlast names the last one standing; a reference's
// attributes and a polyline's vertices are not steps of the walk (the step
// after their owner is the next entity of model space, and their own names
// lead nowhere), nor are an erased entity and an entity of a block.
TEST_F(Entities, TheWalkOfModelSpaceSkipsErasedEntitiesAndTheirParts) {
    // Its entities follow the six of the plan in model space, so the index in the combined list is
    // also the drawing order.
    const VariedDrawing drawing = buildVariedDrawing(db);
    std::vector<OdDbObjectId> all = {plan.line, plan.circle, plan.wire, plan.label, plan.lamp, plan.room};
    all.insert(all.end(), drawing.entities.begin(), drawing.entities.end());
    // Keeps the erased indexes below distinct: with 21 entities they are 0, 7, 8, 19 and 20.
    ASSERT_GT(all.size(), 20u);
    // The first, two in a row in the middle, and the last two are erased.
    const std::set<size_t> erased = {0, 7, 8, all.size() - 2, all.size() - 1};
    // Index 0 moves the start of the walk, 7 and 8 make one step pass over two entities, and the
    // last two make sds_entlast look further back.
    for (size_t i : erased) all[i].safeOpenObject(OdDb::kForWrite)->erase();
    std::vector<OdDbObjectId> standing;
    for (size_t i = 0; i < all.size(); ++i)
        if (!erased.count(i)) standing.push_back(all[i]);

    // Returns a pair because an array cannot be returned. The check is an EXPECT, since a fatal
    // ASSERT does not compile in a function that returns a value.
    auto nameOf = [](const OdDbObjectId& id) {
        sds_name name = {0, 0};
        EXPECT_EQ(odreGetSdsName(name, id), RTNORM);
        return std::make_pair(name[0], name[1]);
    };
    // False means either that the walk has no further entity or that the name found leads to no
    // object. The id is filled in only after a step has succeeded.
    auto next = [](const sds_name from, OdDbObjectId& id) {
        sds_name found;
        if (sds_entnext(from, found) != RTNORM) return false;
        return odreGetObjectId(id, found) == RTNORM;
    };
    std::vector<OdDbObjectId> walked;
    sds_name at = {0, 0};
    // The size limit ends a walk that runs in a circle: it stops with one id more than there are
    // entities, and the comparison then fails instead of the test hanging.
    for (OdDbObjectId id; next(at, id) && walked.size() <= all.size();) {
        walked.push_back(id);
        const auto name = nameOf(id);
        at[0] = name.first;
        at[1] = name.second;
    }
    EXPECT_EQ(walked, standing);
    OdDbObjectId first;
    // A null name starts the walk just as the zero name above does.
    ASSERT_TRUE(next(nullptr, first));
    EXPECT_EQ(first, standing.front());
    sds_name last;
    ASSERT_EQ(sds_entlast(last), RTNORM);
    EXPECT_EQ(std::make_pair(last[0], last[1]), nameOf(standing.back()));

    // The step from any entity standing, taken out of the walk's order.
    for (size_t i = standing.size(); i-- > 0;) {
        // Going backwards, no question continues from the previous answer, so a host that merely
        // remembered its last position would give wrong steps here.
        const auto name = nameOf(standing[i]);
        const sds_name from = {name.first, name.second};
        OdDbObjectId id;
        if (i + 1 < standing.size()) {
            ASSERT_TRUE(next(from, id)) << i;
            EXPECT_EQ(id, standing[i + 1]) << i;
        } else {
            EXPECT_FALSE(next(from, id));
        }
    }
    // Nowhere from an erased entity, an attribute, a vertex or an entity of a block.
    std::vector<OdDbObjectId> nowhere = {all[7]};
    int attributes = 0, vertices = 0;
    for (const OdDbObjectId& id : standing) {
        OdDbEntityPtr e = id.safeOpenObject();
        OdDbObjectIteratorPtr parts;
        // The raw pointer outlives the temporary smart pointer because e still holds the entity.
        if (OdDbBlockReference* r = OdDbBlockReference::cast(e.get()).get()) {
            parts = r->attributeIterator();
            if (!parts->done()) ++attributes;
        } else if (OdDb2dPolyline* p = OdDb2dPolyline::cast(e.get()).get()) {
            parts = p->vertexIterator();
            if (!parts->done()) ++vertices;
        }
        // Entities of other kinds leave the iterator null, and a reference without attributes has
        // one that is done at once; neither has a part to try.
        if (parts.isNull() || parts->done()) continue;
        nowhere.push_back(parts->objectId());
        OdDbObjectId after;
        const auto name = nameOf(id);
        const sds_name owner = {name.first, name.second};
        const auto place = std::find(standing.begin(), standing.end(), id);
        if (place + 1 == standing.end()) {
            EXPECT_FALSE(next(owner, after));
            continue;
        }
        ASSERT_TRUE(next(owner, after));
        // The step from the owner must land on the next entity of model space, not on its first
        // attribute or vertex.
        EXPECT_EQ(after, *(place + 1));
    }
    // Without these two counts the loop could pass having met no attribute or vertex at all.
    EXPECT_GT(attributes, 0);
    EXPECT_GT(vertices, 0);
    {
        OdDbBlockTableRecordPtr block = drawing.tagBlock.safeOpenObject();
        nowhere.push_back(block->newIterator()->objectId());
    }
    // nameOf expects a name for all of these, the erased one included, so what fails is the step
    // and not the naming.
    for (const OdDbObjectId& id : nowhere) {
        const auto name = nameOf(id);
        const sds_name from = {name.first, name.second};
        OdDbObjectId found;
        EXPECT_FALSE(next(from, found)) << id.getHandle().ascii().toNarrow();
    }

    // With everything erased there is nothing to walk.
    for (const OdDbObjectId& id : standing) id.safeOpenObject(OdDb::kForWrite)->erase();
    OdDbObjectId none;
    EXPECT_FALSE(next(nullptr, none));
    EXPECT_EQ(sds_entlast(last), RTERROR);
}

TEST_F(Entities, AnEntityOnALockedLayerIsNotErased) {
    // The id is read in a scope of its own, so the line is no longer open when sds_entdel is asked
    // to erase it.
    OdDbObjectId layerId;
    {
        OdDbLinePtr line = plan.line.safeOpenObject();
        layerId = line->layerId();
    }
    // The layer is closed when the lambda returns, so the new state is in place before the next
    // sds_entdel.
    auto lock = [&](bool locked) {
        OdDbLayerTableRecordPtr layer = layerId.safeOpenObject(OdDb::kForWrite);
        layer->setIsLocked(locked);
    };
    sds_name line;
    ASSERT_EQ(odreGetSdsName(line, plan.line), RTNORM);
    lock(true);
    EXPECT_EQ(sds_entdel(line), RTERROR);
    EXPECT_FALSE(plan.line.isErased());
    lock(false);
    EXPECT_EQ(sds_entdel(line), RTNORM);
    EXPECT_TRUE(plan.line.isErased());
    // Nor is it brought back while its layer is locked.
    lock(true);
    // The same call would have restored the line on an unlocked layer, as sds_entdel toggles; the
    // lock blocks both directions.
    EXPECT_EQ(sds_entdel(line), RTERROR);
    EXPECT_TRUE(plan.line.isErased());
}

TEST_F(Entities, CloseItTakesAppendedObjectsAndErasesOnRequest) {
    OdDbDatabasePtr side = odDbDefaultAppServices()->createDatabase();
    OdDbLinePtr loose = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
    // In this test 0 is the refusal and any other value means the object was taken.
    EXPECT_EQ(odreCloseIt(0, db, nullptr, loose.get()), 0);  // not appended: not taken
    OdDbBlockTableRecordPtr space = side->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = space->appendOdDbEntity(loose);
    // The line now lives in the side drawing while db is passed, so the drawing and the object
    // disagree.
    EXPECT_EQ(odreCloseIt(0, db, space.get(), loose.get()), 0);  // not of that drawing
    EXPECT_NE(odreCloseIt(0, side.get(), space.get(), loose.get()), 0);
    // The first pointer is dropped before the line is opened again for write through its id.
    loose.release();
    OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
    // A first argument of 2 erases the object, where 0 above left it standing; 7 below is not
    // accepted.
    EXPECT_NE(odreCloseIt(2, side.get(), space.get(), object.get()), 0);
    EXPECT_TRUE(id.isErased());
    EXPECT_EQ(odreCloseIt(7, side.get(), space.get(), object.get()), 0);
}

TEST_F(Entities, LibraryListsTakeTheHostsForm) {
    OdResBufPtr head = OdResBuf::newRb(1001, OdString("照明系统"));
    OdResBuf* tail = head.get();
    // setNext gives back the node just added, so tail moves along while head keeps the whole
    // chain.
    tail = tail->setNext(OdResBuf::newRb(1000, OdString("配电箱")));
    tail = tail->setNext(OdResBuf::newRb(1070, (OdInt16)12));
    tail = tail->setNext(OdResBuf::newRb(1040, 2.5));
    tail = tail->setNext(OdResBuf::newRb(1010, OdGePoint3d(1, 2, 3)));
    // A result type code among the XData codes, with a negative value to show that the sign
    // survives the move from a 16-bit field to rint.
    tail = tail->setNext(OdResBuf::newRb(RTSHORT, (OdInt16)-7));
    sds_resbuf* list = nullptr;
    ASSERT_EQ(odreOdResBuf2Sds(head.get(), &list), RTNORM);
    const sds_resbuf* rb = list;
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, 1001);
    EXPECT_STREQ(rb->resval.rstring, "照明系统");
    // The assertion also moves rb forward, and stops the test before a list that is too short is
    // read through null.
    ASSERT_NE(rb = rb->rbnext, nullptr);
    EXPECT_STREQ(rb->resval.rstring, "配电箱");
    ASSERT_NE(rb = rb->rbnext, nullptr);
    EXPECT_EQ(rb->resval.rint, 12);
    ASSERT_NE(rb = rb->rbnext, nullptr);
    EXPECT_DOUBLE_EQ(rb->resval.rreal, 2.5);
    ASSERT_NE(rb = rb->rbnext, nullptr);
    EXPECT_DOUBLE_EQ(rb->resval.rpoint[2], 3.0);
    ASSERT_NE(rb = rb->rbnext, nullptr);
    EXPECT_EQ(rb->resval.rint, -7);
    EXPECT_EQ(rb->rbnext, nullptr);
    sds_relrb(list);
    // list still holds the address just released; an empty source must overwrite it with null and
    // count as success.
    EXPECT_EQ(odreOdResBuf2Sds(nullptr, &list), RTNORM);
    EXPECT_EQ(list, nullptr);
}

TEST_F(Entities, FilesAreFoundOnTheInstallTreesSearchPath) {
    writeFile(root + "Support/zwcadiso.lin", "*DASHED,__ __\nA,5,-2\n");
    // The file is looked up below in lower case, so the search has to ignore case while the path
    // found keeps the name as it is on disk.
    writeFile(root + "KpTxt/KpgjSetLayer.txt", "x");
    char found[MAX_PATH];
    ASSERT_EQ(sds_findfile("zwcadiso.lin", found), RTNORM);
    EXPECT_EQ(std::string(found), vaelmor::toWindowsPath(root + "Support/zwcadiso.lin"));
    ASSERT_EQ(sds_findfile("kpgjsetlayer.txt", found), RTNORM);
    EXPECT_EQ(vaelmor::resolveWindowsPath(found), root + "KpTxt/KpgjSetLayer.txt");
    EXPECT_EQ(sds_findfile("QMX.lin", found), RTERROR);
    EXPECT_EQ(sds_findfile("", found), RTERROR);
}

TEST_F(Entities, ColoursLayersAndApplications) {
    struct Case { int index; int colour; };
    // The value is laid out blue, green, red from the high byte, so red, index 1, is 0x0000FF and
    // blue, index 5, is 0xFF0000. Indexes 0 and 256 mean by block and by layer, which have no
    // colour of their own, hence -1.
    const Case cases[] = {{1, 0x0000FF}, {3, 0x00FF00}, {5, 0xFF0000}, {7, 0xFFFFFF}, {0, -1}, {256, -1}};
    for (const auto& c : cases) EXPECT_EQ(sds_getrgbvalue(c.index), c.colour) << c.index;

    EXPECT_EQ(textVar("CLAYER"), "0");
    EXPECT_EQ(setText("CLAYER", "电气-文字"), RTNORM);
    EXPECT_EQ(textVar("CLAYER"), "电气-文字");
    // A layer the drawing lacks is refused, and the current layer stays what it was.
    EXPECT_EQ(setText("CLAYER", "无此图层"), RTERROR);
    EXPECT_EQ(textVar("CLAYER"), "电气-文字");
    EXPECT_EQ(textVar("TEXTSTYLE"), "Standard");

    EXPECT_EQ(sds_regapp("KP_DWGINFO"), RTNORM);
    // Registering a name a second time is no error, so a command may do it on every run.
    EXPECT_EQ(sds_regapp("KP_DWGINFO"), RTNORM);
    EXPECT_EQ(sds_regapp(""), RTERROR);
}

TEST_F(Entities, TemporaryVectorsLastUntilTheNextRedraw) {
    sds_point a = {0, 0, 0}, b = {10, 10, 0};
    ASSERT_EQ(sds_grdraw(a, b, 3, 0), RTNORM);
    ASSERT_EQ(vaelmor::host::temporaryVectors().primitives().size(), 1u);
    EXPECT_EQ(vaelmor::host::temporaryVectors().primitives()[0].traits.color, 3);
    sds_name line;
    ASSERT_EQ(odreGetSdsName(line, plan.line), RTNORM);
    EXPECT_EQ(sds_redraw(line, 1), RTNORM);  // one entity: the vectors stay
    EXPECT_EQ(vaelmor::host::temporaryVectors().primitives().size(), 1u);
    vaelmor::host::runScript("REDRAW\n");
    EXPECT_TRUE(vaelmor::host::temporaryVectors().empty());
    // Draws again, since REDRAW has emptied the list and the regeneration needs something to
    // clear.
    sds_grdraw(a, b, -1, 0);
    sds_regenall();
    EXPECT_TRUE(vaelmor::host::temporaryVectors().empty());
}

TEST_F(Entities, VariablesSetAreKeptUntilTheNextRedraw) {
    // A command that changes the current layer for its work and puts it back.
    vaelmor::host::addCommand("T_SETVARS", "TEST", [] {
        // Set in lower case, yet expected in the record as CLAYER.
        setText("clayer", "电气-文字");
        sds_resbuf mode;
        mode.rbnext = nullptr;
        mode.restype = RTSHORT;
        mode.resval.rint = 35;
        sds_setvar("PDMODE", &mode);
        sds_resbuf size;
        size.rbnext = nullptr;
        size.restype = RTREAL;
        size.resval.rreal = -2.5;
        sds_setvar("PDSIZE", &size);
        // A refused setting is recorded as well, with accepted false, so the record shows attempts
        // and not just changes.
        setText("CLAYER", "无此图层");
        setText("CLAYER", "0");
    });
    ASSERT_TRUE(vaelmor::host::runScript("T_SETVARS\n"));
    struct Expected {
        const char* name;
        const char* value;
        bool accepted;
    };
    const Expected expected[] = {
        {"CLAYER", "电气-文字", true}, {"PDMODE", "35", true},   {"PDSIZE", "-2.5", true},
        {"CLAYER", "无此图层", false}, {"CLAYER", "0", true},
    };
    const auto& set = vaelmor::host::variablesSetSinceRedraw();
    // Stops the test on a different length, because the loop uses the same index for both lists.
    ASSERT_EQ(set.size(), std::size(expected));
    for (size_t i = 0; i < set.size(); ++i) {
        EXPECT_EQ(set[i].name, expected[i].name) << i;
        // Values are kept as text whatever their type: the short 35 reads "35" and the real -2.5
        // reads "-2.5".
        EXPECT_EQ(set[i].value, expected[i].value) << i;
        EXPECT_EQ(set[i].accepted, expected[i].accepted) << i;
    }
    vaelmor::host::runScript("REDRAW\n");
    EXPECT_TRUE(vaelmor::host::variablesSetSinceRedraw().empty());
}
