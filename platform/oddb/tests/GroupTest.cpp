// Groups: named and anonymous groups in the group dictionary, members kept
// in step with their entities through persistent reactors.
#include <gtest/gtest.h>

#include "OddbTestSupport.h"
#include "vaelmor/testing.h"

using namespace oddbtest;

namespace {

struct Drawing {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId a = addToModelSpace(db, OdDbLine::createObject());
    OdDbObjectId b = addToModelSpace(db, OdDbCircle::createObject());
    OdDbObjectId c = addToModelSpace(db, OdDbPoint::createObject());

    OdDbObjectId group(const wchar_t* name, std::initializer_list<OdDbObjectId> members) {
        OdDbDictionaryPtr dict = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
        OdDbGroupPtr g = OdDbGroup::createObject();
        OdDbObjectId id = dict->setAt(OdString(name), g);
        for (const auto& m : members) EXPECT_EQ(g->append(m), eOk);
        return id;
    }
};

OdDbObjectIdArray members(const OdDbObjectId& group) {
    OdDbObjectIdArray ids;
    OdDbGroupPtr g = group.safeOpenObject();
    g->allEntityIds(ids);
    return ids;
}

}  // namespace

TEST(Group, MembersKnowTheirGroupsAndErasedOnesLeave) {
    Drawing d;
    OdDbObjectId g = d.group(L"PM1_2A3F", {d.a, d.b});
    OdDbObjectId h = d.group(L"灯具组", {d.b});
    {
        OdDbEntityPtr b = d.b.safeOpenObject();
        OdDbObjectIdArray r = b->getPersistentReactors();
        EXPECT_EQ(r, (OdDbObjectIdArray{g, h}));
    }
    d.b.safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_EQ(members(g), OdDbObjectIdArray{d.a});
    EXPECT_EQ(OdDbGroupPtr(g.safeOpenObject())->numEntities(), 1u);
    d.b.openObject(OdDb::kForWrite, true)->erase(false);
    EXPECT_EQ(members(g), (OdDbObjectIdArray{d.a, d.b}));
    // Saved and read back, the members and the reactors come back.
    d.b.safeOpenObject(OdDb::kForWrite)->erase();
    OdDbDatabasePtr back = roundTrip(d.db, "groups.dxf");
    OdDbDictionaryPtr dict = back->getGroupDictionaryId().safeOpenObject();
    OdDbGroupPtr g2 = dict->getAt(OdString(L"PM1_2A3F"), OdDb::kForRead);
    OdDbObjectIdArray ids;
    g2->allEntityIds(ids);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].getHandle(), d.a.getHandle());
    OdDbObjectPtr a2 = ids[0].safeOpenObject();
    EXPECT_TRUE(a2->hasPersistentReactor(g2->objectId()));
    OdDbGroupPtr h2 = dict->getAt(OdString(L"灯具组"), OdDb::kForRead);
    EXPECT_EQ(h2->numEntities(), 0u);
    EXPECT_EQ(h2->name(), OdString(L"灯具组"));
}

TEST(Group, AppendRemoveClear) {
    Drawing d;
    OdDbObjectId gid = d.group(L"G", {d.a});
    OdDbGroupPtr g = gid.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(g->append(d.a), eOk);  // a member already: nothing changes
    EXPECT_EQ(g->append(OdDbObjectIdArray{d.b, d.c}), eOk);
    EXPECT_EQ(g->numEntities(), 3u);
    EXPECT_EQ(g->append(OdDbObjectId()), eInvalidInput);
    EXPECT_EQ(g->append(d.db->getLayerZeroId()), eInvalidInput);  // not an entity
    EXPECT_EQ(g->remove(d.b), eOk);
    EXPECT_FALSE(OdDbEntityPtr(d.b.safeOpenObject())->hasPersistentReactor(gid));
    EXPECT_EQ(g->remove(d.b), eInvalidInput);
    EXPECT_TRUE(g->has(d.c));
    EXPECT_EQ(g->clear(), eOk);
    EXPECT_EQ(g->numEntities(), 0u);
    EXPECT_TRUE(OdDbEntityPtr(d.a.safeOpenObject())->getPersistentReactors().isEmpty());
    g.release();
    OdDbGroupPtr r = gid.safeOpenObject();
    EXPECT_EQ(r->append(d.a), eNotOpenForWrite);
}

TEST(Group, AnonymousGroupsEachGetTheirOwnName) {
    Drawing d;
    OdDbDictionaryPtr dict = d.db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
    // Entered under a temporary key, then made anonymous.
    OdDbGroupPtr g1 = OdDbGroup::createObject();
    dict->setAt(OdString(L"tempgroupname"), g1);
    g1->append(d.a);
    g1->setAnonymous();
    EXPECT_TRUE(g1->isAnonymous());
    EXPECT_EQ(g1->name()[0], L'*');
    EXPECT_FALSE(dict->has(OdString(L"tempgroupname")));
    // Entered under "*..." twice: two groups, neither replacing the other.
    OdDbGroupPtr g2 = OdDbGroup::createObject();
    OdDbGroupPtr g3 = OdDbGroup::createObject();
    OdDbObjectId id2 = dict->setAt(OdString(L"*Group"), g2);
    OdDbObjectId id3 = dict->setAt(OdString(L"*Group"), g3);
    EXPECT_NE(id2, id3);
    EXPECT_FALSE(id2.isErased());
    EXPECT_TRUE(g2->isAnonymous());
    EXPECT_EQ(dict->numEntries(), 3u);
    EXPECT_NE(g2->name(), g3->name());
    g2->append(d.b);
    g1.release();
    g2.release();
    g3.release();
    dict.release();
    OdDbDatabasePtr back = roundTrip(d.db, "anonymous.dxf");
    OdDbDictionaryPtr dict2 = back->getGroupDictionaryId().safeOpenObject();
    EXPECT_EQ(dict2->numEntries(), 3u);
    int anonymous = 0;
    for (OdDbDictionaryIteratorPtr it = dict2->newIterator(); !it->done(); it->next()) {
        OdDbGroupPtr g = it->getObject();
        anonymous += g->isAnonymous();
    }
    EXPECT_EQ(anonymous, 3);
}

