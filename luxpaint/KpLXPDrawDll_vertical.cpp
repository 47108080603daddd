// Results on a vertical plane: the points give the position in the plane
// in x and y and the value in z. The plane is drawn turned by 180 degrees
// with its reference corner B at the origin, as values (DrawDotH, each
// point carrying the XData 计算值), isolines (DrawLineH) or coloured cells
// (DrawSurfaceH); a height scale in metres is added beside it, and the user
// drags the whole into place, where it becomes one group.
//
// The height is the distance of the corners B and C in plan, times the
// condition-drawing scale in millimetres: the values in z are no length,
// and the ticks stand every 500 mm at any scale.
#include <afxwin.h>

#include <cmath>
#include <vector>

#include "DbPoint.h"
#include "DbPolyline.h"
#include "KpEnt.h"
#include "KpGroup.h"
#include "KpScale.h"
#include "KpXData.h"
#include "drawing_routines.h"
#include "isolines.h"
#include "luxpaint/KpLXPDrawDll.h"
#include "odre.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

const char* const kModelSpace = "*Model_Space";

OdDbObjectId appendText(OdDbDatabase* db, const CString& text, const OdGePoint3d& at, double height,
                        double widthFactor) {
    OdDbTextPtr t = luxpaint::newText(text, at, height, widthFactor, OdDbObjectId());
    return luxpaint::appendToBlock(db, kModelSpace, t.get());
}

CString metres(double value) {
    CString text;
    text.Format("%.1f%s", value, "m");
    return text;
}

}  // namespace

double KpLXPDrawDll::VerticalFrame::height() const { return std::hypot(b.x - c.x, b.y - c.y); }

KpLXPDrawDll::VerticalFrame KpLXPDrawDll::FindVerticalFrame() const {
    VerticalFrame frame;
    for (const OdGePoint3d& p : m_points) {
        if (p.x - frame.b.x < -0.0001 && p.y - frame.b.y < 0.0001) frame.b = p;
        if (p.x - frame.c.x < 0.0001 && frame.c.y - p.y < 0.0001) frame.c = p;
    }
    return frame;
}

void KpLXPDrawDll::FinishVertical(const VerticalFrame& frame, OdArray<OdDbObjectId>& drawn, double textHeight,
                                  double widthFactor) {
    OdDbDatabase* db = odreGetDatabase();
    double height = frame.height();
    if (height <= OdGeContext::gTol.equalPoint()) {
        ::MessageBoxA(nullptr, "\n灯具安装高度为0", kVaelmorCaption, MB_OK | MB_ICONERROR);
        return;
    }
    double archScale = KpScale::GetArchScale(db);
    double millimetres = height * archScale;
    OdGePoint3d top = frame.map(frame.c);
    top.z = 0.0;
    double reach = 5.0 * textHeight;
    OdGeVector3d step = (OdGePoint3d::kOrigin - top).normal() * (500.0 / archScale);
    int count = (int)std::floor(millimetres / 500.0 + 1e-9);
    OdGePoint3d tick(top.x + reach, top.y, 0.0);
    for (int d = 0; d <= count; ++d) {
        drawn.append(luxpaint::addLine(db, tick, tick + OdGeVector3d(reach, 0, 0), kModelSpace));
        drawn.append(appendText(db, metres(d * 0.5), tick + OdGeVector3d(reach + 1, 0, 0), textHeight, widthFactor));
        tick += step;
    }
    drawn.append(luxpaint::addLine(db, OdGePoint3d(reach, 0, 0), OdGePoint3d(2 * reach, 0, 0), kModelSpace));
    drawn.append(appendText(db, metres(millimetres * 0.001), OdGePoint3d(2 * reach + 1, 0, 0), textHeight, widthFactor));

    luxpaint::focusHost();
    OdArray<OdDbObjectId> placed;
    OdGePoint3d finalPoint, basePoint(0, 0, 0);
    KpEnt::JigMove(placed, &finalPoint, drawn, &basePoint, 0, 0);
    // What was drawn in the plane's frame only stood for the drag: the
    // copies are the drawing, and a cancelled drag leaves nothing.
    KpEnt::DeleteEnt(drawn);
    if (!placed.empty()) KpGroup::CreateGroup(placed, CString(""));
}

