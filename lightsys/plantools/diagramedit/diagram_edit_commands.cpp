// The five sub-commands of the diagram edit palette, with appending,
// deleting and swapping circuits; moving and copying are members of the
// layout record (circuit_moves.cpp, circuit_copies.cpp). See
// diagram_edit_commands.h.
//
// The steps change the drawing one after the other: a later step that
// finds nothing to change (a missing ground line, which only reports
// "\n无接地线!") does not undo the earlier ones.
#include "diagram_edit_commands.h"

#include "DbPolyline.h"
#include "KpDlgLumqETmbj.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "diagram_edit_support.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/diagram_xdata.h"
#include "lightsys/common/drawing_support.h"
#include "lightsys/model/LsDiagramLayout.h"
#include "odre.h"
#include "sds.h"

namespace {

// Shifts along the circuits go along Y in direction 1, along X in direction 0.
int axisOf(int direction) { return direction == 1 ? 0 : 1; }

CString xdataText(const OdDbObjectId& id, const char* application) {
    CString value;
    KpXData::GetEntXData(value, id, application);
    return value;
}

// Whether the point falls on one of the bus's circuits. A pick above the
// first circuit's wire gives slot 0, one past the last a slot beyond the
// bus: there is no circuit there to change, and the bus and the other
// circuits must not be changed for it.
bool onACircuit(LsDiagramLayout& layout, const OdDbObjectId& bus, const OdGePoint3d& point) {
    OdDbPolylinePtr polyline = OdDbPolyline::cast(bus.openObject().get());
    if (polyline.isNull() || polyline->numVerts() < 2) {
        sds_printf("\n请选择回路!");
        return false;
    }
    OdGePoint2d start, end;
    polyline->getPointAt(0, start);
    polyline->getPointAt(1, end);
    const int dir = layout.drawDirection;
    const int slot = layout.SlotOfPoint(start, point, dir);
    if (slot < 1 || slot > layout.CircuitCount(start, end, dir)) {
        sds_printf("\n请选择回路!");
        return false;
    }
    return true;
}

// The common start: one circuit picked, its diagram located, the pick on
// one of its circuits. The bus in buses[0].
bool pickAndLocate(LsDiagramLayout& layout, OdDbObjectIdArray& buses, const char* prompt) {
    OdDbObjectId picked;
    if (!layout.PickCircuit(&layout.basePoint, &picked, prompt)) return false;
    layout.LocateDiagram(buses, picked);
    return buses.size() == 1 && onACircuit(layout, buses[0], layout.basePoint);
}

void appendCircuit(LsDiagramLayout& layout, const OdDbObjectId& bus) {
    const int dir = layout.drawDirection;
    const double s = layout.circuitSpacing;
    OdGePoint2d slot;
    double toNewEnd = 0.0;
    if (!layout.GrowMiddleLine(&slot, &toNewEnd, bus, dir)) return;
    if (layout.groundLine == 1) layout.StepGroundLine(1, dir);
    OdDbObjectIdArray circuit, copies;
    layout.CollectCircuitEntities(circuit, layout.CircuitBand(slot, dir));
    if (dir == 0) layout.DropTextsBefore(circuit, OdGePoint3d(slot.x, slot.y, 0));
    CopyEntities(copies, circuit);
    ShiftEntities(copies, toNewEnd, axisOf(dir));
    // The incoming circuit stays at the middle of the longer bus.
    OdDbObjectIdArray incoming;
    layout.GetFrontCircuitIds(incoming, layout.diagramStamp, layout.diagramBoxNumber);
    ShiftEntities(incoming, dir == 1 ? -0.5 * s : 0.5 * s, axisOf(dir));
    if (layout.tableSwitch) layout.GrowTable(dir);
}

void deleteCircuit(LsDiagramLayout& layout, const OdDbObjectId& bus) {
    const int dir = layout.drawDirection;
    const double s = layout.circuitSpacing;
    const OdGePoint3d& picked = layout.basePoint;
    OdGePoint2d slot, start, end;
    if (!layout.ShrinkMiddleLine(&slot, &start, &end, bus, dir)) return;
    if (layout.groundLine == 1) layout.StepGroundLine(0, dir);
    OdDbObjectIdArray circuit;
    layout.CollectCircuitEntities(circuit, layout.CircuitBand(slot, dir));
    if (dir == 0) layout.DropTextsBefore(circuit, OdGePoint3d(slot.x, slot.y, 0));
    KpEnt::DeleteEnt(circuit);
    // The circuits after it, from the bus's old end to the picked point,
    // close the gap.
    OdDbObjectIdArray after;
    if (dir == 1) {
        layout.CollectCircuitEntities(
            after, LsBox(end.x + layout.Margin(0.1), end.y - s, picked.x + kLsUnbounded, picked.y));
    } else {
        layout.CollectCircuitEntities(
            after, LsBox(picked.x, end.y - kLsUnbounded, end.x + s, end.y - layout.Margin(0.1)));
        layout.DropTextsBefore(after, picked);
    }
    ShiftEntities(after, dir == 1 ? s : -s, axisOf(dir));
    OdDbObjectIdArray incoming;
    layout.GetFrontCircuitIds(incoming, layout.diagramStamp, layout.diagramBoxNumber);
    ShiftEntities(incoming, dir == 1 ? 0.5 * s : -0.5 * s, axisOf(dir));
    if (layout.tableSwitch) layout.ShrinkTable(dir);
}

}  // namespace

