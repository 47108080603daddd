// The lumen-method dialog's two stores of its values, with one key set
// and one value format ("%d" integers, "%f" reals, texts as they are):
// its saved state, section "COrlumDlg" of luxplan.ini, written when the
// window goes and read when it opens; and the named schemes, one section
// each of "利用系数照度计算方案.txt", created, saved, chosen and deleted
// in the group 数据保存. Lamp selections are stored as list positions.
#include "COrlumDlg.h"

#include <cstdlib>

#include "CSchemeNameDlg.h"
#include "KpEnt.h"
#include "KpIniFile.h"
#include "KpStr.h"
#include "LumenFieldRanges.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "suite_caption.h"

namespace {

const char kStateSection[] = "COrlumDlg";
const char kSchemeFileName[] = "利用系数照度计算方案.txt";

}  // namespace

int ReadLumenWhole(const CString& section, const char* key, int current, const LumenRange& range,
                   const CString& file) {
    return (int)KpIniFile::ReadKeyInRange(section, key, (long)current, (long)range.least, (long)range.most, file);
}

double ReadLumenReal(const CString& section, const char* key, double current, const LumenRange& range,
                     const CString& file) {
    return KpIniFile::ReadKeyInRange(section, key, current, range.least, range.most, file);
}

CString ReadLumenWatts(const CString& section, const char* key, const CString& current, const CString& file) {
    const CString text = KpIniFile::ReadKey(section, key, current, file);
    const double watts = std::atof(text);
    if (watts >= lumen_ranges::kWatts.least && watts <= lumen_ranges::kWatts.most) return text;
    KpIniFile::ReadKeyInRange(section, key, std::atof(current), lumen_ranges::kWatts.least, lumen_ranges::kWatts.most,
                              file);
    return current;
}

CString COrlumDlg::SelectedSchemeName() const { return SelectedText(m_cmbScheme); }

void COrlumDlg::WriteValues(const CString& section, const CString& file, bool withSchemeName) {
    KpIniFile::WriteKey(section, "单灯光通量1", m_nSingleFlux2, file);
    KpIniFile::WriteKey(section, "单灯光通量", m_nSingleFlux1, file);
    KpIniFile::WriteKey(section, "利用系数", m_dCU, file);
    KpIniFile::WriteKey(section, "地板面积", m_dArea, file);
    KpIniFile::WriteKey(section, "地板周长", m_dPerimeter, file);
    KpIniFile::WriteKey(section, "墙面积", m_dWallArea, file);
    KpIniFile::WriteKey(section, "墙窗比", m_dWindowRatio, file);
    KpIniFile::WriteKey(section, "距高比", m_dSpacingRatio, file);
    KpIniFile::WriteKey(section, "灯具数", m_nLuminaires, file);
    KpIniFile::WriteKey(section, "照度标准", m_dStandardLux, file);
    KpIniFile::WriteKey(section, "标准功率密度", m_dStandardDensity, file);
    KpIniFile::WriteKey(section, "实际照度", m_dActualLux, file);
    KpIniFile::WriteKey(section, "减光系数", m_dMaintenance, file);
    KpIniFile::WriteKey(section, "墙反射率", m_dWallReflectance, file);
    KpIniFile::WriteKey(section, "顶棚反射率", m_dCeilingReflectance, file);
    KpIniFile::WriteKey(section, "房间长", m_dLength, file);
    KpIniFile::WriteKey(section, "房间宽", m_dWidth, file);
    KpIniFile::WriteKey(section, "房间高", m_dHeight, file);
    KpIniFile::WriteKey(section, "利用系数表", m_sCuTable, file);
    KpIniFile::WriteKey(section, "灯具类型", m_sLuminaire, file);
    KpIniFile::WriteKey(section, "灯具光源", m_sLuminaireLamp, file);
    WriteLampKeys(section, file);
    if (withSchemeName) KpIniFile::WriteKey(section, "当前方案名称", SelectedSchemeName(), file);
}

