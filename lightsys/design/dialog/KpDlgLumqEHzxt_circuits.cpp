// The row of circuit buttons under the design dialog's grid: append,
// delete, cut, copy and paste circuits, swap two, move one up or down,
// sort all by number or by load; the dialog's circuit clipboard; and the
// typical circuit's five blocks put into the component slots. Every
// operation leaves grid row r showing circuit r - 1 of the design box.
#include "KpDlgLumqEHzxt.h"

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "KpStr.h"
#include "design_grid_columns.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "suite_caption.h"
#include "vaelmor/codepage.h"

namespace {

using design_grid::kColumns;
using design_grid::makeComboCells;
using design_grid::showCircuitInRow;

// A row counts as selected as soon as one of its cells is. Delete, copy and cut need this test
// because the selected range gives just the lowest and highest row, and rows between them may be
// unselected.
bool rowSelected(CGridCtrl* grid, int row) {
    for (int column = 0; column < kColumns; ++column)
        if (grid->IsCellSelected(row, column)) return true;
    return false;
}

// The number after a circuit number as an appended circuit takes it: with
// a dash, the part after the first dash stepped on as a whole number ("1"
// when it is none); without one, the number stepped on without leading
// zeros.
CString steppedNumber(const CString& number) {
    const int dash = number.Find('-');
    CString prefix, rest = number;
    // The prefix keeps the dash itself, so it is empty exactly when the number has no dash: "A-07"
    // gives "A-" and "07", and even "-7" gives the non-empty prefix "-".
    if (dash >= 0) {
        prefix = number.Left(dash + 1);
        rest = number.Mid(dash + 1);
    }
    CString next = StepNumber(rest, 1);
    if (!prefix.IsEmpty()) {
        // atol takes the leading digits and drops zeros before them, so "08" after the dash
        // becomes "8". Text that does not begin with a number gives 0 and so becomes "1".
        long whole = std::atol(next);
        if (whole == 0) next = "1";
        else next.Format("%ld", whole);
    } else {
        for (int i = 0; i < next.GetLength(); ++i)
            if (next.Left(1) == "0") next = next.Mid(1);
    }
    return prefix + next;
}

// The candidate, stepped on while a circuit in use has it. A number that
// cannot be stepped, or whose steps come round again (1a, 1b, 1c), is kept
// once every step has been tried, rather than stepped for ever.
CString firstFreeNumber(CString candidate, const CStringArray& inUse) {
    // The loop goes on only while the candidate is in use and has not been tried before, so it
    // makes at most one more turn than inUse has entries. A candidate that is free at the start
    // comes back unchanged.
    std::set<std::string> tried;
    for (;;) {
        bool taken = false;
        for (INT_PTR i = 0; i < inUse.GetSize() && !taken; ++i) taken = inUse[i] == candidate;
        if (!taken || !tried.insert(candidate.GetString()).second) return candidate;
        candidate = steppedNumber(candidate);
    }
}

// The number part of a circuit number as the sort takes it: dashes left
// out, text parts ignored, 0 when there is none.
int numberKey(const CString& number) {
    // The number is walked by whole GBK characters, so the long dash, which takes more than one
    // byte, is matched and left out as one. Leaving dashes out joins what they separate: "1-2" is
    // split as "12".
    CString plain;
    for (std::string_view character : vaelmor::GbkChars(number.str()))
        if (character != "-" && character != "—") plain += CString(character.data(), (int)character.size());
    CString textPart, numberPart;
    KpStr::SplitStrInTwoPart(textPart, numberPart, plain);
    return numberPart.IsEmpty() ? 0 : std::atoi(numberPart);
}

// A load written as a fraction is no number, as to the calculations.
int loadKey(const CString& load) {
    // Trim works in place, hence the copy. atoi skips leading blanks itself and stops at the first
    // character that is no digit, so "1500.5" sorts as 1500 and an empty load as 0.
    CString trimmed = load;
    trimmed.Trim();
    return KpStr::IsFraction(nullptr, nullptr, trimmed) ? 0 : std::atoi(load);
}

}  // namespace

