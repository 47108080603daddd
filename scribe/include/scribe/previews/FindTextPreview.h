// The preview entity "findtext": a text found, drawn moved and transformed.
#pragma once

#include "DbEntity.h"

namespace preview {

class findtext : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(findtext);

public:
    findtext();
    ~findtext() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
};

}  // namespace preview
