// Entity names of the command line. A name is the entity's handle and the
// serial number of the drawing it belongs to, so that a name kept by a
// module across OPEN or NEW never reaches an object of another drawing, and
// a name of an erased entity still names it.
#pragma once

#include "DbObjectId.h"

namespace vaelmor::host {

// The name of an object of the current drawing; false for a null id or an
// object of another database.
bool nameOfId(const OdDbObjectId& id, long name[2]);
// The object a name of the current drawing names; the null id otherwise.
OdDbObjectId idOfName(const long name[2]);

}  // namespace vaelmor::host
