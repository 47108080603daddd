// The design dialog's construction, initialisation and teardown, its
// message map, and the two commands that open it: LUMQ_HZXT (lighting) and
// LUMQ_DLHZXT (power distribution).
#include "KpDlgLumqEHzxt.h"

#include <cstdlib>

#include "GridCtrl.h"
#include "KpAccess.h"
#include "KpIniFile.h"
#include "KpStr.h"
#include "LsPersonalSettingsDlg.h"
#include "design_commands.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/LsResourceOverride.h"
#include "lightsys/common/module_routines.h"
#include "lightsys_resource.h"
#include "sds.h"
#include "styledesk/records/KpStLumqStyle.h"
#include "styledesk/records/record_names.h"
#include "suite_caption.h"

// Keeps a design dialog tied to the lighting or power mode it was created in. A start command sets
// the global mode, closes an open dialog of the other mode and shows or makes one; the constructor
// copies that mode, and WindowProc puts it back into the global while a message is handled.
// Initialisation opens the databases before it fills lists, grid and box contents. OnDestroy saves
// settings and box while the controls can still be read, then frees the grid, the connections and
// the picker. A non-null grid pointer marks a dialog that has something to save, and hand-over
// state 100 marks a box passed in from the plan set.
IMPLEMENT_DYNAMIC(KpDlgLumqEHzxt, KpModelessDialog)

namespace {

// The conduit sizes offered beside those of a material, and the phases,
// demand and power factors the grid's lists offer.
const char* const kConduitSizes[] = {"15", "20", "40", "50", "70", "80", "100", "125", "150"};
const char* const kPhases[] = {"L1", "L2", "L3", "L1L2", "L1L3", "L2L3", "L1L2L3"};
const char* const kFactors[] = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"};

// Taking the table by reference lets the compiler deduce N, so a value added to a table needs no
// count changed. The list is emptied first, so filling it twice leaves no duplicates.
template <size_t N>
void fillFixed(CStringArray& list, const char* const (&values)[N]) {
    list.RemoveAll();
    for (const char* v : values) list.Add(v);
}

struct Tooltip {
    int id;
    const char* text;
};

const Tooltip kTooltips[] = {
    {IDC_UNUSED_UP, "前页"},
    {IDC_UNUSED_DOWN, "后页"},
    {IDC_EDIT_STYLE, "编辑绘制样式"},
    {IDC_GALLERY_UP, "前页"},
    {IDC_GALLERY_DOWN, "后页"},
    {IDC_SHOW_SCHEMES, "显示所有典型照明系统方案图形"},
    {IDC_DRAW, "绘制照明系统图形"},
    {IDC_READ_BACK, "在图中选择照明系统图形，读取数据"},
    {IDC_CUT_CIRCUIT, "剪切选中的回路"},
    {IDC_COPY_CIRCUIT, "复制选中的回路"},
    {IDC_PASTE_CIRCUIT, "粘贴剪切或复制的回路到指定回路后"},
    {IDC_DELETE_CIRCUIT, "删除选中的回路"},
    {IDC_APPEND_CIRCUIT, "根据选中回路数据，复制一条回路并添加到配电箱的最后（配电箱没有回路，则复制默认回路数据）"},
    {IDC_SWAP_CIRCUITS, "按住Ctrl键，分别点选两条回路，交换它们的位置"},
    {IDC_MOVE_UP, "上移选中的一条回路"},
    {IDC_MOVE_DOWN, "下移选中的一条回路"},
    {IDC_SAVE_SCHEME, "以典型方案名称保存一个典型照明系统方案"},
    {IDC_DELETE_SCHEME, "删除当前选中的典型方案"},
    {IDC_SORT_BY_LOAD, "调整回路顺序（按负荷值从小到大）"},
    {IDC_PASTE_OVERWRITE, "选中则表示在粘贴时用复制或剪切的回路覆盖选中的回路"},
    {IDC_TYPICAL_CIRCUIT, "将选中的回路作为回路模板保存"},
    {IDC_DEMAND_FACTOR, "设定回路需用系数默认值"},
    {IDC_PERSONAL_SETTINGS, "个性化设定参数"},
};

// The dialog's window title: also the name of its own section of the
// settings file and of its window position there.
const char* titleOfMode(int mode) {
    // The text is a settings key as well as a caption: after a change to either string, values
    // stored under the old one are no longer found.
    return mode == kLsPowerMode ? "动力系统绘制—Vaelmor软件" : "照明系统绘制—Vaelmor软件";
}

// The global mode is set before anything else because the data file check gets the same mode and
// the constructor of a new dialog copies the global.
void startDesignDialog(int mode) {
    LsModuleGlobals& g = lightsysGlobals;
    g.systemMode = mode;
    if (!CheckModeDataFiles(mode)) return;

    auto* open = static_cast<KpDlgLumqEHzxt*>(g.designDialog);
    // A dialog works in the mode it was made in: its title, its defaults,
    // its scheme folder and libraries. The other design command therefore
    // closes it (its state is saved under its own title) and makes a new one
    // rather than showing a lighting dialog under the power mode, whose
    // saves would go to the other mode's files.
    if (open && ::IsWindow(open->GetSafeHwnd()) && open->SystemMode() != mode) {
        // The global already holds the new mode here, so the old dialog's is put back while it is
        // torn down. With a lighting dialog open and the power command given, the mode goes 1,
        // then 0 during DestroyWindow, then 1 again at the closing brace, in time for the new
        // dialog's constructor.
        LsModeScope own(open->SystemMode());
        open->DestroyWindow();
    }
    // Lives until the function returns and so spans the whole of Show, where the dialog template
    // is needed.
    LsResourceOverride resources;
    KpModelessDialog::Show<KpDlgLumqEHzxt>(g.designDialog, IDD_LUMQ_HZXT, CWnd::FromHandle(sds_getmainhwnd()),
                                           [] { return new KpDlgLumqEHzxt(); });
}

}  // namespace

