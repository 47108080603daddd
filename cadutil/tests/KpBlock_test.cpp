// KpBlock's definitions: listing and finding them, copying one from a
// template drawing file into the host's drawing (kept, redefined with its
// references following, renamed, or refused by the host and left whole),
// making one from entities, deleting one in a drawing and in a file (the
// file untouched unless a definition went), and measuring one.
#include <gtest/gtest.h>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "DbRegAppTable.h"
#include "KpBlock.h"
#include "KpEnt.h"
#include "KpEnt_fixture.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "OdTestHooks.h"
#include "block_fixture.h"
#include "drawing_fixture.h"
#include "odre.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using namespace kpenttest;
using namespace blocktest;

namespace {

// Turns the host-style array into a vector so that EXPECT_EQ compares a whole list at once, order
// included, and prints what differs. The characters are copied, so the result outlives the array.
std::vector<std::string> asStrings(const CStringArray& texts) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) out.emplace_back((const char*)texts[i]);
    return out;
}

// The reference gets its definition and position before append puts it in the drawing. Tests keep
// the returned id and ask definitionOf about it later, to see whether a replaced definition took
// its references along.
OdDbObjectId addReference(OdDbDatabase* db, OdDbObjectId blockId, const OdGePoint3d& at) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(at);
    return append(db, reference.get());
}

// Opens the reference anew on each call, so a test sees the definition it shows now. The cast is
// used without a null check: pass the id of a live block reference.
OdDbObjectId definitionOf(OdDbObjectId referenceId) {
    return OdDbBlockReference::cast(referenceId.openObject().get())->blockTableRecord();
}

CString commentsOf(OdDbObjectId blockId) {
    return KpGlb::TransToCStr(OdDbBlockTableRecord::cast(blockId.openObject().get())->comments());
}

// The result code is dropped on purpose of brevity: value starts empty, so XData that was not read
// shows as a failed string comparison in the test.
CString xdataOf(OdDbObjectId id, const char* application) {
    CString value;
    KpXData::GetEntXData(value, id, application);
    return value;
}

// XData can only be kept under an application name registered in the same drawing, so a definition
// copied between drawings has to bring its names along. This looks for such a name in the
// drawing's own table.
bool hasRegApp(OdDbDatabase* db, const char* name) {
    OdDbRegAppTablePtr apps = db->getRegAppTableId().openObject();
    return apps->has(KpGlb::TransToOdStr(name));
}

// The empty filter lists the named definitions, so comparing the whole vector also shows that no
// second name, such as one used during a copy, was left in the drawing.
std::vector<std::string> blockNames(OdDbDatabase* db) {
    CStringArray names, comments;
    KpBlock::GetBlocksNameFromDb(names, comments, db, "");
    return asStrings(names);
}

// The library is given Windows paths, while the test reads the file's bytes itself and needs the
// path as the system running it knows it.
std::string linuxPath(const std::string& windowsPath) { return vaelmor::resolveWindowsPath(windowsPath); }

}  // namespace

// ---- Listing and finding

