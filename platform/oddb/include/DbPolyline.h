// OdDbPolyline: the lightweight polyline, a chain of vertices in the plane
// of its normal (at its elevation), each segment straight or a circular
// arc given by its bulge (the tangent of a quarter of the included angle,
// positive counter-clockwise), with start and end widths per vertex.
#pragma once

#include <vector>

#include "DbCurve.h"
#include "GeCircArc2d.h"
#include "GeCircArc3d.h"
#include "GeLineSeg2d.h"
#include "GeLineSeg3d.h"

class OdDbPolyline : public OdDbCurve {
    ODDB_DECLARE_MEMBERS(OdDbPolyline);

public:
    enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

    OdDbPolyline() = default;

    unsigned int numVerts() const { return (unsigned int)m_vertices.size(); }
    // A width below 0 takes the polyline's constant width (0 when its
    // widths differ).
    void addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge = 0.0,
                     double startWidth = -1.0, double endWidth = -1.0);
    void removeVertexAt(unsigned int index);
    void reset(bool reuse, unsigned int numVerts);

    // Vertex i in world coordinates (3d) or in the polyline's plane (2d).
    void getPointAt(unsigned int index, OdGePoint3d& point) const;
    void getPointAt(unsigned int index, OdGePoint2d& point) const;
    void setPointAt(unsigned int index, const OdGePoint2d& point);
    double getBulgeAt(unsigned int index) const;
    void setBulgeAt(unsigned int index, double bulge);
    void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    void setWidthsAt(unsigned int index, double startWidth, double endWidth);
    SegType segType(unsigned int index) const;
    // Segment index as a straight segment or an arc, in the polyline's
    // plane (2d) or in the world (3d); eNotApplicable when it is of the
    // other kind (or of none), eInvalidIndex past the last segment.
    OdResult getLineSegAt(unsigned int index, OdGeLineSeg2d& line) const;
    OdResult getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const;
    OdResult getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const;
    OdResult getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const;
    // True when a point of the plane lies on segment index (within the
    // global tolerance); param is then the polyline's parameter there.
    bool onSegAt(unsigned int index, const OdGePoint2d& point, double& param) const;

    bool isClosed() const override { return m_closed; }
    void setClosed(bool closed);
    bool hasBulges() const;
    bool hasWidth() const;
    bool isOnlyLines() const { return !hasBulges(); }
    // The common width of all vertices; -1 when the widths differ.
    double getConstantWidth() const;
    void setConstantWidth(double width);
    bool hasPlinegen() const { return m_plinegen; }
    void setPlinegen(bool plinegen);
    double elevation() const { return m_elevation; }
    void setElevation(double elevation);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);

    // The parameter runs 0 .. numVerts-1 (numVerts for a closed one), one
    // unit per segment.
    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getStartPoint(OdGePoint3d& point) const override;
    OdResult getEndPoint(OdGePoint3d& point) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    OdResult getDistAtParam(double param, double& dist) const override;
    OdResult getArea(double& area) const override;
    OdResult getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol& tol = OdGeContext::gTol) const override;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    // Lines and arcs, one per segment (widths are not kept).
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

    struct Vertex {
        OdGePoint2d point;         // in the plane of the normal
        double bulge = 0.0;
        double startWidth = 0.0;
        double endWidth = 0.0;
    };
    const std::vector<Vertex>& vertices() const { return m_vertices; }

private:
    void checkIndex(unsigned int index) const;
    // The world point of a point of the polyline's plane.
    OdGePoint3d toWorld(const OdGePoint2d& p) const;
    // Segment i as the filled band its widths cover.
    void drawWideSegment(OdGiWorldDraw* worldDraw, unsigned int index) const;

    std::vector<Vertex> m_vertices;
    bool m_closed = false;
    bool m_plinegen = false;
    double m_elevation = 0.0;
    double m_thickness = 0.0;
    double m_constantWidthRead = 0.0;      // group 43 while reading
    OdGeVector3d m_normal{0.0, 0.0, 1.0};
protected:
    // Its box takes real work: it is kept once worked out.
    OdDbExtentsCache* extentsCache() const override { return &m_extentsCache; }

private:
    mutable OdDbExtentsCache m_extentsCache;
};
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;
