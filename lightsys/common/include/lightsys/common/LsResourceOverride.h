// LsResourceOverride: while it lives, MFC looks resources up in the
// lighting module first (its instance handle, kept by DllMain), so that a
// dialog of the module is made from the module's own templates whoever
// calls it; the handle current before comes back when it goes.
#pragma once

#include <afxwin.h>

#include "lightsys/common/LsModuleGlobals.h"

class LsResourceOverride {
public:
    LsResourceOverride() : previous_(AfxGetResourceHandle()) {
        if (HINSTANCE own = LsModuleInstance()) AfxSetResourceHandle(own);
    }
    ~LsResourceOverride() {
        if (previous_) AfxSetResourceHandle(previous_);
    }
    LsResourceOverride(const LsResourceOverride&) = delete;
    LsResourceOverride& operator=(const LsResourceOverride&) = delete;

private:
    HINSTANCE previous_;
};
