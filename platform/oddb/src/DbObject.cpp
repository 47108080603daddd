// OdDbObject: identity, open state, erasing, persistent reactors.
#include "DbObject.h"

#include <algorithm>

#include "DbEntity.h"
#include "DbImpl.h"
#include "EntityIndex.h"
#include "RxInit.h"

// Gives database objects their identity through a stub, an open mode that guards changes, an
// erased state and a list of persistent reactors. An object without a stub belongs to no database
// and can be written freely. Changes go through assertWriteEnabled, which records them. The mode
// is raised by opening through an id or by upgradeOpen, and release closes the object once only
// the database's reference is left. Reactors hear of erasing at once, but of modification only at
// that close.
ODDB_DEFINE_MEMBERS(OdDbObject, OdRxObject)

OdDbObject::OdDbObject() = default;

// Only the extended data is taken over. The copy does not get the source's stub, owner or
// reactors, so it starts outside the database.
OdDbObject::OdDbObject(const OdDbObject& other) : OdRxObject(other), m_xdata(other.m_xdata) {}

OdDbObject::~OdDbObject() = default;

OdDbObjectId OdDbObject::objectId() const { return OdDbObjectId(m_stub); }
OdDbObjectId OdDbObject::ownerId() const { return OdDbObjectId(m_owner); }
void OdDbObject::setOwnerId(OdDbObjectId ownerId) { m_owner = (OdDbStub*)ownerId; }
OdDbDatabase* OdDbObject::database() const { return m_stub ? m_stub->db : nullptr; }
OdDbHandle OdDbObject::getDbHandle() const { return m_stub ? OdDbHandle(m_stub->handle) : OdDbHandle(); }

bool OdDbObject::isWriteEnabled() const { return !m_stub || m_openMode == OdDb::kForWrite; }

// Setters call this before they store a value, so a throw leaves the object and the change counter
// as they were. The cache hook also runs before the new value is in place.
void OdDbObject::assertWriteEnabled(bool, bool) {
    if (!isWriteEnabled())
        throw OdError(eNotOpenForWrite, OdString(L"Object ") + getDbHandle().ascii() + L" is not open for write");
    m_modified = true;
    if (m_stub && m_stub->db) ++m_stub->db->impl()->changes;
    invalidateCache();
}

OdResult OdDbObject::upgradeOpen() {
    if (!m_stub) return eOk;
    if (m_stub->erased) return eWasErased;
    m_openMode = OdDb::kForWrite;
    return eOk;
}

OdResult OdDbObject::downgradeOpen() {
    if (!m_stub) return eOk;
    if (m_openMode == OdDb::kForWrite) m_openMode = OdDb::kForRead;
    return eOk;
}

bool OdDbObject::isErased() const { return m_stub && m_stub->erased; }

// With eraseIt false this brings the object back. Failures are returned as codes instead of the
// exception assertWriteEnabled throws, so the modified flag and the change counter are updated
// here. subErase is asked before the stub changes, and its refusal stops the erase.
OdResult OdDbObject::erase(bool eraseIt) {
    if (!m_stub) return eNotInDatabase;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    if (m_stub->erased == eraseIt) return eraseIt ? eWasErased : eWasNotErased;
    OdResult r = subErase(eraseIt);
    if (r != eOk) return r;
    m_stub->erased = eraseIt;
    m_modified = true;
    // An entity that goes or comes back changes what its block shows.
    if (isKindOf(OdDbEntity::desc())) oddb::entityChanged(static_cast<OdDbEntity*>(this));
    if (m_stub->db) ++m_stub->db->impl()->changes;
    // Tell the reactors (the groups of an entity), on a copy of the list:
    // a reactor may change it.
    if (m_reactors) {
        std::vector<OdDbStub*> reactors = *m_reactors;
        for (OdDbStub* r : reactors)
            if (r && r->object && !r->erased) r->object->erased(this, eraseIt);
    }
    return eOk;
}

OdResult OdDbObject::subErase(bool) { return eOk; }
void OdDbObject::subClose() {}

void OdDbObject::erased(const OdDbObject*, bool) {}
void OdDbObject::modified(const OdDbObject*) {}

// A reactor is held once however often it is added. The list is made on first use, and
// removeReactor drops it when it becomes empty.
void OdDbObjectAccess::addReactor(OdDbObject* o, OdDbStub* r) {
    if (!o->m_reactors) o->m_reactors = std::make_unique<std::vector<OdDbStub*>>();
    if (std::find(o->m_reactors->begin(), o->m_reactors->end(), r) == o->m_reactors->end())
        o->m_reactors->push_back(r);
}

void OdDbObjectAccess::removeReactor(OdDbObject* o, OdDbStub* r) {
    if (!o->m_reactors) return;
    auto& v = *o->m_reactors;
    v.erase(std::remove(v.begin(), v.end(), r), v.end());
    if (v.empty()) o->m_reactors.reset();
}

void OdDbObject::addPersistentReactor(const OdDbObjectId& reactorId) {
    if (reactorId.isNull()) return;
    OdDbObjectAccess::addReactor(this, (OdDbStub*)reactorId);
}

void OdDbObject::removePersistentReactor(const OdDbObjectId& reactorId) {
    OdDbObjectAccess::removeReactor(this, (OdDbStub*)reactorId);
}

bool OdDbObject::hasPersistentReactor(const OdDbObjectId& reactorId) const {
    return m_reactors && std::find(m_reactors->begin(), m_reactors->end(), (OdDbStub*)reactorId) != m_reactors->end();
}

OdDbObjectIdArray OdDbObject::getPersistentReactors() const {
    OdDbObjectIdArray ids;
    if (m_reactors)
        for (OdDbStub* r : *m_reactors) ids.append(OdDbObjectId(r));
    return ids;
}

bool OdDbObject::worldDraw(OdGiWorldDraw*) const { return true; }

void OdDbObject::release() {
    long n = --m_nRefCounter;
    if (n <= 0) {
        delete this;
        return;
    }
    // The database holds one reference: when it is the last, the object is
    // closed.
    if (n == 1 && m_stub && m_stub->object == this && m_openMode != OdDb::kNotOpen) {
        bool wasWrite = m_openMode == OdDb::kForWrite;
        // The mode is cleared before the hooks run. A reactor that takes and drops a reference
        // brings the count back to 1, and with the mode still set the close would start again.
        m_openMode = OdDb::kNotOpen;
        if (wasWrite) {
            subClose();
            if (m_reactors) {
                std::vector<OdDbStub*> reactors = *m_reactors;
                for (OdDbStub* r : reactors)
                    if (r && r->object && !r->erased) r->object->modified(this);
            }
        }
    }
}

// A null source throws too. Identity, owner and reactors of this object stay; only the extended
// data is replaced.
void OdDbObject::copyFrom(const OdRxObject* source) {
    const OdDbObject* s = source && source->isKindOf(OdDbObject::desc()) ? static_cast<const OdDbObject*>(source) : nullptr;
    if (!s) throw OdError_NotThatKindOfClass(source ? source->isA() : nullptr, OdDbObject::desc());
    assertWriteEnabled();
    m_xdata = s->m_xdata;
}

void OdDbObject::dxfOutFields(OdDxfOut&) const {}
bool OdDbObject::dxfInField(OdDxfIn&, const OdDxfGroup&) { return false; }
void OdDbObject::dxfInEnd(OdDxfIn&) {}
