// ShellExecute: the file is checked as the shell checks it, and the line a
// person would read off the screen ("[打开] C:\...\report.txt") is printed
// in place of starting the associated program.
#include <cstdio>
#include <mutex>

#include <sys/stat.h>

#include "shellapi.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/shellexec.h"
#include "win32_internal.h"
#include "winbase.h"
#include "winerror.h"

namespace {

struct ShellConsole {
    std::mutex lock;
    std::function<void(const std::string&)> write;
};

ShellConsole& shellConsole() {
    // Made on first use and never deleted, so it can still be used while static objects are
    // destroyed at exit.
    static ShellConsole* console = new ShellConsole;
    return *console;
}

// The writer is copied under the lock but called outside it, so a writer may itself call
// setShellConsole without deadlock. It receives GBK; standard output gets UTF-8.
void say(const std::string& gbk) {
    std::function<void(const std::string&)> write;
    {
        std::lock_guard<std::mutex> guard(shellConsole().lock);
        write = shellConsole().write;
    }
    if (write) return write(gbk);
    std::string utf8 = vaelmor::gbkToUtf8(gbk);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    // The message from ShellExecuteA has no newline at its end, so without the flush it could stay
    // in the buffer.
    std::fflush(stdout);
}

// Setting bit 0x20 makes 'O' (0x4F) equal to 'o' (0x6F). The final comparison is true only if both
// texts ended together, so "open" does not match "opens".
bool equalsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if ((*a | 0x20) != (*b | 0x20)) return false;
    return *a == *b;
}

// ShellExecute reports errors as a handle value of 32 or less, so the code goes out both that way
// and through GetLastError.
HINSTANCE failure(DWORD error) {
    SetLastError(error);
    return (HINSTANCE)(uintptr_t)error;
}

}  // namespace

namespace vaelmor {

// An empty function brings back printing to standard output.
void setShellConsole(std::function<void(const std::string&)> write) {
    std::lock_guard<std::mutex> guard(shellConsole().lock);
    shellConsole().write = std::move(write);
}

void printOnShellConsole(const std::string& gbk) { say(gbk); }

}  // namespace vaelmor

extern "C" {

HINSTANCE WINAPI ShellExecuteA(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR, LPCSTR lpDirectory, INT) {
    // A null or empty verb means "open".
    const char* verb = lpOperation && *lpOperation ? lpOperation : "open";
    const bool print = equalsNoCase(verb, "print");
    if (!print && !equalsNoCase(verb, "open") && !equalsNoCase(verb, "edit") && !equalsNoCase(verb, "explore"))
        return failure(SE_ERR_NOASSOC);
    if (!lpFile || !*lpFile) return failure(SE_ERR_FNF);
    // A relative name is looked for in the given folder, as the shell does.
    std::string file = lpFile;
    const bool absolute = (file.size() >= 2 && file[1] == ':') || file[0] == '\\' || file[0] == '/';
    if (!absolute && lpDirectory && *lpDirectory) {
        std::string folder = lpDirectory;
        if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
        file = folder + file;
    }
    const std::string full = vaelmor::fullWindowsPath(file);
    const std::string linuxPath = vaelmor::resolveWindowsPath(full);
    struct stat st;
    if (stat(linuxPath.c_str(), &st) != 0) {
        // The missing file is told apart from a missing folder by testing the parent. For "/x"
        // slash is 0, so one character is kept to give "/" instead of an empty path.
        const size_t slash = linuxPath.find_last_of('/');
        const bool folderThere =
            slash != std::string::npos && vaelmor::win32::isFolder(linuxPath.substr(0, slash ? slash : 1));
        return failure(folderThere ? SE_ERR_FNF : SE_ERR_PNF);
    }
    // A folder can be opened but not printed.
    if (print && S_ISDIR(st.st_mode)) return failure(SE_ERR_NOASSOC);
    say(std::string(print ? "\n[打印] " : "\n[打开] ") + full);
    SetLastError(0);
    // Callers test for a value above 32 as success.
    return (HINSTANCE)(uintptr_t)42;
}

HINSTANCE WINAPI ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                              INT nShowCmd) {
    return ShellExecuteA(hwnd, lpOperation, lpFile, lpParameters, lpDirectory, nShowCmd);
}

}  // extern "C"
