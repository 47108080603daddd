// OdDb3dPolylineVertex: a vertex of a 3D polyline, at a world point (a
// spline's control points frame the curve but are not on it).
#pragma once

#include "DbVertex.h"

namespace OdDb {
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
}

class OdDb3dPolylineVertex : public OdDbVertex {
    ODDB_DECLARE_MEMBERS(OdDb3dPolylineVertex);

public:
    OdDb3dPolylineVertex() = default;
    explicit OdDb3dPolylineVertex(const OdGePoint3d& position) : m_position(position) {}

    OdDb::Vertex3dType vertexType() const { return m_type; }
    void setVertexType(OdDb::Vertex3dType type);
    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

private:
    OdGePoint3d m_position;
    OdDb::Vertex3dType m_type = OdDb::k3dSimpleVertex;
};
typedef OdSmartPtr<OdDb3dPolylineVertex> OdDb3dPolylineVertexPtr;
