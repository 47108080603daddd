// The layout engine: one distribution box as its system diagram. It decides
// where the parts go - the incoming row from the base point, the bus at its
// end, the ground line beside the bus, the rows along it half a spacing in
// from its ends, the frame, the summary texts above the incoming row and the
// table beside the rows - and tags what is drawn; the parts themselves are
// drawn by the row, symbol, text and table routines.
//
// A horizontal diagram (绘制方向 non-zero) has its rows running towards +X
// from a vertical bus; a vertical one its rows running towards -Y from a
// horizontal bus.
//
// It reads what it draws from its arguments alone: the box, its style and
// the drawing's context (LsDiagramContext.h).
#include <algorithm>
#include <cstdlib>

#include "DbBlockReference.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpStLayerParam.h"
#include "KpStr.h"
#include "KpXData.h"
#include "LsDrawnCircuit.h"
#include "diagram_entities.h"
#include "diagram_texts.h"
#include "lightsys/common/diagram_xdata.h"
#include "lightsys/design/LsDrawnBox.h"
#include "lightsys/design/box_record_xdata.h"
#include "lightsys/model/electrical_calc.h"
#include "styledesk/records/KpStLumqStyle.h"

namespace {

// A bus of a layer standard without a record for the bus layer.
const double kUnrecordedBusWidth = 0.7;

CString lengthText(double value) {
    CString text;
    text.Format("%8f", value);
    return text;
}

const char* flagText(int value) { return value ? "1" : "0"; }

// The bus's keys beyond the diagram tags: the scheme name, the record of
// the box drawn, and the layout values the plan tools' editing reads back.
void writeBusRecord(const OdDbObjectId& bus, const LsDrawnBox& box, const KpStLumqStyle& style,
                    const CString& relativeLibPath) {
    KpXData::SetEntXData(bus, "系统模型名称", box.schemeName);
    WriteBoxXData(bus, box, relativeLibPath);
    CStringArray keys, values;
    keys.Add("回路间距"), values.Add(lengthText(style.circuitSpacing));
    keys.Add("元件间距"), values.Add(lengthText(style.componentSpacing));
    keys.Add("进线长"), values.Add(lengthText(style.inLeadLength));
    keys.Add("出线长"), values.Add(lengthText(style.outLeadLength));
    keys.Add("绘制接地线"), values.Add(flagText(style.drawGroundLine));
    keys.Add("绘制方向"), values.Add(flagText(style.drawDirection));
    keys.Add("绘制方式"), values.Add(flagText(style.drawMode));
    WriteXDataTexts(bus, keys, values);
}

// Each entity of a row: its texts 回路文字, the rest 回路.
void tagRow(const OdDbObjectIdArray& ids, const LsDrawnBox& box) {
    for (const OdDbObjectId& id : ids) {
        const bool isText = id.objectClass() && id.objectClass()->isDerivedFrom(OdDbText::desc());
        TagDiagramEntity(id, box.creationStamp, isText ? kLsTypeCircuitText : kLsTypeCircuit, box.boxNumber);
    }
}

// How far right a row's component symbols reach with their labels: each
// symbol is followed in the row's list by the label written above it, which
// is often wider than the symbol ("DZ47LE-63-1P/16A 30mA" over a breaker).
double componentsRightEdge(const OdDbObjectIdArray& ids, double rightEdge) {
    bool afterSymbol = false;
    for (const OdDbObjectId& id : ids) {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        if (entity.isNull()) continue;
        const bool symbol = entity->isKindOf(OdDbBlockReference::desc());
        const bool label = afterSymbol && entity->isKindOf(OdDbText::desc());
        afterSymbol = symbol;
        OdGeExtents3d box;
        if ((symbol || label) && entity->getGeomExtents(box) == eOk && box.maxPoint().x > rightEdge)
            rightEdge = box.maxPoint().x;
    }
    return rightEdge;
}

}  // namespace

LsDrawnDiagram LsDrawnBox::DrawDiagram(const LsDiagramContext& context, const KpStLumqStyle& style, OdGePoint3d base,
                                       OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    LsDrawnDiagram diagram;
    diagram.result = drawInto(diagram, context, style, base, owner, db);
    return diagram;
}

