// The outgoing rows of a system diagram, one per circuit of the box, with
// their circuit label, load label and use text. The layout engine places
// the rows along the bus and tags what they draw.
#include <cstdlib>

#include "DbLine.h"
#include "DbText.h"
#include "KpStr.h"
#include "KpText.h"
#include "LsDrawnCircuit.h"
#include "LsDrawnComponent.h"
#include "diagram_entities.h"
#include "diagram_symbols.h"
#include "diagram_texts.h"
#include "lightsys/design/LsDiagramContext.h"
#include "lightsys/model/LsSystemMode.h"
#include "lightsys/model/electrical_calc.h"
#include "styledesk/records/KpStLumqStyle.h"

namespace {

// The estimated width of a text: its GBK bytes x height x width factor.
double textWidth(const CString& text, double height, double widthFactor) {
    return text.GetLength() * height * widthFactor;
}

}  // namespace

int LsDrawnCircuit::DrawRow(const LsDiagramContext& context, double textColumn, OdDbObjectIdArray& drawn,
                            OdGePoint3d& end, const KpStLumqStyle& style, OdGePoint3d start,
                            OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    if (!db) return eNullDatabase;
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    if (settled.isNull()) return eNullObjectPointer;
    LsDrawnEntities made(drawn);
    const double s = context.scaleRatio;
    const double column = textColumn;
    const bool horizontal = style.drawDirection != 0;
    OdGePoint3d p = start;

    const int run = drawComponentRun(context, made, drawn, p, style.outLeadLength * s, style, settled.get(), db);
    if (run != 0) return made.Abandon(run);

    double labelExtent = 0.0;
    if (style.drawMode) {
        const double h = (style.labelHeight + 1.5) * s;
        if (horizontal) {
            OdDbObjectId label;
            if (CreateLabelText(context, label, &style, OdGePoint3d(p.x + h, p.y + h, 0), settled.get(), db) == 0) {
                // Right-aligned on the column, so that the labels of all
                // rows end at one line whatever their length.
                OdDbTextPtr text = OdDbText::cast(label.openObject(OdDb::kForWrite).get());
                if (!text.isNull()) {
                    text->setHorizontalMode(OdDb::kTextRight);
                    text->setAlignmentPoint(OdGePoint3d(p.x + h + column - 6.0 * s, p.y + h, 0));
                    text->adjustAlignment(db);
                }
                made.Add(label);
            }
        } else {
            const unsigned int before = drawn.length();
            DrawLabelColumn(context, drawn, style, OdGePoint3d(p.x + h, p.y - h, 0), settled.get(), db);
            const int lines = (int)(drawn.length() - before);
            labelExtent = (lines * style.labelHeight + 0.5 * (lines - 1)) * s;
        }
    }

    double tail = style.outLeadLength * s;
    if (style.drawMode) {
        if (horizontal) tail = column - 2.0 * s;
        else tail = (labelExtent >= column ? labelExtent : column - 6.0 * s) + 10.0 * s;
    }
    OdGePoint3d e = AdvanceAlongRow(p, tail, style);
    end.x = e.x;
    end.y = e.y;
    OdDbObjectId wire;
    int result = DrawWireSegment(context, wire, p, e, style, settled.get(), db);
    if (result != 0) return made.Abandon(result);
    made.Add(wire);

    if (style.drawMode) {
        OdGePoint3d t = e;
        if (style.labelLoadMark) {
            OdGePoint3d after = t;
            result = DrawLoadLabel(context, drawn, after, style, t, settled.get(), db);
            t = after;
        }
        if (style.labelUse) {
            OdDbObjectId use;
            if (CreateUseText(context, use, &style, t, settled.get(), db) == 0) made.Add(use);
        }
    }

    OdDbObjectId ground;
    if (DrawGroundLine(context, ground, &style, start, e, settled.get(), db) == 1) made.Add(ground);
    if (result != 0) return made.Abandon(result);
    return 0;
}

