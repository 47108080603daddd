// The table of circuit data that a diagram of the list form (绘制方式 0)
// carries beside its rows: one table line (a column in a vertical diagram)
// per circuit, one column (a line) per data kind of the table style, the
// grid and the cell texts, each entity tagged at once.
#include "diagram_tables.h"

#include "DbLine.h"
#include "diagram_entities.h"
#include "diagram_labels.h"
#include "lightsys/common/diagram_xdata.h"
#include "lightsys/design/LsDiagramContext.h"
#include "lightsys/design/LsDrawnBox.h"
#include "styledesk/records/KpStLumqStyle.h"

namespace {

// The size of data kind j; a kind past the sizes the style lists takes none.
double sizeOf(const LsTableStyle& table, INT_PTR j) {
    // The kinds and their sizes are two separate lists, so j can run past the sizes; the test
    // keeps the read inside the array. With three kinds and two sizes the third column is 0 wide
    // and its two border lines fall on each other.
    return j < table.rowHeights.GetSize() ? table.rowHeights[j] : 0.0;
}

// The sizes of the kinds before kind j.
double sizesBefore(const LsTableStyle& table, INT_PTR j) {
    // Kind j itself is left out, so j may equal the number of kinds: sizes 8, 10 and 12 give 0, 8,
    // 18 and 30 for j = 0 to 3, the last being the closing line of the grid.
    double sum = 0.0;
    for (INT_PTR k = 0; k < j; ++k) sum += sizeOf(table, k);
    return sum;
}

double allSizes(const LsTableStyle& table) {
    // With no more sizes than kinds this equals sizesBefore at the number of kinds, which makes
    // the separators end exactly on the closing line.
    double sum = 0.0;
    for (INT_PTR k = 0; k < table.rowHeights.GetSize(); ++k) sum += table.rowHeights[k];
    return sum;
}

// One grid line on the table line layer, appended to the owner and tagged.
// 0, or 95 (nothing made) when the layer cannot be had.
int gridLine(const LsDiagramContext& context, OdDbObjectIdArray& ids, const OdGePoint3d& from, const OdGePoint3d& to,
             bool show, const char* type, const LsDrawnBox& box, OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    // The layer is looked up before the line exists, so a refusal here leaves the drawing and ids
    // unchanged.
    OdDbObjectId layer = context.layers.Layer(db, kLsTableLineLayer);
    if (!layer.isValid()) return kLsNoStandardLayer;
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    line->setLayer(layer);
    // The line gets its points and layer before it is committed; the tag comes after, because it
    // is written through the id that the commit returns.
    OdDbObjectId id = LsCommitEntity(owner, line.get(), show);
    if (id.isNull()) return eNullObjectPointer;
    ids.append(id);
    TagDiagramEntity(id, box.creationStamp, type, box.boxNumber);
    return 0;
}

}  // namespace

CString TableCellText(const CString& kind, const LsCircuit& circuit) {
    if (kind == "回路编号") return circuit.number;
    if (kind == "线路型号") return circuit.wireType;
    if (kind == "线路规格") return circuit.wireSize;
    if (kind == "管槽材料") return LatinLetters(circuit.conduitMaterial);
    if (kind == "管槽规格") return circuit.conduitSize;
    if (kind == "敷设") return LatinLetters(circuit.laying);
    if (kind == "相序") return circuit.phase;
    // The test keeps a circuit without a load from showing a bare "kW".
    if (kind == "回路负荷") return circuit.load.IsEmpty() ? CString() : LoadKilowatts(circuit.load) + "kW";
    if (kind == "需用系数") return circuit.demandFactor;
    if (kind == "用途") return circuit.use;
    // Find gives the position of the match, which is 0 when the word starts with "cos", and -1
    // when there is none; hence the comparison with 0 rather than a plain truth test.
    if (kind.Find("cos") >= 0) return circuit.cosPhi;
    return CString();
}

// The corner is the top left of the grid: circuits advance along +X, kinds along -Y. At scale 1,
// with three circuits 10 apart and sizes 8 and 10, the lines between kinds lie at y = 0, -8 and
// -18 and run from x = 0 to 30; the separators stand at x = 0, 10, 20 and 30 and reach down to
// -18.
int LsDrawnBox::DrawVerticalTableGrid(const LsDiagramContext& context, OdDbObjectIdArray& ids, OdGePoint3d corner,
                                      const KpStLumqStyle& style, OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    if (settled.isNull()) return eNullObjectPointer;
    const double s = context.scaleRatio;
    const LsTableStyle& table = context.tableStyle;
    const INT_PTR n = circuits.GetSize(), t = table.rowContents.GetSize();
    const double d = style.circuitSpacing * s, total = allSizes(table) * s;
    // The loop includes t, since t kinds need t + 1 lines; the separators below likewise run to n.
    for (INT_PTR j = 0; j <= t; ++j) {
        const double y = corner.y - sizesBefore(table, j) * s;
        int result = gridLine(context, ids, OdGePoint3d(corner.x, y, corner.z),
                              OdGePoint3d(corner.x + n * d, y, corner.z), true, kLsTypeTable, *this, settled.get(), db);
        // The first failure ends the grid. Lines already made stay in the drawing and in ids, so
        // the caller can still register them; drawInto does so and ignores the result.
        if (result != 0) return result;
    }
    for (INT_PTR i = 0; i <= n; ++i) {
        const double x = corner.x + i * d;
        int result = gridLine(context, ids, OdGePoint3d(x, corner.y, corner.z),
                              OdGePoint3d(x, corner.y - total, corner.z), false, kLsTypeTableSeparator, *this,
                              settled.get(), db);
        if (result != 0) return result;
    }
    return 0;
}

