// KpEnt's creation and erasure in the host's current drawing and in a
// drawing of the caller's own, type names and names, and transformed
// copies. A host that refuses the hand-over is played by this program's
// own odreCloseIt, which stands in front of the host's (see below).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbGroup.h"
#include "DbDictionary.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "DbText.h"
#include "KpEnt.h"
#include "KpEnt_fixture.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "odre.h"

using namespace kpenttest;

namespace {
// Read by odreCloseIt on each call and switched by RefusingHost, so one test can turn the refusal
// on and off between calls.
bool hostRefusesHandOver = false;
}

// cadutil reaches the host's odreCloseIt through the dynamic linker, which
// finds this program's definition first; it passes every call on to the
// host's unless a test wants the host to refuse.
int odreCloseIt(int kind, OdDbDatabase* database, OdDbObject* owner, OdDbObject* object) {
    using CloseIt = int (*)(int, OdDbDatabase*, OdDbObject*, OdDbObject*);
    // RTLD_NEXT skips this program's own definition; a plain lookup would find this function again
    // and recurse without end. dlsym knows only the mangled name, which encodes the parameter
    // types, so a change to the signature needs a new string. The static keeps the result after
    // the first call.
    static CloseIt hosts = (CloseIt)dlsym(RTLD_NEXT, "_Z11odreCloseItiP12OdDbDatabaseP10OdDbObjectS2_");
    // 0 is the refusal. It is also the answer if the host's function was not found, which makes
    // tests fail rather than call through a null pointer.
    if (hostRefusesHandOver || !hosts) return 0;
    return hosts(kind, database, owner, object);
}

namespace {

// The destructor lifts the refusal even when an ASSERT leaves the test early. Guards do not nest:
// the inner one's end lifts the outer one's refusal too.
struct RefusingHost {
    RefusingHost() { hostRefusesHandOver = true; }
    ~RefusingHost() { hostRefusesHandOver = false; }
};

// From the origin to (10,0,0), and in no drawing yet: the tests need an entity that the call under
// test adds itself.
OdDbLinePtr newLine() {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(10, 0, 0));
    return line;
}

// Walks the model space's own entities instead of trusting the id, so the entity must really be
// listed there.
bool inModelSpace(OdDbDatabase* db, OdDbObjectId id) {
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = modelSpace->newIterator(); !it->done(); it->step())
        if (it->objectId() == id) return true;
    return false;
}

}  // namespace

using HostCreate = HostDrawing;

TEST_F(HostCreate, AppendedToModelSpaceOfTheCurrentDrawing) {
    OdDbLinePtr line = newLine();
    OdDbObjectId id;
    ASSERT_EQ(KpEnt::AddEntToModalSpace(id, line.get()), eOk);
    EXPECT_TRUE(id.isValid());
    EXPECT_EQ(id.database(), db);
    EXPECT_TRUE(inModelSpace(db, id));
    // The host took it over: it has a host name.
    sds_name name;
    EXPECT_EQ(odreGetSdsName(name, id), RTNORM);

    // A null entity leaves the caller's id alone, unlike a refused append or a missing drawing,
    // which set it to null.
    OdDbObjectId untouched = id;
    EXPECT_EQ(KpEnt::AddEntToModalSpace(untouched, nullptr), eNullObjectPointer);
    EXPECT_EQ(untouched, id);
}

TEST_F(HostCreate, ARefusedAppendGivesTheNullId) {
    OdDbLinePtr line = newLine();
    // Starts as a live id, so that the null id afterwards is the call's doing.
    OdDbObjectId id = db->getLayerZeroId();
    {
        // Scoped to the append alone, so the host works normally again for the checks below.
        RefusingHost refusing;
        EXPECT_EQ(KpEnt::AddEntToModalSpace(id, line.get()), eNullObjectPointer);
    }
    EXPECT_TRUE(id.isNull());
    // Nothing the caller cannot reach stays in the drawing.
    EXPECT_TRUE(line->isErased());
    OdDbObjectIdArray all;
    EXPECT_EQ(KpEnt::GetEntIds(all, "", "", "AcDbEntity", db), 0);
}

