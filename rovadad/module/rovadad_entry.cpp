// The entry points of the annotation module: the host calls ExModuleLoad
// and ExModuleUnload, and finds the command handlers by their export names.
// Built into the module file only, so that a test program that links the
// module's code keeps its own instance.
#include "rovadad/module/AnnotationModule.h"
#include "winbase.h"

namespace {

// The module's instance, kept when the loader attaches the module, before
// the host calls anything of it.
__attribute__((constructor)) void rovadadAttach() { RovadadGlobals().moduleInstance = vaelmor::thisModule(); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void ExModuleLoad() { AnnotationModuleLoad(RovadadGlobals().moduleInstance); }
__attribute__((visibility("default"))) void ExModuleUnload() { AnnotationModuleUnload(); }

}  // extern "C"
