// KPView into a device context: black line work with GDI, curves as
// three-point arcs, texts on request, nested blocks by recursion, and a
// block fitted into a window.
//
// A point goes to the device through the caller's matrix and is cut to
// whole units toward zero; a length is scaled by the matrix's scale. The
// three-point arc is cadutil's (the same rule on both hosts); the rest
// differs from cadutil's KpView (one black pen, not the entity's colour;
// dispatch by exact class name; the fit turned about the corner, not the
// centre), so it is drawn here.
#include "KPView.h"

#include <cmath>

#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbCurve.h"
#include "DbPoint.h"
#include "DbText.h"
#include "KPBlock.h"
#include "KpView.h"
#include "acadutil_blocks.h"
#include "acadutil_documents.h"

KPView::~KPView() = default;

namespace {

int deviceX(const AcGePoint3d& p) { return (int)p.x; }
int deviceY(const AcGePoint3d& p) { return (int)p.y; }

// The class name the host reports for an entity ("AcDbLine").
CString classNameOf(const AcDbObject* object) { return object->isA()->name().toNarrow().c_str(); }

void arcThroughParams(CDC* dc, const AcDbCurve* curve, const AcGeMatrix3d& m, double a, double b, double c) {
    AcGePoint3d pa, pb, pc;
    if (curve->getPointAtParam(a, pa) != eOk || curve->getPointAtParam(b, pb) != eOk ||
        curve->getPointAtParam(c, pc) != eOk)
        return;
    KPView::drawArc(dc, m * pa, m * pb, m * pc);
}

// Ten three-point arcs over the parameter range (ellipses and splines).
void drawTenArcs(CDC* dc, const AcDbCurve* curve, const AcGeMatrix3d& m) {
    double s = 0.0, e = 0.0;
    if (curve->getStartParam(s) != eOk || curve->getEndParam(e) != eOk) return;
    auto t = [&](int k) { return s + (e - s) * k * 0.05; };
    for (int k = 0; k <= 18; k += 2) arcThroughParams(dc, curve, m, t(k), t(k + 1), t(k + 2));
}

// One arc per vertex-to-vertex segment, through its middle parameter; the
// last segment ends at the curve's end point.
void drawPolylineSegments(CDC* dc, const AcDbCurve* curve, const AcGeMatrix3d& m) {
    double endParam = 0.0;
    if (curve->getEndParam(endParam) != eOk) return;
    const int n = (int)(endParam * 2.0);
    for (int i = 0; 2 * i < n; ++i) {
        AcGePoint3d a, b, c;
        if (curve->getPointAtParam(i, a) != eOk || curve->getPointAtParam(i + 0.5, b) != eOk) continue;
        OdResult last = 2 * i + 2 == n ? curve->getEndPoint(c) : curve->getPointAtParam(i + 1, c);
        if (last != eOk) continue;
        KPView::drawArc(dc, m * a, m * b, m * c);
    }
}

void drawText(CDC* dc, const AcDbText* text, const AcGeMatrix3d& m) {
    AcDbExtents extents;
    if (text->getGeomExtents(extents) != eOk) return;
    const AcGePoint3d anchor = m * extents.minPoint();
    const double height = text->height() * m.scale();
    const double degrees = text->rotation() * 57.295780490442965;
    if (std::fabs(height) <= 1.0) return;
    CFont font;
    if (!font.CreateFont((int)-height, 0, (int)(degrees * 10.0), 0, 400, FALSE, FALSE, FALSE, 134, 4, 0, 2, 0,
                         "STANDARD"))
        return;
    const int saved = dc->SaveDC();
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetTextAlign(TA_BOTTOM | TA_LEFT);
    dc->SelectObject(&font);
    const std::string string = text->textString().toNarrow();
    dc->TextOut(deviceX(anchor), deviceY(anchor), string.c_str(), (int)string.size());
    dc->RestoreDC(saved);
    font.DeleteObject();
}

void drawEntity(CDC* dc, AcDbEntity* entity, const AcGeMatrix3d& m, int mode) {
    const CString kind = classNameOf(entity);
    if (kind == "AcDbPoint") {
        const AcGePoint3d p = m * static_cast<AcDbPoint*>(entity)->position();
        dc->Ellipse((int)(p.x - 1.0), (int)(p.y + 1.0), (int)(p.x + 1.0), (int)(p.y - 1.0));
    } else if (kind == "AcDbLine") {
        const auto* line = static_cast<AcDbLine*>(entity);
        const AcGePoint3d s = m * line->startPoint(), e = m * line->endPoint();
        dc->MoveTo(deviceX(s), deviceY(s));
        dc->LineTo(deviceX(e), deviceY(e));
    } else if (kind == "AcDbCircle") {
        const auto* circle = static_cast<AcDbCircle*>(entity);
        const AcGePoint3d c = m * circle->center();
        double r = circle->radius() * m.scale();
        if (r < 1.0) r = 1.0;
        const AcGePoint3d top(c.x, c.y + r, 0), right(c.x + r, c.y, 0), bottom(c.x, c.y - r, 0), left(c.x - r, c.y, 0);
        KPView::drawArc(dc, top, right, bottom);
        KPView::drawArc(dc, bottom, left, top);
    } else if (kind == "AcDbEllipse" || kind == "AcDbSpline") {
        drawTenArcs(dc, static_cast<AcDbCurve*>(entity), m);
    } else if (kind == "AcDbPolyline" || kind == "AcDb2dPolyline" || kind == "AcDb3dPolyline") {
        drawPolylineSegments(dc, static_cast<AcDbCurve*>(entity), m);
    } else if (kind == "AcDbArc") {
        const auto* arc = static_cast<AcDbArc*>(entity);
        double s = 0.0, e = 0.0;
        if (arc->getStartParam(s) == eOk && arc->getEndParam(e) == eOk) arcThroughParams(dc, arc, m, s, (s + e) * 0.5, e);
    } else if (kind == "AcDbText") {
        if (mode == 1) drawText(dc, static_cast<AcDbText*>(entity), m);
    } else if (kind == "AcDbBlockReference") {
        const auto* reference = static_cast<AcDbBlockReference*>(entity);
        const AcDbObjectId blockId = reference->blockTableRecord();
        const AcGeMatrix3d nested = m * reference->blockTransform();
        KPView::DisplayBlockByDC(dc, blockId, nested, mode);
    }
}

// The fit of a definition's extents into a client rectangle, y flipped:
// its centre on the rectangle's centre, the tighter direction touching
// the edges. False for extents with no size in either direction.
bool fitMatrix(AcGeMatrix3d& fit, const AcDbExtents& extents, const CRect& client) {
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    const double sx = (client.right - client.left) / (hi.x - lo.x);
    const double sy = (client.bottom - client.top) / (hi.y - lo.y);
    const double s = sx < sy ? sx : sy;
    if (!std::isfinite(s)) return false;
    fit.setToIdentity();
    fit.entry[0][0] = s;
    fit.entry[0][3] = (client.right + client.left) / 2.0 - (hi.x + lo.x) * s / 2.0;
    fit.entry[1][1] = -s;
    fit.entry[1][3] = ((hi.y + lo.y) * s + (client.bottom + client.top)) / 2.0;
    fit.entry[2][2] = s;
    return true;
}

// Measures, fits and draws; drawn receives the drawing's own status.
Acad::ErrorStatus fitAndDraw(CWnd* wnd, AcDbObjectId blockId, int mode, double angle, Acad::ErrorStatus& drawn) {
    AcDbExtents extents;
    Acad::ErrorStatus es = KPBlock::getBlockExtents(extents, blockId);
    if (es != Acad::eOk) return es;
    CRect client;
    wnd->GetClientRect(&client);
    AcGeMatrix3d fit;
    if (!fitMatrix(fit, extents, client)) return Acad::eDegenerateGeometry;
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis);
    CDC* dc = wnd->GetDC();
    drawn = KPView::DisplayBlockByDC(dc, blockId, turn * fit, mode);
    if (dc) wnd->ReleaseDC(dc);
    return Acad::eOk;
}

