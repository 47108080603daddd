// Isolines on the horizontal grid: the boundary points of the bands in one
// group per level (DrawLine), each group chained into lines that are drawn
// in the level's colour and labelled with the value of their first point
// (DrawISO). The nearest-point questions go to a k-d tree of the points.
#include <vector>

#include "DbPolyline.h"
#include "KpScale.h"
#include "drawing_routines.h"
#include "isolines.h"
#include "luxpaint/KpLXPDrawDll.h"
#include "odre.h"

void KpLXPDrawDll::DrawLine() {
    if (m_points.empty()) return;
    // Horizontal isolines are left ungrouped.
    DrawIsolineGroups([](const OdGePoint3d& p) { return p; });
}

OdArray<OdDbObjectId> KpLXPDrawDll::DrawIsolineGroups(const std::function<OdGePoint3d(const OdGePoint3d&)>& place) {
    std::vector<OdGePoint3d> points(m_points.begin(), m_points.end());
    std::vector<luxpaint::IsolineGroup> groups;
    {
        luxpaint::ProgressMeter progress((long)points.size());
        groups = luxpaint::findIsolineGroups(points, m_levels, luxpaint::indexedSearch, [&] { progress.step(); });
    }
    OdArray<OdDbObjectId> drawn;
    for (const luxpaint::IsolineGroup& group : groups) {
        if (group.members.empty()) continue;
        OdArray<OdGePoint3d> members;
        for (int i : group.members) members.append(place(points[(size_t)i]));
        OdCmColor colour;
        if (group.level < (int)m_colors.size()) colour = m_colors[(unsigned)group.level];
        drawn.append(DrawISO(members, colour, m_levels[(unsigned)group.level]));
    }
    return drawn;
}

OdArray<OdDbObjectId> KpLXPDrawDll::DrawISO(OdArray<OdGePoint3d> points, OdCmColor color, double) {
    OdArray<OdDbObjectId> ids;
    OdDbDatabase* db = odreGetDatabase();
    OdDbObjectId pointsLayer = luxpaint::layerOfMeaning(db, m_pointsLayer);
    OdDbObjectId textLayer = luxpaint::layerOfMeaning(db, m_textLayer);
    OdDbObjectId style = luxpaint::findTextStyle(db, "standard");
    // Only the plan closes a line whose points ran out: on a vertical plane
    // only a jump does.
    std::vector<std::vector<OdGePoint3d>> lines = luxpaint::chainIsolines(
        std::vector<OdGePoint3d>(points.begin(), points.end()), 10.0 * KpScale::GetDrawScale(db), m_calType == 0);
    for (const auto& line : lines) {
        // Three points or fewer make no line worth drawing.
        if (line.size() <= 3) continue;
        OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        for (size_t k = 0; k < line.size(); ++k)
            polyline->addVertexAt((unsigned)k, OdGePoint2d(line[k].x, line[k].y), 0.0, -1.0, -1.0);
        polyline->setColor(color);
        luxpaint::putOnLayer(polyline.get(), db, pointsLayer, m_pointsLayer);
        OdDbObjectId id = luxpaint::appendToBlock(db, "*Model_Space", polyline.get());
        if (id.isNull()) continue;
        ids.append(id);
        if (!m_dim) continue;
        OdDbTextPtr label = luxpaint::newText(luxpaint::valueText(line[0].z), line[0], m_textHeight, m_widthFactor, style);
        luxpaint::putOnLayer(label.get(), db, textLayer, m_textLayer);
        OdDbObjectId labelId = luxpaint::appendToBlock(db, "*Model_Space", label.get());
        if (!labelId.isNull()) ids.append(labelId);
    }
    return ids;
}
