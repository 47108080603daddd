// Cutting a one-line text at a window: the bytes before the window, inside
// it and after it, each character's advance estimated from the text's
// measured length (its own font, width factor and oblique), a cut never
// leaving half of a double-byte character on either side. A text running
// left to right is cut along x (at any rotation); asked for the vertical
// case, a text at 90 degrees (running up) or 270 degrees (running down) is
// cut along y.
#pragma once

#include <afx.h>

#include "DbObjectId.h"
#include "GePoint3d.h"

// 1 when the text was cut (the parts found written; the others left as
// they were), and also for a vertical cut asked of a text at neither 90
// nor 270 degrees, which writes nothing. 0 when it cannot be cut: no TEXT,
// a span of 0 or less, a window over the whole text, or one narrower than
// a character; parts may then be written already.
int SplitTextAtWindow(CString& before, CString& inside, CString& after, OdDbObjectId* textId, OdGePoint3d lowCorner,
                      OdGePoint3d highCorner, double span, int vertical);
