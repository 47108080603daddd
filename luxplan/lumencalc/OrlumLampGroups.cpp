// The two lamp groups of the lumen-method dialog: lamp name, model and
// power from table 光源 of "KpData.mdb", the flux of one lamp looked up
// for them, and the group's flux, that flux times the lamps per luminaire.
// Group 2 is switched off by its lamp name "无". The selections are kept
// as list positions, in the saved state and in the schemes.
#include <cstdlib>

#include "COrlumDlg.h"
#include "KpAccess.h"
#include "KpIniFile.h"
#include "LumenFieldRanges.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"

namespace {

const char kNoLamp[] = "无";

// Fills a list with the values that are not empty, each once, compared
// exactly (the combo's own search ignores letter case), and selects the
// first entry.
void fillWithDistinct(HWND combo, const CStringArray& values) {
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < (int)values.GetSize(); ++i) {
        const CString& value = values[i];
        if (value.IsEmpty()) continue;
        bool listed = false;
        const int count = (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0);
        for (int at = 0; at < count && !listed; ++at) {
            const int length = (int)::SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)at, 0);
            CString entry;
            ::SendMessageA(combo, CB_GETLBTEXT, (WPARAM)at, (LPARAM)entry.GetBufferSetLength(length));
            entry.ReleaseBuffer();
            listed = entry == value;
        }
        if (!listed) ::SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)value.GetString());
    }
    ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

}  // namespace

void COrlumDlg::FillLampNames() {
    m_cmbLampType2.AddString(kNoLamp);
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CStringArray names;
    db->GetSelData(names, "SELECT [光源名称] FROM [光源] GROUP BY [光源名称]");
    for (int i = 0; i < (int)names.GetSize(); ++i) {
        bool listed = false;
        for (int at = 0; at < m_cmbLampType1.GetCount() && !listed; ++at) {
            CString entry;
            m_cmbLampType1.GetLBText(at, entry);
            listed = entry == names[i];
        }
        if (listed) continue;
        m_cmbLampType1.AddString(names[i]);
        m_cmbLampType2.AddString(names[i]);
    }
}

