// What the host keeps beside the current drawing: the previews of the last
// drag (one recording per sample), the temporary vectors of sds_grdraw,
// which stay until the next redraw and show in the picture, and the
// selection sets. All of it names objects of the drawing in hand, so it is
// forgotten when another drawing takes its place.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "DbObjectId.h"
#include "selection_set.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/recording_world_draw.h"

namespace vaelmor::host {

struct DrawingState {
    std::vector<std::unique_ptr<render::RecordingWorldDraw>> previews;  // the last drag's samples
    render::RecordingWorldDraw temporaryVectors;                        // sds_grdraw since the last redraw
    std::vector<VariableSet> variablesSet;                              // sds_setvar since the last redraw
    std::map<long, SelectionSet> selectionSets;                         // by the set's number
    long nextSelectionSet = 1;                                          // never reused within a session
};

DrawingState& drawingState();

// Forgets the previews, vectors and selection sets (a new drawing, the end
// of the session).
void resetDrawingState();

// What a redraw or a regeneration of the whole drawing takes away: the
// temporary vectors, and the record of variables set.
void clearTemporaryGraphics();

}  // namespace vaelmor::host
