// The sub-commands that complete the allocation: clearing the tags of plan
// devices with their labels, taking tagged circuits over into the
// palette's lists, framing the current box's devices, and erasing plan
// labels. Labels are found through one index of model space per command,
// not a search of model space per device. See allocation_commands.h.
#include <set>
#include <string>

#include "DbBlockReference.h"
#include "DbDatabase.h"
#include "DbLayerTable.h"
#include "KpEnt.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "KpLayerSetup.h"
#include "KpXData.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/plan_device.h"
#include "lightsys/plantools/KpDlgLumqEHlfp.h"
#include "lightsys/plantools/allocation_commands.h"
#include "odre.h"
#include "sds.h"

namespace {

const char kPaletteClosed[] = "\n对话框已关闭，命令结束!";

// The common start of the commands that select: the palette must be open,
// it hides while the engineer selects, and it must still be open after.
// The palette, or null (with the message printed) when it is gone.
KpDlgLumqEHlfp* selectWithPalette(OdDbObjectIdArray& selected, const char* prompt, int& count) {
    KpDlgLumqEHlfp* palette = KpDlgLumqEHlfp::Current();
    if (!palette) {
        sds_printf(kPaletteClosed);
        return nullptr;
    }
    palette->ShowWindow(SW_HIDE);
    count = KpGlb::SelectObjects(selected, prompt);
    palette = KpDlgLumqEHlfp::Current();
    if (!palette) sds_printf(kPaletteClosed);
    return palette;
}

// The layer the standard names for plan labels, as the drawing holds it;
// null when the standard names none or the drawing lacks it.
OdDbObjectId labelLayerOfDrawing(OdDbDatabase* db) {
    CString name;
    if (!db || !KpLayerSetup::GetLayerName(name, lightsysGlobals.rootPath, kLabelLayerMeaning, "", "") ||
        name.IsEmpty())
        return OdDbObjectId();
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
    if (layers.isNull()) return OdDbObjectId();
    return layers->getAt(KpGlb::TransToOdStr(name));
}

bool usable(const OdDbObjectId& id) { return !id.isNull() && id.isValid() && !id.isErased(); }

// The selected plan labels erased; the handles of their devices noted
// (upper-cased, as the handles are compared without regard to case).
void eraseSelectedLabels(const OdDbObjectIdArray& selected, std::set<std::string>& notedDevices) {
    for (const OdDbObjectId& id : selected) {
        if (!usable(id)) continue;
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        CString device = PlanDeviceOfLabel(entity.get());
        if (device.IsEmpty()) continue;
        entity.release();
        device.MakeUpper();
        notedDevices.insert(std::string(device.GetString()));
        KpEnt::DeleteEnt(id);
    }
}

// The labels that name a device, found anywhere in model space.
class ModelSpaceLabels {
public:
    explicit ModelSpaceLabels(OdDbDatabase* db) : db_(db) {}
    void eraseLabelsOf(const CString& deviceHandle) {
        if (!indexed_) {
            index_.addModelSpaceLabels(db_);
            indexed_ = true;
        }
        if (const OdDbObjectIdArray* labels = index_.labelsOf(deviceHandle)) {
            for (const OdDbObjectId& label : *labels)
                if (usable(label)) KpEnt::DeleteEnt(label);
            index_.forget(deviceHandle);
        }
    }

private:
    OdDbDatabase* db_;
    bool indexed_ = false;
    PlanLabelIndex index_;
};

// Calls work(id, handle) for every selected plan device, each on its layer
// unlocked for the time of its work; stops at a device whose layer cannot
// be opened.
template <typename Work>
void forEachPlanDevice(const OdDbObjectIdArray& selected, Work work) {
    for (const OdDbObjectId& id : selected) {
        if (!usable(id)) continue;
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        if (entity.isNull() || !entity->isKindOf(OdDbBlockReference::desc())) continue;
        LayerUnlockScope layer(entity->layerId());
        if (!layer.open()) return;
        if (!IsPlanDevice(entity.get())) continue;
        entity.release();
        work(id, HandleText(id));
    }
}

bool noted(const std::set<std::string>& devices, CString handle) {
    handle.MakeUpper();
    return devices.count(std::string(handle.GetString())) != 0;
}

}  // namespace

void Lumq_Hlfp_DelHlfz() {
    OdDbObjectIdArray selected;
    int count = 0;
    KpDlgLumqEHlfp* palette = selectWithPalette(selected, "\n请选择清除赋值的设备<右键确认>：", count);
    if (!palette) return;
    if (count == 0) {
        sds_printf("\n没有找到设备!");
        palette->ShowWindow(SW_SHOW);
        return;
    }
    OdDbDatabase* db = odreGetDatabase();
    const OdDbObjectId labelLayer = labelLayerOfDrawing(db);
    if (labelLayer.isNull()) {
        sds_printf("\n提取图层名称失败，命令结束!");
        palette->ShowWindow(SW_SHOW);
        return;
    }
    {
        // Unlocked for every label erased here, those found through their
        // devices as well as those selected.
        LayerUnlockScope labelLayerUnlocked(labelLayer);
        std::set<std::string> notedDevices;
        eraseSelectedLabels(selected, notedDevices);
        ModelSpaceLabels labels(db);
        forEachPlanDevice(selected, [&](const OdDbObjectId& device, const CString& handle) {
            if (!noted(notedDevices, handle)) labels.eraseLabelsOf(handle);
            KpXData::SetEntXData(device, kBoxNumberApp, "");
            KpXData::SetEntXData(device, kCircuitNumberApp, "");
            KpXData::SetEntXData(device, kPhaseApp, "");
        });
    }
    palette->ShowWindow(SW_SHOW);
}

