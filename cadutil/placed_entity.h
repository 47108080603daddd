// An entity of a block definition placed as a reference draws it.
#pragma once

#include "DbEntity.h"
#include "GeMatrix3d.h"

#include "cadutil_export.h"

namespace cadutil {

// The entity placed by the matrix as it is drawn. A circle or an arc that
// the matrix scales unevenly is drawn as an ellipse, which the drawing
// library's copy of a circle cannot be: it is made an ellipse of ratio 1
// first, on the circle's own axes, and that is placed. Null when the
// entity takes no such placement.
CADUTIL_API OdDbEntityPtr placedAsDrawn(const OdDbEntity* entity, const OdGeMatrix3d& matrix);

}  // namespace cadutil
