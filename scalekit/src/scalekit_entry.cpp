// The entry points of the scalekit module: the host calls ExModuleLoad and
// ExModuleUnload, and finds the four command handlers by their export names.
#include "ScaleKitModule.h"
#include "winbase.h"

namespace {

// The module's instance, kept when the loader attaches the module, before
// the host calls anything of it.
HINSTANCE attachedInstance = nullptr;
__attribute__((constructor)) void scalekitAttach() { attachedInstance = vaelmor::thisModule(); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void ExModuleLoad() { ScaleKitLoad(attachedInstance); }
__attribute__((visibility("default"))) void ExModuleUnload() { ScaleKitUnload(); }

}  // extern "C"