TEST(KpBlockDefinitions, ListsNamedDefinitionsByFilter) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    addBlock(db.get(), "A", {new OdDbLine(OdGePoint3d(), OdGePoint3d(1, 0, 0))});
    addBlock(db.get(), "*U", {new OdDbLine(OdGePoint3d(), OdGePoint3d(1, 0, 0))});
    OdDbObjectId tb = addBlock(db.get(), "TB-1", {});
    // The pointer is a temporary, released at the end of the statement, so the record is no longer
    // open for writing when the listing below reads it.
    OdDbBlockTableRecordPtr(tb.openObject(OdDb::kForWrite))->setComments(KpGlb::TransToOdStr("图框"));

    struct Case {
        const char* filter;
        std::vector<std::string> names, comments;
    };
    // "B" finds "TB-1" by its second letter, so the filter matches inside a name. "*" is no
    // wildcard, or it would list both names, and it does not bring up the anonymous block either,
    // though that one was made as "*U".
    const Case cases[] = {
        {"", {"A", "TB-1"}, {"", "图框"}},
        {"B", {"TB-1"}, {"图框"}},
        {"b", {}, {}},  // the filter counts case
        {"*", {}, {}},
    };
    for (const Case& c : cases) {
        OdDbObjectIdArray ids;
        CStringArray names, comments;
        // Proves that the arrays are emptied first: if the call only appended, the first case
        // would give "stale", "A", "TB-1".
        names.Add("stale");
        // A filter that matches nothing is still eOk with empty arrays, so a caller has to look at
        // the count and not at the result.
        EXPECT_EQ(KpBlock::GetBlocksIDFromDb(ids, names, comments, db.get(), c.filter), eOk);
        EXPECT_EQ(asStrings(names), c.names) << c.filter;
        EXPECT_EQ(asStrings(comments), c.comments) << c.filter;
        ASSERT_EQ(ids.size(), c.names.size()) << c.filter;
        // Ids and names run in parallel. In both cases that match, "TB-1" stands last, so the last
        // id must be its id; the two empty cases have no last element to read.
        if (!ids.isEmpty()) {
            EXPECT_EQ(ids.last(), tb);
        }
    }

    // From the drawing's file, the same; a file that does not read yields nothing.
    std::string file = cadutiltest::windowsPathOfNewFile("blocks.dwg");
    db->writeFile(KpGlb::TransToOdStr(file.c_str()));
    CStringArray names, comments;
    // The blanks around the path are trimmed before the file is opened.
    EXPECT_EQ(KpBlock::GetBlocksNameFromDwg(names, comments, ("  " + file + " ").c_str(), ""), eOk);
    EXPECT_EQ(asStrings(names), (std::vector<std::string>{"A", "TB-1"}));
    // The results keep the causes apart: a path with no file behind it gives eNothingRead, while a
    // path that is blank once trimmed and a null drawing give eInvalidInput.
    EXPECT_EQ(KpBlock::GetBlocksNameFromDwg(names, comments, (file + ".none").c_str(), ""), eNothingRead);
    EXPECT_EQ(KpBlock::GetBlocksNameFromDwg(names, comments, " ", ""), eInvalidInput);
    EXPECT_EQ(KpBlock::GetBlocksNameFromDb(names, comments, nullptr, ""), eInvalidInput);
}

TEST(KpBlockDefinitions, FindsADefinitionByItsTrimmedName) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId lamp = addBlock(db.get(), "灯具", {});
    struct Case {
        const char* name;
        OdDbDatabase* db;
        OdResult result;
        bool found;
    };
    // "灯" is the start of "灯具" and still not found: a lookup takes the whole name, unlike the
    // listing's filter. The blank name is judged after trimming, so two spaces count as no name.
    const Case cases[] = {
        {" 灯具\t", db.get(), eOk, true},
        {"灯", db.get(), eNotFound, false},
        {"  ", db.get(), eInvalidInput, false},
        {"灯具", nullptr, eInvalidInput, false},
    };
    for (const Case& c : cases) {
        OdDbObjectId id;
        EXPECT_EQ(KpBlock::GetBlockId(id, c.db, c.name), c.result) << c.name;
        if (c.found) {
            EXPECT_EQ(id, lamp) << c.name;
        }
    }
    OdDbObjectId id;
    // The overload without a drawing falls back on the host's current one. This is a plain TEST
    // and not a HostDrawing fixture, and the answer is eNullDatabase, where a null drawing passed
    // explicitly above gives eInvalidInput.
    EXPECT_EQ(KpBlock::GetBlockId(id, "灯具"), eNullDatabase);  // no current drawing
}

// ---- Copying from a template drawing into the host's drawing

namespace {

// The host's drawing with its own "灯具" (one short line) used by a
// reference, and the template file that has another "灯具".
class BlockCopy : public HostDrawing {
protected:
    std::string templateFile;
    OdDbObjectId oldLamp, reference;

