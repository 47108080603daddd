// Putting a library frame into the current drawing: copied in as a block
// of a name the drawing does not have ("temp" when it is free), its
// entities cloned into model space scaled by the drawing's plot scale over
// its condition-drawing scale and moved by a translation (or dragged into
// place by hand), the copied block erased again, the information point's
// four values copied onto the title block, everything on the frame layer
// and in one anonymous group.
#pragma once

#include <afx.h>

#include "DbDatabase.h"
#include "GePoint3d.h"

// The plot scale over the condition-drawing scale of the drawing.
double FrameScaleRatio(OdDbDatabase* db);
// Whether both scales are finite and above 0, and so their ratio; when
// not, the user is told and no frame is placed.
bool FrameScalesUsable(OdDbDatabase* db);

// What became of one insertion.
struct FrameInsertion {
    bool copied = false;            // the frame reached the drawing as a block
    bool placed = false;            // its entities stand in model space, grouped
    OdDbObjectIdArray entities;     // the placed entities
};

// Inserts the frame drawing at the translation; with drag, first at the
// far point and then dragged by the user from there.
FrameInsertion InsertFrame(const CString& path, const OdGePoint3d& translation, bool drag);
