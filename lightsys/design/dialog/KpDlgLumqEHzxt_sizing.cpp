// What a cell of the circuit grid sets off when it is clicked or edited:
// the text goes into its circuit field, then the values that depend on it
// follow - the wire sizes a wire type offers and allows, the conduit size
// for the wire and the conduit material, the box totals, and with 自动整定
// ticked the setting currents of the circuit and of the box. Also the
// choice lists of a grid row and the box's setting current.
#include "KpDlgLumqEHzxt.h"

#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "KpSExpression.h"
#include "KpStr.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/electrical_calc.h"
#include "suite_caption.h"
#include "wire_size_limits.h"

namespace {

const char kWireTable[] = "导线载流量_导线载流量";
const char kConduitTable[] = "保护管";
const char kConduitSizingTable[] = "保护管规格计算表";

CGridCellCombo* comboCell(CGridCtrl* grid, int row, int column) {
    return dynamic_cast<CGridCellCombo*>(grid->GetCell(row, column));
}

void removeEmpty(CStringArray& list) {
    for (INT_PTR i = list.GetSize() - 1; i >= 0; --i)
        if (list[i].IsEmpty()) list.RemoveAt(i);
}

}  // namespace

void KpDlgLumqEHzxt::ApplyCellEdit() {
    UpdateData(TRUE);
    LsModuleGlobals& g = lightsysGlobals;
    LsDistBox& box = g.designBox;
    const int rows = CircuitRowCount();
    if (rows < 0) return;
    box.circuits.SetSize(rows, 1);
    if (m_nEditRow < 1 || m_nEditRow > rows) return;
    LsCircuit& c = box.circuits[m_nEditRow - 1];
    const int row = m_nEditRow;
    CString text = m_pGrid->GetItemText(row, m_nEditCol);
    int changed = 0;

    // The wire sizes of a wire type: those the cable database holds for it,
    // or the standard sizes; then the ones the personal limits allow.
    auto offerWireSizes = [&](const CString& wireType, CStringArray& allowed) {
        m_lists[1].RemoveAll();
        if (!LsSystemQuery::GetWireSizes(m_lists[1], wireType, m_pLineDb, kWireTable)) {
            m_lists[1].RemoveAll();
            m_lists[1].Append(m_lists[9]);
        }
        FilterWireSizes(allowed, wireType);
        if (CGridCellCombo* cell = comboCell(m_pGrid, row, 3)) cell->SetOptions(allowed);
    };
    // A size outside the limits is brought into them, each cross-section to
    // the limit it passed and the number of cores kept; one that is only
    // written otherwise (3X10) takes its usual form. (Taking the first size
    // of the list instead, as was once done, turned 3x50 into 2x2.5 and a
    // three-core 3x2.5 moved to YJV into 2x4: a smaller wire with other
    // cores, without a word.) A size that names no cross-section at all
    // takes the first size allowed.
    auto takeWireSize = [&](const CString& wireType, const CString& size, const CStringArray& allowed) {
        CString clamped;
        ClampWireSize(clamped, wireType, size);
        CString taken = clamped;
        CStringArray sections;
        if (clamped != size && KpSExpression::GetStdList(sections, clamped) < 1 && !allowed.IsEmpty())
            taken = allowed[0];
        c.wireSize = taken;
        m_pGrid->SetItemText(row, 3, taken);
    };
    // The conduit size of the sizing table for the row's wire in the row's
    // material, ahead of the standard sizes; the first is taken.
    auto sizeConduit = [&](const CString& material) {
        CString size;
        LsSystemQuery::CalcConduitSize(size, m_pPlaneDb, material, m_pGrid->GetItemText(row, 3), kConduitSizingTable);
        CStringArray sizes;
        if (!size.IsEmpty()) sizes.Add(size);
        sizes.Append(m_lists[3]);
        KpStr::RemoveSameStr(sizes, 1);
        if (CGridCellCombo* cell = comboCell(m_pGrid, row, 5)) cell->SetOptions(sizes);
        if (sizes.IsEmpty()) return;
        c.conduitSize = sizes[0];
        m_pGrid->SetItemText(row, 5, sizes[0]);
    };

    switch (m_nEditCol) {
    case 0: c.number = text; break;
    case 1:
        // A fraction is refused as any other text that is no number: the
        // calculations would not read "1/2" as a half.
        if (!IsDecimalNumber(text)) {
            MessageBox("请输入数字!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
            m_pGrid->SetItemText(row, 1, "1");
            c.load = "1";
            return;
        }
        c.load = text;
        UpdateData(FALSE);
        changed = 1;
        break;
    case 2: {
        c.wireType = text;
        CStringArray allowed;
        offerWireSizes(text, allowed);
        takeWireSize(text, m_pGrid->GetItemText(row, 3), allowed);
        break;
    }
    case 3: {
        CString wireType = m_pGrid->GetItemText(row, 2);
        CStringArray allowed;
        offerWireSizes(wireType, allowed);
        takeWireSize(wireType, text, allowed);
        // The conduit follows the wire that is kept, looked up in the sizing
        // table as a new material is. (Looking the typed size up as the row
        // of a table named after the material gave "15" for most sizes, and
        // put the material's text into the query as a table name.)
        sizeConduit(m_pGrid->GetItemText(row, 4));
        break;
    }
    case 4:
        c.conduitMaterial = text;
        sizeConduit(text);
        break;
    case 5: c.conduitSize = text; break;
    case 6: c.laying = text; break;
    case 7:
        c.phase = text;
        UpdateData(FALSE);
        changed = 1;
        break;
    case 8: c.use = text; break;
    case 9:
    case 10: {
        CString LsCircuit::* field = m_nEditCol == 9 ? &LsCircuit::demandFactor : &LsCircuit::cosPhi;
        CString typed = text;
        typed.Trim();
        // A factor written as a fraction is no number to the calculations:
        // it is refused and the factor before stays (none when that was one
        // too).
        if (KpStr::IsFraction(nullptr, nullptr, typed)) {
            MessageBox("请输入数字!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
            CString before = c.*field;
            if (KpStr::IsFraction(nullptr, nullptr, before.Trim())) before.Empty();
            c.*field = before;
            m_pGrid->SetItemText(row, m_nEditCol, before);
            return;
        }
        c.*field = text;
        changed = 1;
        break;
    }
    default: break;
    }

    UpdateBoxLoads();
    CString phases, average;
    UpdateBoxSummary(box, phases, average);
    if (changed && m_bAutoSetting) {
        ShowCircuitSettingCurrent(1);
        UpdateBoxSettingCurrent(1);
    }
    UpdateData(FALSE);
}

void KpDlgLumqEHzxt::UpdateBoxSettingCurrent(int recalc) {
    LsModuleGlobals& g = lightsysGlobals;
    LsDistBox& box = g.designBox;
    CString phases, average;
    UpdateBoxSummary(box, phases, average);
    CArray<LsComponent, const LsComponent&>& components = box.mainCircuit.components;
    CString s;
    if (recalc == 1) {
        // The main circuit's load is the box load in watts, as the
        // calculation takes every load.
        s = CalcSettingCurrent(box.mainCircuit, g.floorCurrentTable);
    } else if (components.GetSize() > 0) {
        bool firstIsLink = components[0].blockName.Left(3) == "LHF";
        s = firstIsLink && components.GetSize() > 1 ? components[1].settingCurrent : components[0].settingCurrent;
    }
    const UINT edits[2] = {IDC_CURRENT_BOX1, IDC_CURRENT_BOX2};
    for (int k = 0; k < 2; ++k) {
        if (!GetDlgItem(edits[k])->IsWindowEnabled()) continue;
        CString raised = RaisedToMinimum(s);
        if (raised != s && k < components.GetSize()) components[k].settingCurrent = raised;
        s = raised;
        m_strCompCurrent[3 + k] = s;
    }
    box.settingCurrent = s;
}

void KpDlgLumqEHzxt::SetRowChoices(int row, CString conduitMaterial) {
    if (!m_pGrid || row < 1 || row >= m_pGrid->GetRowCount()) return;
    CStringArray conduitSizes;
    LsSystemQuery::GetConduitSizes(conduitSizes, m_pPlaneDb, conduitMaterial, kConduitTable);
    removeEmpty(conduitSizes);
    conduitSizes.Append(m_lists[3]);
    KpStr::RemoveSameStr(conduitSizes, 1);
    const CStringArray* options[11] = {nullptr,     nullptr,     &m_lists[0], &m_lists[1], &m_lists[2], &conduitSizes,
                                       &m_lists[4], &m_lists[5], &m_lists[8], &m_lists[6], &m_lists[7]};
    for (int column = 2; column < 11; ++column)
        if (CGridCellCombo* cell = comboCell(m_pGrid, row, column)) cell->SetOptions(*options[column]);
}

void KpDlgLumqEHzxt::OnGridClick(NMHDR* pNotifyStruct, LRESULT*) {
    auto* item = reinterpret_cast<NM_GRIDVIEW*>(pNotifyStruct);
    const int row = item->iRow, column = item->iColumn;
    LsDistBox& box = lightsysGlobals.designBox;
    if (row < 1 || column < 0 || row > box.circuits.GetSize()) return;
    m_nEditCol = column;
    m_nEditRow = row;
    ApplyCellEdit();
    m_pGrid->Refresh();
    // The marker shows in the picture drawn now and in no later one.
    UpdateCircuitMarker();
    DrawSchemePreview();
    m_previewPoints.RemoveAll();

    if (row > box.circuits.GetSize()) return;
    LsCircuit& c = box.circuits[row - 1];
    CString s = c.components.GetSize() > 0 ? c.components[0].settingCurrent : CString();
    s = RaisedToMinimum(s);
    const UINT edits[3] = {IDC_CURRENT_CIRCUIT1, IDC_CURRENT_CIRCUIT2, IDC_CURRENT_CIRCUIT3};
    for (int j = 0; j < 3; ++j)
        if (GetDlgItem(edits[j])->IsWindowEnabled()) m_strCompCurrent[j] = s;
    m_curCircuit = c;
    UpdateData(FALSE);
    ShowCircuitComponents();
}
