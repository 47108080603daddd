// The circuit allocation palette: its start, its end, the grids filled
// from the lists, the highlight, the style list with the style editor, and
// the buttons that type the sub-commands. Editing the lists is in
// allocation_editing.cpp, the labels in plan_labels.cpp. See
// KpDlgLumqEHlfp.h.
#include "lightsys/plantools/KpDlgLumqEHlfp.h"

#include <utility>

#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpStr.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/plan_paths.h"
#include "palette_support.h"
#include "plan_labels.h"
#include "sds.h"
#include "styledesk/records/StyleNameShare.h"
#include "suite_caption.h"

IMPLEMENT_DYNAMIC(KpDlgLumqEHlfp, KpModelessDialog)

namespace {

const char kLightingTitle[] = "回路分配—Vaelmor软件";
const char kPowerTitle[] = "动力系统回路分配—Vaelmor软件";
const char kPlanLabelStyleFile[] = "lumqpm.syl";

}  // namespace

BEGIN_MESSAGE_MAP(KpDlgLumqEHlfp, KpModelessDialog)
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
    ON_BN_CLICKED(IDC_HLFP_ADD_BOX, OnAddBox)
    ON_BN_CLICKED(IDC_HLFP_REMOVE_BOX, OnRemoveBoxes)
    ON_BN_CLICKED(IDC_HLFP_ADD_CIRCUIT, OnAddCircuit)
    ON_BN_CLICKED(IDC_HLFP_REMOVE_CIRCUIT, OnRemoveCircuits)
    ON_NOTIFY(NM_CLICK, IDC_HLFP_BOX_GRID, OnBoxGridClick)
    ON_NOTIFY(NM_CLICK, IDC_HLFP_CIRCUIT_GRID, OnCircuitGridClick)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_HLFP_CIRCUIT_GRID, OnCircuitEndEdit)
    ON_NOTIFY(UDN_DELTAPOS, IDC_HLFP_BOX_SPIN, OnBoxNumberSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_HLFP_CIRCUIT_SPIN, OnCircuitNumberSpin)
    ON_CBN_SELCHANGE(IDC_HLFP_PHASE, OnPhaseChange)
    ON_BN_CLICKED(IDC_HLFP_ASSIGN, OnAssign)
    ON_BN_CLICKED(IDC_HLFP_TAKE_OVER, OnTakeOver)
    ON_BN_CLICKED(IDC_HLFP_HIGHLIGHT, OnHighlightToggle)
    ON_BN_CLICKED(IDC_HLFP_EDIT_STYLE, OnEditStyles)
    ON_CBN_DROPDOWN(IDC_HLFP_STYLE, OnStyleDropDown)
    ON_CBN_SELCHANGE(IDC_HLFP_STYLE, OnStyleChange)
    ON_BN_CLICKED(IDC_HLFP_DELETE_LABELS, OnDeleteLabels)
    ON_BN_CLICKED(IDC_HLFP_CLEAR, OnClearAssignments)
END_MESSAGE_MAP()

KpDlgLumqEHlfp::KpDlgLumqEHlfp(CWnd* parent)
    : KpModelessDialog(IDD, parent, lightsysGlobals.allocationDialog),
      m_nCurBoxRow(-1),
      m_nCurBoxCol(-1),
      m_nCurCircuitRow(-1),
      m_nCurCircuitCol(-1),
      m_pBoxGrid(nullptr),
      m_pCircuitGrid(nullptr),
      m_highlightCleared(0),
      m_bCheckHighLight(0),
      m_labelWithAssignment(0),
      m_styleIndex(-1),
      m_labelRun(nullptr) {
    m_phaseChoices.SetSize(0, 2);
    for (const char* phase : {"L1", "L2", "L3", "L1L2", "L1L3", "L2L3", "L1L2L3"}) m_phaseChoices.Add(phase);
}

