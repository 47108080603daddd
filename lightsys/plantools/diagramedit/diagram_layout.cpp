// A drawn diagram as the editing commands see it: nothing of it stays in
// memory between commands, so every command finds the diagram again from
// one picked entity (its tags lead to the bus), reads the layout back from
// the bus's XData, and finds single circuits by geometry - the band around
// a circuit's slot along the bus - combined with the tags. The bus, the
// ground line and the table are kept in step with the number of circuits
// here as well.
#include <cmath>
#include <vector>

#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpDlgLumqETmbj.h"
#include "KpEnt.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "KpXData.h"
#include "diagram_edit_support.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/diagram_xdata.h"
#include "lightsys/model/LsDiagramLayout.h"
#include "odre.h"
#include "sds.h"

namespace {

const char kNotABus[] = "\n请选择回路!";
const char kNoGroundLine[] = "\n无接地线!";

// The drawing of an id, else the current one.
OdDbDatabase* drawingOf(const OdDbObjectId& id) {
    OdDbDatabase* db = id.isNull() ? nullptr : id.database();
    return db ? db : odreGetDatabase();
}

CString xdataText(const OdDbObjectId& id, const char* application) {
    CString value;
    KpXData::GetEntXData(value, id, application);
    return value;
}

// The bus opened as the two-vertex polyline it must be; null (with the
// message) when it is not one.
OdDbPolylinePtr openBus(const OdDbObjectId& bus, OdDb::OpenMode mode) {
    OdDbPolylinePtr polyline;
    if (bus.isValid() && !bus.isErased()) polyline = OdDbPolyline::cast(bus.openObject(mode).get());
    if (polyline.isNull() || polyline->numVerts() < 2) {
        sds_printf(kNotABus);
        return OdDbPolylinePtr();
    }
    return polyline;
}

void busEnds(const OdDbPolyline* bus, OdGePoint2d& start, OdGePoint2d& end) {
    bus->getPointAt(0, start);
    bus->getPointAt(1, end);
}

// One spacing along the circuits: down in direction 1, right in direction 0.
OdGeVector2d along(int direction, double distance) {
    return direction == 1 ? OdGeVector2d(0, -distance) : OdGeVector2d(distance, 0);
}

// Moves the bus's end by count spacings along (negative: back).
int moveBusEnd(const OdDbObjectId& bus, double distance, int direction) {
    OdDbPolylinePtr polyline = openBus(bus, OdDb::kForWrite);
    if (polyline.isNull()) return 0;
    OdGePoint2d end;
    polyline->getPointAt(1, end);
    polyline->setPointAt(1, end + along(direction, distance));
    return 1;
}

}  // namespace

OdResult LsDiagramLayout::ReadFromMiddleLine(OdDbObjectId middleLine) {
    OdDbDatabase* db = drawingOf(middleLine);
    drawingScale = KpScale::GetDrawScale(db) / KpScale::GetArchScale(db);
    {
        // The bus's start, for the slots; a bus that is no polyline has
        // none, and the commands refuse it when they ask for its ends.
        OdDbPolylinePtr bus;
        if (middleLine.isValid() && !middleLine.isErased()) bus = OdDbPolyline::cast(middleLine.openObject().get());
        busStart = OdGePoint2d(0.0, 0.0);
        if (!bus.isNull() && bus->numVerts() >= 2) bus->getPointAt(0, busStart);
    }
    CString value;
    auto read = [&](const char* application) {
        value.Empty();
        return KpXData::GetEntXData(value, middleLine, application);
    };
    OdResult result;
    if ((result = read(kLsStampKey)) != eOk) return result;
    diagramStamp = value;
    if ((result = read(kLsTypeKey)) != eOk) return result;
    entityType = value;
    if ((result = read(kLsNumberKey)) != eOk) return result;
    diagramBoxNumber = value;
    if ((result = read("绘制接地线")) != eOk) return result;
    groundLine = value == "1" ? 1 : 0;
    if ((result = read("绘制方向")) != eOk) return result;
    drawDirection = value == "1" ? 1 : 0;
    // The spacing divides every slot computation: a bus whose spacing is no
    // positive number cannot be edited.
    if ((result = read("回路间距")) != eOk) return result;
    const double spacing = std::atof(value) * drawingScale;
    if (!(spacing > 0.0) || !std::isfinite(spacing)) return eInvalidInput;
    circuitSpacing = spacing;
    if ((result = read("元件间距")) != eOk) return result;
    componentSpacing = std::atof(value) * drawingScale;
    if ((result = read("进线长")) != eOk) return result;
    incomingLength = std::atof(value) * drawingScale;
    if ((result = read("出线长")) != eOk) return result;
    outgoingLength = std::atof(value) * drawingScale;
    return eOk;
}

