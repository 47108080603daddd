// Loading and unloading modules by the names the suite uses.
//
// A module is asked for by a Windows name ("holderscan.arx", "x.zrx",
// "x.dll", or a path) and stored as "x.so"; a bare name is looked for in the
// arx folder of the root. Every module is opened with RTLD_LOCAL, so that
// each one's ExModuleLoad and ExModuleUnload stay its own, and its handlers
// are found with dlsym on its own handle.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vaelmor::host {

struct LoadedModule {
    std::string name;       // the name it was loaded by (GBK), as sds_arxloaded lists it
    std::string path;       // the Linux path of the .so
    void* handle = nullptr; // from dlopen
};

class ModuleLoader {
public:
    // The arx folder of the install tree (Linux path, with a final "/").
    void setArxFolder(const std::string& folder) { arxFolder_ = folder; }
    const std::string& arxFolder() const { return arxFolder_; }

    // The Linux path of the .so a module name means, or "" when none exists.
    std::string locate(const std::string& name) const;

    // Loads a module and calls its ExModuleLoad. false with a message when the
    // file is missing, does not open or has no ExModuleLoad; a module that is
    // loaded already is not loaded twice (true, with a message).
    bool load(const std::string& name, std::string& message);
    // Calls ExModuleUnload and closes the module. false when it is not loaded.
    bool unload(const std::string& name, std::string& message);
    // Unloads every module, the last loaded first (at exit).
    void unloadAll();

    const std::vector<LoadedModule>& modules() const { return modules_; }
    const LoadedModule* find(const std::string& name) const;
    // The module whose ExModuleLoad is running, else null: commands mounted
    // then belong to it.
    void* loadingModule() const { return loading_; }

    // Called with the handle of a module after its ExModuleUnload, before
    // it is closed, so that the host forgets what the module left mounted.
    std::function<void(void* handle)> onUnload;

private:
    std::string arxFolder_;             // Linux path of root/arx/
    std::vector<LoadedModule> modules_; // in load order
    void* loading_ = nullptr;           // handle during ExModuleLoad
};

// "holderscan.arx" -> "holderscan.so"; "x.zrx", "x.dll", "x.so", "x" -> "x.so".
std::string storedModuleName(const std::string& windowsName);

}  // namespace vaelmor::host
