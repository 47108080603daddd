// The library's load and unload, and the host's module entry points.
//
// The modules link cadutil, so it is loaded into the host before any of
// them; when it loads it joins the extension modules' resource chain, so
// that its own resources are found, and announces and registers its three
// preview entity classes; when it unloads it removes their class records
// and leaves the chain. The host can also load cadutil by name like a
// module; its ExModuleLoad and ExModuleUnload then do nothing, as the
// registration is tied to the library's own load, which happens once
// however often it is named.
#include <cstdio>
#include <cstdlib>

#include "CAsdkVerticBreakLine.h"
#include "KpEPoint.h"
#include "KpETrans.h"
#include "OdError.h"
#include "afxwin.h"
#include "cadutil_instance.h"
#include "odre.h"
#include "winbase.h"

namespace {

HINSTANCE instanceHandle = nullptr;
AFX_EXTENSION_MODULE extensionModule = {};

// An exception cannot leave the loader's call of a library constructor
// without ending the process, so a registration that fails (a class of
// that name already registered by another library) is reported here and
// the library stays loaded without that class.
template <class Register>
void reportFailure(const char* className, const char* what, Register registerStep) {
    try {
        registerStep();
    } catch (const OdError& e) {
        fprintf(stderr, "cadutil: %s %s failed: %s\n", className, what, e.what());
    }
}

void cadutilDetach() {
    reportFailure("KpEPoint", "removal", [] { KpEPoint::rxUninit(); });
    reportFailure("CAsdkVerticBreakLine", "removal", [] { CAsdkVerticBreakLine::rxUninit(); });
    reportFailure("KpETrans", "removal", [] { KpETrans::rxUninit(); });
    AfxTermExtensionModule(extensionModule);
}

__attribute__((constructor)) void cadutilAttach() {
    // A constructor cannot make the load fail: a library the extension
    // machinery refuses says so and registers nothing.
    if (!AfxInitExtensionModule(extensionModule, vaelmor::thisModule())) {
        fprintf(stderr, "cadutil: the extension module could not be initialised\n");
        return;
    }
    instanceHandle = vaelmor::thisModule();
    // The chain keeps the object until AfxTermExtensionModule deletes it.
    new CDynLinkLibrary(extensionModule);
    odreMountClass("KpEPoint");
    odreMountClass("CAsdkVerticBreakLine");
    odreMountClass("KpETrans");
    reportFailure("KpEPoint", "registration", [] { KpEPoint::rxInit(); });
    reportFailure("CAsdkVerticBreakLine", "registration", [] { CAsdkVerticBreakLine::rxInit(); });
    reportFailure("KpETrans", "registration", [] { KpETrans::rxInit(); });
    // The records are removed by an exit handler rather than a library
    // destructor: the class dictionary is a static of the drawing library,
    // destroyed by the exit handlers before the loader runs the libraries'
    // destructors. Registered now, after the dictionary exists, the
    // handler runs before it goes - at exit, and when the library is
    // unloaded on its own.
    atexit(cadutilDetach);
}

}  // namespace

namespace cadutil {

HINSTANCE libraryInstance() { return instanceHandle; }

}  // namespace cadutil

extern "C" {

__attribute__((visibility("default"))) void ExModuleLoad() {}
__attribute__((visibility("default"))) void ExModuleUnload() {}

}  // extern "C"