int LsDrawnCircuit::DrawLoadLabel(const LsDiagramContext& context, OdDbObjectIdArray& drawn, OdGePoint3d& end,
                                  const KpStLumqStyle& style, OdGePoint3d q, OdDbBlockTableRecord* owner,
                                  OdDbDatabase* db) {
    OdDbObjectId layer = context.layers.Layer(db, kLsLabelLayer);
    if (!layer.isValid()) return kLsNoStandardLayer;
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    if (settled.isNull()) return eNullObjectPointer;
    LsDrawnEntities made(drawn);
    const double s = context.scaleRatio;
    const double height = style.labelHeight, factor = style.labelWidthFactor;

    CString upper = number;
    if (context.systemMode == kLsPowerMode) {
        CString text, digits;
        upper = KpStr::SplitStrInTwoPart(text, digits, use) ? digits : use;
    }
    CString lower;
    const double kilowatts = NumberOf(load) * 0.001;
    if (kilowatts == 0.0) {
        upper = "备用";
        lower = "-";
    } else {
        lower.Format("%.2fkW", kilowatts);
    }
    const double upperWidth = textWidth(upper, height, factor) * s;
    const double lowerWidth = textWidth(lower, height, factor) * s;
    const double widest = upperWidth > lowerWidth ? upperWidth : lowerWidth;

    OdGePoint3d upperAt, lowerAt, barFrom, barTo;
    OdDb::TextHorzMode mode;
    if (style.drawDirection != 0) {
        mode = OdDb::kTextLeft;
        upperAt = OdGePoint3d(q.x + 6.0 * s + (widest - upperWidth + s) / 2.0, q.y + 2.0 * s, q.z);
        lowerAt = OdGePoint3d(q.x + 5.5 * s + (widest - lowerWidth + s) / 2.0, q.y - 2.0 * s, q.z);
        barFrom = OdGePoint3d(q.x + 5.5 * s, q.y, 0);
        barTo = OdGePoint3d(q.x + 5.5 * s + widest, q.y, 0);
        end = OdGePoint3d(q.x + 8.5 * s + widest, q.y, 0);
    } else {
        mode = OdDb::kTextMid;
        upperAt = OdGePoint3d(q.x, q.y - 5.0 * s, q.z);
        const double barY = q.y - 5.0 * s - height * s;
        barFrom = OdGePoint3d(q.x - (widest + s) / 2.0, barY, 0);
        barTo = OdGePoint3d(q.x - (widest + s) / 2.0 + widest, barY, 0);
        lowerAt = OdGePoint3d(q.x, q.y - 5.0 * s - 2.0 * height * s, q.z);
        end = OdGePoint3d(q.x, q.y - 8.0 * s - 2.0 * height * s, 0);
    }

    // A circuit without a number (or, in power mode, without a use) has no
    // upper text: that is a label with one text less, not a failure.
    OdDbObjectId upperId, lowerId;
    if (!upper.IsEmpty()) {
        KpText::CreateText(upperId, upper, upperAt, nullptr, height * s, factor, settled.get(), mode,
                           OdDb::kTextVertMid, layer, OdDbObjectId());
        made.Add(upperId);
    }
    int result = KpText::CreateText(lowerId, lower, lowerAt, nullptr, height * s, factor, settled.get(), mode,
                                    OdDb::kTextVertMid, layer, OdDbObjectId());
    made.Add(lowerId);
    OdDbTextPtr upperText = OdDbText::cast(upperId.openObject(OdDb::kForWrite).get());
    OdDbTextPtr lowerText = OdDbText::cast(lowerId.openObject(OdDb::kForWrite).get());
    if ((!upper.IsEmpty() && upperText.isNull()) || lowerText.isNull()) return made.Abandon(eNotFound);

    const OdUInt16 colour = (OdUInt16)style.labelColor;
    if (!upperText.isNull()) upperText->setColorIndex(colour);
    lowerText->setColorIndex(colour);
    OdDbLinePtr bar = OdDbLine::createObject();
    bar->setStartPoint(barFrom);
    bar->setEndPoint(barTo);
    bar->setColorIndex(colour);
    made.Add(LsCommitEntity(settled.get(), bar.get(), true));
    return result;
}

int LsDrawnCircuit::DrawLabelColumn(const LsDiagramContext& context, OdDbObjectIdArray& drawn,
                                    const KpStLumqStyle& style, OdGePoint3d point, OdDbBlockTableRecord* owner,
                                    OdDbDatabase* db) {
    if (style.labelLayer.IsEmpty()) return kLsNoStandardLayer;
    CStringArray lines;
    KpStr::SplitStrBySymbol(lines, GetLabelText(&style, context.systemMode), "#");
    OdDbObjectId layer = context.layers.Layer(db, kLsLabelLayer);
    if (!layer.isValid()) return kLsNoStandardLayer;
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    if (settled.isNull()) return eNullObjectPointer;
    LsDrawnEntities made(drawn);
    const double s = context.scaleRatio;
    int result = kLsNoStandardLayer;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        if (lines[i].IsEmpty()) continue;
        const OdGePoint3d at(point.x, point.y - i * (style.labelHeight + 1.5) * s, point.z);
        OdDbObjectId id;
        result = KpText::CreateText(id, lines[i], at, nullptr, style.labelHeight * s, style.labelWidthFactor,
                                    settled.get(), OdDb::kTextLeft, OdDb::kTextVertMid, layer, OdDbObjectId());
        if (!id.isValid()) return made.Abandon(eNotFound);
        made.Add(id);
    }
    return result;
}