KpDlgLumqEHlfp::~KpDlgLumqEHlfp() {
    delete m_pBoxGrid;
    delete m_pCircuitGrid;
}

KpDlgLumqEHlfp* KpDlgLumqEHlfp::Current() {
    return static_cast<KpDlgLumqEHlfp*>(OpenIn(lightsysGlobals.allocationDialog));
}

CString KpDlgLumqEHlfp::TitleForMode(int mode) { return mode == kLsPowerMode ? kPowerTitle : kLightingTitle; }

void KpDlgLumqEHlfp::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HLFP_STYLE, m_styleList);
    DDX_Control(pDX, IDC_HLFP_HIGHLIGHT, m_highlightCheck);
    DDX_Control(pDX, IDC_HLFP_PHASE, m_phaseList);
    DDX_Text(pDX, IDC_HLFP_BOX_NUMBER, m_boxNumber);
    DDX_Text(pDX, IDC_HLFP_CIRCUIT_NUMBER, m_circuitNumber);
    DDX_CBString(pDX, IDC_HLFP_PHASE, m_phase);
    DDX_Check(pDX, IDC_HLFP_HIGHLIGHT, m_bCheckHighLight);
    DDX_Check(pDX, IDC_HLFP_LABEL_WITH_ASSIGN, m_labelWithAssignment);
    DDX_CBIndex(pDX, IDC_HLFP_STYLE, m_styleIndex);
}

BOOL KpDlgLumqEHlfp::PreTranslateMessage(MSG* pMsg) {
    // A modeless palette: Esc and Enter would end it through OnCancel or
    // OnOK, so they are swallowed.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) return TRUE;
    if (::IsWindow(m_tooltip.GetSafeHwnd())) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL KpDlgLumqEHlfp::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LsModuleInstance(), IDI_HLFP_ICON)) SetIcon(icon, FALSE);
    const CString title = TitleForMode(lightsysGlobals.systemMode);
    SetWindowText(title);

    AddPaletteTips(m_tooltip, this,
                   {
                       {IDC_HLFP_ADD_BOX, "添加一个配电箱"},
                       {IDC_HLFP_REMOVE_BOX, "删除当前选中的配电箱子"},
                       {IDC_HLFP_ADD_CIRCUIT, "添加一条新回路到选中的配电箱"},
                       {IDC_HLFP_REMOVE_CIRCUIT, "删除当前选择的回路"},
                       {IDC_HLFP_TAKE_OVER, "框选平面图照明设备提取回路信息"},
                       {IDC_HLFP_ASSIGN, "平面图照明设备回路赋值"},
                       {IDC_HLFP_CLEAR, "清除回路赋值信息"},
                       {IDC_HLFP_HIGHLIGHT, "选中回路设备用黄框高亮表示，同配电箱设备用白框高亮表示"},
                   });
    m_phaseList.SetCurSel(0);

    auto makeGrid = [this](int frameId, int gridId) {
        CRect frame;
        return MakeGridInFrame(this, frameId, gridId, WS_CHILD | WS_VISIBLE | WS_BORDER, frame);
    };
    m_pBoxGrid = makeGrid(IDC_HLFP_BOX_FRAME, IDC_HLFP_BOX_GRID);
    m_pBoxGrid->SetEditable(FALSE);
    m_pBoxGrid->SetColumnCount(1);
    m_pBoxGrid->SetRowCount(1);
    m_pBoxGrid->SetFixedRowCount(1);
    m_pBoxGrid->SetFixedColumnCount(0);
    m_pBoxGrid->SetItemText(0, 0, "编号");
    m_pBoxGrid->SetColumnWidth(0, 40);
    m_pCircuitGrid = makeGrid(IDC_HLFP_CIRCUIT_FRAME, IDC_HLFP_CIRCUIT_GRID);
    m_pCircuitGrid->SetEditable(TRUE);
    m_pCircuitGrid->SetColumnCount(2);
    m_pCircuitGrid->SetRowCount(1);
    m_pCircuitGrid->SetFixedRowCount(1);
    m_pCircuitGrid->SetFixedColumnCount(0);
    m_pCircuitGrid->SetItemText(0, 0, "编号");
    m_pCircuitGrid->SetItemText(0, 1, "相序");
    m_pCircuitGrid->SetColumnWidth(0, 50);
    m_pCircuitGrid->SetColumnWidth(1, 70);

    const CString settings = lightsysGlobals.settingsFile;
    KpIniFile::LoadWindowPos(this, title, settings);
    m_bCheckHighLight = KpIniFile::ReadKey(title, "m_bCheckHighLight", 0, settings) != 0 ? 1 : 0;
    m_highlightCheck.SetCheck(m_bCheckHighLight);

    m_listFile = AllocationListFile(lightsysGlobals.systemMode);
    if (KpStr::IsFileName(m_listFile)) {
        m_lists.LoadLists(m_listFile);
        FillBoxGrid();
        UpdateData(FALSE);
    }

    CStringArray styles;
    LsPlanLabelStyle::GetAllStyleName(styles, lightsysGlobals.txtPath + kPlanLabelStyleFile);
    for (INT_PTR i = 0; i < styles.GetSize(); ++i) m_styleList.AddString(styles[i]);
    const CString savedStyle = KpIniFile::ReadKey(title, "平面标注样式名", CString(), settings);
    const CString labelWithAssignment = KpIniFile::ReadKey(title, "同时标注", CString("0"), settings);
    m_styleIndex = savedStyle.IsEmpty() ? -1 : m_styleList.FindStringExact(-1, savedStyle);
    m_labelWithAssignment = labelWithAssignment != "0" ? 1 : 0;
    UpdateData(FALSE);
    return TRUE;
}

