// The icons of luxplan's icon buttons, drawn here pixel by pixel as the
// rest of its resources are: 24 x 24 pictures with transparency. A button
// with two icons shows the first under the mouse and the second, a paler
// copy, otherwise.
#pragma once

#include "vaelmor/afx/resources.h"

void addLuxplanIcons(vaelmor::afx::ResourceTable& rc);