// The member initialiser saves the old mode before the body overwrites it. Nested scopes unwind in
// reverse order, and an early return or an exception restores the mode too.
LsModeScope::LsModeScope(int mode) : saved_(lightsysGlobals.systemMode) { lightsysGlobals.systemMode = mode; }
LsModeScope::~LsModeScope() { lightsysGlobals.systemMode = saved_; }

// Reads the global and not a dialog's own mode, so the answer fits the dialog only while an
// LsModeScope for it is in force, as in its message handlers. A mode other than power gets the
// lighting library.
CString ModeComponentLibrary() {
    return lightsysGlobals.systemMode == kLsPowerMode ? lightsysGlobals.powerComponentLibrary
                                                      : lightsysGlobals.lightingComponentLibrary;
}

extern "C" {

LS_COMMAND_EXPORT void Lumq_Hzxt() { startDesignDialog(kLsLightingMode); }

LS_COMMAND_EXPORT void Lumq_DlHzxt() { startDesignDialog(kLsPowerMode); }

}  // extern "C"

// ON_CONTROL_RANGE takes in every ID between its two ends, so the model and current controls must
// keep their numbering. By the header, combos have the even IDs 1044 to 1052 and edits the odd IDs
// 1045 to 1053. The ranges overlap, and only the different notification codes, CBN_KILLFOCUS and
// EN_KILLFOCUS, keep an edit from reaching the combo handler.
BEGIN_MESSAGE_MAP(KpDlgLumqEHzxt, KpModelessDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
    ON_WM_SYSCOMMAND()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_USER + 10, OnGridCellNotify)
    ON_MESSAGE(KPVIEWBLOCKS_SELECTED, OnBlockButtonMessage)
    ON_BN_CLICKED(IDC_SHOW_SCHEMES, OnShowSchemes)
    ON_CBN_SELCHANGE(IDC_SCHEME, OnSchemeSelChange)
    ON_CBN_DROPDOWN(IDC_STYLE, OnStyleDropDown)
    ON_CBN_SELCHANGE(IDC_STYLE, OnStyleChange)
    ON_BN_CLICKED(IDC_EDIT_STYLE, OnEditStyle)
    ON_EN_KILLFOCUS(IDC_BOX_NUMBER, OnKillfocusBoxNumber)
    ON_CBN_SELCHANGE(IDC_MODEL_BOX1, OnBoxComponent1ModelChange)
    ON_CBN_SELCHANGE(IDC_MODEL_BOX2, OnBoxComponent2ModelChange)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_MODEL_CIRCUIT1, IDC_MODEL_CIRCUIT3, OnCircuitModelChange)
    ON_CONTROL_RANGE(CBN_DROPDOWN, IDC_MODEL_BOX1, IDC_MODEL_CIRCUIT3, OnModelDropDown)
    ON_CONTROL_RANGE(CBN_KILLFOCUS, IDC_MODEL_BOX1, IDC_MODEL_CIRCUIT3, OnKillfocusModel)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_CURRENT_BOX1, IDC_CURRENT_CIRCUIT3, OnKillfocusSettingCurrent)
    ON_BN_CLICKED(IDC_BLOCK_BOX1, OnBlockBox1Clicked)
    ON_BN_CLICKED(IDC_BLOCK_BOX2, OnBlockBox2Clicked)
    ON_BN_CLICKED(IDC_BLOCK_CIRCUIT1, OnBlockCircuit1Clicked)
    ON_BN_CLICKED(IDC_BLOCK_CIRCUIT2, OnBlockCircuit2Clicked)
    ON_BN_CLICKED(IDC_BLOCK_CIRCUIT3, OnBlockCircuit3Clicked)
    ON_BN_CLICKED(IDC_PASTE_OVERWRITE, OnPasteOverwrite)
    ON_BN_CLICKED(IDC_SORT_BY_NUMBER, OnSortByNumber)
    ON_BN_CLICKED(IDC_SORT_BY_LOAD, OnSortByLoad)
    ON_BN_CLICKED(IDC_APPEND_CIRCUIT, OnAppendCircuit)
    ON_BN_CLICKED(IDC_DELETE_CIRCUIT, OnDeleteCircuits)
    ON_BN_CLICKED(IDC_CUT_CIRCUIT, OnCutCircuits)
    ON_BN_CLICKED(IDC_COPY_CIRCUIT, OnCopyCircuits)
    ON_BN_CLICKED(IDC_PASTE_CIRCUIT, OnPasteCircuits)
    ON_BN_CLICKED(IDC_SWAP_CIRCUITS, OnSwapCircuits)
    ON_BN_CLICKED(IDC_MOVE_UP, OnMoveCircuitUp)
    ON_BN_CLICKED(IDC_MOVE_DOWN, OnMoveCircuitDown)
    ON_BN_CLICKED(IDC_DRAW, OnDrawButton)
    ON_BN_CLICKED(IDC_READ_BACK, OnReadBackButton)
    ON_BN_CLICKED(IDC_GALLERY_UP, OnGalleryPageUp)
    ON_BN_CLICKED(IDC_GALLERY_DOWN, OnGalleryPageDown)
    ON_BN_CLICKED(IDC_UNUSED_GALLERY, OnNothing)
    ON_BN_CLICKED(IDC_UNUSED_UP, OnNothing)
    ON_BN_CLICKED(IDC_UNUSED_DOWN, OnNothing)
    ON_NOTIFY(NM_CLICK, IDC_CIRCUIT_GRID, OnGridClick)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_CIRCUIT_GRID, OnGridEndLabelEdit)
    ON_BN_CLICKED(IDC_SAVE_SCHEME, OnSaveScheme)
    ON_BN_CLICKED(IDC_DELETE_SCHEME, OnDeleteScheme)
    ON_BN_CLICKED(IDC_TYPICAL_CIRCUIT, OnBtnTypicalCircuit)
    ON_BN_CLICKED(IDC_PERSONAL_SETTINGS, OnPersonalSettings)
    ON_BN_CLICKED(IDC_DEMAND_FACTOR, OnDemandFactorButton)
