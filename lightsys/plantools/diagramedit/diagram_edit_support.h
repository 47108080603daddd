// What the diagram-editing commands share beyond the layout record: their
// messages, the boxes they search and the circuits found in them, the lookup of a diagram's entities by
// role, the pick filter for circuit entities, and the scope in which every
// layer is unlocked while a diagram is changed.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GeExtents3d.h"
#include "OdArray.h"
#include "sds.h"

class LsDiagramLayout;

extern const char kLsPaletteClosed[];   // "\n对话框已关闭!"
extern const char kLsNothingPicked[];   // "\n请选择配电箱回路!"

// Unbounded across the circuits, as the bands reach.
const double kLsUnbounded = 999999.0;
// What two computations of one place on the bus may differ by.
const double kLsRounding = 1e-6;

// The box between two corners given by their coordinates.
OdGeExtents3d LsBox(double minX, double minY, double maxX, double maxY);

// The layout's circuit entities in the box, without those already placed
// (the copies a drag has just put down).
OdDbObjectIdArray LsCircuitsIn(LsDiagramLayout& layout, const OdGeExtents3d& box, const OdDbObjectIdArray& placed);

// The model-space entities with the diagram's stamp and box number and the
// role (类型); none when the stamp or the number is empty.
void DiagramEntitiesOfRole(OdDbObjectIdArray& ids, const CString& stamp, const CString& boxNumber, const char* role,
                           OdDbDatabase* db);

// The selection filter of the circuits' entities (类型 回路), as the host
// takes it; the caller frees it with sds_relrb.
sds_resbuf* CircuitSelectionFilter();

// Hands a changed or new entity to the host to be shown.
void LsShowEntity(const OdDbObjectId& id);

// Every layer of the drawing unlocked while the object lives; exactly those
// that were locked are locked again when it goes.
class LsUnlockedLayers {
public:
    explicit LsUnlockedLayers(OdDbDatabase* db);
    ~LsUnlockedLayers();
    LsUnlockedLayers(const LsUnlockedLayers&) = delete;
    LsUnlockedLayers& operator=(const LsUnlockedLayers&) = delete;

private:
    OdDbObjectIdArray layers_;
    CArray<int, int> wasLocked_;
    bool unlocked_;
};
