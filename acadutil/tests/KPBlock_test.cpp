// KPBlock in a host session: definitions copied from a file or a database
// (kept, redefined with their references kept, renamed, and a source that
// fails costing the drawing nothing), entities written into a library
// drawing, deleting (392 for a referenced block, the file saved only when
// a block went), names and their filter, extents, the block behind a
// reference, inserting and exploding.
#include <filesystem>

#include "DbArc.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbLayerTable.h"
#include "DbLine.h"
#include "KPBlock.h"
#include "KPTable.h"
#include "OdTestHooks.h"
#include "acadutil_fixture.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using namespace acadutiltest;
using Kinds = std::vector<std::string>;

namespace {


// A library drawing with the block "A" (a line, base point (1, 0)) and
// "B" (an arc); its Windows path.
std::string libraryFile() {
    SideDrawing lib;
    addBlock(lib.db, "A", {line(0, 0, 10, 0)}, AcGePoint3d(1, 0, 0));
    // Half a circle of radius 5. Its class differs from the line in "A", so kindsOf alone tells
    // which of the two blocks was copied.
    auto* arc = new AcDbArc(AcGePoint3d(0, 0, 0), 5, 0, 3.14159);
    addBlock(lib.db, "B", {arc});
    return saveDrawing(lib.db, "lib.dwg");
}

// Gives -1 when the block cannot be opened, which keeps that failure apart from a block with no
// references.
int referencesOf(AcDbObjectId blockId) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return -1;
    AcDbObjectIdArray ids;
    // With true, only direct references are listed, so one that appears through another block's
    // nesting is not counted again.
    block->getBlockReferenceIds(ids, true);
    acdbClose(block);
    return (int)ids.size();
}

// The KPBlock calls take Windows paths, while std::filesystem and readFile need the path on this
// system.
std::string linuxPath(const std::string& windows) { return vaelmor::resolveWindowsPath(windows); }

}  // namespace

TEST_F(HostSession, CreateBlockFromDwgKeepsRedefinesRenames) {
    const std::string lib = libraryFile();
    // The drawing's "A" holds a circle and the library's "A" a line, so the kinds show at each
    // step which definition is in place.
    AcDbObjectId ownA = addBlock(db, "A", {circle(0, 0, 2)});
    AcDbObjectId placed = addReference(db, ownA, AcGePoint3d(50, 50, 0));

    // redefine 0 on a name the drawing has: its own definition, and no file
    // is read (a file that does not exist does not matter).
    AcDbObjectId id;
    EXPECT_EQ(KPBlock::createBlockFromDwg(id, CString("Z:\\nowhere\\none.dwg"), "A", 0, ""), Acad::eOk);
    EXPECT_EQ(id, ownA);
    EXPECT_EQ(kindsOf(ownA), (Kinds{"AcDbCircle"}));

    // A file that cannot be read: the old definition and its reference stay.
    EXPECT_NE(KPBlock::createBlockFromDwg(id, CString("Z:\\nowhere\\none.dwg"), "A", 1, ""), Acad::eOk);
    // The call before left ownA in id, so a null id here shows that a failure resets it.
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(kindsOf(ownA), (Kinds{"AcDbCircle"}));
    EXPECT_EQ(referencesOf(ownA), 1);
    // Nor does a block the file lacks.
    EXPECT_EQ(KPBlock::createBlockFromDwg(id, CString(lib.c_str()), "X", 1, "A"), Acad::eKeyNotFound);
    EXPECT_EQ(kindsOf(ownA), (Kinds{"AcDbCircle"}));

    // redefine 1: the contents and base point of the file's block, in the
    // same record, so that the reference shows them.
    EXPECT_EQ(KPBlock::createBlockFromDwg(id, CString(lib.c_str()), " A ", 1, ""), Acad::eOk);
    // References point to the record by its id. Reusing the record is what lets the one placed
    // earlier survive and show the new contents.
    EXPECT_EQ(id, ownA);
    EXPECT_EQ(kindsOf(ownA), (Kinds{"AcDbLine"}));
    EXPECT_EQ(referencesOf(ownA), 1);
    EXPECT_FALSE(placed.isErased());
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, ownA, AcDb::kForRead), Acad::eOk);
    // The library's "A" was made with base point (1, 0, 0), which has to arrive along with the
    // entities.
    EXPECT_TRUE(block->origin().isEqualTo(AcGePoint3d(1, 0, 0)));
    acdbClose(block);

    // A new name: the file's "B" as "B2"; the name is not trimmed.
    EXPECT_EQ(KPBlock::createBlockFromDwg(id, CString(lib.c_str()), "B", 0, "B2"), Acad::eOk);
    EXPECT_EQ(kindsOf(id), (Kinds{"AcDbArc"}));
    AcDbObjectId b2;
    EXPECT_EQ(KPBlock::GetBlockId(b2, "B2"), Acad::eOk);
    EXPECT_EQ(b2, id);
    EXPECT_EQ(KPBlock::createBlockFromDwg(id, CString(""), "B", 0, ""), Acad::eInvalidInput);
    // A name of blanks is empty once trimmed, and is refused like the empty path above.
    EXPECT_EQ(KPBlock::createBlockFromDwg(id, CString(lib.c_str()), "  ", 0, ""), Acad::eInvalidInput);
}

