// KpGroup: named and anonymous groups of the current drawing.
#include "KpGroup.h"

#include "DbDatabase.h"
#include "DbDictionary.h"
#include "DbEntity.h"
#include "DbGroup.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "odre.h"

namespace {

// The key a group without a name is entered under until the drawing
// library gives it its anonymous name.
const char kAnonymousKey[] = "tempgroupname";

OdDbDictionaryPtr openGroupDictionary(OdDbDatabase* db, OdDb::OpenMode mode) {
    if (!db) return OdDbDictionaryPtr();
    // Passing true has the library create the group dictionary when the drawing has none, so a
    // null result here means there is no database or the open failed.
    OdDbDictionaryPtr dictionary = db->getGroupDictionaryId(true).openObject(mode);
    return dictionary;
}

// A valid id can still belong to an erased object, so both tests are needed before an id is opened
// or acted on.
bool isLiveId(const OdDbObjectId& id) { return id.isValid() && !id.isErased(); }

// The group object is no entity, so it goes through the host's object
// hand-over: the host's entity erase would refuse it and leave the group
// behind, emptied but still in the dictionary.
void eraseGroupObject(OdDbObjectId groupId) {
    OdDbObjectPtr group = groupId.openObject(OdDb::kForWrite);
    if (group.isNull()) return;
    // A group is owned by the dictionary that lists it, so the owner is opened and handed over
    // along with the group. The first argument of odreCloseIt is 2 for this erase, 1 after a
    // change to an existing group and 0 for a new one.
    OdDbObjectPtr dictionary = group->ownerId().openObject();
    odreCloseIt(2, group->database(), dictionary.get(), group.get());
}

}  // namespace

KpGroup::~KpGroup() = default;

// ---- Creating and refilling

OdDbObjectId KpGroup::CreateGroup(OdDbObjectIdArray& members, CString name) {
    for (OdDbObjectIdArray::size_type i = 0; i < members.size(); ++i)
        if (members[i].isNull()) {
            members.removeAt(i);
            break;
        }
    OdDbDatabase* db = odreGetDatabase();
    if (members.isEmpty() || !db) return OdDbObjectId();
    OdDbDictionaryPtr dictionary = openGroupDictionary(db, OdDb::kForWrite);
    if (dictionary.isNull()) return OdDbObjectId();

    OdString key = KpGlb::TransToOdStr(name);
    // A name already in use refills the group in place, so its object id stays the same for
    // whoever holds it. An entry under that key that is not a group is left alone and the null id
    // returned.
    if (!name.IsEmpty() && dictionary->has(key)) {
        OdDbObjectPtr entry = dictionary->getAt(key, OdDb::kForWrite);
        OdDbGroupPtr group = OdDbGroup::cast(entry.get());
        if (group.isNull()) return OdDbObjectId();
        group->clear();
        group->append(members);
        odreCloseIt(1, db, nullptr, group.get());
        return group->objectId();
    }

    OdDbGroupPtr group = OdDbGroup::createObject();
    OdDbObjectId id;
    if (!name.IsEmpty()) {
        id = dictionary->setAt(key, group.get());
        group->append(members);
    } else {
        // The group has to be in the dictionary before it can be made anonymous, so it goes in
        // under the temporary key; setAnonymous then replaces that key, which leaves it free for
        // the next unnamed group.
        id = dictionary->setAt(OdString(kAnonymousKey), group.get());
        if (id.isNull()) return id;
        group->append(members);
        group->setAnonymous();
    }
    odreCloseIt(0, db, nullptr, group.get());
    return id;
}

