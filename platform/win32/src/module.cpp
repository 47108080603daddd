// Modules: an HMODULE (HINSTANCE) is the address at which a module's file
// is mapped, the same as Windows' handles, so any address inside a module
// finds it through dladdr, and GetModuleFileName gives the Windows form of
// the module's file ("Z:\home\u\suite\arx\lightsys.so"). The suite finds
// its install folders from there.
#include "win32_internal.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

using namespace vaelmor;
using namespace vaelmor::win32;

namespace {

struct LoadedModule {
    uintptr_t base = 0;  // address of the first mapped page
    std::string file;    // Linux path; empty for the main program
};

uintptr_t baseOf(const dl_phdr_info* info) {
    uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_LOAD)
            return (info->dlpi_addr + info->dlpi_phdr[i].p_vaddr) & ~(page - 1);
    return info->dlpi_addr;
}

template <class Visit>
void forEachModule(Visit visit) {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            LoadedModule m;
            m.base = baseOf(info);
            m.file = info->dlpi_name ? info->dlpi_name : "";
            return (*(Visit*)data)(m) ? 0 : 1;  // non-zero stops the walk
        },
        &visit);
}

uintptr_t mainProgramBase() {
    uintptr_t base = 0;
    bool first = true;
    forEachModule([&](const LoadedModule& m) {
        // The main program comes first, with no name.
        if (first && m.file.empty()) base = m.base;
        first = false;
        return true;
    });
    return base;
}

std::string programFile() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    return std::string(buf, (size_t)n);
}

std::string realFile(const std::string& path) {
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string s = real;
        std::free(real);
        return s;
    }
    return path;
}

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return s;
}

// "lightsys.so" and "libc.so.6" to "lightsys" and "libc"; the Windows names
// "lightsys.dll", "x.arx", "x.zrx" and "cadhost.exe" to the same stems.
std::string moduleStem(std::string name) {
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    name = lowerAscii(name);
    size_t so = name.find(".so");
    if (so != std::string::npos && (so + 3 == name.size() || name[so + 3] == '.'))
        return name.substr(0, so);
    for (const char* ext : {".dll", ".arx", ".zrx", ".exe", ".drv"}) {
        size_t n = std::strlen(ext);
        if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) return name.substr(0, name.size() - n);
    }
    if (!name.empty() && name.back() == '.') name.pop_back();
    return name;
}

}  // namespace

namespace vaelmor {

HMODULE moduleOfAddress(const void* address) {
    Dl_info info;
    if (!address || !dladdr(address, &info) || !info.dli_fbase) return nullptr;
    return (HMODULE)info.dli_fbase;
}

HMODULE moduleOfLibrary(void* dlopenHandle) {
    link_map* map = nullptr;
    if (!dlopenHandle || dlinfo(dlopenHandle, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
    // The dynamic section lies inside the module's mapping.
    return moduleOfAddress(map->l_ld);
}

}  // namespace vaelmor

extern "C" {

DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
    std::string file;
    uintptr_t main = mainProgramBase();
    uintptr_t base = hModule ? (uintptr_t)moduleOfAddress(hModule) : main;
    if (!base) {
        fail(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (base == main) {
        file = programFile();
    } else {
        Dl_info info;
        if (dladdr((const void*)base, &info) && info.dli_fname) file = info.dli_fname;
    }
    if (file.empty()) {
        fail(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::string w = toWindowsPath(realFile(file));
    if (!lpFilename || nSize == 0) {
        fail(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // Too small a buffer gets as much as fits and a NUL, and the size back.
    if (w.size() >= nSize) {
        std::memcpy(lpFilename, w.data(), nSize - 1);
        lpFilename[nSize - 1] = '\0';
        fail(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::memcpy(lpFilename, w.c_str(), w.size() + 1);
    return (DWORD)w.size();
}

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
    if (!lpModuleName) return (HMODULE)mainProgramBase();
    std::string wanted = moduleStem(gbkToUtf8(lpModuleName));
    uintptr_t found = 0;
    std::string program = moduleStem(programFile());
    bool first = true;
    forEachModule([&](const LoadedModule& m) {
        std::string stem = m.file.empty() ? (first ? program : "") : moduleStem(m.file);
        first = false;
        if (!stem.empty() && stem == wanted) {
            found = m.base;
            return false;
        }
        return true;
    });
    if (!found) fail(ERROR_MOD_NOT_FOUND);
    return (HMODULE)found;
}

DWORD WINAPI GetModuleFileName(HMODULE h, LPSTR b, DWORD n) { return GetModuleFileNameA(h, b, n); }
HMODULE WINAPI GetModuleHandle(LPCSTR n) { return GetModuleHandleA(n); }

}  // extern "C"
