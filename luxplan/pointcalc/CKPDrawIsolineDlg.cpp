// The point-by-point dialog: construction, opening with its settings, the
// grids and tooltips, the two sub-command buttons of this file (lights
// on, vertical plane), the colour pick on the legend, and what happens
// when the window goes. See CKPDrawIsolineDlg.h.
#include "CKPDrawIsolineDlg.h"

#include "CSysVarGuard.h"
#include "GridCell.h"
#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpScale.h"
#include "file_checks.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "odre.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

const char kSection[] = "CKPDrawIsolineDlg";
const COLORREF kLegendBackground = RGB(255, 255, 224);
const COLORREF kLightBackground = RGB(224, 255, 255);

// The header and the width (pixels; 0: the grid's default) of each field.
struct LightColumn {
    const char* header;
    int width;
};
const LightColumn kLightColumns[kLightGridFields] = {
    {"灯具名称", 85},  {"灯具型号", 45},   {"高度", 45},   {"Z轴旋转", 45},      {"X轴倾角", 45},      {"Y轴倾角", 45},
    {"第一光源名称", 0}, {"光源类型", 0},  {"功率", 45},   {"镇流器功率", 55},   {"数量", 45},         {"第二光源名称", 0},
    {"光源类型", 0},   {"功率", 45},       {"镇流器功率", 55}, {"数量", 45},     {"总光通量", 45},     {"改变配光曲线", 65},
};

CRect FrameRect(CWnd* dialog, int frameId) {
    CRect rect;
    if (CWnd* frame = dialog->GetDlgItem(frameId)) {
        frame->GetClientRect(&rect);
        frame->MapWindowPoints(dialog, &rect);
    }
    return rect;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKPDrawIsolineDlg, CDialog)

BEGIN_MESSAGE_MAP(CKPDrawIsolineDlg, KpModelessDialog)
    ON_BN_CLICKED(IDC_PD_RECT_ROOM, OnRectRoom)
    ON_BN_CLICKED(IDC_PD_POLYGON_ROOM, OnPolygonRoom)
    ON_BN_CLICKED(IDC_PD_LIGHTS_OFF, OnLightsOff)
    ON_BN_CLICKED(IDC_PD_LIGHTS_ON, OnLightsOn)
    ON_BN_CLICKED(IDC_PD_UGR_POINT, OnUgrAtPoint)
    ON_BN_CLICKED(IDC_PD_BATCH_MODIFY, OnBatchModify)
    ON_BN_CLICKED(IDC_PD_VERTICAL, OnVerticalPlane)
    ON_BN_CLICKED(IDC_PD_UGR_GRID, CalcUgrGrid)
    ON_BN_CLICKED(IDC_PD_DRAW, SendResultsToDrawer)
    ON_BN_CLICKED(IDC_PD_LUMINAIRE_DB, OnLuminaireDb)
    ON_BN_CLICKED(IDC_PD_LAMP_DB, OnLampDb)
    ON_BN_CLICKED(IDC_PD_STANDARD, OnChooseStandard)
    ON_BN_CLICKED(IDC_PD_SPEC_HELP, OnSpecHelp)
    ON_BN_CLICKED(IDC_PD_EFFECT_DIALOG, OnEffectDialog)
    ON_CBN_SELCHANGE(IDC_PD_EFFECT, OnEffectSelChange)
    ON_CBN_SELCHANGE(IDC_PD_RANGE_MODE, OnRangeModeChange)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PD_CALCOUNT_SPIN, OnCalCountSpin)
    ON_EN_KILLFOCUS(IDC_PD_CALCOUNT, OnCalCountKillFocus)
    ON_NOTIFY(NM_CLICK, IDC_PD_LEGEND_GRID, OnLegendClick)
    ON_BN_CLICKED(IDC_PD_HORIZONTAL, CalcHorizontalGrid)
    ON_BN_CLICKED(IDC_PD_REPORT, OnReport)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PD_RANGE_SPIN, OnRangeStepSpin)
    ON_EN_KILLFOCUS(IDC_PD_RANGEMIN, OnRangeEditKillFocus)
    ON_EN_KILLFOCUS(IDC_PD_RANGESTEP, OnRangeEditKillFocus)
    ON_WM_CTLCOLOR()
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_PD_LIGHT_GRID, OnLightGridEndEdit)
    ON_NOTIFY(NM_CLICK, IDC_PD_LIGHT_GRID, OnLightGridClick)
    ON_MESSAGE(GVM_COMBOPICKED, OnGridComboPicked)
    ON_MESSAGE(3333, OnModuleQuery)
    ON_WM_SIZE()
    ON_WM_HELPINFO()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKPDrawIsolineDlg::CKPDrawIsolineDlg(CWnd* parent)
    : KpModelessDialog(IDD, parent, LuxGlobals().pointDialog),
      m_dRangeMin(0.0),
      m_dRangeMax(1.0),
      m_nRangeStep(0),
      m_sMaxValue("0"),
      m_sMinValue("0"),
      m_sAvgValue("0"),
      m_dMaxValue(0.0),
      m_dMinValue(0.0),
      m_dAvgValue(0.0),
      m_bAnnotate(0),
      m_dUniformity(0.0),
      m_dLPD(0.0),
      m_nDrawMode(0),
      m_dShownStandLPD(0.0),
      m_dStandUniformity(0.0),
      m_nEffectIndex(-1),
      m_dStandLx(0.0),
      m_nRangeMode(-1),
      m_sCalCount("50*75"),
      m_nCalCountX(100),
      m_nCalCountY(100),
      m_nCalType(-1),
      m_nReportKind(0),
      m_dStandLPD(0.0),
      m_nStandLx(0),
      m_nUGR(0),
      m_pResultGrid(nullptr),
      m_pLightGrid(nullptr),
      m_dStepX(0.0),
      m_dStepY(0.0),
      m_sPointLayer("电气-照明-照度计算点"),
      m_sDimLayer("电气-照明-照度标注") {
    for (int colour : {8, 5, 4, 3, 2, 1, 6, 7}) m_levelColors.append(colour);
    for (int k = 0; k < kLightGridFields; ++k) m_nCol[k] = k;
}