void Lumq_Tmbj_Add() {
    LsDiagramLayout& layout = lightsysGlobals.diagramLayout;
    OdDbObjectIdArray buses;
    if (!pickAndLocate(layout, buses, "请选择一条回路!")) return;
    LsUnlockedLayers layers(odreGetDatabase());
    appendCircuit(layout, buses[0]);
}

void Lumq_Tmbj_Del() {
    LsDiagramLayout& layout = lightsysGlobals.diagramLayout;
    OdDbObjectIdArray buses;
    if (!pickAndLocate(layout, buses, "请选择一条回路!")) return;
    LsUnlockedLayers layers(odreGetDatabase());
    deleteCircuit(layout, buses[0]);
}

void Lumq_Tmbj_Replace() {
    LsDiagramLayout& layout = lightsysGlobals.diagramLayout;
    OdGePoint3d first = layout.basePoint;
    OdDbObjectId firstPicked, secondPicked;
    if (!layout.PickCircuit(&first, &firstPicked, "请选择第一条回路!")) return;
    if (!layout.PickCircuit(&layout.basePoint, &secondPicked, "请选择第二条回路!")) return;
    if (xdataText(firstPicked, kLsStampKey) != xdataText(secondPicked, kLsStampKey) ||
        xdataText(firstPicked, kLsNumberKey) != xdataText(secondPicked, kLsNumberKey)) {
        sds_printf("\n请选择同一配电箱的回路!");
        return;
    }
    OdDbObjectIdArray buses;
    layout.LocateDiagram(buses, secondPicked);
    if (buses.size() != 1) return;
    if (!onACircuit(layout, buses[0], first) || !onACircuit(layout, buses[0], layout.basePoint)) return;
    const int dir = layout.drawDirection;
    OdGePoint2d firstSlot, secondSlot;
    double distance = 0.0;
    if (!layout.GetCircuitSlotPair(&firstSlot, &secondSlot, &distance, first, layout.basePoint, buses[0], dir))
        return;
    // Both circuits are collected before either moves.
    OdDbObjectIdArray firstCircuit, secondCircuit;
    layout.CollectCircuitEntities(firstCircuit, layout.CircuitBand(firstSlot, dir));
    layout.CollectCircuitEntities(secondCircuit, layout.CircuitBand(secondSlot, dir));
    if (dir == 0) {
        layout.DropTextsBefore(firstCircuit, OdGePoint3d(firstSlot.x, firstSlot.y, 0));
        layout.DropTextsBefore(secondCircuit, OdGePoint3d(secondSlot.x, secondSlot.y, 0));
    }
    LsUnlockedLayers layers(odreGetDatabase());
    ShiftEntities(firstCircuit, -distance, axisOf(dir));
    ShiftEntities(secondCircuit, distance, axisOf(dir));
}

void Lumq_Tmbj_Move() {
    LsDiagramLayout& layout = lightsysGlobals.diagramLayout;
    OdDbObjectIdArray buses;
    if (!pickAndLocate(layout, buses, "请选择放置位置!")) return;
    LsUnlockedLayers layers(odreGetDatabase());
    if (layout.drawDirection == 1)
        layout.MoveCircuitAlongY(buses);
    else
        layout.MoveCircuitAlongX(buses);
}

void Lumq_Tmbj_Copy() {
    if (!KpDlgLumqETmbj::IsOpen()) {
        sds_printf(kLsPaletteClosed);
        return;
    }
    OdDbObjectIdArray selected;
    sds_resbuf* filter = CircuitSelectionFilter();
    const int count = KpGlb::SelectObjects(selected, "请选择要复制的回路!", filter);
    sds_relrb(filter);
    if (!KpDlgLumqETmbj::IsOpen()) {
        sds_printf(kLsPaletteClosed);
        return;
    }
    if (count == 0 || selected.isEmpty()) {
        sds_printf(kLsNothingPicked);
        return;
    }
    LsDiagramLayout& layout = lightsysGlobals.diagramLayout;
    OdDbObjectIdArray buses;
    layout.LocateDiagram(buses, selected[0]);
    if (buses.size() != 1) return;
    LsUnlockedLayers layers(odreGetDatabase());
    if (layout.drawDirection == 1)
        layout.CopyCircuitsAlongY(selected, buses);
    else
        layout.CopyCircuitsAlongX(selected, buses);
}
