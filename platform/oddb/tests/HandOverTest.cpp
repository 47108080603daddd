// A reference exploded into its space with its definition handing its
// entities over: the drawing saved is the one an explode that copies gives
// (the same entities, handles and order, byte for byte), the ids of the
// definition's entities are stale, every other handle still finds its
// object; and a definition that cannot give its entities up (shown
// elsewhere, an entity of a kind with parts, open, in a group ...) is left
// as it was. The handle map's taking out of single handles beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <unordered_map>
#include <vector>

#include "DbImpl.h"
#include "HandleMap.h"
#include "OddbTestSupport.h"
#include "vaelmor/testing.h"

using namespace oddbtest;

namespace {

// A definition "表格" of lines on layer "0" and on a layer of their own,
// texts (one with XData, one by block), an arc, a lightweight polyline, a
// reference to a second definition without attributes, and an entity
// erased; one reference to it in model space, scaled 2 and turned, red, on
// layer "表" - after a line already in model space.
struct Table {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId table, mark, reference, before;
    std::vector<OdDbObjectId> parts;  // the definition's entities standing

    explicit Table(double scale = 2.0) {
        before = addToModelSpace(db, new OdDbLine(OdGePoint3d(-5, -5, 0), OdGePoint3d(-1, -1, 0)));
        OdDbObjectId layer = addLayer(L"表"), own = addLayer(L"表格线");
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr m = OdDbBlockTableRecord::createObject();
        m->setName(OdString(L"标记"));
        mark = blocks->add(m);
        m->appendOdDbEntity(new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 0.5));
        m.release();
        OdDbBlockTableRecordPtr t = OdDbBlockTableRecord::createObject();
        t->setName(OdString(L"表格"));
        t->setOrigin(OdGePoint3d(1, 1, 0));
        table = blocks->add(t);
        blocks.release();
        auto add = [&](OdDbEntity* e) {
            OdDbObjectId id = t->appendOdDbEntity(e);
            parts.push_back(id);
            return id;
        };
        for (int row = 0; row < 4; ++row) {
            OdDbLinePtr line = new OdDbLine(OdGePoint3d(0, row, 0), OdGePoint3d(30, row, 0));
            add(line);
            if (row % 2) line->setLayer(own);
        }
        OdDbTextPtr text = OdDbText::createObject();
        text->setPosition(OdGePoint3d(1, 0.2, 0));
        text->setTextString(OdString(L"钢管"));
        text->setHeight(0.5);
        text->setWidthFactor(0.7);
        OdResBufPtr x = OdResBuf::newRb(1001, OdString(L"ACAD"));
        x->setNext(OdResBuf::newRb(1000, OdString(L"材料")));
        add(text);
        text->setXData(x);
        OdDbTextPtr centred = OdDbText::createObject();
        centred->setTextString(OdString(L"SC"));
        centred->setHorizontalMode(OdDb::kTextCenter);
        centred->setAlignmentPoint(OdGePoint3d(12, 1.5, 0));
        centred->setHeight(0.5);
        add(centred);
        centred->setColorIndex(0);
        OdDbObjectId gone = t->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 9, 0), OdGePoint3d(1, 9, 0)));
        add(new OdDbArc(OdGePoint3d(5, 5, 0), 1.0, 0.0, 1.5));
        OdDbPolylinePtr frame = OdDbPolyline::createObject();
        frame->addVertexAt(0, OdGePoint2d(0, 0));
        frame->addVertexAt(1, OdGePoint2d(30, 0), 0.3);
        frame->addVertexAt(2, OdGePoint2d(30, 4));
        add(frame);
        add(new OdDbBlockReference(OdGePoint3d(20, 2, 0), mark));
        t.release();
        gone.safeOpenObject(OdDb::kForWrite)->erase();

        OdDbBlockReferencePtr r = new OdDbBlockReference(OdGePoint3d(100, 50, 0), table);
        r->setScaleFactors(OdGeScale3d(scale));
        r->setRotation(0.3);
        r->setColorIndex(1);
        r->setLayer(layer);
        reference = addToModelSpace(db, r);
    }

    OdDbObjectId addLayer(const wchar_t* name) {
        OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::createObject();
        l->setName(OdString(name));
        return layers->add(l);
    }
    // What an explode that copies does: the pieces appended last to first.
    OdDbObjectIdArray explodeByCopies() {
        OdDbBlockReferencePtr r = reference.safeOpenObject(OdDb::kForWrite);
        OdRxObjectPtrArray pieces;
        EXPECT_EQ(r->explode(pieces), eOk);
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbObjectIdArray ids;
        for (unsigned i = pieces.size(); i-- > 0;) ids.append(space->appendOdDbEntity(OdDbEntityPtr(pieces[i])));
        return ids;
    }
    OdDbObjectIdArray explodeHandingOver(OdResult expected = eOk) {
        OdDbBlockReferencePtr r = reference.safeOpenObject(OdDb::kForWrite);
        OdDbObjectIdArray ids;
        EXPECT_EQ(r->explodeHandingOverDefinition(ids), expected);
        return ids;
    }
    // The reference erased, then the definition, as a placed table is.
    void eraseReferenceAndDefinition() {
        reference.safeOpenObject(OdDb::kForWrite)->erase();
        EXPECT_EQ(table.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
    }
    std::string saved(const std::string& name) {
        const std::string path = tempPath(name);
        db->writeFile(windowsPath(path));
        return vaelmor::testing::readFile(path);
    }
    int definitionEntities() {
        OdDbBlockTableRecordPtr t = table.safeOpenObject();
        return (int)t->numEntities();
    }
};

