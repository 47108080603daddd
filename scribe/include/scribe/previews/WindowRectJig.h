// The drag of a rectangular window from a fixed first corner: the preview
// is a closed rectangle of four vertices from the first corner to the
// cursor, never added to the drawing. After a picked point the corners are
// brought into one layout: corner 1 upper left, corner 2 lower right,
// corner B lower left, corner D upper right.
#pragma once

#include "DbPolyline.h"
#include "EdJig.h"
#include "GePoint3d.h"

class WindowRectJig : public OdEdJig {
public:
    WindowRectJig(OdGePoint3d corner1, OdGePoint3d corner2, OdEdUIBase* ui);

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;

    // The drag, with no prompt of its own; its status. A picked point
    // brings the corners into their layout.
    DragStatus Run();
    void NormalizeCorners();

    OdGePoint3d Corner1() const { return m_corner1; }
    OdGePoint3d CornerB() const { return m_cornerB; }
    OdGePoint3d Corner2() const { return m_corner2; }
    OdGePoint3d CornerD() const { return m_cornerD; }
    OdGePoint3d Centre() const { return m_centre; }

private:
    void DeriveCorners();

    OdGePoint3d m_corner1;     // the fixed corner
    OdGePoint3d m_cornerB;     // (x1, y2)
    OdGePoint3d m_corner2;     // the moving corner
    OdGePoint3d m_cornerD;     // (x2, y1)
    OdGePoint3d m_centre;
    OdDbPolylinePtr m_rectangle;   // the preview, from Run on
};
