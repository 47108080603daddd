// KpView into a device context: entities and block definitions drawn with
// GDI for the block pictures of dialogs, one solid pixel-wide pen per
// entity in its colour, curves as three-point arcs, texts on request.
#include "KpView.h"

#include <cmath>
#include <limits>

#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbCurve.h"
#include "DbEllipse.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "Db2dPolyline.h"
#include "Db3dPolyline.h"
#include "DbSpline.h"
#include "DbText.h"
#include "KpBlock.h"
#include "KpGlb.h"
#include "drawing_files.h"
#include "sds.h"

namespace {

// GDI takes whole numbers: x and y truncated toward zero, z dropped.
int gdiX(const OdGePoint3d& p) { return (int)p.x; }
int gdiY(const OdGePoint3d& p) { return (int)p.y; }

// The pen of one entity, selected while the entity is drawn and put back
// however the drawing ends.
class EntityPen {
public:
    EntityPen(CDC* dc, COLORREF colour) : dc_(dc) {
        if (pen_.CreatePen(PS_SOLID, 1, colour)) previous_ = dc_->SelectObject(&pen_);
    }
    ~EntityPen() {
        if (previous_) dc_->SelectObject(previous_);
        pen_.DeleteObject();
    }
    EntityPen(const EntityPen&) = delete;
    EntityPen& operator=(const EntityPen&) = delete;

private:
    CDC* dc_;
    CPen pen_;
    CPen* previous_ = nullptr;  // the pen the device context held, while ours is in
};

// The colour index the entity is drawn in: a by-layer colour is its
// layer's, a by-block colour 255.
OdResult drawnColourIndex(int& index, const OdDbEntity* entity) {
    index = entity->colorIndex();
    if (index == 256) {
        OdDbObjectId layerId = entity->layerId();
        if (layerId.isNull() || !layerId.isValid()) return eNotFound;
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layerId.openObject().get());
        if (layer.isNull()) return eNullObjectPointer;
        index = layer->colorIndex();
    }
    if (index == 0) index = 255;
    return eOk;
}

OdGePoint3d mapped(const OdGeMatrix3d& transform, const OdGePoint3d& p) { return transform * p; }

// The arc through the curve's points at three parameters, mapped.
void arcAtParams(CDC* dc, const OdDbCurve* curve, const OdGeMatrix3d& transform, double a, double b, double c) {
    OdGePoint3d pa, pb, pc;
    if (curve->getPointAtParam(a, pa) != eOk || curve->getPointAtParam(b, pb) != eOk ||
        curve->getPointAtParam(c, pc) != eOk)
        return;
    KpView::drawArc(dc, mapped(transform, pa), mapped(transform, pb), mapped(transform, pc));
}

// Two vertices' worth of parameter per three-point arc: each polyline
// segment, straight or bulged, becomes one arc (a straight one a line).
void drawPolylineCurve(CDC* dc, const OdDbCurve* curve, const OdGeMatrix3d& transform) {
    double endParam = 0.0;
    if (curve->getEndParam(endParam) != eOk) return;
    int n = (int)(2.0 * endParam);
    for (int k = 2; k - 2 < n; k += 2) {
        OdGePoint3d a, b, c;
        if (curve->getPointAtParam((k - 2) / 2.0, a) != eOk || curve->getPointAtParam((k - 1) / 2.0, b) != eOk)
            continue;
        OdResult last = k == n ? curve->getEndPoint(c) : curve->getPointAtParam(k / 2.0, c);
        if (last != eOk) continue;
        KpView::drawArc(dc, mapped(transform, a), mapped(transform, b), mapped(transform, c));
    }
}

void drawText(CDC* dc, const OdDbText* text, const OdGeMatrix3d& transform, COLORREF colour) {
    OdGeExtents3d extents;
    if (text->getGeomExtents(extents) != eOk) return;
    OdGePoint3d at = mapped(transform, extents.minPoint());
    double height = text->height() * transform.scale();
    if (std::fabs(height) <= 1.0) return;
    double degrees = text->rotation() * 180.0 / 3.1415926;
    CFont font;
    if (!font.CreateFont((int)-height, 0, (int)(degrees * 10.0), 0, 400, 0, 0, 0, 134, 4, 0, 2, 0, "STANDARD"))
        return;
    int saved = dc->SaveDC();
    dc->SetTextColor(colour);
    dc->SetTextAlign(TA_LEFT | TA_BOTTOM);
    dc->SelectObject(&font);
    dc->TextOut(gdiX(at), gdiY(at), KpGlb::TransToCStr(text->textString()));
    dc->RestoreDC(saved);
    font.DeleteObject();
}

