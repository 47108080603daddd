// Which library frame fits a dragged range, and where it goes: the frames
// of a category measured into a list sorted by width, then height; the
// frame whose scaled width lies nearest to the range's (ties broken by the
// height); and the frame's lower-left corner for the side of the first
// corner that the range was dragged to.
#pragma once

#include <afx.h>

#include <vector>

#include "GePoint3d.h"

namespace frametool {

// One measured frame drawing.
struct FrameSize {
    double height = 0;      // drawing units of the frame file
    double width = 0;
    CString path;           // full Windows path of the frame drawing
};

// Ascending by width, at equal width by height.
void SortFrameList(std::vector<FrameSize>& frames);

// The index of the frame for a range dx wide and dy high at the scale
// ratio: the first when even it is as wide as the range, the last when the
// range is at least as wide as it, else the nearest width, then the
// nearest height, then the earlier frame. -1 for an empty list.
int ChooseFrameForRange(const std::vector<FrameSize>& frames, double ratio, double dx, double dy);

// The frame's lower-left corner, for a frame w wide and h high that has
// corner1 as one of its corners and lies towards corner2. The origin when
// the corners share an X or a Y.
OdGePoint3d FrameBasePoint(const OdGePoint3d& corner1, const OdGePoint3d& corner2, double w, double h);

}  // namespace frametool