void LsDiagramLayout::LocateDiagram(OdDbObjectIdArray& middleLines, OdDbObjectId picked) {
    groundLineId = OdDbObjectId::kNull;
    middleLines.clear();
    const CString stamp = xdataText(picked, kLsStampKey), number = xdataText(picked, kLsNumberKey);
    // An entity without the tags leads to no diagram (an empty value would
    // match every diagram's bus).
    if (!stamp.IsEmpty() && !number.IsEmpty())
        DiagramEntitiesOfRole(middleLines, stamp, number, kLsTypeBus, drawingOf(picked));
    if (middleLines.size() > 1) {
        sds_printf("\n存在相同编号的配电箱!");
        middleLines.clear();
        return;
    }
    if (middleLines.isEmpty()) {
        sds_printf("\n没有找到对应回路的配电箱!");
        return;
    }
    if (ReadFromMiddleLine(middleLines[0]) != eOk) {
        sds_printf("\n得照明系统数据信息失败!");
        middleLines.clear();
        return;
    }
    if (groundLine != 1) return;
    OdDbObjectIdArray ground;
    DiagramEntitiesOfRole(ground, diagramStamp, diagramBoxNumber, kLsTypeGroundLine, drawingOf(picked));
    if (ground.size() == 1)
        groundLineId = ground[0];
    else
        sds_printf("\n没找到接地线!");
}

int LsDiagramLayout::PickCircuit(OdGePoint3d* point, OdDbObjectId* picked, CString prompt) {
    if (!KpDlgLumqETmbj::IsOpen()) {
        sds_printf(kLsPaletteClosed);
        return 0;
    }
    sds_resbuf* filter = CircuitSelectionFilter();
    OdGePoint3d at = *point;
    OdDbObjectId id = KpGlb::PickObject(at, filter, "\n" + prompt);
    sds_relrb(filter);
    *point = at;
    if (!KpDlgLumqETmbj::IsOpen()) {
        sds_printf(kLsPaletteClosed);
        return 0;
    }
    if (id.isNull()) {
        sds_printf(kLsNothingPicked);
        return 0;
    }
    *picked = id;
    return 1;
}

void LsDiagramLayout::GetFrontCircuitIds(OdDbObjectIdArray& ids, CString stamp, CString boxNumber) {
    DiagramEntitiesOfRole(ids, stamp, boxNumber, kLsTypeIncoming, odreGetDatabase());
}

void LsDiagramLayout::GetTableLineIds(OdDbObjectIdArray& ids, CString stamp, CString boxNumber) {
    DiagramEntitiesOfRole(ids, stamp, boxNumber, kLsTypeTable, odreGetDatabase());
}

void LsDiagramLayout::GetTableSeparatorIds(OdDbObjectIdArray& ids, CString stamp, CString boxNumber) {
    DiagramEntitiesOfRole(ids, stamp, boxNumber, kLsTypeTableSeparator, odreGetDatabase());
}

int LsDiagramLayout::SlotOfPoint(const OdGePoint2d& start, const OdGePoint3d& point, int direction) const {
    const double s = circuitSpacing;
    const double slots = direction == 1 ? (start.y - point.y + 0.5 * s) / s : (point.x - start.x + 0.5 * s) / s;
    // Truncated towards zero, as the slot rule says; a point far off the
    // diagram stays a far slot rather than overflowing.
    if (!(std::fabs(slots) < 1e9)) return slots > 0 ? 1000000000 : -1000000000;
    return (int)slots;
}

OdGePoint2d LsDiagramLayout::SlotPoint(const OdGePoint2d& start, int slot, int direction) const {
    const double offset = (slot - 0.5) * circuitSpacing;
    return direction == 1 ? OdGePoint2d(start.x, start.y - offset) : OdGePoint2d(start.x + offset, start.y);
}

int LsDiagramLayout::CircuitCount(const OdGePoint2d& start, const OdGePoint2d& end, int direction) const {
    const double length = direction == 1 ? start.y - end.y : end.x - start.x;
    return (int)std::lround(length / circuitSpacing);
}

