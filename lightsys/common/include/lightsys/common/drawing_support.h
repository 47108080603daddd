// The drawing support routines that the system diagram and the plan tools'
// diagram editing share: the host's entity name of an object, text-style
// lookups, unlocking every layer around a batch of edits and locking again
// exactly those that were locked, moving, copying and erasing entities, a
// crossing-polygon selection and id-list arithmetic. They hold no state and
// report nothing to the user.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbObject.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "GeVector3d.h"
#include "OdArray.h"
#include "OdString.h"
#include "sds.h"

// The host's entity name of a database-resident object, zeroed first:
// RTNORM, or RTERROR when the object has no id, cannot be opened or is erased.
int GetObjectSdsName(OdDbObject* object, sds_name name);

// The text style record of that name; the null id when there is none or it
// is a shape-file style.
OdDbObjectId GetTextStyleId(const OdString& name, OdDbDatabase* db);
// The same in the current drawing.
OdDbObjectId GetTextStyleIdByName(const char* name);
// The style of the host variable TEXTSTYLE; the null id when it cannot be read.
OdDbObjectId GetCurrentTextStyleId();
// Gives the style of the current drawing the big font file. 1 when set; 0
// when the style is missing, a shape-file style, erased or not writable.
int SetTextStyleBigFont(CString styleName, const char* bigFontFile);
// The same in the drawing given.
int SetTextStyleBigFont(CString styleName, const char* bigFontFile, OdDbDatabase* db);

// A line from start to end appended to the model space and shown; no
// layer or colour is set. Its id.
OdDbObjectId AddModelSpaceLine(OdGePoint3d start, OdGePoint3d end, OdDbDatabase* db);
// Erases every entity of a block table record open for write.
void EraseBlockEntities(OdDbBlockTableRecord* record);

// Move every entity by (distance, 0, 0) when axis is 1, else (0, distance,
// 0); or by the offset. Nothing is redrawn.
void ShiftEntities(OdDbObjectIdArray ids, double distance, int axis);
void MoveEntities(OdDbObjectIdArray ids, OdGeVector3d offset);
// Copies every entity into model space with all its XData, appending the
// copies' ids to copies (which is not emptied first).
void CopyEntities(OdDbObjectIdArray& copies, OdDbObjectIdArray ids);
// Removes from ids, for each id of remove, the first equal element.
void RemoveIds(OdDbObjectIdArray& ids, OdDbObjectIdArray remove);
// The entities that the polygon (world coordinates) crosses or holds, in
// the host's selection order, without those of leaveOut. Their number; 0
// when the host selects nothing.
int SelectCrossingPolygon(OdDbObjectIdArray& ids, OdArray<OdGePoint3d>& polygon, OdDbObjectIdArray& leaveOut);

// Records every layer of the database with whether it was locked (1) or
// not (0), and unlocks the locked ones. 1, or 0 when the layer table gives
// no records to walk.
int UnlockAllLayers(OdDbObjectIdArray& layers, CArray<int, int>& wasLocked, OdDbDatabase* db);
// Gives each recorded layer its saved lock state. 1, or 0 (changing
// nothing) when the list is empty or the two lists differ in length.
int RestoreLayerLocks(OdDbObjectIdArray& layers, CArray<int, int>& wasLocked);
