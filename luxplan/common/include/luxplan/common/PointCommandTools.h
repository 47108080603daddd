// Small tools that the commands of both calculation dialogs and the report
// share: the rounding of shown values down to a number of decimals, the
// column names of the report's sheet, whether the host has a drawing open
// and where it lies,
// the focus given back to the host, erasing an entity a dialog drew,
// appending one to a block of the drawing and zooming to a window.
#pragma once

#include <afx.h>

#include "DbObjectId.h"
#include "GePoint3d.h"

class OdDbDatabase;
class OdDbEntity;

// value = floor(value x 10^decimals) / 10^decimals, the floor taken as a
// 32-bit whole number; always 1.
int RoundDown(double& value, int decimals);

// "A" to "Z" for 1 to 26, then two letters ("AA" for 27) up to 702 ("ZZ").
CString ExcelColumnName(int column);

// Non-zero when the host's document manager has a current document: the
// buttons that open luxplan's modal dialogs do nothing without one.
int HasCurrentDocument();

// The folder of the current drawing as the host gives it (DWGPREFIX,
// Windows path with its final "\"); empty when the host has none. A
// report's save dialog starts there, beside the drawing it reports on.
CString DrawingFolder();

// Erases the entity through the host (sds_entdel) when the id is valid,
// not erased and not null; otherwise nothing.
void DeleteEntityById(OdDbObjectId id);

// Appends the entity to the block of the name in the database and hands
// both to the host; the id is the new entity's, null when the block table
// or the block was not found.
OdDbObjectId AppendToBlock(OdDbObjectId& id, OdDbEntity* entity, const char* blockName, OdDbDatabase* database);

// Types "_.zoom W x1,y1 x2,y2 " into the host, the running command
// cancelled first and the focus given to the host.
void ZoomWindow(OdGePoint3d corner1, OdGePoint3d corner2);