int LsDiagramLayout::GetCircuitSlot(OdGePoint2d* slot, OdGePoint2d* start, OdGePoint2d* end,
                                    OdDbObjectId middleLine, int direction) {
    OdDbPolylinePtr bus = openBus(middleLine, OdDb::kForRead);
    if (bus.isNull()) return 0;
    busEnds(bus.get(), *start, *end);
    circuitIndex = SlotOfPoint(*start, basePoint, direction);
    *slot = SlotPoint(*start, circuitIndex, direction);
    return 1;
}

int LsDiagramLayout::GrowMiddleLine(OdGePoint2d* slot, double* toNewEnd, OdDbObjectId middleLine, int direction) {
    OdGePoint2d start, end;
    if (!GetCircuitSlot(slot, &start, &end, middleLine, direction)) return 0;
    if (!moveBusEnd(middleLine, circuitSpacing, direction)) return 0;
    const OdGePoint2d newEnd = end + along(direction, circuitSpacing);
    *toNewEnd = direction == 1 ? newEnd.y - slot->y + 0.5 * circuitSpacing
                               : newEnd.x - slot->x - 0.5 * circuitSpacing;
    return 1;
}

int LsDiagramLayout::ShrinkMiddleLine(OdGePoint2d* slot, OdGePoint2d* start, OdGePoint2d* end,
                                      OdDbObjectId middleLine, int direction) {
    if (!GetCircuitSlot(slot, start, end, middleLine, direction)) return 0;
    if (!moveBusEnd(middleLine, -circuitSpacing, direction)) return 0;
    *end = *end + along(direction, -circuitSpacing);
    return 1;
}

int LsDiagramLayout::GrowMiddleLineBy(int count, OdDbObjectId middleLine, int direction) {
    return moveBusEnd(middleLine, count * circuitSpacing, direction);
}

int LsDiagramLayout::GetCircuitSlotPair(OdGePoint2d* firstSlot, OdGePoint2d* secondSlot, double* distance,
                                        OdGePoint3d firstPoint, OdGePoint3d secondPoint, OdDbObjectId middleLine,
                                        int direction) {
    OdDbPolylinePtr bus = openBus(middleLine, OdDb::kForRead);
    if (bus.isNull()) return 0;
    OdGePoint2d start, end;
    busEnds(bus.get(), start, end);
    const int first = SlotOfPoint(start, firstPoint, direction);
    circuitIndex = SlotOfPoint(start, secondPoint, direction);
    *firstSlot = SlotPoint(start, first, direction);
    *secondSlot = SlotPoint(start, circuitIndex, direction);
    if (first != circuitIndex)
        *distance = direction == 1 ? firstSlot->y - secondSlot->y : firstSlot->x - secondSlot->x;
    return 1;
}

void LsDiagramLayout::StepGroundLine(int grow, int direction) {
    GrowGroundLineBy(grow ? 1 : -1, direction);
}

void LsDiagramLayout::GrowGroundLineBy(int count, int direction) {
    OdDbLinePtr line;
    if (groundLineId.isValid() && !groundLineId.isErased())
        line = OdDbLine::cast(groundLineId.openObject(OdDb::kForWrite).get());
    if (line.isNull()) {
        sds_printf(kNoGroundLine);
        return;
    }
    const OdGeVector2d step = along(direction, count * circuitSpacing);
    line->setEndPoint(line->endPoint() + OdGeVector3d(step.x, step.y, 0));
}

