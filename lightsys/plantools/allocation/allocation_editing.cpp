// Editing the lists of the allocation palette: adding and removing boxes
// and circuits, the clicks and cell edits of the two grids, the phase list
// and the spins that step the box and circuit numbers. See KpDlgLumqEHlfp.h.
#include <set>
#include <utility>

#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "KpIniFile.h"
#include "allocation_numbers.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/plantools/KpDlgLumqEHlfp.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

bool hasCircuit(const LsPlanBox& box, const CString& number) {
    for (INT_PTR k = 0; k < box.circuits.GetSize(); ++k)
        if (box.circuits[k].number == number) return true;
    return false;
}

}  // namespace

void KpDlgLumqEHlfp::OnAddBox() {
    UpdateData(TRUE);
    if (m_boxNumber.IsEmpty()) return;
    if (FindBox(m_boxNumber) >= 0) {
        MessageBox("已经存在该配电箱编号!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_pCircuitGrid->DeleteNonFixedRows();
    m_pCircuitGrid->Invalidate();
    const int row = m_pBoxGrid->InsertRow(m_boxNumber);
    m_pBoxGrid->SetItemText(row, 0, m_boxNumber);
    m_nCurBoxRow = row;
    m_pBoxGrid->SetFocusCell(row, 0);
    m_pBoxGrid->EnsureVisible(row, 0);
    m_pBoxGrid->SetSelectedRange(row, 0, row, 0);

    LsPlanBox box;
    box.number = m_boxNumber;
    m_lists.boxes.Add(std::move(box));
    NoteBoxAdded();
    m_pBoxGrid->Invalidate();
    m_circuitNumber = "HL1";
    UpdateData(FALSE);
    m_boxNumber = StepAllocationNumber(m_pBoxGrid->GetItemText(row, 0), 1);
    UpdateData(FALSE);
}

void KpDlgLumqEHlfp::OnAddCircuit() {
    UpdateData(TRUE);
    if (m_nCurBoxRow < 1 || m_nCurBoxRow > m_lists.boxes.GetSize()) {
        MessageBox("请选择一个配电箱!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_circuitNumber.IsEmpty() || m_phase.IsEmpty()) return;
    LsPlanBox& box = m_lists.boxes[m_nCurBoxRow - 1];
    if (hasCircuit(box, m_circuitNumber)) {
        MessageBox("已经存在该回路编号!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int row = m_pCircuitGrid->InsertRow(m_circuitNumber);
    m_pCircuitGrid->SetItemText(row, 0, m_circuitNumber);
    m_pCircuitGrid->SetCellType(row, 1, RUNTIME_CLASS(CGridCellCombo));
    if (auto* cell = dynamic_cast<CGridCellCombo*>(m_pCircuitGrid->GetCell(row, 1))) cell->SetOptions(m_phaseChoices);
    m_pCircuitGrid->SetItemText(row, 1, m_phase);
    m_nCurCircuitRow = row;
    m_pCircuitGrid->SetFocusCell(row, 0);
    m_pCircuitGrid->EnsureVisible(row, 0);
    m_pCircuitGrid->SetSelectedRange(row, 0, row, 1);

    LsPlanCircuit circuit;
    circuit.number = m_circuitNumber;
    circuit.phase = m_phase;
    box.circuits.Add(std::move(circuit));
    m_pCircuitGrid->Invalidate();
    m_circuitNumber = StepAllocationNumber(m_pCircuitGrid->GetItemText(m_nCurCircuitRow, 0), 1);
    UpdateData(FALSE);
}

void KpDlgLumqEHlfp::OnRemoveBoxes() { RemoveSelectedRows(true); }

void KpDlgLumqEHlfp::OnRemoveCircuits() { RemoveSelectedRows(false); }

void KpDlgLumqEHlfp::RemoveSelectedRows(bool boxes) {
    UpdateData(TRUE);
    CGridCtrl* grid = boxes ? m_pBoxGrid : m_pCircuitGrid;
    const CCellRange selected = grid->GetSelectedCellRange();
    if (selected.GetMaxRow() < 0 || selected.GetMinCol() < 0 || selected.GetMinRow() < 1) return;
    if (MessageBox("是否删除选中行?", kVaelmorCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (grid->GetRowCount() <= 1) {
        MessageBox("请选择要删除的行!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    LsPlanBox* currentBox = nullptr;
    if (!boxes) {
        if (m_nCurBoxRow < 1 || m_nCurBoxRow > m_lists.boxes.GetSize()) return;
        currentBox = &m_lists.boxes[m_nCurBoxRow - 1];
    }
    std::set<int> noted;
    for (int row = selected.GetMaxRow(); row >= selected.GetMinRow(); --row) {
        bool rowSelected = false;
        for (int col = 0; col < grid->GetColumnCount() && !rowSelected; ++col)
            rowSelected = grid->IsCellSelected(row, col) != 0;
        if (!rowSelected) continue;
        noted.insert(row);
        if (boxes) {
            if (row - 1 >= m_lists.boxes.GetSize()) continue;
            // The box's section goes from the list file now; the list of
            // boxes is written when the palette closes.
            KpIniFile::DeleteSeg(m_listFile, m_lists.boxes[row - 1].number);
            m_lists.boxes.RemoveAt(row - 1);
            // The boxes after it moved up: their numbers are indexed anew.
            m_boxIndex.clear();
            m_boxesIndexed = 0;
        } else if (row - 1 < currentBox->circuits.GetSize()) {
            currentBox->circuits.RemoveAt(row - 1);
        }
    }
    const int oldLast = grid->GetRowCount() - 1;
    for (auto row = noted.rbegin(); row != noted.rend(); ++row) grid->DeleteRow(*row);

    const int first = selected.GetMinRow();
    const int rows = grid->GetRowCount();
    int& current = boxes ? m_nCurBoxRow : m_nCurCircuitRow;
    if (current == 1) current = rows > 1 ? first : first - 1;
    else if (current == oldLast) current = rows - 1;
    else current = first - 1;
    if (current >= rows) current = rows - 1;
    if (boxes) FillCircuitGrid(current);

    if (current >= 1) {
        grid->EnsureVisible(current, 0);
        grid->SetFocusCell(current, 0);
        grid->SetSelectedRange(current, 0, current, boxes ? 0 : 1);
    }
    grid->Invalidate();
    UpdateData(FALSE);
}

void KpDlgLumqEHlfp::OnBoxGridClick(NMHDR* pNotifyStruct, LRESULT* pResult) {
    *pResult = 0;
    UpdateData(TRUE);
    const auto* item = reinterpret_cast<NM_GRIDVIEW*>(pNotifyStruct);
    if (item->iRow < 1 || item->iColumn < 0 || item->iRow == m_nCurBoxRow) return;
    if (item->iRow >= m_pBoxGrid->GetRowCount()) return;
    m_nCurBoxCol = item->iColumn;
    m_nCurBoxRow = item->iRow;
    m_boxNumber = m_pBoxGrid->GetItemText(item->iRow, 0);
    FillCircuitGrid(item->iRow);
    UpdateData(FALSE);
}

void KpDlgLumqEHlfp::OnCircuitGridClick(NMHDR* pNotifyStruct, LRESULT* pResult) {
    *pResult = 0;
    UpdateData(TRUE);
    const auto* item = reinterpret_cast<NM_GRIDVIEW*>(pNotifyStruct);
    if (item->iRow < 1 || item->iColumn < 0 || item->iRow >= m_pCircuitGrid->GetRowCount()) return;
    m_nCurCircuitRow = item->iRow;
    m_nCurCircuitCol = item->iColumn;
    m_circuitNumber = m_pCircuitGrid->GetItemText(item->iRow, 0);
    if (m_nCurBoxRow >= 1 && m_nCurBoxRow < m_pBoxGrid->GetRowCount())
        lightsysGlobals.selectedBoxNumber = m_pBoxGrid->GetItemText(m_nCurBoxRow, 0);
    lightsysGlobals.selectedCircuitNumber = m_circuitNumber;
    UpdateHighlight();
    UpdateData(FALSE);
}

void KpDlgLumqEHlfp::OnCircuitEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult) {
    *pResult = 0;
    const auto* item = reinterpret_cast<NM_GRIDVIEW*>(pNotifyStruct);
    if (item->iRow < 1 || item->iColumn < 0) {
        m_nCurCircuitRow = -1;
        return;
    }
    m_nCurCircuitRow = item->iRow;
    if (m_nCurBoxRow < 1 || m_nCurBoxRow > m_lists.boxes.GetSize()) {
        MessageBox("请选择一个配电箱!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    LsPlanBox& box = m_lists.boxes[m_nCurBoxRow - 1];
    if (item->iRow - 1 >= box.circuits.GetSize()) return;
    LsPlanCircuit& circuit = box.circuits[item->iRow - 1];
    const CString text = m_pCircuitGrid->GetItemText(item->iRow, item->iColumn);
    if (item->iColumn == 0) circuit.number = text;
    else if (item->iColumn == 1) circuit.phase = text;
}

void KpDlgLumqEHlfp::StepNumberText(CString& text, const char* whenEmpty, int deltaPos) {
    UpdateData(TRUE);
    if (text.IsEmpty()) {
        text = whenEmpty;
        UpdateData(FALSE);
        return;
    }
    // The up arrow of a spin of the default range proposes a negative change.
    int stepped = 0;
    const CString next = StepAllocationNumber(text, deltaPos < 0 ? 1 : 0, &stepped);
    if (!stepped) {
        ::SetFocus(sds_getmainhwnd());
        sds_printf("\n该编号没有递增的数字或字符!\n");
    }
    text = next;
    UpdateData(FALSE);
}

void KpDlgLumqEHlfp::OnBoxNumberSpin(NMHDR* pNotifyStruct, LRESULT* pResult) {
    StepNumberText(m_boxNumber, "1MX", reinterpret_cast<NMUPDOWN*>(pNotifyStruct)->iDelta);
    *pResult = 0;
}

void KpDlgLumqEHlfp::OnCircuitNumberSpin(NMHDR* pNotifyStruct, LRESULT* pResult) {
    StepNumberText(m_circuitNumber, "HL-1", reinterpret_cast<NMUPDOWN*>(pNotifyStruct)->iDelta);
    *pResult = 0;
}

void KpDlgLumqEHlfp::OnPhaseChange() {
    UpdateData(TRUE);
    const int chosen = m_phaseList.GetCurSel();
    if (chosen >= 0) m_phaseList.GetLBText(chosen, m_phase);
    UpdateData(FALSE);
}
