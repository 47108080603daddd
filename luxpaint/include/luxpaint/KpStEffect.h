// KpStEffect: a colour effect - a tone together with the illuminance range
// that its colours cover.
#pragma once

#include <afx.h>

#include "luxpaint/luxpaint_export.h"

class LUXPAINT_API KpStEffect {
public:
    CString name;       // the effect
    CString tone;       // the name of a KpStColor
    CString maximum;    // lx, as text
    CString minimum;    // lx, as text
};
