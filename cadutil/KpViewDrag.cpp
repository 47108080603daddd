// KpView into a drag preview: entities and block definitions handed to the
// world draw of a preview entity, placed by a transformation M, a base
// point and an insertion point (a point p goes to M * p + insertion - base).
#include "KpView.h"

#include <cmath>

#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "Db3dPolyline.h"
#include "Db3dPolylineVertex.h"
#include "DbArc.h"
#include "DbAttribute.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDimension.h"
#include "DbEllipse.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbPolyline.h"
#include "DbSolid.h"
#include "DbSpline.h"
#include "DbText.h"
#include "GiTextStyle.h"
#include "KpBlock.h"
#include "odre.h"

namespace {

// Where the entities of one placement go.
struct Placement {
    OdGiWorldDraw* wd;
    OdGeMatrix3d transform;   // M
    OdGeVector3d offset;      // insertion point - base point, added after M
    int mode;

    OdGePoint3d at(const OdGePoint3d& p) const { return transform * p + offset; }
    OdGiWorldGeometry& geometry() const { return wd->geometry(); }
};

// A temporary lightweight polyline through the placed points' x and y,
// drawing itself: how lines and polylines reach the preview.
void drawFlatPolyline(const Placement& at, const std::vector<OdGePoint3d>& points, const std::vector<double>& bulges,
                      bool closed) {
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    for (unsigned i = 0; i < points.size(); ++i) {
        OdGePoint3d p = at.at(points[i]);
        polyline->addVertexAt(i, OdGePoint2d(p.x, p.y), bulges.empty() ? 0.0 : bulges[i], 0.0, 0.0);
    }
    polyline->setClosed(closed);
    polyline->worldDraw(at.wd);
}

// The arc through the curve's points at three parameters, placed.
void arcAtParams(const Placement& at, const OdDbCurve* curve, double a, double b, double c) {
    OdGePoint3d pa, pb, pc;
    if (curve->getPointAtParam(a, pa) != eOk || curve->getPointAtParam(b, pb) != eOk ||
        curve->getPointAtParam(c, pc) != eOk)
        return;
    at.geometry().circularArc(at.at(pa), at.at(pb), at.at(pc));
}

// 5 when a vertex id names nothing; a vertex that is missing or of
// another kind ends the list, and what came before it is drawn.
OdResult draw2dPolyline(const Placement& at, const OdDb2dPolyline* polyline) {
    std::vector<OdGePoint3d> points;
    std::vector<double> bulges;
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
        OdDbObjectId id = it->objectId();
        if (!id.isValid()) return eInvalidInput;
        OdDb2dVertexPtr vertex = OdDb2dVertex::cast(id.openObject().get());
        if (vertex.isNull()) break;
        points.push_back(vertex->position());
        bulges.push_back(vertex->bulge());
    }
    drawFlatPolyline(at, points, bulges, polyline->isClosed());
    return eOk;
}

void draw3dPolyline(const Placement& at, const OdDb3dPolyline* polyline) {
    std::vector<OdGePoint3d> points;
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
        OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::cast(it->objectId().openObject().get());
        if (vertex.isNull()) break;
        points.push_back(vertex->position());
    }
    drawFlatPolyline(at, points, {}, polyline->isClosed());
}

// A variable attribute definition is not shown by a reference to its block:
// the reference shows the attribute made from it (AddBlockAttributes), the
// definition's default text placed by the reference's transformation. The
// preview draws that attribute, so that it agrees with what is placed. A
// constant definition, which the reference shows itself, keeps its own
// rotation however the block turns and is scaled uniformly by the length
// of M's y axis.
void drawAttributeDefinition(const Placement& at, const OdDbAttributeDefinition* definition) {
    if (!definition->isConstant()) {
        OdDbAttributePtr attribute = OdDbAttribute::createObject();
        attribute->setAttributeFromBlock(definition, OdGeMatrix3d::translation(at.offset) * at.transform);
        attribute->setTextString(definition->textString());
        attribute->worldDraw(at.wd);
        return;
    }
    OdDbAttributeDefinitionPtr copy = OdDbAttributeDefinition::cast(definition->clone().get());
    if (copy.isNull()) return;
    double ownRotation = copy->rotation();
    OdGePoint3d origin;
    OdGeVector3d x, y, z;
    at.transform.getCoordSystem(origin, x, y, z);
    double length = y.length();
    if (!x.isZeroLength()) x = x.normal() * length;
    if (!z.isZeroLength()) z = z.normal() * length;
    OdGeMatrix3d uniform;
    uniform.setCoordSystem(origin, x, y, z);
    copy->transformBy(uniform);
    copy->transformBy(OdGeMatrix3d::translation(at.offset));
    OdGePoint3d position = copy->position(), alignment = copy->alignmentPoint();
    position.rotateBy(-copy->rotation(), OdGeVector3d::kZAxis, alignment);
    copy->setRotation(ownRotation);
    copy->setPosition(position);
    copy->setAlignmentPoint(alignment);
    copy->worldDraw(at.wd);
}

