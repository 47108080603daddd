// The services over the current drawing: class tests, appending, moving,
// copying properties, erasing, records by name, container lists, names,
// layer colours, the text layer of the standard, groups and block
// references, the text styles - and ids that are null, stale or erased,
// which every service answers with 0 or null instead of an error.
#include "scribe_fixture.h"

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbHostAppServices.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbText.h"
#include "DbTextStyleTableRecord.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/Groups.h"
#include "scribe/drawing/TextStyles.h"

using DrawingServices = ScribeTest;

namespace {

// An id of an object of a database that is gone: stale.
OdDbObjectId staleId() {
    // The smart pointer holds the only reference taken here, so the database goes when the
    // function returns and the id outlives what it pointed to.
    OdDbDatabasePtr other = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId id = other->getModelSpaceId();
    return id;
}

}  // namespace

// The last argument decides whether a mismatch is reported: with 0 the answer is silent, with 1
// the message names the wanted class and the one found.
TEST_F(DrawingServices, ClassTestsCompareTheClassNameExactly) {
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    const OdDbObjectId text = addText("照明", OdGePoint3d(0, 5, 0));
    EXPECT_EQ(IsObjectOfClass(text, "AcDbText", 0), 1);
    EXPECT_EQ(IsObjectOfClass(line, "AcDbText", 0), 0);
    EXPECT_FALSE(printedText("不是"));
    EXPECT_EQ(IsObjectOfClass(line, "AcDbText", 1), 0);
    EXPECT_TRUE(printedText("\n AcDbText 不是 AcDbLine"));
    EXPECT_EQ(IsObjectOfClass(text, "AcDbEntity", 0), 0);   // a base class does not count
    // Without this the message printed for the line above would still be there and the last check
    // would fail.
    clearPrinted();
    // Erased and null ids have no class to name, so they answer 0 and print nothing even when a
    // report is asked for.
    EraseEntities(OdDbObjectIdArray{text});
    EXPECT_EQ(IsObjectOfClass(text, "AcDbText", 1), 0);
    EXPECT_EQ(IsObjectOfClass(OdDbObjectId(), "AcDbText", 1), 0);
    EXPECT_FALSE(printedText("不是"));
}

TEST_F(DrawingServices, BadIdsAnswerZeroOrNull) {
    const OdDbObjectId text = addText("A", OdGePoint3d(0, 0, 0));
    EraseEntities(OdDbObjectIdArray{text});
    // A live id, but of a text style record and not of an entity: the services must refuse the
    // wrong kind of object as well as a missing one.
    const OdDbObjectId style = db->getTextStyleStandardId();
    for (const OdDbObjectId& bad : {OdDbObjectId(), text, staleId(), style}) {
        EXPECT_EQ(MoveEntity(bad, OdGeVector3d(1, 0, 0)), 0);
        EXPECT_EQ(FindEntityGroup(bad), OdDbObjectId());
        EXPECT_EQ(IsObjectOfClass(bad, "AcDbText", 0), 0);
    }
    EXPECT_EQ(CopyEntityProperties(OdDbObjectId(), text), 0);
    EXPECT_EQ(CopyEntityProperties(staleId(), text), 0);
    EXPECT_EQ(GetObjectName(staleId()), "");
    // The result is not a count of objects newly erased: a list of only null, stale and already
    // erased ids still answers 1.
    EXPECT_EQ(EraseEntities(OdDbObjectIdArray{OdDbObjectId(), staleId(), text}), 1);
    OdDbObjectId id = text;
    EXPECT_EQ(AppendToModelSpace(id, nullptr), OdDbObjectId());
}

TEST_F(DrawingServices, AppendMoveAndCopyProperties) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(5, 0, 0));
    line->setColorIndex(3);
    OdDbObjectId id;
    ASSERT_FALSE(AppendToModelSpace(id, line.get()).isNull());
    // The pointer is let go before the service opens the same line for itself; an object still
    // open here could not be opened for writing there.
    line.release();
    EXPECT_EQ(MoveEntity(id, OdGeVector3d(10, 20, 0)), 1);
    OdDbLinePtr moved = id.openObject();
    EXPECT_EQ(moved->startPoint(), OdGePoint3d(10, 20, 0));
    moved.release();
    const OdDbObjectId other = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
    // The first id receives, the second gives: the line just added takes colour 3 from the one
    // that was moved.
    EXPECT_EQ(CopyEntityProperties(other, id), 1);
    OdDbEntityPtr copied = other.openObject();
    EXPECT_EQ(copied->colorIndex(), 3);
}

