// KpJigPointEntity: the preview of the frame information point while it is
// dragged into place - an X of arms 3 drawing units long centred on the
// point. Registered when the module loads ("JIGPTENTITY"), never saved.
#pragma once

#include "DbEntity.h"
#include "GePoint3d.h"

class KpJigPointEntity : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpJigPointEntity);

public:
    KpJigPointEntity();
    ~KpJigPointEntity() override;

    const OdGePoint3d& position() const { return m_position; }
    void setPosition(const OdGePoint3d& position) { m_position = position; }

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;

private:
    OdGePoint3d m_position;     // the dragged point; the origin at first
};
typedef OdSmartPtr<KpJigPointEntity> KpJigPointEntityPtr;