void KpDlgLumqEHlfp::SaveSettings() {
    CString title;
    GetWindowText(title);
    const CString settings = lightsysGlobals.settingsFile;
    KpIniFile::SaveWindowPos(this, title, settings);
    KpIniFile::WriteKey(title, "m_bCheckHighLight", m_bCheckHighLight ? 1 : 0, settings);
    UpdateData(TRUE);
    KpIniFile::WriteKey(title, "平面标注样式名", ChosenStyleName(), settings);
    KpIniFile::WriteKey(title, "同时标注", CString(m_labelWithAssignment == 1 ? "1" : "0"), settings);
    UpdateData(FALSE);
}

void KpDlgLumqEHlfp::OnDestroy() {
    // The settings are kept whatever becomes of the lists; the lists go
    // only to a list file of a well-formed name, which the profile writes
    // create when it is missing.
    SaveSettings();
    if (KpStr::IsFileName(m_listFile)) m_lists.SaveLists(m_listFile);
    DestroyPaletteGrids({&m_pBoxGrid, &m_pCircuitGrid});
    CDialog::OnDestroy();
}

BOOL KpDlgLumqEHlfp::OnHelpInfo(HELPINFO*) { return TakePaletteHelpKey("/回路分配/回路分配.html"); }

void KpDlgLumqEHlfp::FillBoxGrid() {
    const int boxes = (int)m_lists.boxes.GetSize();
    m_pBoxGrid->SetRowCount(boxes + 1);
    for (int i = 0; i < boxes; ++i) m_pBoxGrid->SetItemText(i + 1, 0, m_lists.boxes[i].number);
    if (boxes == 0) {
        m_pBoxGrid->Invalidate();
        return;
    }
    m_nCurBoxRow = 1;
    m_boxNumber = m_pBoxGrid->GetItemText(1, 0);
    FillCircuitGrid(1);
    m_pBoxGrid->SetFocusCell(1, 0);
    m_pBoxGrid->EnsureVisible(1, 0);
    m_pBoxGrid->SetSelectedRange(1, 0, 1, 0);
    m_pBoxGrid->Invalidate();
}

