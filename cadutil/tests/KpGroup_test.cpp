// KpGroup in a host session on a new drawing: null ids taken out of the
// caller's members, named groups refilled in place, anonymous groups that
// number themselves, an entity's own "PM<n>_<handle>" group found again
// through its members' reactors (also after the drawing was saved and
// opened again), refilling it without erasing what it keeps, adding,
// removing, dissolving and deleting.
#include <gtest/gtest.h>

#include <odre.h>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbLine.h"
#include "KpGlb.h"
#include "KpGroup.h"
#include "OdError.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;

namespace {

// Gives each test a host session of its own on a new drawing and ends it afterwards, so groups and
// handles of one test never reach another. A test may end the session itself and call start with a
// path to go on in a saved drawing. Ids and pointers taken before that belong to the old session
// and must not be used after it.
struct GroupSession : ::testing::Test {
    // Set anew by start and valid only until endSession; the tests never delete it.
    OdDbDatabase* db = nullptr;

    void SetUp() override { start(""); }
    void TearDown() override { vaelmor::host::endSession(); }

    // An empty text starts a new drawing, a path opens that file. The function returns void
    // because the ASSERT macros leave it with a plain return.
    void start(const std::string& drawing) {
        vaelmor::host::SessionOptions options;
        options.root = makeTempDir("root");
        options.drawing = drawing;
        options.echoToStdout = false;
        ASSERT_TRUE(vaelmor::host::startSession(options));
        db = odreGetDatabase();
        ASSERT_NE(db, nullptr);
    }

    // Lines in model space of the current drawing.
    OdDbObjectIdArray lines(int count) {
        // Line i runs from (0, i) to (10, i), and the ids come back in that order. The smart
        // pointers let go of the lines and of model space on return, so KpGroup can open them
        // itself afterwards.
        OdDbObjectIdArray ids;
        OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        for (int i = 0; i < count; ++i) {
            OdDbLinePtr line = OdDbLine::createObject();
            line->setStartPoint(OdGePoint3d(0, i, 0));
            line->setEndPoint(OdGePoint3d(10, i, 0));
            ids.append(modelSpace->appendOdDbEntity(line.get()));
        }
        return ids;
    }

    OdDbObjectIdArray members(OdDbObjectId group) {
        OdDbObjectIdArray ids;
        KpGroup::GetMembers(ids, group);
        return ids;
    }
    // Looks straight into the drawing's group dictionary, so the answer does not depend on the
    // KpGroup lookups under test.
    bool inDictionary(const char* name) {
        OdDbDictionaryPtr dictionary = db->getGroupDictionaryId().safeOpenObject();
        return dictionary->has(KpGlb::TransToOdStr(name));
    }
};

// Builds an id array in one expression. What goes into CreateGroup is still stored in a variable
// first, because the call may change the caller's array.
OdDbObjectIdArray idsOf(std::initializer_list<OdDbObjectId> ids) {
    OdDbObjectIdArray out;
    for (const OdDbObjectId& id : ids) out.append(id);
    return out;
}

// Ids hold for one session only, while handles are stored in the drawing. The text is used both to
// build expected group names and to find entities again after reopening.
CString handleText(OdDbObjectId id) { return KpGlb::TransToCStr(id.getHandle().ascii()); }

}  // namespace

TEST_F(GroupSession, FirstNullIdIsTakenOutOfTheCallersMembers) {
    OdDbObjectIdArray l = lines(2);
    // The null id stands between two good ones, so removing it must also keep the order of the
    // others.
    OdDbObjectIdArray given = idsOf({l[0], OdDbObjectId(), l[1]});
    OdDbObjectId group = KpGroup::CreateGroup(given, "照明组");
    ASSERT_FALSE(group.isNull());
    EXPECT_EQ(given, idsOf({l[0], l[1]}));
    EXPECT_EQ(members(group), idsOf({l[0], l[1]}));
    EXPECT_STREQ(KpGroup::GetGroupName(group), "照明组");
    EXPECT_EQ(KpGroup::GetGroupId("照明组"), group);

    // Once the null id is gone nothing is left to group: the array ends up empty, the returned id
    // is null, and no entry of that name may appear in the dictionary.
    OdDbObjectIdArray onlyNull = idsOf({OdDbObjectId()});
    EXPECT_TRUE(KpGroup::CreateGroup(onlyNull, "空组").isNull());
    EXPECT_TRUE(onlyNull.isEmpty());
    EXPECT_FALSE(inDictionary("空组"));
}

