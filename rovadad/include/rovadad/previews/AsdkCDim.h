// AsdkCDim: the preview, and the builder, of the site-plan annotations: a
// base point (mode 1: a cross, a circle and the base's real coordinates) or
// a coordinate annotation (mode 0: a cross and the point's real
// coordinates in metres). Drawn with a world draw it is the preview of the
// AsdkCDimJig drag; drawn with none, after the drag, it builds the same
// figure in model space, tags it "Plan" and, for a base point, re-bases the
// drawing's coordinate texts and stores the new base.
//
// A preview class: registered while the module is loaded, never stored in
// a drawing.
#pragma once

#include <afx.h>

#include "DbEntity.h"
#include "GePoint3d.h"
#include "GeVector3d.h"
#include "GiTextStyle.h"

class AsdkCDim : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(AsdkCDim);

public:
    AsdkCDim();
    ~AsdkCDim() override;

    // The annotation to show: normal, mode (1 base point, 0 coordinate),
    // position and base text, with the new base pair (the base point in the
    // drawing and its real coordinates in millimetres); the text style is
    // looked up again.
    void set(const OdGeVector3d& normal, int mode, const OdGePoint3d& position, const CString& baseText,
             const OdGePoint3d& basePoint, const OdGePoint3d& realCoordinates);
    void setPosition(const OdGePoint3d& position) { m_position = position; }
    const OdGePoint3d& position() const { return m_position; }
    int mode() const { return m_mode; }

    // With a world draw: the preview. With none: the annotation built.
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;

private:
    OdGeVector3d m_normal{0, 0, 1};
    int m_mode = 0;                 // 1 base point, 0 coordinate
    OdGePoint3d m_position;         // the annotated point
    CString m_baseText;             // base-point mode: the typed coordinates in parentheses
};

typedef OdSmartPtr<AsdkCDim> AsdkCDimPtr;

// What the site-plan annotations keep for the module: the new base pair
// (copied in by the jig's update), the id of "CoordTextStyle" (null until
// looked up) and its drawing style.
struct SitePlanDragState {
    OdGePoint3d basePoint;          // B: the base point in the drawing
    OdGePoint3d realCoordinates;    // Q: its real coordinates, millimetres
    OdDbObjectId textStyleId;       // "CoordTextStyle"
    OdGiTextStyle textStyle;
};
SitePlanDragState& SitePlanState();

// Finds or makes "CoordTextStyle" in the current drawing and caches it:
// done before a drag, so that the preview never writes to the drawing.
void ResolveCoordinateTextStyle();
