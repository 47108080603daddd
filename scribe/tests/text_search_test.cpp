// The find and replace dialog's work on the drawing: hits among texts,
// multi-line texts and block attributes with the options of the dialog,
// replacements written only where the entity still holds the string of
// the search, format codes of a multi-line text left whole, locked layers
// opened for the change and locked again; and the unlock-relock bracket
// of the commands that change selected texts.
#include "scribe_fixture.h"

#include "DbAttribute.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbMText.h"
#include "DbText.h"
#include "KpGlb.h"
#include "scribe/drawing/LayerLocks.h"
#include "scribe/drawing/TextSearch.h"

namespace {

// Builds small drawings in the fixture's database and drives the search, the replacement and the
// layer bracket directly, without the dialog. The helpers create entities and hand back ids. The
// ids go through idsOf into SearchEntities, and its hits go into ReplaceInResults. A hit is a
// snapshot of a string, so some tests change the drawing or the hit between the two calls. Results
// are read back by opening the ids again. The last two tests skip the search and pass an id list
// from UnlockEntityLayers to RelockLayers.
class TextSearch : public TextCommandTest {
protected:
    // A block reference with one attribute per string.
    OdDbObjectId addReference(std::initializer_list<const char*> strings) {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(OdString(L"TAG"));
        // The block is added on the first call only; a later call finds TAG and refers to that
        // same definition, and the new record is dropped.
        const OdDbObjectId blockId = blocks->has(OdString(L"TAG")) ? blocks->getAt(OdString(L"TAG")) : blocks->add(block);
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(blockId);
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        const OdDbObjectId id = space->appendOdDbEntity(reference);
        // Attributes are appended in the order of the strings, and attributesOf is compared with a
        // list in that order. They all share one tag, so only their strings tell them apart.
        for (const char* s : strings) {
            OdDbAttributePtr attribute = OdDbAttribute::createObject();
            attribute->setTag(OdString(L"T"));
            attribute->setTextString(KpGlb::TransToOdStr(s));
            attribute->setHeight(2.5);
            reference->appendAttribute(attribute.get());
        }
        return id;
    }
    OdDbObjectId addLayer(const char* name, bool locked) {
        OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(KpGlb::TransToOdStr(name));
        layer->setIsLocked(locked);
        return layers->add(layer);
    }
    // The entity is opened for writing while still on its former layer. Call this once per entity:
    // on a locked layer the drawing library refuses a plain open for writing.
    void putOnLayer(const OdDbObjectId& entity, const OdDbObjectId& layer) {
        OdDbEntityPtr e = entity.safeOpenObject(OdDb::kForWrite);
        e->setLayer(layer);
    }
    static bool locked(const OdDbObjectId& layer) {
        // The temporary pointer closes the layer at the end of the statement, so a later open for
        // writing doesn't collide with it.
        return OdDbLayerTableRecordPtr(layer.safeOpenObject())->isLocked();
    }
    // Works for texts, attributes (a kind of OdDbText) and multi-line texts. An id of any other
    // kind would end in a null pointer here.
    static std::string stringOf(const OdDbObjectId& id) {
        OdDbObjectPtr object = id.safeOpenObject();
        // contents() gives the raw string with its format codes, so expected values must spell
        // them out.
        if (OdDbMText* m = OdDbMText::cast(object.get()).get()) return KpGlb::TransToCStr(m->contents()).GetString();
        return KpGlb::TransToCStr(OdDbText::cast(object.get())->textString()).GetString();
    }
    static std::vector<std::string> attributesOf(const OdDbObjectId& reference) {
        std::vector<std::string> out;
        OdDbBlockReferencePtr r = reference.safeOpenObject();
        for (OdDbObjectIteratorPtr it = r->attributeIterator(); !it->done(); it->step())
            out.push_back(stringOf(it->objectId()));
        return out;
    }
    // Order, null ids and duplicates are kept as given; the tests depend on the order and on null
    // ids getting through.
    static OdDbObjectIdArray idsOf(std::initializer_list<OdDbObjectId> ids) {
        OdDbObjectIdArray out;
        for (const OdDbObjectId& id : ids) out.append(id);
        return out;
    }
};

}  // namespace

