// AsdkCDim: the preview, and the builder, of the site-plan base point and coordinate annotations.
// A preview class: registered while the module is loaded, never stored in
// a drawing.
#pragma once

#include "DbEntity.h"

class AsdkCDim : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(AsdkCDim);

public:
    AsdkCDim();
    ~AsdkCDim() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
};

typedef OdSmartPtr<AsdkCDim> AsdkCDimPtr;