END_MESSAGE_MAP()

KpDlgLumqEHzxt::KpDlgLumqEHzxt(CWnd* pParent)
    : KpModelessDialog(IDD_LUMQ_HZXT, pParent, lightsysGlobals.designDialog), m_nSystemMode(lightsysGlobals.systemMode) {
    // Size 0 with a growth step of 2: the array starts empty and enlarges its storage two elements
    // at a time.
    m_clipboard.SetSize(0, 2);
    m_previewPoints.SetSize(0, 2);
}

// After a normal close OnDestroy has already set these pointers to null, and nothing is left to
// free here. Deleting a null grid does nothing, but the databases need their test because CloseAll
// is called through the pointer.
KpDlgLumqEHzxt::~KpDlgLumqEHzxt() {
    // A dialog whose window was never made still owns what it opened.
    delete m_pGrid;
    for (KpAccess** db : {&m_pEquipDb, &m_pLineDb, &m_pPlaneDb})
        if (*db) {
            (*db)->CloseAll();
            delete *db;
            *db = nullptr;
        }
}

void KpDlgLumqEHzxt::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The DDX_Control calls attach the members to their windows in the first exchange, made by
    // CDialog::OnInitDialog. Before that, no control member may be used.
    DDX_Control(pDX, IDC_AUTO_SETTING, m_btnAutoSetting);
    DDX_Control(pDX, IDC_PASTE_OVERWRITE, m_btnPasteOverwrite);
    DDX_Control(pDX, IDC_SCHEME, m_cmbScheme);
    // The order fixes the index: m_cmbModel runs backwards from circuit component 3 at 0 to box
    // component 1 at 4. The setting currents below are ordered differently, so index 0 is circuit
    // component 3's model but circuit component 1's current.
    const int models[5] = {IDC_MODEL_CIRCUIT3, IDC_MODEL_CIRCUIT2, IDC_MODEL_CIRCUIT1, IDC_MODEL_BOX2, IDC_MODEL_BOX1};
    for (int i = 0; i < 5; ++i) DDX_Control(pDX, models[i], m_cmbModel[i]);
    DDX_Control(pDX, IDC_STYLE, m_cmbStyle);
    // Index 1 is the scheme gallery, which the page buttons address by that number; 5 and 6 are
    // the box components, 4 down to 2 are circuit components 1 to 3.
    const int galleries[7] = {IDC_UNUSED_GALLERY, IDC_SCHEME_GALLERY, IDC_BLOCK_CIRCUIT3, IDC_BLOCK_CIRCUIT2,
                              IDC_BLOCK_CIRCUIT1, IDC_BLOCK_BOX1,     IDC_BLOCK_BOX2};
    for (int i = 0; i < 7; ++i) DDX_Control(pDX, galleries[i], m_gallery[i]);
    DDX_Control(pDX, IDC_SHOW_SCHEMES, m_btnShowSchemes);
    DDX_Control(pDX, IDC_GALLERY_UP, m_btnPageUp);
    DDX_Control(pDX, IDC_GALLERY_DOWN, m_btnPageDown);
    DDX_Control(pDX, IDC_GROUP_SCHEMES, m_grpPreview);
    DDX_Check(pDX, IDC_SHOW_SCHEMES, m_bShowSchemes);
    DDX_Check(pDX, IDC_PASTE_OVERWRITE, m_bPasteOverwrite);
    DDX_Check(pDX, IDC_AUTO_SETTING, m_bAutoSetting);
    DDX_Text(pDX, IDC_BOX_NUMBER, m_strBoxNumber);
    const int currents[5] = {IDC_CURRENT_CIRCUIT1, IDC_CURRENT_CIRCUIT2, IDC_CURRENT_CIRCUIT3, IDC_CURRENT_BOX1,
                             IDC_CURRENT_BOX2};
    for (int i = 0; i < 5; ++i) DDX_Text(pDX, currents[i], m_strCompCurrent[i]);
    DDX_Text(pDX, IDC_BOX_LOAD, m_strBoxLoad);
    const int phases[3] = {IDC_LOAD_L1, IDC_LOAD_L2, IDC_LOAD_L3};
    for (int i = 0; i < 3; ++i) DDX_Text(pDX, phases[i], m_strPhaseLoad[i]);
    DDX_CBIndex(pDX, IDC_STYLE, m_nStyleIndex);
    DDX_CBString(pDX, IDC_SCHEME, m_strSchemeName);
}

