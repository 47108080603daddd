// The preview entity "xtlmove": the copies that the copy command would write.
#pragma once

#include "DbEntity.h"

namespace preview {

class xtlmove : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(xtlmove);

public:
    xtlmove();
    ~xtlmove() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
};

}  // namespace preview
