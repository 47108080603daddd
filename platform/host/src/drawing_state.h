// What the host keeps beside the current drawing: the previews of the last
// drag (one recording per sample) and the temporary vectors of sds_grdraw,
// which stay until the next redraw and show in the picture.
#pragma once

#include <memory>
#include <vector>

#include "vaelmor/recording_world_draw.h"

namespace vaelmor::host {

struct DrawingState {
    std::vector<std::unique_ptr<render::RecordingWorldDraw>> previews;  // the last drag's samples
    render::RecordingWorldDraw temporaryVectors;                        // sds_grdraw since the last redraw
};

DrawingState& drawingState();

}  // namespace vaelmor::host
