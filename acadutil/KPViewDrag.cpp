// KPView into a world draw: a block's entities drawn through a drag
// preview's world draw, placed by a matrix M, the definition's base point
// B and an insertion point I (P is drawn at M * P + I - B), with curves
// reduced to few primitives, since this runs at every cursor move.
//
// Two things differ from the routine this follows, each a plain fault of
// the picture: a nested block keeps the outer offset I - B (drawn with its
// own base point in place of B, its entities landed beside the wrong
// place whenever the two base points differed), and a single-line text on
// its baseline is not moved half its height down (it stood below the text
// the drawing gets).
#include "KPView.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "AcEdCommandLine.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "Db3dPolyline.h"
#include "Db3dPolylineVertex.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCurve.h"
#include "DbDimension.h"
#include "DbMText.h"
#include "DbPolyline.h"
#include "DbSolid.h"
#include "DbText.h"
#include "DbTextStyleTableRecord.h"
#include "GiTextStyle.h"
#include "KPBlock.h"
#include "KPGeo.h"

namespace {

const double kPi = 3.14159265358979323846;

// Where the entities of one definition go.
struct Placement {
    // Borrowed for the length of one draw; ViewEnt builds a fresh Placement for each entity after
    // checking this pointer for null.
    AcGiWorldDraw* wd;
    AcGeMatrix3d m;          // M
    AcGePoint3d base;        // B, the definition's base point
    AcGePoint3d insertion;   // I
    // Three values are tested here: 1 sets colour and fill per entity and draws text from the
    // corner of its extents, 5 leaves single-line text out, -1 draws nested references as boxes.
    // Other values take the plain path.
    int mode;

    // M acts on the point alone and the offset is added afterwards, unscaled and unturned. With M
    // a scale of 2, B (1,0,0) and I (10,5,0), the point (3,1,0) goes to (6,2,0) and then to
    // (15,7,0).
    AcGePoint3d at(const AcGePoint3d& p) const { return m * p + (insertion - base); }
    AcGePoint2d at2d(const AcGePoint3d& p) const { return KPGeo::Trans3dTo2d(at(p)); }
    // One factor for what has no points to place: circle radii and text heights.
    double scale() const { return m.scale(); }
    OdGiWorldGeometry& geometry() const { return wd->geometry(); }
    // A nested definition with base point nestedBase keeps this offset.
    AcGePoint3d nestedInsertion(const AcGePoint3d& nestedBase) const { return nestedBase + (insertion - base); }
};

// The exact class of the object, not a base class: an attribute definition gives its own name and
// not "AcDbText", though it derives from it.
CString classNameOf(const AcDbObject* object) { return object->isA()->name().toNarrow().c_str(); }

// A temporary lightweight polyline through the placed points, drawn with
// pline: closed ones all their segments, open ones one fewer than points.
void drawPlacedPolyline(const Placement& at, const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges,
                        bool closed) {
    // A single point has no segment, which also covers old-style polylines whose vertices could
    // not be read.
    if (points.size() < 2) return;
    // Never added to a database, so the smart pointer alone owns it and frees it on return. Its
    // vertices are 2d and no elevation is set, so the preview is flat even for a 3d polyline.
    OdDbPolylinePtr temporary = OdDbPolyline::createObject();
    for (unsigned i = 0; i < points.size(); ++i)
        temporary->addVertexAt(i, at.at2d(points[i]), bulges.empty() ? 0.0 : bulges[i], 0.0, 0.0);
    temporary->setClosed(closed);
    const unsigned segments = closed ? (unsigned)points.size() : (unsigned)points.size() - 1;
    at.geometry().pline(*temporary, 0, segments);
}

// One bulge is pushed per point, because drawPlacedPolyline indexes both lists alike as soon as
// the bulges are not empty. Segment widths are not carried over.
void drawLightweight(const Placement& at, const AcDbPolyline* polyline) {
    std::vector<AcGePoint3d> points;
    std::vector<double> bulges;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        AcGePoint3d p;
        polyline->getPointAt(i, p);
        points.push_back(p);
        bulges.push_back(polyline->getBulgeAt(i));
    }
    drawPlacedPolyline(at, points, bulges, polyline->isClosed());
}

