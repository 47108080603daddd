// KpEntFrame; see KpEntFrame.h.
#include "rovadad/previews/KpEntFrame.h"

#include "odre.h"

ODRX_DEFINE_MEMBERS(KpEntFrame, OdDbEntity, 23, 0, 1023, OdString("KpEntFrame"), OdString("KpEntFrame"))

KpEntFrame::KpEntFrame() { odreRegisterDynamicObject(this, 1); }

KpEntFrame::~KpEntFrame() = default;

bool KpEntFrame::worldDraw(OdGiWorldDraw*) const { return true; }
