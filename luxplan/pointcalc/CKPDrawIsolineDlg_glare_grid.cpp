// The point dialog's glare over the room grid (button 354): at every point
// of the room grid the greatest glare rating over a full turn of 36
// viewing directions, the eye on the floor (z = 0) as the rating puts it,
// then the statistics of the points that glare at all, the legend headed
// 统一眩光 and the verdict against the standard. The curves and the
// position-index table are read once for the whole grid (GlareCalculation).
// See CKPDrawIsolineDlg.h.
#include <algorithm>

#include "CKPDrawIsolineDlg.h"
#include "CalculationInputs.h"
#include "CalculationProgress.h"
#include "GlareRating.h"
#include "KpGlb.h"
#include "luxplan/common/PointCommandTools.h"
#include "suite_caption.h"

void CKPDrawIsolineDlg::CalcUgrGrid() {
    if (!HasCurrentDocument() || !UpdateData(TRUE)) return;
    SetDlgItemText(IDC_PD_STANDLPD_LABEL, "折算功率密度");
    SetToolTip(IDC_PD_STANDLPD, "折算功率密度不应小于标准功率密度");
    m_nCalType = 2;
    // Each point costs 36 ratings over every luminaire: 20 x 20 is the
    // largest square density that does not ask.
    if ((long long)m_nCalCountX * m_nCalCountY > 400 &&
        MessageBox("<计算密度>太大,可能要耗费很多时间,<计算密度>在[5,20]之间比较合理。是否继续?", kVaelmorCaption,
                   MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    CWaitCursor wait;
    if (!ReadLightGrid()) return;
    ResetResults();
    KpGlb::ActivateHostWindow();
    m_resultPoints.clear();
    OdArray<OdGePoint3d> grid;
    if (!BuildRoomGrid(grid)) return;
    if (grid.isEmpty() || m_luminaires.GetSize() == 0) return;

    CalculationProgress progress((long long)grid.size());
    const GlareCalculation glare = ResolveGlareCalculation(m_luminaires);
    OdArray<OdGePoint3d> rated;
    rated.reserve(grid.size());
    for (const OdGePoint3d& p : grid) {
        progress.Step();
        const OdGePoint3d eye(p.x, p.y, 0.0);
        rated.append(OdGePoint3d(p.x, p.y, glare.GreatestUgr(eye)));
    }
    progress.Stop();
    FinishGlareResult(rated);
}

void CKPDrawIsolineDlg::FinishGlareResult(const OdArray<OdGePoint3d>& rated) {
    m_resultPoints = rated;
    // A point that glares in no direction keeps its 0 but is no statistic.
    OdArray<double> values;
    for (const OdGePoint3d& p : rated)
        if (p.z > 0) values.append(p.z);
    if (!values.isEmpty()) SetResultStatistics(values, true);
    UpdateData(FALSE);
    FillLegendGrid();
    const double greatest = values.isEmpty() ? 0.0 : *std::max_element(values.begin(), values.end());
    if (m_nUGR >= 1 && greatest > m_nUGR)
        MessageBox("统一眩光计算结果 大于 标准值!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
}