std::vector<OdUInt64> handlesOf(const OdDbObjectIdArray& ids) {
    std::vector<OdUInt64> handles;
    for (const OdDbObjectId& id : ids) handles.push_back((OdUInt64)id.getHandle());
    return handles;
}

}  // namespace

TEST(HandOver, TheDrawingSavedIsTheOneAnExplodeThatCopiesGives) {
    for (double scale : {1.0, 2.0}) {
        Table copied(scale), handed(scale);
        const OdDbObjectIdArray copies = copied.explodeByCopies();
        const OdDbObjectIdArray moved = handed.explodeHandingOver();
        ASSERT_EQ(moved.size(), handed.parts.size());
        EXPECT_EQ(handlesOf(moved), handlesOf(copies));
        copied.eraseReferenceAndDefinition();
        handed.eraseReferenceAndDefinition();
        const std::string a = copied.saved("copied.dxf"), b = handed.saved("handed.dxf");
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << "scale " << scale << ": the drawings saved differ";

        // The pieces are the definition's own objects, last first, in model
        // space now, and open nowhere.
        for (unsigned i = 0; i < moved.size(); ++i) {
            OdDbEntityPtr e = moved[i].safeOpenObject();
            EXPECT_EQ(e->ownerId(), handed.db->getModelSpaceId());
            EXPECT_EQ(e->numRefs(), 2);
        }
        OdDbTextPtr text = moved[moved.size() - 5].safeOpenObject();
        EXPECT_EQ(text->textString(), OdString(L"钢管"));
        EXPECT_FALSE(text->xData(OdString(L"ACAD")).isNull());
        OdDbTextPtr centred = moved[moved.size() - 6].safeOpenObject();
        EXPECT_EQ(centred->colorIndex(), 1);  // by block: the reference's colour
        OdDbLinePtr first = moved[moved.size() - 1].safeOpenObject();
        EXPECT_EQ(first->layer(), OdString(L"表"));  // layer "0": the reference's layer
        OdDbLinePtr second = moved[moved.size() - 2].safeOpenObject();
        EXPECT_EQ(second->layer(), OdString(L"表格线"));
    }
}

