// The shell's delete (SHFileOperation with FO_DELETE). The suite deletes
// files and whole folders through it, with wildcards, so it is the one call
// here that can do real harm: every path is checked before anything is
// touched, and with FOF_ALLOWUNDO what goes is kept in the trash folder.
#include "win32_internal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "shellapi.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/wildcard.h"

namespace fs = std::filesystem;
using namespace vaelmor;
using namespace vaelmor::win32;

namespace {

bool isFullPath(const std::string& p) {
    bool drive = p.size() >= 3 && ((p[0] | 0x20) >= 'a' && (p[0] | 0x20) <= 'z') && p[1] == ':' &&
                 (p[2] == '\\' || p[2] == '/');
    bool unc = p.size() >= 3 && (p[0] == '\\' || p[0] == '/') && (p[1] == '\\' || p[1] == '/');
    return drive || unc;
}

std::string withoutTrailingSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// The folders whose loss would be a disaster: the Linux root, each drive's
// root and the folder that holds the drives.
bool isRootFolder(const std::string& linuxPath) {
    std::string p = withoutTrailingSlash(linuxPath);
    if (p == "/") return true;
    std::string drives = withoutTrailingSlash(windowsDrivesFolder());
    if (p == drives) return true;
    return p.size() == drives.size() + 2 && p.compare(0, drives.size(), drives) == 0 &&
           p[drives.size()] == '/';
}

// Splits a full Windows path at its last separator, walking GBK characters.
void splitLast(const std::string& path, std::string& folder, std::string& name) {
    size_t last = gbkFindLastOf(path, "\\/");
    size_t cut = last == std::string::npos ? 0 : last + 1;
    folder = path.substr(0, cut);
    name = path.substr(cut);
}

// Moves a file or folder into the trash: files/<name> with an info file
// that says where it came from (the layout of the desktop trash, so that a
// person finds their way around it).
bool moveToTrash(const std::string& linuxPath, const std::string& windowsPath) {
    std::string trash = userDataFolder() + "/trash";
    if (!makeFolders(trash + "/files") || !makeFolders(trash + "/info")) return false;
    std::string name = fs::path(withoutTrailingSlash(linuxPath)).filename().string();
    std::string target = trash + "/files/" + name;
    std::string info = trash + "/info/" + name + ".trashinfo";
    for (int n = 2; fs::exists(fs::symlink_status(target)) || fs::exists(info); ++n) {
        target = trash + "/files/" + name + "." + std::to_string(n);
        info = trash + "/info/" + name + "." + std::to_string(n) + ".trashinfo";
    }
    char date[32];
    std::time_t now = std::time(nullptr);
    std::tm tm;
    localtime_r(&now, &tm);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &tm);
    std::string text = "[Trash Info]\nPath=" + linuxPath + "\nWindowsPath=" + gbkToUtf8(windowsPath) +
                       "\nDeletionDate=" + date + "\n";
    if (!writeFileAtomically(info, text)) return false;
    if (std::rename(linuxPath.c_str(), target.c_str()) == 0) return true;
    int err = errno;
    if (err == EXDEV) {
        // Another file system: copy whole, and only then remove the original.
        std::error_code ec;
        fs::copy(linuxPath, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        if (!ec) {
            fs::remove_all(linuxPath, ec);
            if (!ec) return true;
        }
        err = ec.value();
    }
    std::remove(info.c_str());
    errno = err;
    return false;
}

bool removeForGood(const std::string& linuxPath) {
    std::error_code ec;
    fs::remove_all(linuxPath, ec);
    errno = ec.value();
    return !ec;
}

struct Doomed {
    std::string linuxPath;
    std::string windowsPath;
};

// The entries of one path of the list: itself, or what its wildcards match.
// Returns 0 or the code that refuses the whole operation.
int collect(const std::string& given, FILEOP_FLAGS flags, std::vector<Doomed>& out) {
    if (given.empty() || !isFullPath(given)) return DE_INVALIDFILES;
    std::string full = fullWindowsPath(given);
    std::string folderWin, name;
    splitLast(full, folderWin, name);
    if (name.empty()) {
        // "C:\dir\" names the folder itself; "C:\" is a root.
        std::string linux = resolveWindowsPathExact(full);
        if (isRootFolder(linux)) return DE_INVALIDFILES;
        struct stat st;
        if (stat(linux.c_str(), &st) != 0) return ERROR_FILE_NOT_FOUND;
        out.push_back({withoutTrailingSlash(linux), full});
        return 0;
    }
    std::string folder = withoutTrailingSlash(resolveWindowsPathExact(folderWin));
    if (!hasWildcard(name)) {
        std::string linux = resolveWindowsPath(full);
        struct stat st;
        if (lstat(linux.c_str(), &st) != 0) {
            linux = resolveWindowsPathExact(full);  // a folder named like a stored format
            if (lstat(linux.c_str(), &st) != 0) return ERROR_FILE_NOT_FOUND;
        }
        if (isRootFolder(linux)) return DE_INVALIDFILES;
        out.push_back({linux, full});
        return 0;
    }
    // "Z:\*" would be the whole file system.
    if (isRootFolder(folder)) return DE_INVALIDFILES;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return ERROR_PATH_NOT_FOUND;
    while (const dirent* e = readdir(dir)) {
        std::string stored = e->d_name;
        if (stored == "." || stored == "..") continue;
        std::string linux = folder + "/" + stored;
        struct stat st;
        if (lstat(linux.c_str(), &st) != 0) continue;
        bool isDir = S_ISDIR(st.st_mode);
        if (isDir && (flags & FOF_FILESONLY)) continue;
        std::string gbk = utf8ToGbk(stored);
        std::string reported = isDir ? gbk : reportedFileName(gbk);
        if (matchesWildcard(name, reported) || matchesWildcard(name, gbk))
            out.push_back({linux, folderWin + reported});
    }
    closedir(dir);
    return 0;
}

}  // namespace

extern "C" {

int WINAPI SHFileOperationA(LPSHFILEOPSTRUCTA op) {
    if (!op) return ERROR_INVALID_PARAMETER;
    op->fAnyOperationsAborted = FALSE;
    if (op->wFunc != FO_DELETE) return ERROR_CALL_NOT_IMPLEMENTED;
    if (!op->pFrom || !*op->pFrom) return DE_INVALIDFILES;

    // Every path is checked before anything is deleted, so a bad entry in
    // the list costs nothing.
    std::vector<Doomed> doomed;
    for (const char* p = op->pFrom; *p; p += std::strlen(p) + 1) {
        int refused = collect(p, op->fFlags, doomed);
        if (refused) return refused;
    }
    bool toTrash = (op->fFlags & FOF_ALLOWUNDO) != 0;
    for (const Doomed& d : doomed) {
        struct stat st;
        if (lstat(d.linuxPath.c_str(), &st) != 0) continue;  // went with its folder
        bool ok = toTrash ? moveToTrash(d.linuxPath, d.windowsPath) : removeForGood(d.linuxPath);
        if (!ok) {
            op->fAnyOperationsAborted = TRUE;
            return (int)errorFromErrno(errno);
        }
    }
    return 0;
}

int WINAPI SHFileOperation(LPSHFILEOPSTRUCTA op) { return SHFileOperationA(op); }

}  // extern "C"