// Only code reached through message dispatch gets this cover; PreTranslateMessage, or a method
// called directly from outside, sees whatever mode the global holds. The scope object is a local
// that touches only the global at its end, so it needs no member of a dialog that was deleted
// during the message.
LRESULT KpDlgLumqEHzxt::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Whatever the dialog does for a message, it does in its own mode, even
    // when a command of the plan tools has set the other one meanwhile.
    LsModeScope own(m_nSystemMode);
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL KpDlgLumqEHzxt::OnInitDialog() {
    CDialog::OnInitDialog();
    LsModuleGlobals& g = lightsysGlobals;
    m_hIcon = ::LoadIconA(LsModuleInstance(), IDI_KP_ICON);
    SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)m_hIcon);

    const CString title = titleOfMode(m_nSystemMode);
    // OnDestroy reads the caption back and uses it as the section to save under, so the window
    // text must stay unchanged while the dialog lives.
    SetWindowText(title);
    // The file name is appended to txtPath as it stands, so that path has to end in its own
    // separator.
    g.circuitTemplateFile = g.txtPath + (m_nSystemMode == kLsPowerMode ? "DlxtHlModel.txt" : "LumqHlModel.txt");
    ReadPersonalDefaults(m_nSystemMode);

    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    for (const Tooltip& t : kTooltips)
        if (CWnd* control = GetDlgItem(t.id)) m_toolTip.AddTool(control, t.text);

    // Leaves the window open but with m_pGrid still null, from which OnDestroy knows that nothing
    // may be written back.
    if (!InitDatabases()) return TRUE;

    KpIniFile::LoadWindowPos(this, title, g.settingsFile);
    m_bAutoSetting = KpIniFile::ReadKey(title, CString("m_bCheckAutoCal"), 1, g.settingsFile);
    // The control must be set along with the member: FillStyleList below starts with
    // UpdateData(TRUE), which would otherwise replace the value just read with the state of the
    // untouched check box.
    m_btnAutoSetting.SetCheck(m_bAutoSetting ? BST_CHECKED : BST_UNCHECKED);

    CStringArray paths, names;
    if (FindFilesByPattern(GetModeLibraryPath(2), "*.txt", paths, names, 1)) {
        // A file whose name no scheme may have is no scheme of the list.
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (IsSafeRecordName(names[i])) m_cmbScheme.AddString(names[i]);
        CString last = KpIniFile::ReadKey(title, CString("系统样式"), CString(""), g.settingsFile);
        // A remembered name that is not in the list is still shown as text, without a selection.
        int at = m_cmbScheme.FindStringExact(-1, last);
        if (at != CB_ERR) m_cmbScheme.SetCurSel(at);
        else m_cmbScheme.SetWindowText(last);
    }
    FillStyleList();
    LoadFixedLists();

    LoadDesignContents();
    // Row 0 is the title row, so circuits start at 1. The text of column 4 goes in as the row's
    // conduit material.
    for (int row = 1; row <= CircuitRowCount(); ++row) SetRowChoices(row, m_pGrid->GetItemText(row, 4));
    // The row is recorded before ShowCircuitComponents, which shows the components of the selected
    // circuit. An empty box skips all of this.
    if (CircuitRowCount() >= 1) {
        m_nEditRow = 1;
        m_pGrid->SetFocusCell(1, 0);
        m_pGrid->EnsureVisible(1, 0);
        m_pGrid->SetSelectedRange(1, 0, 1, 9);
        ShowCircuitComponents();
    }
    OnShowSchemes();

    // Without a handed-over box the design box comes from the saved scheme, with the style file
    // set before the style is applied.
    if (g.handOverState != 100) {
        g.demandFactorSwitch = 1;
        g.designBox.style.styleFile = g.styleFile;
        m_nEditRow = 1;
        // Called directly, because filling or selecting in a combo from code sends no
        // CBN_SELCHANGE.
        OnStyleChange();
        // The non-zero second argument asks for a typical scheme, so the entity ID, which would
        // name a drawn bus, is left null.
        LoadBoxIntoDialog(OdDbObjectId(), 1);
        UpdateData(FALSE);
    } else {
        g.demandFactorSwitch = 0;
        // A handed-over style that is no longer in the list leaves the selection as it was.
        // UpdateData(TRUE) then brings the members in line with the controls.
        int at = m_cmbStyle.FindStringExact(-1, g.handedOverStyleName);
        if (at != CB_ERR) {
            m_cmbStyle.SetCurSel(at);
            m_nStyleIndex = at;
        }
        UpdateData(TRUE);
    }
    return TRUE;
}