CKPDrawIsolineDlg::~CKPDrawIsolineDlg() {
    // Grids whose window went without the dialog's own end are freed here.
    delete m_pResultGrid;
    delete m_pLightGrid;
}

CKPDrawIsolineDlg* CKPDrawIsolineDlg::Current() {
    auto* dialog = static_cast<CKPDrawIsolineDlg*>(LuxGlobals().pointDialog);
    return dialog && ::IsWindow(dialog->GetSafeHwnd()) ? dialog : nullptr;
}

BOOL CKPDrawIsolineDlg::PreTranslateMessage(MSG* pMsg) {
    // A modeless dialog: Esc and Enter would end it as a modal one.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
        // A key that ends an in-place edit of a grid belongs to the grid.
        HWND focus = ::GetFocus();
        for (CGridCtrl* grid : {m_pLightGrid, m_pResultGrid})
            if (grid && focus && ::IsChild(grid->GetSafeHwnd(), focus)) return CDialog::PreTranslateMessage(pMsg);
        if (pMsg->wParam == VK_RETURN) ApplyRangeOnEnter();
        return TRUE;
    }
    if (!GetSafeHwnd()) return FALSE;
    if (::IsWindow(m_toolTip.GetSafeHwnd())) m_toolTip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CKPDrawIsolineDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const LuxModuleGlobals& g = LuxGlobals();
    if (HICON icon = ::LoadIconA(g.instance, IDI_KPICON)) SetIcon(icon, FALSE);
    KpIniFile::LoadWindowPos(this, kSection, g.iniFile);

    m_sCalCount = KpIniFile::ReadKey(kSection, "m_sCalCount", m_sCalCount, g.iniFile);
    ParseCalCount(m_sCalCount);
    m_sCurEffect = KpIniFile::ReadKey(kSection, "当前颜色效果", CString(), g.iniFile);
    KpGlb::ActivateHostWindow();

    m_cmbRange.AddString("相对");
    m_cmbRange.AddString("绝对");
    m_nRangeMode = KpIniFile::ReadKey(kSection, "绘制样式", 0, g.iniFile);

    const bool haveColours = baseutil::FileExists(g.tintFile);
    GetDlgItem(IDC_PD_EFFECT_DIALOG)->EnableWindow(haveColours);
    if (!haveColours) {
        CString text;
        text.Format("重要文件: %s 丢失!请联系软件供应商获取文件。", (LPCSTR)g.tintFile);
        MessageBox(text, kVaelmorCaption, MB_OK | MB_ICONSTOP);
    }
    UpdateData(FALSE);

    struct Icons {
        CIconButton* button;
        WORD in, out;
    };
    const Icons icons[] = {
        {&m_btnPolygonRoom, IDI_POLYGON_ROOM, IDI_POLYGON_ROOM}, {&m_btnRectRoom, IDI_RECT_ROOM, IDI_RECT_ROOM},
        {&m_btnLightsOff, IDI_LIGHTS_OFF, IDI_LIGHTS_OFF},       {&m_btnLightsOn, IDI_LIGHTS_ON, IDI_LIGHTS_ON},
        {&m_btnBatchModify, IDI_BATCH_MODIFY, IDI_BATCH_MODIFY}, {&m_btnDraw, IDI_DRAW_RESULT, IDI_DRAW_RESULT_OUT},
        {&m_btnHorizontal, IDI_CALCULATE, IDI_CALCULATE_OUT},    {&m_btnVertical, IDI_CALCULATE, IDI_CALCULATE_OUT},
        {&m_btnUgrGrid, IDI_CALCULATE, IDI_CALCULATE_OUT},       {&m_btnUgrPoint, IDI_CALCULATE, IDI_CALCULATE_OUT},
        {&m_btnLampDb, IDI_LAMP_DB, IDI_LAMP_DB_OUT},            {&m_btnLuminaireDb, IDI_LUMINAIRE_DB, IDI_LUMINAIRE_DB_OUT},
        {&m_btnReport, IDI_REPORT, IDI_REPORT_OUT},              {&m_btnStandard, IDI_STANDARD, IDI_STANDARD_OUT},
        {&m_btnSpecHelp, IDI_STANDARD_HELP, IDI_STANDARD_HELP},
    };
    for (const Icons& i : icons) {
        i.button->SetIcon(i.in, i.out);
        i.button->SetColor(0, RGB(255, 255, 128), TRUE);
    }
    AddToolTips();
    CheckRadioButton(IDC_PD_DRAW_POINTS, IDC_PD_DRAW_LINES, IDC_PD_DRAW_POINTS);
    CreateGrids();

    SetupDrawerAndEffects();
    ReadStandard();

    if (!GetDbConnection(OrlumDotPath())) return FALSE;
    LoadChineseEnglishNames(m_nameMap);
    UpdateData(FALSE);
    return TRUE;
}

