// OdDbRotatedDimension: the distance between two points measured along a
// fixed direction (0 a horizontal dimension, pi/2 a vertical one). The
// dimension line runs in that direction through the dimension-line point.
#pragma once

#include "DbDimension.h"

class OdDbRotatedDimension : public OdDbDimension {
    ODDB_DECLARE_MEMBERS(OdDbRotatedDimension);

public:
    OdDbRotatedDimension() = default;
    OdDbRotatedDimension(double rotation, const OdGePoint3d& xLine1Point, const OdGePoint3d& xLine2Point,
                         const OdGePoint3d& dimLinePoint, const OdString& dimText = OdString::kEmpty,
                         OdDbObjectId dimStyle = OdDbObjectId::kNull);

    OdGePoint3d xLine1Point() const { return m_xLine1; }
    void setXLine1Point(const OdGePoint3d& point);
    OdGePoint3d xLine2Point() const { return m_xLine2; }
    void setXLine2Point(const OdGePoint3d& point);
    // A point the dimension line passes through (the file keeps the point
    // where it meets the second extension line).
    OdGePoint3d dimLinePoint() const { return m_dimLine; }
    void setDimLinePoint(const OdGePoint3d& point);
    // The direction of the dimension line, in the dimension's plane.
    double rotation() const { return m_rotation; }
    void setRotation(double angle);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

protected:
    OdResult buildPieces(OdRxObjectPtrArray& pieces, OdGePoint3d& textMiddle, double& value) const override;
    OdGePoint3d definitionPoint() const override;
    int dxfDimensionType() const override { return 0; }

private:
    OdGePoint3d m_xLine1;
    OdGePoint3d m_xLine2;
    OdGePoint3d m_dimLine;
    double m_rotation = 0.0;
};
typedef OdSmartPtr<OdDbRotatedDimension> OdDbRotatedDimensionPtr;
