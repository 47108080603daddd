// Copying a run of circuits of a drawn diagram: every circuit from the
// first to the last selected one, copied as a block, dragged by its
// reference point and inserted between the two circuits whose slot points
// enclose the drop; the circuits after the insertion move on by the size of
// the block, and the bus, the ground line, the incoming circuit and the
// table grow with it. The copies keep the tags and the texts of the
// circuits they were made from. One body serves both directions
// (copyCircuits); where the run lands follows the direction's own rules.
#include "DbPolyline.h"
#include "KpEnt.h"
#include "diagram_edit_support.h"
#include "lightsys/common/drawing_support.h"
#include "lightsys/model/LsDiagramLayout.h"
#include "sds.h"

namespace {

const char kCopyCancelled[] = "\n取消复制回路!";
const char kBadSelection[] = "\n请正确选择回路!";

// Where a run of count circuits dropped at t goes on a vertical bus
// (direction 1), whose circuits run down from v0 to v1, the circuits after
// it making way: the offset that takes the copies there.
OdGeVector3d landingAlongY(LsDiagramLayout& layout, const OdGePoint2d& v0, const OdGePoint2d& v1,
                           const OdGePoint3d& t, int count, const OdDbObjectIdArray& placed) {
    const double s = layout.circuitSpacing, h = 0.5 * s;
    if (t.y >= v0.y - h) {
        ShiftEntities(LsCircuitsIn(layout, LsBox(v1.x - kLsUnbounded, v1.y, v0.x + kLsUnbounded, v0.y), placed),
                      -count * s, 0);
        return OdGeVector3d(v0.x - t.x, v0.y + h - count * s - t.y, 0.0);
    }
    if (t.y <= v1.y + h) return OdGeVector3d(v1.x - t.x, v1.y + h - count * s - t.y, 0.0);
    const int m = (int)((v0.y - h - t.y) / s);
    const double ym = v0.y - h - m * s;
    ShiftEntities(LsCircuitsIn(layout, LsBox(v1.x - kLsUnbounded, v1.y, v0.x + kLsUnbounded, ym - h), placed),
                  -count * s, 0);
    return OdGeVector3d(v0.x - t.x, ym - count * s - t.y, 0.0);
}

// The same on a horizontal bus (direction 0), whose circuits run right
// from v0 to v1.
OdGeVector3d landingAlongX(LsDiagramLayout& layout, const OdGePoint2d& v0, const OdGePoint2d& v1,
                           const OdGePoint3d& t, int count, const OdDbObjectIdArray& placed) {
    const double s = layout.circuitSpacing, h = 0.5 * s;
    const double low = (v0.y < v1.y ? v0.y : v1.y) - kLsUnbounded, high = (v0.y > v1.y ? v0.y : v1.y) + kLsUnbounded;
    if (t.x >= v1.x - h) return OdGeVector3d(v1.x + h - t.x, v1.y - t.y, 0.0);
    if (t.x <= v0.x + h) {
        ShiftEntities(LsCircuitsIn(layout, LsBox(v0.x, low, v1.x, high), placed), count * s, 1);
        return OdGeVector3d(v0.x + h - t.x, v0.y - t.y, 0.0);
    }
    const int m = (int)((t.x - v0.x - h) / s);
    const double xm = v0.x + h + m * s;
    OdDbObjectIdArray moving = LsCircuitsIn(layout, LsBox(xm + s, low, v1.x + s, high), placed);
    layout.DropTextsBefore(moving, OdGePoint3d(xm + s, v0.y, 0.0));
    ShiftEntities(moving, count * s, 1);
    return OdGeVector3d(xm + s - t.x, v0.y - t.y, 0.0);
}

// The copy along the bus of the direction (1 vertical, 0 horizontal): the
// run copied, dragged and dropped; the bus, the ground line and the table
// grown by the run, the incoming circuit moved by half of it (up a
// vertical bus, right along a horizontal one).
void copyCircuits(LsDiagramLayout& layout, int direction, const OdDbObjectIdArray& selected,
                  const OdDbObjectIdArray& middleLines) {
    const double h = 0.5 * layout.circuitSpacing;
    OdGePoint3d r, t;
    OdGePoint2d v0, v1;
    OdDbObjectIdArray block, dragged, placed;
    int count = 0;
    if (!layout.GatherCopyBlock(&r, &v0, &v1, block, &count, middleLines, selected, direction)) {
        sds_printf(kBadSelection);
        return;
    }
    CopyEntities(dragged, block);
    if (!KpEnt::JigMove(placed, &t, dragged, &r, 0, 0)) {
        KpEnt::DeleteEnt(dragged);
        sds_printf(kCopyCancelled);
        return;
    }
    layout.GrowMiddleLineBy(count, middleLines[0], direction);
    if (layout.groundLine == 1) layout.GrowGroundLineBy(count, direction);
    OdDbObjectIdArray incoming;
    layout.GetFrontCircuitIds(incoming, layout.diagramStamp, layout.diagramBoxNumber);
    if (direction == 1) ShiftEntities(incoming, -count * h, 0);
    else ShiftEntities(incoming, count * h, 1);
    if (layout.tableSwitch)
        for (int i = 0; i < count; ++i) layout.GrowTable(direction);

    const OdGeVector3d landing = direction == 1 ? landingAlongY(layout, v0, v1, t, count, placed)
                                                : landingAlongX(layout, v0, v1, t, count, placed);
    MoveEntities(placed, landing);
    KpEnt::DeleteEnt(dragged);
}

}  // namespace