TEST(KpEntCreate, AppendWithoutADrawing) {
    // A precondition: with a current drawing left over from another test the append would find a
    // place to go.
    ASSERT_EQ(odreGetDatabase(), nullptr);
    OdDbLinePtr line = newLine();
    OdDbDatabasePtr other = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId id = other->getLayerZeroId();
    EXPECT_EQ(KpEnt::AddEntToModalSpace(id, line.get()), eNullDatabase);
    EXPECT_TRUE(id.isNull());
    // The line was never added to a drawing, so it is still the caller's alone.
    EXPECT_FALSE(line->isDBRO());
}

TEST_F(HostCreate, ErasedThroughTheHost) {
    OdDbObjectId first = addLine(db, {0, 0, 0}, {1, 0, 0});
    OdDbObjectId second = addLine(db, {0, 1, 0}, {1, 1, 0});
    OdDbObjectId third = addLine(db, {0, 2, 0}, {1, 2, 0});
    EXPECT_EQ(KpEnt::DeleteEnt(first), eOk);
    EXPECT_TRUE(first.isErased());
    // The host's erase brings back what it erased before; a second erase
    // must leave the entity gone.
    EXPECT_EQ(KpEnt::DeleteEnt(first), eOk);
    EXPECT_TRUE(first.isErased());

    OdDbObjectIdArray none;
    EXPECT_EQ(KpEnt::DeleteEnt(none), eNotFound);
    // The list is worked in order and stops at the null id: second, before it, is erased and stays
    // so, while third, after it, is not reached.
    OdDbObjectIdArray ids = {second, OdDbObjectId(), third};
    EXPECT_EQ(KpEnt::DeleteEnt(ids), eInvalidInput);
    EXPECT_TRUE(second.isErased());
    EXPECT_FALSE(third.isErased());
    // One id already erased and one given twice. As the host's erase toggles, passing third on
    // twice would bring it back; it must end up erased, and the call still succeeds.
    OdDbObjectIdArray again = {first, third, third};
    EXPECT_EQ(KpEnt::DeleteEnt(again), eOk);
    EXPECT_TRUE(third.isErased());
}

