// What the plan tools read and write on a floor plan's devices and labels.
//
// A plan device is a block reference that carries the one-string XData
// "安装", "设备高" and "名称" (written by the block libraries, not by the
// suite), whose name holds neither "开关" nor "配电箱" (switches and boxes
// are not on a circuit) and whose block's name holds no "PL5". The plan
// tools tag it with "配电箱编号", "回路编号" and "回路相序" and link it to
// its plan label: "平面标注" on the device holds the label's handle, and
// "平面设备" on the label (a single-line text) the device's handle, both
// as the drawing library's hexadecimal text of the handle.
//
// The commands that change many devices at once look labels up through a
// PlanLabelIndex, built with one pass over the selection or over model
// space, rather than searching model space once per device.
#pragma once

#include <afx.h>

#include <string>
#include <unordered_map>

#include "DbDatabase.h"
#include "DbEntity.h"
#include "DbObjectId.h"
#include "OdArray.h"

extern const char kBoxNumberApp[];       // "配电箱编号"
extern const char kCircuitNumberApp[];   // "回路编号"
extern const char kPhaseApp[];           // "回路相序"
extern const char kPlanLabelApp[];       // "平面标注": on a device, its label's handle
extern const char kPlanDeviceApp[];      // "平面设备": on a label, its device's handle
extern const char kLabelLayerMeaning[];  // "电气-照明系统-标注文字"

// 1 when the entity is a plan device (see above), else 0.
int IsPlanDevice(OdDbEntity* entity);
int IsPlanDevice(OdDbObjectId id);

// The hexadecimal text of the object's handle; empty for a null id.
CString HandleText(OdDbObjectId id);

// While it lives, the layer it was given is unlocked when it was locked;
// the lock comes back when it ends. A layer that cannot be opened gives a
// scope that is not open().
class LayerUnlockScope {
public:
    explicit LayerUnlockScope(OdDbObjectId layerId);
    ~LayerUnlockScope();
    LayerUnlockScope(const LayerUnlockScope&) = delete;
    LayerUnlockScope& operator=(const LayerUnlockScope&) = delete;

    bool open() const { return opened_; }
    bool wasLocked() const { return relock_; }

private:
    OdDbObjectId layer_;
    bool opened_ = false;
    bool relock_ = false;
};

// The plan labels (texts carrying "平面设备") by the handle text of their
// device.
class PlanLabelIndex {
public:
    // The labels among the ids; null, erased and other ids are passed over.
    void addLabelsAmong(const OdDbObjectIdArray& ids);
    // Every label of model space.
    void addModelSpaceLabels(OdDbDatabase* database);
    // The labels of the device's handle text (compared as written), in the
    // order they were found; null when there are none.
    const OdDbObjectIdArray* labelsOf(const CString& deviceHandle) const;
    // Forgets the labels of that handle (once they are erased).
    void forget(const CString& deviceHandle);

private:
    void addIfLabel(const OdDbObjectId& id, OdDbEntity* entity);
    std::unordered_map<std::string, OdDbObjectIdArray> labels_;
};

// The text of "平面设备" on a text entity, empty when it is no label.
CString PlanDeviceOfLabel(OdDbEntity* entity);
