// KpStLine: a line of a template block, as its two end points.
#pragma once

#include "GePoint3d.h"
#include "equiplist/equiplist_export.h"

class EQUIPLIST_API KpStLine {
public:
    OdGePoint3d start;  // the start point as drawn
    OdGePoint3d end;    // the end point as drawn
};
