// CAsdkVerticBreakLine: the preview of the break-line drag - the break
// symbol at the cursor on the line being broken. It is registered when the
// library loads and never stored in a drawing. Its drawing and its jig
// come with KpLineOperate.
#pragma once

#include "DbEntity.h"
#include "GePoint3d.h"

#include "cadutil_export.h"

class CADUTIL_API CAsdkVerticBreakLine : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(CAsdkVerticBreakLine);

public:
    CAsdkVerticBreakLine();
    ~CAsdkVerticBreakLine() override;

private:
    OdGePoint3d m_cursorPoint;      // where the cursor is
    OdGePoint3d m_footPoint;        // the cursor's foot on the line
    OdGePoint3d m_start;            // start of the curve broken
    OdGePoint3d m_end;              // its end
    OdGePoint3d m_centre;           // centre of an arc or circle
    double m_radius = 0.0;          // radius of an arc or circle
    int m_kind = 0;                 // 1 line or straight segment, 2 arc, 3 circle
    OdUInt16 m_colour = 0;          // the picked curve's colour index
};

typedef OdSmartPtr<CAsdkVerticBreakLine> CAsdkVerticBreakLinePtr;
