// The lumen-method dialog's calculation: its handlers take the controls
// into the fields, hand them to the numeric core (LumenMethod.h) and show
// what it found - the utilisation factor, the count and illuminance of 计
// 算 and of a count or an illuminance typed, the power density with its
// verdict and colour - and the measuring of a room picked in the drawing.
#include <cmath>

#include "COrlumDlg.h"
#include "DbPolyline.h"
#include "KpScale.h"
#include "LumenFieldRanges.h"
#include "odre.h"

LumenFields COrlumDlg::Fields() const {
    LumenFields f;
    f.width = m_dWidth;
    f.length = m_dLength;
    f.height = m_dHeight;
    f.windowWallRatio = m_dWindowRatio;
    f.ceilingReflectance = m_dCeilingReflectance;
    f.wallReflectance = m_dWallReflectance;
    f.maintenanceFactor = m_dMaintenance;
    f.standardLux = m_dStandardLux;
    f.standardDensity = m_dStandardDensity;
    f.utilisation = m_dCU;
    f.utilisationTable = m_sCuTable;
    f.count = m_nLuminaires;
    f.actualLux = m_dActualLux;
    f.lamps1 = m_nLamps1;
    f.lamps2 = m_nLamps2;
    f.lampFlux1 = m_nSingleFlux1;
    f.lampFlux2 = m_nSingleFlux2;
    f.groupFlux1 = m_nFlux1;
    f.groupFlux2 = m_nFlux2;
    f.power1 = m_sPower1;
    f.power2 = m_sPower2;
    f.ballast1 = m_sBallast1;
    f.ballast2 = m_sBallast2;
    f.area = m_dArea;
    f.wallArea = m_dWallArea;
    f.perimeter = m_dPerimeter;
    f.density = m_dPowerDensity;
    f.convertedDensity = m_dConvertedDensity;
    return f;
}

// What the core may change; the inputs it only reads stay as they are.
void COrlumDlg::TakeFields(const LumenFields& f) {
    m_dWidth = f.width;
    m_dLength = f.length;
    m_dCU = f.utilisation;
    m_nLuminaires = f.count;
    m_dActualLux = f.actualLux;
    m_dArea = f.area;
    m_dWallArea = f.wallArea;
    m_dPerimeter = f.perimeter;
    m_dPowerDensity = f.density;
    m_dConvertedDensity = f.convertedDensity;
}

void COrlumDlg::RecalcUtilisationFactor(int decimals) {
    LumenFields f = Fields();
    ::RecalcUtilisationFactor(f, decimals);
    TakeFields(f);
}

double COrlumDlg::CalcPowerDensity() { return ::CalcPowerDensity(Fields()); }

double COrlumDlg::CalcConvertedPowerDensity() { return ::CalcConvertedPowerDensity(Fields()); }

void COrlumDlg::ShowPowerDensityVerdict() {
    LumenFields f = Fields();
    const DensityVerdict verdict = JudgePowerDensity(f);
    TakeFields(f);
    if (!verdict.judged) return;
    SetDlgItemText(IDC_ORLUM_LIMIT_LABEL, verdict.limitLabel);
    SetTip(IDC_ORLUM_LIMIT, verdict.limitTip);
    SetTip(IDC_ORLUM_DENSITY, verdict.densityTip);
    SetTip(IDC_ORLUM_ACTUAL_LUX, verdict.illuminanceTip);
    // Its colour may change while its text stays.
    if (CWnd* density = GetDlgItem(IDC_ORLUM_DENSITY)) density->Invalidate();
}

void COrlumDlg::CalcLumenMethod() {
    if (!ReadFields()) return;
    LumenFields f = Fields();
    CString message;
    const bool computed = ::CalcLumenMethod(f, message);
    TakeFields(f);
    if (!computed) {
        Say(message);
        WriteFields();
        return;
    }
    ShowPowerDensityVerdict();
    WriteFields();
}

// The count and the illuminance follow each other as either is typed or
// the count spun; what the dialog writes there itself (WriteFields) sets
// neither off.

void COrlumDlg::OnLuminaireCountChanged() {
    if (m_bWritingFields || !ReadFields(false)) return;
    if (m_dArea < 0.001) return;
    LumenFields f = Fields();
    ::OnLuminaireCountChanged(f);
    TakeFields(f);
    ShowPowerDensityVerdict();
    WriteFields();
}

void COrlumDlg::OnActualIlluminanceChanged() {
    if (m_bWritingFields || !ReadFields(false)) return;
    LumenFields f = Fields();
    // A count that would divide by nothing (no flux, MF or CU) stays.
    ::OnActualIlluminanceChanged(f);
    TakeFields(f);
    ShowPowerDensityVerdict();
    WriteFields();
}

void COrlumDlg::OnCountSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const NMUPDOWN* step = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    ReadFields();
    // The spin keeps its default range, 100 to 0: the up arrow proposes a
    // change toward 0. It stops at the most luminaires the field takes.
    if (step->iDelta < 1) {
        if (m_nLuminaires < (int)lumen_ranges::kCount.most) ++m_nLuminaires;
    }
    else if (m_nLuminaires >= 2) --m_nLuminaires;
    WriteFields();
    OnLuminaireCountChanged();
}

HBRUSH COrlumDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_ORLUM_DENSITY) {
        pDC->SetBkMode(TRANSPARENT);
        if (m_dStandardDensity > 0.01) pDC->SetTextColor(DensityShownRed(Fields()) ? RGB(255, 0, 0) : RGB(0, 0, 0));
    }
    return brush;
}

void COrlumDlg::MeasureRoom() {
    OdDbDatabase* database = odreGetDatabase();
    const double scale = KpScale::GetArchScale(database);
    OdDbPolylinePtr outline;
    if (!m_idRoom.isNull() && m_idRoom.database() == database)
        outline = OdDbPolyline::cast(m_idRoom.openObject(OdDb::kForRead).get());
    if (outline.isNull()) {
        Say("房间面积=0!");
        return;
    }
    double area = 0, end = 0, length = 0;
    outline->getArea(area);
    outline->getEndParam(end);
    outline->getDistAtParam(end, length);
    LumenFields f = Fields();
    CString message;
    const bool measured = ::MeasureRoom(f, area, length, scale, message);
    TakeFields(f);
    if (!measured) {
        Say(message);
        return;
    }
    WriteFields();
}
