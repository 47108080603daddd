// The module's attach: when the loader maps arx/scribe.so, before the host
// calls anything of it, the module keeps its own instance handle (its
// resources, its folders and the name of "scribe.ini" come from it).
// Compiled into the module only; the tests give the globals their own.
#include "scribe/module/TextModule.h"
#include "winbase.h"

namespace {

__attribute__((constructor)) void scribeAttach() { TextModule().instance = vaelmor::thisModule(); }

}  // namespace
