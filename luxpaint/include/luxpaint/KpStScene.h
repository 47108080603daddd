// KpStScene: a scene of the colour settings - a kind of room with the
// illuminance range recommended for it, both ends kept as the user typed
// them (lx).
#pragma once

#include <afx.h>

#include "luxpaint/luxpaint_export.h"

class LUXPAINT_API KpStScene {
public:
    CString name;       // the scene, "普通办公室"
    CString maximum;    // lx, as text
    CString minimum;    // lx, as text
};
