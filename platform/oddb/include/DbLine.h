// OdDbLine: a straight segment between two points.
#pragma once

#include "DbCurve.h"

// Holds a segment as two end points, with a thickness and an extrusion direction beside them.
// Curve queries reach it through getOdGeCurve, so they work from the present end points and no
// length or direction is stored that could go stale.
class OdDbLine : public OdDbCurve {
    ODDB_DECLARE_MEMBERS(OdDbLine);

public:
    OdDbLine() = default;
    // Thickness and normal keep their initial values, 0 and the z axis, so a line meant for
    // another plane needs setNormal as well. Equal points are not refused.
    OdDbLine(const OdGePoint3d& start, const OdGePoint3d& end) : m_start(start), m_end(end) {}

    OdGePoint3d startPoint() const { return m_start; }
    void setStartPoint(const OdGePoint3d& point);
    OdGePoint3d endPoint() const { return m_end; }
    void setEndPoint(const OdGePoint3d& point);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);

    // A segment whose parameter is the distance from the start point: the
    // curve queries answer from it.
    OdResult getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol& tol = OdGeContext::gTol) const override;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

private:
    OdGePoint3d m_start;
    OdGePoint3d m_end;
    double m_thickness = 0.0;
    // Stored rather than derived, since a segment lies in many planes and its end points alone
    // cannot settle one.
    OdGeVector3d m_normal{0.0, 0.0, 1.0};  // extrusion direction
};
typedef OdSmartPtr<OdDbLine> OdDbLinePtr;
