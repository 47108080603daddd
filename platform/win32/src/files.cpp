// Files and folders by Windows path: create, remove, copy, move, attributes,
// the current folder, the full-path and temporary-folder calls. Each call
// resolves its paths once and answers with the Win32 error a Windows
// program tests for.
#include "win32_internal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

using namespace vaelmor;
using namespace vaelmor::win32;

bool vaelmor::win32::isFolder(const std::string& linuxPath) {
    struct stat st;
    return stat(linuxPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

std::string parentOf(const std::string& linuxPath) {
    std::string p = linuxPath;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}

// Windows tells a missing file (its folder exists) from a missing folder
// on the way; Linux says ENOENT for both.
BOOL failMissing(const std::string& linuxPath) {
    return fail(isFolder(parentOf(linuxPath)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
}

BOOL failFromErrno(const std::string& linuxPath) {
    int err = errno;
    if (err == ENOENT) return failMissing(linuxPath);
    return failWithErrno(err);
}

// Streams one file through the one writer of whole files, so that a copy
// cut short never leaves half a file, a link to the target stays a link and
// a target that exists keeps its permissions; a new file gets the source's.
bool copyFileContents(const std::string& from, const std::string& to) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st;
    fstat(in, &st);
    FileReplacement out(to, st.st_mode & 07777);
    bool ok = out.isOpen();
    char buf[65536];
    while (ok) {
        ssize_t n = read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        ok = out.write(buf, (size_t)n);
    }
    int err = errno;
    close(in);
    if (ok && out.commit()) return true;
    if (ok) err = errno;
    errno = err;
    return false;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The last name of a Windows path as the caller wrote it, for a rename that
// only changes the case of a name (which the case-blind lookup would
// otherwise find to be the file itself).
std::string writtenLastName(LPCSTR windowsPath) {
    std::string full = fullWindowsPath(windowsPath);
    size_t last = gbkFindLastOf(full, "\\");
    return storedFileName(gbkToUtf8(full.substr(last == std::string::npos ? 0 : last + 1)));
}

std::string tempFolder() {
    const char* t = std::getenv("TMPDIR");
    std::string folder = t && *t == '/' ? t : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

extern "C" {

BOOL WINAPI CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES) {
    if (!lpPathName || !*lpPathName) return fail(ERROR_PATH_NOT_FOUND);
    std::string path = resolveWindowsPathExact(lpPathName);
    if (mkdir(path.c_str(), 0777) == 0) return TRUE;
    if (errno == EEXIST) return fail(ERROR_ALREADY_EXISTS);
    if (errno == ENOENT) return fail(ERROR_PATH_NOT_FOUND);
    return failWithErrno(errno);
}

BOOL WINAPI GetDiskFreeSpaceExA(LPCSTR lpDirectoryName, PULARGE_INTEGER lpFreeBytesAvailableToCaller,
                                PULARGE_INTEGER lpTotalNumberOfBytes, PULARGE_INTEGER lpTotalNumberOfFreeBytes) {
    const std::string path = lpDirectoryName && *lpDirectoryName ? resolveWindowsPathExact(lpDirectoryName) : ".";
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? fail(ERROR_PATH_NOT_FOUND) : failWithErrno(errno);
    if (!S_ISDIR(st.st_mode)) return fail(ERROR_DIRECTORY);
    struct statvfs disk;
    if (statvfs(path.c_str(), &disk) != 0) return failWithErrno(errno);
    const ULONGLONG unit = disk.f_frsize ? disk.f_frsize : disk.f_bsize;
    if (lpFreeBytesAvailableToCaller) lpFreeBytesAvailableToCaller->QuadPart = (ULONGLONG)disk.f_bavail * unit;
    if (lpTotalNumberOfBytes) lpTotalNumberOfBytes->QuadPart = (ULONGLONG)disk.f_blocks * unit;
    if (lpTotalNumberOfFreeBytes) lpTotalNumberOfFreeBytes->QuadPart = (ULONGLONG)disk.f_bfree * unit;
    return TRUE;
}

BOOL WINAPI GetDiskFreeSpaceEx(LPCSTR lpDirectoryName, PULARGE_INTEGER lpFreeBytesAvailableToCaller,
                               PULARGE_INTEGER lpTotalNumberOfBytes, PULARGE_INTEGER lpTotalNumberOfFreeBytes) {
    return GetDiskFreeSpaceExA(lpDirectoryName, lpFreeBytesAvailableToCaller, lpTotalNumberOfBytes,
                               lpTotalNumberOfFreeBytes);
}

BOOL WINAPI RemoveDirectoryA(LPCSTR lpPathName) {
    if (!lpPathName || !*lpPathName) return fail(ERROR_PATH_NOT_FOUND);
    std::string path = resolveWindowsPathExact(lpPathName);
    if (rmdir(path.c_str()) == 0) return TRUE;
    if (errno == ENOTDIR) return fail(ERROR_DIRECTORY);
    if (errno == EEXIST) return fail(ERROR_DIR_NOT_EMPTY);
    return failFromErrno(path);
}

BOOL WINAPI DeleteFileA(LPCSTR lpFileName) {
    if (!lpFileName || !*lpFileName) return fail(ERROR_PATH_NOT_FOUND);
    std::string path = resolveWindowsPath(lpFileName);
    if (isFolder(path)) return fail(ERROR_ACCESS_DENIED);
    // A read-only file stays, whoever asks, as on Windows.
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) return fail(ERROR_ACCESS_DENIED);
    if (unlink(path.c_str()) == 0) return TRUE;
    return failFromErrno(path);
}

BOOL WINAPI CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
    if (!lpExistingFileName || !*lpExistingFileName || !lpNewFileName || !*lpNewFileName)
        return fail(ERROR_PATH_NOT_FOUND);
    std::string from = resolveWindowsPath(lpExistingFileName);
    std::string to = resolveWindowsPath(lpNewFileName);
    struct stat st;
    if (stat(from.c_str(), &st) != 0) return failFromErrno(from);
    if (S_ISDIR(st.st_mode)) return fail(ERROR_ACCESS_DENIED);
    struct stat dt;
    if (stat(to.c_str(), &dt) == 0) {
        if (bFailIfExists) return fail(ERROR_FILE_EXISTS);
        if (S_ISDIR(dt.st_mode)) return fail(ERROR_ACCESS_DENIED);
        if (sameFile(from, to)) return fail(ERROR_SHARING_VIOLATION);
    }
    if (!isFolder(parentOf(to))) return fail(ERROR_PATH_NOT_FOUND);
    if (copyFileContents(from, to)) return TRUE;
    return failFromErrno(to);
}

BOOL WINAPI MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
    if (!lpExistingFileName || !*lpExistingFileName) return fail(ERROR_PATH_NOT_FOUND);
    // A NULL target with "delay until reboot" asks for a delete at the next
    // start, which has no meaning here.
    if (!lpNewFileName || !*lpNewFileName || (dwFlags & MOVEFILE_DELAY_UNTIL_REBOOT))
        return fail(ERROR_INVALID_PARAMETER);
    std::string from = resolveWindowsPath(lpExistingFileName);
    std::string to = resolveWindowsPath(lpNewFileName);
    struct stat st;
    if (lstat(from.c_str(), &st) != 0) return failFromErrno(from);
    if (sameFile(from, to)) {
        // "a.txt" to "A.TXT": the same file, given the name as written.
        to = parentOf(to) + "/" + writtenLastName(lpNewFileName);
        if (to == from) return TRUE;
        if (std::rename(from.c_str(), to.c_str()) == 0) return TRUE;
        return failFromErrno(to);
    }
    struct stat dt;
    if (lstat(to.c_str(), &dt) == 0) {
        if (!(dwFlags & MOVEFILE_REPLACE_EXISTING)) return fail(ERROR_ALREADY_EXISTS);
        if (S_ISDIR(dt.st_mode) || S_ISDIR(st.st_mode)) return fail(ERROR_ACCESS_DENIED);
    }
    if (!isFolder(parentOf(to))) return fail(ERROR_PATH_NOT_FOUND);
    if (std::rename(from.c_str(), to.c_str()) == 0) return TRUE;
    if (errno != EXDEV) return failFromErrno(to);
    // Across file systems only a file can move, and only when allowed.
    if (!(dwFlags & MOVEFILE_COPY_ALLOWED)) return fail(ERROR_NOT_SAME_DEVICE);
    if (S_ISDIR(st.st_mode)) return fail(ERROR_ACCESS_DENIED);
    if (!copyFileContents(from, to)) return failFromErrno(to);
    if (unlink(from.c_str()) != 0) return failFromErrno(from);
    return TRUE;
}

BOOL WINAPI MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
    return MoveFileExA(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

DWORD WINAPI GetFileAttributesA(LPCSTR lpFileName) {
    if (!lpFileName || !*lpFileName) {
        fail(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string path = resolveWindowsPath(lpFileName);
    // A symbolic link is a reparse point, as Windows reports a link itself
    // (not what it points at), a link that points nowhere included.
    struct stat own;
    const bool isLink = lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        if (isLink) return FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT;
        failFromErrno(path);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (isLink) attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    std::string name = path;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    name = name.substr(name.rfind('/') + 1);
    if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

// Only the read-only attribute has a meaning here: it is the owner's write bit.
BOOL WINAPI SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes) {
    if (!lpFileName || !*lpFileName) return fail(ERROR_PATH_NOT_FOUND);
    std::string path = resolveWindowsPath(lpFileName);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return failFromErrno(path);
    mode_t mode = st.st_mode & 07777;
    if (dwFileAttributes & FILE_ATTRIBUTE_READONLY) mode &= ~(mode_t)(S_IWUSR | S_IWGRP | S_IWOTH);
    else mode |= S_IWUSR;
    if (chmod(path.c_str(), mode) != 0) return failFromErrno(path);
    return TRUE;
}

DWORD WINAPI GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
    if (!lpFileName || !*lpFileName) {
        fail(ERROR_INVALID_NAME);
        return 0;
    }
    std::string full = fullWindowsPath(lpFileName);
    DWORD n = copyOut(full, lpBuffer, nBufferLength);
    if (lpFilePart && n < nBufferLength) {
        *lpFilePart = nullptr;
        size_t last = gbkFindLastOf(full, "\\");
        if (last != std::string::npos && last + 1 < full.size()) *lpFilePart = lpBuffer + last + 1;
    }
    return n;
}

DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
    char buf[4096];
    if (!getcwd(buf, sizeof buf)) {
        failWithErrno(errno);
        return 0;
    }
    std::string w = toWindowsPath(buf);
    return copyOut(w, lpBuffer, nBufferLength);
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR lpPathName) {
    if (!lpPathName || !*lpPathName) return fail(ERROR_INVALID_NAME);
    std::string path = resolveWindowsPathExact(lpPathName);
    if (chdir(path.c_str()) == 0) return TRUE;
    if (errno == ENOTDIR) return fail(ERROR_DIRECTORY);
    return failFromErrno(path);
}

DWORD WINAPI GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer) {
    std::string w = toWindowsPath(tempFolder());
    if (!endsWithBackslash(w)) w += '\\';
    return copyOut(w, lpBuffer, nBufferLength);
}

// "<folder>\<up to three prefix letters><hex number>.TMP"; with uUnique 0
// the file is created, with a number nobody holds yet.
UINT WINAPI GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName) {
    if (!lpPathName || !lpTempFileName) {
        fail(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string folder = lpPathName;
    // The last whole character decides: "乗" ends in the byte "\\" too.
    if (!folder.empty() && !endsWithBackslash(folder) && folder.back() != '/') folder += '\\';
    std::string prefix = lpPrefixString ? std::string(lpPrefixString).substr(0, 3) : "";
    auto nameFor = [&](UINT n) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", n & 0xFFFF);
        return folder + prefix + hex + ".TMP";
    };
    if (uUnique != 0) {
        std::string name = nameFor(uUnique);
        if (name.size() >= MAX_PATH) {
            fail(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        std::strcpy(lpTempFileName, name.c_str());
        return uUnique & 0xFFFF;
    }
    static UINT counter = (UINT)getpid();
    for (int tries = 0; tries < 0x10000; ++tries) {
        UINT n = (++counter & 0xFFFF);
        if (n == 0) continue;
        std::string name = nameFor(n);
        if (name.size() >= MAX_PATH) {
            fail(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        std::string path = resolveWindowsPathExact(name);
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            std::strcpy(lpTempFileName, name.c_str());
            return n;
        }
        if (errno != EEXIST) {
            failFromErrno(path);
            return 0;
        }
    }
    fail(ERROR_FILE_EXISTS);
    return 0;
}

UINT WINAPI GetWindowsDirectoryA(LPSTR lpBuffer, UINT uSize) {
    return copyOut("C:\\WINDOWS", lpBuffer, uSize);
}

DWORD WINAPI GetLogicalDrives(void) {
    DWORD drives = (1u << ('c' - 'a')) | (1u << ('z' - 'a'));
    std::string root = windowsDrivesFolder();
    for (char c = 'a'; c < 'z'; ++c)
        if (isFolder(root + "/" + c)) drives |= 1u << (c - 'a');
    return drives;
}

// The plain names.
BOOL WINAPI CreateDirectory(LPCSTR p, LPSECURITY_ATTRIBUTES sa) { return CreateDirectoryA(p, sa); }
BOOL WINAPI RemoveDirectory(LPCSTR p) { return RemoveDirectoryA(p); }
BOOL WINAPI DeleteFile(LPCSTR p) { return DeleteFileA(p); }
BOOL WINAPI CopyFile(LPCSTR a, LPCSTR b, BOOL f) { return CopyFileA(a, b, f); }
BOOL WINAPI MoveFile(LPCSTR a, LPCSTR b) { return MoveFileA(a, b); }
BOOL WINAPI MoveFileEx(LPCSTR a, LPCSTR b, DWORD f) { return MoveFileExA(a, b, f); }
DWORD WINAPI GetFileAttributes(LPCSTR p) { return GetFileAttributesA(p); }
BOOL WINAPI SetFileAttributes(LPCSTR p, DWORD a) { return SetFileAttributesA(p, a); }
DWORD WINAPI GetFullPathName(LPCSTR p, DWORD n, LPSTR b, LPSTR* f) { return GetFullPathNameA(p, n, b, f); }
DWORD WINAPI GetCurrentDirectory(DWORD n, LPSTR b) { return GetCurrentDirectoryA(n, b); }
BOOL WINAPI SetCurrentDirectory(LPCSTR p) { return SetCurrentDirectoryA(p); }
DWORD WINAPI GetTempPath(DWORD n, LPSTR b) { return GetTempPathA(n, b); }
UINT WINAPI GetTempFileName(LPCSTR p, LPCSTR x, UINT u, LPSTR o) { return GetTempFileNameA(p, x, u, o); }
UINT WINAPI GetWindowsDirectory(LPSTR b, UINT n) { return GetWindowsDirectoryA(b, n); }

}  // extern "C"
