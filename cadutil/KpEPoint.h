// KpEPoint: the preview of a point pick - a dot that follows the cursor
// while KpGlb::PickObject's drag runs. It is registered when the library
// loads and never stored in a drawing.
#pragma once

#include "DbEntity.h"
#include "GePoint3d.h"

#include "cadutil_export.h"

class CADUTIL_API KpEPoint : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpEPoint);

public:
    KpEPoint();
    ~KpEPoint() override;

    const OdGePoint3d& point() const { return m_point; }
    void setPoint(const OdGePoint3d& point) { m_point = point; }

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;

private:
    OdGePoint3d m_point;  // the dragged point; the origin until the drag moves it
};

typedef OdSmartPtr<KpEPoint> KpEPointPtr;
