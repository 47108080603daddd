// AsdkLine: the preview of the palette kinds (elevation marks, leaders,
// underline and circle annotations, section symbols). It has nothing of its
// own: every instance draws, for the kind that was started last, the figure
// that AnnotationDragState and the palette describe for the cursor, and
// leaves the figure's points in the drag state for the kind's builder.
//
// A preview class: registered while the module is loaded, never stored in
// a drawing.
#pragma once

#include "DbEntity.h"
#include "GePoint3d.h"

class AsdkLine : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(AsdkLine);

public:
    // At the origin (the class record's pseudo-constructor).
    AsdkLine();
    // At a point: the drag state's normal becomes (0, 0, 1), its cursor the point.
    explicit AsdkLine(const OdGePoint3d& point);
    ~AsdkLine() override;

    // No drawable flags of its own.
    OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;
    // The figure of the active kind; false when the drawing ended early (the
    // palette gone, an elevation that is not a number).
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
};

typedef OdSmartPtr<AsdkLine> AsdkLinePtr;
