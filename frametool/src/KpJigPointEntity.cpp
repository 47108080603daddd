// The information point's preview; see KpJigPointEntity.h.
#include "KpJigPointEntity.h"

#include "GiWorldDraw.h"
#include "KpGeo.h"
#include "odre.h"

ODRX_DEFINE_MEMBERS(KpJigPointEntity, OdDbEntity, 27, 25, 1023, OdString("JIGPTENTITY"), OdString("\"KpJigPointEntity\""))

KpJigPointEntity::KpJigPointEntity() { odreRegisterDynamicObject(this, 1); }

KpJigPointEntity::~KpJigPointEntity() = default;

bool KpJigPointEntity::worldDraw(OdGiWorldDraw* wd) const {
    const double pi = 3.141592653589793;
    // The arms stay 3 units long whatever the drawing's scale: the cross
    // only marks the spot.
    OdGePoint3d first[2] = {KpGeo::Polar(m_position, pi / 4, 3), KpGeo::Polar(m_position, 5 * pi / 4, 3)};
    OdGePoint3d second[2] = {KpGeo::Polar(m_position, 3 * pi / 4, 3), KpGeo::Polar(m_position, 7 * pi / 4, 3)};
    wd->geometry().polyline(2, first);
    wd->geometry().polyline(2, second);
    return true;
}