void KpDlgLumqEHlfp::FillCircuitGrid(int boxRow) {
    m_circuitNumber.Empty();
    m_pCircuitGrid->DeleteNonFixedRows();
    if (boxRow < 1 || boxRow > m_lists.boxes.GetSize()) return;
    const LsPlanBox& box = m_lists.boxes[boxRow - 1];
    const int circuits = (int)box.circuits.GetSize();
    m_pCircuitGrid->SetRowCount(circuits + 1);
    for (int k = 0; k < circuits; ++k) {
        m_pCircuitGrid->SetCellType(k + 1, 1, RUNTIME_CLASS(CGridCellCombo));
        if (auto* cell = dynamic_cast<CGridCellCombo*>(m_pCircuitGrid->GetCell(k + 1, 1)))
            cell->SetOptions(m_phaseChoices);
        m_pCircuitGrid->SetItemText(k + 1, 0, box.circuits[k].number);
        m_pCircuitGrid->SetItemText(k + 1, 1, box.circuits[k].phase);
    }
    if (circuits == 0) {
        m_circuitNumber = "HL1";
        m_pCircuitGrid->Invalidate();
        return;
    }
    m_nCurCircuitRow = 1;
    m_pCircuitGrid->SetFocusCell(1, 0);
    m_pCircuitGrid->EnsureVisible(1, 0);
    m_pCircuitGrid->SetSelectedRange(1, 0, 1, 1);
    m_circuitNumber = m_pCircuitGrid->GetItemText(1, 0);
    // The box shown in the box grid, not the number being typed for the
    // next box: the highlight is of the current box's devices.
    lightsysGlobals.selectedBoxNumber = m_pBoxGrid->GetItemText(boxRow, 0);
    lightsysGlobals.selectedCircuitNumber = m_circuitNumber;
    UpdateHighlight();
    m_pCircuitGrid->Invalidate();
}

int KpDlgLumqEHlfp::AddCircuitToLists(CString boxNumber, CString circuitNumber, CString phase) {
    LsPlanCircuit circuit;
    circuit.number = circuitNumber;
    circuit.phase = phase;
    const INT_PTR found = FindBox(boxNumber);
    if (found >= 0) {
        LsPlanBox& box = m_lists.boxes[found];
        for (INT_PTR k = 0; k < box.circuits.GetSize(); ++k)
            if (box.circuits[k].number == circuitNumber) return 0;
        box.circuits.Add(std::move(circuit));
        return 1;
    }
    LsPlanBox box;
    box.number = boxNumber;
    box.circuits.Add(std::move(circuit));
    m_lists.boxes.Add(std::move(box));
    NoteBoxAdded();
    return 1;
}

INT_PTR KpDlgLumqEHlfp::FindBox(const CString& number) {
    const INT_PTR count = m_lists.boxes.GetSize();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Boxes gone, or an index that names another box: made anew.
        if (m_boxesIndexed > count || attempt == 1) {
            m_boxIndex.clear();
            m_boxesIndexed = 0;
        }
        while (m_boxesIndexed < count) NoteBoxAdded();
        const auto found = m_boxIndex.find(std::string(number.GetString()));
        if (found == m_boxIndex.end()) return -1;
        if (found->second < count && m_lists.boxes[found->second].number == number) return found->second;
    }
    return -1;
}

void KpDlgLumqEHlfp::NoteBoxAdded() {
    if (m_boxesIndexed >= m_lists.boxes.GetSize()) return;
    m_boxIndex.emplace(std::string(m_lists.boxes[m_boxesIndexed].number.GetString()), m_boxesIndexed);
    ++m_boxesIndexed;
}

void KpDlgLumqEHlfp::UpdateHighlight() { UpdatePlanHighlight(m_bCheckHighLight, m_highlightCleared); }

