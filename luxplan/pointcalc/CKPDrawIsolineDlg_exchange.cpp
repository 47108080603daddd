// The point dialog's data exchange and small controls: the drawing
// options and the effect list handed to the result drawer, the hand-off
// of the results with DRAW_LIGHT, the grid density and its spin, the
// standard and the result fields, the host colour dialog, help, and the
// buttons that open the database, standards and effect dialogs.
#include <htmlhelp.h>

#include "CAddDotLightDlg.h"
#include "CKPDrawIsolineDlg.h"
#include "GridCtrl.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpStr.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/lumencalc/CAddLampDlg.h"
#include "luxplan/lumencalc/CStandardDlg.h"
#include "sds.h"

namespace {

const char kStandardSection[] = "照度标准—Vaelmor软件";

// A grid density of one to a hundred thousand cells a side: fewer is no
// grid, and more than an int holds, with the spin's steps of ten, once
// overflowed the cast.
bool IsCellCount(double count) { return count >= 1 && count <= 100000; }

}  // namespace

void CKPDrawIsolineDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PD_BATCH_MODIFY, m_btnBatchModify);
    DDX_Control(pDX, IDC_PD_RANGE_MODE, m_cmbRange);
    DDX_Control(pDX, IDC_PD_EFFECT, m_cmbEffect);
    DDX_Control(pDX, IDC_PD_SPEC_HELP, m_btnSpecHelp);
    DDX_Control(pDX, IDC_PD_UGR_POINT, m_btnUgrPoint);
    DDX_Control(pDX, IDC_PD_UGR_GRID, m_btnUgrGrid);
    DDX_Control(pDX, IDC_PD_VERTICAL, m_btnVertical);
    DDX_Control(pDX, IDC_PD_STANDARD, m_btnStandard);
    DDX_Control(pDX, IDC_PD_REPORT, m_btnReport);
    DDX_Control(pDX, IDC_PD_LAMP_DB, m_btnLampDb);
    DDX_Control(pDX, IDC_PD_LUMINAIRE_DB, m_btnLuminaireDb);
    DDX_Control(pDX, IDC_PD_HORIZONTAL, m_btnHorizontal);
    DDX_Control(pDX, IDC_PD_DRAW, m_btnDraw);
    DDX_Control(pDX, IDC_PD_LIGHTS_OFF, m_btnLightsOff);
    DDX_Control(pDX, IDC_PD_LIGHTS_ON, m_btnLightsOn);
    DDX_Control(pDX, IDC_PD_POLYGON_ROOM, m_btnPolygonRoom);
    DDX_Control(pDX, IDC_PD_RECT_ROOM, m_btnRectRoom);
    DDX_Text(pDX, IDC_PD_RANGEMIN, m_dRangeMin);
    DDX_Text(pDX, IDC_PD_RANGEMAX, m_dRangeMax);
    DDX_Text(pDX, IDC_PD_RANGESTEP, m_nRangeStep);
    DDX_Text(pDX, IDC_PD_MAXVALUE, m_sMaxValue);
    DDX_Text(pDX, IDC_PD_MINVALUE, m_sMinValue);
    DDX_Text(pDX, IDC_PD_AVGVALUE, m_sAvgValue);
    DDX_Check(pDX, IDC_PD_ANNOTATE, m_bAnnotate);
    DDX_Text(pDX, IDC_PD_UNIFORMITY, m_dUniformity);
    DDX_Text(pDX, IDC_PD_LPD, m_dLPD);
    DDX_Radio(pDX, IDC_PD_DRAW_POINTS, m_nDrawMode);
    DDX_Text(pDX, IDC_PD_ROOMNAME, m_sRoomName);
    DDX_Text(pDX, IDC_PD_STANDLPD, m_dShownStandLPD);
    DDX_Text(pDX, IDC_PD_STANDUNIFORMITY, m_dStandUniformity);
    DDX_CBIndex(pDX, IDC_PD_EFFECT, m_nEffectIndex);
    DDX_Text(pDX, IDC_PD_STANDLX, m_dStandLx);
    DDX_CBIndex(pDX, IDC_PD_RANGE_MODE, m_nRangeMode);
    DDX_Text(pDX, IDC_PD_CALCOUNT, m_sCalCount);
}

void CKPDrawIsolineDlg::SetDrawerOptions() {
    m_drawer.SetCalCount(m_nCalCountX, m_nCalCountY);
    m_drawer.SetCalType((unsigned)m_nCalType);
    m_drawer.SetDim(m_bAnnotate);
    m_drawer.SetDrawMode(m_nDrawMode);
    m_drawer.SetEffectName(m_sCurEffect);
    m_drawer.SetEffectType(m_nRangeMode);
    m_drawer.SetLayer(m_sPointLayer, m_sDimLayer);
}

