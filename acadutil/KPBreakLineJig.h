// The drag of a break line (KPLineOperate): KPBreakLineJig acquires the
// end point and moves the cursor of its preview, KPBreakLinePreview, which
// shows the line from the foot on the picked curve to the cursor. The
// preview is never added to a drawing.
//
// The sampler compares each point with one previous point that every
// break-line drag of the library shares: a sample on the spot of the last
// one reports "no change", and a cancel or an empty answer there is a
// cancel.
#pragma once

#include "AcadAll.h"
#include "EdJig.h"
#include "KPLineOperate.h"

#include "acadutil_export.h"

class ACADUTIL_API KPBreakLinePreview : public AcDbEntity {
public:
    KPBreakLinePreview() = default;
    ~KPBreakLinePreview() override;

    AcGePoint3d cursorPoint;   // set by the jig's update
    // Initially the pick point; each drawing puts the foot it found here.
    mutable AcGePoint3d footPoint;
    AcGePoint3d a, b;          // as in KPLineOperate::Curve
    AcGePoint3d centre;
    double radius = 0.0;
    int mode = 0;
    unsigned short colour = 0;

    // The line from the foot to the cursor in the curve's colour; false,
    // with nothing drawn, when the cursor's radius misses an arc or does
    // not cross a circle twice.
    bool worldDraw(AcGiWorldDraw* worldDraw) const override;
};

class ACADUTIL_API KPBreakLineJig : public AcEdJig {
public:
    KPBreakLineJig(const AcGePoint3d& pick, const KPLineOperate::Curve& curve);
    ~KPBreakLineJig() override;

    // Makes the preview at the first drag, shows the prompt and runs the
    // drag: true when it ended with a point.
    bool dragPoint();
    // The point acquired last.
    const AcGePoint3d& point() const { return m_point; }

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

private:
    OdSmartPtr<KPBreakLinePreview> m_preview;  // none until the first drag
    AcGePoint3d m_point;
    AcGePoint3d m_pick;
    KPLineOperate::Curve m_curve;
};
