// The lines of a text of several lines (one TEXT per line in an anonymous
// group), ordered from the top line down by their position along the
// down direction of the text started from, with the row spacing between
// the first two; the texts standing in a table cell, one per group; and
// a copy of an entity in model space. A null, stale or erased id answers
// null, 0 or nothing.
#pragma once

#include "DbObjectId.h"
#include "GePoint3d.h"
#include "OdArray.h"

// The group that holds the text, its text members top line first followed
// by its other members, the top line and the row spacing. For a text in no
// group: null, firstLine the text, the default spacing (RowHei scaled to
// the drawing), lines as they were. For an MTEXT of a group: null, lines
// its text members, rowSpacing -1, firstLine as it was.
OdDbObjectId GetTextGroupLines(OdDbObjectId textId, OdDbObjectId& firstLine, OdDbObjectIdArray& lines,
                               double& rowSpacing);
// The same with the default spacing given, for a command that asks about
// many texts and reads the setting once (a negative one reads it).
OdDbObjectId GetTextGroupLines(OdDbObjectId textId, OdDbObjectId& firstLine, OdDbObjectIdArray& lines,
                               double& rowSpacing, double defaultSpacing);
// The texts (TEXT and MTEXT) of the group that holds the entity, in the
// group's order; none for an entity in no group.
OdDbObjectIdArray GetGroupTexts(OdDbObjectId entity);
// The row spacing of the text's group (the default when it cannot be
// measured); 0 for a text in no group or no TEXT.
double GetTextRowSpacing(OdDbObjectId textId);
double GetTextRowSpacing(OdDbObjectId textId, double defaultSpacing);
// The TEXT entities the host selects between the corners, appended to ids;
// everything in ids that is no TEXT taken out, and of each group's lines
// the first kept and the others erased from the drawing.
void CollectCellTexts(OdGePoint3d corner1, OdGePoint3d corner2, OdDbObjectIdArray& ids);
// A copy in model space (an MTEXT rebuilt, a block reference a new
// reference to its block, anything else the library's copy) with the
// source's properties; null when the source does not open.
OdDbObjectId CopyEntity(OdDbObjectId source);

// The default row spacing: RowHei times plot scale over condition scale.
double DefaultRowSpacing();
