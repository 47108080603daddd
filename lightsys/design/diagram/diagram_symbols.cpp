// What every row of a system diagram is made of - the wire segment and the
// component symbol with its label - and the incoming row of the box's main
// circuit. A row is straight: horizontal towards +X when the style's
// 绘制方向 is non-zero, vertical towards -Y when it is 0. Every length is a
// style value or a constant times the drawing's scale ratio.
#include "diagram_symbols.h"

#include <cmath>

#include "DbBlockReference.h"
#include "DbPolyline.h"
#include "GeScale3d.h"
#include "KpBlock.h"
#include "KpStLayerParam.h"
#include "KpStr.h"
#include "LsDrawnCircuit.h"
#include "LsDrawnComponent.h"
#include "diagram_entities.h"
#include "lightsys/design/LsDiagramContext.h"
#include "odre.h"
#include "styledesk/records/KpStLumqStyle.h"

namespace {

// The component label stands this far (x the scale ratio) above a
// horizontal symbol's insertion point, or right of a vertical one.
const double kLabelOffset = 4.5;
// A wire of a layer standard without a record for the wire layer.
const double kUnrecordedWireWidth = 0.4;
const double kThreeQuarterTurn = 3.0 * M_PI / 2.0;

}  // namespace

OdGePoint3d AdvanceAlongRow(const OdGePoint3d& point, double distance, const KpStLumqStyle& style) {
    OdGePoint3d advanced = point;
    if (style.drawDirection != 0) advanced.x += distance;
    else advanced.y -= distance;
    return advanced;
}

void MoveAlongRowTo(OdGePoint3d& point, const OdGePoint3d& reached, const KpStLumqStyle& style) {
    if (style.drawDirection != 0) point.x = reached.x;
    else point.y = reached.y;
}

void SetWireLook(const LsDiagramContext& context, OdDbPolyline* wire, const KpStLayerParam* record,
                 const KpStLumqStyle& style) {
    const double s = context.scaleRatio;
    if (record) {
        // The record's line weight is in hundredths of a millimetre; the
        // colour stays by layer.
        wire->setConstantWidth(record->LineWeight * 0.01 * s);
        return;
    }
    wire->setColorIndex((OdUInt16)style.wireColor);
    wire->setConstantWidth(kUnrecordedWireWidth * s);
}

int DrawWireSegment(const LsDiagramContext& context, OdDbObjectId& id, OdGePoint3d from, OdGePoint3d to,
                    const KpStLumqStyle& style, OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    OdDbPolylinePtr wire = OdDbPolyline::createObject();
    wire->addVertexAt(0, OdGePoint2d(from.x, from.y));
    wire->addVertexAt(1, OdGePoint2d(to.x, to.y));
    OdDbObjectId layer = context.layers.Layer(db, kLsWireLayer);
    if (!layer.isValid()) return kLsNoStandardLayer;
    wire->setLayer(layer);
    KpStLayerParam record;
    const bool recorded = context.layers.Record(record, kLsWireLayer) == 1;
    SetWireLook(context, wire.get(), recorded ? &record : nullptr, style);
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    if (settled.isNull()) return eNullObjectPointer;
    id = LsCommitEntity(settled.get(), wire.get(), true);
    return 0;
}

