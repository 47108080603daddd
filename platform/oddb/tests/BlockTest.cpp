// Blocks: definitions with attribute definitions, references with their
// attributes, block transforms, extents, explode, and copying definitions
// between drawings (insert with nested definitions, wblock,
// wblockCloneObjects).
#include <gtest/gtest.h>

#include "OddbTestSupport.h"
#include "RecordingDraw.h"

using namespace oddbtest;

namespace {

// A block "灯具" (a circle of radius 1 at its origin (10, 0), an attribute
// definition "编号" and a nested block "箭头" holding a line) and one
// reference to it at (100, 100), scaled 2 and turned a quarter, with its
// attribute "L-1".
struct Fixture {
    // Tests blocks through one small drawing that each test builds afresh. The fixture defines an
    // arrow block, nests it in a lamp block, and places the lamp once, shifted, scaled and turned,
    // so that a mistake in the order of those steps changes the expected numbers. The tests then
    // read the reference back, measure, explode, mirror and draw it, and copy it or its definition
    // to other drawings. The lamp's entities are appended as circle, attribute definition, nested
    // reference, and several tests rely on that order.
    OdDbDatabasePtr db = newDatabase();
    // Ids are kept rather than open pointers, so each test opens an object for reading or for
    // writing as it needs.
    OdDbObjectId lamp, arrow, ref, attribute;

    Fixture() {
        OdDbBlockTablePtr bt = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr a = OdDbBlockTableRecord::createObject();
        a->setName(OdString(L"箭头"));
        // The arrow has to be in the table before the lamp is built, because the reference nested
        // in the lamp needs its id.
        arrow = bt->add(a);
        a->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));

        OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::createObject();
        b->setName(OdString(L"灯具"));
        // An origin away from zero makes the tests notice a block transform that forgets to
        // subtract it.
        b->setOrigin(OdGePoint3d(10, 0, 0));
        b->setComments(OdString(L"吸顶灯"));
        lamp = bt->add(b);
        OdDbCirclePtr c = new OdDbCircle(OdGePoint3d(10, 0, 0), OdGeVector3d::kZAxis, 1.0);
        // Extended data opens with group 1001, the application name, followed by its values; 1000
        // is a string. Later tests look the data up by this application name.
        OdResBufPtr x = OdResBuf::newRb(1001, OdString(L"设备"));
        x->setNext(OdResBuf::newRb(1000, OdString(L"圆")));
        c->setXData(x);
        b->appendOdDbEntity(c);
        OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
        def->setTag(OdString(L"编号"));
        def->setTextString(OdString(L"?"));
        def->setHeight(0.5);
        def->setPosition(OdGePoint3d(10, 2, 0));
        b->appendOdDbEntity(def);
        b->appendOdDbEntity(new OdDbBlockReference(OdGePoint3d(10, -2, 0), arrow));
        b.release();
        bt.release();

        OdDbBlockReferencePtr r = new OdDbBlockReference(OdGePoint3d(100, 100, 0), lamp);
        r->setScaleFactors(OdGeScale3d(2.0));
        r->setRotation(OdaPI2);
        r->setColorIndex(1);
        ref = addToModelSpace(db, r);
        OdDbAttributePtr at = OdDbAttribute::createObject();
        // Lets go of the definition before the loop below opens it again through the iterator.
        def = OdDbAttributeDefinitionPtr();
        OdDbBlockTableRecordPtr lampRec = lamp.safeOpenObject();
        // Finds the one attribute definition among the lamp's entities. The reference already has
        // its scale and rotation here, so its block transform can place the attribute.
        for (OdDbObjectIteratorPtr it = lampRec->newIterator(); !it->done(); it->step())
            if (OdDbAttributeDefinition::cast(it->entity().get()).get())
                at->setAttributeFromBlock(OdDbAttributeDefinitionPtr(it->entity()), r->blockTransform());
        // Set after the copy from the definition, so that "L-1" stands and not the default "?".
        at->setTextString(OdString(L"L-1"));
        OdDbBlockReferencePtr rw = ref.safeOpenObject(OdDb::kForWrite);
        attribute = rw->appendAttribute(at);
    }
};

}  // namespace

