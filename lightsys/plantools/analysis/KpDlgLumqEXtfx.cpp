// The system analysis dialog: its start with the mode's defaults and
// settings, its end, the warning list that grows and shrinks the dialog,
// the highlight of the current circuit, the drawing-style list, the
// hand-over of one box to the design dialog and the button of the window
// selection. The grids are in analysis_grids.cpp, the template proposal in
// analysis_templates.cpp, the extractions in analysis_extraction.cpp. See
// KpDlgLumqEXtfx.h.
#include "lightsys/plantools/KpDlgLumqEXtfx.h"

#include <cstdlib>

#include "GridCtrl.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpStr.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/electrical_calc.h"
#include "palette_support.h"
#include "sds.h"
#include "suite_caption.h"

// Runs the life of the modeless system analysis dialog, from its start to its end, and answers its
// simpler buttons. The mode is fixed at construction and chooses the title, template file, default
// values and the command that is started. The dialog shares its data with the commands through
// lightsysGlobals: the plan set is emptied when the dialog is made and again when it is destroyed.
// The design dialog and the window selection are started as commands, with any hand-over values
// put into the globals first.
IMPLEMENT_DYNAMIC(KpDlgLumqEXtfx, KpModelessDialog)

namespace {

// The titles are also the section names under which the window position and the two check boxes
// are kept in the settings file, so a changed title no longer finds the settings saved before.
const char kLightingTitle[] = "系统分析与生成—Vaelmor软件";
const char kPowerTitle[] = "动力系统分析与生成—Vaelmor软件";
const char kModuleIcon[] = "KP_ICON";

// The first element of a "#"-list of lightsys.ini, with the list it came
// from; a value that is present but empty gives the built-in default, so
// that the mode always has a value to start from.
CString firstOfList(CStringArray& list, const char* section, const char* key, const char* fallback) {
    const CString value = KpIniFile::ReadKey(section, key, CString(fallback), lightsysGlobals.settingsFile);
    if (KpStr::SplitStrBySymbol(list, value, "#") == 0) KpStr::SplitStrBySymbol(list, fallback, "#");
    // A value of "2.5#4#6" returns "2.5", while the caller's array keeps the choices. The last
    // fallback covers a list that is still empty.
    return list.GetSize() > 0 ? list[0] : CString(fallback);
}

}  // namespace

void EmptyPlanSet(LsPlanSet& set) {
    set.boxes.RemoveAll();
    set.boxTexts.RemoveAll();
}

BEGIN_MESSAGE_MAP(KpDlgLumqEXtfx, KpModelessDialog)
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
    ON_BN_CLICKED(IDC_XTFX_SHOW_WARNINGS, OnWarningToggle)
    ON_BN_CLICKED(IDC_XTFX_EXTRACT_THIS, ExtractThisDrawing)
    ON_NOTIFY(NM_CLICK, IDC_XTFX_BOX_GRID, OnBoxGridClick)
    ON_NOTIFY(NM_CLICK, IDC_XTFX_CIRCUIT_GRID, OnCircuitGridClick)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_XTFX_CIRCUIT_GRID, OnCircuitEndEdit)
    ON_BN_CLICKED(IDC_XTFX_EXTRACT_SEVERAL, ExtractSeveralDrawings)
    ON_BN_CLICKED(IDC_XTFX_DEFINE_BOX, OnDefineBox)
    ON_BN_CLICKED(IDC_XTFX_DRAW_SYSTEMS, GenerateSystems)
    ON_BN_CLICKED(IDC_XTFX_DEMAND_FACTOR, OnSetDemandFactor)
    ON_BN_CLICKED(IDC_XTFX_HIGHLIGHT, OnHighlightToggle)
    ON_CBN_DROPDOWN(IDC_XTFX_STYLE, OnStyleDropDown)
    ON_BN_CLICKED(IDC_XTFX_EXTRACT_WINDOW, OnExtractWindow)
    ON_BN_CLICKED(IDC_XTFX_BALANCE, BalanceAllBoxes)
END_MESSAGE_MAP()

