// The preview entity "KpEntFindText"; see IncrementPreview.h.
#include "scribe/previews/IncrementPreview.h"

#include "odre.h"

namespace preview {

ODRX_DEFINE_MEMBERS(KpEntFindText, OdDbEntity, 23, 0, 1023, OdString("KpEntFindText"), OdString("KpEntFindText"))

KpEntFindText::KpEntFindText() { odreRegisterDynamicObject(this, 1); }

KpEntFindText::~KpEntFindText() = default;

bool KpEntFindText::worldDraw(OdGiWorldDraw*) const { return true; }

}  // namespace preview
