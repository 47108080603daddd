// The point dialog's illuminance on a vertical plane (ORLUM_CALH_PERDOT):
// the user picks the plane by two points in plan and a point on the side
// it is seen from; the scene is turned so that the plane lies flat, and
// the plane's grid is lit by every luminaire with the point formula and
// the summation of the horizontal grid. The plane reaches from the picked
// points up to the highest luminaire.
//
// The values are the suite's own plane illuminance, not the illuminance
// normal to the plane: after the turn each luminaire's axis lies along +y
// (its X tilt lowered by 90 degrees) and the formula measures the light on
// the plane through the point normal to that axis, as for the horizontal
// grid. A luminaire behind the plane, or on it, counts as if it hung at
// its mirror image in front, turned by another 180 degrees.
// See CKPDrawIsolineDlg.h.
#include <cmath>
#include <vector>

#include "CKPDrawIsolineDlg.h"
#include "CalculationProgress.h"
#include "KpGeo.h"
#include "luxplan/common/PointCommandTools.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

const double kDegreesPerRadian = 57.29577951308232;
const double kTwoPi = 6.283185307179586;

// The turn that lays the plane flat: by theta about -Z through the middle
// M (the start-to-end direction onto +X), then by 90 degrees about +X
// through M, so that a height becomes a distance below M in y and a
// distance in front of the plane a height.
struct PlaneTurn {
    OdGePoint3d middle;
    double cosine, sine;

    OdGePoint3d operator()(const OdGePoint3d& p) const {
        const double dx = p.x - middle.x, dy = p.y - middle.y, dz = p.z - middle.z;
        const double along = dx * cosine + dy * sine;
        const double across = -dx * sine + dy * cosine;
        return OdGePoint3d(middle.x + along, middle.y - dz, middle.z + across);
    }
};

}  // namespace

void CKPDrawIsolineDlg::CalcVerticalPlane() {
    sds_point start, end, view;
    bool picked = sds_getpoint(nullptr, "\n选择垂直面的起点:", start) == RTNORM &&
                  sds_getpoint(start, "\n选择垂直面的终点:", end) == RTNORM;
    if (picked) {
        const sds_point middle = {(start[0] + end[0]) / 2, (start[1] + end[1]) / 2, (start[2] + end[2]) / 2};
        picked = sds_getpoint(middle, "\n选择观看的方向:", view) == RTNORM;
    }
    // A dialog closed while the user picked has freed itself: nothing of
    // it may be touched.
    if (Current() != this) return;
    if (!picked) {
        sds_printf("\n命令取消!");
        ShowWindow(SW_SHOW);
        return;
    }
    CWaitCursor wait;
    const OdGePoint3d s = KpGeo::Ucs2Wcs(OdGePoint3d(start[0], start[1], start[2]), false);
    const OdGePoint3d e = KpGeo::Ucs2Wcs(OdGePoint3d(end[0], end[1], end[2]), false);
    const OdGePoint3d v = KpGeo::Ucs2Wcs(OdGePoint3d(view[0], view[1], view[2]), false);
    const OdGePoint3d m((s.x + e.x) / 2, (s.y + e.y) / 2, (s.z + e.z) / 2);
    m_nReportKind = 2;
    m_planeLuminaires.SetSize(0);

    // The plane through M whose normal is S -> E turned left; its front
    // is the side the normal points into.
    const OdGeVector3d normal(-(e.y - s.y), e.x - s.x, 0.0);
    const double normalLength = normal.length();
    auto distanceFromPlane = [&](const OdGePoint3d& p) {
        return normalLength > 0 ? (p - m).dotProduct(normal) / normalLength : 0.0;
    };
    double theta = std::atan2(e.y - s.y, e.x - s.x);
    if (theta < 0) theta += kTwoPi;
    const PlaneTurn turn{m, std::cos(theta), std::sin(theta)};
    const bool seenFromFront = distanceFromPlane(v) >= 0.001;

    double top = 0.0;
    for (INT_PTR i = 0; i < m_luminaires.GetSize(); ++i) {
        LuminaireRecord light = m_luminaires[i];
        top = std::max(top, light.position.z);
        if (distanceFromPlane(light.position) >= 0.001) {
            light.position = turn(light.position);
            light.rotationZ -= theta * kDegreesPerRadian;
        } else {
            light.position = turn(KpGeo::Mirror(light.position, s, e, OdGeVector3d::kZAxis));
            light.rotationZ = light.rotationZ - theta * kDegreesPerRadian + 180.0;
        }
        // The room tipped onto the plane: after the luminaire's own tilts,
        // which turn with it.
        light.viewTiltX -= 90.0;
        m_planeLuminaires.Add(light);
    }

    const OdGePoint3d turnedStart = turn(s), turnedEnd = turn(e);
    const OdGePoint3d turnedTop = turn(OdGePoint3d(s.x, s.y, s.z + top));
    const double width = turnedStart.distanceTo(turnedEnd);
    if (width < 0.0001 || top < 0.0001) {
        MessageBox("没发现灯具！或房间面积为0！", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        ShowWindow(SW_SHOW);
        return;
    }
    const int countX = m_nCalCountX > 0 ? m_nCalCountX : 1;
    const int countY = m_nCalCountY > 0 ? m_nCalCountY : 1;
    m_dStepX = width / countX;
    m_dStepY = top / countY;
    // The turned S + top Z: the smallest x and y of the turned rectangle.
    const double originX = std::min(turnedStart.x, turnedEnd.x), originY = turnedTop.y;
    std::vector<double> x, y;
    for (double u = 0.0; u <= width; u += m_dStepX)
        for (double w = 0.0; w <= top; w += m_dStepY) {
            x.push_back(originX + u);
            y.push_back(originY + w);
        }
    const int points = (int)x.size();
    m_resultPoints.clear();

    const int luminaires = (int)m_planeLuminaires.GetSize();
    CalculationProgress progress((long long)points * luminaires);
    std::vector<double> sums;
    // As for the horizontal grid, the first luminaire without its curve ends it.
    if (!SumIlluminance(m_planeLuminaires, x, y, sums, progress)) {
        ShowWindow(SW_SHOW);
        return;
    }

    // Seen from the front the turned picture runs from E to S.
    OdArray<double> values;
    for (int i = 0; i < points; ++i) {
        const double px = seenFromFront ? 2 * m.x - x[(size_t)i] : x[(size_t)i];
        m_resultPoints.append(OdGePoint3d(px, y[(size_t)i], sums[(size_t)i]));
        values.append(sums[(size_t)i]);
    }
    if (seenFromFront)
        for (INT_PTR i = 0; i < m_planeLuminaires.GetSize(); ++i)
            m_planeLuminaires[i].position.x = 2 * m.x - m_planeLuminaires[i].position.x;
    progress.Stop();

    if (!values.isEmpty()) SetResultStatistics(values, false);
    ShowVerdicts();
    UpdateData(FALSE);
    FillLegendGrid();
    ShowWindow(SW_SHOW);
}