int KpDlgLumqEHzxt::InitDatabases() {
    LsModuleGlobals& g = lightsysGlobals;
    KpAccess** members[3] = {&m_pEquipDb, &m_pLineDb, &m_pPlaneDb};
    const CString files[3] = {g.equipmentDatabase, g.cableDatabase, g.planDatabase};
    for (int i = 0; i < 3; ++i) {
        *members[i] = new KpAccess();
        // Only a result of 1 counts as opened.
        if ((*members[i])->InitADOServer(files[i], "") == 1) continue;
        CString text;
        text.Format("初始化数据库[%s]失败!", (const char*)files[i]);
        MessageBox(text, kVaelmorCaption, MB_OK | MB_ICONERROR);
        // Connections before the failing one are open and get closed; the failing one is only
        // deleted. If the cable database fails, i is 1: entry 0 is closed and deleted, entry 1
        // deleted, and entry 2 was never made.
        for (int j = 0; j <= i; ++j) {
            if (j < i) (*members[j])->CloseAll();
            delete *members[j];
            *members[j] = nullptr;
        }
        m_pEquipDb = m_pLineDb = m_pPlaneDb = nullptr;
        return 0;
    }
    return 1;
}

// Needs the cable and plan databases open, so it has to follow a successful InitDatabases.
void KpDlgLumqEHzxt::LoadFixedLists() {
    LsModuleGlobals& g = lightsysGlobals;
    LsSystemQuery::GetWireTypes(m_lists[0], m_pLineDb, "导线载流量_导线载流量");
    // Emptied beforehand, so the result is the same whether ReadTextLines appends or replaces.
    m_lists[9].RemoveAll();
    ReadTextLines(m_lists[9], g.standardList);
    m_lists[8].RemoveAll();
    ReadTextLines(m_lists[8], g.phraseFile);
    LsSystemQuery::GetConduitMaterials(m_lists[2], m_pPlaneDb, "保护管");
    fillFixed(m_lists[3], kConduitSizes);
    LsSystemQuery::GetLayingMethods(m_lists[4], m_pPlaneDb, "保护管敷设方式");
    fillFixed(m_lists[5], kPhases);
    fillFixed(m_lists[6], kFactors);
    fillFixed(m_lists[7], kFactors);
}

