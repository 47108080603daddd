// The iterator over the entities of a block (or the attributes of a
// reference). It reads its owner's list live, so entities appended while
// iterating are reached too.
#include "DbObjectIterator.h"

#include <algorithm>

#include "DbImpl.h"
#include "RxInit.h"

ODRX_DEFINE_BUILTIN(OdDbObjectIterator, OdRxObject)

OdDbObjectIteratorPtr OdDbObjectIterator::over(const std::vector<OdDbStub*>* list, bool atBeginning, bool skipErased,
                                               OdRxObject* keepAlive) {
    OdDbObjectIteratorPtr it = OdDbObjectIterator::createObject();
    it->m_list = list;
    it->m_keepAlive = keepAlive;
    it->start(atBeginning, skipErased);
    return it;
}

OdDbObjectIteratorPtr OdDbObjectIterator::over(const std::vector<OdDbEntityPtr>* objects, bool atBeginning,
                                               OdRxObject* keepAlive) {
    OdDbObjectIteratorPtr it = OdDbObjectIterator::createObject();
    it->m_objects = objects;
    it->m_keepAlive = keepAlive;
    it->start(atBeginning, false);
    return it;
}

long OdDbObjectIterator::size() const {
    if (m_list) return (long)m_list->size();
    return m_objects ? (long)m_objects->size() : 0;
}

void OdDbObjectIterator::start(bool atBeginning, bool skipErased) {
    m_index = atBeginning ? 0 : size() - 1;
    skip(atBeginning, skipErased);
}

bool OdDbObjectIterator::done() const { return m_index < 0 || m_index >= size(); }

void OdDbObjectIterator::step(bool forward, bool skipErased) {
    if (done()) return;
    m_index += forward ? 1 : -1;
    skip(forward, skipErased);
}

void OdDbObjectIterator::skip(bool forward, bool skipErased) {
    if (!skipErased || !m_list) return;
    while (!done() && (*m_list)[(size_t)m_index]->erased) m_index += forward ? 1 : -1;
}

OdDbObjectId OdDbObjectIterator::objectId() const {
    return done() || !m_list ? OdDbObjectId() : OdDbObjectId((*m_list)[(size_t)m_index]);
}

OdDbEntityPtr OdDbObjectIterator::entity(OdDb::OpenMode mode, bool openErased) {
    if (m_objects) return done() ? OdDbEntityPtr() : (*m_objects)[(size_t)m_index];
    OdDbObjectId id = objectId();
    if (id.isNull()) return OdDbEntityPtr();
    return OdDbEntity::cast(id.openObject(mode, openErased).get());
}

bool OdDbObjectIterator::seek(const OdDbObjectId& id) {
    if (!m_list) return false;
    OdDbStub* s = (OdDbStub*)id;
    if (!s) return false;
    // An entity's entry knows its place in its block's list: a walk that
    // seeks each entity it is handed goes on from there, not from the start.
    if (s->place < m_list->size() && (*m_list)[s->place] == s) {
        m_index = (long)s->place;
        return true;
    }
    auto it = std::find(m_list->begin(), m_list->end(), s);
    if (it == m_list->end()) return false;
    m_index = (long)(it - m_list->begin());
    return true;
}