// A text is drawn from the start of its baseline as the drawn text has it:
// its position when it is left-aligned, else the point its alignment point
// gives (a centred or right-aligned text's position may be anywhere until
// its alignment is adjusted), with the height and width factor that its
// alignment gives.
OdResult drawText(const Placement& at, const OdDbText* text) {
    if (at.mode == 5) return eInvalidInput;
    OdGePoint3d p;
    double height = 0, widthFactor = 1, rotation = 0;
    text->layout(p, height, widthFactor, rotation);
    if (at.mode == 1) {
        OdGeExtents3d extents;
        if (text->getGeomExtents(extents) == eOk) p = extents.minPoint();
    }
    OdGeVector3d normal = text->normal();
    OdGeVector3d direction = OdGeVector3d::kXAxis;
    direction.rotateBy(rotation, normal);
    direction.transformBy(at.transform);
    OdGiTextStyle style;
    if (!text->textStyle().isNull()) giFromDbTextStyle(text->textStyle(), style);
    style.setBackward(text->isMirroredInX());
    style.setUpsideDown(text->isMirroredInY());
    style.setObliquingAngle(text->oblique());
    style.setXScale(widthFactor);
    style.setTextSize(height * at.transform.scale());
    OdString s = text->textString();
    at.geometry().text(at.at(p), normal, direction, s.c_str(), s.getLength(), false, &style);
    return eOk;
}

// A multi-line text's contents drawn raw from after a leading format code
// (the rest after each ";", the character after a ";" never taken as one);
// contents without a ";" are drawn whole. A style record without a size of
// its own leaves the text its own height, as it has in the drawing.
void drawMText(const Placement& at, const OdDbMText* mtext) {
    OdGiTextStyle style;
    if (!mtext->textStyle().isNull()) giFromDbTextStyle(mtext->textStyle(), style);
    if (style.textSize() == 0.0) style.setTextSize(mtext->textHeight() * at.transform.scale());
    OdString contents = mtext->contents();
    const OdChar* chars = contents.c_str();
    int length = contents.getLength();
    OdGePoint3d location = at.at(mtext->location());
    auto drawFrom = [&](int from) {
        at.geometry().text(location, mtext->normal(), mtext->direction(), chars + from, length - from, true, &style);
    };
    bool separated = false;
    for (int i = 0; i < length;) {
        if (chars[i] != L';') {
            ++i;
            continue;
        }
        drawFrom(i + 1);
        separated = true;
        i += 2;
    }
    if (!separated && length > 0) drawFrom(0);
}

// The outline of a block reference's extents, for mode -1.
void drawReferenceOutline(const Placement& at, const OdDbBlockReference* reference) {
    OdGeExtents3d extents;
    if (reference->getGeomExtents(extents) != eOk) return;
    OdGePoint3d lo = at.transform * extents.minPoint(), hi = at.transform * extents.maxPoint();
    double w = hi.x - lo.x, h = hi.y - lo.y;
    OdGePoint3d c = lo + at.offset;
    OdGePoint3d corners[5] = {c, c + OdGeVector3d(w, 0, 0), c + OdGeVector3d(w, h, 0), c + OdGeVector3d(0, h, 0), c};
    at.geometry().polyline(3, corners);
    if (h > 0) at.geometry().polyline(2, corners + 2);
    if (w > 0) at.geometry().polyline(2, corners + 3);
}

// The origin of a definition; the world origin when it cannot be read
// (drawing it then fails on its own).
OdGePoint3d originOf(OdDbObjectId blockId) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    return block.isNull() ? OdGePoint3d::kOrigin : block->origin();
}

// A nested definition drawn under transform with the placement's own
// offset, so that its entities land where the entities beside them do,
// whatever the two definitions' base points.
void drawNested(const Placement& at, OdDbObjectId blockId, const OdGeMatrix3d& transform,
                const OdGeVector3d& extra = OdGeVector3d()) {
    KpView::ViewBlock(at.wd, blockId, originOf(blockId) + at.offset + extra, transform, at.mode);
}

