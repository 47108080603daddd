// BreakLineState: the two picked edges of a break line and where they were
// picked, shared by the break-line command, its breaking procedures and the
// section command and preview (which keep their two section points in
// firstPick and secondPick). One record for the life of the module.
#pragma once

#include <afx.h>

#include "DbEntity.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "RxObject.h"

// The classes of the two edges.
enum EdgePair {
    kLineAndLine = 0,
    kPolylineAndLine = 1,   // the first edge a lightweight polyline
    kLineAndPolyline = 2,   // the second edge a lightweight polyline
    kPolylineAndPolyline = 3,
};

struct BreakLineState {
    OdGePoint3d firstPick;          // where the first edge was picked (z 0), later its break point
    OdGePoint3d secondPick;         // the same for the second edge
    OdGePoint3d firstFarPoint;      // kinds 18-21: the second symbol's point on each edge
    OdGePoint3d secondFarPoint;
    OdDbObjectId firstEdge;         // the edges: a line, a polyline, or the multiline picked
    OdDbObjectId secondEdge;
    unsigned int firstSegment = 0;  // a polyline edge's picked straight segment
    unsigned int secondSegment = 0;
    int edgePair = kLineAndLine;
};

BreakLineState& BreakState();

// Whether the break-line palette's kinds are a break kind: 11 to 14 and 18 to 21.
bool IsBreakKind(int kind);

// Makes the layer the module's layer table gives the meaning current (made if
// missing); an empty meaning leaves the current layer.
void MakeAnnotationLayerCurrent(const CString& meaning);

// The lines an entity falls apart into (a multiline's strokes), in memory.
OdRxObjectPtrArray ExplodedLines(const OdDbEntity* entity);

// The point of the entity's lines nearest the point; false when it has none.
bool NearestPointOnExplodedLines(const OdDbEntity* entity, const OdGePoint3d& point, OdGePoint3d& out);

// Which of the lines holds the point; -1 when none does.
int FindExplodedLineThrough(const OdRxObjectPtrArray& lines, const OdGePoint3d& point);

// Erases the entity through the host; 1 when it went, 0 when it stays.
int EraseEntity(const OdDbObjectId& id);