TEST_F(GroupSession, NamedGroupIsRefilledInPlace) {
    OdDbObjectIdArray l = lines(3);
    OdDbObjectIdArray first = idsOf({l[0], l[1]}), second = idsOf({l[2]});
    OdDbObjectId group = KpGroup::CreateGroup(first, "PLAN");
    // The name is matched without regard to case, so "plan" refills "PLAN" and gives back the same
    // id instead of making a second group.
    EXPECT_EQ(KpGroup::CreateGroup(second, "plan"), group);
    EXPECT_EQ(members(group), second);
    // The former members stay in the drawing; they only left the group.
    EXPECT_FALSE(l[0].isErased());
    // Leaving the group must also cut the link from the line back to it, otherwise this lookup
    // would still find the group.
    EXPECT_TRUE(KpGroup::GetGroupId(l[0]).isNull());
}

TEST_F(GroupSession, AnonymousGroupsNumberThemselves) {
    OdDbObjectIdArray l = lines(2);
    OdDbObjectIdArray a = idsOf({l[0]}), b = idsOf({l[1]});
    // An empty name asks for an anonymous group. Two such calls must give two groups with
    // different "*A" names.
    OdDbObjectId first = KpGroup::CreateGroup(a, "");
    OdDbObjectId second = KpGroup::CreateGroup(b, "");
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(first, second);
    CString name1 = KpGroup::GetGroupName(first), name2 = KpGroup::GetGroupName(second);
    EXPECT_EQ(name1.Left(2), "*A") << name1;
    EXPECT_EQ(name2.Left(2), "*A") << name2;
    EXPECT_NE(name1, name2);
    EXPECT_TRUE(OdDbGroupPtr(first.safeOpenObject())->isAnonymous());
    EXPECT_FALSE(inDictionary("tempgroupname"));
    EXPECT_EQ(KpGroup::GetGroupId(l[1]), second);
}

TEST_F(GroupSession, EntityGroupIsFoundThroughItsMembersReactors) {
    OdDbObjectIdArray l = lines(3);
    OdDbObjectIdArray drawn = idsOf({l[1], l[2]});
    // The first line is the owner: its handle and the number 2 form the name, so a handle of 2A
    // would give "PM2_2A". Only the drawn lines become members.
    OdDbObjectId group = KpGroup::CreateGroup(l[0], drawn, 2);
    ASSERT_FALSE(group.isNull());
    CString name = "PM2_" + handleText(l[0]);
    EXPECT_STREQ(KpGroup::GetGroupNameOfEnt(l[0], 2), name);
    EXPECT_STREQ(KpGroup::GetGroupName(group), name);

    // A member in a second group too: both are found, in reactor order.
    OdDbObjectIdArray other = idsOf({l[2]});
    OdDbObjectId second = KpGroup::CreateGroup(other, "其他");
    EXPECT_EQ(KpGroup::GetGroupId(l[1]), group);
    // This line is now in two groups. The single lookup returns the one it joined first, the lists
    // below return both.
    EXPECT_EQ(KpGroup::GetGroupId(l[2]), group);
    CStringArray names;
    names.Add("stale");
    // The name list is emptied before it is filled, so "stale" is gone and the count is 2.
    ASSERT_EQ(KpGroup::GetGroupNameEx(names, l[2]), 2);
    EXPECT_STREQ(names[0], name);
    EXPECT_STREQ(names[1], "其他");
    // The id list is appended to, not emptied.
    OdDbObjectIdArray groups;
    EXPECT_EQ(KpGroup::GetGroupIdEx(groups, l[2]), 2);
    // The result is the length of the whole list after appending, which is why the second call
    // gives 4 although it finds two groups.
    EXPECT_EQ(KpGroup::GetGroupIdEx(groups, l[2]), 4);
    EXPECT_EQ(groups, idsOf({group, second, group, second}));
    // The owner itself is not a member.
    EXPECT_TRUE(KpGroup::GetGroupId(l[0]).isNull());
    EXPECT_EQ(KpGroup::GetGroupNameEx(names, l[0]), 0);
}