OdResult drawEntity(const Placement& at, const OdDbEntity* entity) {
    if (const OdDbLine* line = OdDbLine::cast(entity).get()) {
        drawFlatPolyline(at, {line->startPoint(), line->endPoint()}, {}, false);
    } else if (const OdDbCircle* circle = OdDbCircle::cast(entity).get()) {
        at.geometry().circle(at.at(circle->center()), circle->radius() * at.transform.scale(), circle->normal());
    } else if (const OdDbPolyline* polyline = OdDbPolyline::cast(entity).get()) {
        std::vector<OdGePoint3d> points;
        std::vector<double> bulges;
        for (unsigned i = 0; i < polyline->numVerts(); ++i) {
            OdGePoint2d p;
            polyline->getPointAt(i, p);
            points.emplace_back(p.x, p.y, 0.0);
            bulges.push_back(polyline->getBulgeAt(i));
        }
        drawFlatPolyline(at, points, bulges, polyline->isClosed());
    } else if (const OdDb2dPolyline* polyline2d = OdDb2dPolyline::cast(entity).get()) {
        return draw2dPolyline(at, polyline2d);
    } else if (const OdDb3dPolyline* polyline3d = OdDb3dPolyline::cast(entity).get()) {
        draw3dPolyline(at, polyline3d);
    } else if (entity->isKindOf(OdDbEllipse::desc()) || entity->isKindOf(OdDbSpline::desc())) {
        const OdDbCurve* curve = static_cast<const OdDbCurve*>(entity);
        double s = 0.0, e = 0.0;
        if (curve->getStartParam(s) != eOk || curve->getEndParam(e) != eOk) return eOk;
        for (int i = 0; i <= 18; i += 2)
            arcAtParams(at, curve, s + (e - s) * i * 0.05, s + (e - s) * (i + 1) * 0.05, s + (e - s) * (i + 2) * 0.05);
    } else if (const OdDbArc* arc = OdDbArc::cast(entity).get()) {
        double s = 0.0, e = 0.0;
        if (arc->getStartParam(s) != eOk || arc->getEndParam(e) != eOk) return eOk;
        if (std::fabs(e - s) < 0.00001) return eInvalidInput;
        OdGePoint3d start, end, middle;
        double ps = s, pe = e;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        arc->getParamAtPoint(start, ps);
        arc->getParamAtPoint(end, pe);
        if (arc->getPointAtParam((ps + pe) / 2.0, middle) != eOk) return eOk;
        at.geometry().circularArc(at.at(start), at.at(middle), at.at(end));
    } else if (const OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(entity).get()) {
        drawAttributeDefinition(at, definition);
    } else if (const OdDbText* text = OdDbText::cast(entity).get()) {
        return drawText(at, text);
    } else if (const OdDbMText* mtext = OdDbMText::cast(entity).get()) {
        drawMText(at, mtext);
    } else if (const OdDbDimension* dimension = OdDbDimension::cast(entity).get()) {
        drawNested(at, dimension->dimBlockId(), at.transform, dimension->dimBlockPosition().asVector());
    } else if (const OdDbSolid* solid = OdDbSolid::cast(entity).get()) {
        at.wd->subEntityTraits().setFillType(kOdGiFillAlways);
        OdGePoint3d corners[4];
        const int order[4] = {0, 1, 3, 2};
        for (int i = 0; i < 4; ++i) {
            solid->getPointAt(order[i], corners[i]);
            corners[i] = at.at(corners[i]);
        }
        at.geometry().polygon(4, corners);
    } else if (const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get()) {
        if (at.mode == -1)
            drawReferenceOutline(at, reference);
        else
            drawNested(at, reference->blockTableRecord(), at.transform * reference->blockTransform());
    }
    return eOk;
}

}  // namespace

OdResult KpView::ViewEnt(OdGiWorldDraw* pWd, OdDbEntity* entity, OdGePoint3d basePoint, OdGePoint3d insertionPoint,
                         OdGeMatrix3d transform, int mode) {
    if (!pWd || !entity) return eInvalidInput;
    Placement at{pWd, transform, insertionPoint - basePoint, mode};
    int index = entity->colorIndex();
    if (index == 256) {
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
        if (layer.isNull()) return eNullObjectPointer;
        index = layer->colorIndex();
    }
    if (mode == 1) {
        pWd->subEntityTraits().setColor((OdUInt16)index);
        pWd->subEntityTraits().setFillType(kOdGiFillNever);
    }
    return drawEntity(at, entity);
}

