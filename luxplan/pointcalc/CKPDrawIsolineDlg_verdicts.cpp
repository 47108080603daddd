// The point dialog's judgement of a result: the room's lighting power
// density and the uniformity over the area the luminaires cover, the
// power-density limit converted when the room is lit below its standard,
// the verdicts as tooltips and red text of the result fields, and the
// report button. See CKPDrawIsolineDlg.h.
#include <cmath>

#include "CKPDrawIsolineDlg.h"
#include "DbPolyline.h"
#include "KpEnt.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "luxplan/common/PointCommandTools.h"
#include "odre.h"
#include "sds.h"

namespace {

// The tooltip in ShowVerdicts and the red text in OnCtlColor both compare against this ratio of
// smallest to mean illuminance; exactly 0.7 passes in both.
const double kStandardUniformity = 0.7;

}  // namespace

// Scales the limit by the ratio of reached to standard illuminance: a limit of 9 with an average
// of 240 lx against 300 lx becomes 7.2. It reads m_dAvgValue and m_nStandLx, so
// FinishHorizontalResult sets both before calling it.
double CKPDrawIsolineDlg::ConvertedLPD(double standLPD) {
    const double average = m_dAvgValue;
    // Without a standard illuminance (none chosen and an average below
    // 50 lx) there is nothing to convert in proportion to.
    if (std::fabs(average) < 0.001 || m_nStandLx == 0) return 0.0;
    return standLPD * average / m_nStandLx;
}

void CKPDrawIsolineDlg::ShowVerdicts() {
    // Without a standard illuminance nothing is judged, and labels, tooltips and limit stay as
    // they were.
    if (m_dStandLx == 0.0) return;
    const double average = m_dAvgValue;
    if (average >= m_dStandLx) {
        // The unconverted limit goes back in here, because the conversion would raise it in a room
        // lit above its standard: 9 at 400 lx against 300 lx would allow 12.
        m_dShownStandLPD = m_dStandLPD;
        SetDlgItemText(IDC_PD_STANDLPD_LABEL, "标准功率密度");
        SetToolTip(IDC_PD_LPD_LABEL, "计算功率密度不得大于标准功率密度");
        SetToolTip(IDC_PD_STANDLPD, "计算照度大于等于标准照度,采用标准功率密度");
        SetToolTip(IDC_PD_LPD, m_dLPD < m_dShownStandLPD ? "计算功率密度小于标准功率密度,通过!"
                                                         : "计算功率密度大于等于标准功率密度,不通过!建议调整光源或灯具");
        SetToolTip(IDC_PD_AVGVALUE, "计算照度大于等于标准照度,通过!");
    } else {
        // The limit stays what the calculation converted it to.
        SetDlgItemText(IDC_PD_STANDLPD_LABEL, "折算功率密度");
        SetToolTip(IDC_PD_LPD_LABEL, "计算功率密度不得大于折算功率密度");
        SetToolTip(IDC_PD_STANDLPD, "计算照度小于标准照度,采用折算功率密度");
        SetToolTip(IDC_PD_LPD, m_dLPD < m_dShownStandLPD ? "计算功率密度小于折算功率密度,通过!"
                                                         : "计算功率密度大于等于折算功率密度,不通过!建议调整光源或灯具");
        SetToolTip(IDC_PD_AVGVALUE, "计算照度小于标准照度,不通过!建议调整光源或灯具");
    }
    SetToolTip(IDC_PD_UNIFORMITY, m_dUniformity < kStandardUniformity ? "均匀度小于标准均匀度,不通过!建议调整光源或灯具"
                                                                       : "均匀度大于等于标准均匀度,通过!");
}

HBRUSH CKPDrawIsolineDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (!pWnd) return brush;
    bool failing = false;
    switch (pWnd->GetDlgCtrlID()) {
    // A standard limit of 0.01 or less counts as none. Reaching the limit exactly already fails,
    // as in the tooltip.
    case IDC_PD_LPD: failing = m_dStandLPD > 0.01 && m_dLPD >= m_dShownStandLPD; break;
    // The average loses its decimals before the comparison, so 299.9 lx fails against 300.
    case IDC_PD_AVGVALUE: failing = m_nStandLx > 0 && (int)m_dAvgValue < m_nStandLx; break;
    // No result (0.0) is no failure.
    case IDC_PD_UNIFORMITY: failing = m_dUniformity > 0.01 && m_dUniformity < kStandardUniformity; break;
    default: return brush;
    }
    if (failing) pDC->SetTextColor(RGB(255, 0, 0));
    pDC->SetBkMode(TRANSPARENT);
    return brush;
}

