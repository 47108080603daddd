// OdDbCurve: an entity along which a parameter runs (lines, arcs, circles,
// polylines). The parameter, point and distance queries are answered by
// each kind; a kind that cannot answer gives eNotApplicable.
#pragma once

#include "DbEntity.h"

class OdDbCurve : public OdDbEntity {
    ODDB_DECLARE_MEMBERS(OdDbCurve);

public:
    OdDbCurve() = default;

    virtual bool isClosed() const { return false; }
    virtual bool isPeriodic() const { return false; }
    virtual OdResult getStartParam(double& param) const;
    virtual OdResult getEndParam(double& param) const;
    virtual OdResult getStartPoint(OdGePoint3d& point) const;
    virtual OdResult getEndPoint(OdGePoint3d& point) const;
    virtual OdResult getPointAtParam(double param, OdGePoint3d& point) const;
    virtual OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const;
    virtual OdResult getDistAtParam(double param, double& dist) const;
    virtual OdResult getParamAtDist(double dist, double& param) const;
    virtual OdResult getDistAtPoint(const OdGePoint3d& point, double& dist) const;
    virtual OdResult getPointAtDist(double dist, OdGePoint3d& point) const;
    virtual OdResult getFirstDeriv(double param, OdGeVector3d& firstDeriv) const;
    virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                       bool extend = false) const;
    virtual OdResult getArea(double& area) const;
};
typedef OdSmartPtr<OdDbCurve> OdDbCurvePtr;
