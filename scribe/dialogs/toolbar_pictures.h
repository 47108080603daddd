// The pictures of the text tools' resources: the strips of the text
// window's two toolbars and the module's small window icon "KPICON".
#pragma once

#include "vaelmor/afx/resources.h"

void addToolbarPictures(vaelmor::afx::ResourceTable& rc);
vaelmor::afx::ImageResource moduleIcon();
