// KpEntZdfztk: the preview of automatic frame placement - the dragged
// range and, over it, the outline of the library frame that fits it,
// drawn so that the two read apart where they differ. Registered when the
// module loads ("ZDFZTK"), never saved.
#pragma once

#include <afx.h>

#include "DbEntity.h"
#include "GePoint3d.h"

class KpEntZdfztk : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpEntZdfztk);

public:
    KpEntZdfztk();
    ~KpEntZdfztk() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;

    OdGePoint3d corner1;        // the first picked corner
    OdGePoint3d corner2;        // the cursor's corner
    CString framePath;          // the frame chosen for the range, "" before the first choice
    double frameWidth = 0;      // the chosen frame's width times the scale ratio
    double frameHeight = 0;     // and its height
};
typedef OdSmartPtr<KpEntZdfztk> KpEntZdfztkPtr;