void KpDlgLumqEHzxt::FillStyleList() {
    // Takes in what the controls hold now, since UpdateData(FALSE) at the end writes every
    // exchanged member back and would undo unsaved typing. It also carries the style index across
    // ResetContent, which clears the selection; the position is kept, not the name.
    UpdateData(TRUE);
    CStringArray names;
    KpIniFile::GetAllSeg(names, lightsysGlobals.styleFile);
    m_cmbStyle.ResetContent();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_cmbStyle.AddString(names[i]);
    UpdateData(FALSE);
}

// The style file is read again at each drop-down, so sections added or removed meanwhile show
// without reopening the dialog.
void KpDlgLumqEHzxt::OnStyleDropDown() { FillStyleList(); }

void KpDlgLumqEHzxt::OnGalleryPageUp() {
    if (m_gallery[1].pageUp()) UpdateData(FALSE);
}

void KpDlgLumqEHzxt::OnGalleryPageDown() {
    if (m_gallery[1].pageDown()) UpdateData(FALSE);
}

void KpDlgLumqEHzxt::OnDestroy() {
    LsModuleGlobals& g = lightsysGlobals;
    // A dialog whose databases did not open never read its settings nor
    // loaded its box: it writes none of them back, so that its empty
    // controls and defaults do not replace what was saved last time.
    const bool loaded = m_pGrid != nullptr;
    // A parent gets WM_DESTROY before its child windows are destroyed, so the controls can still
    // be read here.
    UpdateData(TRUE);
    CString title;
    GetWindowText(title);
    if (loaded) {
        KpIniFile::SaveWindowPos(this, title, g.settingsFile);
        CString text;
        m_cmbScheme.GetWindowText(text);
        g.designBox.schemeName = text;
        g.designBox.boxNumber = m_strBoxNumber;
        // The box keeps its load in watts; the edit shows it in kilowatts.
        m_cmbStyle.GetWindowText(text);
        g.designBox.styleName = text;
        g.designBox.schemeFile = g.workingSchemeFile;
        KpIniFile::WriteKey(title, CString("m_bCheckAutoCal"), m_bAutoSetting, g.settingsFile);
    }

    // A handed-over box gives only its style name back to the plan set. SaveDialogState is
    // skipped, so the dialog's own saved box is not replaced by it.
    if (g.handOverState == 100) {
        INT_PTR boxes = g.planSet.boxes.GetSize();
        if (loaded && boxes > 0) {
            // One text per box; SetSize keeps the texts already there and adds empty ones. The box
            // index counts from 1: index 3 of 5 writes element 2, while 0 or 6 writes nothing.
            g.planSet.boxTexts.SetSize(boxes, 2);
            if (g.handedOverBoxIndex >= 1 && g.handedOverBoxIndex <= boxes)
                g.planSet.boxTexts[g.handedOverBoxIndex - 1] = g.designBox.styleName;
        }
        // Reset even when nothing was loaded, so the next dialog does not take itself for a
        // hand-over.
        g.handOverState = 0;
    } else if (loaded) {
        SaveDialogState();
    }

    // Comes after the saving above, and the pointer is set to null so that the destructor does not
    // free the grid a second time.
    if (m_pGrid) {
        m_pGrid->DestroyWindow();
        delete m_pGrid;
        m_pGrid = nullptr;
    }
    for (KpAccess** db : {&m_pEquipDb, &m_pLineDb, &m_pPlaneDb})
        if (*db) {
            (*db)->CloseAll();
            delete *db;
            *db = nullptr;
        }
    ClosePicker();
    CWnd::OnDestroy();
}

