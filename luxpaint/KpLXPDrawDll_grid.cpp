// Results on the horizontal grid, each point in the colour of its band:
// points with their values (DrawDot), filled cells (DrawSurface) and glare
// values, red above the standard UGR (UGRDraw).
//
// The levels are visited from the lowest, the points of the working list
// from the last; a point is drawn at the first level above its value and
// then leaves the list, so each point is drawn once. At the last level
// every point left is drawn: values at or above the last level, the
// maximum among them, take the last colour instead of being lost.
#include <vector>

#include "DbPoint.h"
#include "DbPolyline.h"
#include "KpGeo.h"
#include "drawing_routines.h"
#include "luxpaint/KpLXPDrawDll.h"
#include "odre.h"

namespace {

const char* const kModelSpace = "*Model_Space";

// How far the value text stands right of and above its point.
double textOffset(double textHeight) { return textHeight < 1 ? 0.1 : 1.0; }

}  // namespace

void KpLXPDrawDll::VisitByLevel(const std::function<bool(int pointIndex, int level)>& draw) {
    long units = (long)m_points.size() * (long)m_levels.size();
    if (units < 1) return;
    luxpaint::ProgressMeter progress(units);
    std::vector<int> working;
    for (int i = 0; i < (int)m_points.size(); ++i) working.push_back(i);
    for (int m = 0; m < (int)m_levels.size(); ++m) {
        for (int i = (int)working.size() - 1; i >= 0; --i) {
            progress.step();
            int index = working[(size_t)i];
            if (!DrawnAtLevel(m_points[(unsigned)index].z, m)) continue;
            if (draw(index, m)) working.erase(working.begin() + i);
        }
    }
}

void KpLXPDrawDll::DrawDot() { DrawValuePoints(false); }

void KpLXPDrawDll::UGRDraw() { DrawValuePoints(true); }

void KpLXPDrawDll::DrawValuePoints(bool glare) {
    OdDbDatabase* db = odreGetDatabase();
    OdDbObjectId pointsLayer = luxpaint::layerOfMeaning(db, m_pointsLayer);
    OdDbObjectId textLayer = luxpaint::layerOfMeaning(db, m_textLayer);
    OdDbObjectId style = luxpaint::findTextStyle(db, "standard");
    double offset = textOffset(m_textHeight);
    VisitByLevel([&](int index, int m) {
        const OdGePoint3d p = m_points[(unsigned)index];
        OdDbPointPtr point = OdDbPoint::createObject();
        point->setPosition(p);
        if (glare && m_standUGR > 1 && p.z > m_standUGR) point->setColorIndex(1);
        else if (m < (int)m_colors.size()) point->setColor(m_colors[(unsigned)m]);
        luxpaint::putOnLayer(point.get(), db, pointsLayer, m_pointsLayer);
        OdDbObjectId id = luxpaint::appendToBlock(db, kModelSpace, point.get());
        if (!id.isNull()) m_pointIds.append(id);
        else if (!glare) return false;
        if (m_dim) {
            CString value;
            if (glare) value.Format("%.1f", p.z);
            else value = luxpaint::valueText(p.z);
            OdDbTextPtr text = luxpaint::newText(value, OdGePoint3d(p.x + offset, p.y + offset, p.z), m_textHeight,
                                                 m_widthFactor, style);
            luxpaint::putOnLayer(text.get(), db, textLayer, m_textLayer);
            OdDbObjectId textId = luxpaint::appendToBlock(db, kModelSpace, text.get());
            if (!textId.isNull()) m_textIds.append(textId);
        }
        return true;
    });
    GroupAndClear(m_pointIds);
    GroupAndClear(m_textIds);
}

OdDbPolylinePtr KpLXPDrawDll::NewCell(const OdGePoint3d& centre) const {
    // One segment a cell wide and as wide as a cell is high: it fills the
    // cell around the grid point.
    OdGePoint3d from = KpGeo::Polar(centre, 0.0, m_cellWidth / 2), to = KpGeo::Polar(centre, M_PI, m_cellWidth / 2);
    OdDbPolylinePtr cell = OdDbPolyline::createObject();
    cell->addVertexAt(0, OdGePoint2d(from.x, from.y), 0.0, -1.0, -1.0);
    cell->addVertexAt(1, OdGePoint2d(to.x, to.y), 0.0, -1.0, -1.0);
    cell->setConstantWidth(m_cellHeight);
    cell->setElevation(0.0);
    return cell;
}

void KpLXPDrawDll::DrawSurface() {
    OdDbDatabase* db = odreGetDatabase();
    OdDbObjectId pointsLayer = luxpaint::layerOfMeaning(db, m_pointsLayer);
    VisitByLevel([&](int index, int m) {
        OdDbPolylinePtr cell = NewCell(m_points[(unsigned)index]);
        if (m < (int)m_colors.size()) cell->setColor(m_colors[(unsigned)m]);
        luxpaint::putOnLayer(cell.get(), db, pointsLayer, m_pointsLayer);
        OdDbObjectId id = luxpaint::appendToBlock(db, kModelSpace, cell.get());
        if (!id.isNull()) m_pointIds.append(id);
        return true;
    });
    GroupAndClear(m_pointIds);
}