TEST(Group, ReplacingAnEntryErasesTheOldGroup) {
    Drawing d;
    OdDbObjectId first = d.group(L"G", {d.a});
    OdDbObjectId second = d.group(L"G", {d.b});
    EXPECT_TRUE(first.isErased());
    EXPECT_TRUE(OdDbEntityPtr(d.a.safeOpenObject())->getPersistentReactors().isEmpty());
    OdDbDictionaryPtr dict = d.db->getGroupDictionaryId().safeOpenObject();
    EXPECT_EQ(dict->getAt(OdString(L"g")), second);
}

// Anonymous groups are numbered on from the last name given, never from 1
// again: a name taken by hand is stepped over, a name given up is not used
// again, and a drawing read back numbers its new groups after its highest.
TEST(Group, AnonymousNamesCountOnFromTheLastGiven) {
    Drawing d;
    auto anonymous = [&](OdDbDatabase* db) {
        OdDbDictionaryPtr dict = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
        OdDbGroupPtr g = OdDbGroup::createObject();
        dict->setAt(OdString(L"*"), g);
        return g->name();
    };
    EXPECT_EQ(anonymous(d.db), OdString(L"*A1"));
    EXPECT_EQ(anonymous(d.db), OdString(L"*A2"));
    {
        // "*A3" taken by a rename, "*A2" given up.
        OdDbGroupPtr named = d.group(L"PM1", {d.a}).safeOpenObject(OdDb::kForWrite);
        EXPECT_EQ(named->setName(OdString(L"*a3")), eOk);
        OdDbDictionaryPtr dict = d.db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
        OdDbObjectId second = dict->getAt(OdString(L"*A2"));
        dict->remove(OdString(L"*A2"));
        second.safeOpenObject(OdDb::kForWrite)->erase();
    }
    EXPECT_EQ(anonymous(d.db), OdString(L"*A4"));
    // A name asked for and not taken is given again.
    {
        OdDbDictionaryPtr dict = d.db->getGroupDictionaryId().safeOpenObject();
        EXPECT_EQ(dict->nextAnonymousName(), OdString(L"*A5"));
        EXPECT_EQ(dict->nextAnonymousName(), OdString(L"*A5"));
    }
    // A named group made anonymous takes the next name as well.
    {
        OdDbGroupPtr g = d.group(L"PM2", {d.b}).safeOpenObject(OdDb::kForWrite);
        g->setAnonymous();
        EXPECT_EQ(g->name(), OdString(L"*A5"));
    }
    {
        OdDbGroupPtr g = d.group(L"PM3", {d.c}).safeOpenObject(OdDb::kForWrite);
        EXPECT_EQ(g->setName(OdString(L"*A70")), eOk);
    }
    // Read back: "*A1", "*A3", "*A4", "*A5" and "*A70"; the next is "*A71".
    OdDbDatabasePtr back = roundTrip(d.db, "anonymous-numbers.dxf");
    EXPECT_EQ(anonymous(back), OdString(L"*A71"));
    EXPECT_EQ(anonymous(back), OdString(L"*A72"));
    OdDbDictionaryPtr dict = back->getGroupDictionaryId().safeOpenObject();
    EXPECT_EQ(dict->numEntries(), 7u);
    EXPECT_TRUE(dict->has(OdString(L"*A3")));
}

// A damaged group dictionary naming one group under two names keeps the
// first and says so: the group has one name, and goes when taken out by id.
TEST(Group, OneGroupUnderTwoNamesInAFileKeepsTheFirst) {
    Drawing d;
    OdDbObjectId first = d.group(L"G1", {d.a});
    d.group(L"G2", {d.b});
    const std::string goodPath = tempPath("two-groups.dxf");
    d.db->writeFile(windowsPath(goodPath));
    std::string text = vaelmor::testing::readFile(goodPath);
    const std::string entry = "\n  3\nG2\n350\n";
    const size_t at = text.find(entry);
    ASSERT_NE(at, std::string::npos);
    const size_t handle = at + entry.size();
    text.replace(handle, text.find('\n', handle) - handle, utf8(first.getHandle().ascii()));
    const std::string path = tempPath("one-group-twice.dxf");
    vaelmor::testing::writeFile(path, text);

    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(windowsPath(path));
    ASSERT_EQ(db->readWarnings().size(), 1u);
    EXPECT_NE(db->readWarnings()[0].find(L"G2"), -1) << utf8(db->readWarnings()[0]);
    OdDbDictionaryPtr dict = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(dict->numEntries(), 1u);
    OdDbObjectId kept = dict->getAt(OdString(L"G1"));
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(OdDbGroupPtr(kept.safeOpenObject())->name(), OdString(L"G1"));
    EXPECT_TRUE(dict->remove(kept));
    EXPECT_FALSE(dict->has(kept));
    EXPECT_EQ(dict->numEntries(), 0u);
}
