// Shared pieces of the two automation servers.
#include "office_common.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cwctype>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/shellexec.h"

namespace vaelmor::office {

void raiseApplicationError(std::wstring description) {
    com::raiseDispatchError(kApplicationError, std::move(description));
}

void OfficeObject::invoke(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) {
    if (!applicationRunning())
        com::raiseDispatchError(RPC_E_DISCONNECTED, L"服务器已退出，对象不再可用。");
    member(id, put, args, result);
}

std::string toGbk(std::wstring_view wide) { return wideToGbk(wide); }

namespace {

bool isAbsoluteWindowsPath(std::wstring_view p) {
    return (p.size() >= 3 && std::iswalpha((wint_t)p[0]) && p[1] == L':' && p[2] == L'\\') ||
           (p.size() >= 2 && p[0] == L'\\' && p[1] == L'\\');
}

}  // namespace

WindowsFileName windowsFileName(std::wstring_view given) {
    std::wstring path(given);
    for (auto& c : path)
        if (c == L'/') c = L'\\';
    if (!isAbsoluteWindowsPath(path)) {
        char cwd[4096];
        std::string here = getcwd(cwd, sizeof cwd) ? cwd : "/";
        std::wstring folder = gbkToWide(toWindowsPath(here));
        if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
        path = folder + path;
    }
    WindowsFileName f;
    size_t slash = path.rfind(L'\\');
    f.folder = path.substr(0, slash);
    f.name = path.substr(slash + 1);
    if (f.folder.size() == 2 && f.folder[1] == L':') f.folder += L"\\";
    return f;
}

std::string linuxPathOf(const WindowsFileName& file) {
    std::wstring full = file.folder;
    if (!full.empty() && full.back() != L'\\') full += L'\\';
    return resolveWindowsPath(toGbk(full + file.name));
}

bool sameFileName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i] == L'/' ? L'\\' : a[i], y = b[i] == L'/' ? L'\\' : b[i];
        if (std::towlower((wint_t)x) != std::towlower((wint_t)y)) return false;
    }
    return true;
}

bool hasExtension(std::wstring_view name) {
    size_t dot = name.rfind(L'.');
    return dot != std::wstring_view::npos && dot > 0 && dot + 1 < name.size();
}

std::string outputPathFor(std::wstring_view name, const char* extension) {
    const char* env = std::getenv("VAELMOR_OUTPUT");
    std::string folder = env && *env ? env : ".";
    if (folder.back() != '/') folder += '/';
    std::string stored = gbkToUtf8(storedFileName(toGbk(name)));
    // A name the file system cannot take is replaced, not trusted.
    for (auto& c : stored)
        if (c == '/' || c == '\\') c = '_';
    std::string stem = stored, ext;
    size_t dot = stored.rfind('.');
    if (dot != std::string::npos && dot > 0) stem = stored.substr(0, dot), ext = stored.substr(dot);
    else ext = extension;
    std::string path = folder + stem + ext;
    struct stat st;
    for (int n = 2; stat(path.c_str(), &st) == 0; ++n) path = folder + stem + " (" + std::to_string(n) + ")" + ext;
    return path;
}

void reportRescued(const std::string& linuxPath) {
    // On the host's command line when there is one, on a line of its own:
    // the literal is GBK like all the suite's text, the path UTF-8.
    printOnShellConsole("\n未保存的文件已存入 " + utf8ToGbk(linuxPath));
}

}  // namespace vaelmor::office
