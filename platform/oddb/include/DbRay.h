// OdDbRay: a half line from its base point along its unit direction; its
// parameter is the distance from the base point. It has no end and no box.
#pragma once

#include "DbCurve.h"

class OdDbRay : public OdDbCurve {
    ODDB_DECLARE_MEMBERS(OdDbRay);

public:
    OdDbRay() = default;

    OdGePoint3d basePoint() const { return m_base; }
    void setBasePoint(const OdGePoint3d& point);
    OdGeVector3d unitDir() const { return m_dir; }
    // eInvalidInput for a zero vector.
    OdResult setUnitDir(const OdGeVector3d& direction);
    // The point a unit along the ray, and the ray through a point.
    OdGePoint3d secondPoint() const { return m_base + m_dir; }
    OdResult setSecondPoint(const OdGePoint3d& point);

    OdResult getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

private:
    OdGePoint3d m_base;
    OdGeVector3d m_dir{1.0, 0.0, 0.0};  // unit
};
typedef OdSmartPtr<OdDbRay> OdDbRayPtr;