TEST_F(HostCreate, ErasedInADrawingOfTheCallers) {
    OdDbDatabasePtr other = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId line = addLine(other.get(), {0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(KpEnt::DeleteEnt(line), eOk);
    EXPECT_TRUE(line.isErased());
    // Outside the current drawing a second erase is reported as eNullObjectPointer, where the
    // host's drawing above answers eOk.
    EXPECT_EQ(KpEnt::DeleteEnt(line), eNullObjectPointer);
    OdDbObjectId kept = addLine(other.get(), {0, 1, 0}, {1, 1, 0});
    {
        RefusingHost refusing;
        // When the host refuses, the erase must not take effect, which the check after the block
        // confirms.
        EXPECT_EQ(KpEnt::DeleteEnt(kept), eCannotOpenForWrite);
    }
    EXPECT_FALSE(kept.isErased());
    EXPECT_EQ(KpEnt::DeleteEnt(OdDbObjectId()), eInvalidInput);
}

TEST(KpEntNames, TypeNamesAndNamesOfNamedObjects) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    TaggedDrawing d = addTaggedEntities(db.get());
    EXPECT_STREQ(KpEnt::GetEntTypeName(d.line), "AcDbLine");
    EXPECT_STREQ(KpEnt::GetEntTypeName(d.insert), "AcDbBlockReference");
    EXPECT_STREQ(KpEnt::GetEntTypeName(db->getLayerZeroId()), "AcDbLayerTableRecord");
    EXPECT_STREQ(KpEnt::GetEntTypeName(OdDbObjectId()), "");

    OdDbObjectId layer = addLayer(db.get(), "电气-照明");
    // "*U" asks for an anonymous block, and the drawing completes the name with a number of its
    // own. That is why the last check compares only the first two characters.
    OdDbObjectId anonymous = addBlock(db.get(), "*U", {});
    OdDbBlockReferencePtr anonymousInsert = OdDbBlockReference::createObject();
    anonymousInsert->setBlockTableRecord(anonymous);
    OdDbObjectId anonymousRef = append(db.get(), anonymousInsert.get());
    OdDbGroupPtr group = OdDbGroup::createObject();
    OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId groupId = groups->setAt(KpGlb::TransToOdStr("回路组"), group.get());
    // Closes the dictionary, opened for writing, and the group before GetEntName has to open the
    // group by its id.
    groups.release();
    group.release();
    OdDbDictionaryPtr multilineStyles = db->getMLStyleDictionaryId().safeOpenObject();
    OdDbObjectId multilineStyle = multilineStyles->getAt(OdString(L"Standard"));
    multilineStyles.release();

    struct Case {
        OdDbObjectId id;
        CString name;
    };
    // An insert answers with its definition's name, the same as the definition itself. Table
    // records and dictionary entries give their own names; plain entities and the null id give an
    // empty string.
    const Case cases[] = {
        {d.insert, "灯具"},
        {d.block, "灯具"},
        {layer, "电气-照明"},
        {db->getLinetypeContinuousId(), "Continuous"},
        {db->getTextStyleStandardId(), "Standard"},
        {db->getDimStyleStandardId(), "Standard"},
        {db->getRegAppAcadId(), "ACAD"},
        {groupId, "回路组"},
        {multilineStyle, "Standard"},
        {d.text, ""},
        {d.line, ""},
        {OdDbObjectId(), ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(KpEnt::GetEntName(c.id), c.name) << (const char*)c.name;
    CString anonymousName = KpEnt::GetEntName(anonymousRef);
    EXPECT_EQ(anonymousName.Left(2), "*U") << (const char*)anonymousName;
}

TEST(KpEntCopies, TransformedCopyKeepsTheXData) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId id = addLine(db.get(), {0, 0, 0}, {10, 0, 0});
    // Two applications, so that a copy carrying over just one of them is noticed.
    KpXData::SetEntXData(id, "照明系统", "WL1");
    KpXData::SetEntXData(id, "编号", "N3");
    OdDbEntityPtr source = id.safeOpenObject();
    OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(0, 5, 0));

    // A non-null value that points at nothing, to show that the call sets the pointer. It is not
    // dereferenced: the ASSERT below ends the test if the call fails.
    OdDbEntity* copy = reinterpret_cast<OdDbEntity*>(1);
    ASSERT_EQ(KpEnt::GetTransformedCopy(copy, source.get(), move), eOk);
    ASSERT_NE(copy, nullptr);
    OdDbLinePtr line(OdDbLine::cast(copy).get());
    // Attaching takes over the reference the call handed out without adding one, so the copy is
    // freed when the smart pointers go. An ordinary construction would add a reference and leak
    // the copy; line holds one of its own.
    OdDbEntityPtr owned(copy, kOdRxObjAttach);  // the caller's reference
    EXPECT_FALSE(copy->isDBRO());
    EXPECT_EQ(line->startPoint(), OdGePoint3d(0, 5, 0));
    CString value;
    // Read through the pointer and not an id, since the copy belongs to no drawing and has no id
    // to open.
    EXPECT_EQ(KpXData::GetEntXData(value, copy, "编号"), eOk);
    EXPECT_STREQ(value, "N3");
    EXPECT_EQ(KpXData::GetEntXData(value, copy, "照明系统"), eOk);
    EXPECT_STREQ(value, "WL1");
    // The source stays where it was.
    EXPECT_EQ(OdDbLinePtr(source)->startPoint(), OdGePoint3d(0, 0, 0));

    EXPECT_EQ(KpEnt::GetTransformedCopy(copy, nullptr, move), eInvalidInput);
}
