// KpETrans: the class record and the initial state of the transform preview.
#include "KpETrans.h"

#include "odre.h"

ODRX_DEFINE_MEMBERS(KpETrans, OdDbEntity, 23, 0, 1023, OdString("KpETrans"), OdString("KpETrans"))

KpETrans::KpETrans() : m_normal(0.0, 0.0, 1.0), m_currentPoint(1.0, 0.0, 0.0) {
    odreRegisterDynamicObject(this, 1);
}

KpETrans::~KpETrans() = default;
