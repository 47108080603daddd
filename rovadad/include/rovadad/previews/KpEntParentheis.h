// KpEntParentheis: the preview of the brace annotation (the class name is KpEntParentheis).
// A preview class: registered while the module is loaded, never stored in
// a drawing.
#pragma once

#include "DbEntity.h"

class KpEntParentheis : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpEntParentheis);

public:
    KpEntParentheis();
    ~KpEntParentheis() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
};

typedef OdSmartPtr<KpEntParentheis> KpEntParentheisPtr;
