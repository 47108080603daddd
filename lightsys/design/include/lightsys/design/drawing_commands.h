// The two commands that draw distribution boxes as system diagrams, both
// sub-commands that a modeless dialog types after filling the module
// globals: LUMQ_HANDDRAW (the design dialog's draw and save-scheme
// buttons: the drawing box, dragged into place, or drawn as a typical
// scheme's picture block) and LUMQ_DRAWXT (the analysis dialog: the
// systems to draw, side by side, dragged into place together). Every layer
// is unlocked for the time of the drawing and exactly the locked ones are
// locked again on every way out.
#pragma once

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "OdArray.h"
#include "lightsys/model/LsDistBox.h"

// Draws a working copy of the box (with a fresh creation stamp): into the
// current drawing's model space while its save flag is 0; else as the
// block named after its scheme in the database given, the block's old
// content erased first (or a new block with the base point as origin).
// The layout engine's result; 5 for a scheme picture without a name.
int DrawDistBox(OdDbObjectIdArray& ids, const LsDistBox& box, OdDbDatabase* db, OdGePoint3d base);

extern "C" {
void Lumq_HandDraw();
void Lumq_DrawXT();
}
