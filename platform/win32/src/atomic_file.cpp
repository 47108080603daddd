// Whole-file reads and writes shared by the settings files, the registry
// and file copies: a file is replaced only by a rename of a complete,
// flushed temporary file beside it, so a crash or a full disk never leaves
// half a file where a good one was.
#include "win32_internal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vaelmor/paths.h"
#include "vaelmor/whole_file.h"

namespace vaelmor::win32 {

namespace {

// The file a path names once every symbolic link on its last component is
// followed, so that a rewrite replaces the target and not the link; a
// link that points nowhere names the file it would create. Relative links
// are read against the link's own folder, as the kernel reads them.
std::string finalTarget(const std::string& linuxPath) {
    std::string path = linuxPath;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(st.st_size > 0 ? (size_t)st.st_size + 1 : 4096, '\0');
        ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n <= 0) return path;
        target.resize((size_t)n);
        if (target[0] != '/') {
            size_t slash = path.rfind('/');
            target = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
        }
        path = target;
    }
    return path;  // a loop of links: the rename then fails as the open would
}

}  // namespace

int (*renameHook)(const char* from, const char* to) = nullptr;

bool readWholeFile(const std::string& linuxPath, std::string& bytes, struct stat* status) {
    bytes.clear();
    int fd = open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st = {};
    if (fstat(fd, &st) == 0 && status) *status = st;
    if (S_ISDIR(st.st_mode)) {
        close(fd);
        errno = EISDIR;
        return false;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            close(fd);
            errno = err;
            return false;
        }
        if (n == 0) break;
        bytes.append(buf, (size_t)n);
    }
    close(fd);
    return true;
}

bool writeFileAtomically(const std::string& givenPath, std::string_view bytes) {
    FileReplacement file(givenPath);
    return file.isOpen() && file.write(bytes.data(), bytes.size()) && file.commit();
}

DWORD copyOut(std::string_view text, LPSTR buffer, DWORD size) {
    if (text.size() + 1 > size || !buffer) return (DWORD)text.size() + 1;
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    return (DWORD)text.size();
}

std::string userDataFolder() {
    const char* home = std::getenv("HOME");
    std::string h = home && *home ? home : "";
    if (h.empty()) {
        if (const passwd* pw = getpwuid(getuid())) h = pw->pw_dir;
        else h = "/tmp";
    }
    return h + "/.local/share/vaelmor";
}

bool makeFolders(const std::string& linuxPath) {
    struct stat st;
    if (stat(linuxPath.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    for (size_t i = 1; i <= linuxPath.size(); ++i) {
        if (i == linuxPath.size() || linuxPath[i] == '/') {
            std::string part = linuxPath.substr(0, i);
            if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
    }
    return stat(linuxPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace vaelmor::win32

namespace vaelmor {

FileReplacement::FileReplacement(const std::string& linuxPath, mode_t newFileMode)
    : target_(win32::finalTarget(linuxPath)), newFileMode_(newFileMode) {
    size_t slash = target_.rfind('/');
    std::string folder = slash == std::string::npos ? "./" : target_.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string temp = folder + "." + name + ".XXXXXX";
    fd_ = mkostemp(temp.data(), O_CLOEXEC);
    if (fd_ >= 0) temporary_ = temp;
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) close(fd_);
    if (!committed_ && !temporary_.empty()) {
        int err = errno;
        unlink(temporary_.c_str());
        errno = err;
    }
}

void FileReplacement::closeDescriptor() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool FileReplacement::write(const void* data, size_t size) {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    const char* p = (const char*)data;
    while (size > 0) {
        ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        p += n;
        size -= (size_t)n;
        written_ += n;
    }
    // A large file starts going to the disk while the rest is written, so
    // that the flush of commit() has less left to wait for. Only a hint:
    // that flush reports what fails.
    const off_t kStartWritingAfter = 1 << 20;
    if (written_ - handedToDisk_ >= kStartWritingAfter) {
        (void)sync_file_range(fd_, handedToDisk_, written_ - handedToDisk_, SYNC_FILE_RANGE_WRITE);
        handedToDisk_ = written_;
    }
    return true;
}

bool FileReplacement::commit() { return commitFile(true); }

bool FileReplacement::commitUnflushed() { return commitFile(false); }

bool FileReplacement::commitFile(bool flush) {
    if (temporary_.empty() || committed_) {
        errno = EBADF;
        return false;
    }
    // A writer that opened the file by its name has closed its own
    // descriptor: the file is opened again to be flushed.
    int fd = fd_ >= 0 ? fd_ : open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The new file keeps the old one's permissions; a new file gets what
    // it was given, else what the umask allows, as a plain open would.
    struct stat st;
    mode_t mode;
    if (stat(target_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else if (newFileMode_ != (mode_t)-1) {
        mode = newFileMode_ & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    (void)fchmod(fd, mode);
    bool ok = !flush || fsync(fd) == 0;
    int err = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    fd_ = -1;
    if (!ok) {
        errno = err;
        return false;
    }
    int r = win32::renameHook ? win32::renameHook(temporary_.c_str(), target_.c_str())
                              : std::rename(temporary_.c_str(), target_.c_str());
    if (r != 0) return false;
    committed_ = true;
    return true;
}

bool flushFileSystem(const std::string& linuxPath) {
    const int fd = open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = syncfs(fd) == 0;
    const int err = errno;
    close(fd);
    errno = err;
    return ok;
}

bool replaceWholeFile(std::string_view windowsPath, std::string_view bytes) {
    if (windowsPath.empty()) return win32::fail(ERROR_PATH_NOT_FOUND);
    if (win32::writeFileAtomically(resolveWindowsPath(windowsPath), bytes)) return true;
    // The file itself is created on write, so ENOENT means its folder.
    if (errno == ENOENT) return win32::fail(ERROR_PATH_NOT_FOUND);
    return win32::failWithErrno(errno);
}

}  // namespace vaelmor
