// Vertex lists of polylines, and the vertices' notice to their polyline.
#include "DbVertexList.h"

#include <algorithm>

#include "Db2dPolyline.h"
#include "Db3dPolyline.h"

namespace oddb {

// Moves a polyline's vertices between two stores: smart pointers while the polyline is free,
// database entries once it has a stub. A free vertex finds its polyline through m_freeOwner, a
// resident one through its database owner, and polylineChanged tries them in that order. Copying
// clones the live vertices of either store into free ones; becameResident later turns these into
// entries.
VertexList::VertexList(const VertexList& other, OdDbEntity* polyline) {
    other.forEach([&](OdDbVertex* v) {
        OdDbEntityPtr copy = OdDbEntity::cast(v->clone().get());
        if (copy.isNull()) return;
        static_cast<OdDbVertex*>(copy.get())->m_freeOwner = polyline;
        m_owned.push_back(copy);
    });
}

VertexList::~VertexList() {
    // A vertex may outlive the list through another smart pointer, so its back pointer must not be
    // left dangling.
    for (OdDbEntityPtr& v : m_owned) static_cast<OdDbVertex*>(v.get())->m_freeOwner = nullptr;
}

void VertexList::adopt(OdDbEntity* polyline, OdDbVertex* vertex) {
    vertex->setLayerStub(polyline->layerStub());
}

OdDbObjectId VertexList::append(OdDbEntity* polyline, OdDbVertex* vertex) {
    if (OdDbObjectAccess::stub(polyline))
        return insertAfter(polyline, m_stubs.empty() ? OdDbObjectId() : OdDbObjectId(m_stubs.back()), vertex);
    if (!vertex) throw OdError(eInvalidInput);
    if (vertex->isDBRO()) throw OdError(eAlreadyInDb, OdString(L"The vertex belongs to a drawing already"));
    polyline->assertWriteEnabled();
    adopt(polyline, vertex);
    vertex->m_freeOwner = polyline;
    m_owned.push_back(OdDbEntityPtr(vertex));
    return OdDbObjectId();
}

OdDbObjectId VertexList::insertAfter(OdDbEntity* polyline, const OdDbObjectId& after, OdDbVertex* vertex) {
    if (!vertex) throw OdError(eInvalidInput);
    if (vertex->isDBRO()) throw OdError(eAlreadyInDb, OdString(L"The vertex belongs to a drawing already"));
    polyline->assertWriteEnabled();
    adopt(polyline, vertex);
    OdDbStub* self = OdDbObjectAccess::stub(polyline);
    if (!self) {
        // Not in a drawing: vertices have no ids to insert after, so the
        // first goes first and any other last.
        vertex->m_freeOwner = polyline;
        if (after.isNull()) m_owned.insert(m_owned.begin(), OdDbEntityPtr(vertex));
        else m_owned.push_back(OdDbEntityPtr(vertex));
        return OdDbObjectId();
    }
    OdDbStub* s = dbImpl(self)->add(vertex, self);
    auto at = m_stubs.begin();
    if (!after.isNull()) {
        auto it = std::find(m_stubs.begin(), m_stubs.end(), (OdDbStub*)after);
        // In A, B, C, inserting after B gives index 2, before C. An id not in the list puts the
        // vertex at the end.
        at = it == m_stubs.end() ? m_stubs.end() : it + 1;
    }
    m_stubs.insert(at, s);
    OdDbObjectAccess::becameResident(vertex);
    return OdDbObjectId(s);
}

// The polyline must already have its stub, as the vertices are added with it as owner. Their order
// is kept.
void VertexList::becameResident(OdDbEntity* polyline) {
    OdDbStub* self = OdDbObjectAccess::stub(polyline);
    std::vector<OdDbEntityPtr> owned;
    owned.swap(m_owned);
    for (OdDbEntityPtr& v : owned) {
        OdDbVertex* vertex = static_cast<OdDbVertex*>(v.get());
        // From here on the vertex reaches its polyline through the database owner.
        vertex->m_freeOwner = nullptr;
        adopt(polyline, vertex);
        m_stubs.push_back(dbImpl(self)->add(vertex, self));
    }
}

void VertexList::setErased(bool erasing) {
    for (OdDbStub* s : m_stubs)
        if (s->object) eraseInternally(s->object, erasing);
}

OdDbObjectIteratorPtr VertexList::iterator(const OdDbEntity* polyline) const {
    OdRxObject* keep = const_cast<OdDbEntity*>(polyline);
    // The iterator gets a pointer to the member vector, not a copy, and the polyline is handed
    // along as keep.
    if (!m_owned.empty() || !OdDbObjectAccess::stub(polyline)) return OdDbObjectIterator::over(&m_owned, true, keep);
    return OdDbObjectIterator::over(&m_stubs, true, true, keep);
}

VertexList* vertexListOf(OdDbObject* object) {
    if (!object) return nullptr;
    if (object->isKindOf(OdDb2dPolyline::desc())) return &static_cast<OdDb2dPolyline*>(object)->vertexList();
    if (object->isKindOf(OdDb3dPolyline::desc())) return &static_cast<OdDb3dPolyline*>(object)->vertexList();
    return nullptr;
}

}  // namespace oddb

void OdDbVertex::polylineChanged() {
    OdDbEntity* owner = m_freeOwner;
    if (!owner) {
        // The owner is accepted just when it is a polyline with a vertex list; otherwise nothing
        // is notified.
        OdDbStub* s = OdDbObjectAccess::owner(this);
        if (s && s->object && oddb::vertexListOf(s->object)) owner = static_cast<OdDbEntity*>(s->object);
    }
    if (owner) OdDbObjectAccess::touch(owner);
}

OdResult OdDbVertex::subErase(bool) {
    // Runs for erasing and restoring alike, since both change which vertices the polyline shows.
    polylineChanged();
    return eOk;
}
