// The coordinate systems of the command line: the world, the user system
// (UCSORG, UCSXDIR, UCSYDIR) and object systems of an extrusion direction.
#pragma once

#include <functional>

namespace vaelmor::host {

struct Frame {
    double origin[3] = {0, 0, 0};
    double x[3] = {1, 0, 0};
    double y[3] = {0, 1, 0};
    double z[3] = {0, 0, 1};
};

Frame ucsFrame();
Frame ocsFrame(const double normal[3]);
// A point (or with displacement a vector) of the frame to the world, and back.
void toWorld(const Frame& frame, const double point[3], bool displacement, double out[3]);
void fromWorld(const Frame& frame, const double point[3], bool displacement, double out[3]);

// The normal of an entity by its host name, answered by the drawing side.
using EntityNormalLookup = std::function<bool(const long name[2], double normal[3])>;
extern EntityNormalLookup entityNormalLookup;

}  // namespace vaelmor::host
