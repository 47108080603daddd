// The handle table of the kernel objects, CloseHandle and
// WaitForSingleObject, and the namespace of the named objects: its folder,
// the keys of names, and the lock files that tell whether a name is held.
#include "kernel_objects.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vaelmor/codepage.h"
#include "win32_internal.h"

namespace vaelmor::win32 {

namespace {

struct HandleTable {
    std::mutex lock;
    std::map<uintptr_t, std::shared_ptr<KernelObject>> objects;
    uintptr_t next = 0x1000;  // multiples of 4, as Windows hands them out
};

HandleTable& table() {
    static HandleTable* t = new HandleTable;  // outlives every static that closes a handle at exit
    return *t;
}

uint64_t fnv1a(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(uint64_t value, int digits) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", (unsigned long long)value);
    return std::string(buf + 16 - digits);
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = (char)(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = (char)(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

// A folder of ours alone: a real folder (not a link), owned by this user,
// that no one else may enter, so that no other user can plant or watch
// the locks in it.
bool privateFolder(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return false;
        if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (lstat(path.c_str(), &st) != 0) return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
    if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return false;
    return true;
}

int openLockFile(const std::string& path, bool create) {
    return ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
}

int lockRetrying(int fd, int operation) {
    int r;
    do r = flock(fd, operation);
    while (r != 0 && errno == EINTR);
    return r;
}

}  // namespace

DWORD KernelObject::wait(DWORD) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

HANDLE openHandle(std::shared_ptr<KernelObject> object) {
    HandleTable& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    uintptr_t h = t.next;
    t.next += 4;
    t.objects[h] = std::move(object);
    return (HANDLE)h;
}

std::shared_ptr<KernelObject> objectOfHandle(HANDLE handle) {
    HandleTable& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find((uintptr_t)handle);
    if (it == t.objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

bool namedObjectsFolder(std::string& folder) {
    const char* env = std::getenv("VAELMOR_OBJECTS");
    if (env && *env) {
        folder = env;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        if (!makeFolders(folder)) return fail(errorFromErrno(errno));
        if (!privateFolder(folder)) return fail(ERROR_ACCESS_DENIED);
        return true;
    }
    // The user's runtime folder when it is the private folder it should be;
    // it is not ours to mend when it is not.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st;
    if (runtime && *runtime && lstat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
        (st.st_mode & 077) == 0) {
        folder = std::string(runtime) + "/vaelmor";
    } else {
        folder = "/tmp/vaelmor-" + std::to_string((unsigned long)getuid());
    }
    if (!privateFolder(folder)) return fail(ERROR_ACCESS_DENIED);
    return true;
}

bool objectKey(std::string_view name, std::string& key) {
    if (startsWithNoCase(name, "Local\\")) name.remove_prefix(6);
    else if (startsWithNoCase(name, "Global\\")) name.remove_prefix(7);
    if (name.size() > MAX_PATH) return fail(ERROR_FILENAME_EXCED_RANGE);
    // A "\" that starts a character (not the trail byte of a GBK one) would
    // name another namespace, which this platform does not have.
    if (gbkFindFirstOf(name, "\\") != std::string_view::npos) return fail(ERROR_PATH_NOT_FOUND);
    std::string plain;
    for (char c : name) {
        if (plain.size() == 40) break;
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        plain += keep ? c : '_';
    }
    // Kernel object names are case-sensitive, so the hash is of the bytes as given.
    key = plain + "-" + hex(fnv1a(name), 16);
    return true;
}

std::string sharedMemoryName(const std::string& folder, const char* kind, const std::string& key) {
    return "/vaelmor-" + std::to_string((unsigned long)getuid()) + "-" + hex(fnv1a(folder), 8) + "-" + kind + "-" + key;
}

NamespaceLock::NamespaceLock(const std::string& folder) {
    fd_ = openLockFile(folder + "/.namespace", true);
    if (fd_ >= 0 && lockRetrying(fd_, LOCK_EX) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) SetLastError(errorFromErrno(errno));
}

NamespaceLock::~NamespaceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

bool HolderLock::take(const std::string& lockPath, bool* first) {
    release();
    int fd = openLockFile(lockPath, true);
    if (fd < 0) return false;
    // Whoever can lock it alone is the only one: no handle is open anywhere.
    *first = lockRetrying(fd, LOCK_EX | LOCK_NB) == 0;
    if (lockRetrying(fd, LOCK_SH) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = lockPath;
    return true;
}

bool HolderLock::join(const std::string& lockPath) {
    release();
    if (!anyHolder(lockPath)) return false;
    int fd = openLockFile(lockPath, false);
    if (fd < 0) return false;
    if (lockRetrying(fd, LOCK_SH) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = lockPath;
    return true;
}

bool HolderLock::release() {
    if (fd_ < 0) return false;
    ::close(fd_);
    fd_ = -1;
    bool last = !anyHolder(path_);
    if (last) ::unlink(path_.c_str());
    return last;
}

bool anyHolder(const std::string& lockPath) {
    int fd = openLockFile(lockPath, false);
    if (fd < 0) return false;
    bool alone = lockRetrying(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !alone;
}

}  // namespace vaelmor::win32

using namespace vaelmor::win32;

extern "C" {

BOOL WINAPI CloseHandle(HANDLE hObject) {
    std::shared_ptr<KernelObject> object;
    {
        HandleTable& t = table();
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.objects.find((uintptr_t)hObject);
        if (it == t.objects.end()) return fail(ERROR_INVALID_HANDLE);
        object = std::move(it->second);
        t.objects.erase(it);
    }
    // The object goes (and a named one lets go of its name) outside the
    // table's lock, since that may wait for the namespace lock.
    object.reset();
    return TRUE;
}

DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    std::shared_ptr<KernelObject> object = objectOfHandle(hHandle);
    if (!object) return WAIT_FAILED;
    return object->wait(dwMilliseconds);
}

void WINAPI Sleep(DWORD dwMilliseconds) {
    struct timespec left;
    left.tv_sec = dwMilliseconds / 1000;
    left.tv_nsec = (long)(dwMilliseconds % 1000) * 1000000L;
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // extern "C"
