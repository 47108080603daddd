// Replacing the title blocks of one frame drawing: an old title block that
// also stands in a layout or inside another block shows the new one there
// as well, and no definition is left empty while something still uses it.
#include "frametool_fixture.h"

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "KpGlb.h"
#include "TitleBlockReplace.h"

namespace {

// Defines a block whose number of lines serves as its fingerprint for entitiesOf. The record is
// added to the table before the lines are appended, so they go into a record that already belongs
// to the database.
OdDbObjectId defineBlock(OdDbDatabase* db, const char* name, int lines) {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(OdString(name));
    OdDbObjectId id = blocks->add(record);
    for (int i = 0; i < lines; ++i)
        record->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, i, 0), OdGePoint3d(10, i, 0)));
    return id;
}

// The space can be any block table record: model space, paper space or another block's definition,
// which is how the tests nest one block in another.
OdDbObjectId place(const OdDbObjectId& space, const OdDbObjectId& block, double x) {
    OdDbBlockTableRecordPtr owner = space.safeOpenObject(OdDb::kForWrite);
    return owner->appendOdDbEntity(new OdDbBlockReference(OdGePoint3d(x, 0, 0), block));
}

// Follows the reference to its definition and reads the name there, so it does not matter whether
// the reference was pointed elsewhere or its definition was renamed.
std::string nameOf(const OdDbObjectId& reference) {
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(reference.safeOpenObject());
    OdDbBlockTableRecordPtr definition = ref->blockTableRecord().safeOpenObject();
    return (LPCSTR)KpGlb::TransToCStr(definition->getName());
}

// Returns -1 when no such block can be opened and 0 when it exists but is empty, so an erased
// definition and an emptied one stay apart.
int entitiesOf(OdDbDatabase* db, const char* name) {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(blocks->getAt(OdString(name)).openObject());
    if (record.isNull()) return -1;
    int n = 0;
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) ++n;
    return n;
}

}  // namespace

using TitleBlockReplace = FrameToolTest;

TEST_F(TitleBlockReplace, AnOldTitleBlockInALayoutOrABlockShowsTheNewOneThere) {
    OdDbDatabasePtr library = odDbDefaultAppServices()->createDatabase(true);
    // The new block has three lines and the old ones one and two, so a count of 3 can only come
    // from the library's contents.
    defineBlock(library.get(), "BTA-A1", 3);

    OdDbDatabasePtr drawing = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId a2 = defineBlock(drawing.get(), "BTA-A2", 1);
    OdDbObjectId old = defineBlock(drawing.get(), "BTA-OLD", 2);
    // A block of the user's that holds the old title block.
    OdDbObjectId holder = defineBlock(drawing.get(), "HOLDER", 1);
    // HOLDER now has two entities, its own line and this reference. The count of 2 at the end
    // shows that the user's block was neither refilled nor stripped.
    OdDbObjectId nested = place(holder, old, 5);
    OdDbObjectId inModel[] = {place(drawing->getModelSpaceId(), a2, 0), place(drawing->getModelSpaceId(), old, 100),
                              place(drawing->getModelSpaceId(), holder, 200)};
    // These two references lie outside model space. If the replacement looked at model space
    // alone, they would keep BTA-OLD in use or be left showing an empty block.
    OdDbObjectId onPaper = place(drawing->getPaperSpaceId(), old, 0);

    ASSERT_TRUE(ReplaceTitleBlocks(drawing.get(), library.get(), "BTA-A1"));
    EXPECT_EQ(nameOf(inModel[0]), "BTA-A1");
    EXPECT_EQ(nameOf(inModel[1]), "BTA-A1");
    // A block that merely contains a title block is not one itself, so its reference keeps its
    // definition.
    EXPECT_EQ(nameOf(inModel[2]), "HOLDER");
    EXPECT_EQ(nameOf(onPaper), "BTA-A1");
    EXPECT_EQ(nameOf(nested), "BTA-A1");
    EXPECT_EQ(entitiesOf(drawing.get(), "BTA-A1"), 3);
    EXPECT_EQ(entitiesOf(drawing.get(), "BTA-OLD"), -1) << "erased once nothing uses it";
    EXPECT_EQ(entitiesOf(drawing.get(), "HOLDER"), 2);
}

TEST_F(TitleBlockReplace, AnOldTitleBlockHeldByTheRefilledOneGoesWithItsContents) {
    OdDbDatabasePtr library = odDbDefaultAppServices()->createDatabase(true);
    defineBlock(library.get(), "BTA-A1", 3);

    // BTA-A2 holds BTA-OLD; both stand in model space. BTA-A2 is refilled,
    // so its reference to BTA-OLD goes, and BTA-OLD with it.
    OdDbDatabasePtr drawing = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId a2 = defineBlock(drawing.get(), "BTA-A2", 1);
    OdDbObjectId old = defineBlock(drawing.get(), "BTA-OLD", 2);
    // BTA-A2 now has two entities, its line and the reference to BTA-OLD. No id is kept, since
    // this reference is expected to disappear.
    place(a2, old, 5);
    OdDbObjectId first = place(drawing->getModelSpaceId(), a2, 0);
    // BTA-OLD is therefore used twice, nested and directly. This direct reference has to be moved
    // to the new block, while the nested one goes with the old contents.
    OdDbObjectId second = place(drawing->getModelSpaceId(), old, 100);
    ASSERT_TRUE(ReplaceTitleBlocks(drawing.get(), library.get(), "BTA-A1"));
    EXPECT_EQ(nameOf(first), "BTA-A1");
    EXPECT_EQ(nameOf(second), "BTA-A1");
    // Exactly three means that the old line and the nested reference were removed before the
    // library's lines came in; keeping both would give five.
    EXPECT_EQ(entitiesOf(drawing.get(), "BTA-A1"), 3);
    EXPECT_EQ(entitiesOf(drawing.get(), "BTA-OLD"), -1);
}
