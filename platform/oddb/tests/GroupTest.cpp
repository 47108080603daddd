// Groups: named and anonymous groups in the group dictionary, members kept
// in step with their entities through persistent reactors.
#include <gtest/gtest.h>

#include "OddbTestSupport.h"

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
