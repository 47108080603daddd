// The lightsys design tests' shared helpers; see test_support.h.
#include "test_support.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/lightsys_entry.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "winbase.h"

namespace fs = std::filesystem;

int ConsoleRecord::count(const std::string& gbk) const {
    int n = 0;
    for (size_t at = text_.find(gbk); at != std::string::npos; at = text_.find(gbk, at + gbk.size())) ++n;
    return n;
}

CString windowsPath(const std::string& linuxPath) { return vaelmor::toWindowsPath(linuxPath).c_str(); }

std::string onDisk(const std::string& gbkName) { return vaelmor::gbkToUtf8(gbkName); }

InstallTree::InstallTree(const std::string& rootName) {
    root = vaelmor::testing::makeTempDir("tree") + onDisk(rootName) + "/";
    txt = root + "KpTxt/";
    fs::create_directories(root + "arx");
    fs::create_directories(txt);
    fs::create_directories(root + "Lib");
    modulePath = root + "arx/lightsys.so";
    fs::copy_file(LIGHTSYS_PROBE_MODULE, modulePath);
    windowsRoot = windowsPath(root);
    windowsTxt = windowsPath(txt);
}

void InstallTree::installAsLightsys() const {
    // Kept open for the life of the test process: its handle is the
    // module instance from now on.
    void* handle = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error(dlerror());
    DllMain(vaelmor::moduleOfLibrary(handle), LS_DLL_PROCESS_ATTACH, nullptr);
    lightsysGlobals.Init();
}

ModeScope::ModeScope(int mode) : saved_(lightsysGlobals.systemMode) { lightsysGlobals.systemMode = mode; }
ModeScope::~ModeScope() { lightsysGlobals.systemMode = saved_; }
