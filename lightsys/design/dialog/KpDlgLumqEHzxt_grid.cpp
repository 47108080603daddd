// The design dialog's circuit grid and its component slots: the grid made
// and filled from the design box (or from a box the analysis dialog hands
// over), the box's and the selected circuit's components in the five
// slots, what is typed or chosen in a slot, the marker of the selected
// circuit in the preview and the click into it, the end of a cell edit,
// and the choice of a drawing style.
#include "KpDlgLumqEHzxt.h"

#include <cstdlib>

#include "DbHostAppServices.h"
#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "KpBlock.h"
#include "KpStr.h"
#include "design_grid_columns.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/circuit_templates.h"
#include "lightsys/model/electrical_calc.h"
#include "suite_caption.h"
#include "wire_size_limits.h"

namespace {

using design_grid::kColumnFields;
using design_grid::kColumns;
// The position of a title is the column number used throughout: it has to match kColumnFields and
// the literal numbers in the code below, such as 2 for the wire type and 3 for the wire size. A
// title moved alone would head another field's data.
const char* const kTitles[kColumns] = {"编号", "负荷(W)", "线路型号", "线路规格", "管槽材料", "管槽规格",
                                       "敷设",  "相序",    "用途",     "需用系数", "Cosφ"};
// A column gets the grid width divided by its entry, so a larger number makes a narrower column.
// With 900 pixels the first column gets 60 and the seventh 150; all eleven add up to 951, a little
// more than the area itself.
const int kWidthDivisors[kColumns] = {15, 12, 9, 10, 9, 10, 6, 14, 11, 11, 15};

// Compares the first three letters, case included. An empty name does not match, so callers that
// show an unnamed component as a short link put "LHF1" in its place before asking.
bool isShortLink(const CString& blockName) { return blockName.Left(3) == "LHF"; }

// Stands in for a component when a handed-over circuit has no usable template, so that the slots
// of the box and the circuit still hold a named block.
LsComponent defaultShortLink() {
    LsComponent link;
    link.blockName = "LHF1";
    link.blockType = "短接线";
    link.libraryName = ModeComponentLibrary();
    link.settingCurrent = "0.0";
    return link;
}

// Columns 2 to 10 are edited through a list; text may be typed into them
// as well (a wire size that the list lacks, say).
void makeComboCells(CGridCtrl* grid, int row) { design_grid::makeComboCells(grid, row, CBS_DROPDOWN); }

// Gives a null pointer when the file cannot be read, so callers must test the result before
// listing its blocks. The database is created empty because readFile fills it, and the share mode
// lets others go on reading the library.
OdDbDatabasePtr readLibrary(const CString& path) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(false);
    try {
        db->readFile(OdString(path.GetString()), false, Oda::kShareDenyWrite);
    } catch (const OdError&) {
        // Checked for when the dialog opened; a library that cannot be
        // read after all leaves its buttons empty.
        return OdDbDatabasePtr();
    }
    return db;
}

}  // namespace

// The header row is taken off, and 0 is returned while the grid does not exist yet. The count is
// that of the rows on screen, which can differ from the number of circuits in the design box.
int KpDlgLumqEHzxt::CircuitRowCount() const { return m_pGrid ? m_pGrid->GetRowCount() - 1 : 0; }

// Returns the text itself unless the number in it is below the minimum. With a minimum of 16, "10"
// becomes "16" while "20" comes back exactly as written. Outside the lighting and power modes no
// minimum is applied.
CString KpDlgLumqEHzxt::RaisedToMinimum(const CString& settingCurrent) {
    // A current no rating carries stays so: the minimum would under-rate it.
    if (IsNoRating(settingCurrent)) return settingCurrent;
    int mode = lightsysGlobals.systemMode;
    if (mode != kLsLightingMode && mode != kLsPowerMode) return settingCurrent;
    double minimum = MinimumSettingCurrent();
    if (NumberOf(settingCurrent) >= minimum) return settingCurrent;
    CString text;
    text.Format("%g", minimum);
    return text;
}