// The vertices read until one does not open or is of another kind.
void drawOldStyle(const Placement& at, const AcDb2dPolyline* polyline) {
    std::vector<AcGePoint3d> points;
    std::vector<double> bulges;
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
        AcDb2dVertex* vertex = nullptr;
        if (acdbOpenObject(vertex, it->objectId(), AcDb::kForRead) != Acad::eOk) break;
        points.push_back(vertex->position());
        bulges.push_back(vertex->bulge());
        acdbClose(vertex);
    }
    // The vertices gathered before an early stop are still drawn, and a closed polyline then
    // closes from the last one read.
    drawPlacedPolyline(at, points, bulges, polyline->isClosed());
}

void drawThreeDimensional(const Placement& at, const AcDb3dPolyline* polyline) {
    std::vector<AcGePoint3d> points;
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
        AcDb3dPolylineVertex* vertex = nullptr;
        if (acdbOpenObject(vertex, it->objectId(), AcDb::kForRead) != Acad::eOk) break;
        points.push_back(vertex->position());
        acdbClose(vertex);
    }
    // Empty bulges make every segment straight.
    drawPlacedPolyline(at, points, {}, polyline->isClosed());
}

// Placing three points of the curve, in place of a centre and a radius, lets M turn, scale or
// mirror the arc with no separate handling of angles. If one point cannot be had, this arc alone
// is left out.
void arcThroughParams(const Placement& at, const AcDbCurve* curve, double a, double b, double c) {
    AcGePoint3d pa, pb, pc;
    if (curve->getPointAtParam(a, pa) != eOk || curve->getPointAtParam(b, pb) != eOk ||
        curve->getPointAtParam(c, pc) != eOk)
        return;
    at.geometry().circularArc(at.at(pa), at.at(pb), at.at(pc));
}

void drawTenArcs(const Placement& at, const AcDbCurve* curve) {
    double s = 0.0, e = 0.0;
    if (curve->getStartParam(s) != eOk || curve->getEndParam(e) != eOk) return;
    // Twenty equal steps of the parameter range. For a range of 0 to 10 a step is 0.5, so the
    // first arc runs through 0, 0.5 and 1 and the last through 9, 9.5 and 10; neighbours share an
    // end point, which leaves no gap.
    auto t = [&](int k) { return s + (e - s) * k * 0.05; };
    for (int k = 0; k <= 18; k += 2) arcThroughParams(at, curve, t(k), t(k + 1), t(k + 2));
}

void drawArc(const Placement& at, const AcDbArc* arc) {
    AcGePoint3d start, end;
    double ps = 0.0, pe = 0.0;
    if (arc->getStartPoint(start) != eOk || arc->getEndPoint(end) != eOk || arc->getParamAtPoint(start, ps) != eOk ||
        arc->getParamAtPoint(end, pe) != eOk)
        return;
    AcGePoint3d middle;
    // The mean of the two end parameters gives a point on the arc itself, which tells circularArc
    // which way round to go between the ends.
    if (arc->getPointAtParam((ps + pe) / 2.0, middle) != eOk) return;
    at.geometry().circularArc(at.at(start), at.at(middle), at.at(end));
}