// Ties a group to one entity through a name built from the entity's handle and the number, so a
// repeated call with the same pair finds the group of the previous call and replaces it. A failed
// name or an empty member list returns the null id before anything is erased.
OdDbObjectId KpGroup::CreateGroup(OdDbObjectId entity, OdDbObjectIdArray& members, int number) {
    if (entity.isNull() || !entity.isValid() || members.isEmpty()) return OdDbObjectId();
    CString name = GetGroupNameOfEnt(entity, number);
    if (name.IsEmpty()) return OdDbObjectId();

    OdDbObjectId existing = GetGroupId(name);
    if (!existing.isNull()) {
        // What the entity's drawing drew last time goes, except what the new
        // drawing keeps: erasing a kept member would leave the new group
        // holding an erased entity and the drawing without it.
        OdDbObjectIdArray former, dropped;
        GetMembers(former, existing);
        // With former members A, B, C and new members B, D, only A and C are deleted; B stays in
        // the drawing and joins the new group.
        for (const OdDbObjectId& id : former)
            if (!members.contains(id)) dropped.append(id);
        if (!dropped.isEmpty()) KpEnt::DeleteEnt(dropped);
        eraseGroupObject(existing);
    }
    return CreateGroup(members, name);
}

// The handle stays with the entity when the drawing is saved, unlike its object id, so the name
// can be rebuilt in a later session. Number 3 and handle 2F give "PM3_2F".
CString KpGroup::GetGroupNameOfEnt(OdDbObjectId entity, int number) {
    if (!entity.isValid()) return CString();
    OdDbEntityPtr object = entity.openObject();
    if (object.isNull()) return CString();
    OdDbHandle handle = object->handle();
    if (handle.isNull()) return CString();
    // A handle is 64 bits, at most 16 hexadecimal digits and a terminating zero, so 24 bytes are
    // enough.
    char text[24];
    handle.getIntoAsciiBuffer(text);
    CString name;
    name.Format("PM%d_%s", number, text);
    return name;
}

// ---- Finding groups and their names

OdDbObjectId KpGroup::GetGroupId(const char* name) {
    if (!name || !*name) return OdDbObjectId();
    OdDbDictionaryPtr dictionary = openGroupDictionary(odreGetDatabase(), OdDb::kForRead);
    if (dictionary.isNull()) return OdDbObjectId();
    return dictionary->getAt(KpGlb::TransToOdStr(name));
}

OdDbObjectId KpGroup::GetGroupId(OdDbObjectId entity) {
    if (!isLiveId(entity)) return OdDbObjectId();
    OdDbObjectIdArray groups;
    // An entity may belong to several groups; the first one in the order of its reactors is taken.
    return GetGroupIdEx(groups, entity) > 0 ? groups[0] : OdDbObjectId();
}

// A group registers itself as a persistent reactor on its members, so membership is read from the
// entity without searching the dictionary. Ids are appended and the count is that of the whole
// array, so callers pass an empty one.
int KpGroup::GetGroupIdEx(OdDbObjectIdArray& groups, OdDbObjectId entity) {
    if (!isLiveId(entity)) return 0;
    OdDbObjectPtr object = entity.openObject();
    if (object.isNull()) return 0;
    for (const OdDbObjectId& reactor : object->getPersistentReactors()) {
        if (!isLiveId(reactor)) continue;
        OdDbObjectPtr candidate = reactor.openObject();
        // Objects of other kinds can be reactors too; the cast keeps only the groups.
        if (!OdDbGroup::cast(candidate.get()).isNull()) groups.append(reactor);
    }
    return (int)groups.size();
}

CString KpGroup::GetGroupName(OdDbObjectId group) {
    if (!group.isValid()) return CString();
    OdDbGroupPtr object = group.openObject();
    return object.isNull() ? CString() : KpGlb::TransToCStr(object->name());
}

int KpGroup::GetGroupNameEx(CStringArray& names, OdDbObjectId entity) {
    // -1 means the entity cannot be used, and names is left as it was; 0 means it is in no group.
    if (!isLiveId(entity)) return -1;
    names.RemoveAll();
    OdDbObjectIdArray groups;
    GetGroupIdEx(groups, entity);
    for (const OdDbObjectId& group : groups) names.Add(GetGroupName(group));
    return (int)names.GetSize();
}