void CKPDrawIsolineDlg::AddToolTips() {
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    const struct {
        int control;
        const char* text;
    } tips[] = {
        {IDC_PD_LPD, "W/m2"},
        {IDC_PD_STANDLPD, "标准功率密度"},
        {IDC_PD_AVGVALUE, "平均照度不应小于计算照度标准"},
        {IDC_PD_UGR_POINT, "指定屏幕上一点和观看方向,计算其统一眩光值"},
        {IDC_PD_UGR_GRID, "计算房间各点的最大统一眩光值"},
        {IDC_PD_VERTICAL, "选择一剖面,计算剖面的照度"},
        {IDC_PD_HORIZONTAL, "计算地面各点的水平照度"},
        {IDC_PD_UNIFORMITY, "工作区的照度均匀度不应小于0.7\n灯具均匀布置可提高照明均匀度."},
        {IDC_PD_EFFECT_DIALOG, "设置颜色效果"},
        {IDC_PD_RANGE_LABEL, "设置绘制照度分布的方式"},
        {IDC_PD_CALCOUNT, "输入'x'、'X'、'*'、'×'表示'长乘宽'"},
        {IDC_PD_LIGHT_FRAME, "点击'灯具名称'在图中显示对应灯具"},
        {IDC_PD_RECT_ROOM, "在屏幕勾绘矩形房间"},
        {IDC_PD_POLYGON_ROOM, "在屏幕勾画多边形房间"},
        {IDC_PD_LIGHTS_OFF, "选择要关闭的灯"},
        {IDC_PD_LIGHTS_ON, "选择要打开的灯"},
        {IDC_PD_BATCH_MODIFY, "灯具批量修改编辑"},
    };
    for (const auto& tip : tips) SetToolTip(tip.control, tip.text);
}

void CKPDrawIsolineDlg::SetToolTip(int control, const char* text) {
    CWnd* window = GetDlgItem(control);
    if (!window || !::IsWindow(m_toolTip.GetSafeHwnd())) return;
    // A tool added again keeps one entry with the new text.
    m_toolTip.AddTool(window, text);
}