// Slots 1 and 2 are the two components of the box, slots 3 to 5 the three of the circuit in
// m_nEditRow. The pointer leads into the component array itself, so what is written through it
// changes the design box; use it before that array is resized. Null means an unknown slot or no
// selected circuit, and callers have to check for it.
LsComponent* KpDlgLumqEHzxt::SlotComponent(int slot) {
    LsDistBox& box = lightsysGlobals.designBox;
    if (slot == 1 || slot == 2) {
        box.mainCircuit.components.SetSize(2, 1);
        return &box.mainCircuit.components[slot - 1];
    }
    if (slot < 3 || slot > 5 || m_nEditRow < 1 || m_nEditRow > box.circuits.GetSize()) return nullptr;
    LsCircuit& circuit = box.circuits[m_nEditRow - 1];
    // Sized before the element is addressed, since a circuit may hold fewer than three components.
    // The second argument is the step in which the array grows, not a count.
    circuit.components.SetSize(3, 2);
    return &circuit.components[slot - 3];
}

// The texts are stored with the circuit slots first: slots 3, 4 and 5 use entries 0, 1 and 2, and
// the box slots 1 and 2 use entries 3 and 4. A slot outside 1 to 5 falls back to the entry of slot
// 3, so the index stays in range and a reference can be returned in every case.
CString& KpDlgLumqEHzxt::SlotCurrentText(int slot) {
    static const int texts[6] = {0, 3, 4, 0, 1, 2};
    return m_strCompCurrent[texts[slot >= 1 && slot <= 5 ? slot : 3]];
}