void LsDiagramLayout::CollectCircuitEntities(OdDbObjectIdArray& ids, OdGeExtents3d box) {
    OdDbDatabase* db = odreGetDatabase();
    OdDbObjectIdArray found;
    KpEnt::GetEntsInExts(found, box, 3, db, nullptr);
    OdDbObjectIdArray runs[3];
    const char* roles[3] = {kLsTypeCircuit, kLsTypeCircuitText, kLsTypeTableText};
    const bool downward = drawDirection == 1;
    const double low = downward ? box.minPoint().y : box.minPoint().x;
    const double high = downward ? box.maxPoint().y : box.maxPoint().x;
    for (const OdDbObjectId& id : found) {
        if (id.isErased() || xdataText(id, kLsStampKey) != diagramStamp) continue;
        const CString role = xdataText(id, kLsTypeKey);
        if (role == kLsTypeCircuit) {
            // A symbol, wire or bar of a neighbouring circuit may reach into
            // the box (a rightward circuit's load bar is wider than half a
            // spacing): it is the circuit's whose slot point lies nearest
            // to its middle, and stays out when that slot point does.
            OdGeExtents3d extents;
            if (KpEnt::GetEntExtents(extents, id) == eOk) {
                const OdGePoint3d centre = extents.center();
                const double along = downward ? busStart.y - centre.y : centre.x - busStart.x;
                // Slot points lie half a spacing, one and a half, ... along.
                const double nearest = (std::floor(along / circuitSpacing) + 0.5) * circuitSpacing;
                const double slotPoint = downward ? busStart.y - nearest : busStart.x + nearest;
                if (slotPoint < low - Margin(kLsRounding) || slotPoint > high + Margin(kLsRounding)) continue;
            }
        }
        for (int r = 0; r < 3; ++r)
            if (role == roles[r]) runs[r].append(id);
    }
    if (groundLine == 1) AddRowGroundLines(runs[0]);
    for (const OdDbObjectIdArray& run : runs) ids.append(run);
}

void LsDiagramLayout::AddRowGroundLines(OdDbObjectIdArray& circuitIds) {
    // The engine draws each row's ground line 3 units (times the drawing's
    // scale) below a downward row or left of a rightward one, from its
    // start at the bus: outside the band the circuit is found in, but part
    // of the circuit all the same.
    const double d = Margin(3.0);
    const OdGeVector3d offset = drawDirection == 1 ? OdGeVector3d(0, -d, 0) : OdGeVector3d(-d, 0, 0);
    OdDbObjectIdArray lines;
    CStringArray applications, values;
    applications.Add(kLsStampKey), values.Add(diagramStamp);
    applications.Add(kLsTypeKey), values.Add(kLsTypeCircuit);
    KpEnt::GetEntIds(lines, applications, values, CString("AcDbLine"), odreGetDatabase());
    if (lines.isEmpty()) return;
    std::vector<OdGePoint3d> rowStarts;
    for (const OdDbObjectId& id : circuitIds) {
        OdDbPolylinePtr wire = OdDbPolyline::cast(id.openObject().get());
        if (wire.isNull() || wire->numVerts() < 1) continue;
        OdGePoint3d start;
        wire->getPointAt(0, start);
        rowStarts.push_back(start + offset);
    }
    for (const OdDbObjectId& id : lines) {
        if (id.isErased() || circuitIds.contains(id)) continue;
        OdDbLinePtr line = OdDbLine::cast(id.openObject().get());
        if (line.isNull()) continue;
        for (const OdGePoint3d& start : rowStarts)
            if (line->startPoint().distanceTo(start) < Margin(kLsRounding)) {
                circuitIds.append(id);
                break;
            }
    }
}

OdGeExtents3d LsDiagramLayout::CircuitBand(const OdGePoint2d& slot, int direction) const {
    const double half = 0.5 * circuitSpacing;
    if (direction == 1)
        return LsBox(slot.x - Margin(1.0), slot.y - Margin(1.1), slot.x + kLsUnbounded, slot.y + half);
    return LsBox(slot.x - Margin(1.1), slot.y - kLsUnbounded, slot.x + half, slot.y - Margin(1.0));
}

void LsDiagramLayout::DropTextsBefore(OdDbObjectIdArray& ids, OdGePoint3d point) {
    for (unsigned int i = ids.size(); i-- > 0;) {
        OdDbTextPtr text = OdDbText::cast(ids[i].openObject().get());
        if (text.isNull()) continue;
        // A text of the default justification has no alignment point of
        // its own: it stands at its position.
        const bool plain = text->horizontalMode() == OdDb::kTextLeft && text->verticalMode() == OdDb::kTextBase;
        const OdGePoint3d at = plain ? text->position() : text->alignmentPoint();
        // A text of the circuit itself stands at its slot point or after
        // it; what is left of it by more than rounding is the circuit before's.
        if (at.x < point.x - kLsRounding) ids.removeAt(i);
    }
}

void LsDiagramLayout::KeepPolylines(OdDbObjectIdArray& ids) {
    for (unsigned int i = ids.size(); i-- > 0;) {
        OdRxClass* kind = ids[i].isValid() ? ids[i].objectClass() : nullptr;
        if (!kind || !kind->isDerivedFrom(OdDbPolyline::desc())) ids.removeAt(i);
    }
}