    // The base SetUp has to run first, since db, used by the lines after it, belongs to
    // HostDrawing.
    void SetUp() override {
        HostDrawing::SetUp();
        templateFile = writeTemplateDrawing();
        // One line from 0 to 1 on x. The template's "灯具" has two entities and reaches from -5 to
        // 5, so an entity count or a measured box tells which of the two a test is looking at.
        oldLamp = addBlock(db, "灯具", {new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0))});
        reference = addReference(db, oldLamp, OdGePoint3d(100, 0, 0));
    }
};

}  // namespace

TEST_F(BlockCopy, KeepsOrRedefinesTheDefinitionOfTheName) {
    OdDbObjectId kept;
    // With 0 an existing definition of that name wins: the call succeeds, returns the id already
    // in the drawing and copies nothing into it, hence still one entity.
    EXPECT_EQ(KpBlock::createBlockFromDwg(kept, templateFile.c_str(), "灯具", 0, "", db), eOk);
    EXPECT_EQ(kept, oldLamp);
    EXPECT_EQ(entitiesOf(oldLamp).size(), 1u);

    OdDbObjectId lamp;
    // With 1 the template's definition replaces it. Path and name carry blanks to show that both
    // are trimmed. The rest of the test reads through lamp, so a failure stops here.
    ASSERT_EQ(KpBlock::createBlockFromDwg(lamp, (" " + templateFile).c_str(), " 灯具 ", 1, "", db), eOk);
    ASSERT_FALSE(lamp.isNull());
    OdDbObjectId found;
    EXPECT_EQ(KpBlock::GetBlockId(found, db, "灯具"), eOk);
    EXPECT_EQ(found, lamp);
    // The template's contents, comments and XData; the applications the
    // XData names are the drawing's now.
    OdDbObjectIdArray entities = entitiesOf(lamp);
    // ASSERT, because entities[0] is read next and must exist.
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_STREQ(KpEnt::GetEntTypeName(entities[0]), "AcDbCircle");
    EXPECT_STREQ(xdataOf(entities[0], "回路"), "N1");
    EXPECT_STREQ(commentsOf(lamp), "吸顶灯");
    EXPECT_STREQ(xdataOf(lamp, "照明系统"), "WL1");
    EXPECT_TRUE(hasRegApp(db, "照明系统"));
    EXPECT_TRUE(hasRegApp(db, "回路"));
    // The old reference shows the new definition; the old one is gone and
    // nothing of the work is left behind.
    EXPECT_EQ(definitionOf(reference), lamp);
    EXPECT_TRUE(oldLamp.isErased());
    EXPECT_EQ(blockNames(db), (std::vector<std::string>{"灯具"}));
}

TEST_F(BlockCopy, CopiesUnderANewNameAsGiven) {
    OdDbObjectId copy;
    // The new name is free in the drawing, so 0 has nothing to keep and the copy is made. The
    // source name is trimmed, while the blank inside "灯具 B" stays. The copy has the template's two
    // entities, and the old definition and its reference are left alone.
    ASSERT_EQ(KpBlock::createBlockFromDwg(copy, templateFile.c_str(), "  灯具", 0, "灯具 B", db), eOk);
    EXPECT_EQ(blockNames(db), (std::vector<std::string>{"灯具", "灯具 B"}));
    EXPECT_EQ(entitiesOf(copy).size(), 2u);
    EXPECT_EQ(entitiesOf(oldLamp).size(), 1u);
    EXPECT_EQ(definitionOf(reference), oldLamp);
}

