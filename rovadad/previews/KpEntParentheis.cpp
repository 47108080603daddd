// KpEntParentheis; see KpEntParentheis.h.
#include "rovadad/previews/KpEntParentheis.h"

#include "odre.h"

ODRX_DEFINE_MEMBERS(KpEntParentheis, OdDbEntity, 23, 0, 1023, OdString("KpEntParentheis"), OdString("KpEntParentheis"))

KpEntParentheis::KpEntParentheis() { odreRegisterDynamicObject(this, 1); }

KpEntParentheis::~KpEntParentheis() = default;

bool KpEntParentheis::worldDraw(OdGiWorldDraw*) const { return true; }
