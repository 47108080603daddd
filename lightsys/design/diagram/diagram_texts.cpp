// The annotation texts of a system diagram (component and circuit labels,
// use texts, free texts), its ground line and its frame.
#include "diagram_texts.h"

#include "DbLine.h"
#include "DbPolyline.h"
#include "KpText.h"
#include "LsDrawnComponent.h"
#include "diagram_entities.h"
#include "lightsys/common/drawing_support.h"
#include "lightsys/design/LsDiagramContext.h"
#include "lightsys/model/LsCircuit.h"
#include "styledesk/records/KpStLumqStyle.h"

namespace {

// The common text settings: the label height times the scale ratio, the
// label width factor, no text style, the position as the alignment point.
int createText(const LsDiagramContext& context, OdDbObjectId& id, const CString& text, const KpStLumqStyle* style,
               const OdGePoint3d& position, OdDb::TextHorzMode horizontal, OdDbBlockTableRecord* owner,
               const OdDbObjectId& layer) {
    // The style is read without a test, so callers must have refused a null one. Only the height
    // follows the scale ratio: a label height of 3.5 at ratio 100 gives 350, while the width
    // factor stays the same because it is a proportion.
    return KpText::CreateText(id, text, position, nullptr, context.scaleRatio * style->labelHeight,
                              style->labelWidthFactor, owner, horizontal, OdDb::kTextVertMid, layer, OdDbObjectId());
}

}  // namespace

// The result alone does not tell whether a text was made: an empty label gives 0 and leaves id as
// the caller passed it.
int LsDrawnComponent::CreateLabelText(const LsDiagramContext& context, OdDbObjectId& id, const KpStLumqStyle* style,
                                      OdGePoint3d position, OdDbBlockTableRecord* owner, OdDbDatabase* db) const {
    if (!style) return eInvalidInput;
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    CString text = GetLabelText(style);
    OdDbObjectId layer = context.layers.Layer(db, kLsLabelLayer);
    // Tested before the empty text, so a missing layer is reported even for a component that has
    // no label.
    if (!layer.isValid()) return kLsNoStandardLayer;
    if (text.IsEmpty()) return 0;
    return createText(context, id, text, style, position, OdDb::kTextLeft, settled.get(), layer);
}

// The wording depends on the context's system mode as well as on the style. An empty label is
// eNotFound here, whereas a component's empty label counts as success, so callers cannot treat the
// two routines alike.
int LsCircuit::CreateLabelText(const LsDiagramContext& context, OdDbObjectId& id, const KpStLumqStyle* style,
                               OdGePoint3d position, OdDbBlockTableRecord* owner, OdDbDatabase* db) const {
    if (!style) return eInvalidInput;
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    OdDbObjectId layer = context.layers.Layer(db, kLsLabelLayer);
    // The style's layer name is only tested for being empty; the text itself goes on the layer
    // found for kLsLabelLayer.
    if (!layer.isValid() || style->labelLayer.IsEmpty()) return kLsNoStandardLayer;
    CString text = GetLabelText(style, context.systemMode);
    if (text.IsEmpty()) return eNotFound;
    return createText(context, id, text, style, position, OdDb::kTextLeft, settled.get(), layer);
}

// The position is the point the text is set off from, not the text's own place. A circuit without
// a use gives 0 and leaves id unchanged.
int LsCircuit::CreateUseText(const LsDiagramContext& context, OdDbObjectId& id, const KpStLumqStyle* style,
                             OdGePoint3d position, OdDbBlockTableRecord* owner, OdDbDatabase* db) const {
    if (!style) return eInvalidInput;
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    OdDbObjectId layer = context.layers.Layer(db, kLsLabelLayer);
    if (!layer.isValid() || style->labelLayer.IsEmpty()) return kLsNoStandardLayer;
    if (use.IsEmpty()) return 0;
    // Five drawing units before scaling, so 500 at ratio 100. The shift goes right in a horizontal
    // diagram, where the left-aligned text then runs away from the position, and down in a
    // vertical one, where the text is centred on the shifted point.
    const double d = 5.0 * context.scaleRatio;
    if (style->drawDirection != 0)
        return createText(context, id, use, style, OdGePoint3d(position.x + d, position.y, position.z),
                          OdDb::kTextLeft, settled.get(), layer);
    return createText(context, id, use, style, OdGePoint3d(position.x, position.y - d, position.z), OdDb::kTextMid,
                      settled.get(), layer);
}