TEST_F(GroupSession, EntityGroupIsFoundAgainInTheSavedDrawing) {
    // Redrawn once and a group dissolved before saving, so that what the
    // file holds of groups is what is left, not what was.
    OdDbObjectIdArray l = lines(4);
    OdDbObjectIdArray drawn = idsOf({l[1], l[2]}), redrawn = idsOf({l[1]}), loose = idsOf({l[3]});
    ASSERT_FALSE(KpGroup::CreateGroup(l[0], drawn, 1).isNull());
    // The same owner and number again: the group now holds only l[1]. With the loose group
    // dissolved as well, one group is left to be saved.
    ASSERT_FALSE(KpGroup::CreateGroup(l[0], redrawn, 1).isNull());
    ASSERT_EQ(KpGroup::ExplodeGroup(KpGroup::CreateGroup(loose, "")), 1);
    // Taken before the session ends, since the ids in l mean nothing in the reopened drawing.
    CString ownerHandle = handleText(l[0]), memberHandle = handleText(l[1]);
    std::string path = makeTempDir("saved") + "plan.dxf";
    db->writeFile(KpGlb::TransToOdStr(vaelmor::toWindowsPath(path).c_str()));
    // The first session must be over before start opens the file in a new one.
    vaelmor::host::endSession();
    std::string audit = vaelmor::testing::requireTool("dxf-audit");
    // Without the audit tool only this check is left out; the reopening below still runs.
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + path + "'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    }

    start(path);
    OdDbObjectId member = db->getOdDbObjectId(OdDbHandle((const char*)memberHandle));
    ASSERT_FALSE(member.isNull());
    CStringArray names;
    ASSERT_EQ(KpGroup::GetGroupNameEx(names, member), 1);
    EXPECT_STREQ(names[0], "PM1_" + ownerHandle);
    OdDbObjectId owner = db->getOdDbObjectId(OdDbHandle((const char*)ownerHandle));
    // Both ways to the group must meet: by the name built from the owner, and by the link kept on
    // the member.
    EXPECT_EQ(KpGroup::GetGroupId(KpGroup::GetGroupNameOfEnt(owner, 1)), KpGroup::GetGroupId(member));
    OdDbDictionaryPtr dictionary = db->getGroupDictionaryId().safeOpenObject();
    EXPECT_EQ(dictionary->numEntries(), 1u);
}

TEST_F(GroupSession, RedrawnEntityGroupErasesOnlyWhatItDoesNotKeep) {
    OdDbObjectIdArray l = lines(4);
    OdDbObjectIdArray first = idsOf({l[1], l[2]});
    OdDbObjectId old = KpGroup::CreateGroup(l[0], first, 1);
    ASSERT_FALSE(old.isNull());

    // l[2] is in both lists, l[1] only in the old one and l[3] only in the new one, so the checks
    // below cover an entity that is kept, one that is dropped and one that is added.
    OdDbObjectIdArray second = idsOf({l[2], l[3]});
    OdDbObjectId group = KpGroup::CreateGroup(l[0], second, 1);
    ASSERT_FALSE(group.isNull());
    EXPECT_TRUE(l[1].isErased()) << "dropped from the drawing";
    EXPECT_FALSE(l[2].isErased()) << "kept by the new drawing";
    EXPECT_FALSE(l[3].isErased());
    EXPECT_EQ(members(group), idsOf({l[2], l[3]}));
    // Either outcome is accepted: the group refilled under its old id, or erased and replaced by a
    // new one.
    EXPECT_TRUE(old.isErased() || old == group);
    EXPECT_EQ(KpGroup::GetGroupId(KpGroup::GetGroupNameOfEnt(l[0], 1)), group);
    OdDbObjectIdArray groups;
    EXPECT_EQ(KpGroup::GetGroupIdEx(groups, l[2]), 1) << "in the new group only";

    // Another number is another group.
    OdDbObjectIdArray third = idsOf({l[3]});
    // The number is part of the name, so 2 makes a separate group beside the one numbered 1 and
    // erases none of its members.
    EXPECT_NE(KpGroup::CreateGroup(l[0], third, 2), group);
    EXPECT_FALSE(l[3].isErased());

    OdDbObjectIdArray none;
    // With no members or no owner there is no group, and the result is a null id.
    EXPECT_TRUE(KpGroup::CreateGroup(l[0], none, 1).isNull());
    EXPECT_TRUE(KpGroup::CreateGroup(OdDbObjectId(), second, 1).isNull());
    EXPECT_STREQ(KpGroup::GetGroupNameOfEnt(OdDbObjectId(), 1), "");
}

