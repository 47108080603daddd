// KpEntArrow; see KpEntArrow.h.
#include "rovadad/previews/KpEntArrow.h"

#include "odre.h"

ODRX_DEFINE_MEMBERS(KpEntArrow, OdDbEntity, 23, 0, 1023, OdString("KpEntArrow"), OdString("KpEntArrow"))

KpEntArrow::KpEntArrow() { odreRegisterDynamicObject(this, 1); }

KpEntArrow::~KpEntArrow() = default;

bool KpEntArrow::worldDraw(OdGiWorldDraw*) const { return true; }
