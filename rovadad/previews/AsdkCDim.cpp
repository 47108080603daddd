// AsdkCDim; see AsdkCDim.h.
#include "rovadad/previews/AsdkCDim.h"

#include "odre.h"

ODRX_DEFINE_MEMBERS(AsdkCDim, OdDbEntity, 23, 0, 1023, OdString("AsdkCDim"), OdString("AsdkCDim"))

AsdkCDim::AsdkCDim() { odreRegisterDynamicObject(this, 1); }

AsdkCDim::~AsdkCDim() = default;

bool AsdkCDim::worldDraw(OdGiWorldDraw*) const { return true; }
