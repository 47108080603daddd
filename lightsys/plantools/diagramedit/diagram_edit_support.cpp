// The shared pieces of the diagram-editing commands; see
// diagram_edit_support.h.
#include "diagram_edit_support.h"

#include "DbEntity.h"
#include "KpEnt.h"
#include "lightsys/common/diagram_xdata.h"
#include "lightsys/common/drawing_support.h"
#include "lightsys/model/LsDiagramLayout.h"

const char kLsPaletteClosed[] = "\n对话框已关闭!";
const char kLsNothingPicked[] = "\n请选择配电箱回路!";

OdGeExtents3d LsBox(double minX, double minY, double maxX, double maxY) {
    return OdGeExtents3d(OdGePoint3d(minX, minY, 0.0), OdGePoint3d(maxX, maxY, 0.0));
}

OdDbObjectIdArray LsCircuitsIn(LsDiagramLayout& layout, const OdGeExtents3d& box, const OdDbObjectIdArray& placed) {
    OdDbObjectIdArray found;
    layout.CollectCircuitEntities(found, box);
    RemoveIds(found, placed);
    return found;
}

void DiagramEntitiesOfRole(OdDbObjectIdArray& ids, const CString& stamp, const CString& boxNumber, const char* role,
                           OdDbDatabase* db) {
    ids.clear();
    if (stamp.IsEmpty() || boxNumber.IsEmpty() || !db) return;
    CStringArray applications, values;
    applications.Add(kLsStampKey), values.Add(stamp);
    applications.Add(kLsNumberKey), values.Add(boxNumber);
    applications.Add(kLsTypeKey), values.Add(role);
    KpEnt::GetEntIds(ids, applications, values, CString("AcDbEntity"), db);
}

sds_resbuf* CircuitSelectionFilter() { return sds_buildlist(-3, 1001, kLsTypeKey, 1000, kLsTypeCircuit, 0); }

void LsShowEntity(const OdDbObjectId& id) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull()) return;
    sds_name name;
    if (GetObjectSdsName(entity.get(), name) != RTNORM) return;
    sds_entupd(name);
    sds_redraw(name, 1);
}

LsUnlockedLayers::LsUnlockedLayers(OdDbDatabase* db) : unlocked_(UnlockAllLayers(layers_, wasLocked_, db) == 1) {}

LsUnlockedLayers::~LsUnlockedLayers() {
    if (unlocked_) RestoreLayerLocks(layers_, wasLocked_);
}
