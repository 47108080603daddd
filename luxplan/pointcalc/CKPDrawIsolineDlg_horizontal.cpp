// The point dialog's horizontal illuminance: the room grid laid over the
// outline, every luminaire's light summed at its points by the calculation
// the records, their curves and the scale are fed to, and what the
// dialog derives from the sums - maximum, minimum and average, the legend
// range and the legend grid, the default standard illuminance, the power
// densities with their verdicts and the work-area uniformity. The legend's
// hidden range controls and the Enter key that applies them are here too.
// See CKPDrawIsolineDlg.h.
#include <cmath>
#include <vector>

#include "CKPDrawIsolineDlg.h"
#include "CalculationInputs.h"
#include "CalculationProgress.h"
#include "DbPolyline.h"
#include "GridCtrl.h"
#include "KpGlb.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/core/PointIlluminance.h"
#include "luxplan/core/ResultStatistics.h"
#include "luxplan/core/RoomGrid.h"
#include "luxplan/core/RoundedAsShown.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

const int kMostLevels = 200;

// The parts of the text of a curve that cannot be loaded.
const char kNoCurveStart[] = "我们非常抱歉的告诉你,程序无法继续!:\n原因:在数据库中没有找到配光曲线:";
const char kNoCurveEnd[] =
    "\n参考解决方法:\na.关闭没有找到配光曲线的灯具\nb.在灯具扩充中添加配光曲线.\n也许数据库管理员可以帮助你解决问题!"
    "\n\n如果还有其他疑问,请与我们的技术人员联系.";

}  // namespace

bool CKPDrawIsolineDlg::BuildRoomGrid(OdArray<OdGePoint3d>& grid) {
    grid.clear();
    if (m_roomId.isNull() || !m_roomId.isValid() || m_roomId.isErased()) return false;
    OdDbPolylinePtr outline = OdDbPolyline::cast(m_roomId.openObject().get());
    OdGeExtents3d box;   // empty: minimum +1e20, maximum -1e20
    OdGePoint3dArray ring;
    if (!outline.isNull() && outline->isClosed()) {
        outline->getGeomExtents(box);
        for (unsigned i = 0; i < outline->numVerts(); ++i) {
            OdGePoint3d vertex;
            outline->getPointAt(i, vertex);
            ring.append(vertex);
        }
        if (!ring.isEmpty()) ring.append(OdGePoint3d(ring.first()));
    }
    RoomGrid room;
    if (!LayRoomGrid(ring, box, m_nCalCountX, m_nCalCountY, room)) {
        sds_printf("\n房间没有面积!");
        return false;
    }
    m_dStepX = room.stepX;
    m_dStepY = room.stepY;
    grid = room.points;
    return true;
}

void CKPDrawIsolineDlg::CalcHorizontalGrid() {
    CWaitCursor wait;
    if (!UpdateData(TRUE)) return;
    m_nCalType = 0;
    m_nReportKind = 1;
    ResetResults();
    if (!ReadLightGrid()) return;
    KpGlb::ActivateHostWindow();
    m_resultPoints.clear();
    OdArray<OdGePoint3d> grid;
    if (!BuildRoomGrid(grid)) return;
    const int points = (int)grid.size();
    const int luminaires = (int)m_luminaires.GetSize();
    const long long count = (long long)points * luminaires;
    if (count == 0) return;

    CalculationProgress progress(count);
    std::vector<double> x((size_t)points), y((size_t)points), sums;
    for (int i = 0; i < points; ++i) {
        x[(size_t)i] = grid[(unsigned)i].x;
        y[(size_t)i] = grid[(unsigned)i].y;
    }
    if (!SumIlluminance(m_luminaires, x, y, sums, progress)) return;
    progress.Stop();

    OdArray<double> values;
    values.reserve((unsigned)points);
    for (int i = 0; i < points; ++i) {
        m_resultPoints.append(OdGePoint3d(x[(size_t)i], y[(size_t)i], sums[(size_t)i]));
        values.append(sums[(size_t)i]);
    }
    FinishHorizontalResult(values);
}

