// The entry points of the frametool module: the host calls ExModuleLoad and
// ExModuleUnload, and finds the eight command handlers by their export
// names.
#include "FrameToolModule.h"
#include "winbase.h"

namespace {

HINSTANCE attachedInstance = nullptr;
__attribute__((constructor)) void frametoolAttach() { attachedInstance = vaelmor::thisModule(); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void ExModuleLoad() { FrameToolLoad(attachedInstance); }
__attribute__((visibility("default"))) void ExModuleUnload() { FrameToolUnload(); }

}  // extern "C"