int CKPDrawIsolineDlg::SetupDrawerAndEffects() {
    UpdateData(TRUE);
    SetDrawerOptions();
    CStringArray names;
    m_drawer.GetCurEffects(names);
    m_cmbEffect.ResetContent();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_cmbEffect.AddString(names[i]);

    const int current = m_sCurEffect.IsEmpty() ? CB_ERR : m_cmbEffect.FindStringExact(-1, m_sCurEffect);
    if (current != CB_ERR) {
        m_cmbEffect.SetCurSel(current);
        m_nEffectIndex = current;
    } else {
        m_cmbEffect.SetCurSel(0);
        m_nEffectIndex = 0;
        if (names.GetSize() > 0) m_sCurEffect = names[0];
    }

    const bool byEffect = m_nRangeMode == 1;
    SetToolTip(IDC_PD_RANGE_MODE, byEffect ? "由当前选择的“效果”设定好的最大、最小照度值作为绘制照度分布的照度范围"
                                           : "由当前计算的最大、最小照度值作为绘制照度分布的照度范围");
    SetToolTip(IDC_PD_EFFECT, byEffect ? "选择绘制照度分布的效果名称" : "选择绘制照度分布的色系名称");
    // Without the colour file there is no effect to set: the button that
    // opening disabled stays so.
    const bool haveColours = ::GetFileAttributesA(LuxGlobals().tintFile) != INVALID_FILE_ATTRIBUTES;
    GetDlgItem(IDC_PD_EFFECT_DIALOG)->EnableWindow(byEffect && haveColours);
    UpdateData(FALSE);
    return 1;
}

void CKPDrawIsolineDlg::OnCalCountSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!UpdateData(TRUE)) return;
    const int numbers = ParseCalCount(m_sCalCount);
    if (!numbers) return;
    if (reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta > 0) {
        if (m_nCalCountX > 10) m_nCalCountX -= 10;
        if (m_nCalCountY > 10) m_nCalCountY -= 10;
    } else {
        m_nCalCountX += 10;
        m_nCalCountY += 10;
    }
    if (numbers == 1) m_sCalCount.Format("%d", m_nCalCountX);
    else m_sCalCount.Format("%d*%d", m_nCalCountX, m_nCalCountY);
    UpdateData(FALSE);
}

void CKPDrawIsolineDlg::OnCalCountKillFocus() {
    if (!UpdateData(TRUE) || ParseCalCount(m_sCalCount)) return;
    // The counts keep what was parsed last until a text is read again.
    ShowMessage("你输入的数据不合理!", MB_ICONSTOP);
    m_sCalCount = "80";
    UpdateData(FALSE);
}

void CKPDrawIsolineDlg::SendResultsToDrawer() {
    if (!UpdateData(TRUE)) return;
    SetDrawerOptions();
    m_drawer.SetCalValue(m_resultPoints, m_dMaxValue, m_dMinValue);
    m_drawer.SetWallId(m_roomId);
    ShowWindow(SW_HIDE);
    FocusHostWindow();
    KpGlb::CancelLastZwCadCommand();
    KpGlb::SendCommandToZwCad("DRAW_LIGHT ", 1);
    FocusHostWindow();
}

void CKPDrawIsolineDlg::OnLampDb() {
    if (!HasCurrentDocument()) return;
    CResourceOverride resources;
    CAddLampDlg dialog(nullptr);
    dialog.DoModal();
}

void CKPDrawIsolineDlg::OnLuminaireDb() {
    if (!HasCurrentDocument()) return;
    CResourceOverride resources;
    CAddDotLightDlg dialog(nullptr);
    dialog.DoModal();
}

void CKPDrawIsolineDlg::OnSize(UINT nType, int cx, int cy) {
    if (nType == SIZE_MINIMIZED) return;
    CDialog::OnSize(nType, cx, cy);
    const struct {
        CGridCtrl* grid;
        int frame;
    } places[] = {{m_pResultGrid, IDC_PD_LEGEND_FRAME}, {m_pLightGrid, IDC_PD_LIGHT_FRAME}};
    for (const auto& place : places) {
        CWnd* frame = GetDlgItem(place.frame);
        if (!place.grid || !::IsWindow(place.grid->GetSafeHwnd()) || !frame) continue;
        CRect rect;
        frame->GetClientRect(&rect);
        frame->MapWindowPoints(this, &rect);
        place.grid->MoveWindow(&rect);
        place.grid->Invalidate();
    }
}

void CKPDrawIsolineDlg::OnChooseStandard() {
    if (!HasCurrentDocument()) return;
    CResourceOverride resources;
    CStandardDlg dialog(nullptr);
    if (dialog.DoModal() == IDOK) ApplyStandard(dialog.m_dStandLPD, dialog.m_nStandLx, dialog.m_nUGR);
}