TEST_F(TextSearch, HitsComeFromTextsMultilineTextsAndAttributes) {
    const OdDbObjectId text = addText("照明 WL1", OdGePoint3d(0, 0, 0));
    const OdDbObjectId note = addMText("回路\\Pwl1", OdGePoint3d(0, 10, 0));
    const OdDbObjectId tag = addReference({"WL1", "N", "WL1"});
    const OdDbObjectId other = addText("AL1", OdGePoint3d(0, 20, 0));
    FindOptions options;
    std::vector<FindResult> hits = SearchEntities(idsOf({text, note, tag, other}), "wl1", options);
    // One hit each for the text and the note, two for the attributes reading WL1, none for N or
    // AL1.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].entity, text);
    EXPECT_EQ(hits[0].kind, kFoundInText);
    EXPECT_STREQ(hits[0].text, "照明 WL1");
    EXPECT_EQ(hits[1].entity, note);
    EXPECT_STREQ(hits[1].text, "回路\\Pwl1");
    EXPECT_EQ(hits[2].entity, tag);
    EXPECT_EQ(hits[2].kind, kFoundInAttribute);
    EXPECT_EQ(hits[3].entity, tag) << "one hit per attribute";
    // Rows are numbered through the whole result, not per entity, so both attribute hits have a
    // row of their own.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hits[(size_t)i].row, i);

    options.matchCase = 1;
    // Only the note holds the lower-case wl1.
    EXPECT_EQ(SearchEntities(idsOf({text, note, tag}), "wl1", options).size(), 1u);
    options = FindOptions();
    options.searchAttributes = 0;
    // The text and the note remain.
    EXPECT_EQ(SearchEntities(idsOf({text, note, tag}), "WL1", options).size(), 2u);
    options = FindOptions();
    options.searchTexts = 0;
    // searchTexts covers multi-line texts too, so just the two attributes remain.
    EXPECT_EQ(SearchEntities(idsOf({text, note, tag}), "WL1", options).size(), 2u);
    // A bad id is passed over.
    EXPECT_EQ(SearchEntities(idsOf({OdDbObjectId(), text}), "WL1", FindOptions()).size(), 1u);
}

TEST_F(TextSearch, AReplacementWritesWhatStillHoldsTheStringFound) {
    const OdDbObjectId first = addText("WL1 照明", OdGePoint3d(0, 0, 0));
    const OdDbObjectId edited = addText("WL1 插座", OdGePoint3d(0, 10, 0));
    const OdDbObjectId tag = addReference({"WL1", "WL1", "N"});
    const FindOptions options;
    const std::vector<FindResult> hits = SearchEntities(idsOf({first, edited, tag}), "WL1", options);
    ASSERT_EQ(hits.size(), 4u);
    {
        // The inner block closes the text before ReplaceInResults has to open it.
        OdDbTextPtr t = edited.safeOpenObject(OdDb::kForWrite);
        t->setTextString(KpGlb::TransToOdStr("WL1 插座 改"));
    }
    const std::vector<CString> rows = ReplaceInResults(hits, "WL1", "WL2", options);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(stringOf(first), "WL2 照明");
    EXPECT_EQ(stringOf(edited), "WL1 插座 改") << "edited after the search";
    // The row of a hit that was passed over keeps the string of the search, not the newer one in
    // the drawing.
    EXPECT_STREQ(rows[1], "WL1 插座");
    // One hit changes both attributes holding the string; the second finds nothing left.
    EXPECT_EQ(attributesOf(tag), (std::vector<std::string>{"WL2", "WL2", "N"}));
    EXPECT_STREQ(rows[2], "WL2");
    EXPECT_STREQ(rows[3], "WL1");
    // A second replacement over the same hits changes nothing.
    ReplaceInResults(hits, "WL2", "WL3", options);
    // The hits are const and still record "WL1 照明", while the text now reads "WL2 照明", so the
    // strings differ and nothing is written.
    EXPECT_EQ(stringOf(first), "WL2 照明");
}

TEST_F(TextSearch, FormatCodesOfAMultilineTextStayWhole) {
    const OdDbObjectId note = addMText("\\H2.5;HOT\\PHIGH", OdGePoint3d(0, 0, 0));
    const FindOptions options;
    std::vector<FindResult> hits = SearchEntities(idsOf({note}), "H", options);
    // Three visible letters H still make one hit, since a multi-line text is reported once.
    ASSERT_EQ(hits.size(), 1u);
    ReplaceInResults(hits, "H", "X", options);
    // The contents split into \H2.5; then HOT, \P and HIGH. Only HOT and HIGH are changed, giving
    // XOT and XIGX.
    EXPECT_EQ(stringOf(note), "\\H2.5;XOT\\PXIGX");
    hits = SearchEntities(idsOf({note}), "P", options);
    EXPECT_TRUE(hits.empty()) << "\\P is a paragraph, not a letter";
}

