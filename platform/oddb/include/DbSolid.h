// OdDbSolid: a filled triangle or quadrilateral. Its corners go in the
// DXF order 0, 1, 3, 2 around the outline.
#pragma once

#include "DbEntity.h"

class OdDbSolid : public OdDbEntity {
    ODDB_DECLARE_MEMBERS(OdDbSolid);

public:
    OdDbSolid() = default;
    OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
    OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2);

    // Corner 0 to 3, in world coordinates.
    OdResult getPointAt(int index, OdGePoint3d& point) const;
    OdResult setPointAt(int index, const OdGePoint3d& point);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

private:
    OdGePoint3d m_points[4];               // world coordinates
    double m_thickness = 0.0;
    OdGeVector3d m_normal{0.0, 0.0, 1.0};
    bool m_corner3Read = false;            // group 13 seen while reading
};
typedef OdSmartPtr<OdDbSolid> OdDbSolidPtr;
