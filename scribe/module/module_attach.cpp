// The module's attach and detach: when the loader maps arx/scribe.so,
// before the host calls anything of it, the module keeps its own instance
// handle (its resources, its folders and the name of "scribe.ini" come
// from it) and joins the extension modules' resource chain, as an
// extension library does, so that its strings, toolbars and pictures are
// found wherever they are asked for: a toolbar's tips while the window
// runs, the edit toolbar loaded by a command. When the module is unloaded
// it leaves the chain again. Compiled into the module only; the tests
// give the globals their own.
#include <cstdio>
#include <cstdlib>

#include "afxwin.h"
#include "scribe/module/TextModule.h"
#include "winbase.h"

namespace {

AFX_EXTENSION_MODULE extensionModule = {};

void scribeDetach() { AfxTermExtensionModule(extensionModule); }

__attribute__((constructor)) void scribeAttach() {
    TextModule().instance = vaelmor::thisModule();
    if (!AfxInitExtensionModule(extensionModule, TextModule().instance)) {
        fprintf(stderr, "scribe: the extension module could not be initialised\n");
        return;
    }
    // The chain keeps the object until AfxTermExtensionModule deletes it.
    new CDynLinkLibrary(extensionModule);
    // Registered from the module, the handler runs when the module is
    // unloaded, or at the exit before the chain itself goes.
    atexit(scribeDetach);
}

}  // namespace
