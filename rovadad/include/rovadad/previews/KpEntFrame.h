// KpEntFrame: the preview of a rectangular range dragged from its first
// corner (the arrow command's range), and KpEntFrameJig, its drag.
// A preview class: registered while the module is loaded, never stored in
// a drawing.
#pragma once

#include "DbEntity.h"
#include "EdJig.h"
#include "GeExtents3d.h"
#include "GePoint3d.h"

class KpEntFrame : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpEntFrame);

public:
    KpEntFrame();
    ~KpEntFrame() override;

    OdGePoint3d corner1;            // the first corner
    OdGePoint3d corner2;            // the dragged corner
    OdGeExtents3d extents;          // empty until asked

    // The closed outline (x1,y1,z1) (x2,y1,z1) (x2,y2,z2) (x1,y2,z1) back to the first.
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
};

typedef OdSmartPtr<KpEntFrame> KpEntFramePtr;

// The extents of the four corners of the range from a to b.
OdGeExtents3d FrameExtents(const OdGePoint3d& a, const OdGePoint3d& b);

class KpEntFrameJig : public OdEdJig {
public:
    KpEntFrameJig(const OdGePoint3d& firstCorner, OdEdUIBase* ui);
    ~KpEntFrameJig() override;

    // Drags the range under "\n请确定框选范围<左键确定,右键取消>:": 0 when a
    // point was taken, -4 for anything else.
    int Run();
    // The extents of the range as last dragged.
    OdGeExtents3d FrameExtents() const;

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;

private:
    KpEntFramePtr m_entity;
    OdGePoint3d m_firstCorner;
    OdGePoint3d m_cursor;           // the last sample, in world coordinates
};
