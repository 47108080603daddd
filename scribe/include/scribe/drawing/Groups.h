// The text tools' groups and block references. A text of several lines is
// written as one single-line text per line, tied together in an anonymous
// group ("*Group"); a command that meets one line finds its group and
// treats the lines together. Copies of a block reference are new
// references to the same block.
#pragma once

#include "DbObjectId.h"
#include "GePoint3d.h"
#include "OdArray.h"

// The group that holds the entity: the first, in name order, of the
// drawing's group dictionary (made when the drawing has none). Null when
// no group holds it, or when the id does not open as an entity.
OdDbObjectId FindEntityGroup(OdDbObjectId entity);
// A new anonymous group of the ids, in order (every call makes its own
// group); null for an empty list or when no group could be added.
OdDbObjectId CreateAnonymousGroup(OdDbObjectIdArray ids);
// A new reference to the block at the position, scaled (x, y, 1) and
// rotated (radians), appended to model space; its id.
OdDbObjectId InsertBlockReference(OdDbObjectId blockRecord, OdGePoint3d position, double xScale, double yScale,
                                  double rotation);
