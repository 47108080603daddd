// The bracket around a change to entities the user selected: the locked
// layers that hold them are unlocked first and remembered, and exactly
// those are locked again when the work is done; layers the user had left
// unlocked stay unlocked.
#pragma once

#include "DbObjectId.h"

// Empties `unlocked` (unless `entities` is empty, when nothing happens)
// and lists in it, once each and in the order met, the locked layers of
// the entities, unlocking them. Ids that do not open are passed over.
void UnlockEntityLayers(OdDbObjectIdArray& unlocked, const OdDbObjectIdArray& entities);
// Locks every layer of the list that is not locked.
void RelockLayers(const OdDbObjectIdArray& layers);