void CKPDrawIsolineDlg::OnReport() {
    KpGlb::ActivateHostWindow();
    // Whatever command is running is ended first, so that the report command is not typed into its
    // prompt.
    KpGlb::CancelLastZwCadCommand();
    if (m_nCalType == 2) {
        sds_printf("\n眩光计算暂时不提供计算书!");
        return;
    }
    KpGlb::SendCommandToZwCad("KPOrlum_DOT_JSS ", 1);
}

// Returns installed watts per square metre of the room outline, or 0.0 when there is no usable
// outline or its area is almost nothing.
double CKPDrawIsolineDlg::CalcPowerDensity() {
    int watts = 0;
    for (INT_PTR i = 0; i < m_luminaires.GetSize(); ++i) {
        const LuminaireRecord& l = m_luminaires[i];
        // Ballast power counts once per lamp: two lamps of 36 W with 4 W ballasts add 80 W.
        watts += (l.lamp1.power + l.lamp1.ballastPower) * l.lamp1.count +
                 (l.lamp2.power + l.lamp2.ballastPower) * l.lamp2.count;
    }
    double area = 0.0;
    if (!m_roomId.isNull() && m_roomId.isValid() && !m_roomId.isErased()) {
        OdDbPolylinePtr outline = OdDbPolyline::cast(m_roomId.openObject().get());
        if (!outline.isNull() && outline->getArea(area) != eOk) area = 0.0;
    }
    // Factor from drawing units to metres. It is applied twice below because it converts an area:
    // at scale 1, 80,000,000 square units are 80 square metres.
    const double metre = KpScale::GetArchScale(odreGetDatabase()) * 0.001;
    const double squareMetres = std::fabs(area) * metre * metre;
    if (squareMetres < 0.001) return 0.0;
    return watts / squareMetres;
}

// Divides the smallest by the mean illuminance of the result points inside the box round all
// luminaires. It needs m_resultPoints filled, with the illuminance in z; every early return leaves
// m_dUniformity unchanged.
void CKPDrawIsolineDlg::CalcWorkAreaUniformity() {
    if (m_dAvgValue <= 0.0001) return;
    OdGeExtents3d box;
    for (INT_PTR i = 0; i < m_luminaires.GetSize(); ++i) {
        const OdDbObjectId& block = m_luminaires[i].blockId;
        if (block.isNull() || !block.isValid()) continue;
        OdGeExtents3d extents;
        if (KpEnt::GetEntExtents(extents, block) != eOk || !extents.isValidExtents()) continue;
        box.addExt(extents);
    }
    if (!box.isValidExtents()) return;
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    OdGePoint3dArray area;
    // The first corner is repeated at the end to close the ring.
    for (const OdGePoint3d& corner : {OdGePoint3d(hi.x, hi.y, 0), OdGePoint3d(hi.x, lo.y, 0),
                                      OdGePoint3d(lo.x, lo.y, 0), OdGePoint3d(lo.x, hi.y, 0),
                                      OdGePoint3d(hi.x, hi.y, 0)})
        area.append(corner);
    int inside = 0;
    // The start value 9999 doubles as the sign that no point was counted, which is tested after
    // the loop.
    double sum = 0.0, smallest = 9999.0;
    for (const OdGePoint3d& p : m_resultPoints) {
        // Only the result 2 counts here, which is stricter than the test for any positive result
        // used for the room outline.
        if (KpGeo::IsPointInPolygon(area, OdGePoint3d(p.x, p.y, 0.0)) != 2) continue;
        ++inside;
        sum += p.z;
        if (p.z < smallest) smallest = p.z;
    }
    const double mean = inside ? sum / inside : 0.0;
    if (std::fabs(smallest - 9999.0) < 0.001 || std::fabs(mean) < 0.001) return;
    // A smallest value of 150 lx with a mean of 250 lx gives 0.6, which is below the standard and
    // shows red.
    m_dUniformity = smallest / mean;
    RoundDown(m_dUniformity, 2);
}
