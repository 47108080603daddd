// The engineer's corrections in the circuit grid of the analysis dialog -
// a circuit renumbered, moved to another phase, given another demand
// factor or another circuit template - and the button that gives every
// circuit the default demand factor (设定需用系数). A number or a phase is
// written into the plan devices at once, so that the drawing and a later
// extraction agree; loads per phase and the rule check are computed again
// after every change that moves a load. A refused number or phase puts
// the old text back into its cell and says why on the command line. See
// KpDlgLumqEXtfx.h.
#include "GridCtrl.h"
#include "lightsys/common/LsDemandFactorDlg.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"
#include "lightsys/plantools/plan_collection.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

bool isPhaseOfTheGrid(const CString& phase) {
    for (const char* accepted : {"L1", "L2", "L3", "L1L2", "L2L3", "L1L3", "L1L2L3"})
        if (phase == accepted) return true;
    return false;
}

CString trimmed(CString text) {
    text.Trim();
    return text;
}

}  // namespace

void KpDlgLumqEXtfx::RecomputeLoads() {
    LsPlanSet& set = lightsysGlobals.planSet;
    if (m_calculator.CalcPlanLoads(set) == 1) m_calculator.CheckPlanRules(set, m_warnings, m_unbalancedBoxes);
    ShowWarnings();
}

void KpDlgLumqEXtfx::ShowCurrentBoxResults() {
    LsPlanSet& set = lightsysGlobals.planSet;
    if (!m_pBoxGrid || !m_pCircuitGrid) return;
    ShowBoxRow(m_nCurBoxRow);
    if (m_nCurBoxRow >= 1 && m_nCurBoxRow <= set.boxes.GetSize()) {
        const LsPlanBox& box = set.boxes[m_nCurBoxRow - 1];
        for (INT_PTR c = 0; c < box.circuits.GetSize() && c + 1 < m_pCircuitGrid->GetRowCount(); ++c) {
            m_pCircuitGrid->SetItemText((int)c + 1, kXtfxColumnPhase, trimmed(box.circuits[c].phase));
            ShowCircuitResults((int)c + 1, box.circuits[c]);
        }
    }
    m_pBoxGrid->Invalidate();
    m_pCircuitGrid->Invalidate();
}

void KpDlgLumqEXtfx::OnCircuitEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult) {
    *pResult = 0;
    const auto* item = reinterpret_cast<NM_GRIDVIEW*>(pNotifyStruct);
    if (item->iRow < 1 || item->iColumn < 0) {
        m_nCurCircuitRow = -1;
        return;
    }
    m_nCurCircuitRow = item->iRow;
    LsPlanSet& set = lightsysGlobals.planSet;
    if (m_nCurBoxRow < 1 || m_nCurBoxRow > set.boxes.GetSize()) {
        MessageBox("请选择一个配电箱!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    LsPlanBox& box = set.boxes[m_nCurBoxRow - 1];
    if (item->iRow > box.circuits.GetSize()) return;
    LsPlanCircuit& circuit = box.circuits[item->iRow - 1];
    const int row = item->iRow;
    const CString typed = m_pCircuitGrid->GetItemText(row, item->iColumn);

    switch (item->iColumn) {
    case kXtfxColumnNumber: {
        const CString number = trimmed(typed);
        const CString old = circuit.number;
        if (number.IsEmpty()) {
            m_pCircuitGrid->SetItemText(row, kXtfxColumnNumber, old);
            sds_printf("\n编号不能为空!");
            return;
        }
        if (number == old) {
            m_pCircuitGrid->SetItemText(row, kXtfxColumnNumber, number);
            return;
        }
        // The circuit itself counts: a number that only changes its letter
        // case would be the same number to the collection.
        for (INT_PTR c = 0; c < box.circuits.GetSize(); ++c)
            if (SamePlanNumber(box.circuits[c].number, number)) {
                m_pCircuitGrid->SetItemText(row, kXtfxColumnNumber, old);
                sds_printf("\n编号不能重复!");
                return;
            }
        circuit.number = number;
        m_pCircuitGrid->SetItemText(row, kXtfxColumnNumber, number);
        WriteCircuitToDevices(box.number, old, number, CString());
        // The highlight goes on framing the circuit under its new number.
        if (SamePlanNumber(lightsysGlobals.selectedCircuitNumber, old)) lightsysGlobals.selectedCircuitNumber = number;
        break;
    }
    case kXtfxColumnPhase: {
        const CString old = circuit.phase;
        if (typed == old) return;
        CString phase = typed;
        const bool valid = isPhaseOfTheGrid(phase);
        if (!valid) {
            phase = old;
            m_pCircuitGrid->SetItemText(row, kXtfxColumnPhase, old);
        }
        circuit.phase = phase;
        RecomputeLoads();
        ShowCurrentBoxResults();
        if (!valid) {
            sds_printf("\n请输入正确的相序!");
            return;
        }
        WriteCircuitToDevices(box.number, circuit.number, CString(), phase);
        break;
    }
    case kXtfxColumnDemandFactor:
        circuit.demandFactor = typed;
        RecomputeLoads();
        ShowCurrentBoxResults();
        break;
    case kXtfxColumnTemplate:
        circuit.templateName = typed;
        break;
    default:
        break;
    }
}

void KpDlgLumqEXtfx::ApplyDefaultDemandFactor() {
    CString factor;
    factor.Format("%.2f", lightsysGlobals.defaultDemandFactor);
    LsPlanSet& set = lightsysGlobals.planSet;
    for (INT_PTR b = 0; b < set.boxes.GetSize(); ++b)
        for (INT_PTR c = 0; c < set.boxes[b].circuits.GetSize(); ++c) set.boxes[b].circuits[c].demandFactor = factor;
    if (set.boxes.GetSize() == 0) return;
    // Every box's load changes, not only the current one's: all are
    // computed again and every row of the box grid shows its new load.
    RecomputeLoads();
    if (m_pCircuitGrid && m_nCurBoxRow >= 1 && m_nCurBoxRow <= set.boxes.GetSize())
        for (int r = 1; r < m_pCircuitGrid->GetRowCount(); ++r)
            m_pCircuitGrid->SetItemText(r, kXtfxColumnDemandFactor, factor);
    for (int b = 1; b <= (int)set.boxes.GetSize(); ++b) ShowBoxRow(b);
    ShowCurrentBoxResults();
}

void KpDlgLumqEXtfx::OnSetDemandFactor() {
    if (!GetCurrentDocument()) return;
    // Whatever the dialog ends with, the default as it then stands goes to
    // every circuit: a cancelled dialog gives them the default again.
    RunDemandFactorDialog(this);
    ApplyDefaultDemandFactor();
}
