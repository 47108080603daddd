// The frame information point's placement (FRAMETOOL_TC_PUTPOINT): the
// user drags the point to the frame's lower-left corner and it is tagged
// with the sheet values of the definition page; an earlier information
// point on the same spot goes.
#pragma once

#include "GePoint3d.h"
#include "frametool/FrameInfo.h"

// Replaces the information points within 1 unit of the spot by a new one
// carrying the values; 1 and "放置成功!" when its XData was written.
int PlaceInfoPointAt(const OdGePoint3d& at, const frametool::InfoPointValues& values);
