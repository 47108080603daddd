// Unlocking the layers of selected entities and locking them again; see
// LayerLocks.h.
#include "scribe/drawing/LayerLocks.h"

#include "DbEntity.h"
#include "DbLayerTableRecord.h"
#include "scribe/drawing/ObjectAccess.h"

namespace {

// The layer must come in open for read; it is raised to write for the change and handed back open
// for read.
void SetLocked(OdDbLayerTableRecord* layer, bool locked) {
    layer->upgradeOpen();
    layer->setIsLocked(locked);
    layer->downgradeOpen();
}

}  // namespace

// Lists just the layers it unlocked, for RelockLayers to lock again later. With no entities the
// list is not even cleared.
void UnlockEntityLayers(OdDbObjectIdArray& unlocked, const OdDbObjectIdArray& entities) {
    if (entities.isEmpty()) return;
    unlocked.clear();
    for (const OdDbObjectId& id : entities) {
        OdDbEntityPtr entity = OpenForRead<OdDbEntity>(id);
        if (entity.isNull()) continue;
        const OdDbObjectId layerId = entity->layerId();
        entity.release();
        OdDbLayerTableRecordPtr layer = OpenForRead<OdDbLayerTableRecord>(layerId);
        // A second entity on the same layer finds it unlocked already, so the layer is listed
        // once.
        if (layer.isNull() || !layer->isLocked()) continue;
        unlocked.append(layerId);
        SetLocked(layer.get(), false);
    }
}

void RelockLayers(const OdDbObjectIdArray& layers) {
    for (const OdDbObjectId& id : layers) {
        OdDbLayerTableRecordPtr layer = OpenForRead<OdDbLayerTableRecord>(id);
        // A layer that has been locked again in the meantime is skipped.
        if (!layer.isNull() && !layer->isLocked()) SetLocked(layer.get(), true);
    }
}
