// The preview entity "KpEntFindText": the copies that one placement of the
// increment copy (QMX_HZ_DZ) would write, the counting part stepping on
// from copy to copy, and the part's outline on the source text in red.
// It reads the increment dialog at every draw; with the dialog closed, or
// neither 间距 nor 数量 ticked, it draws nothing.
#pragma once

#include <afx.h>

#include "DbEntity.h"
#include "DbObjectId.h"
#include "GePoint3d.h"

namespace preview {

class KpEntFindText : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpEntFindText);

public:
    KpEntFindText();
    ~KpEntFindText() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;

    OdDbObjectId sourceText;      // the picked TEXT
    int kind = 0;                 // the IncrementKind of the counting part
    CString prefix;               // the text before the part
    CString part;                 // the part as the next copy starts from it
    CString suffix;               // the text after the part
    OdGePoint3d outline[4];       // the part's box on the source
    OdGePoint3d basePoint;        // the source's position
    OdGePoint3d dragPoint;        // the cursor
};

typedef OdSmartPtr<KpEntFindText> KpEntFindTextPtr;

}  // namespace preview
