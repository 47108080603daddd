// LsDiagramLayout: the layout values of one drawn diagram, read from the
// XData of its bus (its middle line) by the diagram-editing commands of
// the plan tools, which add, delete, copy, swap and move circuits of a
// diagram that is already drawn.
//
// The record is the design module's; the operations the editing commands
// build on it (finding a diagram from a picked entity, the circuit slots
// along the bus, a circuit's entities, keeping bus, ground line and table
// in step) are defined by the plan tools, in plantools/diagramedit/.
#pragma once

#include <afx.h>

#include "DbObjectId.h"
#include "GeExtents3d.h"
#include "GePoint2d.h"
#include "GePoint3d.h"
#include "OdArray.h"

class LsDiagramLayout {
public:
    LsDiagramLayout();
    virtual ~LsDiagramLayout();

    int tableSwitch;           // the editing commands rework the table entities while 1 (always)
    int drawDirection;         // 1 when the key 绘制方向 holds "1", else 0
    int groundLine;            // 1 when the key 绘制接地线 holds "1", else 0
    double circuitSpacing;     // key 回路间距, in drawing units
    double componentSpacing;   // key 元件间距, in drawing units
    double incomingLength;     // key 进线长, in drawing units
    double outgoingLength;     // key 出线长, in drawing units
    CString diagramStamp;      // key 照明系统: the diagram's creation stamp
    CString entityType;        // key 类型
    CString diagramBoxNumber;  // key 编号
    int circuitIndex;          // the circuit position at the last picked point
    OdGePoint3d basePoint;     // base point of the diagram: the point of the last circuit pick
    OdDbObjectId groundLineId; // the diagram's ground line, once found
    double drawingScale;       // plot ÷ condition-drawing scale of the drawing the values were read from
    OdGePoint2d busStart;      // vertex 0 of the bus the values were read from (it never moves)

    // --- Reading a drawn diagram back (plantools/diagramedit/diagram_layout.cpp)

    // The tags and the layout values of the bus, the four lengths times the
    // drawing's scale (the bus holds them as the style gives them, the
    // engine draws them scaled). The first missing key ends the reading
    // with its code (70); a spacing that is no positive number gives 5.
    OdResult ReadFromMiddleLine(OdDbObjectId middleLine);
    // The bus (and ground line) of the picked entity's diagram; middleLines
    // holds exactly one bus on success, none after each failure, which is
    // reported on the command line.
    void LocateDiagram(OdDbObjectIdArray& middleLines, OdDbObjectId picked);
    // One circuit entity picked by the user; 1 when one was picked while
    // the palette stayed open.
    int PickCircuit(OdGePoint3d* point, OdDbObjectId* picked, CString prompt);

    // The diagram's entities of one role (前端回路, 表格, 表格分隔线).
    void GetFrontCircuitIds(OdDbObjectIdArray& ids, CString stamp, CString boxNumber);
    void GetTableLineIds(OdDbObjectIdArray& ids, CString stamp, CString boxNumber);
    void GetTableSeparatorIds(OdDbObjectIdArray& ids, CString stamp, CString boxNumber);

    // --- Slots along the bus. Each gives 1, or 0 (changing nothing) when
    // the bus is no polyline.

    // V0, V1 and the slot point of the slot of basePoint (circuitIndex).
    int GetCircuitSlot(OdGePoint2d* slot, OdGePoint2d* start, OdGePoint2d* end, OdDbObjectId middleLine,
                       int direction);
    // As GetCircuitSlot, then the bus one spacing longer; toNewEnd carries
    // a circuit from its slot to the new last slot.
    int GrowMiddleLine(OdGePoint2d* slot, double* toNewEnd, OdDbObjectId middleLine, int direction);
    // As GetCircuitSlot, then the bus one spacing shorter; end is its new end.
    int ShrinkMiddleLine(OdGePoint2d* slot, OdGePoint2d* start, OdGePoint2d* end, OdDbObjectId middleLine,
                         int direction);
    int GrowMiddleLineBy(int count, OdDbObjectId middleLine, int direction);
    // The slot points of two points; circuitIndex the second one's slot;
    // distance = first − second along the direction, left as it was when
    // they are equal.
    int GetCircuitSlotPair(OdGePoint2d* firstSlot, OdGePoint2d* secondSlot, double* distance,
                           OdGePoint3d firstPoint, OdGePoint3d secondPoint, OdDbObjectId middleLine,
                           int direction);
    // The slot of a point and the slot point of a slot, by the rules of the
    // direction; the number of circuits on the bus.
    int SlotOfPoint(const OdGePoint2d& start, const OdGePoint3d& point, int direction) const;
    OdGePoint2d SlotPoint(const OdGePoint2d& start, int slot, int direction) const;
    int CircuitCount(const OdGePoint2d& start, const OdGePoint2d& end, int direction) const;

    // The ground line's end one spacing along (grow 1) or back (grow 0), or
    // count spacings along; "\n无接地线!" when there is none.
    void StepGroundLine(int grow, int direction);
    void GrowGroundLineBy(int count, int direction);

    // --- A circuit's entities

    // Appends the entities of this diagram with the role 回路, then 回路文字,
    // then 表格文字 whose boxes lie in or cross the box; a symbol, wire or
    // line of a circuit whose slot point lies outside the box is a
    // neighbour's and stays out, a row's ground line comes with its row.
    void CollectCircuitEntities(OdDbObjectIdArray& ids, OdGeExtents3d box);
    // Adds to a circuit's entities the ground line of each row whose wire
    // they hold.
    void AddRowGroundLines(OdDbObjectIdArray& circuitIds);
    // The box of the slot point's circuit.
    OdGeExtents3d CircuitBand(const OdGePoint2d& slot, int direction) const;
    // The texts whose alignment point lies left of the point belong to the
    // circuit before: off the list.
    void DropTextsBefore(OdDbObjectIdArray& ids, OdGePoint3d point);
    static void KeepPolylines(OdDbObjectIdArray& ids);
    // The first id and those of the same diagram and box number. 1.
    static int KeepSameDiagram(OdDbObjectIdArray& ids);

    // The table one row longer or shorter.
    void GrowTable(int direction);
    void ShrinkTable(int direction);

    // --- Swapping and moving circuits (plantools/diagramedit/circuit_moves.cpp)
    void MoveCircuitAlongY(OdDbObjectIdArray middleLines);
    void MoveCircuitAlongX(OdDbObjectIdArray middleLines);

    // --- Copying circuits (plantools/diagramedit/circuit_copies.cpp)

    // The run of circuits from the first to the last selected one: the
    // reference point the drag holds, the bus's ends, the run's entities and
    // its length in circuits. 0 when the bus is no polyline.
    int GatherCopyBlock(OdGePoint3d* reference, OdGePoint2d* start, OdGePoint2d* end, OdDbObjectIdArray& block,
                        int* count, OdDbObjectIdArray middleLines, OdDbObjectIdArray selected, int direction);
    void CopyCircuitsAlongY(OdDbObjectIdArray selected, OdDbObjectIdArray middleLines);
    void CopyCircuitsAlongX(OdDbObjectIdArray selected, OdDbObjectIdArray middleLines);

    // The fixed margins of the bands and boxes (1, 1.1, 0.1 at scale 1),
    // which scale with the drawing as everything the engine draws.
    double Margin(double atScaleOne) const { return atScaleOne * drawingScale; }
};
