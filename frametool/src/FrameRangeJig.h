// FrameRangeJig: the drag of automatic frame placement. From the first
// corner the user drags the opposite one; at every sample the frame of the
// module's frame list that fits the range is chosen and its outline shown.
#pragma once

#include <vector>

#include "EdJig.h"
#include "KpEntZdfztk.h"
#include "frametool/FrameFitting.h"

class FrameRangeJig : public OdEdJig {
public:
    FrameRangeJig(OdEdUIBase* ui, const std::vector<frametool::FrameSize>& frames, double ratio);
    ~FrameRangeJig() override;

    DragStatus run(const OdGePoint3d& corner1, const OdString& prompt);
    const KpEntZdfztk& preview() const { return *m_entity; }

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;

private:
    const std::vector<frametool::FrameSize>& m_frames;  // sorted by width, then height
    double m_ratio;                                      // plot over condition-drawing scale
    OdGePoint3d m_corner1, m_corner2;                    // both the origin at first
    KpEntZdfztkPtr m_entity;
};