TEST_F(BlockCopy, InputsThatCopyNothing) {
    // The smart pointer has to live as long as the table below, which holds only the raw pointer.
    OdDbDatabasePtr source = readDrawing(templateFile);
    // A valid id that is not a definition's: if a call writes its output, the value changes
    // visibly.
    const OdDbObjectId sentinel = reference;
    struct Case {
        const char* what;
        OdDbDatabase* source;
        const char* name;
        OdDbDatabase* target;
        OdResult result;
    };
    // Copying within one drawing is eOk but leaves the id as it was, so eOk alone does not promise
    // a definition's id. A name the source does not have is eInvalidInput here, where GetBlockId
    // answers eNotFound.
    const Case cases[] = {
        {"same drawing", db, "灯具", db, eOk},
        {"empty name", source.get(), " ", db, eInvalidInput},
        {"no source", nullptr, "灯具", db, eNullDatabase},
        {"no target", source.get(), "灯具", nullptr, eNullDatabase},
        {"missing name", source.get(), "插座", db, eInvalidInput},
    };
    for (const Case& c : cases) {
        OdDbObjectId id = sentinel;
        EXPECT_EQ(KpBlock::createBlockFromDwg(id, c.source, c.name, 1, "", c.target), c.result) << c.what;
        if (c.source == c.target) {
            EXPECT_EQ(id, sentinel) << c.what;
        }
    }
    OdDbObjectId id;
    // A file that cannot be read ends like a missing source drawing, with eNullDatabase; an empty
    // path is turned down as input.
    EXPECT_EQ(KpBlock::createBlockFromDwg(id, (templateFile + ".none").c_str(), "灯具", 1, "", db), eNullDatabase);
    EXPECT_EQ(KpBlock::createBlockFromDwg(id, "", "灯具", 1, "", db), eInvalidInput);
    // The calls above asked for a replacement, so a definition erased or emptied before its
    // successor was certain would show here.
    EXPECT_EQ(entitiesOf(oldLamp).size(), 1u);
    EXPECT_EQ(blockNames(db), (std::vector<std::string>{"灯具"}));
}

TEST_F(BlockCopy, AReplacementTheHostRefusesLeavesTheOldDefinitionWhole) {
    OdDbObjectId lamp;
    {
        // The inner block limits the refusing host to this one call; the checks that follow run
        // after it is gone.
        RefusingHost refusesErasing(1 << 2);
        EXPECT_EQ(KpBlock::createBlockFromDwg(lamp, templateFile.c_str(), "灯具", 1, "", db), eCannotOpenForWrite);
    }
    // No id of a half-made copy is handed out, and the name list below shows that the copy itself
    // is not left in the drawing under another name.
    EXPECT_TRUE(lamp.isNull());
    EXPECT_FALSE(oldLamp.isErased());
    EXPECT_EQ(entitiesOf(oldLamp).size(), 1u);
    EXPECT_EQ(definitionOf(reference), oldLamp);
    EXPECT_EQ(blockNames(db), (std::vector<std::string>{"灯具"}));
}

// ---- Making a definition from entities

TEST(KpBlockFromEntities, ReplacesTheDefinitionItsReferencesShow) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectIdArray entities;
    // Both lines start at (10,10,0), which later serves as the base point.
    entities.append(addLine(db.get(), OdGePoint3d(10, 10, 0), OdGePoint3d(20, 10, 0)));
    entities.append(addLine(db.get(), OdGePoint3d(10, 10, 0), OdGePoint3d(10, 20, 0)));
    OdDbObjectId old = addBlock(db.get(), "角", {new OdDbLine(OdGePoint3d(), OdGePoint3d(1, 1, 0))});
    OdDbObjectId reference = addReference(db.get(), old, OdGePoint3d(50, 0, 0));

    OdDbObjectIdArray none;
    OdDbObjectId blockId;
    // No entities gives eNotFound even with a good name, and a blank name gives eInvalidInput even
    // with good entities. Neither may touch the existing definition, which the next two checks
    // confirm.
    EXPECT_EQ(KpBlock::CreateBlockFromEntitys(blockId, none, OdGePoint3d(), "角", db.get(), ""), eNotFound);
    EXPECT_EQ(KpBlock::CreateBlockFromEntitys(blockId, entities, OdGePoint3d(), " ", db.get(), ""), eInvalidInput);
    EXPECT_EQ(definitionOf(reference), old);
    EXPECT_FALSE(old.isErased());

    ASSERT_EQ(KpBlock::CreateBlockFromEntitys(blockId, entities, OdGePoint3d(10, 10, 0), " 角 ", db.get(), "转角"),
              eOk);
    EXPECT_EQ(definitionOf(reference), blockId);
    EXPECT_TRUE(old.isErased());
    EXPECT_STREQ(commentsOf(blockId), "转角");
    EXPECT_EQ(blockNames(db.get()), (std::vector<std::string>{"角"}));
    // Copies at the base point; the entities themselves stay.
    OdGeExtents3d box;
    // The base point becomes the definition's origin: the ends (20,10,0) and (10,20,0) less
    // (10,10,0) are (10,0,0) and (0,10,0), so the box runs from (0,0,0) to (10,10,0). The old
    // definition would have ended at (1,1,0).
    EXPECT_EQ(KpBlock::getBlockExtents(box, blockId), eOk);
    EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
    EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(10, 10, 0)));
    EXPECT_FALSE(entities[0].isErased());
    EXPECT_EQ(entities[0].database(), db.get());
}