TEST_F(DrawingServices, RecordsByNameAndContainers) {
    OdDbObjectId id;
    // The last argument chooses between looking up and making: 0 gives a null id for a missing
    // record, 1 creates it, and a later lookup finds that same record.
    EXPECT_TRUE(GetSymbolId(id, "Layer", "新层", 0).isNull());
    const OdDbObjectId made = GetSymbolId(id, "Layer", "新层", 1);
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(GetSymbolId(id, "Layer", "新层", 0), made);
    EXPECT_STREQ(GetObjectName(made), "新层");
    EXPECT_FALSE(GetSymbolId(id, "TextStyle", "Standard", 0).isNull());
    const OdDbObjectId group = GetSymbolId(id, "Group", "GROUP1", 1);
    ASSERT_FALSE(group.isNull());
    EXPECT_EQ(GetSymbolId(id, "Group", "GROUP1", 0), group);
    EXPECT_FALSE(GetSymbolId(id, "Dict", "ACAD_GROUP", 0).isNull());
    clearPrinted();
    // Table names are matched by case: "layer" is not "Layer", which gives a null id and the
    // message, although layer "0" exists.
    EXPECT_TRUE(GetSymbolId(id, "layer", "0", 0).isNull());
    EXPECT_TRUE(printedText("tableName error!"));

    OdDbObjectIdArray ids;
    // An entry put in beforehand shows that CollectIds empties the list before filling it, even
    // when there is nothing to collect.
    ids.push_back(made);
    EXPECT_EQ(CollectIds(ids, "MODEL"), 0);
    EXPECT_TRUE(ids.empty());
    const OdDbObjectId a = addText("A", OdGePoint3d(0, 0, 0));
    const OdDbObjectId b = addText("B", OdGePoint3d(0, 5, 0));
    EraseEntities(OdDbObjectIdArray{a});
    // Two texts were added and one erased; erased entities are not collected, so only b is left.
    EXPECT_EQ(CollectIds(ids, "MODEL"), 1);
    EXPECT_EQ(ids[0], b);
    // At least layer "0" and the layer made above.
    EXPECT_GE(CollectIds(ids, "Layer"), 2);
    EXPECT_EQ(CollectIds(ids, "Group"), 1);
    EXPECT_EQ(CollectIds(ids, "Nothing"), 0);
    // A text is neither a named record nor a block reference, so its name is empty.
    EXPECT_STREQ(GetObjectName(b), "");
}

TEST_F(DrawingServices, LayerColoursAndTheStandardTextLayer) {
    // The second argument is the answer for a layer that cannot be found. Layer "0" exists, so its
    // own colour 7 comes back and not the 5 passed in.
    EXPECT_EQ(GetLayerColorIndex("没有", 5), 5);
    EXPECT_EQ(GetLayerColorIndex("  ", 6), 6);
    EXPECT_EQ(GetLayerColorIndex("0", 5), 7);
    OdDbObjectId layer;
    GetStandardLayerId(layer, kTextLayerMeaning);
    ASSERT_FALSE(layer.isNull());
    EXPECT_STREQ(GetObjectName(layer), "电气-文字");
    EXPECT_EQ(GetLayerColorIndex("电气-文字", 0), 7);
    // The standard layer is also the drawing's current layer after the call, so entities added
    // later with default properties land on it.
    EXPECT_EQ(db->getCLAYER(), layer);
    GetStandardLayerId(layer, "");
    EXPECT_TRUE(layer.isNull());
}

