// The process attach of the module's own file: the host loads lightsys.so
// and its constructor hands the module's instance handle to DllMain, as
// Windows does when it maps a DLL. Built into the module only, so that a
// test program that links the module's code keeps its own handle.
#include "lightsys/common/lightsys_entry.h"

namespace {

__attribute__((constructor)) void lightsysAttach() {
    DllMain(vaelmor::thisModule(), LS_DLL_PROCESS_ATTACH, nullptr);
}

}  // namespace