// The fixture supplies the host's drawing, where the entities live; the definition goes into a
// different drawing, known only by its file.
TEST_F(BlockCopy, MadeFromEntitiesIntoADrawingFile) {
    std::string file = cadutiltest::windowsPathOfNewFile("目标.dwg");
    {
        // This drawing is written and released before the call, so everything checked later has
        // come through the file.
        OdDbDatabasePtr target = odDbDefaultAppServices()->createDatabase(true);
        OdDbObjectId old = addBlock(target.get(), "灯具", {new OdDbLine(OdGePoint3d(), OdGePoint3d(1, 0, 0))});
        addReference(target.get(), old, OdGePoint3d(7, 7, 0));
        target->writeFile(KpGlb::TransToOdStr(file.c_str()));
    }
    OdDbObjectIdArray entities;
    entities.append(addLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(0, 30, 0)));
    ASSERT_EQ(KpBlock::CreateBlockFromEntitys(entities, OdGePoint3d(), file.c_str(), "灯具", "立杆"), eOk);

    // Read back from disk, since the call must have saved its change and not just made it in
    // memory.
    OdDbDatabasePtr written = readDrawing(file);
    OdDbObjectId lamp;
    ASSERT_EQ(KpBlock::GetBlockId(lamp, written.get(), "灯具"), eOk);
    EXPECT_STREQ(commentsOf(lamp), "立杆");
    OdGeExtents3d box;
    EXPECT_EQ(KpBlock::getBlockExtents(box, lamp), eOk);
    // The old line lay on y = 0, so a top at 30 can only come from the new entity.
    EXPECT_NEAR(box.maxPoint().y, 30.0, 1e-9);
    OdDbBlockTableRecordPtr modelSpace = written->getModelSpaceId().openObject();
    OdDbObjectIteratorPtr it = modelSpace->newIterator();
    // The reference at (7,7,0) is the one entity put in model space, so the iterator's first stop
    // is that reference. ASSERT keeps objectId from being asked of a finished iterator.
    ASSERT_FALSE(it->done());
    EXPECT_EQ(definitionOf(it->objectId()), lamp);
    EXPECT_EQ(blockNames(written.get()), (std::vector<std::string>{"灯具"}));
}

// ---- Deleting

TEST(KpBlockDelete, ErasesOnlyWhatNothingUses) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId used = addBlock(db.get(), "用", {});
    OdDbObjectId unused = addBlock(db.get(), "闲", {});
    addReference(db.get(), used, OdGePoint3d());
    // Deleting a name that is not there counts as success: the wanted state already holds. Only a
    // definition still shown by a reference is refused, and it stays.
    EXPECT_EQ(KpBlock::DeleteBlock("无", db.get()), eOk);
    EXPECT_EQ(KpBlock::DeleteBlock(" 闲 ", db.get()), eOk);
    EXPECT_TRUE(unused.isErased());
    EXPECT_EQ(KpBlock::DeleteBlock("用", db.get()), eObjectIsReferenced);
    EXPECT_FALSE(used.isErased());
    EXPECT_EQ(KpBlock::DeleteBlock("", db.get()), eInvalidInput);
    // The cast picks the overload: a bare nullptr would fit both the drawing pointer and the file
    // name.
    EXPECT_EQ(KpBlock::DeleteBlock("用", (OdDbDatabase*)nullptr), eNullDatabase);
}