int CreateAnnotationText(const LsDiagramContext& context, OdDbObjectId& id, CString text,
                         const KpStLumqStyle* style, OdGePoint3d position, OdDbBlockTableRecord* owner,
                         OdDbDatabase* db) {
    if (!style) return eInvalidInput;
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    // Both layer tests come before the empty-text test, so an empty text still reports 95 when the
    // layer is missing.
    if (style->labelLayer.IsEmpty()) return kLsNoStandardLayer;
    OdDbObjectId layer = context.layers.Layer(db, kLsLabelLayer);
    if (!layer.isValid()) return kLsNoStandardLayer;
    if (text.IsEmpty()) return 0;
    // The font is set in the context's shown drawing, not in db, and before the text is created.
    // Coming after the early returns, it leaves the style alone when no text is to be made.
    SetTextStyleBigFont("Standard", "hzdx.shx", context.shownDrawing);
    return createText(context, id, text, style, position, OdDb::kTextLeft, settled.get(), layer);
}

// The results run against the error codes used by the text routines: 1 is success and 0 means no
// line. drawInto builds its own ground line one unit from the bus without calling this routine, so
// a change to the offset here does not move that one.
int DrawGroundLine(const LsDiagramContext& context, OdDbObjectId& id, const KpStLumqStyle* style, OdGePoint3d start,
                   OdGePoint3d end, OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    if (!style || !style->drawGroundLine) return 0;
    // At ratio 100 the line lies 300 from the segment. Both ends take the same shift, which keeps
    // it parallel and equally long.
    const double d = 3.0 * context.scaleRatio;
    OdDbLinePtr line = OdDbLine::createObject();
    if (style->drawDirection != 0) {
        line->setStartPoint(OdGePoint3d(start.x, start.y - d, 0));
        line->setEndPoint(OdGePoint3d(end.x, end.y - d, 0));
    } else {
        line->setStartPoint(OdGePoint3d(start.x - d, start.y, 0));
        line->setEndPoint(OdGePoint3d(end.x - d, end.y, 0));
    }
    OdDbObjectId layer = context.layers.Layer(db, kLsGroundLayer);
    // The line is not yet in any database at this point; its smart pointer releases it on return,
    // and id keeps its value.
    if (!layer.isValid()) return 0;
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    if (settled.isNull()) return 0;
    line->setLayer(layer);
    id = LsCommitEntity(settled.get(), line.get(), true);
    return 1;
}

int DrawDiagramFrame(const LsDiagramContext& context, OdDbObjectId& id, const KpStLumqStyle* style,
                     OdGePoint3d firstCorner, OdGePoint3d oppositeCorner, OdDbBlockTableRecord* owner,
                     OdDbDatabase* db) {
    // No frame asked for is reported as 1 because drawInto abandons the whole diagram on any other
    // result. The id is left as it came, so a caller that needs the frame must look at the id too.
    if (!style || !style->drawFrame || !style->drawMode) return 1;
    OdDbPolylinePtr frame = OdDbPolyline::createObject();
    const double x1 = firstCorner.x, y1 = firstCorner.y, x2 = oppositeCorner.x, y2 = oppositeCorner.y;
    // The two points may be either pair of diagonal corners in either order, since the vertices
    // just combine their coordinates. From (0, 10) and (40, 0) come (0, 10), (0, 0), (40, 0) and
    // (40, 10). The corners' z values are not used.
    frame->addVertexAt(0, OdGePoint2d(x1, y1));
    frame->addVertexAt(1, OdGePoint2d(x1, y2));
    frame->addVertexAt(2, OdGePoint2d(x2, y2));
    frame->addVertexAt(3, OdGePoint2d(x2, y1));
    // Closing supplies the fourth side, from the last vertex back to the first, so the first
    // corner is not repeated.
    frame->setClosed(true);
    OdDbObjectId layer = context.layers.Layer(db, kLsGroundLayer);
    if (!layer.isValid()) return kLsNoStandardLayer;
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    // An owner that cannot be had shares the missing layer's code, so the caller cannot tell the
    // two apart.
    if (settled.isNull()) return kLsNoStandardLayer;
    frame->setLayer(layer);
    id = LsCommitEntity(settled.get(), frame.get(), true);
    return 1;
}
