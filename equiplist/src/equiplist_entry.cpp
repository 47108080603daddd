// The library's load and unload. When it is loaded it joins the extension
// modules' resource chain, makes the environment that its operations share
// (so that the first call finds the SHX fonts and the technical-parameter
// template ready) and registers the class of the table's drag preview;
// when it unloads it removes the class record and leaves the chain.
#include <cstdio>
#include <cstdlib>

#include "KpJigTableEnt.h"
#include "KpMTbEnv.h"
#include "afxwin.h"
#include "winbase.h"

namespace {

AFX_EXTENSION_MODULE extensionModule = {};

void equiplistDetach() {
    RemoveTableJigClass();
    AfxTermExtensionModule(extensionModule);
}

__attribute__((constructor)) void equiplistAttach() {
    // A constructor cannot make the load fail: a library the extension
    // machinery refuses says so and registers nothing.
    if (!AfxInitExtensionModule(extensionModule, vaelmor::thisModule())) {
        std::fprintf(stderr, "equiplist: the extension module could not be initialised\n");
        return;
    }
    // The chain keeps the object until AfxTermExtensionModule deletes it.
    new CDynLinkLibrary(extensionModule);
    TheMTbEnv();
    RegisterTableJigClass();
    // The class record goes in an exit handler, before the drawing
    // library's class dictionary (a static of that library) is destroyed.
    std::atexit(equiplistDetach);
}

}  // namespace
