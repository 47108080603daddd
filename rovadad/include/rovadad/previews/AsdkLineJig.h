// AsdkLineJig: the drag of the AsdkLine preview for one point of a palette
// annotation. The command sets the drag stage first; the sampler keeps the
// point it takes as the anchor point (stage 1) or the bend point (stages
// 0 and 3); the update moves the drag state's cursor, and the preview then
// draws the figure for it.
#pragma once

#include "EdJig.h"
#include "GePoint3d.h"
#include "GeVector3d.h"
#include "rovadad/previews/AsdkLine.h"

class AsdkLineJig : public OdEdJig {
public:
    AsdkLineJig(const OdGeVector3d& normal, OdEdUIBase* ui);
    ~AsdkLineJig() override;

    // Drags a new AsdkLine (with the drawing's defaults) under the prompt:
    // 1 when a point was taken, 2 when the user cancelled (Esc), 0 for any
    // other end (Enter, the right button, a keyword).
    int drag(const char* prompt);

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;

private:
    AsdkLinePtr m_entity;           // the preview being dragged
    OdGePoint3d m_point;            // the last point taken
    OdGePoint3d m_reserved;         // kept at the origin
    OdGeVector3d m_normal;          // the preview plane's normal
};
