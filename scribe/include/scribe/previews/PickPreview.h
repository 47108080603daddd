// The preview entity "pick": an entity moved and transformed, drawn through the shared preview drawing.
#pragma once

#include "DbEntity.h"

namespace preview {

class pick : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(pick);

public:
    pick();
    ~pick() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
};

}  // namespace preview
