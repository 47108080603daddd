// OdDbAlignedDimension: the distance between two points measured along the
// line through them. The dimension line runs parallel to that line
// through the dimension-line point; the extension lines run from the two
// points to it.
#pragma once

#include "DbDimension.h"

class OdDbAlignedDimension : public OdDbDimension {
    ODDB_DECLARE_MEMBERS(OdDbAlignedDimension);

public:
    OdDbAlignedDimension() = default;

    OdGePoint3d xLine1Point() const { return m_xLine1; }
    void setXLine1Point(const OdGePoint3d& point);
    OdGePoint3d xLine2Point() const { return m_xLine2; }
    void setXLine2Point(const OdGePoint3d& point);
    // A point the dimension line passes through (the file keeps the point
    // where it meets the second extension line).
    OdGePoint3d dimLinePoint() const { return m_dimLine; }
    void setDimLinePoint(const OdGePoint3d& point);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

protected:
    OdResult buildPieces(OdRxObjectPtrArray& pieces, OdGePoint3d& textMiddle, double& value) const override;
    OdGePoint3d definitionPoint() const override;
    int dxfDimensionType() const override { return 1; }

private:
    OdGePoint3d m_xLine1;
    OdGePoint3d m_xLine2;
    OdGePoint3d m_dimLine;
};
typedef OdSmartPtr<OdDbAlignedDimension> OdDbAlignedDimensionPtr;
