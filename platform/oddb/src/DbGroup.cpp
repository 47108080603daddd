// Groups. Members carry the group among their persistent reactors; erased
// members are kept (an undone erase brings them back) but are not members
// as far as anyone asks, and are not saved.
#include "DbGroup.h"

#include <algorithm>

#include "DbDictionary.h"
#include "DbEntity.h"
#include "DxfIo.h"
#include "RxInit.h"

// Keeps an ordered list of entity stubs as a named set, with the name held by the owning
// dictionary and not by the group. Changes to the list go together with a persistent reactor on
// the entity, added or removed through linkMember, which does nothing until the group has a stub
// of its own; becameResident links what was gathered before that. Queries filter out erased
// members at the time of asking. On reading DXF, member handles are collected field by field and
// turned into stubs in dxfInEnd.
ODDB_DEFINE_MEMBERS(OdDbGroup, OdDbObject)

OdDbGroup::~OdDbGroup() = default;

// The name is looked up in the owner by object id, so it is empty for a group without an owning
// dictionary.
OdString OdDbGroup::name() const {
    OdDbDictionary* dict = stubObjectIf<OdDbDictionary>(OdDbObjectAccess::owner(this));
    return dict ? dict->nameAt(objectId()) : OdString();
}

OdResult OdDbGroup::setName(const OdString& newName) {
    if (newName.isEmpty()) return eInvalidInput;
    OdDbDictionary* dict = stubObjectIf<OdDbDictionary>(OdDbObjectAccess::owner(this));
    if (!dict) return eNotInDatabase;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    OdString old = name();
    if (!dict->has(old)) return eKeyNotFound;
    // The dictionary is put in write mode just for the rename and gets its former mode back before
    // the result is looked at, so a refused name does not leave it open for write.
    OdDb::OpenMode mode = dict->openMode();
    OdDbObjectAccess::setOpenMode(dict, OdDb::kForWrite);
    bool ok = dict->setName(old, newName);
    OdDbObjectAccess::setOpenMode(dict, mode);
    if (!ok) return eDuplicateKey;
    assertWriteEnabled();
    // A new name such as *A3 makes the group anonymous; one such as WALLS clears the flag.
    m_anonymous = newName[0] == L'*';
    return eOk;
}

void OdDbGroup::setAnonymous() {
    assertWriteEnabled();
    m_anonymous = true;
    OdDbDictionary* dict = stubObjectIf<OdDbDictionary>(OdDbObjectAccess::owner(this));
    if (!dict) return;
    OdString old = name();
    // A name that already starts with an asterisk is kept. The flag was set above, so it holds
    // even when there is no dictionary to rename in.
    if (old.isEmpty() || old[0] == L'*') return;
    OdDb::OpenMode mode = dict->openMode();
    OdDbObjectAccess::setOpenMode(dict, OdDb::kForWrite);
    dict->setName(old, dict->nextAnonymousName());
    OdDbObjectAccess::setOpenMode(dict, mode);
}

void OdDbGroup::setDescription(const OdString& d) {
    assertWriteEnabled();
    m_description = d;
}

void OdDbGroup::setSelectable(bool s) {
    assertWriteEnabled();
    m_selectable = s;
}

OdResult OdDbGroup::checkMember(OdDbObjectId id) const {
    OdDbStub* s = (OdDbStub*)id;
    if (!s || !s->object) return eInvalidInput;
    OdDbStub* self = OdDbObjectAccess::stub(this);
    // A group without a stub has no database to compare with, so the same-database test is left
    // out for it.
    if (self && s->db != self->db) return eInvalidInput;
    if (!s->object->isKindOf(OdDbEntity::desc())) return eInvalidInput;
    return eOk;
}

void OdDbGroup::linkMember(OdDbStub* member, bool link) {
    OdDbStub* self = OdDbObjectAccess::stub(this);
    if (!self || !member || !member->object) return;
    if (link) OdDbObjectAccess::addReactor(member->object, self);
    else OdDbObjectAccess::removeReactor(member->object, self);
}

OdResult OdDbGroup::insertAt(OdUInt32 index, OdDbObjectId id) {
    OdResult r = checkMember(id);
    if (r != eOk) return r;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    OdDbStub* s = (OdDbStub*)id;
    // Adding a member again succeeds without moving it: with A, B, C in the list, inserting C at 0
    // leaves the order as it is. Erased members are found here too.
    if (std::find(m_members.begin(), m_members.end(), s) != m_members.end()) return eOk;
    assertWriteEnabled();
    // An index past the end means the end: 10 with three members becomes 3.
    if (index > m_members.size()) index = (OdUInt32)m_members.size();
    m_members.insert(m_members.begin() + index, s);
    linkMember(s, true);
    return eOk;
}

