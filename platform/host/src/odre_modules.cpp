// The odre functions of the module protocol: mounting commands and preview
// classes, and the record of preview objects.
#include <dlfcn.h>

#include <vector>

#include "odre.h"
#include "session.h"

using namespace vaelmor::host;

namespace {

long dynamicCount = 0;
const OdRxObject* dynamicLast = nullptr;
std::vector<std::string> classNames;
std::vector<const char*> classNamePointers;

// The module that called: the one whose ExModuleLoad runs, else the one
// whose code holds the return address, so that a module mounting later
// still finds its handlers on its own handle.
void* callingModule(void* returnAddress) {
    Session& s = Session::instance();
    if (s.modules.loadingModule()) return s.modules.loadingModule();
    Dl_info info;
    if (!returnAddress || !dladdr(returnAddress, &info) || !info.dli_fname) return nullptr;
    void* h = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_LOCAL);
    if (!h) return nullptr;
    dlclose(h);
    for (const auto& m : s.modules.modules())
        if (h == m.handle) return h;
    return nullptr;
}

}  // namespace

int odreMountCommand(const char* commandName, const char* groupName, const char* handlerName, int, int,
                     int, int) {
    if (!commandName || !*commandName) return 0;
    Command c;
    c.name = commandName;
    c.group = groupName ? groupName : "";
    c.handlerName = handlerName ? handlerName : commandName;
    c.module = callingModule(__builtin_return_address(0));
    if (!c.module) {
        // Mounted from the program itself (a test): its handlers are global.
        c.module = dlopen(nullptr, RTLD_NOW);
    }
    Session::instance().commands.mount(std::move(c));
    return 1;
}

int odreUnmountCmdGroup(const char* groupName) {
    if (!groupName) return 0;
    ++Session::instance().groupUnmounts[upperAscii(groupName)];
    return Session::instance().commands.unmountGroup(groupName) > 0 ? 1 : 0;
}

int odreMountClass(const char* className) {
    if (!className) return 0;
    classNames.emplace_back(className);
    classNamePointers.clear();
    for (const auto& n : classNames) classNamePointers.push_back(n.c_str());
    return 1;
}

void odreRegisterDynamicObject(OdRxObject* object, int) {
    ++dynamicCount;
    dynamicLast = object;
}

namespace vaelmor::host {

long dynamicObjectCount() { return dynamicCount; }
const OdRxObject* lastDynamicObject() { return dynamicLast; }

const char* const* mountedClassNames(int* count) {
    if (count) *count = (int)classNamePointers.size();
    return classNamePointers.data();
}

}  // namespace vaelmor::host

long odreCommandNumber() { return Session::instance().commandsStarted; }
