// What the host keeps of drags and temporary vectors, for tests and
// pictures: the previews of the last drag, one recording per sample, in
// order, and the vectors of sds_grdraw since the last redraw.
#pragma once

#include <memory>
#include <vector>

#include "vaelmor/recording_world_draw.h"

namespace vaelmor::host {

const std::vector<std::unique_ptr<render::RecordingWorldDraw>>& lastDragPreviews();

// The special cursor type the last drag asked for (OdEdJig::CursorType).
int lastDragCursor();

// The temporary vectors of sds_grdraw since the last redraw, as a recording.
const render::RecordingWorldDraw& temporaryVectors();

// Makes the host the drawing library's user-interface object, so that a
// drag made without one (OdEdJig(nullptr)) runs on the host too.
void installDragUi();

}  // namespace vaelmor::host
