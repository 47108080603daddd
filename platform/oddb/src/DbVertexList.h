// The vertices of a 2D or 3D polyline: entries of the drawing while the
// polyline is in one, objects of the polyline's own while it is not (a new
// polyline, a copy, a piece of an explode), as a block reference keeps
// its attributes.
#pragma once

#include <vector>

#include "DbImpl.h"
#include "DbObjectIterator.h"
#include "DbVertex.h"

namespace oddb {

class VertexList {
public:
    VertexList() = default;
    // Copies the other's vertices (not erased) as vertices of no drawing,
    // owned by the polyline given.
    VertexList(const VertexList& other, OdDbEntity* polyline);
    VertexList& operator=(const VertexList&) = delete;
    ~VertexList();

    // The vertices in order, erased ones left out.
    template <class F>
    void forEach(F f) const {
        for (OdDbStub* s : m_stubs)
            if (s->object && !s->erased) f(static_cast<OdDbVertex*>(s->object));
        for (const OdDbEntityPtr& v : m_owned) f(static_cast<OdDbVertex*>(v.get()));
    }
    // The same with each vertex open for write for the call.
    template <class F>
    void forEachWritable(F f) {
        forEach([&](OdDbVertex* v) {
            OdDb::OpenMode mode = v->openMode();
            if (v->isDBRO()) OdDbObjectAccess::setOpenMode(v, OdDb::kForWrite);
            f(v);
            if (v->isDBRO()) OdDbObjectAccess::setOpenMode(v, mode);
        });
    }

    // Adds a vertex after the one of the id given (first for a null id, last
    // for append); raises eAlreadyInDb for a vertex in a drawing already,
    // eInvalidInput for a null one.
    OdDbObjectId append(OdDbEntity* polyline, OdDbVertex* vertex);
    OdDbObjectId insertAfter(OdDbEntity* polyline, const OdDbObjectId& after, OdDbVertex* vertex);
    // The polyline joined a drawing: its own vertices join it too.
    void becameResident(OdDbEntity* polyline);
    void setErased(bool erasing);
    OdDbObjectIteratorPtr iterator(const OdDbEntity* polyline) const;

    // The entries (the DXF reader and writer).
    std::vector<OdDbStub*>& stubs() { return m_stubs; }
    const std::vector<OdDbStub*>& stubs() const { return m_stubs; }

private:
    void adopt(OdDbEntity* polyline, OdDbVertex* vertex);

    std::vector<OdDbStub*> m_stubs;      // vertices in the drawing
    std::vector<OdDbEntityPtr> m_owned;  // vertices while the polyline is in none
};

// The vertices of a 2D or 3D polyline; null for any other entity.
VertexList* vertexListOf(OdDbObject* object);

}  // namespace oddb
