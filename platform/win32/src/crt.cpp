// The Windows-only C runtime calls: path splitting and joining, full-path
// expansion, access tests, and the folder and drive calls with a current
// folder per drive.
#include "win32_internal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

#include "crt.h"
#include "direct.h"
#include "io.h"
#include "winuser.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

using namespace vaelmor;

namespace {

// Copies at most size-1 bytes and a NUL, never cutting a GBK character.
void copyPart(char* out, size_t size, const char* from, const char* to) {
    gbkCopyCut(out, size, std::string_view(from, (size_t)(to - from)));
}

bool endsWithSeparator(const char* s) {
    size_t len = std::strlen(s);
    if (len == 0) return false;
    const char* last = CharPrevA(s, s + len);
    return *last == '\\' || *last == '/';
}

int errnoFromLastError() {
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return EEXIST;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_ACCESS_DENIED: return EACCES;
    default: return EINVAL;
    }
}

// The current folder of each drive other than the current one, as the
// Windows form, remembered when the drive is left.
std::map<int, std::string>& driveFolders() {
    static std::map<int, std::string> folders;
    return folders;
}

}  // namespace

extern "C" {

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
    if (drive) *drive = '\0';
    if (dir) *dir = '\0';
    if (fname) *fname = '\0';
    if (ext) *ext = '\0';
    if (!path) return;
    const char* p = path;
    const char* end = path + std::strlen(path);
    if (end - p >= 2 && p[1] == ':') {
        copyPart(drive, _MAX_DRIVE, p, p + 2);
        p += 2;
    }
    const char* lastSep = nullptr;
    const char* lastDot = nullptr;
    for (const char* q = p; q < end; q += gbkCharLength(q, end)) {
        if (*q == '\\' || *q == '/') lastSep = q;
        else if (*q == '.') lastDot = q;
    }
    const char* nameStart = p;
    if (lastSep) {
        copyPart(dir, _MAX_DIR, p, lastSep + 1);
        nameStart = lastSep + 1;
    }
    const char* extStart = (lastDot && lastDot >= nameStart) ? lastDot : end;
    copyPart(fname, _MAX_FNAME, nameStart, extStart);
    copyPart(ext, _MAX_EXT, extStart, end);
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
    if (!path) return;
    std::string out;
    if (drive && *drive) {
        out += drive[0];
        out += ':';
    }
    if (dir && *dir) {
        out += dir;
        if (!endsWithSeparator(dir)) out += '\\';
    }
    if (fname) out += fname;
    if (ext && *ext) {
        if (*ext != '.') out += '.';
        out += ext;
    }
    copyPart(path, _MAX_PATH, out.data(), out.data() + out.size());
}

char* _fullpath(char* absPath, const char* relPath, size_t maxLength) {
    if (!relPath || !*relPath) relPath = ".";
    std::string full = fullWindowsPath(relPath);
    if (!absPath) {
        absPath = (char*)std::malloc(full.size() + 1);
        if (!absPath) {
            errno = ENOMEM;
            return nullptr;
        }
        maxLength = full.size() + 1;
    }
    if (full.size() + 1 > maxLength) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(absPath, full.c_str(), full.size() + 1);
    return absPath;
}

int _access(const char* path, int mode) {
    if (!path || !*path) {
        errno = ENOENT;
        return -1;
    }
    std::string p = resolveWindowsPath(path);
    return access(p.c_str(), mode & 6);
}

int _unlink(const char* path) {
    if (DeleteFileA(path)) return 0;
    errno = errnoFromLastError();
    return -1;
}

int _rename(const char* oldName, const char* newName) {
    if (MoveFileExA(oldName, newName, MOVEFILE_COPY_ALLOWED)) return 0;
    errno = errnoFromLastError();
    return -1;
}

int _mkdir(const char* path) {
    if (CreateDirectoryA(path, nullptr)) return 0;
    errno = errnoFromLastError();
    return -1;
}

int _rmdir(const char* path) {
    if (RemoveDirectoryA(path)) return 0;
    errno = errnoFromLastError();
    return -1;
}

int _chdir(const char* path) {
    if (SetCurrentDirectoryA(path)) return 0;
    errno = errnoFromLastError();
    return -1;
}

char* _getcwd(char* buffer, int maxlen) {
    char buf[4096];
    DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
    if (n == 0 || n >= sizeof buf) {
        errno = ERANGE;
        return nullptr;
    }
    if (!buffer) {
        size_t size = (size_t)maxlen > n + 1 ? (size_t)maxlen : n + 1;
        buffer = (char*)std::malloc(size);
        if (!buffer) {
            errno = ENOMEM;
            return nullptr;
        }
        maxlen = (int)size;
    }
    if ((int)n + 1 > maxlen) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(buffer, buf, n + 1);
    return buffer;
}

int _getdrive(void) {
    char buf[4096];
    if (GetCurrentDirectoryA(sizeof buf, buf) == 0) return 0;
    char c = buf[0];
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 1 : 0;
}

// A drive exists when GetLogicalDrives lists it; changing to it goes back
// to the folder last used on it.
int _chdrive(int drive) {
    if (drive < 1 || drive > 26 || !(GetLogicalDrives() & (1u << (drive - 1)))) {
        errno = EACCES;
        return -1;
    }
    int current = _getdrive();
    if (current == drive) return 0;
    char buf[4096];
    if (current && GetCurrentDirectoryA(sizeof buf, buf) > 0) driveFolders()[current] = buf;
    std::string target;
    auto it = driveFolders().find(drive);
    if (it != driveFolders().end()) target = it->second;
    if (target.empty() || !SetCurrentDirectoryA(target.c_str())) {
        target = std::string(1, (char)('A' + drive - 1)) + ":\\";
        if (!SetCurrentDirectoryA(target.c_str())) {
            errno = EACCES;
            return -1;
        }
    }
    return 0;
}

}  // extern "C"
