// The entry points of the luxplan module: the host calls ExModuleLoad and
// ExModuleUnload, and finds the command handlers by their export names.
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/module/LuxModule.h"
#include "winbase.h"

namespace {

// The module's instance, kept when the loader attaches the module, before
// the host calls anything of it.
__attribute__((constructor)) void luxplanAttach() { LuxGlobals().instance = vaelmor::thisModule(); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void ExModuleLoad() { LuxModuleLoad(LuxGlobals().instance); }
__attribute__((visibility("default"))) void ExModuleUnload() { LuxModuleUnload(); }

}  // extern "C"