TEST_F(HostSession, CreateBlockFromADatabase) {
    SideDrawing source;
    addBlock(source.db, "LAMP", {circle(0, 0, 3), line(-3, 0, 3, 0)});
    AcDbObjectId id;
    EXPECT_EQ(KPBlock::createBlockFromDwg(id, source.db, "LAMP", 0, ""), Acad::eOk);
    // The copies keep the order of the source block, which kindsOf compares as well.
    EXPECT_EQ(kindsOf(id), (Kinds{"AcDbCircle", "AcDbLine"}));
    // A source block that is missing changes nothing.
    AcDbObjectId kept = id;
    // Source "NONE", target "LAMP", redefinition allowed: the lookup fails first, so the copy made
    // above stays whole.
    EXPECT_EQ(KPBlock::createBlockFromDwg(id, source.db, "NONE", 1, "LAMP"), Acad::eKeyNotFound);
    EXPECT_EQ(kindsOf(kept), (Kinds{"AcDbCircle", "AcDbLine"}));
    // The active drawing as its own source: its definition is already it.
    EXPECT_EQ(KPBlock::createBlockFromDwg(id, db, "LAMP", 1, ""), Acad::eOk);
    EXPECT_EQ(id, kept);
    EXPECT_EQ(kindsOf(kept), (Kinds{"AcDbCircle", "AcDbLine"}));
    // The cast selects the overload that takes a database, not the one that takes a file path.
    EXPECT_EQ(KPBlock::createBlockFromDwg(id, (AcDbDatabase*)nullptr, "LAMP", 0, ""), Acad::eInvalidInput);
}

// A plain TEST without the HostSession fixture, so no document is active. The source database
// works without one. Copying answers eNoDocument, while deleting and measuring by name answer
// eNoWorkingDatabase.
TEST(KPBlockNoDocument, CopiesNeedTheActiveDocument) {
    SideDrawing source;
    addBlock(source.db, "A", {line(0, 0, 1, 0)});
    AcDbObjectId id;
    EXPECT_EQ(KPBlock::createBlockFromDwg(id, source.db, "A", 0, ""), Acad::eNoDocument);
    AcDbObjectIdArray ids;
    EXPECT_EQ(KPBlock::ExplodeBlockRef(ids, AcDbObjectId(), "", 0), Acad::eInvalidInput);
    EXPECT_EQ(KPBlock::DeleteBlock("A"), Acad::eNoWorkingDatabase);
    AcDbExtents extents;
    EXPECT_EQ(KPBlock::getBlockExtents(extents, CString("A")), Acad::eNoWorkingDatabase);
}

