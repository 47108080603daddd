// InfoPointJig: the drag that places the frame information point: one
// point acquired (object snap to end points set by the command), the
// preview cross following it.
#pragma once

#include "EdJig.h"
#include "KpJigPointEntity.h"

class InfoPointJig : public OdEdJig {
public:
    explicit InfoPointJig(OdEdUIBase* ui);
    ~InfoPointJig() override;

    // Makes the preview with the drawing's defaults and runs the drag.
    DragStatus run(const OdString& prompt);
    const OdGePoint3d& point() const { return m_point; }

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;

private:
    OdGePoint3d m_point;                // the sampled point; the origin at first
    KpJigPointEntityPtr m_entity;       // the preview
};

// The sampling rule both frame drags share: user input controls 0x83; a
// point equal to the last one turns a normal status into "no change" and a
// cancel or null input into cancel. last is the drag's own last point.
OdEdJig::DragStatus SampleFramePoint(OdEdJig& jig, OdGePoint3d& point, OdGePoint3d& last);
