// OdDbXline: a construction line through its base point along its unit
// direction, without bound either way; its parameter is the distance from
// the base point (negative behind it). It has no ends and no box.
#pragma once

#include "DbCurve.h"

class OdDbXline : public OdDbCurve {
    ODDB_DECLARE_MEMBERS(OdDbXline);

public:
    OdDbXline() = default;

    OdGePoint3d basePoint() const { return m_base; }
    void setBasePoint(const OdGePoint3d& point);
    OdGeVector3d unitDir() const { return m_dir; }
    // eInvalidInput for a zero vector.
    OdResult setUnitDir(const OdGeVector3d& direction);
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
typedef OdSmartPtr<OdDbXline> OdDbXlinePtr;