TEST_F(DrawingServices, GroupsFoundInNameOrderAndMadeAnew) {
    const OdDbObjectId a = addText("A", OdGePoint3d(0, 0, 0));
    const OdDbObjectId b = addText("B", OdGePoint3d(0, 5, 0));
    const OdDbObjectId loose = addText("C", OdGePoint3d(0, 9, 0));
    EXPECT_TRUE(FindEntityGroup(loose).isNull());
    // Entity a is in the first group only, b in both; the lookups below depend on that difference.
    const OdDbObjectId first = CreateAnonymousGroup(OdDbObjectIdArray{a, b});
    const OdDbObjectId second = CreateAnonymousGroup(OdDbObjectIdArray{b});
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(first, second);
    EXPECT_TRUE(CreateAnonymousGroup(OdDbObjectIdArray()).isNull());
    OdDbGroupPtr group = first.openObject();
    EXPECT_TRUE(group->isAnonymous());
    EXPECT_EQ(group->numEntities(), 2u);
    group.release();
    EXPECT_EQ(FindEntityGroup(a), first);
    // An entity in two groups is found in the one whose name sorts first:
    // "*A1" before "*A2", and "!FIRST" before both.
    EXPECT_EQ(FindEntityGroup(b), first);
    OdDbObjectId named;
    GetSymbolId(named, "Group", "!FIRST", 1);
    OdDbGroupPtr namedGroup = named.openObject(OdDb::kForWrite);
    namedGroup->append(b);
    // Each write to a group is closed before the next lookup, which has to open the group itself.
    namedGroup.release();
    EXPECT_EQ(FindEntityGroup(b), named);
    EXPECT_EQ(FindEntityGroup(a), first);
    // A member taken out, or its group erased, is no longer found there;
    // a group kept elsewhere than the group dictionary is no group of it.
    namedGroup = named.openObject(OdDb::kForWrite);
    namedGroup->remove(b);
    namedGroup.release();
    EXPECT_EQ(FindEntityGroup(b), first);
    // The temporary pointer closes the group at the end of the statement. With the first group
    // gone, a has no group left, while b falls back to the second.
    OdDbGroupPtr(first.openObject(OdDb::kForWrite))->erase();
    EXPECT_EQ(FindEntityGroup(a), OdDbObjectId());
    EXPECT_EQ(FindEntityGroup(b), second);
    OdDbDatabase* db = odreGetDatabase();
    // A real group holding a real entity, but stored in a dictionary of its own under the named
    // objects: the search covers the group dictionary alone and must not report it.
    OdDbDictionaryPtr elsewhere = OdDbDictionary::createObject();
    OdDbObjectId elsewhereId = OdDbDictionaryPtr(db->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite))
                                   ->setAt(KpGlb::TransToOdStr("其他"), elsewhere);
    elsewhere.release();
    OdDbGroupPtr stray = OdDbGroup::createObject();
    OdDbDictionaryPtr(elsewhereId.openObject(OdDb::kForWrite))->setAt(KpGlb::TransToOdStr("G"), stray);
    stray->append(loose);
    stray.release();
    EXPECT_TRUE(FindEntityGroup(loose).isNull());
}

TEST_F(DrawingServices, BlockReferencesAndTextStyles) {
    OdDbObjectId block;
    GetSymbolId(block, "Block", "标记", 1);
    // The numbers after the point are the x scale, the y scale and the rotation in radians; the z
    // scale has no argument and stays 1.
    const OdDbObjectId reference = InsertBlockReference(block, OdGePoint3d(5, 6, 0), 2, 3, 0.5);
    OdDbBlockReferencePtr ref = reference.openObject();
    ASSERT_FALSE(ref.isNull());
    EXPECT_EQ(ref->position(), OdGePoint3d(5, 6, 0));
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sz, 1.0);
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sy, 3.0);
    EXPECT_DOUBLE_EQ(ref->rotation(), 0.5);
    // A block reference answers with the name of its block.
    EXPECT_STREQ(GetObjectName(reference), "标记");
    ref.release();

    EXPECT_EQ(CreateTextStyle("", 3, 0.7), 0);
    EXPECT_EQ(CreateTextStyle("说明", 3.5, 0.7), 1);
    OdDbObjectId style;
    GetSymbolId(style, "TextStyle", "说明", 0);
    OdDbTextStyleTableRecordPtr record = style.openObject();
    EXPECT_DOUBLE_EQ(record->textSize(), 3.5);
    EXPECT_DOUBLE_EQ(record->xScale(), 0.7);
    EXPECT_EQ(record->bigFontFileName(), OdString("hzdx.shx"));
    record.release();
    // Success here means that the style exists, not that it was changed: the size asked for is 9,
    // but 3.5 stays.
    EXPECT_EQ(CreateTextStyle("说明", 9, 1), 1);
    record = style.openObject();
    EXPECT_DOUBLE_EQ(record->textSize(), 3.5);   // an existing style keeps its own
    record.release();

    EXPECT_EQ(SetStyleBigFont("Standard", kChineseBigFont), 1);
    record = db->getTextStyleStandardId().openObject();
    EXPECT_EQ(record->bigFontFileName(), OdString("hzdx.shx"));
    record.release();
    // A missing style is not created on the way; the answer is 0.
    EXPECT_EQ(SetStyleBigFont("没有", kChineseBigFont), 0);
    OdDbObjectId shape;
    // Made as an ordinary text style and then flagged as a shape file. Such a record loads shapes
    // and not a text font, so a big font is refused.
    GetSymbolId(shape, "TextStyle", "形", 1);
    OdDbTextStyleTableRecordPtr shapeRecord = shape.openObject(OdDb::kForWrite);
    shapeRecord->setIsShapeFile(true);
    shapeRecord.release();
    EXPECT_EQ(SetStyleBigFont("形", kChineseBigFont), 0);
}
