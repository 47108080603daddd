// Windows paths to Linux paths and back. Everything the suite does with a
// file passes through resolveWindowsPath, so drive letters, separators, the
// GBK of file names, the lack of case on Windows and the three stored
// formats are handled here and nowhere else.
#include "vaelmor/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vaelmor/codepage.h"

namespace vaelmor {

namespace {

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }
char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDriveLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid())) return pw->pw_dir;
    return "/tmp";
}

std::string stripTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string drivesFolder() {
    const char* env = std::getenv("VAELMOR_DRIVES");
    if (env && *env) return stripTrailingSlashes(env);
    return homeFolder() + "/.local/share/vaelmor/drives";
}

std::string currentFolder() {
    std::string buf(4096, '\0');
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return "/";
        buf.resize(buf.size() * 2);
    }
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    return buf;
}

void makeFolders(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return;
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0777);
    }
}

// The Linux folder of a drive letter. Every drive but Z: is a folder of the
// drives folder. C: always exists on Windows, so its folder is made on first
// use and a file can be written to "C:\x.ini" at once; another letter is a
// drive only once its folder has been made, as a disk is plugged in.
std::string driveFolder(char letter) {
    letter = asciiLower(letter);
    if (letter == 'z') return "/";
    std::string folder = drivesFolder() + "/" + letter;
    if (letter == 'c') makeFolders(folder);
    return folder;
}

// Windows drops trailing dots and blanks from a name ("a.txt." is
// "a.txt"), so the name it finds is the one without them.
std::string trimWindowsName(std::string name) {
    if (name == "." || name == "..") return name;
    size_t end = name.find_last_not_of(". ");
    if (end == std::string::npos) return name;
    name.erase(end + 1);
    return name;
}

// A path as a drive letter and its components below the drive's root.
struct DrivePath {
    char letter = 'z';
    std::vector<std::string> components;  // UTF-8 names
};