TEST_F(HostSession, DeleteBlockKeepsWhatIsReferenced) {
    AcDbObjectId used = addBlock(db, "USED", {line(0, 0, 1, 1)});
    addReference(db, used, AcGePoint3d(0, 0, 0));
    AcDbObjectId spare = addBlock(db, "SPARE", {line(0, 0, 1, 1)});
    // One reference in the drawing is enough to refuse the deletion, and the definition must stay
    // unerased.
    EXPECT_EQ(KPBlock::DeleteBlock("USED"), Acad::eObjectIsReferenced);
    EXPECT_FALSE(used.isErased());
    EXPECT_EQ(KPBlock::DeleteBlock(" SPARE "), Acad::eOk);
    EXPECT_TRUE(spare.isErased());
    // A name the drawing lacks counts as success, since there is nothing to remove, whereas an
    // empty name is an error.
    EXPECT_EQ(KPBlock::DeleteBlock("MISSING"), Acad::eOk);
    EXPECT_EQ(KPBlock::DeleteBlock(""), Acad::eInvalidInput);
}

// The file form saves only when a block went, and then whole.
TEST_F(HostSession, DeleteBlockInAFileSavesOnlyAChange) {
    SideDrawing lib;
    AcDbObjectId used = addBlock(lib.db, "USED", {line(0, 0, 1, 1)});
    addReference(lib.db, used, AcGePoint3d(0, 0, 0));
    addBlock(lib.db, "SPARE", {line(0, 0, 1, 1)});
    const std::string file = saveDrawing(lib.db, "lib.dwg");
    const std::string stored = linuxPath(file);
    const std::string before = vaelmor::testing::readFile(stored);
    // The time is kept as well as the bytes: a save that happened to write identical contents
    // would pass the byte comparison but still move the time.
    const auto written = std::filesystem::last_write_time(stored);

    // Two different results, success for a missing block and refusal for a referenced one, and in
    // both the file must not be rewritten.
    EXPECT_EQ(KPBlock::DeleteBlock(file.c_str(), "MISSING"), Acad::eOk);
    EXPECT_EQ(KPBlock::DeleteBlock(file.c_str(), "USED"), Acad::eObjectIsReferenced);
    EXPECT_EQ(vaelmor::testing::readFile(stored), before);
    EXPECT_EQ(std::filesystem::last_write_time(stored), written);

    EXPECT_EQ(KPBlock::DeleteBlock(file.c_str(), "SPARE"), Acad::eOk);
    CStringArray names, comments;
    // Reading the names back also shows that the saved file can still be read, with "USED" intact.
    EXPECT_EQ(KPBlock::GetBlocksNameFromDwg(names, comments, file.c_str(), ""), Acad::eOk);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_STREQ(names[0], "USED");
    // Nothing is left beside the file.
    int entries = 0;
    for (auto it = std::filesystem::directory_iterator(std::filesystem::path(stored).parent_path());
         it != std::filesystem::directory_iterator(); ++it)
        ++entries;
    // The one entry is the library itself. A save that goes through a second file in the same
    // folder has to remove or rename it.
    EXPECT_EQ(entries, 1);
    EXPECT_NE(KPBlock::DeleteBlock("Z:\\nowhere\\none.dwg", "SPARE"), Acad::eOk);
}

TEST_F(HostSession, NamesAndTheirFilter) {
    SideDrawing d;
    // One name for each rule of the filter: "DL1" starts with the text, "XDL" has it inside, "dl2"
    // differs in case, and "*U3" is an anonymous block.
    for (const char* name : {"DL1", "XDL", "dl2", "*U3"}) addBlock(d.db, name, {line(0, 0, 1, 0)});
    AcDbBlockTableRecord* block = nullptr;
    AcDbObjectId dl1;
    ASSERT_EQ(KPBlock::GetBlockId(dl1, d.db, "DL1"), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(block, dl1, AcDb::kForWrite), Acad::eOk);
    block->setComments(OdString("配电箱"));
    // The record was open for write and must be closed before the listing opens it for read.
    acdbClose(block);

    CStringArray names, comments;
    // Names and comments run in parallel, so the entry that is already there needs a partner in
    // both arrays to keep the indexes matching.
    names.Add("kept");
    comments.Add("");
    // The filter matches anywhere in the name and respects case: "DL1" and "XDL" pass, "dl2" does
    // not, which makes three with the entry kept.
    EXPECT_EQ(KPBlock::GetBlocksNameFromDb(names, comments, d.db, "DL"), Acad::eOk);
    ASSERT_EQ(names.GetSize(), 3);  // appended after what was there
    EXPECT_STREQ(names[1], "DL1");
    EXPECT_STREQ(comments[1], "配电箱");
    EXPECT_STREQ(names[2], "XDL");
    names.RemoveAll();
    comments.RemoveAll();
    EXPECT_EQ(KPBlock::GetBlocksNameFromDb(names, comments, d.db, ""), Acad::eOk);
    // An empty filter lets every ordinary name through: "DL1", "XDL" and "dl2".
    EXPECT_EQ(names.GetSize(), 3);  // no model space, paper space or *U3
    EXPECT_EQ(KPBlock::GetBlocksNameFromDb(names, comments, nullptr, ""), Acad::eInvalidInput);
    EXPECT_EQ(KPBlock::GetBlocksNameFromDwg(names, comments, " ", ""), Acad::eInvalidInput);
}

