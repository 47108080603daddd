// The two grids of the system analysis dialog: the boxes of the plan set
// with their loads, and the circuits of the current box with their device
// counts, loads per phase, verdicts, demand factors and templates; their
// refresh after the loads and the rule check were recomputed, and the
// clicks that change the current box and circuit. See KpDlgLumqEXtfx.h.
#include <cstdlib>

#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "KpIniFile.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"

namespace {

const COLORREF kCellBackground = RGB(255, 255, 224);
const UINT kHeaderFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

struct GridColumn {
    const char* title;
    double share;  // of the frame's client width
};

// A row's position here is its column index in the grid, and the circuit titles have to stand in
// the order of the kXtfxColumn constants that cells are written by. The shares need not add up to
// one: 5/17 and 5/12 fill about 71 percent of the box frame, the circuit shares about 93 percent.
const GridColumn kBoxColumns[] = {{"编号", 5.0 / 17}, {"负荷(W)", 5.0 / 12}};
const GridColumn kCircuitColumns[kXtfxCircuitColumns] = {
    {"编号", 1.0 / 14},      {"设备数", 1.0 / 18},    {"负荷(W)", 1.0 / 13},   {"相序", 1.0 / 13},
    {"L1负荷(W)", 1.0 / 10}, {"L2负荷(W)", 1.0 / 10}, {"L3负荷(W)", 1.0 / 10}, {"结果", 1.0 / 16},
    {"需用系数", 1.0 / 12},  {"回路模板", 1.0 / 5},
};

CString trimmed(CString text) {
    text.Trim();
    return text;
}

// A load of a record, read as a number: "%.f".
CString loadText(const CString& load) {
    // The load is rounded to whole watts for display only, so "1234.6" shows as "1235"; an empty
    // or non-numeric text reads as zero and shows "0".
    CString text;
    text.Format("%.f", std::atof(load));
    return text;
}

// A demand factor as the record holds it; "0.00" for none.
CString factorText(const CString& factor) {
    CString text = trimmed(factor);
    return text.IsEmpty() ? CString("0.00") : text;
}

// Results other than 0 and 1 show as "?", so a new result code needs its own mark here.
const char* verdictText(int checkResult) { return checkResult == 0 ? "√" : checkResult == 1 ? "×" : "?"; }

}  // namespace