// Brings the rest of the dialog into line after circuits were removed. The box, the grid rows and
// m_nEditRow must already agree when it is called.
void KpDlgLumqEHzxt::RefreshAfterCircuitEdit() {
    m_pGrid->Refresh();
    UpdateBoxLoads();
    // Puts the members into the controls before the preview is drawn, since drawing it reads the
    // controls back and would otherwise bring the old values into the members.
    UpdateData(FALSE);
    UpdateCircuitMarker();
    DrawSchemePreview();
    UpdateBoxSettingCurrent(1);
    ShowCircuitSettingCurrent(1);
    ShowCircuitComponents();
}

// A row outside the circuits clears the selection instead. That includes row 0, which
// RowAfterRemoval gives when no circuit is left.
void KpDlgLumqEHzxt::SelectCircuitRow(int row, int lastColumn) {
    if (row < 1 || row > CircuitRowCount()) {
        m_pGrid->SetSelectedRange(-1, -1, -1, -1);
        return;
    }
    m_pGrid->EnsureVisible(row, 0);
    m_pGrid->SetFocusCell(row, 0);
    m_pGrid->SetSelectedRange(row, 0, row, lastColumn);
}

// Call this after the rows are gone from the grid, but with the edit row and last row noted
// before. With five circuits and rows 3 and 4 removed, edit row 3 gives row 2, the one above the
// gap, and edit row 5 gives row 3, the new last one.
int KpDlgLumqEHzxt::RowAfterRemoval(int first, int previous, int previousLast) const {
    const int rowsLeft = m_pGrid->GetRowCount();
    int row = first - 1;
    // An edit row of 1 leads to the row that moved up into the gap. If the removed rows reached
    // the end, there is none, and the limit below takes the last row left: rows 3 to 5 of five
    // removed gives 2.
    if (previous == 1) row = rowsLeft >= 2 ? first : first - 1;
    else if (previous == previousLast) row = rowsLeft - 1;
    return row > rowsLeft - 1 ? rowsLeft - 1 : row;
}

void KpDlgLumqEHzxt::OnAppendCircuit() {
    if (!GetCurrentDocument() || !m_pGrid) return;
    LsModuleGlobals& g = lightsysGlobals;
    LsDistBox& box = g.designBox;
    UpdateData(TRUE);
    // The grid's row count includes the heading row 0, so the old count R is also the index of the
    // row being added.
    const int R = m_pGrid->GetRowCount();
    m_pGrid->SetRowCount(R + 1);
    makeComboCells(m_pGrid, R, CBS_DROPDOWN);

    CString s;
    // With an edit row among the old rows, the new circuit is the current one under the next free
    // number. Otherwise, as in an empty grid, it is built from the defaults of the current mode.
    if (m_nEditRow >= 1 && m_nEditRow <= R - 1) {
        CStringArray inUse;
        // Column 0 holds the circuit number. The new row R is left out, as it has no number yet.
        for (int row = 1; row <= R - 1; ++row) inUse.Add(m_pGrid->GetItemText(row, 0));
        m_curCircuit.number = firstFreeNumber(steppedNumber(m_curCircuit.number), inUse);
        box.circuits.Add(m_curCircuit);
        // Taken from the first component only; for a circuit built from defaults it stays empty
        // until RaisedToMinimum gets it.
        if (m_curCircuit.components.GetSize() > 0) s = m_curCircuit.components[0].settingCurrent;
    } else {
        const int mode = CurrentDefaultsMode();
        m_curCircuit.components.SetSize(3, 2);
        for (int j = 0; j < 3; ++j) {
            LsComponent& link = m_curCircuit.components[j];
            // Names beginning with "LHF" are short links, which ApplyPickedComponent gives neither
            // a model nor a setting current, so a default circuit starts as plain line.
            link.blockName = "LHF1";
            link.libraryName = ModeComponentLibrary();
            link.blockType = "短接线";
        }
        m_curCircuit.number = "HL1";
        m_curCircuit.load = "1000";
        m_curCircuit.wireType = g.wireType[mode];
        // Mode decides wire count and phase together: "3x" goes with L1L2L3 in power mode, "2x"
        // with L1 otherwise. Change one with the other.
        m_curCircuit.wireSize = (mode == kLsPowerMode ? "3x" : "2x") + g.minWireSize[mode];
        m_curCircuit.conduitMaterial = "SC 钢管";
        m_curCircuit.conduitSize = "15";
        m_curCircuit.laying = "AC 吊顶内暗设";
        m_curCircuit.phase = mode == kLsPowerMode ? "L1L2L3" : "L1";
        m_curCircuit.use.Empty();
        m_curCircuit.demandFactor.Format("%.1f", g.defaultDemandFactor);
        m_curCircuit.cosPhi = "0.8";
        box.circuits.Add(m_curCircuit);
    }
    SetRowChoices(R, m_curCircuit.conduitMaterial);
    showCircuitInRow(m_pGrid, R, m_curCircuit);

    m_nEditRow = R;
    SelectCircuitRow(R, 9);
    m_pGrid->Refresh();
    UpdateBoxLoads();
    UpdateData(FALSE);
    UpdateBoxSettingCurrent(1);

    s = RaisedToMinimum(s);
    const UINT edits[3] = {IDC_CURRENT_CIRCUIT1, IDC_CURRENT_CIRCUIT2, IDC_CURRENT_CIRCUIT3};
    // Only enabled edits take the current, because a slot holding a short link has its edit
    // disabled and its setting current empty.
    for (int j = 0; j < 3; ++j)
        if (GetDlgItem(edits[j])->IsWindowEnabled()) m_strCompCurrent[j] = s;
    UpdateData(FALSE);
    UpdateCircuitMarker();
    DrawSchemePreview();
    if (ShowCircuitComponents() == 1) UpdateData(FALSE);
}

