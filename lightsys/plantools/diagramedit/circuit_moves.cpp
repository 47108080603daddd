// Moving one circuit of a drawn diagram: the engineer drags it by its slot
// point; it lands between the two circuits whose slot points enclose the
// drop, and the circuits between its old and its new place move one slot
// towards the place it left. A drop within one spacing of its own place
// changes nothing. The bus, the ground line, the incoming circuit and the
// table keep their size and place.
#include "KpEnt.h"
#include "diagram_edit_support.h"
#include "lightsys/common/drawing_support.h"
#include "lightsys/model/LsDiagramLayout.h"
#include "sds.h"

namespace {

const char kMoveCancelled[] = "\n取消移动回路!";

}  // namespace

void LsDiagramLayout::MoveCircuitAlongY(OdDbObjectIdArray middleLines) {
    if (middleLines.size() != 1) return;
    const double s = circuitSpacing, h = 0.5 * s;
    OdGePoint2d r, v0, v1;
    if (!GetCircuitSlot(&r, &v0, &v1, middleLines[0], 1)) return;
    OdDbObjectIdArray dragged, placed;
    CollectCircuitEntities(dragged, CircuitBand(r, 1));
    OdGePoint3d base(r.x, r.y, 0.0), t;
    if (!KpEnt::JigMove(placed, &t, dragged, &base, 0, 0)) {
        sds_printf(kMoveCancelled);
        return;
    }
    OdGeVector3d landing;
    if (t.y >= v0.y - h) {
        // Above the first circuit: it becomes circuit 1.
        ShiftEntities(LsCircuitsIn(*this, LsBox(r.x - Margin(1.0), r.y + s / 3.0, r.x + kLsUnbounded, t.y + s), placed),
                      -s, 0);
        landing = OdGeVector3d(v0.x - t.x, v0.y - h - t.y, 0.0);
    } else if (t.y <= v1.y + h) {
        // Below the last: it becomes the last.
        ShiftEntities(LsCircuitsIn(*this, LsBox(r.x - Margin(1.0), t.y - s, r.x + kLsUnbounded, r.y - h), placed), s,
                      0);
        landing = OdGeVector3d(v1.x - t.x, v1.y + h - t.y, 0.0);
    } else if (t.y > r.y - s && t.y < r.y + s) {
        KpEnt::DeleteEnt(placed);
        return;
    } else if (t.y > r.y) {
        const int m = (int)((v0.y - h - t.y) / s) + 1;
        const double ym = v0.y - h - m * s;
        ShiftEntities(
            LsCircuitsIn(*this, LsBox(r.x - Margin(0.1), r.y + 2.0 * s / 3.0, r.x + kLsUnbounded, ym + h), placed), -s,
            0);
        landing = OdGeVector3d(r.x - t.x, ym - t.y, 0.0);
    } else {
        const int m = (int)((v0.y - h - t.y) / s);
        const double ym = v0.y - h - m * s;
        // Down to where a band reaches below a wire, so that the texts
        // under the landing slot's wire move with it.
        ShiftEntities(LsCircuitsIn(*this, LsBox(r.x - Margin(0.1), ym - Margin(1.1), r.x + kLsUnbounded, r.y - h), placed),
                      s, 0);
        landing = OdGeVector3d(r.x - t.x, ym - t.y, 0.0);
    }
    MoveEntities(placed, landing);
    KpEnt::DeleteEnt(dragged);
}

void LsDiagramLayout::MoveCircuitAlongX(OdDbObjectIdArray middleLines) {
    if (middleLines.size() != 1) return;
    const double s = circuitSpacing, h = 0.5 * s;
    OdGePoint2d r, v0, v1;
    if (!GetCircuitSlot(&r, &v0, &v1, middleLines[0], 0)) return;
    OdDbObjectIdArray dragged, placed;
    CollectCircuitEntities(dragged, CircuitBand(r, 0));
    DropTextsBefore(dragged, OdGePoint3d(r.x, r.y, 0.0));
    OdGePoint3d base(r.x, r.y, 0.0), t;
    if (!KpEnt::JigMove(placed, &t, dragged, &base, 0, 0)) {
        sds_printf(kMoveCancelled);
        return;
    }
    const double low = r.y - kLsUnbounded, high = r.y + kLsUnbounded;
    OdGeVector3d landing;
    if (t.x >= v1.x - h) {
        ShiftEntities(LsCircuitsIn(*this, LsBox(r.x + s - Margin(0.1), low, t.x + h, t.y + kLsUnbounded), placed), -s, 1);
        landing = OdGeVector3d(v1.x - h - t.x, v1.y - t.y, 0.0);
    } else if (t.x <= v0.x + h) {
        ShiftEntities(LsCircuitsIn(*this, LsBox(t.x - h, low, r.x - h, high), placed), s, 1);
        landing = OdGeVector3d(v0.x + h - t.x, v0.y - t.y, 0.0);
    } else if (t.x > r.x - s && t.x < r.x + s) {
        KpEnt::DeleteEnt(placed);
        return;
    } else if (t.x < r.x) {
        const int m = (int)((t.x - v0.x - h) / s) + 1;
        const double xm = v0.x + h + m * s;
        OdDbObjectIdArray moving = LsCircuitsIn(*this, LsBox(xm - Margin(1.1), low, r.x - h, high), placed);
        DropTextsBefore(moving, OdGePoint3d(xm, r.y, 0.0));
        ShiftEntities(moving, s, 1);
        landing = OdGeVector3d(xm - t.x, r.y - t.y, 0.0);
    } else {
        const int m = (int)((t.x - v0.x - h) / s);
        const double xm = v0.x + h + m * s;
        ShiftEntities(LsCircuitsIn(*this, LsBox(r.x + h, low, xm + h, high), placed), -s, 1);
        landing = OdGeVector3d(xm - t.x, r.y - t.y, 0.0);
    }
    MoveEntities(placed, landing);
    KpEnt::DeleteEnt(dragged);
}