TEST(Block, ReferencesAreFoundAndPlacedByTheBlockTransform) {
    Fixture f;
    OdDbBlockTableRecordPtr lamp = f.lamp.safeOpenObject();
    OdDbObjectIdArray refs;
    lamp->getBlockReferenceIds(refs);
    EXPECT_EQ(refs, OdDbObjectIdArray{f.ref});
    EXPECT_TRUE(lamp->hasAttributeDefinitions());
    EXPECT_EQ(lamp->comments(), OdString(L"吸顶灯"));
    OdDbBlockTableRecordPtr arrow = f.arrow.safeOpenObject();
    // Emptied so that the count below covers the arrow's references alone.
    refs.clear();
    arrow->getBlockReferenceIds(refs, false);  // the one inside 灯具, and 灯具's reference
    EXPECT_EQ(refs.size(), 2u);

    OdDbBlockReferencePtr r = f.ref.safeOpenObject();
    // The definition's origin lands on the position.
    EXPECT_TRUE((r->blockTransform() * OdGePoint3d(10, 0, 0)).isEqualTo(OdGePoint3d(100, 100, 0), OdGeTol(1e-9)));
    // Traced: (11, 0) less the origin is (1, 0), scaled (2, 0), turned a quarter (0, 2), moved to
    // (100, 102).
    EXPECT_TRUE((r->blockTransform() * OdGePoint3d(11, 0, 0)).isEqualTo(OdGePoint3d(100, 102, 0), OdGeTol(1e-9)));
    // The attribute went where its definition sits, turned and scaled.
    OdDbAttributePtr a = f.attribute.safeOpenObject();
    EXPECT_EQ(a->tag(), OdString(L"编号"));
    // The definition sits at (10, 2): less the origin (0, 2), scaled (0, 4), turned (-4, 0), moved
    // to (96, 100). Its height of 0.5 doubles to 1.
    EXPECT_TRUE(a->position().isEqualTo(OdGePoint3d(96, 100, 0), OdGeTol(1e-9)));
    EXPECT_NEAR(a->height(), 1.0, 1e-12);
    EXPECT_NEAR(a->rotation(), OdaPI2, 1e-12);
    EXPECT_EQ(r->attributeCount(), 1);
}

TEST(Block, ExtentsOfAReferenceCoverItsContentsAndAttributes) {
    Fixture f;
    OdDbBlockReferencePtr r = f.ref.safeOpenObject();
    OdGeExtents3d e;
    ASSERT_EQ(r->getGeomExtents(e), eOk);
    // Circle: (98..102, 98..102); nested line: x 104, y 100..102; attribute
    // "L-1" (3 bytes, height 1, turned): x 95..96, y 100..101.5.
    EXPECT_NEAR(e.minPoint().x, 95.0, 1e-9);
    // The nested line sets this side. Its insertion point (10, -2) becomes (0, -2), (0, -4), then
    // (4, 0) once turned, hence x = 104. The attribute sets the left side and the circle the top
    // and bottom, so leaving out any one of the three moves an edge.
    EXPECT_NEAR(e.maxPoint().x, 104.0, 1e-9);
    EXPECT_NEAR(e.minPoint().y, 98.0, 1e-9);
    EXPECT_NEAR(e.maxPoint().y, 102.0, 1e-9);
}

TEST(Block, ExplodingGivesOnePiecePerEntityWithTheAttributeValue) {
    Fixture f;
    OdDbBlockReferencePtr r = f.ref.safeOpenObject();
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(r->explode(pieces), eOk);
    // The pieces follow the order of the definition's entities, which is why they are picked by
    // index below.
    ASSERT_EQ(pieces.size(), 3u);
    OdDbCirclePtr c = OdDbCircle::cast(pieces[0].get());
    ASSERT_FALSE(c.isNull());
    EXPECT_TRUE(c->center().isEqualTo(OdGePoint3d(100, 100, 0), OdGeTol(1e-9)));
    EXPECT_DOUBLE_EQ(c->radius(), 2.0);
    EXPECT_FALSE(c->xData(OdString(L"设备")).isNull());  // the definition's entity's XData
    // Index 256 means by layer: the circle keeps its own setting and does not take over the
    // reference's colour 1.
    EXPECT_EQ(c->colorIndex(), 256);
    OdDbTextPtr t = OdDbText::cast(pieces[1].get());
    ASSERT_FALSE(t.isNull());
    // OdDbAttribute derives from OdDbText, so the cast above would accept an attribute too; this
    // shows that the piece is plain text.
    EXPECT_TRUE(OdDbAttribute::cast(pieces[1].get()).isNull());
    EXPECT_EQ(t->textString(), OdString(L"L-1"));  // the value, not the tag
    OdDbBlockReferencePtr nested = OdDbBlockReference::cast(pieces[2].get());
    ASSERT_FALSE(nested.isNull());
    EXPECT_EQ(nested->blockTableRecord(), f.arrow);
    EXPECT_TRUE(nested->position().isEqualTo(OdGePoint3d(104, 100, 0), OdGeTol(1e-9)));
    EXPECT_NEAR(nested->scaleFactors().sx, 2.0, 1e-12);
    EXPECT_NEAR(nested->rotation(), OdaPI2, 1e-12);
    // The pieces are not in a drawing yet; adding them is left to the caller.
    for (auto& p : pieces) EXPECT_FALSE(OdDbEntityPtr(p)->isDBRO());
}

