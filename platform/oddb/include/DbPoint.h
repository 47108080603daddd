// OdDbPoint: a point entity.
#pragma once

#include "DbEntity.h"

class OdDbPoint : public OdDbEntity {
    ODDB_DECLARE_MEMBERS(OdDbPoint);

public:
    OdDbPoint() = default;
    // Explicit, so an OdGePoint3d is not silently converted to an entity; thickness, normal and
    // angle keep the defaults given below.
    explicit OdDbPoint(const OdGePoint3d& position) : m_position(position) {}

    OdGePoint3d position() const { return m_position; }
    // With no result to return, a change while open for read only is raised as an OdError.
    void setPosition(const OdGePoint3d& position);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    // The angle of the point's x axis, for the point display modes.
    double ecsRotation() const { return m_ecsRotation; }
    void setEcsRotation(double angle);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    // Unlike OdDbPolyline, this class overrides no extentsCache and holds no box of its own.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

private:
    OdGePoint3d m_position;
    double m_thickness = 0.0;
    // Starts as the unit z axis because a zero vector would give no direction.
    OdGeVector3d m_normal{0.0, 0.0, 1.0};
    double m_ecsRotation = 0.0;
};
typedef OdSmartPtr<OdDbPoint> OdDbPointPtr;