OdResult OdDbGroup::append(OdDbObjectId id) { return insertAt((OdUInt32)m_members.size(), id); }
OdResult OdDbGroup::prepend(OdDbObjectId id) { return insertAt(0, id); }

// The ids are all checked before the first one is added, so one bad id leaves the group as it was.
OdResult OdDbGroup::append(const OdDbObjectIdArray& ids) {
    for (const OdDbObjectId& id : ids) {
        OdResult r = checkMember(id);
        if (r != eOk) return r;
    }
    for (const OdDbObjectId& id : ids) {
        OdResult r = append(id);
        if (r != eOk) return r;
    }
    return eOk;
}

OdResult OdDbGroup::remove(OdDbObjectId id) {
    auto it = std::find(m_members.begin(), m_members.end(), (OdDbStub*)id);
    if (it == m_members.end()) return eInvalidInput;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    linkMember(*it, false);
    m_members.erase(it);
    return eOk;
}

OdResult OdDbGroup::remove(const OdDbObjectIdArray& ids) {
    OdResult result = eOk;
    for (const OdDbObjectId& id : ids) {
        OdResult r = remove(id);
        // A group not open for write would refuse the remaining ids too, so the loop stops. An id
        // that is not a member is passed over, and its error is returned after the others have
        // been removed.
        if (r == eNotOpenForWrite) return r;
        if (r != eOk) result = r;
    }
    return result;
}

OdResult OdDbGroup::removeAt(OdUInt32 index) {
    // The index counts erased members. With A, an erased B, and C, allEntityIds gives C as its
    // second id, but here C is index 2.
    if (index >= m_members.size()) return eInvalidIndex;
    return remove(OdDbObjectId(m_members[index]));
}

OdResult OdDbGroup::clear() {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    for (OdDbStub* s : m_members) linkMember(s, false);
    m_members.clear();
    return eOk;
}

OdResult OdDbGroup::reverse() {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    std::reverse(m_members.begin(), m_members.end());
    return eOk;
}

bool OdDbGroup::has(const OdDbObjectId& id) const {
    OdDbStub* s = (OdDbStub*)id;
    return s && !s->erased && std::find(m_members.begin(), m_members.end(), s) != m_members.end();
}

OdUInt32 OdDbGroup::numEntities() const {
    OdUInt32 n = 0;
    for (OdDbStub* s : m_members)
        if (s->object && !s->erased) ++n;
    return n;
}

OdUInt32 OdDbGroup::allEntityIds(OdDbObjectIdArray& ids) const {
    ids.clear();
    for (OdDbStub* s : m_members)
        if (s->object && !s->erased) ids.append(OdDbObjectId(s));
    return ids.size();
}

void OdDbGroup::erased(const OdDbObject*, bool) {
    // Nothing to do: erased members are skipped wherever members are asked
    // for, and not saved.
}

// The list itself is untouched, so an undone erase can link the same members again.
OdResult OdDbGroup::subErase(bool erasing) {
    // A group that goes is no longer among its members' reactors.
    for (OdDbStub* s : m_members) linkMember(s, !erasing);
    return eOk;
}

void OdDbGroup::becameResident() {
    for (OdDbStub* s : m_members) linkMember(s, true);
}

void OdDbGroup::dxfOutFields(OdDxfOut& out) const {
    out.subclass("AcDbGroup");
    out.str(300, m_description);
    out.i16(70, m_anonymous ? 1 : 0);
    out.i16(71, m_selectable ? 1 : 0);
    for (OdDbStub* s : m_members)
        if (s->object && !s->erased && s->object->isA()->isBuiltIn()) out.handle(340, s);
}

bool OdDbGroup::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 300: m_description = in.str(g); return true;
        case 70: m_anonymous = in.i16(g) != 0; return true;
        case 71: m_selectable = in.i16(g) != 0; return true;
        case 340: m_readMembers.push_back(in.handle(g)); return true;
        default: return false;
    }
}

void OdDbGroup::dxfInEnd(OdDxfIn& in) {
    // Members are entities, all read before the objects section.
    for (OdUInt64 h : m_readMembers) {
        OdDbStub* s = in.db().find(h);
        if (!s || !s->object || !s->object->isKindOf(OdDbEntity::desc())) continue;
        // A handle given twice keeps its first place. Members go straight into the list here, and
        // becameResident below adds the reactors.
        if (std::find(m_members.begin(), m_members.end(), s) == m_members.end()) m_members.push_back(s);
    }
    m_readMembers.clear();
    m_readMembers.shrink_to_fit();
    becameResident();
}
