// The module loader.
#include "module_loader.h"

#include <dirent.h>
#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "command_table.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

namespace vaelmor::host {

namespace {

using EntryPoint = void (*)();

// stat follows symbolic links, so a link to a regular file passes; folders and missing paths do
// not.
bool isFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The last component of a Windows or Linux path.
std::string baseName(const std::string& name) {
    // The colon counts as a separator, so "C:tool.arx" gives "tool.arx".
    size_t cut = name.find_last_of("\\/:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

// Falls back to the path as given when realpath cannot resolve it.
std::string canonical(const std::string& path) {
    char buf[PATH_MAX];
    return realpath(path.c_str(), buf) ? std::string(buf) : path;
}

// A file of that name in the folder, matched without regard to case as the
// host on Windows would.
std::string findInFolder(const std::string& folder, const std::string& fileName) {
    // An exact match wins over names that differ in case and saves the scan. The folder is joined
    // as it stands, so it must end with a slash.
    if (isFile(folder + fileName)) return folder + fileName;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return {};
    std::string found;
    while (dirent* e = readdir(dir)) {
        if (strcasecmp(e->d_name, fileName.c_str()) == 0 && isFile(folder + e->d_name)) {
            found = folder + e->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

}  // namespace

std::string storedModuleName(const std::string& windowsName) {
    std::string name = windowsName;
    size_t dot = name.find_last_of('.');
    // A dot followed by a separator belongs to a folder name, not an extension: "C:\a.b\tool"
    // becomes "C:\a.b\tool.so". Unknown extensions are kept, so "tool.v2" becomes "tool.v2.so".
    if (dot != std::string::npos && name.find_first_of("\\/", dot) == std::string::npos) {
        std::string ext = upperAscii(name.substr(dot));
        if (ext == ".ARX" || ext == ".ZRX" || ext == ".DLL" || ext == ".SO") name.erase(dot);
    }
    return name + ".so";
}

std::string ModuleLoader::locate(const std::string& name) const {
    if (name.empty()) return {};
    std::string stored = storedModuleName(name);
    if (name[0] == '/') return isFile(stored) ? stored : std::string();
    if (name.find_first_of("\\/:") != std::string::npos) {
        std::string path = resolveWindowsPathExact(stored);
        return isFile(path) ? path : std::string();
    }
    if (arxFolder_.empty()) return {};
    // A bare name is looked up only in arxFolder_, converted from GBK before it is compared with
    // the directory entries.
    return findInFolder(arxFolder_, gbkToUtf8(stored));
}

// Compares names without folder, case or known extension, so "C:\x\Tool.arx" and "tool" both
// become "TOOL.SO". The pointer leads into modules_ and is good only until that vector changes.
const LoadedModule* ModuleLoader::find(const std::string& name) const {
    std::string wanted = upperAscii(storedModuleName(baseName(name)));
    for (const auto& m : modules_)
        if (upperAscii(storedModuleName(baseName(m.name))) == wanted) return &m;
    return nullptr;
}

bool ModuleLoader::load(const std::string& name, std::string& message) {
    std::string path = locate(name);
    if (path.empty()) {
        message = "cannot find the module " + name;
        return false;
    }
    std::string real = canonical(path);
    for (const auto& m : modules_) {
        // Comparing resolved paths catches one file reached by different spellings or links. This
        // counts as success, but message is filled and ExModuleLoad does not run again.
        if (m.path == real) {
            message = name + " is loaded already";
            return true;
        }
    }
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the module's symbols out of the lookup for modules loaded later.
    void* handle = dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        message = "cannot load the module " + name + ": " + (why ? utf8ToGbk(why) : std::string("unknown error"));
        return false;
    }
    auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, "ExModuleLoad"));
    if (!entry) {
        message = name + " is not a host module: it has no ExModuleLoad";
        dlclose(handle);
        return false;
    }
    // Listed before its entry point runs, so the module can already be found from within
    // ExModuleLoad.
    modules_.push_back({name, real, handle});
    // An entry point may load another module; saving the outer handle lets loading_ name the outer
    // module again afterwards.
    void* outer = loading_;
    loading_ = handle;
    entry();
    loading_ = outer;
    message.clear();
    return true;
}

bool ModuleLoader::unload(const std::string& name, std::string& message) {
    const LoadedModule* m = find(name);
    if (!m) {
        message = name + " is not loaded";
        return false;
    }
    // Copied because the erase below invalidates m, while the handle is still needed.
    LoadedModule module = *m;
    modules_.erase(modules_.begin() + (m - modules_.data()));
    if (auto exit = reinterpret_cast<EntryPoint>(dlsym(module.handle, "ExModuleUnload"))) exit();
    // Runs after the module's own exit but before dlclose, while the module's code is still
    // mapped.
    if (onUnload) onUnload(module.handle);
    dlclose(module.handle);
    message.clear();
    return true;
}

void ModuleLoader::unloadAll() {
    while (!modules_.empty()) {
        std::string message;
        // Asks for the newest entry first, so a module loaded from another's entry point goes
        // before the one that loaded it.
        unload(modules_.back().name, message);
    }
}

}  // namespace vaelmor::host