// The block of that name in a drawing read for display: 47 when the
// table has none.
Acad::ErrorStatus blockForDisplay(AcDbObjectId& id, AcDbDatabase* db, const CString& name) {
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = acdbGetBlockTable(db, table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    es = acdbTableHas(table, name) ? acdbTableGetAt(table, name, id, false) : Acad::eNotInSideDatabase;
    acdbClose(table);
    return es;
}

}  // namespace

int KPView::drawArc(CDC* pDC, AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3) { return KpView::drawArc(pDC, p1, p2, p3); }

Acad::ErrorStatus KPView::DisplayEntByDC(CDC* pDC, AcDbObjectId entityId, AcGeMatrix3d transform, int mode) {
    if (!pDC || entityId.isNull()) return Acad::eInvalidInput;
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(object, entityId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    auto* entity = AcDbEntity::cast(object).get();
    if (!entity) {
        acdbClose(object);
        return Acad::eWrongObjectType;
    }
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* previous = pDC->SelectObject(&pen);
    drawEntity(pDC, entity, transform, mode);
    acdbClose(object);
    pDC->SelectObject(previous);
    pen.DeleteObject();
    return Acad::eOk;
}

Acad::ErrorStatus KPView::DisplayBlockByDC(CDC* pDC, AcDbObjectId blockId, AcGeMatrix3d transform, int mode) {
    if (!pDC || blockId.isNull()) return Acad::eInvalidInput;
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(object, blockId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    if (!object->isKindOf(AcDbBlockTableRecord::desc())) {
        acdbClose(object);
        return Acad::eWrongObjectType;
    }
    acdbClose(object);
    AcDbObjectIdArray entities;
    es = acadutil::entitiesOf(entities, blockId);
    if (es != Acad::eOk) return es;
    for (const AcDbObjectId& id : entities) DisplayEntByDC(pDC, id, transform, mode);
    return Acad::eOk;
}

Acad::ErrorStatus KPView::DisplayBlockInWnd(CWnd* pWnd, CString dwgFile, CString blockName, int mode, double angle) {
    if (!pWnd || dwgFile.IsEmpty() || blockName.IsEmpty()) return Acad::eInvalidInput;
    acadutil::SideDatabase side;
    Acad::ErrorStatus es = side.read(dwgFile, 0x20);
    if (es != Acad::eOk) return es;
    AcDbObjectId blockId;
    es = blockForDisplay(blockId, side.get(), blockName);
    if (es != Acad::eOk) return es;
    Acad::ErrorStatus drawn = Acad::eOk;
    es = fitAndDraw(pWnd, blockId, mode, angle, drawn);
    return es != Acad::eOk ? es : drawn;
}

Acad::ErrorStatus KPView::DisplayBlockInWnd(CWnd* pWnd, AcDbDatabase* db, CString blockName, int mode, double angle) {
    if (!pWnd || !db || blockName.IsEmpty()) return Acad::eInvalidInput;
    AcDbObjectId blockId;
    Acad::ErrorStatus es = blockForDisplay(blockId, db, blockName);
    if (es != Acad::eOk) return es;
    Acad::ErrorStatus drawn = Acad::eOk;
    return fitAndDraw(pWnd, blockId, mode, angle, drawn);
}

Acad::ErrorStatus KPView::DisplayBlockInWnd(CWnd* pWnd, AcDbObjectId blockId, int mode, double angle) {
    if (!pWnd || blockId.isNull()) return Acad::eInvalidInput;
    Acad::ErrorStatus drawn = Acad::eOk;
    return fitAndDraw(pWnd, blockId, mode, angle, drawn);
}
