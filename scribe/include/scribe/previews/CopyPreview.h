// The preview entity "xtlmove": the copies that one placement of the copy
// (QMX_HZ_FZ) would write, each selected TEXT and MTEXT drawn moved to
// every copy's place in its own colour, layer and linetype. It reads the
// increment dialog at every draw; with the dialog closed, or neither 间距
// nor 数量 ticked, it draws nothing.
#pragma once

#include "DbEntity.h"
#include "DbObjectId.h"
#include "GePoint3d.h"

namespace preview {

class xtlmove : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(xtlmove);

public:
    xtlmove();
    ~xtlmove() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;

    OdGePoint3d basePoint;
    OdGePoint3d placementPoint;     // the cursor
    OdDbObjectIdArray copiedTexts;  // the selected texts
};

typedef OdSmartPtr<xtlmove> xtlmovePtr;

}  // namespace preview