void Lumq_Hlfp_Tqhl() {
    OdDbObjectIdArray selected;
    int count = 0;
    KpDlgLumqEHlfp* palette = selectWithPalette(selected, "\n请选择照明设备<右键确认>：", count);
    if (!palette) return;
    if (count == 0) {
        sds_printf("\n没有找到已赋值的设备!");
        palette->ShowWindow(SW_SHOW);
        return;
    }
    bool added = false;
    for (const OdDbObjectId& id : selected) {
        if (!usable(id)) continue;
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        if (entity.isNull() || !entity->isKindOf(OdDbBlockReference::desc())) continue;
        CString box, circuit, phase;
        if (KpXData::GetEntXData(box, entity.get(), kBoxNumberApp) != eOk) continue;
        if (KpXData::GetEntXData(circuit, entity.get(), kCircuitNumberApp) != eOk || circuit.IsEmpty()) continue;
        if (KpXData::GetEntXData(phase, entity.get(), kPhaseApp) != eOk) phase.Empty();
        if (palette->AddCircuitToLists(box, circuit, phase)) {
            palette->FillBoxGrid();
            added = true;
        }
    }
    if (added) palette->UpdateData(FALSE);
    palette->ShowWindow(SW_SHOW);
}

void Lumq_Hlfp_HighLight() {
    if (!GetCurrentDocument()) return;
    OdDbDatabase* db = odreGetDatabase();
    // Box and circuit numbers are one number whatever their letter case,
    // as the analysis collects them: a device tagged "al1" belongs to the
    // box the grid shows as "AL1". Without a box number every tagged device
    // is framed, as before.
    const CString& boxNumber = lightsysGlobals.selectedBoxNumber;
    OdDbObjectIdArray devices;
    KpEnt::GetEntIds(devices, kBoxNumberApp, CString(), "AcDbBlockReference", db);
    for (const OdDbObjectId& id : devices) {
        CString box, circuit;
        KpXData::GetEntXData(box, id, kBoxNumberApp);
        if (!boxNumber.IsEmpty() && box.CompareNoCase(boxNumber) != 0) continue;
        KpXData::GetEntXData(circuit, id, kCircuitNumberApp);
        OdGeExtents3d extents;
        if (KpEnt::GetEntExtents(extents, id) != eOk) continue;
        const int colour = circuit.CompareNoCase(lightsysGlobals.selectedCircuitNumber) == 0 ? 2 : 255;
        const OdGePoint3d& low = extents.minPoint();
        const OdGePoint3d& high = extents.maxPoint();
        const OdGePoint3d corners[4] = {OdGePoint3d(low.x, low.y, 0), OdGePoint3d(high.x, low.y, 0),
                                        OdGePoint3d(high.x, high.y, 0), OdGePoint3d(low.x, high.y, 0)};
        for (int edge = 0; edge < 4; ++edge) {
            // The vectors are given in the user system, as every point of
            // the command line; the extents are in the world's.
            const OdGePoint3d from = KpGeo::Wcs2Ucs(corners[edge], false);
            const OdGePoint3d to = KpGeo::Wcs2Ucs(corners[(edge + 1) % 4], false);
            const sds_point a = {from.x, from.y, from.z};
            const sds_point b = {to.x, to.y, to.z};
            sds_grdraw(a, b, colour, 0);
        }
    }
}

void Lumq_Hlfp_DelPmDim() {
    OdDbObjectIdArray selected;
    int count = 0;
    KpDlgLumqEHlfp* palette = selectWithPalette(selected, "\n请选择需要删除的标注<右键确认>：", count);
    if (!palette) return;
    OdDbDatabase* db = odreGetDatabase();
    const OdDbObjectId labelLayer = labelLayerOfDrawing(db);
    if (labelLayer.isNull()) {
        sds_printf("\n没有取到标注层，命令结束!");
        palette->ShowWindow(SW_SHOW);
        return;
    }
    if (count == 0) {
        palette->ShowWindow(SW_SHOW);
        return;
    }
    {
        LayerUnlockScope labelLayerUnlocked(labelLayer);
        std::set<std::string> notedDevices;
        eraseSelectedLabels(selected, notedDevices);
        ModelSpaceLabels labels(db);
        forEachPlanDevice(selected, [&](const OdDbObjectId&, const CString& handle) {
            if (!noted(notedDevices, handle)) labels.eraseLabelsOf(handle);
        });
    }
    palette->ShowWindow(SW_SHOW);
}
