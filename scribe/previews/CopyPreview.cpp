// The preview entity "xtlmove"; see CopyPreview.h.
#include "scribe/previews/CopyPreview.h"

#include "odre.h"

namespace preview {

ODRX_DEFINE_MEMBERS(xtlmove, OdDbEntity, 23, 0, 1023, OdString("xtlmove"), OdString("xtlmove"))

xtlmove::xtlmove() { odreRegisterDynamicObject(this, 1); }

xtlmove::~xtlmove() = default;

bool xtlmove::worldDraw(OdGiWorldDraw*) const { return true; }

}  // namespace preview