// The point a single-line text is drawn from, before placement. Mode 1:
// the corner of its extents. Else, for a text with a style, its alignment
// point moved back to the start of its baseline by the text's own width
// and height, in the text's own frame.
AcGePoint3d textAnchor(const AcDbText* text, int mode) {
    // A left-justified text on its baseline is located by its position; the alignment point counts
    // for the other justifications.
    const bool leftOnBaseline = text->horizontalMode() == OdDb::kTextLeft && text->verticalMode() == OdDb::kTextBase;
    AcGePoint3d a = leftOnBaseline ? text->position() : text->alignmentPoint();
    AcDbExtents extents;
    const bool measured = text->getGeomExtents(extents) == eOk;
    if (mode == 1) return measured ? extents.minPoint() : a;
    // Without extents the width is unknown, so the point is returned unmoved.
    if (text->textStyle().isNull() || !measured) return a;
    const double r = text->rotation(), h = text->height();
    // Turning by -r about the origin lays the baseline along X, so the moves below are plain steps
    // left and down; the return turns the result back by r about the same origin.
    const AcGeMatrix3d unturn = AcGeMatrix3d::rotation(-r, AcGeVector3d::kZAxis);
    const AcGePoint3d lo = unturn * extents.minPoint(), hi = unturn * extents.maxPoint();
    const double w = std::fabs(hi.x - lo.x);
    a = unturn * a;
    // For an unrotated text 10 wide and 3 high, centred and top-aligned at (20,0), this step gives
    // (15,0) and the vertical one (15,-3). Left-justified text needs no move here.
    switch (text->horizontalMode()) {
    case OdDb::kTextCenter:
    case OdDb::kTextMid: a = KPGeo::Polar3d(a, w / 2.0, kPi); break;
    case OdDb::kTextRight: a = KPGeo::Polar3d(a, w, kPi); break;
    default: break;
    }
    switch (text->verticalMode()) {
    case OdDb::kTextVertMid: a = KPGeo::Polar3d(a, h / 2.0, -kPi / 2.0); break;
    case OdDb::kTextTop: a = KPGeo::Polar3d(a, h, -kPi / 2.0); break;
    default: break;
    }
    return AcGeMatrix3d::rotation(r, AcGeVector3d::kZAxis) * a;
}

void drawText(const Placement& at, const AcDbText* text) {
    if (at.mode == 5) return;
    // The height in the preview, with the block's scale in it, since the style handed to text() is
    // not itself run through M.
    const double size = text->height() * at.scale();
    AcGiTextStyle style;
    style.setTextSize(size);
    const AcGePoint3d anchor = textAnchor(text, at.mode);
    if (at.mode == 1 || !text->textStyle().isNull()) {
        // Loading overwrites the size with the record's own, so it is set again below. The flags,
        // slant and width factor of the text also replace the record's, and therefore must come
        // after this call.
        KPView::LoadGiTextStyle(style, text->textStyle());
        style.setBackward(text->isMirroredInX());
        style.setUpsideDown(text->isMirroredInY());
        style.setObliquingAngle(text->oblique());
        style.setXScale(text->widthFactor());
        style.setTextSize(size);
    }
    AcGeVector3d direction = AcGeVector3d::kXAxis;
    direction.rotateBy(text->rotation(), text->normal());
    // A direction takes the turn of M but no translation: a text at 30 degrees in a block turned
    // by 90 runs at 120.
    direction.transformBy(at.m);
    const OdString string = text->textString();
    // Length -1 means the string ends at its null; raw is false, so %% codes such as %%d are drawn
    // as their symbols.
    at.geometry().text(at.at(anchor), text->normal(), direction, string.c_str(), -1, false, &style);
}

// The contents after the last ";" (the formatting codes before it left
// out), or all of them.
void drawMText(const Placement& at, const AcDbMText* mtext) {
    AcGiTextStyle style;
    KPView::LoadGiTextStyle(style, mtext->textStyle());
    // Has to follow LoadGiTextStyle, which puts the record's own text size into the style.
    style.setTextSize(mtext->textHeight() * at.scale());
    const OdString contents = mtext->contents();
    // "\H2.5;Pump" is cut at index 5 and shows "Pump"; without a ";" the result is -1 and the
    // contents are shown whole.
    const int cut = contents.reverseFind(L';');
    const OdString shown = cut < 0 ? contents : contents.mid(cut + 1);
    at.geometry().text(at.at(mtext->location()), mtext->normal(), mtext->direction(), shown.c_str(),
                       shown.getLength(), true, &style);
}

void drawSolid(const Placement& at, const AcDbSolid* solid) {
    // Overrides the fill that ViewEnt turns off in mode 1, so solids are filled there too; ViewEnt
    // turns it off again before the next entity in that mode.
    at.wd->subEntityTraits().setFillType(kOdGiFillAlways);
    AcGePoint3d corners[4];
    // A solid stores its last two corners crosswise: a unit square is (0,0), (1,0), (0,1), (1,1).
    // Taking 3 before 2 walks round the border; the stored order would draw a bow tie.
    const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        solid->getPointAt(order[i], corners[i]);
        corners[i] = at.at(corners[i]);
    }
    at.geometry().polygon(4, corners);
}