int KpDlgLumqEHlfp::GetCurrentAssignment(CString& boxNumber, CString& circuitNumber, CString& phase) const {
    // Row 0 is the grids' heading: after the last box or circuit was
    // removed the current row is 0, and nothing is current.
    if (!m_pBoxGrid || !m_pCircuitGrid) return 0;
    if (m_nCurBoxRow < 1 || m_nCurBoxRow >= m_pBoxGrid->GetRowCount()) return 0;
    if (m_nCurCircuitRow < 1 || m_nCurCircuitRow >= m_pCircuitGrid->GetRowCount()) return 0;
    boxNumber = m_pBoxGrid->GetItemText(m_nCurBoxRow, 0);
    circuitNumber = m_pCircuitGrid->GetItemText(m_nCurCircuitRow, 0);
    phase = m_pCircuitGrid->GetItemText(m_nCurCircuitRow, 1);
    return 1;
}

void KpDlgLumqEHlfp::TypeSubCommand(const char* command) {
    if (!GetCurrentDocument()) return;
    KpGlb::StartSubCommand(command);
}

void KpDlgLumqEHlfp::OnAssign() {
    UpdateData(TRUE);
    TypeSubCommand("Lumq_Hlfp_Hlfz ");
    UpdateData(FALSE);
}

void KpDlgLumqEHlfp::OnTakeOver() { TypeSubCommand("Lumq_Hlfp_Tqhl "); }

void KpDlgLumqEHlfp::OnDeleteLabels() {
    UpdateData(TRUE);
    TypeSubCommand("Lumq_Hlfp_DelPmDim ");
    UpdateData(FALSE);
}

void KpDlgLumqEHlfp::OnClearAssignments() {
    UpdateData(TRUE);
    TypeSubCommand("Lumq_Hlfp_DelHlfz ");
}

void KpDlgLumqEHlfp::OnHighlightToggle() {
    m_bCheckHighLight = m_bCheckHighLight ? 0 : 1;
    m_highlightCheck.SetCheck(m_bCheckHighLight);
    UpdateHighlight();
    UpdateData(FALSE);
}

CString KpDlgLumqEHlfp::ChosenStyleName() {
    CString name;
    if (::IsWindow(m_styleList.GetSafeHwnd()) && m_styleIndex >= 0 && m_styleIndex < m_styleList.GetCount())
        m_styleList.GetLBText(m_styleIndex, name);
    return name;
}

void KpDlgLumqEHlfp::OnStyleDropDown() {
    UpdateData(TRUE);
    CStringArray styles;
    KpIniFile::GetAllSeg(styles, lightsysGlobals.txtPath + kPlanLabelStyleFile);
    m_styleList.ResetContent();
    for (INT_PTR i = 0; i < styles.GetSize(); ++i) m_styleList.AddString(styles[i]);
    m_styleIndex = 0;
    UpdateData(FALSE);
}

void KpDlgLumqEHlfp::OnStyleChange() {}

void KpDlgLumqEHlfp::OnEditStyles() {
    // The memory stays open while the editor runs; the editor only opens it.
    StyleNameShare names(kPlanLabelStyleShareName);
    if (!names.CreateStyleNameShare()) {
        MessageBox("Failed to Alloocate", kVaelmorCaption, MB_OK);
        return;
    }
    CString current;
    const int chosen = m_styleList.GetCurSel();
    if (chosen >= 0) m_styleList.GetLBText(chosen, current);
    if (!names.WriteStyleNameShare(current)) {
        MessageBox("Failed to Map", kVaelmorCaption, MB_OK);
        return;
    }

    RunProcessAndWait(lightsysGlobals.styleEditorProgram, " SETPMDIM");

    CString chosenBack;
    names.ReadStyleNameShare(chosenBack);
    const int found = m_styleList.FindStringExact(-1, chosenBack);
    m_styleList.SetCurSel(found);
    m_styleIndex = found;
}