TEST_F(GroupSession, MembersAddedAndRemoved) {
    OdDbObjectIdArray l = lines(3);
    OdDbObjectIdArray start = idsOf({l[0]});
    OdDbObjectId group = KpGroup::CreateGroup(start, "G");

    OdDbObjectIdArray none;
    // Adding an empty list counts as done and returns 1, while removing an empty list returns 0.
    // Neither changes the members.
    EXPECT_EQ(KpGroup::AddItemToGroup(group, none), 1);
    EXPECT_EQ(members(group), idsOf({l[0]}));
    EXPECT_EQ(KpGroup::RemoveItemFromGroup(group, none), 0);

    OdDbObjectIdArray more = idsOf({l[1], l[2]});
    EXPECT_EQ(KpGroup::AddItemToGroup(group, more), 1);
    EXPECT_EQ(members(group), idsOf({l[0], l[1], l[2]}));
    // Takes out the middle member; the others keep their order.
    EXPECT_EQ(KpGroup::RemoveItemFromGroup(group, l[1]), 1);
    EXPECT_EQ(members(group), idsOf({l[0], l[2]}));
    EXPECT_TRUE(KpGroup::GetGroupId(l[1]).isNull());
    EXPECT_EQ(KpGroup::AddItemToGroup(group, l[1]), 1);
    EXPECT_EQ(KpGroup::GetGroupId(l[1]), group);

    // Not a group of the drawing's dictionary, or no entity.
    EXPECT_EQ(KpGroup::AddItemToGroup(l[2], l[1]), 0);
    EXPECT_EQ(KpGroup::AddItemToGroup(OdDbObjectId(), l[1]), 0);
    EXPECT_EQ(KpGroup::AddItemToGroup(group, OdDbObjectId()), 0);
    EXPECT_EQ(KpGroup::RemoveItemFromGroup(OdDbObjectId(), l[1]), 0);
}

TEST_F(GroupSession, ExplodedGroupLeavesItsMembersInTheDrawing) {
    OdDbObjectIdArray l = lines(2);
    OdDbObjectIdArray ids = idsOf({l[0], l[1]});
    OdDbObjectId group = KpGroup::CreateGroup(ids, "分解");
    // Dissolving by name removes the dictionary entry and the links on the members, but not the
    // lines. A second attempt, by id or by name, finds nothing and returns 0.
    EXPECT_EQ(KpGroup::ExplodeGroup("分解"), 1);
    EXPECT_FALSE(inDictionary("分解"));
    EXPECT_FALSE(l[0].isErased());
    EXPECT_FALSE(l[1].isErased());
    EXPECT_TRUE(KpGroup::GetGroupId(l[0]).isNull());
    EXPECT_EQ(KpGroup::ExplodeGroup(group), 0);
    EXPECT_EQ(KpGroup::ExplodeGroup("分解"), 0);
    EXPECT_EQ(KpGroup::ExplodeGroup(""), 0);
    // The cast picks the text overload, since ExplodeGroup also accepts an id.
    EXPECT_EQ(KpGroup::ExplodeGroup((const char*)nullptr), 0);
}

TEST_F(GroupSession, DeletedGroupTakesItsMembersAlong) {
    OdDbObjectIdArray l = lines(3);
    OdDbObjectIdArray ids = idsOf({l[0], l[1]});
    OdDbObjectId group = KpGroup::CreateGroup(ids, "删除");
    // The argument is a member, not the group. Its group is looked up, and the group and both of
    // its lines are erased, unlike ExplodeGroup, which keeps the lines.
    KpGroup::DelGroupEx(l[1]);
    EXPECT_TRUE(l[0].isErased());
    EXPECT_TRUE(l[1].isErased());
    EXPECT_FALSE(l[2].isErased());
    EXPECT_TRUE(group.isErased());
    EXPECT_TRUE(KpGroup::GetGroupId("删除").isNull());
    KpGroup::DelGroup(OdDbObjectId());
    // l[2] is in no group, so nothing is deleted, not even the line itself.
    KpGroup::DelGroupEx(l[2]);
    EXPECT_FALSE(l[2].isErased());
}

TEST_F(GroupSession, ObjectsOfTheWrongKindAreTheCallersMistake) {
    OdDbObjectIdArray l = lines(1);
    OdDbObjectIdArray ids = idsOf({l[0]});
    OdDbObjectId group = KpGroup::CreateGroup(ids, "种类");
    OdDbObjectIdArray out;
    // An id that opens but has the wrong class throws instead of giving an empty answer: a line
    // passed as a group here, a group passed as an entity in the last of the three.
    EXPECT_THROW(KpGroup::GetGroupName(l[0]), OdError_NotThatKindOfClass);
    EXPECT_THROW(KpGroup::GetMembers(out, l[0]), OdError_NotThatKindOfClass);
    EXPECT_THROW(KpGroup::GetGroupNameOfEnt(group, 1), OdError_NotThatKindOfClass);
    // Bad ids only give their empty answers.
    EXPECT_EQ(KpGroup::GetMembers(out, OdDbObjectId()), 0);
    EXPECT_EQ(KpGroup::GetGroupIdEx(out, OdDbObjectId()), 0);
    CStringArray names;
    // -1 marks a bad id and differs from the 0 returned for a good entity that is in no group.
    EXPECT_EQ(KpGroup::GetGroupNameEx(names, OdDbObjectId()), -1);
    EXPECT_STREQ(KpGroup::GetGroupName(OdDbObjectId()), "");
    EXPECT_TRUE(KpGroup::GetGroupId("").isNull());
}
