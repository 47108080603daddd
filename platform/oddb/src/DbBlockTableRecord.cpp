// Block table records: block definitions, model space and paper space.
#include "DbBlockTableRecord.h"

#include <algorithm>

#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbDatabase.h"
#include "DxfIo.h"
#include "EntityIndex.h"
#include "RxInit.h"

// Keeps the entities of a block definition or of a layout space, along with a list of the
// references that insert it. Entities appended before the record has a database entry wait in
// m_pending, and becameResident() passes them through appendEntity(), which gives them entries in
// m_entities. The references maintain their list themselves, so queries and erasing check that a
// listed reference still points here. Queries by box go through an index built at the first one.
ODDB_DEFINE_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord)

const OdString& OdDbBlockTableRecord::modelSpaceStr() {
    static const OdString s(L"*Model_Space");
    return s;
}

const OdString& OdDbBlockTableRecord::paperSpaceStr() {
    static const OdString s(L"*Paper_Space");
    return s;
}

// The copy starts outside the database: clones of live and of waiting entities all go to
// m_pending, erased ones are left behind. The references are not taken over, as they point to the
// other record.
OdDbBlockTableRecord::OdDbBlockTableRecord(const OdDbBlockTableRecord& other)
    : OdDbSymbolTableRecord(other),
      m_origin(other.m_origin),
      m_comments(other.m_comments),
      m_pathName(other.m_pathName),
      m_explodable(other.m_explodable) {
    for (OdDbStub* s : other.m_entities) {
        if (!s->object || s->erased) continue;
        OdDbEntityPtr e = OdDbEntity::cast(s->object->clone().get());
        if (!e.isNull()) m_pending.push_back(e);
    }
    for (const OdDbEntityPtr& e : other.m_pending) {
        OdDbEntityPtr c = OdDbEntity::cast(e->clone().get());
        if (!c.isNull()) m_pending.push_back(c);
    }
}

OdDbBlockTableRecord::OdDbBlockTableRecord() = default;
OdDbBlockTableRecord::~OdDbBlockTableRecord() = default;

// Checks the caller's entity and the open mode, then leaves the work to appendEntity(), which
// makes no such tests and also serves becameResident().
OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity) {
    if (!entity) throw OdError(eInvalidInput);
    if (entity->isDBRO()) throw OdError(eAlreadyInDb, OdString(L"The entity belongs to a database already"));
    if (!isWriteEnabled()) throw OdError(eNotOpenForWrite, OdString(L"The block is not open for write"));
    return appendEntity(entity);
}

OdDbObjectId OdDbBlockTableRecord::appendEntity(OdDbEntity* entity) {
    OdDbStub* self = OdDbObjectAccess::stub(this);
    if (!self) {
        m_pending.push_back(OdDbEntityPtr(entity));
        return OdDbObjectId();
    }
    OdDbDatabaseImpl* db = dbImpl(self);
    OdDbStub* s = db->add(entity, self);
    // place is the index the entry is about to get, so it is set before the entry is added.
    s->place = (OdUInt32)m_entities.size();
    m_entities.push_back(s);
    // References are completed before becameResident(): a block reference drops a definition of
    // another database in the first step, and would otherwise register itself there in the second.
    entity->completeReferences(self->db);
    OdDbObjectAccess::touch(this);
    OdDbObjectAccess::becameResident(entity);
    oddb::entityChanged(entity);
    return OdDbObjectId(s);
}

void OdDbBlockTableRecord::becameResident() {
    std::vector<OdDbEntityPtr> pending;
    // Emptied first, so that an entity is not counted both as waiting and as resident by
    // numEntities().
    pending.swap(m_pending);
    for (const OdDbEntityPtr& e : pending) appendEntity(e.get());
}

// Entities still waiting in m_pending are not visited.
OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased) const {
    return OdDbObjectIterator::over(&m_entities, atBeginning, skipErased, const_cast<OdDbBlockTableRecord*>(this));
}

// Adds to ids without clearing it. The search is in plan, so the z range of the box plays no part.
// A record with no database entry finds nothing, even if entities are waiting.
void OdDbBlockTableRecord::getEntitiesMeeting(const OdGeExtents3d& box, OdDbObjectIdArray& ids) const {
    OdDbStub* self = OdDbObjectAccess::stub(this);
    if (!self) return;
    if (!m_index) {
        m_index = std::make_unique<oddb::EntityIndex>(this);
        self->flags |= oddb::kStubHoldsIndex;
    }
    const OdGePoint3d &lo = box.minPoint(), &hi = box.maxPoint();
    std::vector<OdDbStub*> found;
    m_index->find(oddb::PlanBox::around(lo.x, lo.y, hi.x, hi.y), found);
    ids.reserve(ids.size() + (unsigned)found.size());
    for (OdDbStub* s : found) ids.append(OdDbObjectId(s));
}

// Counts by walking the list, as erased entities keep their entries. Waiting ones are included.
OdUInt32 OdDbBlockTableRecord::numEntities() const {
    OdUInt32 n = 0;
    for (OdDbStub* s : m_entities)
        if (!s->erased) ++n;
    return n + (OdUInt32)m_pending.size();
}

// References read the origin each time they build their matrix, so a change shifts what they show
// while their positions stay.
void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& origin) {
    assertWriteEnabled();
    m_origin = origin;
}

void OdDbBlockTableRecord::setComments(const OdString& comments) {
    assertWriteEnabled();
    m_comments = comments;
}

