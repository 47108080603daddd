// The library's own instance handle, kept when it loads, for what is
// looked up in its own file (the resources of its dialogs).
#pragma once

#include "wintypes.h"

namespace acadutil {

HINSTANCE libraryInstance();

}  // namespace acadutil