// The vertical grid with its axes exchanged: circuits advance along -Y and kinds along +X from the
// top left corner.
int LsDrawnBox::DrawHorizontalTableGrid(const LsDiagramContext& context, OdDbObjectIdArray& ids,
                                        OdGePoint3d corner, const KpStLumqStyle& style, OdDbBlockTableRecord* owner,
                                        OdDbDatabase* db) {
    // The lines go to the owner like every other entity of the diagram: a
    // scheme's picture drawn into its library block keeps its table.
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    if (settled.isNull()) return eNullObjectPointer;
    const double s = context.scaleRatio;
    const LsTableStyle& table = context.tableStyle;
    const INT_PTR n = circuits.GetSize(), t = table.rowContents.GetSize();
    const double d = style.circuitSpacing * s, total = allSizes(table) * s;
    for (INT_PTR i = 0; i <= n; ++i) {
        // The lines lie at whole spacings from the corner. drawInto passes the bus end's y as the
        // corner and starts its rows half a spacing in, so a row meets the middle of its table
        // line: at spacing 10, row 0 at -5 lies between the lines at 0 and -10.
        const double y = corner.y - i * d;
        int result = gridLine(context, ids, OdGePoint3d(corner.x, y, corner.z),
                              OdGePoint3d(corner.x + total, y, corner.z), true, kLsTypeTable, *this, settled.get(), db);
        if (result != 0) return result;
    }
    for (INT_PTR j = 0; j <= t; ++j) {
        const double x = corner.x + sizesBefore(table, j) * s;
        int result = gridLine(context, ids, OdGePoint3d(x, corner.y, corner.z),
                              OdGePoint3d(x, corner.y - n * d, corner.z), true, kLsTypeTableSeparator, *this,
                              settled.get(), db);
        if (result != 0) return result;
    }
    return 0;
}

// Unlike the grids, which take their top left corner, this takes the end of the last circuit's row
// and works back from there. The gap is added here, while drawInto has already added it to the
// corner it gives the grid; both must use the same componentSpacing or the texts leave their
// cells.
int LsDrawnBox::DrawTableTexts(const LsDiagramContext& context, OdDbObjectIdArray& ids, OdGePoint3d point,
                               const KpStLumqStyle& style, OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    OdDbBlockTableRecordPtr settled = LsSettleOwner(owner, db);
    if (settled.isNull()) return eNullObjectPointer;
    const double s = context.scaleRatio;
    const LsTableStyle& table = context.tableStyle;
    const INT_PTR n = circuits.GetSize(), t = table.rowContents.GetSize();
    const double d = style.circuitSpacing * s, gap = style.componentSpacing * s;
    const bool horizontal = style.drawDirection != 0;
    int first = 0;
    for (INT_PTR i = 0; i < n; ++i) {
        // Steps back from the last circuit, whose row end is the point itself. Of three circuits,
        // circuit 0 has r = 2 and lies two spacings above the point in a horizontal diagram, or
        // two to its left in a vertical one.
        const INT_PTR r = n - 1 - i;
        for (INT_PTR j = 0; j < t; ++j) {
            // The middle of the kind's column: with sizes 8 and 10 at scale 1, kind 1 is centred
            // at 8 + 5 = 13.
            const double across = sizesBefore(table, j) * s + sizeOf(table, j) * s / 2.0;
            const OdGePoint3d centre = horizontal ? OdGePoint3d(point.x + gap + across, point.y + r * d, point.z)
                                                  : OdGePoint3d(point.x - r * d, point.y - gap - across, point.z);
            OdDbObjectId id;
            int result = CreateTableText(context, id, TableCellText(table.rowContents[j], circuits[i]), &style, centre,
                                         settled.get(), db);
            // A failed cell does not stop the others; the first non-zero result is kept and
            // returned after the whole table has been tried.
            if (first == 0) first = result;
            // A zero result with a null id is passed over as well, so ids receives no null entry
            // and nothing is tagged without an entity.
            if (result != 0 || id.isNull()) continue;
            ids.append(id);
            TagDiagramEntity(id, creationStamp, kLsTypeTableText, boxNumber);
        }
    }
    return first;
}
