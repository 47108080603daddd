// The commands that open the allocation palette, and the assignment that
// tags the selected plan devices with the current box, circuit and phase
// and labels them. See allocation_commands.h.
#include "lightsys/plantools/allocation_commands.h"

#include "DbBlockReference.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "KpXData.h"
#include "OdError.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/LsResourceOverride.h"
#include "lightsys/plantools/KpDlgLumqEHlfp.h"
#include "odre.h"
#include "plan_labels.h"
#include "sds.h"

namespace {

void openPalette(int mode) {
    lightsysGlobals.systemMode = mode;
    LsResourceOverride resources;
    KpModelessDialog::Show<KpDlgLumqEHlfp>(lightsysGlobals.allocationDialog, KpDlgLumqEHlfp::IDD,
                                           CWnd::FromHandle(sds_getmainhwnd()),
                                           [] { return new KpDlgLumqEHlfp(CWnd::FromHandle(sds_getmainhwnd())); });
}

void printError(const OdError& error) {
    sds_printf("\nException code: %d, %s\n", (int)error.code(), KpGlb::TransToCStr(error.description()).GetString());
    OdErrorContext* context = error.context();
    sds_printf("\nOdError Context error code: %d, %s\n", context ? (int)context->code() : 0,
               context ? KpGlb::TransToCStr(context->completeDescription()).GetString() : "");
}

// The tags, and the label when the palette asks for one, of one plan device.
void assignDevice(KpDlgLumqEHlfp* palette, PlanLabelRun& run, const OdDbObjectId& device, const CString& handle,
                  const CString& box, const CString& circuit, const CString& phase, OdDbObjectIdArray& selected) {
    const OdDbObjectIdArray* labels = run.selectedLabels.labelsOf(handle);
    if (palette->m_labelWithAssignment) {
        OdGeExtents3d extents;
        OdGePoint3d point;
        if (KpEnt::GetEntExtents(extents, device) == eOk)
            point = OdGePoint3d((extents.minPoint().x + extents.maxPoint().x) / 2.0, extents.maxPoint().y, 0.0);
        OdDbObjectId update = labels && labels->size() == 1 ? (*labels)[0] : OdDbObjectId();
        OdDbObjectId label = palette->BuildPlanLabel(box, circuit, phase, handle, &point, &update, &selected);
        if (label.isValid()) KpXData::SetEntXData(device, kPlanLabelApp, HandleText(label));
    } else if (labels) {
        OdDbObjectIdArray erase = *labels;
        KpEnt::DeleteEnt(erase);
        run.selectedLabels.forget(handle);
    }
    KpXData::SetEntXData(device, kBoxNumberApp, box);
    KpXData::SetEntXData(device, kCircuitNumberApp, circuit);
    KpXData::SetEntXData(device, kPhaseApp, phase);
}

}  // namespace

void Lumq_Hlfp() { openPalette(kLsLightingMode); }

void Lumq_DlHlfp() { openPalette(kLsPowerMode); }

void Lumq_Hlfp_Hlfz() {
    KpDlgLumqEHlfp* palette = KpDlgLumqEHlfp::Current();
    if (!palette) {
        sds_printf("\n对话框已关闭，命令结束!");
        return;
    }
    palette->ShowWindow(SW_HIDE);
    CString box, circuit, phase;
    if (!palette->GetCurrentAssignment(box, circuit, phase)) {
        sds_printf("\n没有指定配电箱或回路!");
        palette->ShowWindow(SW_SHOW);
        return;
    }
    OdDbObjectIdArray selected;
    const int count = KpGlb::SelectObjects(selected, "\n请选择照明设备<右键确认>：");
    palette = KpDlgLumqEHlfp::Current();
    if (!palette) {
        sds_printf("\n对话框已关闭，命令结束!");
        return;
    }
    if (count == 0) {
        sds_printf("\n没有找到需要赋值的设备!");
        palette->ShowWindow(SW_SHOW);
        return;
    }
    OdDbDatabase* db = odreGetDatabase();
    lightsysGlobals.labelScale = KpScale::GetDrawScale(db) / KpScale::GetArchScale(db);

    PlanLabelRun run;
    palette->m_labelRun = &run;
    try {
        run.selectedLabels.addLabelsAmong(selected);
        for (const OdDbObjectId& id : selected) {
            if (!id.isValid() || id.isErased()) continue;
            OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
            if (entity.isNull() || !entity->isKindOf(OdDbBlockReference::desc())) continue;
            LayerUnlockScope layer(entity->layerId());
            if (!layer.open()) break;
            if (!IsPlanDevice(entity.get())) continue;
            entity.release();
            assignDevice(palette, run, id, HandleText(id), box, circuit, phase, selected);
        }
    } catch (const OdError& error) {
        printError(error);
    }
    palette->m_labelRun = nullptr;
    sds_regenall();
    palette->ShowWindow(SW_SHOW);
}
