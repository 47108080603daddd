// The preview entity "findtext"; see FindTextPreview.h.
#include "scribe/previews/FindTextPreview.h"

#include "odre.h"

namespace preview {

ODRX_DEFINE_MEMBERS(findtext, OdDbEntity, 23, 0, 1023, OdString("findtext"), OdString("findtext"))

findtext::findtext() { odreRegisterDynamicObject(this, 1); }

findtext::~findtext() = default;

bool findtext::worldDraw(OdGiWorldDraw*) const { return true; }

}  // namespace preview