void COrlumDlg::WriteLampKeys(const CString& section, const CString& file) {
    KpIniFile::WriteKey(section, "光源类型1", m_cmbLampType2.GetCurSel(), file);
    KpIniFile::WriteKey(section, "光源类型", m_cmbLampType1.GetCurSel(), file);
    KpIniFile::WriteKey(section, "灯型号1", m_cmbModel2.GetCurSel(), file);
    KpIniFile::WriteKey(section, "灯型号", m_cmbModel1.GetCurSel(), file);
    KpIniFile::WriteKey(section, "灯数量", m_nLamps1, file);
    KpIniFile::WriteKey(section, "灯数量1", m_nLamps2, file);
    KpIniFile::WriteKey(section, "灯功率", m_sPower1, file);
    KpIniFile::WriteKey(section, "灯功率1", m_sPower2, file);
    KpIniFile::WriteKey(section, "镇流器功率", m_sBallast1, file);
    KpIniFile::WriteKey(section, "镇流器功率1", m_sBallast2, file);
    KpIniFile::WriteKey(section, "灯光通量", m_nFlux1, file);
    KpIniFile::WriteKey(section, "灯光通量1", m_nFlux2, file);
}

// Each key defaults to its field, so that a key missing from the section
// leaves the value shown; the standard power density alone falls back to
// 0, as a section without a chosen standard has none.
void COrlumDlg::ReadValues(const CString& section, const CString& file) {
    using namespace lumen_ranges;
    m_nSingleFlux2 = ReadLumenWhole(section, "单灯光通量1", m_nSingleFlux2, kLampFlux, file);
    m_nSingleFlux1 = ReadLumenWhole(section, "单灯光通量", m_nSingleFlux1, kLampFlux, file);
    m_dCU = ReadLumenReal(section, "利用系数", m_dCU, kUtilisation, file);
    m_dArea = ReadLumenReal(section, "地板面积", m_dArea, kArea, file);
    m_dPerimeter = ReadLumenReal(section, "地板周长", m_dPerimeter, kPerimeter, file);
    m_dWallArea = ReadLumenReal(section, "墙面积", m_dWallArea, kWallArea, file);
    m_dWindowRatio = ReadLumenReal(section, "墙窗比", m_dWindowRatio, kPercent, file);
    m_dSpacingRatio = ReadLumenReal(section, "距高比", m_dSpacingRatio, kSpacingRatio, file);
    m_nLuminaires = ReadLumenWhole(section, "灯具数", m_nLuminaires, kCount, file);
    m_dStandardLux = ReadLumenReal(section, "照度标准", m_dStandardLux, kStandardLux, file);
    m_dStandardDensity = ReadLumenReal(section, "标准功率密度", 0.0, kDensity, file);
    m_dActualLux = ReadLumenReal(section, "实际照度", m_dActualLux, kActualLux, file);
    m_dMaintenance = ReadLumenReal(section, "减光系数", m_dMaintenance, kMaintenance, file);
    m_dWallReflectance = ReadLumenReal(section, "墙反射率", m_dWallReflectance, kReflectance, file);
    m_dCeilingReflectance = ReadLumenReal(section, "顶棚反射率", m_dCeilingReflectance, kReflectance, file);
    m_dLength = ReadLumenReal(section, "房间长", m_dLength, kRoomSide, file);
    m_dWidth = ReadLumenReal(section, "房间宽", m_dWidth, kRoomSide, file);
    m_dHeight = ReadLumenReal(section, "房间高", m_dHeight, kHeight, file);
    m_sCuTable = KpIniFile::ReadKey(section, "利用系数表", m_sCuTable, file);
    m_sLuminaire = KpIniFile::ReadKey(section, "灯具类型", m_sLuminaire, file);
    m_sLuminaireLamp = KpIniFile::ReadKey(section, "灯具光源", m_sLuminaireLamp, file);
    m_sPower1 = ReadLumenWatts(section, "灯功率", m_sPower1, file);
    m_sPower2 = ReadLumenWatts(section, "灯功率1", m_sPower2, file);
    m_sBallast1 = ReadLumenWatts(section, "镇流器功率", m_sBallast1, file);
    m_sBallast2 = ReadLumenWatts(section, "镇流器功率1", m_sBallast2, file);
    m_nFlux1 = ReadLumenWhole(section, "灯光通量", m_nFlux1, kGroupFlux, file);
    m_nFlux2 = ReadLumenWhole(section, "灯光通量1", m_nFlux2, kGroupFlux, file);
    m_nLamps1 = ReadLumenWhole(section, "灯数量", m_nLamps1, kLamps, file);
    m_nLamps2 = ReadLumenWhole(section, "灯数量1", m_nLamps2, kLamps, file);
}