TEST_F(TextSearch, AnEmptyFindTextReplacesNothing) {
    const OdDbObjectId text = addText("WL1", OdGePoint3d(0, 0, 0));
    const std::vector<FindResult> hits = SearchEntities(idsOf({text}), "", FindOptions());
    ASSERT_EQ(hits.size(), 1u) << "the empty text is found everywhere";
    // Clears earlier output so that the message checked below must come from the replacement.
    clearPrinted();
    EXPECT_TRUE(ReplaceInResults(hits, "", "X", FindOptions()).empty());
    EXPECT_TRUE(printedText("所查找的文字不能为空!"));
    EXPECT_EQ(stringOf(text), "WL1");
}

TEST_F(TextSearch, ALockedLayerIsOpenedForTheChangeAndLockedAgain) {
    const OdDbObjectId layer = addLayer("锁定", true);
    const OdDbObjectId text = addText("WL1", OdGePoint3d(0, 0, 0));
    const OdDbObjectId untouched = addText("WL1", OdGePoint3d(0, 10, 0));
    putOnLayer(text, layer);
    putOnLayer(untouched, layer);
    std::vector<FindResult> hits = SearchEntities(idsOf({text, untouched}), "WL1", FindOptions());
    ASSERT_EQ(hits.size(), 2u);
    // Here the hit is altered instead of the entity; the comparison must fail this way round as
    // well.
    hits[1].text = "something else";  // no longer what the entity holds
    ReplaceInResults(hits, "WL1", "WL9", FindOptions());
    EXPECT_EQ(stringOf(text), "WL9");
    EXPECT_EQ(stringOf(untouched), "WL1");
    // The layer is locked again although one of its two texts was written and the other passed
    // over.
    EXPECT_TRUE(locked(layer));
}

// Ids of other kinds handed to the bracket (a layer among the entities, a
// text among the layers) are passed over instead of raising the drawing
// library's wrong-class error.
TEST_F(TextSearch, TheLayerBracketPassesOverIdsOfOtherKinds) {
    const OdDbObjectId a = addLayer("A", true);
    const OdDbObjectId text = addText("1", OdGePoint3d(0, 0, 0));
    putOnLayer(text, a);
    OdDbObjectIdArray unlocked;
    // The text comes last, so its layer is unlocked only if the loop goes on after the two wrong
    // ids.
    EXPECT_NO_THROW(UnlockEntityLayers(unlocked, idsOf({a, db->getLayerTableId(), text})));
    EXPECT_EQ(unlocked, idsOf({a})) << "only the text's layer";
    EXPECT_FALSE(locked(a));
    // The layer stands between two ids of other kinds, so neither may end the loop.
    EXPECT_NO_THROW(RelockLayers(idsOf({text, a, db->getModelSpaceId()})));
    EXPECT_TRUE(locked(a));
}

TEST_F(TextSearch, TheLayersOfASelectionAreUnlockedOnceAndLockedAgain) {
    const OdDbObjectId a = addLayer("A", true), b = addLayer("B", false), c = addLayer("C", true);
    const OdDbObjectId t1 = addText("1", OdGePoint3d(0, 0, 0)), t2 = addText("2", OdGePoint3d(0, 5, 0));
    const OdDbObjectId t3 = addText("3", OdGePoint3d(0, 10, 0)), t4 = addText("4", OdGePoint3d(0, 15, 0));
    putOnLayer(t1, c);
    putOnLayer(t2, b);
    putOnLayer(t3, a);
    putOnLayer(t4, c);
    // The list starts with a marker id, which shows whether a call touches it.
    OdDbObjectIdArray unlocked = idsOf({t1});
    UnlockEntityLayers(unlocked, OdDbObjectIdArray());
    EXPECT_EQ(unlocked.size(), 1u) << "an empty selection touches nothing";
    UnlockEntityLayers(unlocked, idsOf({t1, t2, t3, t4, OdDbObjectId()}));
    // The marker is gone, so the list was started afresh. Layers appear in the order first met: c
    // from t1, then a from t3. b was not locked, and c is not listed again for t4.
    EXPECT_EQ(unlocked, idsOf({c, a}));
    EXPECT_FALSE(locked(a));
    EXPECT_FALSE(locked(c));
    // A listed layer locked again meanwhile stays locked.
    OdDbLayerTableRecordPtr(a.safeOpenObject(OdDb::kForWrite))->setIsLocked(true);
    // The list now holds one layer already locked, a, and one still open, c.
    RelockLayers(unlocked);
    EXPECT_TRUE(locked(a));
    EXPECT_TRUE(locked(c));
    EXPECT_FALSE(locked(b)) << "left unlocked as the user had it";
}