// Mode -1: the box of a nested reference's extents, its corner at the
// insertion point.
void drawOutline(const Placement& at, const AcDbBlockReference* reference) {
    AcDbExtents extents;
    if (reference->getGeomExtents(extents) != eOk) return;
    const AcGePoint3d lo = at.m * extents.minPoint(), hi = at.m * extents.maxPoint();
    const double w = hi.x - lo.x, h = hi.y - lo.y;
    const AcGePoint3d q = lo + at.insertion.asVector();
    AcGePoint3d corners[5] = {q, q + AcGeVector3d(w, 0, 0), q + AcGeVector3d(w, h, 0), q + AcGeVector3d(0, h, 0), q};
    // The first three corners give the bottom and right edges. The top edge is added only if the
    // box has height and the left only if it has width, as they would otherwise repeat an edge
    // already drawn.
    at.geometry().polyline(3, corners);
    if (h > 0) at.geometry().polyline(2, corners + 2);
    if (w > 0) at.geometry().polyline(2, corners + 3);
}

// A definition that does not open counts as based at the origin; ViewBlock then fails to open it
// as well and draws nothing.
AcGePoint3d baseOf(AcDbObjectId blockId) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return AcGePoint3d::kOrigin;
    const AcGePoint3d origin = block->origin();
    acdbClose(block);
    return origin;
}

void drawNested(const Placement& at, AcDbObjectId blockId, const AcGeMatrix3d& m, const AcGeVector3d& extra) {
    // Recurses through ViewBlock and ViewEnt back to drawEntity. The nested base is added here
    // because Placement::at subtracts it again: with I (10,0), B (1,0) and a nested base of (4,0),
    // the insertion is (13,0) and the offset 13 - 4 = 9, the same as 10 - 1.
    KPView::ViewBlock(at.wd, blockId, at.nestedInsertion(baseOf(blockId)) + extra, m, at.mode);
}

// Compared by whole name, so a dimension class that is not listed is not drawn.
bool isDimension(const CString& kind) {
    static const char* const kinds[] = {"AcDb2LineAngularDimension", "AcDb3PointAngularDimension",
                                        "AcDbAlignedDimension",      "AcDbDiametricDimension",
                                        "AcDbOrdinateDimension",     "AcDbRadialDimension",
                                        "AcDbRotatedDimension"};
    for (const char* k : kinds)
        if (kind == k) return true;
    return false;
}

// Dispatches on the exact class name, which is what makes the static_casts valid. A kind without a
// branch, such as a hatch, is passed over silently; a new one needs its name here.
void drawEntity(const Placement& at, AcDbEntity* entity) {
    const CString kind = classNameOf(entity);
    if (kind == "AcDbLine") {
        const auto* line = static_cast<AcDbLine*>(entity);
        drawPlacedPolyline(at, {line->startPoint(), line->endPoint()}, {}, false);
    } else if (kind == "AcDbCircle") {
        const auto* circle = static_cast<AcDbCircle*>(entity);
        at.geometry().circle(at.at(circle->center()), circle->radius() * at.scale(), circle->normal());
    } else if (kind == "AcDbPolyline") {
        drawLightweight(at, static_cast<AcDbPolyline*>(entity));
    } else if (kind == "AcDb2dPolyline") {
        drawOldStyle(at, static_cast<AcDb2dPolyline*>(entity));
    } else if (kind == "AcDb3dPolyline") {
        drawThreeDimensional(at, static_cast<AcDb3dPolyline*>(entity));
    } else if (kind == "AcDbEllipse" || kind == "AcDbSpline") {
        drawTenArcs(at, static_cast<AcDbCurve*>(entity));
    } else if (kind == "AcDbArc") {
        drawArc(at, static_cast<AcDbArc*>(entity));
    } else if (kind == "AcDbText") {
        drawText(at, static_cast<AcDbText*>(entity));
    } else if (kind == "AcDbMText") {
        drawMText(at, static_cast<AcDbMText*>(entity));
    } else if (isDimension(kind)) {
        const auto* dimension = static_cast<AcDbDimension*>(entity);
        // A dimension's picture is a block of its own, already in the coordinates of the
        // definition that holds it, so M is passed on without a further transform.
        drawNested(at, dimension->dimBlockId(), at.m, dimension->dimBlockPosition().asVector());
    } else if (kind == "AcDbSolid") {
        drawSolid(at, static_cast<AcDbSolid*>(entity));
    } else if (kind == "AcDbBlockReference") {
        const auto* reference = static_cast<AcDbBlockReference*>(entity);
        // The reference's transform applies first and the outer M second. With an outer scale of 2
        // and a plain reference at (5,0) to a block based at the origin, (1,0) becomes (6,0) and
        // then (12,0), before the offset.
        if (at.mode == -1) drawOutline(at, reference);
        else drawNested(at, reference->blockTableRecord(), at.m * reference->blockTransform(), AcGeVector3d());
    }
}