TEST_F(HostSession, ExtentsAndTheBlockBehindAReference) {
    AcDbObjectId empty = addBlock(db, "EMPTY", {});
    AcDbObjectId box = addBlock(db, "BOX", {line(0, 0, 100, 0), line(100, 0, 100, 50)});
    AcDbExtents extents;
    // Three failures are told apart: a block without entities, a null id, and an id that is valid
    // but belongs to a layer.
    EXPECT_EQ(KPBlock::getBlockExtents(extents, empty), Acad::eEmptyBlock);
    EXPECT_EQ(KPBlock::getBlockExtents(extents, AcDbObjectId()), Acad::eNullObjectId);
    EXPECT_EQ(KPBlock::getBlockExtents(extents, db->getLayerZeroId()), Acad::eNotThatKindOfClass);
    ASSERT_EQ(KPBlock::getBlockExtents(extents, box), Acad::eOk);
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(100, 50, 0)));
    // Both corners start at -1 so that an unchanged value can be told from the (0, 0, 0) that the
    // box gives below.
    AcGePoint3d lo(-1, -1, -1), hi(-1, -1, -1);
    EXPECT_EQ(KPBlock::getBlockExtents(lo, hi, empty), Acad::eEmptyBlock);
    EXPECT_TRUE(lo.isEqualTo(AcGePoint3d(-1, -1, -1)));
    EXPECT_EQ(KPBlock::getBlockExtents(lo, hi, box), Acad::eOk);
    EXPECT_TRUE(lo.isEqualTo(AcGePoint3d(0, 0, 0)));
    // The error depends on where the name was looked up: the working database gives
    // eNotInWorkingDatabase, a database passed in gives eKeyNotFound.
    EXPECT_EQ(KPBlock::getBlockExtents(extents, CString("NONE")), Acad::eNotInWorkingDatabase);
    EXPECT_EQ(KPBlock::getBlockExtents(extents, db, " NONE"), Acad::eKeyNotFound);
    EXPECT_EQ(KPBlock::getBlockExtents(extents, db, " BOX "), Acad::eOk);

    // By file: the drawing on disk, or the open document that holds it.
    SideDrawing other;
    addBlock(other.db, "BOX", {line(0, 0, 7, 7)});
    const std::string file = saveDrawing(other.db, "other.dwg");
    // The file's "BOX" reaches (7, 7) and the active drawing's (100, 50), so the corner shows
    // which was measured. With an empty path it is the active drawing's.
    ASSERT_EQ(KPBlock::getBlockExtents(extents, "BOX", file.c_str()), Acad::eOk);
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(7, 7, 0)));
    ASSERT_EQ(KPBlock::getBlockExtents(extents, "BOX", ""), Acad::eOk);
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(100, 50, 0)));

    AcDbObjectId ref = addReference(db, box, AcGePoint3d(5, 5, 0));
    AcDbObjectId blockId;
    CString name = "old";
    EXPECT_EQ(KPBlock::GetRefBlockName(blockId, name, ref), Acad::eOk);
    EXPECT_EQ(blockId, box);
    EXPECT_STREQ(name, "BOX");
    AcDbObjectId lineId = appendLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // The id and the name still hold the box from the call above, so this shows that both are
    // cleared on failure.
    EXPECT_EQ(KPBlock::GetRefBlockName(blockId, name, lineId), Acad::eNotThatKindOfClass);
    EXPECT_TRUE(blockId.isNull());
    EXPECT_STREQ(name, "");
    EXPECT_EQ(KPBlock::GetRefBlockName(blockId, name, (AcDbObject*)nullptr, 1), Acad::eNullObjectPointer);
    AcDbObject* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, ref, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(KPBlock::GetRefBlockName(blockId, name, opened, 1), Acad::eOk);
    // The last argument, 1, hands the object over to be closed. No open is left, so the caller
    // must not close it again.
    EXPECT_EQ(acdbPointerOpens(opened), 0);
}