void CKPDrawIsolineDlg::ApplyStandard(double standLPD, int standLx, int standUGR) {
    m_dStandLPD = standLPD;
    m_nStandLx = standLx;
    m_nUGR = standUGR;
    m_dStandLx = m_nStandLx;
    m_dStandUniformity = 0.7;
    m_dShownStandLPD = m_dStandLPD;
    SetDlgItemText(IDC_PD_STANDLPD_LABEL, "标准功率密度");
    SetToolTip(IDC_PD_STANDLPD, "标准功率密度");
    UpdateData(FALSE);
}

BOOL CKPDrawIsolineDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ::HtmlHelpA(nullptr, LuxGlobals().rootPath + "RE.VEV", HH_DISPLAY_TOPIC,
                (DWORD_PTR) "::/ME/逐点法照度计算/逐点法照度计算.htm");
    return CDialog::OnHelpInfo(pHelpInfo);
}

void CKPDrawIsolineDlg::OnSpecHelp() {
    ::HtmlHelpA(nullptr, LuxGlobals().rootPath + "\\照明规范.chm::/建筑照明设计规范GB50034-2004/outline_0.htm",
                HH_DISPLAY_TOPIC, 0);
}

void CKPDrawIsolineDlg::OnEffectDialog() {
    if (!HasCurrentDocument()) return;
    SetDrawerOptions();
    CString name = m_sCurEffect;
    if (m_drawer.LoadDlgSetEffect(name) == 1) m_sCurEffect = name;
    SetupDrawerAndEffects();
}

void CKPDrawIsolineDlg::OnRangeModeChange() {
    if (!UpdateData(TRUE)) return;
    SetupDrawerAndEffects();
    UpdateData(FALSE);
}

void CKPDrawIsolineDlg::OnEffectSelChange() {
    if (!UpdateData(TRUE)) return;
    if (m_nEffectIndex != -1) m_cmbEffect.GetLBText(m_nEffectIndex, m_sCurEffect);
    UpdateData(FALSE);
}

int CKPDrawIsolineDlg::ParseCalCount(CString text) {
    text.Trim();
    if (text.IsEmpty()) return 0;
    int at = -1;
    for (const char* separator : {"x", "X", "*"}) {
        at = text.Find(separator);
        if (at >= 0) break;
    }
    if (at < 0) {
        at = text.Find("×");
        if (at >= 0) text.Replace("×", "*");
    }
    // A grid has at least one cell each way: a count below 1 ("0*24",
    // "-10") is refused here, where it is typed, since the grid and the
    // drawer divide the room by it; so is one that no int holds.
    double first = 0.0, second = 0.0;
    if (at < 0) {
        if (!KpStr::IsDigit(&first, text) || !IsCellCount(first)) return 0;
        m_nCalCountX = m_nCalCountY = (int)first;
        return 1;
    }
    if (!KpStr::IsDigit(&first, text.Left(at)) || !KpStr::IsDigit(&second, text.Mid(at + 1))) return 0;
    if (!IsCellCount(first) || !IsCellCount(second)) return 0;
    m_nCalCountX = (int)first;
    m_nCalCountY = (int)second;
    return 2;
}

void CKPDrawIsolineDlg::ReadStandard() {
    const CString file = LuxGlobals().iniFile;
    m_dStandLPD = KpIniFile::ReadKey(kStandardSection, "m_dStandLPD", m_dStandLPD, file);
    m_nStandLx = KpIniFile::ReadKey(kStandardSection, "m_nStandLx", m_nStandLx, file);
    m_nUGR = KpIniFile::ReadKey(kStandardSection, "m_nUGR", m_nUGR, file);
    m_dStandLx = m_nStandLx;
    m_dStandUniformity = 0.7;
    m_dShownStandLPD = m_dStandLPD;
    SetDlgItemText(IDC_PD_STANDLPD_LABEL, "标准功率密度");
    SetToolTip(IDC_PD_STANDLPD, "标准功率密度");
    UpdateData(FALSE);
}

void CKPDrawIsolineDlg::ResetResults() {
    UpdateData(TRUE);
    m_sAvgValue = m_sMaxValue = m_sMinValue = "0.0";
    m_dAvgValue = m_dMaxValue = m_dMinValue = 0.0;
    m_dUniformity = m_dLPD = m_dShownStandLPD = 0.0;
    UpdateData(FALSE);
}

int CKPDrawIsolineDlg::ChooseColorIndex(int* result, int initial) {
    sds_resbuf* arguments = sds_buildlist(RTSTR, "acad_colordlg", RTSHORT, initial, 0);
    sds_resbuf* answer = nullptr;
    const int status = sds_invoke(arguments, &answer);
    sds_relrb(arguments);
    int chosen = 0;
    if (status == RTNORM && answer) {
        *result = answer->resval.rint;
        chosen = 1;
    }
    if (answer) sds_relrb(answer);
    return chosen;
}
