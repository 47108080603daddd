// The preview entity "KpEntFindText": the copies that the increment copy would write.
#pragma once

#include "DbEntity.h"

namespace preview {

class KpEntFindText : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpEntFindText);

public:
    KpEntFindText();
    ~KpEntFindText() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
};

}  // namespace preview