TEST_F(HostSession, InsertAndExplode) {
    auto* red = line(0, 0, 10, 0);
    // The line and the circle get colours of their own, 1 and 3, so that the explosions below can
    // show whether a colour was kept or replaced.
    red->setColorIndex(1);
    auto* green = circle(0, 0, 2);
    green->setColorIndex(3);
    auto* tag = new AcDbAttributeDefinition;
    tag->setPosition(AcGePoint3d(0, 5, 0));
    tag->setTextString(OdString("1"));
    tag->setTag(OdString("TAG"));
    AcDbObjectId block = addBlock(db, "SYM", {red, green, tag});

    AcDbObjectId ref;
    EXPECT_EQ(KPBlock::InsertBlockRef(ref, "NONE", AcGePoint3d(0, 0, 0), AcGeScale3d(1, 1, 1), 0, 256, ""),
              Acad::eNotInWorkingDatabase);
    EXPECT_TRUE(ref.isNull());
    // The name is trimmed before the lookup. This reference is left alone until the second
    // explosion, which needs one that is still in the drawing.
    ASSERT_EQ(KPBlock::InsertBlockRef(ref, " SYM ", AcGePoint3d(100, 0, 0), AcGeScale3d(2, 2, 2), 0, 256, ""),
              Acad::eOk);
    AcDbObjectId unplaced;
    EXPECT_EQ(KPBlock::InsertBlockRef(unplaced, AcDbObjectId(), AcGePoint3d(), AcGeScale3d(1, 1, 1), 0, 256, ""),
              Acad::eNullObjectId);
    EXPECT_TRUE(unplaced.isNull());

    // Colour 300: every copy keeps its own; the ids follow what was there.
    AcDbObjectId first;
    KPBlock::InsertBlockRef(first, block, AcGePoint3d(100, 0, 0), AcGeScale3d(2, 2, 2), 0, 256, "");
    AcDbObjectIdArray ids;
    // Any valid id will do as an existing entry. The three copies then take places 1 to 3 in the
    // order of the block: line, circle, attribute definition.
    ids.append(db->getLayerZeroId());
    ASSERT_EQ(KPBlock::ExplodeBlockRef(ids, first, "", 300), Acad::eOk);
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], db->getLayerZeroId());
    // Exploding replaces the reference: it is erased once its copies are in the drawing.
    EXPECT_TRUE(first.isErased());
    AcDbLine* copy = nullptr;
    ASSERT_EQ(acdbOpenObject(copy, ids[1], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(copy->colorIndex(), 1);
    // The line's end at x = 10 is doubled by the scale and moved by 100, which gives 120.
    EXPECT_TRUE(copy->endPoint().isEqualTo(AcGePoint3d(120, 0, 0)));  // placed as the reference was
    EXPECT_EQ(copy->ownerId(), db->getModelSpaceId());
    acdbClose(copy);
    AcDbEntity* ring = nullptr;
    ASSERT_EQ(acdbOpenObject(ring, ids[2], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ring->colorIndex(), 3);
    acdbClose(ring);
    EXPECT_STREQ(ids[3].openObject()->isA()->name().toNarrow().c_str(), "AcDbAttributeDefinition");

    // Colour 256 and a layer: by layer, on that layer, which is made.
    AcDbObjectIdArray second;
    ASSERT_EQ(KPBlock::ExplodeBlockRef(second, ref, "爆炸层", 256), Acad::eOk);
    for (const AcDbObjectId& id : second) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(entity->colorIndex(), 256);
        EXPECT_STREQ(entity->layer().toNarrow().c_str(), "爆炸层");
        acdbClose(entity);
    }
    AcDbObjectIdArray none;
    // The first copy of the explosion is a line and not a reference, so it cannot be exploded.
    EXPECT_EQ(KPBlock::ExplodeBlockRef(none, second[0], "", 0), Acad::eWrongObjectType);
    AcDbObjectId empty = addBlock(db, "EMPTY", {});
    AcDbObjectId emptyRef = addReference(db, empty, AcGePoint3d());
    // A reference to a block without entities yields no copies, and this is reported as an error
    // and not as an empty success.
    EXPECT_EQ(KPBlock::ExplodeBlockRef(none, emptyRef, "", 0), Acad::eNullObjectId);
    vaelmor::acad::refuseLocks(true);
    // The same reference now gives the lock error in place of the one for an empty block, so the
    // lock is tried before the contents are judged.
    EXPECT_EQ(KPBlock::ExplodeBlockRef(none, emptyRef, "", 0), Acad::eLockViolation);
    EXPECT_EQ(KPBlock::InsertBlockRef(ref, "SYM", AcGePoint3d(), AcGeScale3d(1, 1, 1), 0, 256, ""),
              Acad::eLockViolation);
    // The refusal is a switch outside the test object, so it has to be turned off again or later
    // calls that lock would fail too.
    vaelmor::acad::refuseLocks(false);
}

// Both forms put the reference on the layer asked for when the drawing has
// it, and leave the host's layer when it has none of that name.
TEST_F(HostSession, AReferenceIsInsertedOnTheLayerAskedFor) {
    AcDbObjectId block = addBlock(db, "SYM", {line(0, 0, 10, 0)});
    ASSERT_EQ(KPTable::CreateLayer("电气-设备", 4), Acad::eOk);
    struct Case {
        bool byName;
        const char* layer;
        const char* expected;
    } cases[] = {{true, "电气-设备", "电气-设备"}, {false, "电气-设备", "电气-设备"}, {true, "没有的层", "0"},
                 {false, "没有的层", "0"}, {true, "", "0"}};
    for (const Case& c : cases) {
        AcDbObjectId ref;
        const Acad::ErrorStatus es =
            c.byName ? KPBlock::InsertBlockRef(ref, "SYM", AcGePoint3d(), AcGeScale3d(1, 1, 1), 0, 256, c.layer)
                     : KPBlock::InsertBlockRef(ref, block, AcGePoint3d(), AcGeScale3d(1, 1, 1), 0, 256, c.layer);
        ASSERT_EQ(es, Acad::eOk) << c.layer;
        AcDbEntity* reference = nullptr;
        ASSERT_EQ(acdbOpenObject(reference, ref, AcDb::kForRead), Acad::eOk);
        EXPECT_STREQ(reference->layer().toNarrow().c_str(), c.expected) << (c.byName ? "by name " : "by id ") << c.layer;
        acdbClose(reference);
    }
}

TEST_F(HostSession, EntitiesWrittenIntoALibrary) {
    SideDrawing lib;
    AcDbObjectId old = addBlock(lib.db, "LAMP", {line(0, 0, 1, 0)});
    // The old "LAMP" is referenced in the library, so writing the new one has to redefine it in
    // place and not delete it and add another.
    addReference(lib.db, old, AcGePoint3d(0, 0, 0));
    const std::string file = saveDrawing(lib.db, "lib.dwg");
    AcDbObjectIdArray ids;
    ids.append(addToModelSpace(db, circle(10, 10, 5)));
    ids.append(appendLine(db, AcGePoint3d(5, 10, 0), AcGePoint3d(15, 10, 0)));

    EXPECT_EQ(KPBlock::CreateBlockFromEntitys(db, ids, AcGePoint3d(10, 10, 0), file.c_str(), " LAMP ", "吸顶灯"),
              Acad::eOk);
    // False creates the database without its default contents, as reading a drawing file into it
    // requires.
    AcDbDatabase* back = acdbNewDatabase(false);
    ASSERT_EQ(acdbReadDwgFile(back, file.c_str()), Acad::eOk);
    AcDbObjectId lamp;
    ASSERT_EQ(KPBlock::GetBlockId(lamp, back, "LAMP"), Acad::eOk);
    // The copies follow the order of the ids passed in, and the old single line is gone.
    EXPECT_EQ(kindsOf(lamp), (Kinds{"AcDbCircle", "AcDbLine"}));
    AcDbExtents extents;
    ASSERT_EQ(KPBlock::getBlockExtents(extents, lamp), Acad::eOk);
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, lamp, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(block->comments().toNarrow().c_str(), "吸顶灯");
    // The point given to the call becomes the base point, so an insertion puts the circle's centre
    // at the place chosen.
    EXPECT_TRUE(block->origin().isEqualTo(AcGePoint3d(10, 10, 0)));
    acdbClose(block);
    EXPECT_EQ(referencesOf(lamp), 1);  // the library's reference shows the new block
    acdbDeleteDatabase(back);

    // A save that fails leaves the library as it was, and says so.
    const std::string before = vaelmor::testing::readFile(linuxPath(file));
    odTestFailFileWritesAfter(100);
    EXPECT_NE(KPBlock::CreateBlockFromEntitys(db, ids, AcGePoint3d(), file.c_str(), "NEW", ""), Acad::eOk);
    // Turns the forced failure off before anything else writes a file. The comparison that follows
    // shows that the aborted save did not touch the library.
    odTestFailFileWritesAfter(-1);
    EXPECT_EQ(vaelmor::testing::readFile(linuxPath(file)), before);

    // A library that cannot be opened is an error; no new one is started in its place.
    EXPECT_EQ(KPBlock::CreateBlockFromEntitys(db, ids, AcGePoint3d(), "Z:\\nowhere\\lib.dwg", "X", ""),
              Acad::eCantOpenFile);
    AcDbObjectIdArray none;
    EXPECT_EQ(KPBlock::CreateBlockFromEntitys(db, none, AcGePoint3d(), file.c_str(), "X", ""), Acad::eInvalidInput);
}

// A library that blocks were written into reads in a DXF client: the
// audit finds no error and LibreCAD shows the block's reference.
TEST_F(HostSession, ALibraryWrittenFromEntitiesReadsInADxfClient) {
    SideDrawing lib;
    const std::string file = saveDrawing(lib.db, "lib.dwg");
    AcDbObjectIdArray ids;
    ids.append(addToModelSpace(db, circle(10, 10, 5)));
    ids.append(appendLine(db, AcGePoint3d(5, 10, 0), AcGePoint3d(15, 10, 0)));
    ids.append(appendLine(db, AcGePoint3d(10, 5, 0), AcGePoint3d(10, 15, 0)));
    ASSERT_EQ(KPBlock::CreateBlockFromEntitys(db, ids, AcGePoint3d(10, 10, 0), file.c_str(), "灯具", "吸顶灯"),
              Acad::eOk);

    AcDbDatabase* back = acdbNewDatabase(false);
    ASSERT_EQ(acdbReadDwgFile(back, file.c_str()), Acad::eOk);
    AcDbObjectId lamp;
    ASSERT_EQ(KPBlock::GetBlockId(lamp, back, "灯具"), Acad::eOk);
    // A viewer draws what stands in model space, and a definition alone shows nothing, so a
    // reference is added before the export.
    AcDbBlockTableRecord* space = nullptr;
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(acdbGetBlockTable(back, table, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbTableGetAt(table, "*Model_Space", space, AcDb::kForWrite), Acad::eOk);
    acdbClose(table);
    AcDbObjectId placed;
    // The base point is (10, 10), so inserting at the origin draws the circle around (0, 0) with
    // the two lines crossing in its centre.
    ASSERT_EQ(acdbAppendAcDbEntity(space, placed, new AcDbBlockReference(AcGePoint3d(0, 0, 0), lamp)), Acad::eOk);
    acdbClose(space);
    const std::string dxf = linuxPath(file) + "-placed.dxf";
    // The test builds the name as a path on this system, and the drawing library wants the Windows
    // form.
    back->writeFile(OdString(vaelmor::toWindowsPath(dxf).c_str()), OdDb::kDxf);
    acdbDeleteDatabase(back);

    vaelmor::testing::expectLibreCadPicture(dxf, dxf + ".png", 200);
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    // Without the audit tool the test ends here, after the picture has already been checked.
    if (audit.empty()) return;
    std::string out;
    EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dxf + "'", &out), 0) << out;
    // The leading blank matters: without it, "10 errors" would match as well.
    EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    std::printf("library drawing read by LibreCAD: %s.png\n", dxf.c_str());
}
