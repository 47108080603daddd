// KpEPoint: the dot of the point-pick drag.
#include "KpEPoint.h"

#include "GiWorldDraw.h"
#include "odre.h"

ODRX_DEFINE_MEMBERS(KpEPoint, OdDbEntity, 23, 0, 1023, OdString("KpEPoint"), OdString("KpEPoint"))

KpEPoint::KpEPoint() { odreRegisterDynamicObject(this, 1); }

KpEPoint::~KpEPoint() = default;

bool KpEPoint::worldDraw(OdGiWorldDraw* worldDraw) const {
    // A polyline of one point twice: the host draws it as a dot at the cursor.
    worldDraw->subEntityTraits().setColor(7);
    OdGePoint3d points[2] = {m_point, m_point};
    worldDraw->geometry().polyline(2, points, nullptr, -1);
    return true;
}
