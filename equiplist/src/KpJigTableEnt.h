// KpJigTableEnt: the preview of a material table while it is dragged into
// place - the table's block definition drawn at the cursor, in colour 2,
// at the insertion scale. A table of more entities than the preview draws
// (kPreviewEntities) shows its first ones - the first pages - and the
// outline of the whole table, each where the placed table will have it:
// the drag records what it draws at every move of the cursor.
// Registered when the library loads, never added to a drawing: the drag
// holds it.
#pragma once

#include "DbEntity.h"
#include "GeExtents3d.h"
#include "GePoint3d.h"

// The most entities of the table block a preview draws.
const int kPreviewEntities = 2000;

class KpJigTableEnt : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpJigTableEnt);

public:
    KpJigTableEnt();
    ~KpJigTableEnt() override;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;

    OdGePoint3d firstPoint;    // where the placement started
    OdGePoint3d position;      // the point under the cursor
    double scale = 1.0;        // the insertion scale on all three axes
    OdDbObjectId blockId;      // the table block shown
    OdGeExtents3d outline;     // the box of the block's contents, in its own coordinates; drawn when valid
    OdDbObjectId lineLayerId;  // the caller's layers, kept with the preview
    OdDbObjectId textLayerId;
};
typedef OdSmartPtr<KpJigTableEnt> KpJigTableEntPtr;

// The class record's registration at the library's load and its removal:
// a failure is reported on the standard error, since neither may end the
// process that loads the library.
void RegisterTableJigClass();
void RemoveTableJigClass();
