// The preview entity "pick"; see PickPreview.h.
#include "scribe/previews/PickPreview.h"

#include "odre.h"

namespace preview {

ODRX_DEFINE_MEMBERS(pick, OdDbEntity, 23, 0, 1023, OdString("pick"), OdString("pick"))

pick::pick() { odreRegisterDynamicObject(this, 1); }

pick::~pick() = default;

bool pick::worldDraw(OdGiWorldDraw*) const { return true; }

}  // namespace preview
