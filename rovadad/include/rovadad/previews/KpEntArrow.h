// KpEntArrow: the preview of the arrow annotation: the arrow blocks at the picked sites.
// A preview class: registered while the module is loaded, never stored in
// a drawing.
#pragma once

#include "DbEntity.h"

class KpEntArrow : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpEntArrow);

public:
    KpEntArrow();
    ~KpEntArrow() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
};

typedef OdSmartPtr<KpEntArrow> KpEntArrowPtr;
