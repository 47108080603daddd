// What the host keeps of drags for tests and pictures: the previews of the
// last drag, one recording per sample, in order.
#pragma once

#include <memory>
#include <vector>

#include "vaelmor/recording_world_draw.h"

namespace vaelmor::host {

const std::vector<std::unique_ptr<render::RecordingWorldDraw>>& lastDragPreviews();

// The temporary vectors of sds_grdraw since the last redraw, as a recording.
const render::RecordingWorldDraw& temporaryVectors();

}  // namespace vaelmor::host
