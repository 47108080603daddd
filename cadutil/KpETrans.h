// KpETrans: the preview of the move, rotate, scale and mirror drags - the
// entities being placed, drawn transformed at the cursor in their own
// colours. It is registered when the library loads and never stored in a
// drawing; KpETransJig drives it.
#pragma once

#include "DbEntity.h"
#include "GeMatrix3d.h"
#include "GePoint3d.h"
#include "GeVector3d.h"

#include "cadutil_export.h"

class CADUTIL_API KpETrans : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpETrans);

public:
    // The kinds of transformation; any other kind leaves the entities where
    // they are.
    enum Kind { kMove = 1, kRotate = 2, kScale = 3, kMirror = 4 };

    KpETrans();
    ~KpETrans() override;

    // What the jig hands over before the drag and at every sample.
    void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
    void setBasePoint(const OdGePoint3d& point) { m_basePoint = point; }
    void setCurrentPoint(const OdGePoint3d& point) { m_currentPoint = point; }
    void setKind(int kind) { m_kind = kind; }
    void setSecondFlag(int flag) { m_secondFlag = flag; }
    void setScale(double scale) { m_scale = scale; }
    void setAngle(double angle) { m_angle = angle; }
    void setIds(const OdDbObjectIdArray& ids) { m_ids = ids; }

    const OdGePoint3d& basePoint() const { return m_basePoint; }
    const OdGePoint3d& currentPoint() const { return m_currentPoint; }
    int kind() const { return m_kind; }
    const OdDbObjectIdArray& ids() const { return m_ids; }

    // The transformation of the entities as the preview stands: a move by
    // current point - base point, a rotation by the angle about the normal
    // through the base point, a scaling by the scale about the base point,
    // or a reflection in the line from the base point towards the current
    // point (none while the two coincide).
    OdGeMatrix3d transformation() const;

    // Each entity's transformed copy, in the copy's colour; false at the
    // first id that names no entity or gives no copy.
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;

private:
    OdGeVector3d m_normal;          // rotation axis
    OdGePoint3d m_basePoint;        // the fixed point of the transformation
    OdGePoint3d m_currentPoint;     // the cursor point
    int m_kind = 0;                 // a Kind; set by the drag
    int m_secondFlag = 0;           // every drag sets 1; nothing reads it
    double m_scale = 1.0;           // scale factor of kScale
    double m_angle = 0.0;           // rotation angle of kRotate, radians
    OdDbObjectIdArray m_ids;        // the entities drawn
};

typedef OdSmartPtr<KpETrans> KpETransPtr;
