// The library's own instance handle, kept when the library loads, for what
// is looked up in the library's own file (its resources, its folder).
#pragma once

#include "wintypes.h"

namespace cadutil {

HINSTANCE libraryInstance();

}  // namespace cadutil