TEST(KpBlockDelete, AFileIsRewrittenOnlyWhenADefinitionWent) {
    std::string file;
    {
        OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
        OdDbObjectId used = addBlock(db.get(), "用", {});
        addBlock(db.get(), "闲", {});
        // A second unused definition, never deleted, shows at the end that the rewritten file
        // keeps what was not asked to go.
        addBlock(db.get(), "旧", {});
        addReference(db.get(), used, OdGePoint3d());
        file = cadutiltest::windowsPathOfNewFile("图库.dwg");
        db->writeFile(KpGlb::TransToOdStr(file.c_str()));
    }
    const std::string original = vaelmor::testing::readFile(linuxPath(file));
    // Without this, a file that gave no bytes would make the comparisons below match empty against
    // empty and pass.
    ASSERT_FALSE(original.empty());
    // Reads the file again on each call. Comparing bytes can reveal a rewrite that left the same
    // definitions, which a list of names could not.
    auto bytes = [&] { return vaelmor::testing::readFile(linuxPath(file)); };

    EXPECT_EQ(KpBlock::DeleteBlock("用", file.c_str()), eObjectIsReferenced);
    EXPECT_EQ(bytes(), original);
    EXPECT_EQ(KpBlock::DeleteBlock("无", file.c_str()), eOk);
    EXPECT_EQ(bytes(), original);
    // A write that fails (a full disk) says so and leaves the file whole.
    odTestFailFileWritesAfter(64);
    // EXPECT and not ASSERT: a fatal failure would return before the next line and leave file
    // writes failing for the tests that follow.
    EXPECT_NE(KpBlock::DeleteBlock("闲", file.c_str()), eOk);
    // Has to come before the next successful delete, which must write the file.
    odTestFailFileWritesAfter(-1);
    EXPECT_EQ(bytes(), original);

    EXPECT_EQ(KpBlock::DeleteBlock("闲", (" " + file).c_str()), eOk);
    EXPECT_EQ(blockNames(readDrawing(file).get()), (std::vector<std::string>{"用", "旧"}));
    EXPECT_EQ(KpBlock::DeleteBlock("闲", (file + ".none").c_str()), eNothingRead);
    EXPECT_EQ(KpBlock::DeleteBlock("闲", " "), eInvalidInput);
}

// ---- Measuring

TEST_F(BlockCopy, MeasuresADefinitionAsAReferenceAtTheOriginShowsIt) {
    // A box with nothing in it: its minimum lies above its maximum, so the first point added would
    // set both. A failed measurement must give exactly this and not a box at the origin.
    const OdGeExtents3d empty(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    OdGeExtents3d box;
    EXPECT_EQ(KpBlock::getBlockExtents(box, "插座", db), eNotFound);
    EXPECT_TRUE(box.minPoint() == empty.minPoint() && box.maxPoint() == empty.maxPoint());

    // An empty file name measures in the host's drawing.
    EXPECT_EQ(KpBlock::getBlockExtents(box, "灯具", CString(" ")), eOk);
    EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(1, 0, 0)));
    // With a file name the template's "灯具" is measured, -5 to 5, although the host's drawing has
    // one of the same name ending at 1.
    EXPECT_EQ(KpBlock::getBlockExtents(box, "灯具", CString(templateFile.c_str())), eOk);
    EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(-5, -5, 0)));
    EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(5, 5, 0)));
    // A missing file is eInvalidInput here, unlike the listing's eNothingRead and the copy's
    // eNullDatabase.
    EXPECT_EQ(KpBlock::getBlockExtents(box, "灯具", CString((templateFile + ".none").c_str())), eInvalidInput);

    EXPECT_EQ(KpBlock::getBlockExtents(box, OdDbObjectId()), eNotFound);
    // A live id of the wrong kind is told apart from a null one: the reference is an entity that
    // shows a definition, not the definition.
    EXPECT_EQ(KpBlock::getBlockExtents(box, reference), eWrongObjectType);
}
