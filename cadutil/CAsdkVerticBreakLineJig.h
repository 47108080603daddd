// CAsdkVerticBreakLineJig: the drag of a break line. It acquires the end
// point and moves the preview's cursor to it at every sample, so that the
// preview shows the line from the picked curve to the cursor.
//
// The sampler compares each point with one previous point that every
// break-line drag of the process shares: a sample on the spot of the last
// one reports "no change", and a cancel or an empty answer there is a
// cancel.
#pragma once

#include "CAsdkVerticBreakLine.h"
#include "EdJig.h"

#include "cadutil_export.h"

class CADUTIL_API CAsdkVerticBreakLineJig : public OdEdJig {
public:
    // The curve as CAsdkVerticBreakLine::setCurve takes it; foot is where
    // the curve was picked.
    CAsdkVerticBreakLineJig(OdEdUIBase* ui, const OdGePoint3d& foot, const OdGePoint3d& start,
                            const OdGePoint3d& end, const OdGePoint3d& centre, double radius, int kind,
                            OdUInt16 colour);
    ~CAsdkVerticBreakLineJig() override;

    // Makes the preview, shows the prompt and runs the drag to its end;
    // the drag's status (0 when a point was given).
    DragStatus runDrag();

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;

    // The last point acquired.
    const OdGePoint3d& point() const { return m_point; }

private:
    CAsdkVerticBreakLinePtr m_entity;  // the preview; null until the drag starts
    OdGePoint3d m_point;               // the current point; the origin at first
    OdGePoint3d m_footPoint;           // where the curve was picked
    OdGePoint3d m_start;               // the curve, as the preview takes it
    OdGePoint3d m_end;
    OdGePoint3d m_centre;
    double m_radius;
    int m_kind;
    OdUInt16 m_colour;                 // the picked curve's colour index
};
