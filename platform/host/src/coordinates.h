// The coordinate systems of the command line: the world, the user system
// (UCSORG, UCSXDIR, UCSYDIR) and object systems of an extrusion direction.
#pragma once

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

// The extrusion direction of an entity of the current drawing by its host
// name (world Z for a kind that has none); false when the name names none.
bool entityNormal(const long name[2], double normal[3]);

}  // namespace vaelmor::host
