// cadutil loaded on its own, as the host loads a library that no module
// holds: the load registers the preview classes and puts the library on
// the extension modules' resource chain, its module entry points change
// nothing, and records and chain entry are gone when the library goes.
//
// The loader keeps the suite's libraries mapped after dlclose (they bind
// to each other's inline symbols), so a library goes when the process
// ends: cadutil removes its records then, from an exit handler that runs
// before the drawing library's class dictionary is destroyed. The check
// below is an exit handler registered before cadutil loads, so it runs
// after cadutil's and before the dictionary's; a record or a chain entry
// still there ends the process with status 3.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "RxClass.h"
#include "afxwin.h"
#include "winbase.h"

namespace {

const char* const kClassNames[] = {"KpEPoint", "CAsdkVerticBreakLine", "KpETrans"};

int registeredCount() {
    int n = 0;
    for (const char* name : kClassNames)
        if (odrxClassDictionary()->has(OdString(name))) ++n;
    return n;
}

HMODULE cadutilModule = nullptr;

// The entries of the resource chain that belong to cadutil.
int chainEntries() {
    int n = 0;
    for (CDynLinkLibrary* library : AfxExtensionLibraries())
        if (cadutilModule && library->m_hModule == cadutilModule) ++n;
    return n;
}

void checkRemovedAtExit() {
    if (registeredCount() == 0 && chainEntries() == 0) return;
    fprintf(stderr, "cadutil's preview classes or its resource chain entry are still there at exit\n");
    _exit(3);
}

}  // namespace

TEST(LibraryLoad, PreviewClassesFromLoadToExit) {
    ASSERT_EQ(registeredCount(), 0);
    atexit(checkRemovedAtExit);
    void* library = dlopen(CADUTIL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_EQ(registeredCount(), 3);
    cadutilModule = vaelmor::moduleOfLibrary(library);
    ASSERT_NE(cadutilModule, nullptr);
    EXPECT_EQ(chainEntries(), 1);

    using Entry = void (*)();
    auto load = (Entry)dlsym(library, "ExModuleLoad");
    auto unload = (Entry)dlsym(library, "ExModuleUnload");
    ASSERT_NE(load, nullptr);
    ASSERT_NE(unload, nullptr);
    OdRxObjectPtr before = odrxClassDictionary()->getAt(OdString("KpEPoint"));
    load();
    unload();
    unload();
    EXPECT_EQ(registeredCount(), 3);
    EXPECT_EQ(chainEntries(), 1);
    EXPECT_EQ(odrxClassDictionary()->getAt(OdString("KpEPoint")), before);
}
