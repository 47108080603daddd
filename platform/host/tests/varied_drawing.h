// A drawing of every kind of entity the library keeps, in rows across the
// plan: curves, polylines with bulges and widths, points, texts of every
// alignment and turn, multiline texts, solids, hatches, dimensions,
// leaders, multilines, rays, block references with attributes (turned,
// scaled, mirrored, nested), on layers that are on, off, frozen and locked.
// The selection tests lay windows over it where a box would decide wrongly.
#pragma once

#include <vector>

#include "DbDatabase.h"

struct VariedDrawing {
    std::vector<OdDbObjectId> entities;     // model space, in drawing order
    OdDbObjectId offLayer, frozenLayer, lockedLayer;
    OdDbObjectId tagBlock;                  // a definition with an attribute definition
    double width = 0, height = 0;           // the part of the plan it covers, from the origin
};

// Adds the entities to model space of the drawing; seed varies the sizes
// and places a little, so that several drawings differ.
VariedDrawing buildVariedDrawing(OdDbDatabase* db, unsigned seed = 1);
