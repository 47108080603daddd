// The pieces every row of a system diagram is made of: stepping along the
// row's axis and the wire segment. The component symbol is
// LsDrawnComponent::Draw, the incoming row LsDrawnCircuit::DrawIncoming.
#pragma once

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"

class KpStLayerParam;
class KpStLumqStyle;
class OdDbPolyline;
struct LsDiagramContext;

// The point advanced by the distance along the row: +X in a horizontal
// diagram, -Y in a vertical one.
OdGePoint3d AdvanceAlongRow(const OdGePoint3d& point, double distance, const KpStLumqStyle& style);
// Moves the point to the reached one along the row's axis only.
void MoveAlongRowTo(OdGePoint3d& point, const OdGePoint3d& reached, const KpStLumqStyle& style);

// The width and colour of a wire: the line weight of the layer standard's
// record (hundredths of a millimetre, x the scale ratio) with the layer's
// colour; without a record 0.4 x the scale ratio in the style's wire colour.
void SetWireLook(const LsDiagramContext& context, OdDbPolyline* wire, const KpStLayerParam* record,
                 const KpStLumqStyle& style);

// A wire from one point to the other: a two-vertex polyline on the wire
// layer, as wide as the layer standard's line weight for it (x the scale
// ratio), or 0.4 wide in the style's wire colour when the standard has no
// record; shown at once. 0 with the id, or 95 (nothing made) when the wire
// layer cannot be had.
int DrawWireSegment(const LsDiagramContext& context, OdDbObjectId& id, OdGePoint3d from, OdGePoint3d to,
                    const KpStLumqStyle& style, OdDbBlockTableRecord* owner, OdDbDatabase* db);

// The two above with the context of the module's current drawing.
void SetWireLook(OdDbPolyline* wire, const KpStLayerParam* record, const KpStLumqStyle& style);
int DrawWireSegment(OdDbObjectId& id, OdGePoint3d from, OdGePoint3d to, const KpStLumqStyle& style,
                    OdDbBlockTableRecord* owner, OdDbDatabase* db);
