// The annotation layer switch; see AnnotationPaths.h.
#include "rovadad/module/AnnotationPaths.h"

#include "DbLayerTableRecord.h"
#include "KpLayerSetup.h"
#include "odre.h"

// Locks (1) or unlocks (0) the layer that KpLayerSetup finds for a meaning. It returns 1 only when
// the lock state really changed; a missing database, an unusable layer, a state already right or
// another lock value gives 0.
int AnnotationPaths::SetLayerLock(CString meaning, int lock) {
    OdDbDatabase* db = odreGetDatabase();
    if (meaning.IsEmpty() || !db) return 0;
    const OdDbObjectId layerId = KpLayerSetup::GetLayerId(rootPath, meaning, "", "", db, 1);
    if (layerId.isNull() || !layerId.isValid() || layerId.isErased()) return 0;
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layerId.openObject(OdDb::kForWrite).get());
    if (layer.isNull()) return 0;
    if (lock == 1 && !layer->isLocked()) {
        layer->setIsLocked(true);
        return 1;
    }
    if (lock == 0 && layer->isLocked()) {
        layer->setIsLocked(false);
        return 1;
    }
    return 0;
}
