// OdDbViewportTableRecord: a tiled viewport ("*Active" is the one shown):
// its window on the screen and the view it shows.
#pragma once

#include "DbSymbolTableRecord.h"
#include "GePoint3d.h"

// Joins a rectangle, given by two corners, to a view given by centre, height, aspect, direction
// and target. The view's width is worked out from height and aspect on each call.
class OdDbViewportTableRecord : public OdDbSymbolTableRecord {
    ODDB_DECLARE_MEMBERS(OdDbViewportTableRecord);

public:
    OdDbViewportTableRecord() = default;

    OdGePoint2d centerPoint() const { return m_center; }
    void setCenterPoint(const OdGePoint2d& center);
    double height() const { return m_height; }
    void setHeight(double height);
    // With the defaults this gives 1000.0 * 1.34 = 1340.0. A change of m_height alone changes the
    // width too, and a zero height gives zero width whatever the aspect.
    double width() const { return m_height * m_aspect; }
    // No field holds a width, so one set here can last only through m_height and m_aspect.
    void setWidth(double width);
    OdGeVector3d viewDirection() const { return m_direction; }
    void setViewDirection(const OdGeVector3d& direction);
    OdGePoint3d target() const { return m_target; }
    void setTarget(const OdGePoint3d& target);
    OdGePoint2d lowerLeftCorner() const { return m_lowerLeft; }
    void setLowerLeftCorner(const OdGePoint2d& p);
    OdGePoint2d upperRightCorner() const { return m_upperRight; }
    void setUpperRightCorner(const OdGePoint2d& p);

    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

private:
    OdGePoint2d m_center;
    double m_height = 1000.0;
    double m_aspect = 1.34;
    OdGeVector3d m_direction{0.0, 0.0, 1.0};
    OdGePoint3d m_target;
    OdGePoint2d m_lowerLeft{0.0, 0.0};
    OdGePoint2d m_upperRight{1.0, 1.0};
};
typedef OdSmartPtr<OdDbViewportTableRecord> OdDbViewportTableRecordPtr;
