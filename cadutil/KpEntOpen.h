// What KpEnt's sources share and no caller needs: opening an id as an
// entity the way every KpEnt operation does, class names compared in
// either of the forms the suite writes them ("AcDbText" and "OdDbText"
// name one class of the drawing library), and the intersection of one
// entity with a list of others.
#pragma once

#include <afx.h>

#include "DbEntity.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "RxClass.h"

class OdGePlane;

namespace kpent {

// The entity of an id, or null when the id names nothing or an erased
// object; raises OdError_NotThatKindOfClass for an object that is not an
// entity.
inline OdDbEntityPtr openEntity(const OdDbObjectId& id, OdDb::OpenMode mode) {
    OdDbObjectPtr object = id.openObject(mode);
    return OdDbEntityPtr(object);
}

// The class record of a name in the class dictionary, or null.
OdRxClass* classNamed(const CString& className);

// True when the type name (as KpEnt::GetEntTypeName gives it) names the
// same class as the other name, whichever form either is written in.
bool isClassNamed(const CString& typeName, const char* className);

// Appends where the entity meets each candidate (KpEnt::CalIntersection),
// with the candidate's id for each point; returns the number of points,
// or -1 at a candidate id that names nothing.
int intersectWithCandidates(OdGePoint3dArray& points, OdDbObjectIdArray& ids, OdDbEntity* entity,
                            const OdDbObjectIdArray& candidates, OdGePlane* plane);

}  // namespace kpent
