// KpETrans: the class record, the transformation and the drawing of the
// transform preview.
#include "KpETrans.h"

#include "GePlane.h"
#include "GiWorldDraw.h"
#include "odre.h"

ODRX_DEFINE_MEMBERS(KpETrans, OdDbEntity, 23, 0, 1023, OdString("KpETrans"), OdString("KpETrans"))

KpETrans::KpETrans() : m_normal(0.0, 0.0, 1.0), m_currentPoint(1.0, 0.0, 0.0) {
    odreRegisterDynamicObject(this, 1);
}

KpETrans::~KpETrans() = default;

OdGeMatrix3d KpETrans::transformation() const {
    OdGeMatrix3d m;
    switch (m_kind) {
    case kMove:
        m.setToTranslation(m_currentPoint - m_basePoint);
        break;
    case kRotate:
        m.setToRotation(m_angle, m_normal, m_basePoint);
        break;
    case kScale:
        m.setToScaling(m_scale, m_basePoint);
        break;
    case kMirror: {
        // The mirror line lies in the drawing's plane: reflecting in the
        // plane through it that holds the normal keeps every entity in its
        // plane, where a half turn about the line would turn it over.
        OdGeVector3d across = m_normal.crossProduct(m_currentPoint - m_basePoint);
        if (!across.isZeroLength()) m.setToMirroring(OdGePlane(m_basePoint, across));
        break;
    }
    default:
        break;
    }
    return m;
}

bool KpETrans::worldDraw(OdGiWorldDraw* worldDraw) const {
    OdGeMatrix3d m = transformation();
    for (const OdDbObjectId& id : m_ids) {
        if (!id.isValid()) return false;
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        if (entity.isNull()) return false;
        OdDbEntityPtr copy;
        if (entity->getTransformedCopy(m, copy) != eOk || copy.isNull()) return false;
        worldDraw->subEntityTraits().setColor(copy->colorIndex());
        copy->worldDraw(worldDraw);
    }
    return true;
}