std::vector<std::string> splitLinux(std::string_view path) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        if (j > i) parts.emplace_back(path.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

bool isUnder(std::string_view path, std::string_view folder) {
    if (path.size() < folder.size() || path.substr(0, folder.size()) != folder) return false;
    return path.size() == folder.size() || path[folder.size()] == '/';
}

// An absolute Linux path as the drive and components the suite sees.
DrivePath linuxToDrivePath(const std::string& linuxAbsolute) {
    DrivePath dp;
    std::string drives = drivesFolder();
    std::vector<std::string> roots = {drives};
    if (char* real = realpath(drives.c_str(), nullptr)) {
        if (drives != real) roots.push_back(real);
        std::free(real);
    }
    for (const std::string& root : roots) {
        if (root == "/" || !isUnder(linuxAbsolute, root)) continue;
        std::vector<std::string> rest = splitLinux(std::string_view(linuxAbsolute).substr(root.size()));
        if (rest.empty() || rest[0].size() != 1 || !isDriveLetter(rest[0][0]) ||
            asciiLower(rest[0][0]) == 'z')
            continue;
        dp.letter = asciiLower(rest[0][0]);
        dp.components.assign(rest.begin() + 1, rest.end());
        return dp;
    }
    dp.components = splitLinux(linuxAbsolute);
    return dp;
}

DrivePath currentDrivePath() { return linuxToDrivePath(currentFolder()); }

// Splits GBK text at "\" and "/" that start a character: the second byte of
// a GBK character can be 0x5C ("乗" is 81 5C) and is not a separator.
std::vector<std::string> splitWindows(std::string_view path, bool* trailingSeparator) {
    std::vector<std::string> parts;
    std::string current;
    bool lastWasSeparator = false;
    for (std::string_view c : GbkChars(path)) {
        if (c.size() == 1 && isSeparator(c[0])) {
            if (!current.empty()) parts.push_back(current);
            current.clear();
            lastWasSeparator = true;
        } else {
            current += c;
            lastWasSeparator = false;
        }
    }
    if (!current.empty()) parts.push_back(current);
    if (trailingSeparator) *trailingSeparator = lastWasSeparator;
    return parts;
}

// The Windows path as a drive and components, made absolute the way
// Windows does: "C:\a" absolute, "\a" on the current drive, "C:a" and "a"
// relative to the current folder (or to C:'s root when C: is not current).
// Names are converted to UTF-8 for the file system, or all kept in GBK for
// the Windows form (utf8Names false).
DrivePath windowsToDrivePath(std::string_view path, bool* trailingSeparator, bool utf8Names = true,
                             bool* isUnc = nullptr) {
    // "\\?\C:\x" and "\\.\C:\x" are long-path and device forms of "C:\x".
    if (path.size() >= 4 && isSeparator(path[0]) && isSeparator(path[1]) &&
        (path[2] == '?' || path[2] == '.') && isSeparator(path[3]))
        path.remove_prefix(4);

    DrivePath dp;
    std::vector<std::string> relativeTo;
    bool unc = path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
    if (isUnc) *isUnc = unc;
    if (unc && !utf8Names) {
        path.remove_prefix(2);
    } else if (unc) {
        // No network here: "\\server\share\x" is kept on the drives folder
        // as "unc/server/share/x", so it can at least be written and read.
        dp = linuxToDrivePath(drivesFolder() + "/unc");
        relativeTo = dp.components;
        path.remove_prefix(2);
    } else if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':') {
        char letter = asciiLower(path[0]);
        path.remove_prefix(2);
        dp.letter = letter;
        if (path.empty() || !isSeparator(path[0])) {
            DrivePath current = currentDrivePath();
            if (current.letter == letter) relativeTo = current.components;
        }
    } else if (path.size() > 0 && isSeparator(path[0])) {
        dp.letter = currentDrivePath().letter;
    } else {
        dp = currentDrivePath();
        relativeTo = dp.components;
    }

    std::vector<std::string> parts = relativeTo;
    if (!utf8Names)
        for (std::string& p : parts) p = utf8ToGbk(p);
    for (std::string& gbkName : splitWindows(path, trailingSeparator)) {
        std::string name = trimWindowsName(utf8Names ? gbkToUtf8(gbkName) : gbkName);
        if (name == ".") continue;
        if (name == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(name);
    }
    dp.components = parts;
    return dp;
}

// The name in folder that is name without regard to ASCII case: the name
// itself when it exists as written, else the first match in byte order, so
// that the answer does not depend on the order of the directory.
std::string findNoCase(const std::string& folder, const std::string& name, bool* found) {
    std::string path = folder == "/" ? "/" + name : folder + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) {
        *found = true;
        return name;
    }
    *found = false;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return name;
    std::string best;
    while (const dirent* e = readdir(dir)) {
        std::string_view entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        if (equalsNoCase(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    closedir(dir);
    if (best.empty()) return name;
    *found = true;
    return best;
}

// The name looked up in a folder: the folder's path (it exists) and the
// name; gives the name as the folder holds it, and whether it does.
using NameLookup = std::string (*)(void* context, const std::string& folder, const std::string& name, bool* found);

std::string lookUpOnDisk(void*, const std::string& folder, const std::string& name, bool* found) {
    return findNoCase(folder, name, found);
}

std::string resolve(std::string_view windowsPath, bool mapFormat, NameLookup lookUp = lookUpOnDisk,
                    void* context = nullptr) {
    if (windowsPath.empty()) return "";
    bool trailing = false;
    DrivePath dp = windowsToDrivePath(windowsPath, &trailing);
    std::string path = driveFolder(dp.letter);
    bool parentExists = true;
    for (size_t i = 0; i < dp.components.size(); ++i) {
        std::string name = dp.components[i];
        if (mapFormat && i + 1 == dp.components.size() && !trailing) name = storedFileName(name);
        bool found = false;
        if (parentExists) name = lookUp(context, path, name, &found);
        parentExists = found;
        path = path == "/" ? "/" + name : path + "/" + name;
    }
    if (trailing && path != "/") path += '/';
    return path;
}

std::string foldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = asciiLower(c);
    return folded;
}

// Maps the extension of name through the table, keeping the case of the
// stem and writing the new extension upper-case when the old one was.
std::string mapExtension(std::string_view name, const char* const (*table)[2], size_t count) {
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::string(name);
    std::string_view ext = name.substr(dot + 1);
    for (size_t i = 0; i < count; ++i) {
        if (!equalsNoCase(ext, table[i][0])) continue;
        bool upper = std::none_of(ext.begin(), ext.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        std::string to = table[i][1];
        if (upper) std::transform(to.begin(), to.end(), to.begin(), asciiUpper);
        return std::string(name.substr(0, dot + 1)) + to;
    }
    return std::string(name);
}

const char* const kStoredToReported[][2] = {{"dxf", "dwg"}, {"xlsx", "xls"}, {"docx", "doc"}, {"db", "mdb"}};
const char* const kReportedToStored[][2] = {{"dwg", "dxf"}, {"xls", "xlsx"}, {"doc", "docx"}, {"mdb", "db"}};
constexpr size_t kMappedFormats = sizeof kStoredToReported / sizeof kStoredToReported[0];

}  // namespace

std::string resolveWindowsPath(std::string_view windowsPath) { return resolve(windowsPath, true); }

std::string resolveWindowsPathExact(std::string_view windowsPath) { return resolve(windowsPath, false); }

std::string toWindowsPath(std::string_view linuxPath) {
    if (linuxPath.empty()) return "";
    std::string absolute(linuxPath);
    if (absolute[0] != '/') absolute = currentFolder() + "/" + absolute;
    bool trailing = absolute.size() > 1 && absolute.back() == '/';
    DrivePath dp = linuxToDrivePath(absolute);
    std::vector<std::string> parts;
    for (std::string& c : dp.components) {
        if (c == ".") continue;
        if (c == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(c);
    }
    std::string out;
    out += asciiUpper(dp.letter);
    out += ":\\";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '\\';
        out += utf8ToGbk(parts[i]);
    }
    if (trailing && !parts.empty()) out += '\\';
    return out;
}

std::string reportedFileName(std::string_view storedName) {
    return mapExtension(storedName, kStoredToReported, kMappedFormats);
}

std::string storedFileName(std::string_view windowsName) {
    // A program is built without an extension: "styledesk.exe" is the
    // program styledesk. Listings keep its name as it stands.
    size_t dot = windowsName.rfind('.');
    if (dot != std::string_view::npos && dot > 0 && equalsNoCase(windowsName.substr(dot), ".exe"))
        return std::string(windowsName.substr(0, dot));
    return mapExtension(windowsName, kReportedToStored, kMappedFormats);
}

std::string windowsDrivesFolder() { return drivesFolder(); }

// A folder's names as findNoCase reads them: each name as it stands, and
// under its ASCII-folded form the first of its spellings in byte order.
struct FolderNames::Listings {
    struct Listing {
        std::unordered_set<std::string> names;
        std::unordered_map<std::string, std::string> folded;
        void add(const std::string& name) {
            names.insert(name);
            auto [at, added] = folded.emplace(foldedName(name), name);
            if (!added && name < at->second) at->second = name;
        }
    };
    std::unordered_map<std::string, Listing> folders;
    int read = 0;

    Listing& of(const std::string& folder) {
        auto known = folders.find(folder);
        if (known != folders.end()) return known->second;
        Listing& listing = folders[folder];
        ++read;
        if (DIR* dir = opendir(folder.c_str())) {
            while (const dirent* e = readdir(dir)) {
                const std::string_view entry = e->d_name;
                if (entry != "." && entry != "..") listing.add(std::string(entry));
            }
            closedir(dir);
        }
        return listing;
    }

    static std::string lookUp(void* context, const std::string& folder, const std::string& name, bool* found) {
        Listing& listing = static_cast<Listings*>(context)->of(folder);
        *found = true;
        if (listing.names.count(name)) return name;
        const auto match = listing.folded.find(foldedName(name));
        if (match != listing.folded.end()) return match->second;
        *found = false;
        return name;
    }
};

FolderNames::FolderNames() : listings_(new Listings) {}

FolderNames::~FolderNames() { delete listings_; }

std::string FolderNames::resolveExact(std::string_view windowsPath) {
    return resolve(windowsPath, false, &Listings::lookUp, listings_);
}

void FolderNames::made(const std::string& linuxPath, bool isFolder) {
    const std::string path = stripTrailingSlashes(linuxPath);
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size()) return;
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    auto known = listings_->folders.find(folder);
    if (known != listings_->folders.end()) known->second.add(path.substr(slash + 1));
    if (isFolder) listings_->folders.emplace(path, Listings::Listing());
}

int FolderNames::foldersRead() const { return listings_->read; }

std::string fullWindowsPath(std::string_view windowsPath) {
    if (windowsPath.empty()) return "";
    bool trailing = false, unc = false;
    DrivePath dp = windowsToDrivePath(windowsPath, &trailing, false, &unc);
    std::string out;
    if (unc) {
        out = "\\\\";
    } else {
        out += asciiUpper(dp.letter);
        out += ":\\";
    }
    for (size_t i = 0; i < dp.components.size(); ++i) {
        if (i) out += '\\';
        out += dp.components[i];
    }
    if (trailing && !dp.components.empty()) out += '\\';
    return out;
}

}  // namespace vaelmor