TEST(Block, MirroredReferenceHasANegativeXScale) {
    Fixture f;
    OdDbBlockReferencePtr r = f.ref.safeOpenObject(OdDb::kForWrite);
    // Without the quarter turn the mirroring shows in the x scale alone. The position lies on the
    // mirror plane x = 100 and so stays where it is.
    r->setRotation(0.0);
    ASSERT_EQ(r->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(100, 0, 0), OdGeVector3d::kXAxis))), eOk);
    EXPECT_NEAR(r->scaleFactors().sx, -2.0, 1e-12);
    EXPECT_NEAR(r->scaleFactors().sy, 2.0, 1e-12);
    EXPECT_NEAR(r->rotation(), 0.0, 1e-12);
    EXPECT_EQ(r->normal(), OdGeVector3d::kZAxis);
    // One unit right of the origin, times -2, lands two units left of the position: 100 - 2 = 98.
    EXPECT_TRUE((r->blockTransform() * OdGePoint3d(11, 0, 0)).isEqualTo(OdGePoint3d(98, 100, 0), OdGeTol(1e-9)));
    // The product turns first and then stretches y threefold. The block's axes are no longer at
    // right angles after that, so no set of three scales and a rotation can describe the result,
    // and the call has to report it.
    EXPECT_EQ(r->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 1)) * OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis)),
              eCannotScaleNonUniformly);
}

TEST(Block, ADrawingOfAReferenceShowsItsBlockInItsColour) {
    Fixture f;
    OdDbBlockReferencePtr r = f.ref.safeOpenObject();
    RecordingDraw wd;
    r->worldDraw(&wd);
    std::vector<std::string> kinds;
    for (auto& p : wd.primitives) kinds.push_back(p.kind);
    // The circle, the nested line, the attribute; not the definition's tag.
    EXPECT_EQ(kinds, (std::vector<std::string>{"circle", "polyline", "text"}));
    EXPECT_EQ(wd.primitives[2].text, OdString(L"L-1"));
}

TEST(Block, InsertingABlockFromAnotherDrawingBringsItsNestedBlocks) {
    Fixture f;
    OdDbDatabasePtr target = newDatabase();
    OdDbObjectId copy = target->insert(OdString(L"灯具"), OdString(L"新灯具"), f.db);
    ASSERT_FALSE(copy.isNull());
    OdDbBlockTableRecordPtr b = copy.safeOpenObject();
    EXPECT_EQ(b->getName(), OdString(L"新灯具"));
    EXPECT_EQ(b->origin(), OdGePoint3d(10, 0, 0));
    // The attribute definition is counted too, beside the circle and the nested reference.
    EXPECT_EQ(b->numEntities(), 3u);
    OdDbBlockTablePtr bt = target->getBlockTableId().safeOpenObject();
    ASSERT_TRUE(bt->has(OdString(L"箭头")));
    EXPECT_TRUE(f.db->getBlockTableId().safeOpenObject().get() != nullptr);  // the source stays
    // The circle keeps its XData, whose application the target now has.
    OdDbObjectIteratorPtr it = b->newIterator();
    // The iterator stands on the first entity, which is the circle, as in the source.
    EXPECT_FALSE(it->entity()->xData(OdString(L"设备")).isNull());
    OdDbRegAppTablePtr apps = target->getRegAppTableId().safeOpenObject();
    EXPECT_TRUE(apps->has(OdString(L"设备")));
    // An unknown source name gives a null id.
    EXPECT_TRUE(target->insert(OdString(L"没有"), OdString(L"x"), f.db).isNull());

    // Inserting again under the same name redefines it in place: references
    // show the new contents.
    b.release();
    // Placed before the second insert, so that it proves an existing reference follows the new
    // definition.
    OdDbObjectId ref = addToModelSpace(target, new OdDbBlockReference(OdGePoint3d(), copy));
    // The arrow's contents now go in under the lamp's new name. The id stays the same and the
    // count drops from three entities to the arrow's single line.
    OdDbObjectId again = target->insert(OdString(L"箭头"), OdString(L"新灯具"), f.db);
    EXPECT_EQ(again, copy);
    EXPECT_EQ(OdDbBlockTableRecordPtr(copy.safeOpenObject())->numEntities(), 1u);
    EXPECT_EQ(OdDbBlockReferencePtr(ref.safeOpenObject())->blockTableRecord(), copy);
}