TEST(HandOver, IdsOfTheDefinitionsEntitiesAreStaleAndEveryOtherHandleFindsItsObject) {
    Table t;
    std::vector<OdUInt64> oldHandles;
    for (const OdDbObjectId& id : t.parts) oldHandles.push_back((OdUInt64)id.getHandle());
    // Every handle of the drawing and its object, before.
    std::vector<std::pair<OdUInt64, OdDbObject*>> others;
    for (OdUInt64 h = 1; h < 4096; ++h) {
        OdDbObjectId id = t.db->getOdDbObjectId(OdDbHandle(h));
        if (id.isNull()) continue;
        if (std::find(oldHandles.begin(), oldHandles.end(), h) != oldHandles.end()) continue;
        others.push_back({h, id.openObject(OdDb::kForRead, true).get()});
    }
    const OdDbObjectIdArray moved = t.explodeHandingOver();
    ASSERT_FALSE(moved.isEmpty());
    for (size_t i = 0; i < t.parts.size(); ++i) {
        EXPECT_FALSE(t.parts[i].isValid()) << i;
        EXPECT_TRUE(t.parts[i].openObject(OdDb::kForRead, true).isNull()) << i;
        EXPECT_TRUE(t.db->getOdDbObjectId(OdDbHandle(oldHandles[i])).isNull()) << i;
    }
    for (const auto& [h, object] : others) EXPECT_EQ(t.db->getOdDbObjectId(OdDbHandle(h)).openObject(OdDb::kForRead, true).get(), object) << h;
    for (const OdDbObjectId& id : moved) EXPECT_EQ(t.db->getOdDbObjectId(id.getHandle()), id);
    EXPECT_EQ(t.definitionEntities(), 0);
    // The definition keeps its erased entity; the model space walk shows
    // the line before, the reference and the pieces, in that order.
    OdDbBlockTableRecordPtr def = t.table.safeOpenObject();
    int erased = 0;
    for (OdDbObjectIteratorPtr it = def->newIterator(true, false); !it->done(); it->step(true, false)) ++erased;
    EXPECT_EQ(erased, 1);
    OdDbBlockTableRecordPtr space = t.db->getModelSpaceId().safeOpenObject();
    std::vector<OdDbObjectId> walked;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) walked.push_back(it->objectId());
    std::vector<OdDbObjectId> expected = {t.before, t.reference};
    expected.insert(expected.end(), moved.begin(), moved.end());
    EXPECT_EQ(walked, expected);
    // A window finds the pieces where they are now.
    OdDbObjectIdArray found;
    space->getEntitiesMeeting(OdGeExtents3d(OdGePoint3d(90, 40, 0), OdGePoint3d(200, 200, 0)), found);
    for (const OdDbObjectId& id : moved) EXPECT_TRUE(found.contains(id));
}