void drawEntity(CDC* dc, const OdDbEntity* entity, const OdGeMatrix3d& transform, int mode, COLORREF colour) {
    if (const OdDbPoint* point = OdDbPoint::cast(entity).get()) {
        OdGePoint3d p = mapped(transform, point->position());
        int x = gdiX(p), y = gdiY(p);
        dc->Ellipse(x - 1, y + 1, x + 1, y - 1);
    } else if (const OdDbLine* line = OdDbLine::cast(entity).get()) {
        OdGePoint3d s = mapped(transform, line->startPoint()), e = mapped(transform, line->endPoint());
        dc->MoveTo(gdiX(s), gdiY(s));
        dc->LineTo(gdiX(e), gdiY(e));
    } else if (const OdDbCircle* circle = OdDbCircle::cast(entity).get()) {
        OdGePoint3d c = mapped(transform, circle->center());
        double r = circle->radius() * transform.scale();
        if (r < 1.0) r = 1.0;
        OdGePoint3d top(c.x, c.y + r, 0), right(c.x + r, c.y, 0), bottom(c.x, c.y - r, 0), left(c.x - r, c.y, 0);
        KpView::drawArc(dc, top, right, bottom);
        KpView::drawArc(dc, bottom, left, top);
    } else if (entity->isKindOf(OdDbEllipse::desc()) || entity->isKindOf(OdDbSpline::desc())) {
        const OdDbCurve* curve = static_cast<const OdDbCurve*>(entity);
        double s = 0.0, e = 0.0;
        if (curve->getStartParam(s) != eOk || curve->getEndParam(e) != eOk) return;
        for (int i = 0; i <= 18; i += 2)
            arcAtParams(dc, curve, transform, s + (e - s) * i * 0.05, s + (e - s) * (i + 1) * 0.05,
                        s + (e - s) * (i + 2) * 0.05);
    } else if (entity->isKindOf(OdDbPolyline::desc()) || entity->isKindOf(OdDb2dPolyline::desc()) ||
               entity->isKindOf(OdDb3dPolyline::desc())) {
        drawPolylineCurve(dc, static_cast<const OdDbCurve*>(entity), transform);
    } else if (const OdDbArc* arc = OdDbArc::cast(entity).get()) {
        double s = 0.0, e = 0.0;
        if (arc->getStartParam(s) != eOk || arc->getEndParam(e) != eOk) return;
        arcAtParams(dc, arc, transform, s, (s + e) / 2.0, e);
    } else if (const OdDbText* text = OdDbText::cast(entity).get()) {
        if (mode == 1) drawText(dc, text, transform, colour);
    } else if (const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get()) {
        // What one nested block cannot draw does not stop the others.
        KpView::DisplayBlockByDC(dc, reference->blockTableRecord(), transform * reference->blockTransform(), mode);
    }
}

// Draws the definition fitted into the window's client area and turned by
// the angle first, through a device context of the client area. Gives the
// failure of measuring the definition, which stops it before it draws;
// drawn receives the result of the drawing.
OdResult fitAndDraw(CWnd* wnd, OdDbObjectId blockId, int mode, double angle, OdResult& drawn) {
    OdGeExtents3d extents;
    OdResult r = KpBlock::getBlockExtents(extents, blockId);
    if (r != eOk) return r;
    CRect client;
    wnd->GetClientRect(&client);
    double width = client.right - client.left, height = client.bottom - client.top;
    const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    double scale = std::min(width / (hi.x - lo.x), height / (hi.y - lo.y));
    // A definition that is one point has no finite scale: it is drawn at
    // its own size, in the middle.
    if (!std::isfinite(scale)) scale = 1.0;
    OdGeMatrix3d fit;
    fit.entry[0][0] = scale;
    fit.entry[1][1] = -scale;
    fit.entry[2][2] = scale;
    fit.entry[0][3] = (client.left + client.right) / 2.0 - scale * (lo.x + hi.x) / 2.0;
    fit.entry[1][3] = (client.top + client.bottom) / 2.0 + scale * (lo.y + hi.y) / 2.0;
    OdGeMatrix3d transform = fit * OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis);

    CDC* dc = wnd->GetDC();
    drawn = KpView::DisplayBlockByDC(dc, blockId, transform, mode);
    if (dc) wnd->ReleaseDC(dc);
    return eOk;
}

}  // namespace

