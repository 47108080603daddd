// The pictures of the palettes' buttons and the module's icon, for the
// module's resource script. Private to the module.
#pragma once

#include "vaelmor/afx/resources.h"

// The bitmaps 3201 to 3235 of the annotation palette's buttons.
void addPalettePictures(vaelmor::afx::ResourceTable& rc);
// The icon "ICON_KP" of both palettes.
vaelmor::afx::ImageResource paletteIcon();
