// The preview entity "text": the texts that the placement commands would write, at the cursor.
#pragma once

#include "DbEntity.h"

namespace preview {

class text : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(text);

public:
    text();
    ~text() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
};

}  // namespace preview
