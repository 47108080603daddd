// The plan devices, their tags and labels; see plan_device.h.
#include "lightsys/model/plan_device.h"

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbLayerTableRecord.h"
#include "DbText.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpXData.h"

// Recognises plan devices and their text labels by the extended data attached to them, and unlocks
// a layer for the length of a scope. A label carries a text that names its device;
// PlanDeviceOfLabel reads it and PlanLabelIndex groups label ids under it. The index is a
// snapshot: it is filled by the add calls and does not follow later changes in the drawing.
const char kBoxNumberApp[] = "配电箱编号";
const char kCircuitNumberApp[] = "回路编号";
const char kPhaseApp[] = "回路相序";
const char kPlanLabelApp[] = "平面标注";
const char kPlanDeviceApp[] = "平面设备";
const char kLabelLayerMeaning[] = "电气-照明系统-标注文字";

// All three data entries must be readable, whatever installation and height hold; the name and the
// block name then rule out switches, distribution boxes and PL5 blocks. A block record that cannot
// be opened counts as an empty name, so the entity still passes.
int IsPlanDevice(OdDbEntity* entity) {
    if (!entity || !entity->isKindOf(OdDbBlockReference::desc())) return 0;
    CString installation, height, name;
    if (KpXData::GetEntXData(installation, entity, "安装") != eOk) return 0;
    if (KpXData::GetEntXData(height, entity, "设备高") != eOk) return 0;
    if (KpXData::GetEntXData(name, entity, "名称") != eOk) return 0;
    if (name.Find("开关") >= 0 || name.Find("配电箱") >= 0) return 0;
    OdDbBlockReference* reference = static_cast<OdDbBlockReference*>(entity);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
    CString blockName = block.isNull() ? CString() : KpGlb::TransToCStr(block->getName());
    return blockName.Find("PL5") >= 0 ? 0 : 1;
}

int IsPlanDevice(OdDbObjectId id) {
    if (!id.isValid() || id.isErased()) return 0;
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    return IsPlanDevice(entity.get());
}

CString HandleText(OdDbObjectId id) {
    if (id.isNull()) return CString();
    return KpGlb::TransToCStr(id.getHandle().ascii());
}

// opened_ tells whether the layer record was found, relock_ whether this scope did the unlocking.
// A layer found unlocked is left so at the end, and an inner scope on the same layer does not lock
// it early.
LayerUnlockScope::LayerUnlockScope(OdDbObjectId layerId) : layer_(layerId) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layerId.openObject().get());
    if (layer.isNull()) return;
    opened_ = true;
    if (!layer->isLocked()) return;
    layer->upgradeOpen();
    layer->setIsLocked(false);
    relock_ = true;
}

LayerUnlockScope::~LayerUnlockScope() {
    if (!relock_) return;
    // The constructor's pointer closed the record when it went out of scope, so it is opened again
    // here for writing.
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layer_.openObject(OdDb::kForWrite).get());
    if (!layer.isNull()) layer->setIsLocked(true);
}

CString PlanDeviceOfLabel(OdDbEntity* entity) {
    CString device;
    if (!entity || !entity->isKindOf(OdDbText::desc())) return device;
    if (KpXData::GetEntXData(device, entity, kPlanDeviceApp) != eOk) device.Empty();
    return device;
}

void PlanLabelIndex::addIfLabel(const OdDbObjectId& id, OdDbEntity* entity) {
    CString device = PlanDeviceOfLabel(entity);
    if (device.IsEmpty()) return;
    // Ids are not compared with those already listed, so an entity added by two calls appears
    // twice.
    labels_[std::string(device.GetString())].append(id);
}

void PlanLabelIndex::addLabelsAmong(const OdDbObjectIdArray& ids) {
    for (const OdDbObjectId& id : ids) {
        if (!id.isValid() || id.isErased()) continue;
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        addIfLabel(id, entity.get());
    }
}

void PlanLabelIndex::addModelSpaceLabels(OdDbDatabase* database) {
    if (!database) return;
    OdDbBlockTableRecordPtr modelSpace = OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject().get());
    if (modelSpace.isNull()) return;
    for (OdDbObjectIteratorPtr it = modelSpace->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        addIfLabel(it->objectId(), entity.get());
    }
}

// Returns null instead of an empty list. The pointer leads into the index itself: forget() on the
// same device ends its life, and later add calls can lengthen the list behind it.
const OdDbObjectIdArray* PlanLabelIndex::labelsOf(const CString& deviceHandle) const {
    auto found = labels_.find(std::string(deviceHandle.GetString()));
    return found == labels_.end() || found->second.isEmpty() ? nullptr : &found->second;
}

void PlanLabelIndex::forget(const CString& deviceHandle) { labels_.erase(std::string(deviceHandle.GetString())); }