// The font file of a style record without one: the host's alternate font,
// else "simplex.shx".
OdString fallbackFont() {
    // For a string variable acedGetVar hands over an allocated string that the caller must free,
    // so it is copied into font first. A failed call or an empty value falls through to the fixed
    // name.
    resbuf value;
    if (acedGetVar("FONTALT", &value) == RTNORM && value.restype == RTSTR && value.resval.rstring) {
        OdString font(value.resval.rstring);
        std::free(value.resval.rstring);
        if (!font.isEmpty()) return font;
    }
    return OdString("simplex.shx");
}

}  // namespace

// --- Blocks

Acad::ErrorStatus KPView::ViewBlock(AcGiWorldDraw* pWd, AcGePoint3d insertion, CString blockName, double angle,
                                    AcGeScale3d scale) {
    // The name is resolved to an id and passed on; a failed lookup returns its status before
    // anything is drawn.
    if (blockName.IsEmpty()) return Acad::eInvalidInput;
    AcDbObjectId blockId;
    Acad::ErrorStatus es = KPBlock::GetBlockId(blockId, blockName);
    if (es != Acad::eOk) return es;
    return ViewBlock(pWd, insertion, blockId, angle, scale);
}

Acad::ErrorStatus KPView::ViewBlock(AcGiWorldDraw* pWd, AcGePoint3d insertion, CString dwgFile, CString blockName,
                                    double angle, AcGeScale3d scale) {
    if (blockName.IsEmpty()) return Acad::eInvalidInput;
    AcDbObjectId blockId;
    Acad::ErrorStatus es = KPBlock::createBlockFromDwg(blockId, dwgFile, blockName, 0, CString());
    // The definition must exist in a drawing before its entities can be walked, so a failed import
    // ends here with nothing drawn.
    if (es != Acad::eOk) return es;
    return ViewBlock(pWd, insertion, blockId, angle, scale);
}

Acad::ErrorStatus KPView::ViewBlock(AcGiWorldDraw* pWd, AcGePoint3d insertion, AcDbDatabase* db, CString blockName,
                                    double angle, AcGeScale3d scale) {
    if (blockName.IsEmpty()) return Acad::eInvalidInput;
    AcDbObjectId blockId;
    // Differs from the overload above only in its source, a database in place of a file path.
    Acad::ErrorStatus es = KPBlock::createBlockFromDwg(blockId, db, blockName, 0, CString());
    if (es != Acad::eOk) return es;
    return ViewBlock(pWd, insertion, blockId, angle, scale);
}

Acad::ErrorStatus KPView::ViewBlock(AcGiWorldDraw* pWd, AcGePoint3d insertion, AcDbObjectId blockId, double angle,
                                    AcGeScale3d scale) {
    // Scaling applies first, along the block's own axes, and the turn second: with scale (2,1,1)
    // and 90 degrees, (1,0) becomes (2,0) and then (0,2).
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis);
    // Mode 3 matches none of the special cases, so colour and fill stay as the caller set them and
    // nested references are drawn in full.
    ViewBlock(pWd, blockId, insertion, turn * AcGeMatrix3d::scaling(scale), 3);
    return Acad::eOk;
}

