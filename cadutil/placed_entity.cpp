// An entity placed by a matrix as it is drawn.
#include "placed_entity.h"

#include "DbArc.h"
#include "DbCircle.h"
#include "DbEllipse.h"

namespace cadutil {

OdDbEntityPtr placedAsDrawn(const OdDbEntity* entity, const OdGeMatrix3d& matrix) {
    OdDbEntityPtr copy;
    if (entity->getTransformedCopy(matrix, copy) == eOk && !copy.isNull()) return copy;
    OdGePoint3d center;
    OdGeVector3d normal;
    double radius = 0.0, start = 0.0, end = Oda2PI;
    if (const OdDbCircle* circle = OdDbCircle::cast(entity).get()) {
        center = circle->center();
        normal = circle->normal();
        radius = circle->radius();
    } else if (const OdDbArc* arc = OdDbArc::cast(entity).get()) {
        center = arc->center();
        normal = arc->normal();
        radius = arc->radius();
        start = arc->startAngle();
        end = arc->endAngle();
    } else {
        return OdDbEntityPtr();
    }
    OdGeMatrix3d planeToWorld;
    planeToWorld.setToPlaneToWorld(normal);
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    xAxis.transformBy(planeToWorld);
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    if (radius <= 0.0 || ellipse->set(center, normal.normal(), xAxis.normal() * radius, 1.0, start, end) != eOk)
        return OdDbEntityPtr();
    if (ellipse->getTransformedCopy(matrix, copy) != eOk) return OdDbEntityPtr();
    return copy;
}

}  // namespace cadutil