void OdDbBlockTableRecord::setPathName(const OdString& path) {
    assertWriteEnabled();
    m_pathName = path;
}

void OdDbBlockTableRecord::setExplodable(bool explodable) {
    assertWriteEnabled();
    m_explodable = explodable;
}

namespace {
// Follows references upwards. If this block is inserted in B, and B in model space, both the
// reference inside B and the one in model space are found. visited stops definitions that contain
// each other from recursing without end, and the climb ends at a layout, which is not followed
// further.
void collectReferences(const OdDbBlockTableRecord* block, bool directOnly, OdDbObjectIdArray& ids,
                       std::vector<const OdDbBlockTableRecord*>& visited) {
    if (std::find(visited.begin(), visited.end(), block) != visited.end()) return;
    visited.push_back(block);
    for (OdDbStub* r : block->referenceStubs()) {
        if (!r->object || r->erased) continue;
        OdDbBlockReference* ref = static_cast<OdDbBlockReference*>(r->object);
        if ((OdDbStub*)ref->blockTableRecord() != OdDbObjectAccess::stub(block)) continue;  // repointed since
        if (!ids.contains(OdDbObjectId(r))) ids.append(OdDbObjectId(r));
        if (directOnly) continue;
        OdDbBlockTableRecord* owner = stubObjectIf<OdDbBlockTableRecord>(OdDbObjectAccess::owner(ref));
        if (owner && !owner->isLayout()) collectReferences(owner, false, ids, visited);
    }
}
}  // namespace

// Ids are added to those already in the array. The last argument has no effect.
OdResult OdDbBlockTableRecord::getBlockReferenceIds(OdDbObjectIdArray& ids, bool directOnly, bool) const {
    std::vector<const OdDbBlockTableRecord*> visited;
    collectReferences(this, directOnly, ids, visited);
    return eOk;
}

// Constant definitions count as well as variable ones.
bool OdDbBlockTableRecord::hasAttributeDefinitions() const {
    for (OdDbStub* s : m_entities)
        if (s->object && !s->erased && s->object->isKindOf(OdDbAttributeDefinition::desc())) return true;
    for (const OdDbEntityPtr& e : m_pending)
        if (e->isKindOf(OdDbAttributeDefinition::desc())) return true;
    return false;
}

// Model space has to match as a whole, paper space by its 12 leading characters, so
// "*Paper_Space0" is a layout too. Case does not matter.
bool OdDbBlockTableRecord::isLayout() const {
    return m_name.iCompare(modelSpaceStr()) == 0 || m_name.left(12).iCompare(paperSpaceStr()) == 0;
}

// A name such as "*U1" counts as anonymous. The test for an empty name guards the access to the
// first character.
bool OdDbBlockTableRecord::isAnonymous() const { return !m_name.isEmpty() && m_name[0] == L'*' && !isLayout(); }

// Layouts, and definitions with a live reference, refuse to be erased before anything has changed.
// Bringing a record back skips these tests. The entities follow once the base class has agreed.
OdResult OdDbBlockTableRecord::subErase(bool erasing) {
    if (erasing) {
        if (isLayout()) return eInvalidInput;
        for (OdDbStub* r : m_references) {
            if (!r->object || r->erased) continue;
            if ((OdDbStub*)static_cast<OdDbBlockReference*>(r->object)->blockTableRecord() == OdDbObjectAccess::stub(this))
                return eObjectIsReferenced;
        }
    }
    OdResult r = OdDbSymbolTableRecord::subErase(erasing);
    if (r != eOk) return r;
    for (OdDbStub* s : m_entities)
        if (s->object) eraseInternally(s->object, erasing);
    return eOk;
}

void OdDbBlockTableRecord::dxfOutFields(OdDxfOut& out) const {
    OdDbSymbolTableRecord::dxfOutFields(out);
    out.subclass("AcDbBlockTableRecord");
    out.str(2, m_name);
    out.handle(340, m_layoutHandle);
    // Groups 70 and 281 are not kept when read, so zero is written for both.
    out.i16(70, 0);
    out.i16(280, m_explodable ? 1 : 0);
    out.i16(281, 0);
}

bool OdDbBlockTableRecord::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 340: m_layoutHandle = in.handle(g); return true;
        case 70: return true;  // insertion units
        case 280: m_explodable = in.i16(g) != 0; return true;
        case 281: return true;
        default: return OdDbSymbolTableRecord::dxfInField(in, g);
    }
}

void OdDbBlockTableRecord::dxfOutBlockBegin(OdDxfOut& out) const {
    out.subclass("AcDbBlockBegin");
    out.str(2, m_name);
    // The flags are worked out from the name and the entities and not stored: an anonymous block
    // with attribute definitions gives 1 + 2 = 3.
    int flags = (isAnonymous() ? 1 : 0) | (hasAttributeDefinitions() ? 2 : 0);
    out.i16(70, flags);
    out.point(10, m_origin);
    out.str(3, m_name);
    out.str(1, m_pathName);
    if (!m_comments.isEmpty()) out.str(4, m_comments);
}

// Returns false for groups it does not use, among them the name and the flags, so that the caller
// can tell.
bool OdDbBlockTableRecord::dxfInBlockField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 10: m_origin.x = in.real(g); return true;
        case 20: m_origin.y = in.real(g); return true;
        case 30: m_origin.z = in.real(g); return true;
        case 1: m_pathName = in.str(g); return true;
        case 4: m_comments = in.str(g); return true;
        default: return false;
    }
}