void KpDlgLumqEHzxt::OnDeleteCircuits() {
    if (!GetCurrentDocument() || !m_pGrid) return;
    LsDistBox& box = lightsysGlobals.designBox;
    const CCellRange range = m_pGrid->GetSelectedCellRange();
    if (!range.IsValid() || range.GetMinRow() == 0) return;
    if (MessageBox("是否删除选中行?", kVaelmorCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (CircuitRowCount() < 1) {
        MessageBox("请选择要删除的行!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Both values must be taken before any row goes, as RowAfterRemoval compares the edit row with
    // the last row as they were.
    const int previous = m_nEditRow, previousLast = m_pGrid->GetRowCount() - 1;
    CArray<int, int> deleted;
    // From the bottom up, so a removal does not shift the circuits still to be removed. For rows 2
    // and 4, index 3 goes before index 1; the other way round, index 3 would by then hold the
    // circuit of row 5.
    for (int row = range.GetMaxRow(); row >= range.GetMinRow(); --row) {
        if (!rowSelected(m_pGrid, row)) continue;
        deleted.Add(row);
        if (row - 1 < box.circuits.GetSize()) box.circuits.RemoveAt(row - 1);
    }
    // The grid rows go in a second pass, since the first still reads the selection from the grid.
    // The list is already in descending order, so its row numbers hold while rows are deleted.
    for (INT_PTR i = 0; i < deleted.GetSize(); ++i) m_pGrid->DeleteRow(deleted[i]);

    const int row = RowAfterRemoval(range.GetMinRow(), previous, previousLast);
    m_nEditRow = row;
    SelectCircuitRow(row, 9);
    // Circuit r - 1 of the box belongs to row r. A circuit without components is not taken over,
    // and m_curCircuit then keeps what it had.
    if (row >= 1 && row <= box.circuits.GetSize() && box.circuits[row - 1].components.GetSize() > 0)
        m_curCircuit = box.circuits[row - 1];
    RefreshAfterCircuitEdit();
}

void KpDlgLumqEHzxt::OnCopyCircuits() {
    if (!GetCurrentDocument() || !m_pGrid) return;
    const LsDistBox& box = lightsysGlobals.designBox;
    lightsysGlobals.circuitClipboardMode = 0;
    // Emptied before the selection is looked at, so a copy that finds no circuit also discards
    // what was copied earlier.
    m_clipboard.RemoveAll();
    const CCellRange range = m_pGrid->GetSelectedCellRange();
    if (range.IsValid())
        for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row)
            if (row >= 1 && row <= box.circuits.GetSize() && rowSelected(m_pGrid, row)) m_clipboard.Add(box.circuits[row - 1]);
    if (m_clipboard.IsEmpty()) MessageBox("没有粘贴的回路!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
}

void KpDlgLumqEHzxt::OnCutCircuits() {
    if (!GetCurrentDocument() || !m_pGrid) return;
    LsDistBox& box = lightsysGlobals.designBox;
    lightsysGlobals.circuitClipboardMode = 1;
    m_clipboard.RemoveAll();
    const CCellRange range = m_pGrid->GetSelectedCellRange();
    CArray<int, int> noted;
    if (range.IsValid())
        for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row)
            if (row >= 1 && row <= box.circuits.GetSize() && rowSelected(m_pGrid, row)) {
                noted.Add(row);
                m_clipboard.Add(box.circuits[row - 1]);
            }
    // Nothing has been removed from the grid or the box yet, so returning here leaves the circuits
    // as they were; only the clipboard has been emptied.
    if (m_clipboard.IsEmpty()) {
        MessageBox("请选择要剪切的回路!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int previous = m_nEditRow, previousLast = m_pGrid->GetRowCount() - 1;
    // The rows were noted in ascending order and are removed from the last back, so the numbers
    // still to come stay right in both grid and box.
    for (INT_PTR i = noted.GetSize() - 1; i >= 0; --i) {
        m_pGrid->DeleteRow(noted[i]);
        box.circuits.RemoveAt(noted[i] - 1);
    }
    m_pGrid->Refresh();
    UpdateCircuitMarker();
    DrawSchemePreview();
    UpdateData(FALSE);
    UpdateBoxLoads();
    UpdateData(FALSE);

    const int row = RowAfterRemoval(range.GetMinRow(), previous, previousLast);
    m_nEditRow = row;
    SelectCircuitRow(row, 9);
    UpdateBoxSettingCurrent(1);
    ShowCircuitSettingCurrent(1);
    ShowCircuitComponents();
}

void KpDlgLumqEHzxt::OnPasteCircuits() {
    if (!GetCurrentDocument() || !m_pGrid) return;
    LsDistBox& box = lightsysGlobals.designBox;
    if (m_clipboard.IsEmpty()) {
        MessageBox("请复制或剪切要粘贴回路!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int R = m_pGrid->GetRowCount(), m = (int)m_clipboard.GetSize();
    const CCellID focus = m_pGrid->GetFocusCell();
    const int f = focus.IsValid() ? focus.row : -1;
    // With three circuits R is 4: focus on row 3, or no focus, appends at row 4, while focus on
    // row 2 inserts from row 3 on.
    const bool append = R == 1 || f < 1 || f >= R - 1;
    int p = f + 1;
    if (append) {
        // Appending adds all m rows at once, whereas inserting adds them one at a time in the loop
        // below. Either way clipboard entry i lands in row p + i, so the order is kept.
        m_pGrid->SetRowCount(R + m);
        p = R;
    }
    CStringArray numbers;
    MakeNumberList(numbers, m, R);
    for (int i = 0; i < m; ++i) {
        const int r = p + i;
        if (!append) m_pGrid->InsertRow("", r);
        makeComboCells(m_pGrid, r, CBS_DROPDOWNLIST | CBS_SORT);
        SetRowChoices(r, m_clipboard[i].conduitMaterial);
        // This must run before the entry goes into the box, because it writes the new number into
        // the clipboard entry itself. Otherwise the grid and the box would show different numbers.
        WritePastedCircuit(numbers, r, i);
        m_curCircuit.number = m_clipboard[i].number;
        if (!append && r - 1 <= box.circuits.GetSize()) box.circuits.InsertAt(r - 1, m_clipboard[i]);
        else box.circuits.Add(m_clipboard[i]);
    }
    // The first pasted circuit becomes the edit row and takes the focus, so pasting again puts the
    // circuits directly below it.
    m_nEditRow = p;
    m_pGrid->EnsureVisible(p, 0);
    m_pGrid->SetFocusCell(p, 1);
    m_pGrid->SetSelectedRange(p, 0, p, 10);

    m_pGrid->Refresh();
    UpdateData(FALSE);
    UpdateBoxLoads();
    UpdateData(FALSE);
    UpdateBoxSettingCurrent(1);
    ShowCircuitSettingCurrent(1);
    UpdateCircuitMarker();
    DrawSchemePreview();
    ShowCircuitComponents();
}

void KpDlgLumqEHzxt::WritePastedCircuit(CStringArray& numbers, int row, int index) {
    if (index < 0 || index >= m_clipboard.GetSize() || index >= numbers.GetSize()) return;
    LsCircuit& entry = m_clipboard[index];
    CString textPart, numberPart;
    // Keeps the text part of the old number and replaces only the number part: "HL3" with "5" from
    // the list becomes "HL5". When the split fails, the list's number stands alone.
    CString number = KpStr::SplitStrInTwoPart(textPart, numberPart, entry.number) ? textPart + numbers[index]
                                                                                   : numbers[index];
    // Numbered on from the circuit count, a pasted circuit could take a
    // number still in use (after a deletion left a gap, or when a cut
    // circuit comes back): it is stepped on as an appended one is until no
    // other circuit has it.
    CStringArray inUse;
    // Circuits pasted earlier in the same run are already in the grid, so their numbers count as
    // in use too. The circuit's own row is left out, or it could clash with itself.
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r)
        if (r != row) inUse.Add(m_pGrid->GetItemText(r, 0));
    entry.number = firstFreeNumber(number, inUse);
    showCircuitInRow(m_pGrid, row, entry);
}

void KpDlgLumqEHzxt::OnSwapCircuits() {
    if (!GetCurrentDocument() || !m_pGrid) return;
    LsDistBox& box = lightsysGlobals.designBox;
    const CCellRange range = m_pGrid->GetSelectedCellRange();
    if (!range.IsValid() || range.GetMinRow() == 0) return;
    if (m_pGrid->GetSelectedCount() != 2) {
        MessageBox("请选择要交换的两条回路!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The lowest and highest row are the two to exchange only because exactly two are counted as
    // selected. They are equal when both selected cells lie in one row, which is turned away next.
    const int a = range.GetMinRow(), b = range.GetMaxRow();
    if (a == b) {
        MessageBox("您的选择不正确!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (b > box.circuits.GetSize()) return;
    LsCircuit first = box.circuits[a - 1];
    box.circuits[a - 1] = box.circuits[b - 1];
    box.circuits[b - 1] = first;
    showCircuitInRow(m_pGrid, a, box.circuits[a - 1]);
    showCircuitInRow(m_pGrid, b, box.circuits[b - 1]);
    // Column 4 holds the conduit material, which decides the choices a row offers. The exchange
    // moved the materials, so the choices are set again from the texts now in the grid.
    for (int row = 1; row <= CircuitRowCount(); ++row) SetRowChoices(row, m_pGrid->GetItemText(row, 4));
    m_pGrid->Refresh();
    UpdateCircuitMarker();
    DrawSchemePreview();
}

// Exchanges the circuit in the edit row with the one offset rows away. The edit row must be at
// least 1, which the up and down buttons check first: from row 0 an offset of 1 would pass the
// test below and index the box at -1.
void KpDlgLumqEHzxt::MoveCircuit(int offset) {
    LsDistBox& box = lightsysGlobals.designBox;
    const int cur = m_nEditRow, to = cur + offset;
    if (to < 1 || to > box.circuits.GetSize() || cur > box.circuits.GetSize()) return;
    LsCircuit moved = box.circuits[cur - 1];
    box.circuits[cur - 1] = box.circuits[to - 1];
    box.circuits[to - 1] = moved;
    // The texts are exchanged cell by cell to match the box. The row choices further down depend
    // on this, as they are read from column 4 afterwards.
    for (int column = 0; column < kColumns; ++column) {
        CString text = m_pGrid->GetItemText(cur, column);
        m_pGrid->SetItemText(cur, column, m_pGrid->GetItemText(to, column));
        m_pGrid->SetItemText(to, column, text);
    }
    m_pGrid->SetFocusCell(to, 1);
    m_pGrid->SetSelectedRange(to, 0, to, kColumns - 1);
    m_pGrid->EnsureVisible(to, 1);
    for (int row = 1; row <= CircuitRowCount(); ++row) SetRowChoices(row, m_pGrid->GetItemText(row, 4));
    m_pGrid->Refresh();
    // The edit row follows the moved circuit, so pressing the button again moves the same circuit
    // one step further.
    m_nEditRow = to;
    UpdateCircuitMarker();
    DrawSchemePreview();
}

void KpDlgLumqEHzxt::OnMoveCircuitUp() {
    if (!GetCurrentDocument() || !m_pGrid) return;
    if (m_nEditRow < 1) {
        MessageBox("请选择要前移的行!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_nEditRow == 1) {
        MessageBox("第一行不能前移!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    MoveCircuit(-1);
}

void KpDlgLumqEHzxt::OnMoveCircuitDown() {
    if (!GetCurrentDocument() || !m_pGrid) return;
    if (m_nEditRow < 1) {
        MessageBox("请选择后移的行!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Row 0 is the heading, so the last circuit is in row count - 1. MoveCircuit would refuse the
    // step anyway, but without telling the user.
    if (m_nEditRow == m_pGrid->GetRowCount() - 1) {
        MessageBox("最后一行不能后移!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    MoveCircuit(1);
}

// Sorts the box in ascending order of the key and then rewrites the grid rows from it. The key is
// a plain function pointer, so a lambda passed here cannot capture anything.
void KpDlgLumqEHzxt::SortCircuits(int (*key)(const LsCircuit&)) {
    LsDistBox& box = lightsysGlobals.designBox;
    const INT_PTR n = box.circuits.GetSize();
    // An exchange sort: equal keys are never exchanged, but others may
    // pass over them, so equal keys need not keep their order.
    for (INT_PTR i = 0; i < n; ++i)
        for (INT_PTR j = i + 1; j < n; ++j)
            if (key(box.circuits[i]) > key(box.circuits[j])) {
                // Keys 2, 2 and 1 show how equal keys change places: the first 2 is exchanged with
                // the 1, which leaves it behind the second 2.
                LsCircuit held = box.circuits[i];
                box.circuits[i] = box.circuits[j];
                box.circuits[j] = held;
            }
    // Bounded by both the grid and the box, so a row without a circuit, or a circuit without a
    // row, is not touched.
    for (int row = 1; row <= CircuitRowCount() && row <= n; ++row) showCircuitInRow(m_pGrid, row, box.circuits[row - 1]);
    m_pGrid->Refresh();
    UpdateCircuitMarker();
    DrawSchemePreview();
}

void KpDlgLumqEHzxt::OnSortByNumber() {
    if (!GetCurrentDocument() || !m_pGrid) return;
    SortCircuits([](const LsCircuit& c) { return numberKey(c.number); });
}

void KpDlgLumqEHzxt::OnSortByLoad() {
    if (!GetCurrentDocument() || !m_pGrid) return;
    SortCircuits([](const LsCircuit& c) { return loadKey(c.load); });
}

// Blocks 1 and 2 go to the box's two slots, 3 to 5 to the circuit's three. Fewer than five names
// change nothing, and an empty name stands for a short link.
void KpDlgLumqEHzxt::ApplyTypicalCircuitBlocks(CStringArray& blocks) {
    if (blocks.GetSize() < 5) return;
    CString names[5];
    for (int k = 0; k < 5; ++k) names[k] = blocks[k].IsEmpty() ? CString("LHF1") : blocks[k];
    auto link = [&](int k) { return names[k].Left(3) == "LHF"; };
    // Counts the slots to fill, leaving off short links at the end. With a breaker third and links
    // fourth and fifth, n is 3; with links third and fifth but not fourth, it is 5, so the link
    // before the real component is placed too. Slots after n are not touched.
    const int n = link(2) && link(3) && link(4) ? 2 : !link(2) && link(3) && link(4) ? 3 : !link(2) && !link(3) && link(4) ? 4 : 5;
    for (int k = 1; k <= n; ++k) {
        // Record 0 is where ApplyPickedComponent looks for the component to place. It copies it
        // into record k, which is at least 1, so the hand-over record can be refilled on each
        // turn.
        LsComponent& handed = m_compRecords[0];
        handed.blockName = names[k - 1];
        // The record of the last pick would otherwise lend its kind and
        // library to these blocks: a short link taken for a breaker, say.
        handed.libraryName = ModeComponentLibrary();
        handed.blockType.Empty();
        // The kind is looked up from the block name, so the name has to be set first. The kind was
        // emptied so that the previous block's is not carried over.
        LsSystemQuery::GetComponentKind(handed.blockType, lightsysGlobals.blockLibClasses, handed.blockName);
        ApplyPickedComponent(k);
    }
}
