// OdDbUCSTableRecord: a named user coordinate system.
#pragma once

#include "DbSymbolTableRecord.h"
#include "GePoint3d.h"

// Keeps a coordinate system as an origin and two axis vectors. No third axis is stored, so code
// that needs one has to derive it from these two.
class OdDbUCSTableRecord : public OdDbSymbolTableRecord {
    ODDB_DECLARE_MEMBERS(OdDbUCSTableRecord);

public:
    OdDbUCSTableRecord() = default;

    OdGePoint3d origin() const { return m_origin; }
    void setOrigin(const OdGePoint3d& origin);
    OdGeVector3d xAxis() const { return m_xAxis; }
    void setXAxis(const OdGeVector3d& axis);
    OdGeVector3d yAxis() const { return m_yAxis; }
    void setYAxis(const OdGeVector3d& axis);

    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

private:
    OdGePoint3d m_origin;
    // The default axes are perpendicular unit vectors; their cross product is (0, 0, 1).
    OdGeVector3d m_xAxis{1.0, 0.0, 0.0};
    OdGeVector3d m_yAxis{0.0, 1.0, 0.0};
};
typedef OdSmartPtr<OdDbUCSTableRecord> OdDbUCSTableRecordPtr;
