// Moving one circuit of a drawn diagram: the engineer drags it by its slot
// point; it lands between the two circuits whose slot points enclose the
// drop, and the circuits between its old and its new place move one slot
// towards the place it left. A drop within one spacing of its own place
// changes nothing. The bus, the ground line, the incoming circuit and the
// table keep their size and place.
//
// One body serves both directions (moveCircuit); where the circuit lands
// and which circuits make way follow the direction's own rules
// (landingAlongY for a vertical bus, landingAlongX for a horizontal one).
#include "KpEnt.h"
#include "diagram_edit_support.h"
#include "lightsys/common/drawing_support.h"
#include "lightsys/model/LsDiagramLayout.h"
#include "sds.h"

namespace {

const char kMoveCancelled[] = "\n取消移动回路!";

// The circuits of a vertical bus (direction 1) run down from v0 to v1. The
// offset that takes the dragged copy from the drop t to its slot, the
// circuits between making way; false for a drop within one spacing of the
// circuit's own slot r.
bool landingAlongY(LsDiagramLayout& layout, const OdGePoint2d& r, const OdGePoint2d& v0, const OdGePoint2d& v1,
                   const OdGePoint3d& t, const OdDbObjectIdArray& placed, OdGeVector3d& landing) {
    const double s = layout.circuitSpacing, h = 0.5 * s;
    if (t.y >= v0.y - h) {
        // Above the first circuit: it becomes circuit 1.
        ShiftEntities(LsCircuitsIn(layout, LsBox(r.x - layout.Margin(1.0), r.y + s / 3.0, r.x + kLsUnbounded, t.y + s),
                                   placed),
                      -s, 0);
        landing = OdGeVector3d(v0.x - t.x, v0.y - h - t.y, 0.0);
    } else if (t.y <= v1.y + h) {
        // Below the last: it becomes the last.
        ShiftEntities(
            LsCircuitsIn(layout, LsBox(r.x - layout.Margin(1.0), t.y - s, r.x + kLsUnbounded, r.y - h), placed), s,
            0);
        landing = OdGeVector3d(v1.x - t.x, v1.y + h - t.y, 0.0);
    } else if (t.y > r.y - s && t.y < r.y + s) {
        return false;
    } else if (t.y > r.y) {
        const int m = (int)((v0.y - h - t.y) / s) + 1;
        const double ym = v0.y - h - m * s;
        ShiftEntities(LsCircuitsIn(layout,
                                   LsBox(r.x - layout.Margin(0.1), r.y + 2.0 * s / 3.0, r.x + kLsUnbounded, ym + h),
                                   placed),
                      -s, 0);
        landing = OdGeVector3d(r.x - t.x, ym - t.y, 0.0);
    } else {
        const int m = (int)((v0.y - h - t.y) / s);
        const double ym = v0.y - h - m * s;
        // Down to where a band reaches below a wire, so that the texts
        // under the landing slot's wire move with it.
        ShiftEntities(LsCircuitsIn(layout,
                                   LsBox(r.x - layout.Margin(0.1), ym - layout.Margin(1.1), r.x + kLsUnbounded, r.y - h),
                                   placed),
                      s, 0);
        landing = OdGeVector3d(r.x - t.x, ym - t.y, 0.0);
    }
    return true;
}

// The same for the circuits of a horizontal bus (direction 0), which run
// right from v0 to v1.
bool landingAlongX(LsDiagramLayout& layout, const OdGePoint2d& r, const OdGePoint2d& v0, const OdGePoint2d& v1,
                   const OdGePoint3d& t, const OdDbObjectIdArray& placed, OdGeVector3d& landing) {
    const double s = layout.circuitSpacing, h = 0.5 * s;
    const double low = r.y - kLsUnbounded, high = r.y + kLsUnbounded;
    if (t.x >= v1.x - h) {
        ShiftEntities(LsCircuitsIn(layout, LsBox(r.x + s - layout.Margin(0.1), low, t.x + h, t.y + kLsUnbounded), placed),
                      -s, 1);
        landing = OdGeVector3d(v1.x - h - t.x, v1.y - t.y, 0.0);
    } else if (t.x <= v0.x + h) {
        ShiftEntities(LsCircuitsIn(layout, LsBox(t.x - h, low, r.x - h, high), placed), s, 1);
        landing = OdGeVector3d(v0.x + h - t.x, v0.y - t.y, 0.0);
    } else if (t.x > r.x - s && t.x < r.x + s) {
        return false;
    } else if (t.x < r.x) {
        const int m = (int)((t.x - v0.x - h) / s) + 1;
        const double xm = v0.x + h + m * s;
        OdDbObjectIdArray moving = LsCircuitsIn(layout, LsBox(xm - layout.Margin(1.1), low, r.x - h, high), placed);
        layout.DropTextsBefore(moving, OdGePoint3d(xm, r.y, 0.0));
        ShiftEntities(moving, s, 1);
        landing = OdGeVector3d(xm - t.x, r.y - t.y, 0.0);
    } else {
        const int m = (int)((t.x - v0.x - h) / s);
        const double xm = v0.x + h + m * s;
        ShiftEntities(LsCircuitsIn(layout, LsBox(r.x + h, low, xm + h, high), placed), -s, 1);
        landing = OdGeVector3d(xm - t.x, r.y - t.y, 0.0);
    }
    return true;
}

// The move along the bus of the direction (1 vertical, 0 horizontal).
void moveCircuit(LsDiagramLayout& layout, int direction, const OdDbObjectIdArray& middleLines) {
    if (middleLines.size() != 1) return;
    OdGePoint2d r, v0, v1;
    if (!layout.GetCircuitSlot(&r, &v0, &v1, middleLines[0], direction)) return;
    OdDbObjectIdArray dragged, placed;
    layout.CollectCircuitEntities(dragged, layout.CircuitBand(r, direction));
    // Along a horizontal bus the texts left of the slot point are the
    // circuit before's.
    if (direction == 0) layout.DropTextsBefore(dragged, OdGePoint3d(r.x, r.y, 0.0));
    OdGePoint3d base(r.x, r.y, 0.0), t;
    if (!KpEnt::JigMove(placed, &t, dragged, &base, 0, 0)) {
        sds_printf(kMoveCancelled);
        return;
    }
    OdGeVector3d landing;
    const bool lands = direction == 1 ? landingAlongY(layout, r, v0, v1, t, placed, landing)
                                      : landingAlongX(layout, r, v0, v1, t, placed, landing);
    if (!lands) {
        KpEnt::DeleteEnt(placed);
        return;
    }
    MoveEntities(placed, landing);
    KpEnt::DeleteEnt(dragged);
}

}  // namespace

void LsDiagramLayout::MoveCircuitAlongY(OdDbObjectIdArray middleLines) { moveCircuit(*this, 1, middleLines); }

void LsDiagramLayout::MoveCircuitAlongX(OdDbObjectIdArray middleLines) { moveCircuit(*this, 0, middleLines); }
