// OdDb2dVertex: a vertex of a 2D polyline: its position in the polyline's
// own coordinate system (x, y and the elevation), the bulge and widths of
// the segment that starts there, and its kind (a spline's control points
// frame the curve but are not on it).
#pragma once

#include "DbVertex.h"

namespace OdDb {
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
}

class OdDb2dVertex : public OdDbVertex {
    ODDB_DECLARE_MEMBERS(OdDb2dVertex);

public:
    OdDb2dVertex() = default;
    explicit OdDb2dVertex(const OdGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                          double endWidth = 0.0)
        : m_position(position), m_bulge(bulge), m_startWidth(startWidth), m_endWidth(endWidth) {}

    OdDb::Vertex2dType vertexType() const { return m_type; }
    void setVertexType(OdDb::Vertex2dType type);
    // In the polyline's coordinate system; OdDb2dPolyline::vertexPosition
    // gives the world point.
    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);
    double bulge() const { return m_bulge; }
    void setBulge(double bulge);
    double startWidth() const { return m_startWidth; }
    void setStartWidth(double width);
    double endWidth() const { return m_endWidth; }
    void setEndWidth(double width);
    // The curve-fit tangent direction (radians), when one is used.
    bool isTangentUsed() const { return m_tangentUsed; }
    double tangent() const { return m_tangent; }
    void setTangent(double angle);
    void useTangent();
    void ignoreTangent();

    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

private:
    OdGePoint3d m_position;
    double m_bulge = 0.0;
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
    double m_tangent = 0.0;
    bool m_tangentUsed = false;
    OdDb::Vertex2dType m_type = OdDb::k2dVertex;
};
typedef OdSmartPtr<OdDb2dVertex> OdDb2dVertexPtr;