int LsDrawnComponent::Draw(const LsDiagramContext& context, OdDbObjectIdArray& drawn, OdGePoint3d& end,
                           const KpStLumqStyle& style, OdGePoint3d insertion, OdDbBlockTableRecord* owner,
                           OdDbDatabase* db) {
    if (!db) return eNullDatabase;
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    if (settled.isNull()) return eNullObjectPointer;
    LsDrawnEntities made(drawn);

    // The symbol always comes from the component library of the mode,
    // whatever library the component names.
    libraryName = context.componentLibrary;
    OdDbObjectId blockId;
    OdResult copied = KpBlock::createBlockFromDwg(blockId, libraryName, blockName, 0, CString(""), db);
    if (copied != eOk) return copied;
    // A copy that reports success without a definition (the library drawn
    // into itself) inserts nothing; nothing is labelled then either, and
    // the row does not advance here.
    if (!blockId.isValid()) return 0;

    const double s = context.scaleRatio;
    OdGePoint3d annotation;
    {
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setPosition(insertion);
        reference->setBlockTableRecord(blockId);
        OdDbObjectId referenceId = settled->appendOdDbEntity(reference.get());
        if (referenceId.isNull()) return made.Abandon(eNotFound);
        made.Add(referenceId);

        OdDbObjectId definition;
        CString name;
        if (KpBlock::GetRefBlockName(definition, name, reference.get()) == eOk) {
            CString kind, number;
            KpStr::SplitStrInTwoPart(kind, number, name);
            OdDbObjectId layer;
            if (context.layers.BlockLayer(layer, kind, db) == 1) {
                if (!layer.isValid()) return made.Abandon(kLsNoStandardLayer);
                reference->setLayer(layer);
            }
        }
        reference->setScaleFactors(OdGeScale3d(s, s, 1.0));
        const bool horizontal = style.drawDirection != 0;
        if (!horizontal) reference->setRotation(kThreeQuarterTurn);

        OdGeExtents3d extents;
        reference->getGeomExtents(extents);
        const OdGePoint3d low = extents.minPoint(), high = extents.maxPoint();
        if (horizontal) {
            end = OdGePoint3d(insertion.x + (high.x - low.x), insertion.y, insertion.z);
            annotation = OdGePoint3d(insertion.x, insertion.y + kLabelOffset * s, insertion.z);
        } else {
            end = OdGePoint3d(insertion.x, insertion.y - (high.y - low.y), insertion.z);
            annotation = OdGePoint3d(insertion.x + kLabelOffset * s, (high.y + low.y) / 2.0, insertion.z);
        }
        odreCloseIt(0, db, settled.get(), reference.get());
    }

    OdDbObjectId labelId;
    int labelled = CreateLabelText(context, labelId, &style, annotation, settled.get(), db);
    if (labelled != 0) return made.Abandon(labelled);
    made.Add(labelId);
    return 0;
}

int LsDrawnCircuit::drawComponentRun(const LsDiagramContext& context, LsDrawnEntities& made,
                                     OdDbObjectIdArray& drawn, OdGePoint3d& p, double firstLead,
                                     const KpStLumqStyle& style, OdDbBlockTableRecord* owner, OdDbDatabase* db) const {
    for (INT_PTR i = 0; i < components.GetSize(); ++i) {
        const double lead = i == 0 ? firstLead : style.componentSpacing * context.scaleRatio;
        OdGePoint3d q = AdvanceAlongRow(p, lead, style);
        OdDbObjectId wire;
        int wired = DrawWireSegment(context, wire, p, q, style, owner, db);
        if (wired != 0) return wired;
        made.Add(wire);
        p = q;
        LsDrawnComponent component(components[i], phase);
        OdGePoint3d reached = p;
        int symbol = component.Draw(context, drawn, reached, style, p, owner, db);
        if (symbol != 0) return symbol;
        MoveAlongRowTo(p, reached, style);
    }
    return 0;
}

int LsDrawnCircuit::DrawIncoming(const LsDiagramContext& context, OdDbObjectIdArray& drawn, OdGePoint3d& end,
                                 const KpStLumqStyle& style, OdGePoint3d start, OdDbBlockTableRecord* owner,
                                 OdDbDatabase* db) {
    if (!db) return eNullDatabase;
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    if (settled.isNull()) return eNullObjectPointer;
    LsDrawnEntities made(drawn);
    const double s = context.scaleRatio;
    OdGePoint3d p = start;
    const int run = drawComponentRun(context, made, drawn, p, style.componentSpacing * s, style, settled.get(), db);
    if (run != 0) return made.Abandon(run);
    OdGePoint3d e = AdvanceAlongRow(p, style.inLeadLength * s, style);
    end.x = e.x;
    end.y = e.y;
    OdDbObjectId lead;
    int wired = DrawWireSegment(context, lead, p, e, style, settled.get(), db);
    if (wired != 0) return made.Abandon(wired);
    made.Add(lead);
    return 0;
}
