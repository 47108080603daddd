// OdDb3dPolyline: straight segments through vertex objects at world
// points. Its parameter runs one unit per vertex from 0; spline frames'
// control vertices are not on the curve and take no part in it.
#pragma once

#include <memory>

#include "Db3dPolylineVertex.h"
#include "DbCurve.h"
#include "DbObjectIterator.h"

namespace OdDb {
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
}

namespace oddb {
class VertexList;
}

class OdDb3dPolyline : public OdDbCurve {
    ODDB_DECLARE_MEMBERS(OdDb3dPolyline);

public:
    OdDb3dPolyline();
    OdDb3dPolyline(const OdDb3dPolyline& other);  // copies the vertices too
    ~OdDb3dPolyline() override;

    OdDb::Poly3dType polyType() const { return m_polyType; }
    void setPolyType(OdDb::Poly3dType type);
    void makeClosed();
    void makeOpen();
    bool isClosed() const override { return m_closed; }

    // As OdDb2dPolyline's.
    OdDbObjectId appendVertex(OdDb3dPolylineVertex* vertex);
    OdDbObjectId insertVertexAt(const OdDbObjectId& indexVertexId, OdDb3dPolylineVertex* vertex);
    OdDbObjectIteratorPtr vertexIterator() const;

    OdResult getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    // One line per segment.
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

    oddb::VertexList& vertexList() const { return *m_vertices; }

protected:
    OdResult subErase(bool erasing) override;
    void becameResident() override;

private:
    std::unique_ptr<oddb::VertexList> m_vertices;
    OdDb::Poly3dType m_polyType = OdDb::k3dSimplePoly;
    bool m_closed = false;
protected:
    // Its box takes real work: it is kept once worked out.
    OdDbExtentsCache* extentsCache() const override { return &m_extentsCache; }

private:
    mutable OdDbExtentsCache m_extentsCache;
};
typedef OdSmartPtr<OdDb3dPolyline> OdDb3dPolylinePtr;