void CKPDrawIsolineDlg::CreateGrids() {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
    const CRect legend = FrameRect(this, IDC_PD_LEGEND_FRAME);
    m_pResultGrid = new CGridCtrl;
    if (m_pResultGrid->Create(legend, this, IDC_PD_LEGEND_GRID, style)) {
        m_pResultGrid->SetEditable(FALSE);
        m_pResultGrid->SetDefCellType(RUNTIME_CLASS(CGridCell));
        m_pResultGrid->SetDefCellWidth(legend.Width() / 8);
        m_pResultGrid->SetTextBkColor(kLegendBackground);
        m_pResultGrid->SetRowCount(3);
        m_pResultGrid->SetColumnCount(5);
        m_pResultGrid->SetFixedRowCount(0);
        m_pResultGrid->SetFixedColumnCount(1);
        m_pResultGrid->SetItemText(0, 0, "序号");
        m_pResultGrid->SetItemText(1, 0, "照度");
        m_pResultGrid->SetItemText(2, 0, "颜色");
    }

    const CRect lights = FrameRect(this, IDC_PD_LIGHT_FRAME);
    m_pLightGrid = new CGridCtrl;
    if (m_pLightGrid->Create(lights, this, IDC_PD_LIGHT_GRID, style)) {
        m_pLightGrid->SetEditable(TRUE);
        m_pLightGrid->SetTextBkColor(kLightBackground);
        const int defaultWidth = lights.Width() / 10 - 5;
        m_pLightGrid->SetDefCellWidth(defaultWidth);
        m_pLightGrid->SetDefCellHeight(20);
        m_pLightGrid->SetColumnCount(kLightGridFields);
        m_pLightGrid->SetRowCount(1);
        m_pLightGrid->SetFixedRowCount(1);
        m_pLightGrid->SetFixedColumnCount(0);
        m_pLightGrid->SetRowHeight(0, 20);
        for (int k = 0; k < kLightGridFields; ++k) {
            m_pLightGrid->SetItemText(0, m_nCol[k], kLightColumns[k].header);
            m_pLightGrid->SetColumnWidth(m_nCol[k], kLightColumns[k].width ? kLightColumns[k].width : defaultWidth);
        }
    }
    // Over their frames, not under them: the group box would draw its
    // frame and caption band across the grid's header.
    for (CGridCtrl* grid : {m_pResultGrid, m_pLightGrid})
        if (::IsWindow(grid->GetSafeHwnd())) grid->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CKPDrawIsolineDlg::OnDestroy() {
    const LuxModuleGlobals& g = LuxGlobals();
    if (UpdateData(TRUE)) {
        KpIniFile::WriteKey(kSection, "当前颜色效果", m_sCurEffect, g.iniFile);
        KpIniFile::WriteKey(kSection, "m_sCalCount", m_sCalCount, g.iniFile);
        KpIniFile::WriteKey(kSection, "绘制样式", m_nRangeMode, g.iniFile);
        KpIniFile::SaveWindowPos(this, kSection, g.iniFile);
        SaveDefaultLamps();
    }
    if (HasCurrentDocument()) {
        DeleteEntityById(m_roomId);
        TouchSwitchedOff();
        OdDbDatabase* db = odreGetDatabase();
        const double size = 0.3 * KpScale::GetDrawScale(db) / KpScale::GetArchScale(db);
        // Left in force: the drawing keeps showing the result points so.
        SysVarSetter mode("PDMODE", 35, FALSE);
        SysVarSetter pointSize("PDSIZE", size, FALSE);
    }
    CDialog::OnDestroy();
    for (CGridCtrl** grid : {&m_pResultGrid, &m_pLightGrid}) {
        if (*grid && ::IsWindow((*grid)->GetSafeHwnd())) (*grid)->DestroyWindow();
        delete *grid;
        *grid = nullptr;
    }
    m_luminaires.SetSize(0);
}

LRESULT CKPDrawIsolineDlg::OnModuleQuery(WPARAM, LPARAM) { return 1; }

void CKPDrawIsolineDlg::OnLightsOn() {
    if (!UpdateData(TRUE)) return;
    SaveDefaultLamps();
    m_dShownStandLPD = m_dStandLPD;
    SetDlgItemText(IDC_PD_STANDLPD_LABEL, "标准功率密度");
    SetToolTip(IDC_PD_STANDLPD, "标准功率密度");
    UpdateData(FALSE);
    KpGlb::StartSubCommand("redraw ");
    KpGlb::SendCommandToZwCad("ORLUM_LIGHTON ", 1);
}

void CKPDrawIsolineDlg::OnVerticalPlane() {
    if (!UpdateData(TRUE) || !HasCurrentDocument()) return;
    m_nCalType = 1;
    if (!ReadLightGrid()) return;
    ResetResults();
    ShowWindow(SW_HIDE);
    KpGlb::StartSubCommand("ORLUM_CALH_PERDOT ");
}

void CKPDrawIsolineDlg::OnLegendClick(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* item = reinterpret_cast<NM_GRIDVIEW*>(pNMHDR);
    if (item->iRow != 2 || item->iColumn <= 0 || !HasCurrentDocument() || !m_pResultGrid) return;
    const int level = item->iColumn - 1;
    const int initial = level < (int)m_levelColors.size() ? m_levelColors[level] : 7;
    int chosen = 0;
    if (ChooseColorIndex(&chosen, initial)) {
        // A level beyond the colours kept so far takes 7 until it is chosen.
        while ((int)m_levelColors.size() <= level) m_levelColors.append(7);
        m_pResultGrid->SetItemBkColour(item->iRow, item->iColumn, (COLORREF)(sds_getrgbvalue(chosen) & 0xFFFFFF));
        m_levelColors[level] = chosen;
    }
    m_pResultGrid->Invalidate();
}

void CKPDrawIsolineDlg::ShowMessage(const char* text, UINT icon) { MessageBox(text, kVaelmorCaption, MB_OK | icon); }