KpDlgLumqEXtfx::KpDlgLumqEXtfx(CWnd* parent)
    : KpModelessDialog(IDD, parent, lightsysGlobals.analysisDialog),
      m_pBoxGrid(nullptr),
      m_pCircuitGrid(nullptr),
      m_nCurBoxRow(-1),
      m_nCurCircuitRow(-1),
      m_highlightCleared(0),
      m_correspondenceValid(1),
      m_bCheckWarning(0),
      m_bCheckHighLight(0),
      m_systemMode(lightsysGlobals.systemMode) {
    // The set is shared by the whole module, so a new dialog starts it empty rather than showing
    // boxes left by earlier work.
    EmptyPlanSet(lightsysGlobals.planSet);
    lightsysGlobals.systemsToDraw.RemoveAll();
}

KpDlgLumqEXtfx::~KpDlgLumqEXtfx() {
    // Deleting a null pointer does nothing, so a dialog that never got its grids can be destroyed
    // the same way.
    delete m_pBoxGrid;
    delete m_pCircuitGrid;
}

KpDlgLumqEXtfx* KpDlgLumqEXtfx::Current() {
    // The cast relies on this slot of the globals holding only a dialog of this class. The result
    // is null when none is open, and callers ask again after a user selection, during which the
    // dialog may have been closed.
    return static_cast<KpDlgLumqEXtfx*>(OpenIn(lightsysGlobals.analysisDialog));
}

// Any mode other than the power mode counts as lighting, here and in the other choices by mode.
CString KpDlgLumqEXtfx::TitleForMode(int mode) { return mode == kLsPowerMode ? kPowerTitle : kLightingTitle; }

CString KpDlgLumqEXtfx::TemplateFile() const {
    return lightsysGlobals.txtPath + (m_systemMode == kLsPowerMode ? "DlxtHlModel.txt" : "LumqHlModel.txt");
}

void KpDlgLumqEXtfx::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_XTFX_STYLE, m_styleList);
    DDX_Control(pDX, IDC_XTFX_HIGHLIGHT, m_highlightCheck);
    DDX_Control(pDX, IDC_XTFX_WARNINGS, m_warningList);
    DDX_Control(pDX, IDC_XTFX_SHOW_WARNINGS, m_warningCheck);
    DDX_Check(pDX, IDC_XTFX_SHOW_WARNINGS, m_bCheckWarning);
    DDX_Check(pDX, IDC_XTFX_HIGHLIGHT, m_bCheckHighLight);
}

BOOL KpDlgLumqEXtfx::PreTranslateMessage(MSG* pMsg) {
    // A modeless dialog: Esc and Enter would end it through OnCancel or
    // OnOK, so they are swallowed - but in the circuit grid they end or
    // cancel the edit of a cell, as in any grid.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
        HWND grid = m_pCircuitGrid ? m_pCircuitGrid->GetSafeHwnd() : nullptr;
        // The editor of a cell is a child window of the grid, so its keys arrive with its own
        // handle and the grid's handle alone would not be enough to test.
        if (!grid || (pMsg->hwnd != grid && !::IsChild(grid, pMsg->hwnd))) return TRUE;
    }
    if (!::IsWindow(GetSafeHwnd())) return FALSE;
    // Messages can arrive before OnInitDialog has created the tooltip, hence the test for its
    // window.
    if (::IsWindow(m_tooltip.GetSafeHwnd())) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

void KpDlgLumqEXtfx::ReadModeDefaults(const char* section) {
    LsModuleGlobals& g = lightsysGlobals;
    // Lighting uses slot 0 and power slot 1 of the shared arrays, so reading one mode's defaults
    // leaves those of the other in place.
    const int mode = m_systemMode == kLsPowerMode ? 1 : 0;
    g.minSettingCurrent[mode] = ReadMinimumSettingCurrent(section, g.settingsFile);
    g.wireType[mode] = firstOfList(g.wireTypes[mode], section, "线路型号", "BV-450");
    g.minWireSize[mode] = firstOfList(g.minWireSizes[mode], section, "最小线路规格", "2.5");
    g.maxWireSize[mode] = firstOfList(g.maxWireSizes[mode], section, "最大线路规格", "32");
}

