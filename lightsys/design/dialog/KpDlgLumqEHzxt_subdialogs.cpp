// The design dialog's buttons that open its modal sub-dialogs: the typical
// circuits (KpDlgLumqXClacir), the personal settings (LsPersonalSettingsDlg)
// and the default demand factor (LsDemandFactorDlg, lightsys_common's).
#include "KpDlgLumqEHzxt.h"

#include "KpDlgLumqXClacir.h"
#include "LsPersonalSettingsDlg.h"
#include "lightsys/common/LsDemandFactorDlg.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/LsResourceOverride.h"
#include "lightsys/common/module_routines.h"
#include "sds.h"
#include "suite_caption.h"

void KpDlgLumqEHzxt::OnBtnTypicalCircuit() {
    if (!GetCurrentDocument()) return;
    LsResourceOverride resources;
    LsDistBox& box = lightsysGlobals.designBox;
    if (m_nEditRow <= 0 || m_nEditRow > box.circuits.GetSize()) {
        MessageBox("当前没有选中回路!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_curCircuit = box.circuits[m_nEditRow - 1];
    KpDlgLumqXClacir dialog(this);
    // 0, and -1 for a template that cannot be had: the dialog never ran.
    if (dialog.DoModal() <= 0) sds_printf("\n保存典型回路出错!");
}

void KpDlgLumqEHzxt::OnPersonalSettings() {
    {
        LsResourceOverride resources;
        LsPersonalSettingsDlg dialog(this);
        // 0, and -1 for a template that cannot be had: the dialog never ran.
        if (dialog.DoModal() <= 0) MessageBox("调用“个性化设置”出错!", kVaelmorCaption, MB_OK | MB_ICONERROR);
    }
    ApplyPersonalSettings();
}

void KpDlgLumqEHzxt::OnDemandFactorButton() { RunDemandFactorDialog(this); }