void KpLXPDrawDll::DrawDotH() {
    OdDbDatabase* db = odreGetDatabase();
    OdDbObjectId pointsLayer = luxpaint::layerOfMeaning(db, m_pointsLayer);
    OdDbObjectId textLayer = luxpaint::layerOfMeaning(db, m_textLayer);
    OdDbObjectId style = luxpaint::findTextStyle(db, "standard");
    VerticalFrame frame = FindVerticalFrame();
    double textHeight = m_levels.empty() ? 0.0 : frame.height() / m_levels.size() * 0.4;
    OdArray<OdDbObjectId> drawn;
    VisitByLevel([&](int index, int m) {
        const OdGePoint3d p = m_points[(unsigned)index];
        const OdGePoint3d at = frame.map(p);
        OdDbPointPtr point = OdDbPoint::createObject();
        point->setPosition(at);
        if (m < (int)m_colors.size()) point->setColor(m_colors[(unsigned)m]);
        luxpaint::putOnLayer(point.get(), db, pointsLayer, m_pointsLayer);
        OdDbObjectId id = luxpaint::appendToBlock(db, kModelSpace, point.get());
        if (id.isNull()) return false;
        drawn.append(id);
        // The value of every array that has one for this point; with no
        // arrays the text is empty and written all the same.
        CString values;
        bool first = true;
        for (const OdArray<double>& array : m_valueArrays) {
            if ((unsigned)index >= array.size()) continue;
            CString one;
            one.Format("%.4f", array[(unsigned)index]);
            values += first ? one : "#" + one;
            first = false;
        }
        KpXData::SetEntXData(id, "计算值", values);
        if (m_dim) {
            OdDbTextPtr text = luxpaint::newText(luxpaint::valueText(p.z), at, textHeight, 0.75, style);
            luxpaint::putOnLayer(text.get(), db, textLayer, m_textLayer);
            OdDbObjectId textId = luxpaint::appendToBlock(db, kModelSpace, text.get());
            if (!textId.isNull()) drawn.append(textId);
        }
        return true;
    });
    FinishVertical(frame, drawn, textHeight, 0.75);
}

void KpLXPDrawDll::DrawLineH() {
    VerticalFrame frame = FindVerticalFrame();
    // Turned into the frame, the value kept, so that the labels show it.
    OdArray<OdDbObjectId> drawn = DrawIsolineGroups(
        [&](const OdGePoint3d& p) { return OdGePoint3d(frame.b.x - p.x, frame.b.y - p.y, p.z); });
    FinishVertical(frame, drawn, m_textHeight, m_widthFactor);
}

void KpLXPDrawDll::DrawSurfaceH() {
    OdDbDatabase* db = odreGetDatabase();
    OdDbObjectId pointsLayer = luxpaint::layerOfMeaning(db, m_pointsLayer);
    VerticalFrame frame = FindVerticalFrame();
    OdArray<OdDbObjectId> drawn;
    VisitByLevel([&](int index, int m) {
        OdDbPolylinePtr cell = NewCell(frame.map(m_points[(unsigned)index]));
        if (m < (int)m_colors.size()) cell->setColor(m_colors[(unsigned)m]);
        luxpaint::putOnLayer(cell.get(), db, pointsLayer, m_pointsLayer);
        OdDbObjectId id = luxpaint::appendToBlock(db, kModelSpace, cell.get());
        if (!id.isNull()) drawn.append(id);
        return true;
    });
    FinishVertical(frame, drawn, m_textHeight, m_widthFactor);
}
