// The lumen-method dialog's buttons that open the dialogs of the lumen
// databases: the luminaire setting of ">>" (208), whose choice becomes the
// dialog's luminaire, utilisation factor and table and which brings back
// the lamps last used with the chosen luminaire; the illuminance standards
// (235), the luminaire database (209) and the lamp database (359).
#include <cstdlib>

#include "CAddLightDlg.h"
#include "COrlumDlg.h"
#include "CSetLightDlg.h"
#include "KpIniFile.h"
#include "LumenFieldRanges.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/common/CAddLampDlg.h"
#include "luxplan/common/CStandardDlg.h"
#include "suite_caption.h"

// The luminaire text names the section: the lamps an engineer set for a
// luminaire come back whenever it is chosen again.
void COrlumDlg::SaveLuminaireLamps(const CString& luminaire) { WriteLampKeys(luminaire, LuxGlobals().iniFile); }

// A luminaire never saved reads the first entry of every list, and keeps
// the counts, powers and fluxes shown.
void COrlumDlg::RestoreLuminaireLamps(const CString& luminaire) {
    const CString file = LuxGlobals().iniFile;
    m_cmbLampType2.SetCurSel(KpIniFile::ReadKey(luminaire, "光源类型1", 0, file));
    FillLampModels(2);
    m_cmbModel2.SetCurSel(KpIniFile::ReadKey(luminaire, "灯型号1", 0, file));
    FillLampPowers(2);
    m_cmbLampType1.SetCurSel(KpIniFile::ReadKey(luminaire, "光源类型", 0, file));
    FillLampModels(1);
    m_cmbModel1.SetCurSel(KpIniFile::ReadKey(luminaire, "灯型号", 0, file));
    FillLampPowers(1);
    using namespace lumen_ranges;
    m_nLamps1 = ReadLumenWhole(luminaire, "灯数量", m_nLamps1, kLamps, file);
    m_nLamps2 = ReadLumenWhole(luminaire, "灯数量1", m_nLamps2, kLamps, file);
    m_sPower1 = ReadLumenWatts(luminaire, "灯功率", m_sPower1, file);
    m_sPower2 = ReadLumenWatts(luminaire, "灯功率1", m_sPower2, file);
    m_sBallast1 = ReadLumenWatts(luminaire, "镇流器功率", m_sBallast1, file);
    m_sBallast2 = ReadLumenWatts(luminaire, "镇流器功率1", m_sBallast2, file);
    m_nFlux1 = ReadLumenWhole(luminaire, "灯光通量", m_nFlux1, kGroupFlux, file);
    m_nFlux2 = ReadLumenWhole(luminaire, "灯光通量1", m_nFlux2, kGroupFlux, file);
}

void COrlumDlg::ChooseLuminaireType() {
    if (!HasCurrentDocument() || !ReadFields()) return;
    // Kept before the dialog runs, whatever the engineer then does.
    SaveLuminaireLamps(m_sLuminaire);
    CResourceOverride resources;
    CSetLightDlg dlg(nullptr);
    LumenFields room = Fields();
    SetRoomAreas(room);
    m_dArea = room.area;
    m_dPerimeter = room.perimeter;
    m_dWallArea = room.wallArea;
    dlg.m_sLampType = m_sLuminaireLamp;
    dlg.m_dWallReflect = EffectiveWallReflectance(room);
    dlg.m_dRCR = RoomCavityRatio(room);
    dlg.m_dCeilingReflect = EffectiveCeilingReflectance(room);
    if (dlg.DoModal() != IDOK) return;
    if (dlg.m_dCU < 0.0001) {
        MessageBox("利用系数不可 ≤ 0!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_dCU = dlg.m_dCU;
    m_sCuTable = dlg.m_sCuTable;
    m_sLuminaireLamp = dlg.m_sLampType;
    m_dSpacingRatio = atof(dlg.m_sSpacingRatio);
    m_sLuminaire = dlg.m_sModel + " " + dlg.m_sName;
    WriteFields();
    RestoreLuminaireLamps(m_sLuminaire);
    WriteFields();
}

void COrlumDlg::OnChooseStandard() {
    if (!HasCurrentDocument()) return;
    CResourceOverride resources;
    CStandardDlg dlg(nullptr);
    dlg.SetSchemeProfile(SelectedSchemeName(), m_sSchemeFile);
    dlg.DoModal();
    // Whatever way it closed: the values it showed last.
    m_dStandardLux = dlg.m_nStandLx;
    m_dStandardDensity = dlg.m_dStandLPD;
    WriteFields();
}

void COrlumDlg::OnLuminaireDb() {
    if (!HasCurrentDocument()) return;
    CResourceOverride resources;
    CAddLightDlg dlg(nullptr);
    dlg.DoModal();
}

void COrlumDlg::OnLampDb() {
    if (!HasCurrentDocument()) return;
    CResourceOverride resources;
    CAddLampDlg dlg(nullptr);
    dlg.DoModal();
}