OdResult KpView::ViewEnt(OdGiWorldDraw* pWd, OdDbObjectId entityId, OdGePoint3d basePoint,
                         OdGePoint3d insertionPoint, OdGeMatrix3d transform, int mode) {
    if (!pWd || entityId.isNull() || !entityId.isValid()) return eInvalidInput;
    OdDbEntityPtr entity = OdDbEntity::cast(entityId.openObject().get());
    if (entity.isNull()) return eNullObjectPointer;
    return ViewEnt(pWd, entity.get(), basePoint, insertionPoint, transform, mode);
}

OdResult KpView::ViewBlock(OdGiWorldDraw* pWd, OdDbObjectId blockId, OdGePoint3d insertionPoint,
                           OdGeMatrix3d transform, int mode) {
    if (!pWd || blockId.isNull() || !blockId.isValid()) return eInvalidInput;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (block.isNull()) return eNullObjectPointer;
    OdDbObjectIteratorPtr it = block->newIterator(true, true);
    if (it.isNull()) return eNullObjectPointer;
    OdGePoint3d origin = block->origin();
    for (; !it->done(); it->step(true, true)) {
        OdDbObjectId entityId = it->objectId();
        if (entityId.isNull()) return eNotFound;
        // One entity that cannot be drawn does not stop the others.
        ViewEnt(pWd, entityId, origin, insertionPoint, transform, mode);
    }
    return eOk;
}

OdResult KpView::ViewBlock(OdGiWorldDraw* pWd, OdGePoint3d insertionPoint, OdDbObjectId blockId, double angle,
                           OdGeScale3d scale) {
    if (!pWd || !blockId.isValid()) return eInvalidInput;
    OdGeMatrix3d transform =
        OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(scale);
    return ViewBlock(pWd, blockId, insertionPoint, transform, 3);
}

OdResult KpView::ViewBlock(OdGiWorldDraw* pWd, OdGePoint3d insertionPoint, CString blockName, double angle,
                           OdGeScale3d scale) {
    if (!pWd || blockName.IsEmpty()) return eInvalidInput;
    OdDbObjectId blockId;
    OdResult r = KpBlock::GetBlockId(blockId, blockName);
    if (r != eOk) return r;
    return ViewBlock(pWd, insertionPoint, blockId, angle, scale);
}

// The file and database forms run inside a preview's world draw, where
// nothing may read a file or change the drawing: they draw the current
// drawing's definition of the name, which the caller copies once before
// the drag with CopyBlockForDrag, and draw nothing while it is missing.
OdResult KpView::ViewBlock(OdGiWorldDraw* pWd, OdGePoint3d insertionPoint, CString, CString blockName,
                           double angle, OdGeScale3d scale) {
    if (!pWd || blockName.IsEmpty()) return eInvalidInput;
    return ViewBlock(pWd, insertionPoint, blockName, angle, scale);
}

OdResult KpView::ViewBlock(OdGiWorldDraw* pWd, OdGePoint3d insertionPoint, OdDbDatabase* db, CString blockName,
                           double angle, OdGeScale3d scale) {
    if (!pWd || !db || blockName.IsEmpty()) return eInvalidInput;
    return ViewBlock(pWd, insertionPoint, blockName, angle, scale);
}

// The current drawing's definition of the name is looked for first, so
// that once it is there no file is read again and nothing changes.
OdResult KpView::CopyBlockForDrag(OdDbObjectId& blockId, CString dwgFile, CString blockName) {
    if (blockName.IsEmpty()) return eInvalidInput;
    if (KpBlock::GetBlockId(blockId, blockName) == eOk) return eOk;
    return KpBlock::createBlockFromDwg(blockId, dwgFile, blockName, 0, CString(), odreGetDatabase());
}

OdResult KpView::CopyBlockForDrag(OdDbObjectId& blockId, OdDbDatabase* db, CString blockName) {
    if (!db || blockName.IsEmpty()) return eInvalidInput;
    if (KpBlock::GetBlockId(blockId, blockName) == eOk) return eOk;
    OdDbObjectId copied;
    OdResult r = KpBlock::createBlockFromDwg(copied, db, blockName, 0, CString(), odreGetDatabase());
    if (r != eOk) return r;
    // The current drawing given as the source has nothing to copy.
    if (copied.isNull()) return eNotFound;
    blockId = copied;
    return eOk;
}
