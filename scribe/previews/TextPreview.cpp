// The preview entity "text"; see TextPreview.h.
#include "scribe/previews/TextPreview.h"

#include "odre.h"

namespace preview {

ODRX_DEFINE_MEMBERS(text, OdDbEntity, 23, 0, 1023, OdString("text"), OdString("text"))

text::text() { odreRegisterDynamicObject(this, 1); }

text::~text() = default;

bool text::worldDraw(OdGiWorldDraw*) const { return true; }

}  // namespace preview