int LsDrawnBox::drawInto(LsDrawnDiagram& diagram, const LsDiagramContext& context, const KpStLumqStyle& style,
                         OdGePoint3d base, OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    // The label estimate of a vertical diagram reads the first circuit, and
    // a diagram without circuits is no diagram: nothing is drawn.
    const INT_PTR n = circuits.GetSize();
    if (n == 0) return eInvalidInput;
    if (!db) return eNullDatabase;
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    if (settled.isNull()) return eNullObjectPointer;
    LsDrawnEntities made(diagram.ids);
    const double s = context.scaleRatio;
    const double spacing = style.circuitSpacing * s;
    const double height = style.labelHeight, factor = style.labelWidthFactor;
    const bool horizontal = style.drawDirection != 0;

    // The incoming row.
    OdGePoint3d a;
    {
        LsDrawnCircuit incoming(mainCircuit);
        OdDbObjectIdArray rowIds;
        int result = incoming.DrawIncoming(context, rowIds, a, style, base, settled.get(), db);
        if (result != 0) return result;
        TagDiagramEntities(rowIds, creationStamp, kLsTypeIncoming, boxNumber);
        for (const OdDbObjectId& id : rowIds) made.Add(id);
    }

    // The bus ends and the frame's corners.
    OdGePoint3d p1, p2, frameCorner;
    double frameEdge;
    if (horizontal) {
        p1 = OdGePoint3d(a.x, a.y + n * spacing / 2.0, 0);
        p2 = OdGePoint3d(a.x, a.y - n * spacing / 2.0, 0);
        frameCorner = OdGePoint3d(base.x + 1.5 * s, p1.y + 2.0 * s, 0);
        frameEdge = p2.y - 2.0 * s;
    } else {
        p1 = OdGePoint3d(a.x - n * spacing / 2.0, a.y, 0);
        p2 = OdGePoint3d(a.x + n * spacing / 2.0, a.y, 0);
        frameCorner = OdGePoint3d(p1.x - 2.0 * s, base.y - 2.0 * s, 0);
        frameEdge = p2.x + 2.0 * s;
    }
    OdGePoint3d rowEnd = p2;

    if (style.drawGroundLine) {
        OdDbLinePtr ground = OdDbLine::createObject();
        if (horizontal) {
            ground->setStartPoint(OdGePoint3d(p1.x + s, p1.y, 0));
            ground->setEndPoint(OdGePoint3d(p2.x + s, p2.y, 0));
        } else {
            ground->setStartPoint(OdGePoint3d(p1.x, p1.y - s, 0));
            ground->setEndPoint(OdGePoint3d(p2.x, p2.y - s, 0));
        }
        OdDbObjectId layer = context.layers.Layer(db, kLsGroundLayer);
        if (!layer.isValid()) return made.Abandon(kLsNoStandardLayer);
        ground->setLayer(layer);
        OdDbObjectId id = LsCommitEntity(settled.get(), ground.get(), true);
        made.Add(id);
        TagDiagramEntity(id, creationStamp, kLsTypeGroundLine, boxNumber);
    }

    {
        OdDbPolylinePtr bus = OdDbPolyline::createObject();
        bus->addVertexAt(0, OdGePoint2d(p1.x, p1.y), 0.0, -1.0, -1.0);
        bus->addVertexAt(1, OdGePoint2d(p2.x, p2.y), 0.0, -1.0, -1.0);
        OdDbObjectId layer = context.layers.Layer(db, kLsBusLayer);
        if (!layer.isNull()) {
            bus->setLayer(layer);
            KpStLayerParam record;
            if (context.layers.Record(record, kLsBusLayer) == 1) bus->setConstantWidth(record.LineWeight * 0.01 * s);
        } else {
            bus->setColorIndex((OdUInt16)style.wireColor);
            bus->setConstantWidth(kUnrecordedBusWidth * s);
        }
        OdDbObjectId id = LsCommitEntity(settled.get(), bus.get(), true);
        made.Add(id);
        TagDiagramEntity(id, creationStamp, kLsTypeBus, boxNumber);
        writeBusRecord(id, *this, style, context.relativeLibPath);
    }

    // The circuit text column: the widest estimated label of a horizontal
    // diagram, the height of the first circuit's label column of a
    // vertical one.
    double labelEstimate = 0.0;
    if (horizontal) {
        if (style.drawMode) {
            for (INT_PTR i = 0; i < n; ++i) {
                const double width = circuits[i].GetLabelText(&style, context.systemMode).GetLength() * factor * height;
                if (width > labelEstimate) labelEstimate = width;
            }
        }
    } else {
        CStringArray parts;
        const int c = KpStr::SplitStrBySymbol(parts, circuits[0].GetLabelText(&style, context.systemMode), "#");
        if (c > 0) labelEstimate = (c + 0.5 * (c - 1)) * height;
    }
    diagram.circuitTextColumn = labelEstimate * s;
    diagram.columnLaidOut = true;

    double componentsRight = p1.x;
    for (INT_PTR i = 0; i < n; ++i) {
        const OdGePoint3d start = horizontal ? OdGePoint3d(p1.x, p1.y - (i + 0.5) * spacing, 0)
                                             : OdGePoint3d(p1.x + (i + 0.5) * spacing, p1.y, 0);
        LsDrawnCircuit row(circuits[i]);
        OdDbObjectIdArray rowIds;
        int result = row.DrawRow(context, diagram.circuitTextColumn, rowIds, rowEnd, style, start, settled.get(), db);
        if (result != 0) return made.Abandon(result);
        tagRow(rowIds, *this);
        for (const OdDbObjectId& id : rowIds) made.Add(id);
        componentsRight = componentsRightEdge(rowIds, componentsRight);
    }

    {
        // The frame holds the box's components: four units past the last
        // symbol of the rows, and past the widest label above a symbol too,
        // which would otherwise stand across the frame's edge.
        const double right = std::max(rowEnd.x - labelEstimate * s + 6.0 * s, componentsRight + 2.0 * s);
        const OdGePoint3d opposite = horizontal ? OdGePoint3d(right, frameEdge, 0)
                                                : OdGePoint3d(frameEdge, rowEnd.y + labelEstimate * s, 0);
        OdDbObjectId frame;
        int result = DrawDiagramFrame(context, frame, &style, frameCorner, opposite, settled.get(), db);
        if (result != 1) return made.Abandon(result);
        made.Add(frame);
    }

    // The summary texts above the incoming row (left of the bus's start in
    // a vertical diagram); they carry no diagram XData.
    OdGePoint3d t;
    if (horizontal)
        t = OdGePoint3d(base.x + (style.drawFrame ? 5.0 * s : 0.0), a.y + (8.0 * height + 5.6) * s, 0);
    else
        t = OdGePoint3d(a.x - 16.0 * factor * height * s, base.y - height * s - (style.drawFrame ? 5.0 * s : 0.0),
                        0);
    const double step = 1.8 * height * s;
    auto annotate = [&](const CString& text, const OdGePoint3d& at) {
        OdDbObjectId id;
        int result = CreateAnnotationText(context, id, text, &style, at, settled.get(), db);
        made.Add(id);
        return result;
    };
    if (style.labelLoadMark) {
        CString pe;
        pe.Format("Pe = %.2fkW", NumberOf(load) * 0.001);
        const double shift = 0.5 * (pe.GetLength() - load.GetLength()) * factor * height * s;
        int result = annotate(boxNumber, OdGePoint3d(t.x + shift, t.y, 0));
        if (result != 0) return made.Abandon(result);
        t.y -= step;
        result = annotate(pe, t);
        if (result != 0) return made.Abandon(result);
        OdDbObjectId layer = context.layers.Layer(db, kLsLabelLayer);
        if (!layer.isValid()) return made.Abandon(kLsNoStandardLayer);
        OdDbLinePtr bar = OdDbLine::createObject();
        bar->setStartPoint(OdGePoint3d(t.x - s, t.y + 2.5 * s, 0));
        bar->setEndPoint(OdGePoint3d(t.x - s + pe.GetLength() * factor * height * s, t.y + 2.5 * s, 0));
        bar->setLayer(layer);
        made.Add(LsCommitEntity(settled.get(), bar.get(), true));
    } else {
        int result = annotate(boxNumber, t);
        if (result != 0) return made.Abandon(result);
        t.y -= step;
        CString cosText = averageCos.IsEmpty() ? CString("CosΦ = 0.8") : CString("CosΦ = ") + averageCos;
        result = annotate(cosText, t);
        if (result != 0) return made.Abandon(result);
        double power = 0.0, current = 0.0;
        CalcBoxPowerAndCurrent(power, current, circuits, context.demandFactors);
        t.y -= step;
        CString pjs;
        pjs.Format("Pjs = %.2fkW", power * 0.001);
        result = annotate(pjs, t);
        if (result != 0) return made.Abandon(result);
        t.y -= step;
        CString ijs;
        ijs.Format("Ijs = %.1fA", current);
        result = annotate(ijs, t);
        if (result != 0) return made.Abandon(result);
    }

    // The table of the list form. Its failures leave cells or lines out;
    // they do not undo the diagram.
    if (!style.drawMode && context.tableStyle.rowContents.GetSize() > 0) {
        const double gap = style.componentSpacing * s;
        OdDbObjectIdArray tableIds;
        if (horizontal)
            DrawHorizontalTableGrid(context, tableIds, OdGePoint3d(rowEnd.x + gap, p1.y, 0), style, settled.get(), db);
        else
            DrawVerticalTableGrid(context, tableIds, OdGePoint3d(p1.x, rowEnd.y - gap, 0), style, settled.get(), db);
        DrawTableTexts(context, tableIds, OdGePoint3d(rowEnd.x, rowEnd.y, 0), style, settled.get(), db);
        for (const OdDbObjectId& id : tableIds) made.Add(id);
    }
    return 0;
}
