// OdDbVertex: a vertex of a 2D or 3D polyline. Vertices are objects of
// their own, owned by their polyline (each with its id in the drawing);
// changing one changes the polyline.
#pragma once

#include "DbEntity.h"

namespace oddb {
class VertexList;
}

class OdDbVertex : public OdDbEntity {
    ODDB_DECLARE_MEMBERS(OdDbVertex);

public:
    OdDbVertex() = default;
    OdDbVertex(const OdDbVertex& other) : OdDbEntity(other) {}

protected:
    // Marks the polyline changed (its extents, say, are computed anew).
    void polylineChanged();
    // An erased vertex leaves the polyline's shape.
    OdResult subErase(bool erasing) override;

private:
    friend class oddb::VertexList;
    OdDbEntity* m_freeOwner = nullptr;  // the polyline while neither is in a database
};
typedef OdSmartPtr<OdDbVertex> OdDbVertexPtr;
