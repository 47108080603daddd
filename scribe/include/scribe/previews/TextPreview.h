// The preview entity "text": the texts that the running placement would
// write, drawn at the cursor. It holds no text of its own: at every draw it
// reads the placement mode, the dialogs and the text parameters afresh
// and draws one temporary text per line through the preview drawing.
#pragma once

#include "DbEntity.h"
#include "GePoint3d.h"

namespace preview {

class text : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(text);

public:
    text();
    ~text() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;

    OdGePoint3d startPoint;       // the first point of a dynamic placement, else the origin
    OdGePoint3d placementPoint;   // the point under the cursor
};

typedef OdSmartPtr<text> textPtr;

}  // namespace preview
