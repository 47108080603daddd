// The library's load and unload: it joins the framework's chain of
// extension modules, so that its own resources (its dialogs) are found,
// and keeps its instance handle; it registers no command and no class.
#include <cstdio>
#include <cstdlib>

#include "acadutil_instance.h"
#include "afxwin.h"
#include "winbase.h"

namespace {

HINSTANCE instanceHandle = nullptr;
AFX_EXTENSION_MODULE extensionModule = {};

void acadutilDetach() { AfxTermExtensionModule(extensionModule); }

__attribute__((constructor)) void acadutilAttach() {
    if (!AfxInitExtensionModule(extensionModule, vaelmor::thisModule())) {
        fprintf(stderr, "acadutil: the extension module could not be initialised\n");
        return;
    }
    instanceHandle = vaelmor::thisModule();
    new CDynLinkLibrary(extensionModule);
    atexit(acadutilDetach);
}

}  // namespace

namespace acadutil {

HINSTANCE libraryInstance() { return instanceHandle; }

}  // namespace acadutil