BOOL KpDlgLumqEXtfx::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the control members; the SetCheck calls
    // and the list filling below need them attached.
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LsModuleInstance(), kModuleIcon)) SetIcon(icon, FALSE);
    LsModuleGlobals& g = lightsysGlobals;
    const CString title = TitleForMode(m_systemMode);
    SetWindowText(title);
    g.circuitTemplateFile = TemplateFile();
    ReadModeDefaults(m_systemMode == kLsPowerMode ? "动力系统默认值设定" : "照明系统默认值设定");

    KpIniFile::LoadWindowPos(this, title, g.settingsFile);
    m_bCheckHighLight = KpIniFile::ReadKey(title, "m_bCheckHighLight", 0, g.settingsFile) != 0 ? 1 : 0;
    m_bCheckWarning = KpIniFile::ReadKey(title, "m_bCheckWarning", 0, g.settingsFile) != 0 ? 1 : 0;
    // The controls must get the stored states at once. FillStyleList and ApplyWarningCheck start
    // with UpdateData(TRUE), which copies the controls into the members and would otherwise
    // overwrite the values just read.
    m_highlightCheck.SetCheck(m_bCheckHighLight);
    m_warningCheck.SetCheck(m_bCheckWarning);

    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    const struct {
        int control;
        const char* tip;
    } tips[] = {
        {IDC_XTFX_CONFIRM_STYLE, "请给照明系统每个配电箱确定绘制样式"},
        {IDC_XTFX_HIGHLIGHT, "选中回路设备用黄框高亮表示，同配电箱设备用白框高亮表示"},
        {IDC_XTFX_SHOW_WARNINGS, "显示照明系统回路校验警告信息"},
        {IDC_XTFX_EXTRACT_WINDOW, "在当前图纸中框选设备提取系统信息"},
        {IDC_XTFX_EXTRACT_THIS, "根据回路分配文本数据，提取匹配的本图系统信息"},
        {IDC_XTFX_EXTRACT_SEVERAL, "根据回路分配文本数据，提取用户选择的多张图纸的系统信息"},
        {IDC_XTFX_DEFINE_BOX, "定义配电箱绘制格式"},
        {IDC_XTFX_DRAW_SYSTEMS, "绘制照明系统图"},
        {IDC_XTFX_BALANCE, "自动三相平衡配电箱（相序为单相的回路个数大于3条的情况）"},
        {IDC_XTFX_DEMAND_FACTOR, "设定回路需用系数默认值"},
    };
    // A control that the dialog template lacks is passed over, and the other tips are still added.
    for (const auto& t : tips)
        if (CWnd* control = GetDlgItem(t.control)) m_tooltip.AddTool(control, t.tip);

    LoadSystemCorrespondence();
    if (CreateGrids()) {
        m_demandFactorChoices.RemoveAll();
        for (const char* factor : {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"})
            m_demandFactorChoices.Add(factor);
    }
    FillStyleList();
    ApplyWarningCheck();
    UpdateData(FALSE);
    return TRUE;
}

void KpDlgLumqEXtfx::OnDestroy() {
    // The title is read back from the window because it names the settings section. This and the
    // saving of the position need the window, so they come before the base call.
    CString title;
    GetWindowText(title);
    const CString settings = lightsysGlobals.settingsFile;
    KpIniFile::SaveWindowPos(this, title, settings);
    KpIniFile::WriteKey(title, "m_bCheckHighLight", m_bCheckHighLight ? 1 : 0, settings);
    KpIniFile::WriteKey(title, "m_bCheckWarning", m_bCheckWarning ? 1 : 0, settings);
    // The grids are passed by the address of their pointers and are taken down while their parent
    // window still exists.
    DestroyPaletteGrids({&m_pCircuitGrid, &m_pBoxGrid});
    lightsysGlobals.systemsToDraw.RemoveAll();
    EmptyPlanSet(lightsysGlobals.planSet);
    CDialog::OnDestroy();
}

BOOL KpDlgLumqEXtfx::OnHelpInfo(HELPINFO*) { return TakePaletteHelpKey("/系统生成/回路分配.html"); }

// Moves the dialog's bottom edge to 5 pixels below the warning list or 1 pixel above it. With the
// list from 600 to 700 on the screen, the bottom becomes 705 or 599. A hidden list keeps its
// rectangle, so the size can be switched back and forth without storing the old one.
void KpDlgLumqEXtfx::ApplyWarningCheck() {
    // Fetches the state of the check box after a click; at the start it reads back what
    // OnInitDialog has just set.
    UpdateData(TRUE);
    m_warningCheck.SetCheck(m_bCheckWarning);
    CRect dialog, list;
    GetWindowRect(&dialog);
    m_warningList.GetWindowRect(&list);
    if (m_bCheckWarning == 1) {
        m_warningList.ShowWindow(SW_SHOW);
        dialog.bottom = list.bottom + 5;
    } else {
        m_warningList.ShowWindow(SW_HIDE);
        dialog.bottom = list.top - 1;
    }
    MoveWindow(&dialog);
    Invalidate();
    UpdateData(FALSE);
}

void KpDlgLumqEXtfx::OnWarningToggle() { ApplyWarningCheck(); }

void KpDlgLumqEXtfx::OnHighlightToggle() {
    // The member is flipped rather than read from the control, and SetCheck then makes the box
    // agree with it, whether or not the click has already changed the box.
    m_bCheckHighLight = m_bCheckHighLight ? 0 : 1;
    m_highlightCheck.SetCheck(m_bCheckHighLight);
    UpdateHighlight();
    UpdateData(FALSE);
}

void KpDlgLumqEXtfx::UpdateHighlight() { UpdatePlanHighlight(m_bCheckHighLight, m_highlightCleared); }

void KpDlgLumqEXtfx::FillStyleList() {
    UpdateData(TRUE);
    CStringArray styles;
    // Each section name of the style file is one style. The file is read again whenever the list
    // is dropped down, so sections added since then appear.
    KpIniFile::GetAllSeg(styles, lightsysGlobals.styleFile);
    m_styleList.ResetContent();
    for (INT_PTR i = 0; i < styles.GetSize(); ++i) m_styleList.AddString(styles[i]);
    // With no styles this selects nothing, and GetCurSel later gives -1, which OnDefineBox checks
    // before it asks for the text.
    m_styleList.SetCurSel(0);
    UpdateData(FALSE);
}

void KpDlgLumqEXtfx::OnStyleDropDown() { FillStyleList(); }

void KpDlgLumqEXtfx::TypeSubCommand(const char* command) {
    KpGlb::StartSubCommand(command);
}

void KpDlgLumqEXtfx::OnDefineBox() {
    if (!GetCurrentDocument()) return;
    LsModuleGlobals& g = lightsysGlobals;
    // The started command takes no arguments from here, so the row, the state and the style name
    // are put into the globals before it is started.
    g.handedOverBoxIndex = m_nCurBoxRow;
    // Rows count from 1 here: both -1, the value before any choice, and row 0 end in the message,
    // and the hand-over state is then left unset.
    if (m_nCurBoxRow < 1) {
        MessageBox("当前没有配电箱数据，请先提取本图或多图的照明系统!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    g.handOverState = 100;
    CString style;
    const int chosen = m_styleList.GetCurSel();
    if (chosen >= 0) m_styleList.GetLBText(chosen, style);
    g.handedOverStyleName = style;
    // The blank after the name is part of the input: on the command line it ends the name as Enter
    // would.
    TypeSubCommand(m_systemMode == kLsPowerMode ? "Lumq_DlHzxt " : "Lumq_Hzxt ");
}

void KpDlgLumqEXtfx::OnExtractWindow() {
    if (!GetCurrentDocument()) return;
    // The selection runs as a command of its own. Lumq_Xtfx_Sel finds this dialog through
    // Current(), hides it while the user picks, then refills the plan set and finishes as the
    // other extractions do.
    TypeSubCommand("Lumq_Xtfx_Sel ");
}