// Lays the grid over a placeholder control of the dialog and leaves it with the header and one
// blank row. It must run before FillCircuitGrid or TakeOverPlanBox, which both use m_pGrid without
// testing it.
int KpDlgLumqEHzxt::CreateCircuitGrid() {
    CWnd* area = GetDlgItem(IDC_GRID_AREA);
    CRect rect;
    area->GetClientRect(&rect);
    // The rectangle is still in the placeholder's own coordinates, whereas Create expects those of
    // the parent, here the dialog. Without the conversion the grid would sit in the dialog's top
    // left corner.
    area->MapWindowPoints(this, &rect);
    const int width = rect.Width();

    m_pGrid = new CGridCtrl(0, 0, 0, 0);
    m_pGrid->SetDefCellType(RUNTIME_CLASS(CGridCell));
    m_pGrid->Create(rect, this, IDC_CIRCUIT_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    m_pGrid->EnableDragAndDrop(FALSE);
    m_pGrid->SetEditable(TRUE);
    m_pGrid->EnableSelection(TRUE);
    m_pGrid->SetFixedRowCount(1);
    m_pGrid->SetFixedColumnCount(0);
    m_pGrid->SetColumnCount(kColumns);
    for (int c = 0; c < kColumns; ++c) m_pGrid->SetColumnWidth(c, width / kWidthDivisors[c]);
    m_pGrid->SetRowCount(2);
    m_pGrid->SetTextBkColor(RGB(255, 255, 224));
    for (int c = 0; c < kColumns; ++c) {
        m_pGrid->SetItemText(0, c, kTitles[c]);
        m_pGrid->SetItemFormat(0, c, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    makeComboCells(m_pGrid, 1);
    return 1;
}

// Rebuilds the rows from the design box, circuit i going into row i + 1 below the header. It also
// refreshes m_curCircuit and the slot texts from the last circuit; with no circuits these keep
// their earlier contents.
void KpDlgLumqEHzxt::FillCircuitGrid() {
    LsDistBox& box = lightsysGlobals.designBox;
    const int n = (int)box.circuits.GetSize();
    // The old rows go first so that the new ones start with fresh cells instead of keeping the
    // text and cell types of the circuits shown before.
    m_pGrid->DeleteNonFixedRows();
    m_pGrid->SetRowCount(n + 1);
    for (int i = 0; i < n; ++i) {
        LsCircuit& c = box.circuits[i];
        const int row = i + 1;
        CString clamped;
        ClampWireSize(clamped, c.wireType, c.wireSize);
        // The corrected size is stored in the circuit before the row is shown, so grid and design
        // box agree from the start.
        if (clamped != c.wireSize) c.wireSize = clamped;
        design_grid::showCircuitInRow(m_pGrid, row, c);
        makeComboCells(m_pGrid, row);
        if (i != n - 1) continue;

        // The last circuit is the template the append operation copies.
        for (int column = 0; column < kColumns; ++column) m_curCircuit.*kColumnFields[column] = c.*kColumnFields[column];
        m_curCircuit.components.SetSize(c.components.GetSize(), 2);
        for (INT_PTR j = 0; j < c.components.GetSize(); ++j) {
            LsComponent& to = m_curCircuit.components[j];
            const LsComponent& from = c.components[j];
            to.blockName = from.blockName;
            to.blockType = from.blockType;
            to.model = from.model;
            to.settingCurrent = from.settingCurrent;
            // The library name is the one piece not copied: it is taken from the current mode, so
            // a circuit appended from this template refers to the library now in use.
            to.libraryName = ModeComponentLibrary();
        }
        // The model lists run opposite to the components: component j belongs to slot 3 + j, whose
        // list is 5 - slot, hence 2 - j. Component 0 is shown in list 2 and component 2 in list 0,
        // while the current texts keep the order of the components.
        for (int j = 0; j < 3 && j < c.components.GetSize(); ++j) {
            m_cmbModel[2 - j].SetWindowText(c.components[j].model);
            m_strCompCurrent[j] = c.components[j].settingCurrent;
        }
    }
    m_pGrid->Refresh();
    UpdateData(FALSE);
}

// Works out one cell of a handed-over circuit and stores it in the design box as well as in out.
// Here circuit counts from 0 while handedOverBoxIndex counts from 1. The caller must have checked
// that index and sized designBox.circuits; an unknown column returns with nothing changed.
void KpDlgLumqEHzxt::PlanCircuitCellDefault(CString& out, int circuit, int column) {
    LsModuleGlobals& g = lightsysGlobals;
    const int mode = CurrentDefaultsMode();
    const LsPlanCircuit& p = g.planSet.boxes[g.handedOverBoxIndex - 1].circuits[circuit];
    switch (column) {
    case 0: out = p.number; break;
    case 1: out = p.load; break;
    case 2: out = g.wireType[mode]; break;
    case 3: out = g.minWireSize[mode]; break;
    case 4: out = "SC钢管"; break;
    case 5: out = "15"; break;
    case 6: out = "AC 吊顶内暗设"; break;
    case 7: out = p.phase; break;
    // A circuit without load is labelled a spare whatever the mode; one with load is labelled as
    // power or lighting by the mode.
    case 8: out = NumberOf(p.load) == 0 ? "备用" : (mode == kLsPowerMode ? "动力" : "照明"); break;
    case 9: out = p.demandFactor; break;
    case 10: out = "0.8"; break;
    default: return;
    }
    g.designBox.circuits[circuit].*kColumnFields[column] = out;
}

// Builds the design box from the plan box at the one-based index handedOverBoxIndex. Each circuit
// first gets its components, then its cell values, and then its setting current, because the
// current depends on the load that the cell values bring. The totals for the box come last, when
// all circuits are in place.
void KpDlgLumqEHzxt::TakeOverPlanBox() {
    LsModuleGlobals& g = lightsysGlobals;
    LsDistBox& box = g.designBox;
    const int k = g.handedOverBoxIndex;
    // With no plan box at that index the grid keeps just its header, and the design box is left as
    // it was.
    if (g.planSet.boxes.IsEmpty() || k < 1 || k > g.planSet.boxes.GetSize()) {
        m_pGrid->SetRowCount(1);
        return;
    }
    const LsPlanBox& plan = g.planSet.boxes[k - 1];
    const int n = (int)plan.circuits.GetSize();
    m_pGrid->SetRowCount(n + 1);
    box.boxNumber = m_strBoxNumber = plan.number;
    box.load = plan.load;
    m_strBoxLoad = KilowattText(NumberOf(plan.load));
    box.mainCircuit.load = plan.load;
    box.mainCircuit.phase = "L1L2L3";
    box.mainCircuit.demandFactor.Format("%.1f", g.defaultDemandFactor);
    if (NumberOf(box.mainCircuit.load) != 0) {
        CString s = CalcSettingCurrent(box.mainCircuit, g.floorCurrentTable);
        box.settingCurrent = s;
        box.mainCircuit.current = s;
    }
    // The circuits have to exist before the loop, since PlanCircuitCellDefault writes straight
    // into designBox.circuits by index.
    box.circuits.SetSize(n, 1);
    for (int i = 0; i < n; ++i) {
        const LsPlanCircuit& p = plan.circuits[i];
        LsCircuit& c = box.circuits[i];
        LsCircuit scratch;
        box.mainCircuit.components.SetSize(2, 1);
        c.components.SetSize(3, 2);
        // A template gives the two box components and the three circuit
        // components; one that gives fewer is treated as no template.
        if (ApplyCircuitTemplate(scratch, p.templateName) && scratch.components.GetSize() >= 5) {
            for (int j = 0; j < 2; ++j) box.mainCircuit.components[j] = scratch.components[j];
            // The template lists the box components first, so its entries 2, 3 and 4 become
            // components 0, 1 and 2 of the circuit, which are shown in slots 3, 4 and 5.
            for (int j = 0; j < 3; ++j) c.components[j] = scratch.components[j + 2];
        } else {
            for (int j = 0; j < 2; ++j) box.mainCircuit.components[j] = defaultShortLink();
            for (int j = 0; j < 3; ++j) c.components[j] = defaultShortLink();
        }
        for (int column = 0; column < kColumns; ++column) {
            CString text;
            PlanCircuitCellDefault(text, i, column);
            m_pGrid->SetItemText(i + 1, column, text);
        }
        makeComboCells(m_pGrid, i + 1);
        // The load was stored by PlanCircuitCellDefault for column 1 just above. A circuit with no
        // load has nothing to calculate from and takes over the setting current of the box, for
        // itself and for its components.
        if (NumberOf(c.load) != 0) {
            CalcSettingCurrent(c, g.floorCurrentTable);
        } else {
            c.current = box.settingCurrent;
            for (INT_PTR j = 0; j < c.components.GetSize(); ++j) c.components[j].settingCurrent = box.settingCurrent;
        }
    }
    // The loads go first: UpdateBoxLoads copies the box load into the main circuit, and the
    // setting current of the box is worked out from it.
    UpdateBoxLoads();
    UpdateBoxSettingCurrent(1);
}

// The order matters: the libraries are opened before the slots that draw from them, the grid
// exists before it is filled, and the slots are shown last, once the design box has its contents.
// A handOverState of 0 reads the stored record, with the window title passed along; other values
// take the box from the plan.
int KpDlgLumqEHzxt::LoadDesignContents() {
    LsModuleGlobals& g = lightsysGlobals;
    m_pComponentLibDb = readLibrary(GetModeLibraryPath(0));
    m_pSchemeLibDb = readLibrary(GetModeLibraryPath(1));
    g.blockLibClasses.Load(g.blockClassFile, g.blockClassConfig);
    CreateCircuitGrid();
    CString title;
    GetWindowText(title);
    if (g.handOverState == 0) {
        ReadBoxRecord(title, g.settingsFile);
        FillCircuitGrid();
        UpdateBoxLoads();
        UpdateData(FALSE);
    } else {
        TakeOverPlanBox();
    }
    m_pGrid->Refresh();
    ShowComponentSlots();
    return 1;
}

// Shows one component in its block view, model list and current edit, which are numbered
// differently: slot 1 uses view 5 and list 4, slot 3 uses view 4 and list 2. An unnamed component
// is drawn as "LHF1" without its blockName being changed. The current text is changed in the
// member alone, so the caller has to finish with UpdateData(FALSE).
void KpDlgLumqEHzxt::ShowSlotComponent(int slot, LsComponent& component) {
    static const int views[6] = {0, 5, 6, 4, 3, 2};
    static const UINT edits[6] = {0, IDC_CURRENT_BOX1, IDC_CURRENT_BOX2, IDC_CURRENT_CIRCUIT1, IDC_CURRENT_CIRCUIT2,
                                  IDC_CURRENT_CIRCUIT3};
    CString name = component.blockName.IsEmpty() ? CString("LHF1") : component.blockName;
    KpViewBlocksButton& view = m_gallery[views[slot]];
    CStringArray one;
    one.Add(name);
    view.setDisplayBlocksName(one);
    view.displayOnePage(0);
    view.refreshWindow();
    CComboBox& combo = m_cmbModel[5 - slot];
    CWnd* edit = GetDlgItem(edits[slot]);
    // A short link has neither model nor setting current. Both controls are emptied and disabled,
    // and ShowCircuitSettingCurrent later passes over the disabled edit, so the text stays empty.
    if (isShortLink(name)) {
        combo.ResetContent();
        combo.SetWindowText("");
        combo.EnableWindow(FALSE);
        SlotCurrentText(slot).Empty();
        edit->EnableWindow(FALSE);
        component.model.Empty();
        return;
    }
    combo.EnableWindow(TRUE);
    edit->EnableWindow(TRUE);
    CStringArray models;
    LsSystemQuery::GetComponentModels(models, m_pEquipDb, lightsysGlobals.blockLibClasses, component.blockName);
    combo.ResetContent();
    for (INT_PTR i = 0; i < models.GetSize(); ++i) combo.AddString(models[i]);
    // Set after the list is filled, because ResetContent also clears the edit part. The
    // component's model is thus shown even if the list lacks it.
    combo.SetWindowText(component.model);
}

// Returns 1 when the selected circuit was shown and 0 when m_nEditRow names none, which
// OnLButtonDown uses to stop. For components other than short links, a current below the minimum
// is raised both in the slot and in the circuit.
int KpDlgLumqEHzxt::ShowCircuitComponents() {
    LsDistBox& box = lightsysGlobals.designBox;
    if (m_nEditRow < 1 || box.circuits.IsEmpty() || m_nEditRow > box.circuits.GetSize()) return 0;
    LsCircuit& c = box.circuits[m_nEditRow - 1];
    c.components.SetSize(3, 2);
    for (int j = 0; j < 3; ++j) {
        const int slot = 3 + j;
        LsComponent& component = c.components[j];
        ShowSlotComponent(slot, component);
        if (isShortLink(component.blockName.IsEmpty() ? CString("LHF1") : component.blockName)) continue;
        CString s = RaisedToMinimum(component.settingCurrent);
        component.settingCurrent = s;
        SlotCurrentText(slot) = s;
    }
    UpdateData(FALSE);
    return 1;
}

// Puts one setting current into all enabled circuit slots. With recalc equal to 1 it is calculated
// anew from the circuit, otherwise read from a component. The raised value goes into the slot
// texts; this routine does not write it back to the components.
void KpDlgLumqEHzxt::ShowCircuitSettingCurrent(int recalc) {
    LsDistBox& box = lightsysGlobals.designBox;
    CString s;
    if (m_nEditRow >= 1 && m_nEditRow <= box.circuits.GetSize()) {
        LsCircuit& c = box.circuits[m_nEditRow - 1];
        if (recalc == 1) {
            s = CalcSettingCurrent(c, lightsysGlobals.floorCurrentTable);
        } else {
            // The first component that is not a short link, the third when
            // the first two are; a missing one has no setting current.
            INT_PTR n = c.components.GetSize();
            int first = n > 0 && !isShortLink(c.components[0].blockName) ? 0
                        : n > 1 && !isShortLink(c.components[1].blockName) ? 1
                                                                            : 2;
            if (first < n) s = c.components[first].settingCurrent;
        }
    }
    s = RaisedToMinimum(s);
    const UINT edits[3] = {IDC_CURRENT_CIRCUIT1, IDC_CURRENT_CIRCUIT2, IDC_CURRENT_CIRCUIT3};
    for (int j = 0; j < 3; ++j)
        if (GetDlgItem(edits[j])->IsWindowEnabled()) m_strCompCurrent[j] = s;
    UpdateData(FALSE);
}

// Sets up the five block views and the scheme gallery and fills them, taking the circuit slots
// from the first circuit. The libraries must have been read already, and the views get the
// database before being told which block to show.
void KpDlgLumqEHzxt::ShowComponentSlots() {
    LsModuleGlobals& g = lightsysGlobals;
    LsDistBox& box = g.designBox;
    box.mainCircuit.components.SetSize(2, 1);
    static const int views[6] = {0, 5, 6, 4, 3, 2};
    for (int slot = 1; slot <= 5; ++slot) {
        KpViewBlocksButton& view = m_gallery[views[slot]];
        view.setRowNum(1);
        view.setColNum(1);
        view.setPageSymbol(0);
        view.setPickSymbol(0);
        view.init();
        // The view is given a bare pointer; the dialog's own member is what keeps the library
        // open, so it must not be released while the views draw from it.
        view.setDwgDb(m_pComponentLibDb.get());
    }
    for (int slot = 1; slot <= 2; ++slot) ShowSlotComponent(slot, box.mainCircuit.components[slot - 1]);
    if (!box.circuits.IsEmpty()) {
        LsCircuit& first = box.circuits[0];
        first.components.SetSize(3, 2);
        for (int j = 0; j < 3; ++j) {
            LsComponent& component = first.components[j];
            KpViewBlocksButton& view = m_gallery[views[3 + j]];
            CStringArray one;
            one.Add(component.blockName.IsEmpty() ? CString("LHF1") : component.blockName);
            view.setDisplayBlocksName(one);
            view.displayOnePage(0);
            view.refreshWindow();
            if (!isShortLink(one[0])) continue;
            m_cmbModel[2 - j].ResetContent();
            m_cmbModel[2 - j].SetWindowText("");
            m_cmbModel[2 - j].EnableWindow(FALSE);
            m_strCompCurrent[j].Empty();
            // Counts on the ids of the three current edits lying two apart: j = 2 addresses
            // IDC_CURRENT_CIRCUIT1 + 4. Renumbering them in the resources would disable other
            // controls.
            GetDlgItem(IDC_CURRENT_CIRCUIT1 + 2 * j)->EnableWindow(FALSE);
        }
    } else {
        for (int j = 0; j < 3; ++j) m_gallery[views[3 + j]].refreshWindow();
    }

    // The scheme gallery shows the scheme blocks of the library, not the
    // component blocks the schemes are drawn with.
    KpViewBlocksButton& gallery = m_gallery[1];
    CStringArray componentNames, componentComments;
    if (!m_pComponentLibDb.isNull())
        KpBlock::GetBlocksNameFromDb(componentNames, componentComments, m_pComponentLibDb.get(), "");
    gallery.setRowNum(1);
    gallery.setColNum(4);
    gallery.setPageSymbol(0);
    gallery.setPickSymbol(0);
    gallery.init();
    gallery.setDwgDb(m_pSchemeLibDb.get());
    gallery.displayOnePage(0);
    CStringArray names, tips;
    KpBlock::GetBlocksNameFromDwg(names, tips, GetModeLibraryPath(1), "");
    if (!names.IsEmpty()) {
        // The comments read from the drawing are replaced by the block names. Both arrays then
        // have the same length and order, which the paired removals below need.
        tips.RemoveAll();
        tips.Append(names);
        // Runs from the end so that a removal does not shift names still to be tested. With A, B
        // and C where B is a component block, removing index 1 leaves A at index 0 for the next
        // step.
        for (INT_PTR i = names.GetSize() - 1; i >= 0; --i)
            if (KpStr::FindStrInStrArr(componentNames, names[i], 1) >= 0) {
                names.RemoveAt(i);
                tips.RemoveAt(i);
            }
        gallery.setDisplayBlocksName(names, tips);
        gallery.refreshWindow();
    }
    UpdateData(FALSE);
}

// Stores two opposite corners of the selected circuit's band in m_previewPoints. The preview is
// cut into n equal bands, stacked when drawDirection is not 0 and side by side otherwise. From 0
// to 300 with three circuits, row 2 has its centre at 150 and reaches from 100 to 200. With fewer
// than two circuits the points are left alone.
void KpDlgLumqEHzxt::UpdateCircuitMarker() {
    const int n = (int)lightsysGlobals.designBox.circuits.GetSize();
    if (n < 2) return;
    const int L = m_rcPreviewArea[0], R = m_rcPreviewArea[1], T = m_rcPreviewArea[2], B = m_rcPreviewArea[3];
    const int row = m_nEditRow;
    CPoint first, second;
    if (lightsysGlobals.designBox.style.drawDirection != 0) {
        // Whole-number division: 302 pixels for three circuits give bands of 100, and the last two
        // pixels belong to no circuit.
        int h = (B - T) / n;
        int c = (int)(T + (row - 1) * h + h * 0.5);
        first = CPoint((R - L) / 3 + 10, (int)(c + h * 0.5));
        second = CPoint(R, (int)(c - h * 0.5));
    } else {
        int w = (R - L) / n;
        int c = (int)(L + (row - 1) * w + w * 0.5);
        first = CPoint((int)(c - w * 0.5), (B - T) / 3 + 15);
        second = CPoint((int)(c + w * 0.5), B);
    }
    m_previewPoints.RemoveAll();
    m_previewPoints.Add(first);
    m_previewPoints.Add(second);
}

// Returns the one-based circuit under a point of the preview, or 0. It lends m_nEditRow to
// UpdateCircuitMarker to get each circuit's band in turn and restores it afterwards. The search
// stops at the first hit, so m_previewPoints then holds the band of the circuit that was hit.
int KpDlgLumqEHzxt::HitTestCircuitMarker(int x, int y) {
    const int n = (int)lightsysGlobals.designBox.circuits.GetSize();
    if (n < 2) return 0;
    const int selected = m_nEditRow;
    int hit = 0;
    for (int i = 0; i < n && !hit; ++i) {
        m_nEditRow = i + 1;
        UpdateCircuitMarker();
        const CPoint a = m_previewPoints[0], b = m_previewPoints[1];
        // Both orders are tested because the corners are not sorted: with stacked bands the first
        // one has the larger y. The edges do not count, so a click exactly on the line between two
        // circuits selects neither.
        bool insideX = (x > a.x && x < b.x) || (x > b.x && x < a.x);
        bool insideY = (y > a.y && y < b.y) || (y > b.y && y < a.y);
        if (insideX && insideY) hit = i + 1;
    }
    m_nEditRow = selected;
    return hit;
}

void KpDlgLumqEHzxt::OnLButtonDown(UINT nFlags, CPoint point) {
    CDialog::OnLButtonDown(nFlags, point);
    // While the picker is open a click just closes it and returns the focus to the cell last
    // edited; it does not select a circuit as well.
    if (m_pPicker) {
        ClosePicker();
        m_pGrid->SetFocusCell(m_nEditRow, m_nEditCol);
        m_pGrid->Refresh();
        return;
    }
    CWnd* preview = GetDlgItem(IDC_PREVIEW);
    // The point arrives in dialog coordinates, while the bands are compared in those of the
    // preview control, so it is converted by way of the screen.
    ClientToScreen(&point);
    preview->ScreenToClient(&point);
    // A click that hits no circuit leaves 0 here, which SlotComponent and ShowCircuitComponents
    // take as no circuit selected.
    m_nEditRow = HitTestCircuitMarker(point.x, point.y);
    if (m_nEditRow < 1 || !m_pGrid) return;
    m_pGrid->SetSelectedRange(-1, -1, -1, -1);
    m_pGrid->SetFocusCell(-1, -1);
    m_pGrid->EnsureVisible(m_nEditRow, 0);
    m_pGrid->SetFocusCell(m_nEditRow, 0);
    m_pGrid->SetSelectedRange(m_nEditRow, 0, m_nEditRow, 9);
    OnPaint();
    if (ShowCircuitComponents() != 1) return;
    LsCircuit& c = lightsysGlobals.designBox.circuits[m_nEditRow - 1];
    c.components.SetSize(3, 2);
    CString s = RaisedToMinimum(c.components[0].settingCurrent);
    const UINT edits[3] = {IDC_CURRENT_CIRCUIT1, IDC_CURRENT_CIRCUIT2, IDC_CURRENT_CIRCUIT3};
    for (int j = 0; j < 3; ++j)
        if (GetDlgItem(edits[j])->IsWindowEnabled()) m_strCompCurrent[j] = s;
    UpdateData(FALSE);
}

// Takes over an edited cell. Row and column are stored first because ApplyCellEdit has no
// parameters. An event from the header sets m_nEditRow to -1, so no circuit counts as selected.
void KpDlgLumqEHzxt::OnGridEndLabelEdit(NMHDR* pNotifyStruct, LRESULT*) {
    auto* item = reinterpret_cast<NM_GRIDVIEW*>(pNotifyStruct);
    const int row = item->iRow, column = item->iColumn;
    if (row <= 0 || column < 0) {
        m_nEditRow = -1;
        return;
    }
    m_nEditRow = row;
    m_nEditCol = column;
    ApplyCellEdit();
    m_pGrid->Refresh();
    // A wire size can be typed freely, so it is fitted to the wire type in column 2 after the
    // edit, and the result replaces the text in both the circuit and the cell. The offered sizes
    // are renewed too, provided the cell really is a list cell.
    if (column == 3 && row <= lightsysGlobals.designBox.circuits.GetSize()) {
        CString wireType = m_pGrid->GetItemText(row, 2);
        CStringArray allowed;
        FilterWireSizes(allowed, wireType);
        if (auto* combo = dynamic_cast<CGridCellCombo*>(m_pGrid->GetCell(row, 3))) combo->SetOptions(allowed);
        CString size;
        ClampWireSize(size, wireType, m_pGrid->GetItemText(row, 3));
        lightsysGlobals.designBox.circuits[row - 1].wireSize = size;
        m_pGrid->SetItemText(row, 3, size);
    }
}

void KpDlgLumqEHzxt::OnCircuitModelChange(UINT nID) {
    // Brings in what stands in the other controls first; otherwise the UpdateData(FALSE) at the
    // end of ShowCircuitSettingCurrent would overwrite it with older member values.
    UpdateData(TRUE);
    const int slot = SlotOfControl(nID);
    LsComponent* component = SlotComponent(slot);
    if (!component) return;
    CComboBox& combo = m_cmbModel[5 - slot];
    int at = combo.GetCurSel();
    CString model;
    // The model is the text of the chosen entry; with no entry chosen the component's model
    // becomes empty.
    if (at != CB_ERR) combo.GetLBText(at, model);
    component->model = model;
    ShowCircuitSettingCurrent(1);
}

void KpDlgLumqEHzxt::OnKillfocusModel(UINT nID) {
    UpdateData(TRUE);
    const int slot = SlotOfControl(nID);
    if (LsComponent* component = SlotComponent(slot)) {
        CString model;
        // Takes the text of the edit part, so a model that was typed and is not in the list is
        // kept too. Nothing is recalculated here.
        m_cmbModel[5 - slot].GetWindowText(model);
        component->model = model;
    }
    UpdateData(FALSE);
}

// The typed current goes on the drawing as it stands ("C65N-3P/32A"), so
// only a plain number of amperes that some breaker can be set to is taken
// over; what the dialog put there itself ("—", a current raised to the
// minimum) is taken over as it is. Anything else is said and the slot
// shows the component's current again.
void KpDlgLumqEHzxt::OnKillfocusSettingCurrent(UINT nID) {
    UpdateData(TRUE);
    const int slot = SlotOfControl(nID);
    if (LsComponent* component = SlotComponent(slot)) {
        // A reference to the dialog's own text: putting the old current back into it is enough for
        // the closing UpdateData(FALSE) to show it again.
        CString& typed = SlotCurrentText(slot);
        double amperes = 0;
        const bool isCurrent = IsDecimalNumber(typed, &amperes) && amperes >= kLeastSettingCurrent &&
                               amperes <= kMostSettingCurrent;
        if (typed == component->settingCurrent || isCurrent || IsNoRating(typed)) {
            component->settingCurrent = typed;
        } else {
            MessageBox("整定电流值数据不合法!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
            typed = component->settingCurrent;
        }
    }
    UpdateData(FALSE);
}

void KpDlgLumqEHzxt::ApplyPersonalSettings() {
    UpdateData(TRUE);
    UpdateBoxSettingCurrent(1);
    ShowCircuitSettingCurrent(1);
    LsDistBox& box = lightsysGlobals.designBox;
    // Row and circuit are paired by position, so the wire sizes are checked only when both counts
    // agree. A new grid with its one blank row and an empty design box, for instance, is passed
    // over.
    if (box.circuits.GetSize() == CircuitRowCount()) {
        for (int row = 1; row <= CircuitRowCount(); ++row) {
            CString size = m_pGrid->GetItemText(row, 3), clamped;
            ClampWireSize(clamped, m_pGrid->GetItemText(row, 2), size);
            if (clamped == size) continue;
            m_pGrid->SetItemText(row, 3, clamped);
            box.circuits[row - 1].wireSize = clamped;
        }
        m_pGrid->Refresh();
    }
    UpdateData(FALSE);
}

// Empties the circuits, texts and slots, and turns both box components into short links. The grid
// rows are not touched, and the emptied texts reach their controls with the next
// UpdateData(FALSE), which is left to the caller.
void KpDlgLumqEHzxt::ClearDesignBox() {
    LsDistBox& box = lightsysGlobals.designBox;
    box.circuits.RemoveAll();
    m_strBoxNumber.Empty();
    m_strBoxLoad.Empty();
    for (CString& text : m_strPhaseLoad) text.Empty();
    for (CString& text : m_strCompCurrent) text.Empty();
    for (CComboBox& combo : m_cmbModel) {
        combo.SetWindowText("");
        combo.EnableWindow(FALSE);
    }
    box.mainCircuit.components.SetSize(2, 1);
    for (INT_PTR k = 0; k < 2; ++k) {
        LsComponent& component = box.mainCircuit.components[k];
        component.blockName = "LHF1";
        component.blockType = "短接线";
        component.libraryName = ModeComponentLibrary();
    }
    CStringArray one;
    one.Add("LHF1");
    // Views 2 to 6 belong to the five component slots; view 1 is the scheme gallery and keeps its
    // blocks.
    for (int i = 2; i <= 6; ++i) {
        m_gallery[i].setDisplayBlocksName(one);
        if (i >= 5) {
            m_gallery[i].Invalidate(TRUE);
            m_gallery[i].UpdateWindow();
        } else {
            m_gallery[i].refreshWindow();
        }
    }
}

void KpDlgLumqEHzxt::OnStyleChange() {
    CString name;
    m_cmbStyle.GetWindowText(name);
    // With no style chosen yet the box keeps the style it has; the preview
    // stays empty then, without a word.
    if (!name.IsEmpty()) lightsysGlobals.designBox.style.ReadFromFile(name);
    // Follows the reading of the style, because drawDirection decides whether the bands are
    // stacked or side by side.
    UpdateCircuitMarker();
    OnPaint();
}

void KpDlgLumqEHzxt::OnPaint() {
    // Needed although it is not passed on: creating it marks the window as painted. Without it
    // Windows would keep sending paint messages.
    CPaintDC dc(this);
    DrawSchemePreview();
}
