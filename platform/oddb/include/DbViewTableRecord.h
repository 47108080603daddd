// OdDbViewTableRecord: a named view (centre and size of the window, view
// direction and target).
#pragma once

#include "DbSymbolTableRecord.h"
#include "GePoint3d.h"

// Stores a view as separate values: a 2D centre with height and width, and a 3D direction and
// target with twist and lens length. Each getter returns its own field unchanged, so none of these
// is derived from another on reading.
class OdDbViewTableRecord : public OdDbSymbolTableRecord {
    ODDB_DECLARE_MEMBERS(OdDbViewTableRecord);

public:
    OdDbViewTableRecord() = default;

    OdGePoint2d centerPoint() const { return m_center; }
    void setCenterPoint(const OdGePoint2d& center);
    double height() const { return m_height; }
    void setHeight(double height);
    double width() const { return m_width; }
    void setWidth(double width);
    OdGeVector3d viewDirection() const { return m_direction; }
    void setViewDirection(const OdGeVector3d& direction);
    OdGePoint3d target() const { return m_target; }
    void setTarget(const OdGePoint3d& target);
    double viewTwist() const { return m_twist; }
    void setViewTwist(double angle);
    double lensLength() const { return m_lensLength; }
    void setLensLength(double length);

    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

protected:
    // Protected, so a derived class can write these fields directly, without going through the
    // setters.
    OdGePoint2d m_center;
    double m_height = 1.0;
    // A length of its own, not a ratio to the height.
    double m_width = 1.0;
    OdGeVector3d m_direction{0.0, 0.0, 1.0};
    OdGePoint3d m_target;
    double m_twist = 0.0;
    double m_lensLength = 50.0;
};
typedef OdSmartPtr<OdDbViewTableRecord> OdDbViewTableRecordPtr;