int COrlumDlg::SaveScheme(CString name) {
    if (ReadFields()) WriteValues(name, m_sSchemeFile, false);
    return 1;
}

int COrlumDlg::LoadScheme(CString name) {
    ReadValues(name, m_sSchemeFile);
    WriteFields();
    RestoreLampSelections(name, m_sSchemeFile, true);
    WriteFields();
    return 1;
}

int COrlumDlg::FillSchemeList() {
    const CString current = KpIniFile::ReadKey(kStateSection, "当前方案名称", CString(), LuxGlobals().iniFile);
    m_sSchemeFile = LuxGlobals().txtPath + kSchemeFileName;
    CStringArray schemes;
    if (!KpIniFile::GetAllSeg(schemes, m_sSchemeFile)) return 0;
    for (int i = 0; i < (int)schemes.GetSize(); ++i) m_cmbScheme.InsertString(i, schemes[i]);
    int selected = 0;
    for (int i = 0; i < (int)schemes.GetSize(); ++i)
        if (schemes[i] == current) selected = i;
    m_cmbScheme.SetCurSel(selected);
    return 1;
}

int COrlumDlg::SchemeExists(CString name) {
    CStringArray schemes;
    KpIniFile::GetAllSeg(schemes, m_sSchemeFile);
    return KpStr::FindStrInStrArr(schemes, name, 0) >= 0 ? 1 : 0;
}

void COrlumDlg::OnSchemeSelected() {
    LoadScheme(SelectedSchemeName());
    m_dActualLux = 0;
    m_nLuminaires = 0;
    m_dPowerDensity = 0;
    m_dConvertedDensity = 0;
    WriteFields();
}

void COrlumDlg::OnNewScheme() {
    CString name;
    {
        CResourceOverride resources;
        CSchemeNameDlg dlg(nullptr);
        dlg.SetSchemeName(SelectedSchemeName());
        if (dlg.DoModal() != IDOK) return;
        name = dlg.GetSchemeName();
    }
    if (SchemeExists(name)) {
        if (MessageBox("已经有这个方案名称,是否覆盖?", kVaelmorCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) SaveScheme(name);
        return;
    }
    m_cmbScheme.InsertString(0, name);
    m_cmbScheme.SetCurSel(0);
    SaveScheme(name);
}

void COrlumDlg::OnSaveScheme() {
    const CString name = SelectedSchemeName();
    if (name.IsEmpty()) OnNewScheme();
    else SaveScheme(name);
}

void COrlumDlg::OnDeleteScheme() {
    if (m_cmbScheme.GetCount() == 0) return;
    if (MessageBox("是否删除选择的方案?", kVaelmorCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    const CString name = SelectedSchemeName();
    if (!KpIniFile::DeleteSeg(m_sSchemeFile, name)) return;
    m_cmbScheme.DeleteString((UINT)m_cmbScheme.GetCurSel());
    if (m_cmbScheme.GetCount() > 0) {
        // The results stay: only choosing a scheme clears them.
        m_cmbScheme.SetCurSel(0);
        LoadScheme(SelectedSchemeName());
    } else {
        m_cmbScheme.SetCurSel(-1);
    }
}

BOOL COrlumDlg::DestroyWindow() {
    // A value refused as the window goes leaves its field as it was, so
    // that what the fields hold is saved either way.
    if (::IsWindow(m_hWnd)) {
        ReadFields();
        if (m_bStateRestored) WriteValues(kStateSection, LuxGlobals().iniFile, true);
        KpEnt::DeleteEnt(m_idRoom);
    }
    // The window's end frees the dialog and empties the module's pointer.
    KpModelessDialog::DestroyWindow();
    return TRUE;
}
