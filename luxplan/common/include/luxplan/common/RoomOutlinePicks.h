// The room outline picked in the drawing, as the room commands of both
// calculation dialogs pick it: a rectangle by two corners, or a polygon
// vertex by vertex (PolygonJig). The outline is a closed lightweight
// polyline of model space, in world coordinates whatever the user
// coordinate system, at elevation 0.
//
// The commands around them erase the old outline first and hide their
// dialog (CDialogHider) while the user picks.
#pragma once

#include "DbObjectId.h"

// "\n选择起点:", then the opposite corner "\n选择终点:" on a rubber box.
// When both are points, the axis-parallel rectangle (x1, y1), (x1, y2),
// (x2, y2), (x2, y1) is appended to model space, its id stored and true
// given; otherwise the id is left as it was and false given.
bool PickRectangleOutline(OdDbObjectId& outline);

// "\n选择起点:", then the polygon drag (PolygonJig::PickPolygon). False and
// the id left as it was when the start is not a point; otherwise true and
// the id of the new outline, null when the user pressed Esc.
bool PickPolygonOutline(OdDbObjectId& outline);
