// CAsdkVerticBreakLine: the preview of the break-line drag - the line from
// the curve being broken, at right angles to it, to the cursor. It is
// registered when the library loads and never stored in a drawing;
// CAsdkVerticBreakLineJig drags it for KpLineOperate.
#pragma once

#include "DbEntity.h"
#include "GePoint3d.h"

#include "cadutil_export.h"

class CADUTIL_API CAsdkVerticBreakLine : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(CAsdkVerticBreakLine);

public:
    CAsdkVerticBreakLine();
    ~CAsdkVerticBreakLine() override;

    // The curve broken: a line's (or straight segment's) start and end, or
    // an arc's centre, radius and start and end angles (in the x of start
    // and end), or a circle's centre and radius; kind 1, 2 or 3.
    void setCurve(const OdGePoint3d& start, const OdGePoint3d& end, const OdGePoint3d& centre, double radius,
                  int kind);
    void setColour(OdUInt16 colour) { m_colour = colour; }
    void setFootPoint(const OdGePoint3d& foot) { m_footPoint = foot; }
    void setCursorPoint(const OdGePoint3d& cursor) { m_cursorPoint = cursor; }
    const OdGePoint3d& cursorPoint() const { return m_cursorPoint; }
    // Where the last drawing put the line's start on the curve.
    const OdGePoint3d& footPoint() const { return m_footPoint; }

    // The line from the foot on the curve to the cursor, in the picked
    // curve's colour; nothing when the cursor's radius misses an arc or
    // does not cross a circle twice.
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;

private:
    OdGePoint3d m_cursorPoint;      // where the cursor is
    mutable OdGePoint3d m_footPoint;  // the cursor's foot on the curve, as last drawn
    OdGePoint3d m_start;            // start of the curve broken
    OdGePoint3d m_end;              // its end
    OdGePoint3d m_centre;           // centre of an arc or circle
    double m_radius = 0.0;          // radius of an arc or circle
    int m_kind = 0;                 // 1 line or straight segment, 2 arc, 3 circle
    OdUInt16 m_colour = 0;          // the picked curve's colour index
};

typedef OdSmartPtr<CAsdkVerticBreakLine> CAsdkVerticBreakLinePtr;
