// KpStColor: a colour tone - the pair of colours from which the 99 colours
// of a result drawing are derived: the first for the high end of the
// range, the second for the low end.
#pragma once

#include <afx.h>

#include "luxpaint/luxpaint_export.h"

class LUXPAINT_API KpStColor {
public:
    CString name;       // the tone, "蓝红色系"
    int red1 = 0;       // the first colour
    int green1 = 0;
    int blue1 = 0;
    int red2 = 0;       // the second colour
    int green2 = 0;
    int blue2 = 0;
    int color1 = 0;     // the first colour packed as a COLORREF (red in the low byte)
    int color2 = 0;     // the second colour packed the same way
};