int KpDlgLumqEXtfx::CreateGrids() {
    // The black frame of the dialog template only marks the place: the grid is made as a child of
    // the dialog over the same rectangle, under an id of its own.
    auto makeGrid = [this](int frameId, int gridId, BOOL editable, const GridColumn* columns, int count) {
        CRect frame;
        CWnd* placeholder = GetDlgItem(frameId);
        placeholder->GetClientRect(&frame);
        // The client rectangle counts from the placeholder's own corner; without this mapping each
        // grid would be created at the dialog's top left.
        placeholder->MapWindowPoints(this, &frame);
        auto* grid = new CGridCtrl;
        grid->Create(frame, this, gridId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
        grid->SetEditable(editable);
        grid->SetListMode(TRUE);
        grid->SetColumnCount(count);
        // Row 0 is the fixed header, so data row r shows record r - 1 throughout the dialog.
        grid->SetRowCount(1);
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(0);
        grid->SetTextBkColor(kCellBackground);
        for (int c = 0; c < count; ++c) {
            // The width is cut to whole pixels: a share of 1/14 in a frame of 300 gives 21.
            grid->SetColumnWidth(c, (int)(frame.Width() * columns[c].share));
            grid->SetItemText(0, c, columns[c].title);
            grid->SetItemFormat(0, c, kHeaderFormat);
        }
        return grid;
    };
    m_pBoxGrid = makeGrid(IDC_XTFX_BOX_FRAME, IDC_XTFX_BOX_GRID, FALSE, kBoxColumns, 2);
    m_pCircuitGrid = makeGrid(IDC_XTFX_CIRCUIT_FRAME, IDC_XTFX_CIRCUIT_GRID, TRUE, kCircuitColumns, kXtfxCircuitColumns);
    return 1;
}

void KpDlgLumqEXtfx::ShowCircuitResults(int row, const LsPlanCircuit& circuit) {
    // Rows run from 1, as 0 holds the titles; a row the grid does not have is passed over without
    // a message.
    if (!m_pCircuitGrid || row < 1 || row >= m_pCircuitGrid->GetRowCount()) return;
    CString devices;
    devices.Format("%d", (int)circuit.devices.GetSize());
    m_pCircuitGrid->SetItemText(row, kXtfxColumnDevices, devices);
    m_pCircuitGrid->SetItemText(row, kXtfxColumnLoad, loadText(circuit.load));
    m_pCircuitGrid->SetItemText(row, kXtfxColumnLoadL1, loadText(circuit.loadL1));
    m_pCircuitGrid->SetItemText(row, kXtfxColumnLoadL2, loadText(circuit.loadL2));
    m_pCircuitGrid->SetItemText(row, kXtfxColumnLoadL3, loadText(circuit.loadL3));
    m_pCircuitGrid->SetItemText(row, kXtfxColumnResult, verdictText(circuit.checkResult));
}

void KpDlgLumqEXtfx::ShowBoxRow(int boxRow) {
    const LsPlanSet& set = lightsysGlobals.planSet;
    // The row is held against the set and the grid, as the two can differ in length until
    // RefreshGrids has resized the grid.
    if (!m_pBoxGrid || boxRow < 1 || boxRow > set.boxes.GetSize() || boxRow >= m_pBoxGrid->GetRowCount()) return;
    m_pBoxGrid->SetItemText(boxRow, 0, trimmed(set.boxes[boxRow - 1].number));
    m_pBoxGrid->SetItemText(boxRow, 1, loadText(set.boxes[boxRow - 1].load));
}

// Rebuilds the rows from the box's records. This is more than display: a circuit without a
// template gets one written into its record, which is why the set is not const here.
void KpDlgLumqEXtfx::FillCircuitGrid(int boxRow) {
    if (!m_pCircuitGrid || !m_pBoxGrid) return;
    LsPlanSet& set = lightsysGlobals.planSet;
    m_pCircuitGrid->DeleteNonFixedRows();
    if (boxRow < 1 || boxRow > set.boxes.GetSize()) {
        m_nCurCircuitRow = -1;
        m_pCircuitGrid->Invalidate();
        return;
    }
    CStringArray templates;
    // The section names of the template file are the choices of the template column, read anew at
    // each fill.
    KpIniFile::GetAllSeg(templates, TemplateFile());

    LsPlanBox& box = set.boxes[boxRow - 1];
    const int circuits = (int)box.circuits.GetSize();
    m_pCircuitGrid->SetRowCount(circuits + 1);
    for (int k = 0; k < circuits; ++k) {
        LsPlanCircuit& circuit = box.circuits[k];
        const int row = k + 1;
        m_pCircuitGrid->SetItemText(row, kXtfxColumnNumber, trimmed(circuit.number));
        m_pCircuitGrid->SetItemText(row, kXtfxColumnPhase, trimmed(circuit.phase));
        ShowCircuitResults(row, circuit);
        // Calculated columns are locked, while number, phase, demand factor and template stay open
        // to OnCircuitEndEdit. The flag is or-ed in to keep the cell's other state bits.
        for (int column : {kXtfxColumnDevices, kXtfxColumnLoad, kXtfxColumnLoadL1, kXtfxColumnLoadL2,
                           kXtfxColumnLoadL3, kXtfxColumnResult})
            m_pCircuitGrid->SetItemState(row, column, m_pCircuitGrid->GetItemState(row, column) | GVIS_READONLY);

        // A typed demand factor is taken as well as one of the choices.
        m_pCircuitGrid->SetCellType(row, kXtfxColumnDemandFactor, RUNTIME_CLASS(CGridCellCombo));
        // The cell is fetched only after SetCellType, which puts a new cell object in its place; a
        // pointer taken before would be stale.
        if (auto* cell = dynamic_cast<CGridCellCombo*>(m_pCircuitGrid->GetCell(row, kXtfxColumnDemandFactor))) {
            cell->SetOptions(m_demandFactorChoices);
            cell->SetStyle(CBS_DROPDOWN);
        }
        // An empty factor shows as "0.00" but stays empty in the record until the cell is edited
        // or the default is applied.
        m_pCircuitGrid->SetItemText(row, kXtfxColumnDemandFactor, factorText(circuit.demandFactor));

        if (templates.GetSize() > 0) {
            // Only an empty name is filled, so the engineer's own choice survives later fills.
            if (circuit.templateName.IsEmpty()) ProposeTemplate(circuit, templates);
            m_pCircuitGrid->SetCellType(row, kXtfxColumnTemplate, RUNTIME_CLASS(CGridCellCombo));
            if (auto* cell = dynamic_cast<CGridCellCombo*>(m_pCircuitGrid->GetCell(row, kXtfxColumnTemplate)))
                cell->SetOptions(templates);
            m_pCircuitGrid->SetItemText(row, kXtfxColumnTemplate, trimmed(circuit.templateName));
        }
    }
    if (circuits == 0) {
        m_nCurCircuitRow = -1;
        m_pCircuitGrid->Invalidate();
        return;
    }
    m_nCurCircuitRow = 1;
    m_pCircuitGrid->SetSelectedRange(1, 0, 1, kXtfxCircuitColumns - 1);
    m_pCircuitGrid->SetFocusCell(1, 0);
    // The box number comes from the grid row m_nCurBoxRow, not from boxRow, so a caller must set
    // that member and fill the box row first. The highlight reads these globals, hence
    // UpdateHighlight comes after them.
    lightsysGlobals.selectedBoxNumber = m_pBoxGrid->GetItemText(m_nCurBoxRow, 0);
    lightsysGlobals.selectedCircuitNumber = m_pCircuitGrid->GetItemText(1, 0);
    UpdateHighlight();
    m_pCircuitGrid->Invalidate();
}

void KpDlgLumqEXtfx::ShowWarnings() {
    // The list may not have a window yet; the messages then stay in their arrays for a later call.
    if (!::IsWindow(m_warningList.GetSafeHwnd())) return;
    m_warningList.ResetContent();
    for (const CStringArray* messages : {&m_collectionNotes, &m_warnings})
        for (INT_PTR i = 0; i < messages->GetSize(); ++i) m_warningList.AddString((*messages)[i]);
}

void KpDlgLumqEXtfx::RefreshGrids() {
    LsPlanSet& set = lightsysGlobals.planSet;
    // Loads come before the rule check, which judges the set they were written into.
    if (m_calculator.CalcPlanLoads(set) == 1) {
        m_calculator.CheckPlanRules(set, m_warnings, m_unbalancedBoxes);
    } else {
        // An empty set leaves nothing to warn of: the last check's messages
        // were about boxes that are gone.
        m_warnings.RemoveAll();
        m_unbalancedBoxes.RemoveAll();
    }
    ShowWarnings();
    if (!m_pBoxGrid || !m_pCircuitGrid) return;

    const int boxes = (int)set.boxes.GetSize();
    m_pBoxGrid->SetRowCount(boxes + 1);
    for (int i = 0; i < boxes; ++i) ShowBoxRow(i + 1);
    m_pCircuitGrid->DeleteNonFixedRows();
    if (boxes == 0) {
        // No box is current any more: "定义配电箱" and the edits must not
        // take a row of an earlier extraction.
        m_nCurBoxRow = -1;
        m_nCurCircuitRow = -1;
        m_pCircuitGrid->Invalidate();
        m_pBoxGrid->Invalidate();
        return;
    }
    // A refresh makes the first box current, whichever was chosen before; this must precede
    // FillCircuitGrid, which reads the member.
    m_nCurBoxRow = 1;
    FillCircuitGrid(1);
    m_pBoxGrid->SetFocusCell(1, 0);
    m_pBoxGrid->SetSelectedRange(1, 0, 1, 1);
    m_pBoxGrid->Invalidate();
}

void KpDlgLumqEXtfx::OnBoxGridClick(NMHDR* pNotifyStruct, LRESULT* pResult) {
    *pResult = 0;
    // The controls are read into the members first, or UpdateData(FALSE) at the end would put old
    // values back into them.
    UpdateData(TRUE);
    const auto* item = reinterpret_cast<NM_GRIDVIEW*>(pNotifyStruct);
    // A click on the current box changes nothing, so the chosen circuit stays chosen; a refill
    // would jump back to circuit 1.
    if (item->iRow < 1 || item->iColumn < 0 || item->iRow == m_nCurBoxRow) return;
    if (item->iRow >= m_pBoxGrid->GetRowCount()) return;
    m_nCurBoxRow = item->iRow;
    FillCircuitGrid(item->iRow);
    UpdateData(FALSE);
}

void KpDlgLumqEXtfx::OnCircuitGridClick(NMHDR* pNotifyStruct, LRESULT* pResult) {
    *pResult = 0;
    UpdateData(TRUE);
    const auto* item = reinterpret_cast<NM_GRIDVIEW*>(pNotifyStruct);
    if (item->iRow < 1 || item->iColumn < 0 || item->iRow >= m_pCircuitGrid->GetRowCount()) return;
    // Unlike the box click, a click on the current circuit is carried through and renews the
    // highlight.
    m_nCurCircuitRow = item->iRow;
    if (m_nCurBoxRow >= 1 && m_nCurBoxRow < m_pBoxGrid->GetRowCount())
        lightsysGlobals.selectedBoxNumber = m_pBoxGrid->GetItemText(m_nCurBoxRow, 0);
    lightsysGlobals.selectedCircuitNumber = m_pCircuitGrid->GetItemText(item->iRow, 0);
    UpdateHighlight();
    UpdateData(FALSE);
}