bool CKPDrawIsolineDlg::SumIlluminance(const LuminaireArray& luminaires, const std::vector<double>& x,
                                       const std::vector<double>& y, std::vector<double>& sums,
                                       CalculationProgress& progress) {
    // No table after the first that does not load is read.
    const IlluminanceCalculation light = ResolveIlluminanceCalculation(luminaires, MissingCurve::Stop);
    const int points = (int)x.size();
    sums.assign(x.size(), 0.0);
    for (int l = 0; l < light.LuminaireCount(); ++l) {
        if (l == light.FirstWithoutCurves()) {
            progress.Stop();
            // The luminaires handled so far keep their sums.
            for (int i = 0; l > 0 && i < points; ++i)
                m_resultPoints.append(OdGePoint3d(x[(size_t)i], y[(size_t)i], sums[(size_t)i]));
            MessageBox(CString(kNoCurveStart) + luminaires[l].curveTable + kNoCurveEnd, kVaelmorCaption,
                       MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        light.AddIlluminance(l, x.data(), y.data(), 0.0, points, sums.data());
        progress.Steps(points);
    }
    return true;
}

void CKPDrawIsolineDlg::FinishHorizontalResult(const OdArray<double>& sums) {
    SetResultStatistics(sums, false);
    // Without a standard the average, rounded down to 50 lx, stands in.
    if (m_nStandLx <= 0) m_nStandLx = (int)((int)m_dAvgValue * 0.1 * 0.2) * 50;
    m_dLPD = CalcPowerDensity();
    m_dShownStandLPD = ConvertedLPD(m_dStandLPD);
    ShowVerdicts();
    CalcWorkAreaUniformity();
    RoundDown(m_dLPD, 2);
    RoundDown(m_dShownStandLPD, 2);
    UpdateData(FALSE);
    FillLegendGrid();
}

void CKPDrawIsolineDlg::SetResultStatistics(const OdArray<double>& values, bool glareCap) {
    if (values.isEmpty()) return;
    const ResultStatistics result = StatisticsOf(values, glareCap);
    m_sMaxValue.Format("%.2f", result.maximum);
    m_sMinValue.Format("%.2f", result.minimum);
    m_sAvgValue.Format("%.2f", result.average);
    // The dialog goes on with the values it shows.
    m_dMaxValue = RoundedAsShown(result.maximum, 2);
    m_dMinValue = RoundedAsShown(result.minimum, 2);
    m_dAvgValue = RoundedAsShown(result.average, 2);
    m_dRangeMin = result.rangeMin;
    m_dRangeMax = result.rangeMax;
    m_nRangeStep = result.rangeStep;
}

void CKPDrawIsolineDlg::FillLegendGrid() {
    if (!UpdateData(TRUE) || m_nRangeStep <= 0 || !m_pResultGrid) return;
    const double levels = (m_dRangeMax - m_dRangeMin) / m_nRangeStep + 1.0;
    if (!(levels >= 1.0)) return;
    const int n = levels > kMostLevels ? kMostLevels : (int)levels;
    m_pResultGrid->SetColumnCount(1);
    m_pResultGrid->SetColumnCount(n + 1);
    for (int i = 1; i <= n; ++i) {
        CString text;
        text.Format("%d", i);
        m_pResultGrid->SetItemText(0, i, text);
        if ((int)m_levelColors.size() < i) m_levelColors.append(7);
        m_pResultGrid->SetItemBkColour(2, i, (COLORREF)(sds_getrgbvalue(m_levelColors[(unsigned)(i - 1)]) & 0xFFFFFF));
        text.Format("%.0f", m_dRangeMin + (double)m_nRangeStep * i);
        m_pResultGrid->SetItemText(1, i, text);
    }
    m_pResultGrid->SetItemText(1, 0, m_nCalType == 2 ? "统一眩光" : "照度");
    m_pResultGrid->Invalidate();
    UpdateData(FALSE);
}

void CKPDrawIsolineDlg::OnRangeStepSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!UpdateData(TRUE)) return;
    if (reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta > 0) {
        if (m_nRangeStep > 10) m_nRangeStep -= 10;
    } else {
        m_nRangeStep += 10;
    }
    UpdateData(FALSE);
    FillLegendGrid();
}

void CKPDrawIsolineDlg::OnRangeEditKillFocus() {
    if (UpdateData(TRUE)) FillLegendGrid();
}

void CKPDrawIsolineDlg::ApplyRangeOnEnter() {
    if (!UpdateData(TRUE)) return;
    if (m_dRangeMin < 0 || m_dRangeMin > 10000) return;
    if (!(m_dRangeMin < m_dRangeMax)) {
        MessageBox("最小值 不可大于 最大值!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        m_dRangeMin = m_dRangeMax;
        UpdateData(FALSE);
        return;
    }
    if (m_dRangeMax < 0 || m_dRangeMax > 10000) return;
    FillLegendGrid();
    UpdateData(FALSE);
}
