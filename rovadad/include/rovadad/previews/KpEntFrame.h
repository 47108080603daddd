// KpEntFrame: the preview of a rectangular range dragged from its first corner.
// A preview class: registered while the module is loaded, never stored in
// a drawing.
#pragma once

#include "DbEntity.h"

class KpEntFrame : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpEntFrame);

public:
    KpEntFrame();
    ~KpEntFrame() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
};

typedef OdSmartPtr<KpEntFrame> KpEntFramePtr;
