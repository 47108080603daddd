// What the block, view and table code of the library share of a drawing:
// the working drawing, a definition found by name, the entities of a
// definition. Library-internal.
#pragma once

#include <afx.h>

#include "AcDbFacade.h"

namespace acadutil {

// The host's working drawing; null when there is none.
AcDbDatabase* workingDb();
// The definition of that name in the drawing (erased ones not found):
// eKeyNotFound when there is none, else the block table's status.
Acad::ErrorStatus findBlock(AcDbObjectId& id, AcDbDatabase* db, const CString& name);
// Appends the ids of the definition's entities, erased ones left out.
Acad::ErrorStatus entitiesOf(AcDbObjectIdArray& ids, AcDbObjectId blockId);

}  // namespace acadutil