int LsDiagramLayout::GatherCopyBlock(OdGePoint3d* reference, OdGePoint2d* start, OdGePoint2d* end,
                                     OdDbObjectIdArray& block, int* count, OdDbObjectIdArray middleLines,
                                     OdDbObjectIdArray selected, int direction) {
    const double s = circuitSpacing;
    // The bus first: without its ends there are no slots to gather by.
    OdDbPolylinePtr bus;
    if (!middleLines.isEmpty() && middleLines[0].isValid() && !middleLines[0].isErased())
        bus = OdDbPolyline::cast(middleLines[0].openObject().get());
    if (bus.isNull() || bus->numVerts() < 2) {
        sds_printf("\n请选择回路!");
        return 0;
    }
    bus->getPointAt(0, *start);
    bus->getPointAt(1, *end);
    bus.release();

    KeepSameDiagram(selected);
    OdGeExtents3d e1;
    if (selected.isEmpty() || KpEnt::GetEntExtents(e1, selected) != eOk) return 0;
    const OdGePoint3d &lo1 = e1.minPoint(), &hi1 = e1.maxPoint();

    // The wires of the selected circuits and of those between them.
    OdDbObjectIdArray wires;
    if (direction == 1)
        CollectCircuitEntities(wires, LsBox(lo1.x - kLsUnbounded, lo1.y - Margin(0.1), hi1.x + kLsUnbounded,
                                            hi1.y + Margin(0.1)));
    else
        CollectCircuitEntities(wires, LsBox(lo1.x - Margin(0.1), lo1.y - kLsUnbounded, hi1.x + Margin(0.1),
                                            hi1.y + kLsUnbounded));
    KeepPolylines(wires);
    OdGeExtents3d e2;
    if (wires.isEmpty() || KpEnt::GetEntExtents(e2, wires) != eOk) return 0;
    const OdGePoint3d &lo2 = e2.minPoint(), &hi2 = e2.maxPoint();

    // The run reaches from its first circuit's band to its last one's: on
    // the side of the circuit before, half a spacing as a band does, so
    // that the texts below the wire before it stay out.
    block.clear();
    if (direction == 1) {
        *count = (int)((hi2.y - lo2.y) / s + 1.0);
        *reference = lo2;
        CollectCircuitEntities(block, LsBox(lo2.x - kLsUnbounded, lo2.y - Margin(1.1), hi2.x + kLsUnbounded,
                                            hi2.y + 0.5 * s));
    } else {
        *count = (int)((hi2.x - lo2.x) / s + 1.0);
        *reference = OdGePoint3d(lo2.x, hi2.y, 0.0);
        CollectCircuitEntities(block, LsBox(lo2.x - Margin(1.1), lo2.y - kLsUnbounded, hi2.x + 0.5 * s,
                                            hi2.y + kLsUnbounded));
        DropTextsBefore(block, OdGePoint3d(lo2.x - Margin(1.1), lo2.y - kLsUnbounded, 0.0));
    }
    return 1;
}

void LsDiagramLayout::CopyCircuitsAlongY(OdDbObjectIdArray selected, OdDbObjectIdArray middleLines) {
    copyCircuits(*this, 1, selected, middleLines);
}

void LsDiagramLayout::CopyCircuitsAlongX(OdDbObjectIdArray selected, OdDbObjectIdArray middleLines) {
    copyCircuits(*this, 0, selected, middleLines);
}