TEST(HandOver, ADefinitionThatCannotGiveItsEntitiesUpIsLeftAsItWas) {
    struct Case {
        const char* what;
        std::function<void(Table&, std::vector<OdRxObjectPtr>&)> make;
    };
    const Case cases[] = {
        {"another reference in model space",
         [](Table& t, std::vector<OdRxObjectPtr>&) {
             addToModelSpace(t.db, new OdDbBlockReference(OdGePoint3d(0, 0, 0), t.table));
         }},
        {"a reference inside another definition",
         [](Table& t, std::vector<OdRxObjectPtr>&) {
             OdDbBlockTableRecordPtr m = t.mark.safeOpenObject(OdDb::kForWrite);
             m->appendOdDbEntity(new OdDbBlockReference(OdGePoint3d(0, 0, 0), t.table));
         }},
        {"an attribute on the reference",
         [](Table& t, std::vector<OdRxObjectPtr>&) {
             OdDbBlockReferencePtr r = t.reference.safeOpenObject(OdDb::kForWrite);
             OdDbAttributePtr a = OdDbAttribute::createObject();
             a->setTag(OdString(L"编号"));
             r->appendAttribute(a);
         }},
        {"a scale not the same on every axis",
         [](Table& t, std::vector<OdRxObjectPtr>&) {
             OdDbBlockReferencePtr r = t.reference.safeOpenObject(OdDb::kForWrite);
             r->setScaleFactors(OdGeScale3d(2, 3, 2));
         }},
        {"a mirrored reference",
         [](Table& t, std::vector<OdRxObjectPtr>&) {
             OdDbBlockReferencePtr r = t.reference.safeOpenObject(OdDb::kForWrite);
             r->setScaleFactors(OdGeScale3d(-2, 2, 2));
         }},
        {"an attribute definition",
         [](Table& t, std::vector<OdRxObjectPtr>&) {
             OdDbBlockTableRecordPtr d = t.table.safeOpenObject(OdDb::kForWrite);
             OdDbAttributeDefinitionPtr a = OdDbAttributeDefinition::createObject();
             a->setTag(OdString(L"数量"));
             d->appendOdDbEntity(a);
         }},
        {"a polyline of vertex records",
         [](Table& t, std::vector<OdRxObjectPtr>&) {
             OdDbBlockTableRecordPtr d = t.table.safeOpenObject(OdDb::kForWrite);
             OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
             p->appendVertex(new OdDb2dVertex(OdGePoint3d(0, 0, 0)));
             p->appendVertex(new OdDb2dVertex(OdGePoint3d(1, 0, 0)));
             d->appendOdDbEntity(p);
         }},
        {"an entity someone holds open",
         [](Table& t, std::vector<OdRxObjectPtr>& held) { held.push_back(t.parts[2].safeOpenObject()); }},
        {"an entity of a group",
         [](Table& t, std::vector<OdRxObjectPtr>&) {
             OdDbDictionaryPtr dict = t.db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
             OdDbGroupPtr g = OdDbGroup::createObject();
             dict->setAt(OdString(L"行"), g);
             EXPECT_EQ(g->append(t.parts[0]), eOk);
         }},
        {"XData of an application the drawing has not registered",
         [](Table& t, std::vector<OdRxObjectPtr>&) {
             OdDbEntityPtr e = t.parts[1].safeOpenObject(OdDb::kForWrite);
             OdResBufPtr x = OdResBuf::newRb(1001, OdString(L"未注册"));
             x->setNext(OdResBuf::newRb(1000, OdString(L"值")));
             e->setXData(x);
         }},
        {"the reference erased",
         [](Table& t, std::vector<OdRxObjectPtr>&) { t.reference.safeOpenObject(OdDb::kForWrite)->erase(); }},
    };
    for (const Case& c : cases) {
        Table t, twin;
        std::vector<OdRxObjectPtr> held, twinHeld;
        c.make(t, held);
        c.make(twin, twinHeld);
        const int entities = t.definitionEntities();
        OdDbBlockReferencePtr r = t.reference.openObject(OdDb::kForWrite, true);
        ASSERT_FALSE(r.isNull()) << c.what;
        OdDbObjectIdArray ids;
        EXPECT_EQ(r->explodeHandingOverDefinition(ids), eNotApplicable) << c.what;
        r.release();
        EXPECT_TRUE(ids.isEmpty()) << c.what;
        EXPECT_EQ(t.definitionEntities(), entities) << c.what;
        for (const OdDbObjectId& id : t.parts) EXPECT_TRUE(id.isValid()) << c.what;
        held.clear();
        twinHeld.clear();
        EXPECT_TRUE(t.saved("tried.dxf") == twin.saved("twin.dxf")) << c.what;
    }
}

// Handles taken out one by one, among others put in and taken out at
// random, in runs as a drawing gives them and scattered as files may: the
// map finds what a plain map finds, at every size it passes through.
TEST(HandOver, TheHandleMapTakesSingleHandlesOut) {
    std::mt19937_64 random(7);
    oddb::HandleMap map;
    std::unordered_map<std::uint64_t, OdDbStub*> plain;
    std::vector<OdDbStub> stubs(1);
    OdDbStub* stub = &stubs[0];
    std::uint64_t next = 1;
    for (int round = 0; round < 20000; ++round) {
        const int what = (int)(random() % 10);
        if (what < 6 || plain.empty()) {
            const std::uint64_t h = what == 0 ? random() % 1000000 + 1 : next++;
            if (plain.count(h)) continue;
            map.insert(h, stub + 0);
            plain[h] = stub;
        } else {
            auto it = plain.begin();
            std::advance(it, (long)(random() % plain.size()));
            EXPECT_TRUE(map.erase(it->first));
            plain.erase(it);
        }
        if (round % 1000 == 0) {
            for (const auto& [h, s] : plain) ASSERT_EQ(map.find(h), s) << h;
            for (std::uint64_t h = 1; h < next + 10; ++h) ASSERT_EQ(map.find(h) != nullptr, plain.count(h) == 1) << h;
        }
    }
    EXPECT_EQ(map.size(), plain.size());
    EXPECT_FALSE(map.erase(next + 100));
    EXPECT_FALSE(map.erase(0));
}