Acad::ErrorStatus KPView::ViewBlock(AcGiWorldDraw* pWd, AcDbObjectId blockId, AcGePoint3d insertion,
                                    AcGeMatrix3d transform, int mode) {
    if (!pWd || blockId.isNull()) return Acad::eInvalidInput;
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(object, blockId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    // An id can name any kind of object, so the kind is checked after opening; the failing path
    // must close the object too.
    auto* block = AcDbBlockTableRecord::cast(object).get();
    if (!block) {
        acdbClose(object);
        return Acad::eWrongObjectType;
    }
    // The base point and the ids are copied out so that the record can be closed before drawing,
    // which may open other definitions in turn. The iterator skips erased entities.
    const AcGePoint3d base = block->origin();
    AcDbObjectIdArray entities;
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step())
        entities.append(it->objectId());
    acdbClose(object);
    // An entity that cannot be opened is skipped inside ViewEnt and does not stop the rest.
    for (const AcDbObjectId& id : entities) ViewEnt(pWd, id, base, insertion, transform, mode);
    return Acad::eOk;
}

// --- Entities

void KPView::ViewEnt(AcGiWorldDraw* pWd, AcDbObjectId entityId, AcGePoint3d base, AcGePoint3d insertion,
                     AcGeMatrix3d transform, int mode) {
    if (!pWd || entityId.isNull()) return;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, entityId, AcDb::kForRead) != Acad::eOk) return;
    // The entity stays open for read while it is drawn, nested blocks included, and is closed on
    // both paths.
    if (auto* entity = AcDbEntity::cast(object).get()) ViewEnt(pWd, entity, base, insertion, transform, mode);
    acdbClose(object);
}

void KPView::ViewEnt(AcGiWorldDraw* pWd, AcDbEntity* entity, AcGePoint3d base, AcGePoint3d insertion,
                     AcGeMatrix3d transform, int mode) {
    if (!pWd || !entity) return;
    // Traits hold for whatever is drawn next, so they are set anew before each entity. Index 256
    // means ByLayer and is replaced by the fixed colour 7.
    if (mode == 1) {
        const OdUInt16 index = entity->colorIndex();
        pWd->subEntityTraits().setColor(index == 256 ? 7 : index);
        pWd->subEntityTraits().setFillType(kOdGiFillNever);
    }
    drawEntity(Placement{pWd, transform, base, insertion, mode}, entity);
}

Acad::ErrorStatus KPView::LoadGiTextStyle(AcGiTextStyle& style, AcDbObjectId styleId) {
    // On this and the next failure the style is left as the caller had it.
    if (styleId.isNull() || !styleId.isValid()) return Acad::eNullObjectId;
    AcDbTextStyleTableRecord* record = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(record, styleId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    // A shape file record holds symbols and not a text font, so the style stays untouched and the
    // result is still eOk.
    if (!record->isShapeFile()) {
        style.setStyleName(record->getName());
        const OdString file = record->fileName();
        style.setFileName(file.isEmpty() ? fallbackFont() : file);
        OdString typeface;
        bool bold = false, italic = false;
        int charset = 0, pitch = 0;
        record->font(typeface, bold, italic, charset, pitch);
        style.setFont(typeface, bold, italic, charset, pitch);
        style.setBigFontFileName(record->bigFontFileName());
        // This is the style's fixed height, 0 when it has none, so a caller with a height of its
        // own must set it after this call.
        style.setTextSize(record->textSize());
        style.setXScale(record->xScale());
        style.setObliquingAngle(record->obliquingAngle());
        style.setVertical(record->isVertical());
        // Bit 2 of the flags means backward and bit 4 upside down; a value of 6 sets both.
        style.setBackward((record->flagBits() & 2) != 0);
        style.setUpsideDown((record->flagBits() & 4) != 0);
    }
    acdbClose(record);
    return Acad::eOk;
}