KpView::~KpView() = default;

int KpView::drawArc(CDC* pDC, OdGePoint3d start, OdGePoint3d middle, OdGePoint3d end) {
    if (!pDC) return 0;
    start.z = middle.z = end.z = 0.0;
    double chord = start.distanceTo(end);
    bool straight = std::fabs(start.distanceTo(middle) + middle.distanceTo(end) - chord) < 0.001 || chord < 0.001;
    // The circle through the three points, in the plane of the device.
    double ax = start.x, ay = start.y, bx = middle.x, by = middle.y, cx = end.x, cy = end.y;
    double d = 2.0 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (straight || d == 0.0) {
        pDC->MoveTo(gdiX(start), gdiY(start));
        pDC->LineTo(gdiX(end), gdiY(end));
        return 1;
    }
    double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    double r = std::hypot(ax - ux, ay - uy);
    if (r < 2.0) r = 2.0;
    double turn = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    int left = (int)(ux - r), top = (int)(uy + r), right = (int)(ux + r), bottom = (int)(uy - r);
    // GDI runs an arc one way round from its first radial point to its
    // second, so the ends go in the order that sweeps through the middle.
    if (turn > 0)
        pDC->Arc(left, top, right, bottom, gdiX(end), gdiY(end), gdiX(start), gdiY(start));
    else
        pDC->Arc(left, top, right, bottom, gdiX(start), gdiY(start), gdiX(end), gdiY(end));
    return 1;
}

OdResult KpView::DisplayEntByDC(CDC* pDC, OdDbObjectId entityId, OdGeMatrix3d transform, int mode) {
    if (!pDC || entityId.isNull() || !entityId.isValid()) return eInvalidInput;
    OdDbObjectPtr object = entityId.openObject();
    if (object.isNull()) return eNullObjectPointer;
    OdDbEntityPtr entity = OdDbEntity::cast(object.get());
    if (entity.isNull()) return eNotFound;
    int index = 0;
    OdResult r = drawnColourIndex(index, entity.get());
    if (r != eOk) return r;
    COLORREF colour = (COLORREF)sds_getrgbvalue(index);
    EntityPen pen(pDC, colour);
    drawEntity(pDC, entity.get(), transform, mode, colour);
    return eOk;
}

OdResult KpView::DisplayBlockByDC(CDC* pDC, OdDbObjectId blockId, OdGeMatrix3d transform, int mode) {
    if (!pDC || blockId.isNull()) return eInvalidInput;
    if (!blockId.isValid()) return eNotFound;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (block.isNull()) return eNullObjectPointer;
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step(true, true))
        DisplayEntByDC(pDC, it->objectId(), transform, mode);
    return eOk;
}

OdResult KpView::DisplayBlockInWnd(CWnd* pWnd, CString dwgFile, CString blockName, int mode, double angle) {
    if (!pWnd || dwgFile.IsEmpty() || blockName.IsEmpty()) return eInvalidInput;
    OdDbDatabasePtr db = cadutil::ReadDwgFile(dwgFile);
    if (db.isNull()) return eInvalidInput;
    return DisplayBlockInWnd(pWnd, db.get(), blockName, mode, angle);
}

OdResult KpView::DisplayBlockInWnd(CWnd* pWnd, OdDbDatabase* db, CString blockName, int mode, double angle) {
    if (!pWnd || !db || blockName.IsEmpty()) return eInvalidInput;
    OdDbObjectId tableId = db->getBlockTableId();
    if (tableId.isNull()) return eNotFound;
    OdDbBlockTablePtr table = OdDbBlockTable::cast(tableId.openObject().get());
    if (table.isNull()) return eNullObjectPointer;
    OdString name = KpGlb::TransToOdStr(blockName);
    if (!table->has(name)) return eKeyNotFound;
    OdDbObjectId blockId = table->getAt(name);
    if (blockId.isNull()) return eNotFound;
    OdResult drawn = eOk;
    OdResult measured = fitAndDraw(pWnd, blockId, mode, angle, drawn);
    return measured != eOk ? measured : drawn;
}

OdResult KpView::DisplayBlockInWnd(CWnd* pWnd, OdDbObjectId blockId, int mode, double angle) {
    if (!pWnd || blockId.isNull()) return eInvalidInput;
    // What the drawing met is not reported by this form, only a
    // definition that cannot be measured.
    OdResult drawn = eOk;
    return fitAndDraw(pWnd, blockId, mode, angle, drawn);
}
