// OdDb2dPolyline: the polyline of vertex objects in the plane of its
// normal (at its elevation), each segment straight or a circular arc by
// the bulge of its first vertex, with widths. Its parameter runs one unit
// per vertex from 0, as the lightweight polyline's does; spline frames'
// control vertices are not on the curve and take no part in it.
#pragma once

#include <memory>

#include "Db2dVertex.h"
#include "DbCurve.h"
#include "DbObjectIterator.h"

namespace OdDb {
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
}

namespace oddb {
class VertexList;
}

class OdDb2dPolyline : public OdDbCurve {
    ODDB_DECLARE_MEMBERS(OdDb2dPolyline);

public:
    OdDb2dPolyline();
    OdDb2dPolyline(const OdDb2dPolyline& other);  // copies the vertices too
    ~OdDb2dPolyline() override;

    OdDb::Poly2dType polyType() const { return m_polyType; }
    void setPolyType(OdDb::Poly2dType type);
    void makeClosed();
    void makeOpen();
    bool isClosed() const override { return m_closed; }
    double defaultStartWidth() const { return m_defaultStartWidth; }
    void setDefaultStartWidth(double width);
    double defaultEndWidth() const { return m_defaultEndWidth; }
    void setDefaultEndWidth(double width);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    double elevation() const { return m_elevation; }
    void setElevation(double elevation);
    bool isLinetypeGenerationOn() const { return m_plinegen; }
    void setLinetypeGenerationOn();
    void setLinetypeGenerationOff();

    // Appending makes the vertex part of the polyline (and of its drawing
    // when the polyline is in one). insertVertexAt puts it after the
    // vertex of the id given, first for a null id.
    OdDbObjectId appendVertex(OdDb2dVertex* vertex);
    OdDbObjectId insertVertexAt(const OdDbObjectId& indexVertexId, OdDb2dVertex* vertex);
    OdDbObjectIteratorPtr vertexIterator() const;
    // The world point of a vertex of this polyline.
    OdGePoint3d vertexPosition(const OdDb2dVertex& vertex) const;

    OdResult getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    // Lines and arcs, one per segment.
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

    // The vertices (the library's own access).
    oddb::VertexList& vertexList() const { return *m_vertices; }

protected:
    OdResult subErase(bool erasing) override;
    void becameResident() override;

private:
    std::unique_ptr<oddb::VertexList> m_vertices;
    OdDb::Poly2dType m_polyType = OdDb::k2dSimplePoly;
    bool m_closed = false;
    bool m_plinegen = false;
    double m_defaultStartWidth = 0.0;
    double m_defaultEndWidth = 0.0;
    double m_thickness = 0.0;
    double m_elevation = 0.0;
    OdGeVector3d m_normal{0.0, 0.0, 1.0};
protected:
    // Its box takes real work: it is kept once worked out.
    OdDbExtentsCache* extentsCache() const override { return &m_extentsCache; }

private:
    mutable OdDbExtentsCache m_extentsCache;
};
typedef OdSmartPtr<OdDb2dPolyline> OdDb2dPolylinePtr;