// An invalid id leaves the array untouched; otherwise it is emptied first, even if the group then
// fails to open.
int KpGroup::GetMembers(OdDbObjectIdArray& members, OdDbObjectId group) {
    if (!group.isValid()) return 0;
    members.clear();
    OdDbGroupPtr object = group.openObject();
    if (object.isNull()) return 0;
    object->allEntityIds(members);
    return (int)members.size();
}

// ---- Members

namespace {

// The group, open for write, when it is an entry of the current drawing's
// group dictionary; null otherwise.
OdDbGroupPtr openListedGroup(OdDbObjectId group) {
    if (!isLiveId(group)) return OdDbGroupPtr();
    {
        // The inner block releases the dictionary before the group itself is opened for write.
        OdDbDictionaryPtr dictionary = openGroupDictionary(odreGetDatabase(), OdDb::kForWrite);
        if (dictionary.isNull() || !dictionary->has(group)) return OdDbGroupPtr();
    }
    OdDbGroupPtr object = group.openObject(OdDb::kForWrite);
    return object;
}

OdDbObjectIdArray oneId(OdDbObjectId id) {
    OdDbObjectIdArray ids;
    ids.append(id);
    return ids;
}

}  // namespace

int KpGroup::AddItemToGroup(OdDbObjectId group, OdDbObjectIdArray& ids) {
    OdDbGroupPtr object = openListedGroup(group);
    if (object.isNull()) return 0;
    object->append(ids);
    odreCloseIt(1, object->database(), nullptr, object.get());
    return 1;
}

int KpGroup::AddItemToGroup(OdDbObjectId group, OdDbObjectId entity) {
    if (!isLiveId(entity) || group.isNull() || !group.isValid()) return 0;
    OdDbObjectIdArray ids = oneId(entity);
    return AddItemToGroup(group, ids);
}

int KpGroup::RemoveItemFromGroup(OdDbObjectId group, OdDbObjectIdArray& ids) {
    // An empty list returns 0 without opening the dictionary or the group.
    if (ids.isEmpty()) return 0;
    OdDbGroupPtr object = openListedGroup(group);
    if (object.isNull()) return 0;
    object->remove(ids);
    odreCloseIt(1, object->database(), nullptr, object.get());
    return 1;
}

int KpGroup::RemoveItemFromGroup(OdDbObjectId group, OdDbObjectId entity) {
    if (!isLiveId(entity) || group.isNull() || !group.isValid()) return 0;
    OdDbObjectIdArray ids = oneId(entity);
    return RemoveItemFromGroup(group, ids);
}

// ---- Dissolving and deleting

int KpGroup::ExplodeGroup(OdDbObjectId group) {
    if (!isLiveId(group)) return 0;
    OdDbDictionaryPtr dictionary = openGroupDictionary(odreGetDatabase(), OdDb::kForWrite);
    if (dictionary.isNull() || !dictionary->has(group)) return 0;
    {
        // The members are detached first, and the block ends so that the group is released before
        // its dictionary entry is removed.
        OdDbGroupPtr object = group.openObject(OdDb::kForWrite);
        OdDbObjectIdArray members;
        object->allEntityIds(members);
        object->remove(members);
    }
    dictionary->remove(group);
    return 1;
}

int KpGroup::ExplodeGroup(const char* name) {
    if (!name || !*name) return 0;
    // An unknown name yields the null id, which the other overload rejects with 0.
    return ExplodeGroup(GetGroupId(name));
}

void KpGroup::DelGroup(OdDbObjectId group) {
    if (group.isNull()) return;
    OdDbObjectIdArray members;
    // The members are read and erased while the group still exists, since it holds the only list
    // of them here. A group without members skips this and is still erased.
    if (GetMembers(members, group) > 0) KpEnt::DeleteEnt(members);
    eraseGroupObject(group);
}

// The entity is itself a member of the group found, so it is erased with the rest; an entity in no
// group gives the null id and nothing happens.
void KpGroup::DelGroupEx(OdDbObjectId entity) { DelGroup(GetGroupId(entity)); }
