// This library's resources made the current ones for the time of a
// dialog, the previous resource handle back on every way out.
// Library-internal.
#pragma once

#include <afxwin.h>

#include "acadutil_instance.h"

namespace acadutil {

class ResourceSwitch {
public:
    ResourceSwitch() : previous_(AfxGetResourceHandle()) { AfxSetResourceHandle(libraryInstance()); }
    ~ResourceSwitch() { AfxSetResourceHandle(previous_); }
    ResourceSwitch(const ResourceSwitch&) = delete;
    ResourceSwitch& operator=(const ResourceSwitch&) = delete;

private:
    HINSTANCE previous_;
};

}  // namespace acadutil