TEST(Block, WblockAndInsertAsABlock) {
    Fixture f;
    OdDbObjectIdArray ids{f.ref};
    OdDbDatabasePtr out = f.db->wblock(ids, OdGePoint3d(100, 100, 0));
    EXPECT_EQ(out->getINSBASE(), OdGePoint3d(100, 100, 0));
    OdDbBlockTableRecordPtr ms = out->getModelSpaceId().safeOpenObject();
    ASSERT_EQ(ms->numEntities(), 1u);
    OdDbBlockReferencePtr r = ms->newIterator()->entity();
    EXPECT_EQ(r->attributeCount(), 1);
    ms.release();
    // The written drawing made a block of this one, based at the insertion base.
    OdDbObjectId block = f.db->insert(OdString(L"方案"), out);
    OdDbBlockTableRecordPtr b = block.safeOpenObject();
    EXPECT_EQ(b->origin(), OdGePoint3d(100, 100, 0));
    EXPECT_EQ(b->numEntities(), 1u);
}

TEST(Block, WblockCloneObjectsIntoAnotherDrawing) {
    Fixture f;
    OdDbDatabasePtr target = newDatabase();
    OdDbIdMapping map;
    f.db->wblockCloneObjects(OdDbObjectIdArray{f.ref}, target->getModelSpaceId(), map, OdDb::kDrcIgnore);
    // The pair is made with the source id; compute() finds it in the map and fills in the id of
    // the copy.
    OdDbIdPair pair(f.ref);
    ASSERT_TRUE(map.compute(pair));
    OdDbBlockReferencePtr copy = pair.value().safeOpenObject();
    EXPECT_EQ(copy->database(), target.get());
    // The definition was not in the list of ids; it has to come along because the copied reference
    // needs it.
    OdDbBlockTableRecordPtr b = copy->blockTableRecord().safeOpenObject();
    EXPECT_EQ(b->getName(), OdString(L"灯具"));
    EXPECT_EQ(copy->attributeCount(), 1);
    OdDbAttributePtr a = copy->attributeIterator()->entity();
    EXPECT_EQ(a->textString(), OdString(L"L-1"));
    EXPECT_EQ(a->database(), target.get());
}

// Replacing the records of the same name (kDrcReplace): the target's layer
// keeps its id and takes the source's colour.
TEST(Block, WblockCloneObjectsReplacesRecordsOfTheSameName) {
    Fixture f;
    OdDbDatabasePtr target = newDatabase();
    auto addLayer = [](OdDbDatabase* db, short colour) {
        OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(L"图框"));
        layer->setColorIndex(colour);
        return layers->add(layer);
    };
    OdDbObjectId sourceLayer = addLayer(f.db.get(), 3);
    OdDbObjectId targetLayer = addLayer(target.get(), 5);
    // Puts the reference on the source layer, so that copying the reference has to bring the layer
    // and meets the target's record of the same name.
    OdDbEntityPtr(f.ref.safeOpenObject(OdDb::kForWrite))->setLayer(sourceLayer);
    OdDbIdMapping map;
    EXPECT_NO_THROW(f.db->wblockCloneObjects(OdDbObjectIdArray{f.ref}, target->getModelSpaceId(), map, OdDb::kDrcReplace));
    OdDbIdPair pair(f.ref);
    ASSERT_TRUE(map.compute(pair));
    OdDbEntityPtr copy = pair.value().safeOpenObject();
    // The copy uses the target's own record by its old id, and below that record has changed from
    // colour 5 to the source's 3: it was overwritten in place, not added a second time.
    EXPECT_EQ(copy->layerId(), targetLayer);
    OdDbLayerTableRecordPtr layer = targetLayer.safeOpenObject();
    EXPECT_EQ(layer->colorIndex(), 3);
    // The record was opened for reading just above, so write access here would mean that the
    // cloning had kept it open.
    EXPECT_FALSE(layer->isWriteEnabled());
}
