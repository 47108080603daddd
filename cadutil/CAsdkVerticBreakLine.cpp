// CAsdkVerticBreakLine: the class record, the initial state and the
// drawing of the break-line preview.
#include "CAsdkVerticBreakLine.h"

#include "GiWorldDraw.h"
#include "break_line_foot.h"
#include "odre.h"

// Draws the line from a picked curve to the cursor: the setters only store values, and worldDraw
// works the foot out again from them at every draw, so setCurve has to come before the first one.
ODRX_DEFINE_MEMBERS(CAsdkVerticBreakLine, OdDbEntity, 23, 0, 1023, OdString("CAsdkVerticBreakLine"),
                    OdString("CAsdkVerticBreakLine"))

CAsdkVerticBreakLine::CAsdkVerticBreakLine() { odreRegisterDynamicObject(this, 1); }

CAsdkVerticBreakLine::~CAsdkVerticBreakLine() = default;

void CAsdkVerticBreakLine::setCurve(const OdGePoint3d& start, const OdGePoint3d& end, const OdGePoint3d& centre,
                                    double radius, int kind) {
    m_start = start;
    m_end = end;
    m_centre = centre;
    m_radius = radius;
    m_kind = kind;
}

bool CAsdkVerticBreakLine::worldDraw(OdGiWorldDraw* worldDraw) const {
    worldDraw->subEntityTraits().setColor(m_colour);
    OdGePoint3d foot;
    // With no foot for this cursor position nothing is drawn, and m_footPoint keeps the one from
    // the last draw that found it.
    if (!cadutil::breakLineFoot(foot, m_cursorPoint, m_start, m_end, m_centre, m_radius, m_kind)) return true;
    m_footPoint = foot;
    OdGePoint3d points[2] = {foot, m_cursorPoint};
    worldDraw->geometry().polyline(2, points);
    return true;
}