void COrlumDlg::EnableGroup2(BOOL enable) {
    for (int id : {IDC_ORLUM_LAMPS2, IDC_ORLUM_LAMPS_SPIN2, IDC_ORLUM_POWER2, IDC_ORLUM_FLUX2, IDC_ORLUM_LAMP_MODEL2,
                   IDC_ORLUM_BALLAST2})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void COrlumDlg::FillLampModels(int group) {
    ReadFields();
    const bool first = group == 1;
    const CString name = SelectedText(first ? m_cmbLampType1 : m_cmbLampType2);
    if (!first) {
        if (name == kNoLamp) {
            m_nFlux2 = 0;
            SetDlgItemText(IDC_ORLUM_FLUX2, "0");
            SetDlgItemText(IDC_ORLUM_POWER2, "0");
            EnableGroup2(FALSE);
            m_cmbModel2.SetCurSel(-1);
            m_sBallast2.Empty();
            SendDlgItemMessage(IDC_ORLUM_POWER2, CB_RESETCONTENT, 0, 0);
            WriteFields();
            return;
        }
        EnableGroup2(TRUE);
    }
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CStringArray models;
    db->GetSelData(models, "SELECT [光源型号] FROM [光源] WHERE " + SqlEquals("光源名称", name) +
                               (first ? " GROUP BY [光源型号]" : ""));
    fillWithDistinct((first ? m_cmbModel1 : m_cmbModel2).GetSafeHwnd(), models);
    if (!first) m_cmbBallast2.SetCurSel(0);
    FillLampPowers(group);
}

void COrlumDlg::FillLampPowers(int group) {
    ReadFields();
    const bool first = group == 1;
    const CString name = SelectedText(first ? m_cmbLampType1 : m_cmbLampType2);
    const CString model = SelectedText(first ? m_cmbModel1 : m_cmbModel2);
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CStringArray powers;
    db->GetSelData(powers, "SELECT [功率] FROM [光源] WHERE " + SqlEquals("光源名称", name) + " AND " +
                               SqlEquals("光源型号", model) + (first ? "" : " GROUP BY [功率]"));
    fillWithDistinct(GetDlgItem(first ? IDC_ORLUM_POWER1 : IDC_ORLUM_POWER2)->GetSafeHwnd(), powers);
    LookupLampFlux(group);
    WriteFields();
}

void COrlumDlg::LookupLampFlux(int group) {
    ReadFields();
    const bool first = group == 1;
    const CString name = SelectedText(first ? m_cmbLampType1 : m_cmbLampType2);
    const CString model = SelectedText(first ? m_cmbModel1 : m_cmbModel2);
    const int power = atoi(first ? m_sPower1 : m_sPower2);
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CString sql;
    sql.Format("SELECT [光通量] FROM [光源] WHERE %s AND %s AND [功率] = %d", (LPCSTR)SqlEquals("光源名称", name),
               (LPCSTR)SqlEquals("光源型号", model), power);
    CStringArray fluxes;
    // Two lamps of one name, model and power: which flux is meant is not
    // known, and the group keeps the one it has.
    if (db->GetSelData(fluxes, sql) != 1 || fluxes.GetSize() != 1) return;
    // A flux no lamp has is the database's fault: the group keeps its own.
    const double stored = std::atof(fluxes[0]);
    if (!(stored >= lumen_ranges::kLampFlux.least && stored <= lumen_ranges::kLampFlux.most)) return;
    const int flux = atoi(fluxes[0]);
    if (first) {
        m_nSingleFlux1 = flux;
        m_nFlux1 = flux * m_nLamps1;
    } else {
        m_nSingleFlux2 = flux;
        m_nFlux2 = flux * m_nLamps2;
    }
    WriteFields();
}

void COrlumDlg::LampsChanged(int group) {
    if (m_bWritingFields || !ReadFields(false)) return;
    if (group == 1) m_nFlux1 = m_nSingleFlux1 * m_nLamps1;
    else m_nFlux2 = m_nSingleFlux2 * m_nLamps2;
    WriteFields();
}

void COrlumDlg::StepLamps(int group, const NMUPDOWN* step) {
    ReadFields();
    int& lamps = group == 1 ? m_nLamps1 : m_nLamps2;
    // The spin keeps its default range: the up arrow proposes a change toward
    // 0. It stops at the most lamps the field takes.
    if (step->iDelta < 1) {
        if (lamps < (int)lumen_ranges::kLamps.most) ++lamps;
    }
    else if (lamps >= 2) --lamps;
    WriteFields();
    if (!ReadFields()) return;
    if (group == 1) m_nFlux1 = m_nSingleFlux1 * m_nLamps1;
    else m_nFlux2 = m_nSingleFlux2 * m_nLamps2;
    WriteFields();
}

void COrlumDlg::OnSelchangeLampName1() { FillLampModels(1); }
void COrlumDlg::OnSelchangeLampName2() { FillLampModels(2); }
void COrlumDlg::OnSelchangeModel1() { FillLampPowers(1); }
void COrlumDlg::OnSelchangeModel2() { FillLampPowers(2); }
void COrlumDlg::OnSelchangePower1() { LookupLampFlux(1); }
void COrlumDlg::OnSelchangePower2() { LookupLampFlux(2); }
void COrlumDlg::OnChangeLamps1() { LampsChanged(1); }
void COrlumDlg::OnChangeLamps2() { LampsChanged(2); }

void COrlumDlg::OnLampsSpin1(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    StepLamps(1, reinterpret_cast<NMUPDOWN*>(pNMHDR));
}

void COrlumDlg::OnLampsSpin2(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    StepLamps(2, reinterpret_cast<NMUPDOWN*>(pNMHDR));
}

void COrlumDlg::RestoreLampSelections(const CString& section, const CString& file, bool rereadBallast2) {
    m_cmbLampType1.SetCurSel(KpIniFile::ReadKey(section, "光源类型", 0, file));
    FillLampModels(1);
    m_cmbModel1.SetCurSel(KpIniFile::ReadKey(section, "灯型号", 0, file));
    FillLampPowers(1);
    LookupLampFlux(1);
    // The look-ups took the list's first power and its flux; the stored
    // ones are what the engineer had.
    m_sPower1 = ReadLumenWatts(section, "灯功率", m_sPower1, file);
    m_nFlux1 = ReadLumenWhole(section, "灯光通量", m_nFlux1, lumen_ranges::kGroupFlux, file);
    m_nLamps1 = ReadLumenWhole(section, "灯数量", m_nLamps1, lumen_ranges::kLamps, file);
    WriteFields();

    const int name2 = KpIniFile::ReadKey(section, "光源类型1", 0, file);
    m_cmbLampType2.SetCurSel(name2);
    FillLampModels(2);
    if (name2 > 0) {
        m_cmbModel2.SetCurSel(KpIniFile::ReadKey(section, "灯型号1", 0, file));
        FillLampPowers(2);
        LookupLampFlux(2);
        m_sPower2 = ReadLumenWatts(section, "灯功率1", m_sPower2, file);
        m_nFlux2 = ReadLumenWhole(section, "灯光通量1", m_nFlux2, lumen_ranges::kGroupFlux, file);
        m_nLamps2 = ReadLumenWhole(section, "灯数量1", m_nLamps2, lumen_ranges::kLamps, file);
        if (rereadBallast2) m_sBallast2 = ReadLumenWatts(section, "镇流器功率1", m_sBallast2, file);
        WriteFields();
    } else {
        for (int id : {IDC_ORLUM_LAMP_MODEL2, IDC_ORLUM_LAMPS2, IDC_ORLUM_LAMPS_SPIN2, IDC_ORLUM_POWER2, IDC_ORLUM_FLUX2})
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    }
}