int LsDiagramLayout::KeepSameDiagram(OdDbObjectIdArray& ids) {
    if (ids.isEmpty()) return 1;
    const CString stamp = xdataText(ids[0], kLsStampKey), number = xdataText(ids[0], kLsNumberKey);
    for (unsigned int i = ids.size(); i-- > 1;)
        if (xdataText(ids[i], kLsStampKey) != stamp || xdataText(ids[i], kLsNumberKey) != number) ids.removeAt(i);
    return 1;
}

void LsDiagramLayout::GrowTable(int direction) {
    // The lines along the circuits get one spacing longer; the new row is
    // closed by a line across their new ends.
    OdDbObjectIdArray lines;
    if (direction == 1)
        GetTableSeparatorIds(lines, diagramStamp, diagramBoxNumber);
    else
        GetTableLineIds(lines, diagramStamp, diagramBoxNumber);
    OdGePoint3dArray ends;
    OdCmColor colour;
    OdDbObjectId layer;
    const OdGeVector2d step = along(direction, circuitSpacing);
    for (const OdDbObjectId& id : lines) {
        OdDbLinePtr line = OdDbLine::cast(id.openObject(OdDb::kForWrite).get());
        if (line.isNull()) continue;
        line->setEndPoint(line->endPoint() + OdGeVector3d(step.x, step.y, 0));
        ends.append(line->endPoint());
        colour = line->color();
        layer = line->layerId();
    }
    if (ends.size() < 2) return;
    KpGeo::SortPointsByVec(ends, direction == 1 ? OdGeVector3d::kXAxis : OdGeVector3d::kYAxis);
    OdDbLinePtr closing = OdDbLine::createObject();
    closing->setStartPoint(ends[0]);
    closing->setEndPoint(ends[ends.size() - 1]);
    closing->setColor(colour);
    // On the layer of the lines it closes: their colour is the layer's, and
    // on the current layer the new line would show in another.
    if (layer.isValid()) closing->setLayer(layer);
    OdDbObjectId id;
    if (KpEnt::AddEntToModalSpace(id, closing.get()) != eOk) return;
    KpXData::SetEntXData(id, kLsStampKey, diagramStamp);
    KpXData::SetEntXData(id, kLsTypeKey, direction == 1 ? kLsTypeTable : kLsTypeTableSeparator);
    KpXData::SetEntXData(id, kLsNumberKey, diagramBoxNumber);
    LsShowEntity(id);
}

void LsDiagramLayout::ShrinkTable(int direction) {
    OdDbObjectIdArray lines;
    if (direction == 1)
        GetTableSeparatorIds(lines, diagramStamp, diagramBoxNumber);
    else
        GetTableLineIds(lines, diagramStamp, diagramBoxNumber);
    bool moved = false;
    OdGePoint3d e;
    const OdGeVector2d step = along(direction, -circuitSpacing);
    for (const OdDbObjectId& id : lines) {
        OdDbLinePtr line = OdDbLine::cast(id.openObject(OdDb::kForWrite).get());
        if (line.isNull()) continue;
        line->setEndPoint(line->endPoint() + OdGeVector3d(step.x, step.y, 0));
        e = line->endPoint();
        moved = true;
    }
    if (!moved) return;
    // The line that closed the removed row lies one spacing past the new
    // end; the one at the new end closes the table now and stays.
    const double s = circuitSpacing;
    const OdGeExtents3d box = direction == 1 ? LsBox(e.x - kLsUnbounded, e.y - 1.5 * s, e.x + kLsUnbounded, e.y - 0.5 * s)
                                             : LsBox(e.x + 0.5 * s, e.y - kLsUnbounded, e.x + 1.5 * s, e.y + kLsUnbounded);
    OdDbObjectIdArray found, closing;
    KpEnt::GetEntsInExts(found, box, 3, odreGetDatabase(), nullptr);
    const char* role = direction == 1 ? kLsTypeTable : kLsTypeTableSeparator;
    for (const OdDbObjectId& id : found)
        if (!id.isErased() && xdataText(id, kLsStampKey) == diagramStamp && xdataText(id, kLsTypeKey) == role)
            closing.append(id);
    KpEnt::DeleteEnt(closing);
}
