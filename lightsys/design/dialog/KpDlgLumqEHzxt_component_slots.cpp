// The design dialog's side of the component picker: the picker made under
// a slot's button and closed again, and the component it hands back put
// into its slot - the slot's button shows the block, a short link empties
// and disables the slot's model and setting current, any other component
// lists its models with the default one chosen - and into the box or the
// selected circuit.
#include "KpDlgLumqEHzxt.h"

#include "GridCtrl.h"
#include "LsComponentPickerDlg.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/electrical_calc.h"
#include "wire_size_limits.h"

CWnd* KpDlgLumqEHzxt::CreateComponentPicker(const CRect& anchor, const CString& blockName, int slot) {
    auto* picker = new LsComponentPickerDlg(this);
    picker->m_rcAnchor = anchor;
    picker->m_nSlot = slot;
    picker->m_strBlockName = blockName;
    if (!picker->Create(IDD_LUMQ_PICKER, this)) {
        delete picker;
        return nullptr;
    }
    picker->SetActiveWindow();
    picker->ShowWindow(SW_RESTORE);
    return picker;
}

void KpDlgLumqEHzxt::ClosePicker() {
    CWnd* picker = m_pPicker;
    m_pPicker = nullptr;
    if (!picker) return;
    if (::IsWindow(picker->GetSafeHwnd())) picker->DestroyWindow();
    delete picker;
}

void KpDlgLumqEHzxt::ApplyPickedComponent(int slot) {
    if (slot < 1 || slot > 5) return;
    LsModuleGlobals& g = lightsysGlobals;
    LsDistBox& box = g.designBox;
    const LsComponent& handed = m_compRecords[0];
    if (handed.blockName.IsEmpty()) return;

    static const int views[6] = {0, 5, 6, 4, 3, 2};
    static const UINT edits[6] = {0, IDC_CURRENT_BOX1, IDC_CURRENT_BOX2, IDC_CURRENT_CIRCUIT1, IDC_CURRENT_CIRCUIT2,
                                  IDC_CURRENT_CIRCUIT3};
    KpViewBlocksButton& view = m_gallery[views[slot]];
    CStringArray one;
    one.Add(handed.blockName);
    view.setDisplayBlocksName(one);
    view.displayOnePage(0);
    view.refreshWindow();

    LsComponent& record = m_compRecords[slot];
    record = handed;
    // The model goes into the box component at once for the box's slots,
    // into the slot record for a circuit's.
    LsComponent* modelHolder = &record;
    if (slot <= 2) {
        box.mainCircuit.components.SetSize(2, 1);
        box.mainCircuit.components[slot - 1] = record;
        modelHolder = &box.mainCircuit.components[slot - 1];
    } else {
        m_curCircuit.components.SetSize(3, 2);
    }

    CComboBox& combo = m_cmbModel[5 - slot];
    CWnd* edit = GetDlgItem(edits[slot]);
    if (record.blockName.Left(3) == "LHF") {
        combo.ResetContent();
        combo.SetWindowText("");
        combo.EnableWindow(FALSE);
        SlotCurrentText(slot).Empty();
        if (edit) edit->EnableWindow(FALSE);
        modelHolder->model.Empty();
    } else {
        combo.EnableWindow(TRUE);
        if (edit) edit->EnableWindow(TRUE);
        CStringArray models;
        LsSystemQuery::GetComponentModels(models, m_pEquipDb, g.blockLibClasses, record.blockName);
        combo.ResetContent();
        for (INT_PTR i = 0; i < models.GetSize(); ++i) combo.AddString(models[i]);
        const int chosen = DefaultModelIndex(models, record.blockName);
        if (models.IsEmpty()) {
            modelHolder->model.Empty();
        } else {
            combo.SetCurSel(chosen);
            modelHolder->model = models[chosen];
        }
    }

    if (slot <= 2) {
        UpdateBoxSettingCurrent(1);
        // The preview reads the controls back first: the setting current
        // just worked out (or emptied) goes into them before.
        UpdateData(FALSE);
        UpdateCircuitMarker();
        DrawSchemePreview();
        UpdateData(FALSE);
        return;
    }

    const int j = slot - 3;
    m_curCircuit.components[j] = record;
    if (!m_pGrid || m_nEditRow < 1 || m_nEditRow > m_pGrid->GetRowCount() - 1 || m_nEditRow > box.circuits.GetSize())
        return;
    LsCircuit& circuit = box.circuits[m_nEditRow - 1];
    circuit.components.SetSize(3, 2);
    circuit.components[j] = record;
    CString phases, average;
    UpdateBoxSummary(box, phases, average);
    ShowCircuitSettingCurrent(1);
    UpdateCircuitMarker();
    DrawSchemePreview();
    UpdateData(FALSE);
    const CString current = m_strCompCurrent[j];
    record.settingCurrent = current;
    m_curCircuit.components[j].settingCurrent = current;
    circuit.components[j].settingCurrent = current;
}
