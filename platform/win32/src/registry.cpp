// The registry calls over the registry file. Every call takes the file lock
// (shared to read, exclusive to change), reads the file again only when it
// has changed since this process last read it, and a change is in the file,
// whole, before the call returns: another process of the suite sees it at
// once, and a crash never leaves half a registry. A file that cannot be read
// as a registry is kept aside under a new name, with a message, and a fresh
// registry is started, so one bad edit never stops the suite.
#include "win32_internal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "registry_tree.h"
#include "vaelmor/codepage.h"
#include "winreg.h"

using namespace vaelmor;
using namespace vaelmor::win32;
using namespace vaelmor::win32::registry;

namespace {

// Worked out afresh on each registry call, so a changed VAELMOR_REGISTRY takes effect at the next
// one; refresh notices that the path differs. A variable that is set but empty counts as unset.
// With HOME=/home/u and no override the result is /home/u/.config/vaelmor/registry.ini.
std::string registryFile() {
    const char* env = std::getenv("VAELMOR_REGISTRY");
    if (env && *env) return env;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config/vaelmor/registry.ini";
}

// An open key: the predefined key it lies under and the names below it.
struct OpenKey {
    std::string root;
    // Outermost name first; empty means the predefined key itself. Names are kept rather than a
    // Key pointer, because reading the file again or deleting a key would leave such a pointer
    // dangling.
    std::vector<std::string> path;
};

// Tells one version of the file from another without reading it. The inode counts because each
// write replaces the file. No real file has size -1, so a default Signature matches nothing on
// disk and forces a read.
struct Signature {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    struct timespec mtime = {0, 0};
    bool operator==(const Signature& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

// The one registry state of the process. The mutex guards all the other fields, the handle set as
// well as the tree.
struct State {
    std::mutex lock;
    // Owns the OpenKey objects: newHandle adds them, RegCloseKey deletes them. An HKEY from a
    // caller is looked up here before it is dereferenced.
    std::set<OpenKey*> handles;
    Key root;                // children: the predefined keys
    std::string file;        // the file the tree was read from
    Signature signature;     // of that file when read; size -1: not read
};

State& state() {
    static State s;
    return s;
}

// Any failure of stat gives false, not just a missing file, and sig is then left untouched.
bool signatureOf(const std::string& path, Signature& sig) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    sig.dev = st.st_dev;
    sig.ino = st.st_ino;
    sig.size = st.st_size;
    sig.mtime = st.st_mtim;
    return true;
}

// The lock is a file of its own beside the registry, because the registry
// file itself is replaced by every write.
class FileLock {
public:
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the folder is empty and none
    // is made. Only a writer makes folders: for a reader with no folder the open fails, fd_ stays
    // -1, and refresh finds no file either, which reads as an empty registry.
    FileLock(const std::string& registry, bool exclusive) {
        std::string folder = registry.substr(0, registry.rfind('/') + 1);
        if (exclusive && !folder.empty()) makeFolders(folder);
        // O_CLOEXEC matters here: a flock lasts until every copy of the descriptor is closed, so a
        // program started meanwhile would otherwise inherit the lock and keep it held.
        fd_ = open((registry + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // flock waits until the lock is free; a signal can interrupt the wait, which is the one
        // failure that is tried again.
        if (fd_ >= 0)
            while (flock(fd_, exclusive ? LOCK_EX : LOCK_SH) != 0 && errno == EINTR) {
            }
    }
    ~FileLock() {
        if (fd_ >= 0) close(fd_);  // closing releases the lock
    }
    // A copy would close the same descriptor, releasing the lock while the other object still
    // counts on it.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

// Corrupt covers a file that cannot be read as well as one that does not parse.
enum class Load { Ok, Corrupt };

// Brings the tree up to date with the file. A missing file is an empty
// registry.
Load refresh(State& s, const std::string& file, std::string& error) {
    // Taken before the bytes are read. If an editor that ignores the lock changes the file in
    // between, the older signature is the one remembered, and the next call reads again.
    Signature sig;
    if (!signatureOf(file, sig)) {
        s.root.children.clear();
        s.file = file;
        s.signature = Signature{};
        return Load::Ok;
    }
    // The path is compared too, since the environment may have named another file since the last
    // call.
    if (s.file == file && s.signature == sig) return Load::Ok;
    std::string bytes;
    if (!readWholeFile(file, bytes)) {
        error = std::strerror(errno);
        return Load::Corrupt;
    }
    if (!parseRegistry(bytes, s.root, error)) {
        // The parser may have left the tree half filled, so it must not pass for the contents of
        // any file.
        s.signature = Signature{};
        return Load::Corrupt;
    }
    s.file = file;
    s.signature = sig;
    return Load::Ok;
}

// Renames a file that is not a registry to "<name>.corrupt-N" and says so.
void setAside(const std::string& file, const std::string& why) {
    std::string aside;
    // Takes the first free number: with .corrupt-1 and .corrupt-2 present, n stops at 3. lstat
    // rather than stat, so that a dangling symbolic link also counts as a taken name.
    for (int n = 1; n < 10000; ++n) {
        aside = file + ".corrupt-" + std::to_string(n);
        struct stat st;
        if (lstat(aside.c_str(), &st) != 0) break;
    }
    if (std::rename(file.c_str(), aside.c_str()) == 0)
        std::fprintf(stderr, "registry: %s cannot be read (%s); it was kept as %s and a new registry started\n",
                     file.c_str(), why.c_str(), aside.c_str());
    else
        std::fprintf(stderr, "registry: %s cannot be read (%s) nor set aside (%s); a new registry is used\n",
                     file.c_str(), why.c_str(), std::strerror(errno));
}

// Runs one call against the current tree. body(root, changed) returns the
// call's result and sets changed when the tree must be written.
template <class Body>
LONG withRegistry(bool writes, Body body) {
    // The mutex is held until the call returns and is not recursive. A body must therefore not
    // call handleCopy, registerHandle, validHandle or another registry call, which would lock it
    // again. Key pointers found in a body are good only inside it, as the next refresh may rebuild
    // the tree.
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    std::string file = registryFile();
    std::string error;
    bool exclusive = writes;
    for (;;) {
        // Lives for one pass of the loop. The continue below destroys it, so the shared lock is
        // gone before the exclusive one is asked for; holding both would make the process wait for
        // itself, as each open has its own flock.
        FileLock lock(file, exclusive);
        if (refresh(s, file, error) == Load::Corrupt) {
            // Another process may have replaced the file between the two locks. So a reader that
            // meets a bad file goes round once more, and only if the file is still bad under the
            // exclusive lock is it set aside.
            if (!exclusive) {
                exclusive = true;  // setting aside needs the exclusive lock; look again under it
                continue;
            }
            setAside(file, error);
            // The body then runs on an empty tree. No new file appears until a call changes
            // something.
            s.root.children.clear();
            s.file = file;
            s.signature = Signature{};
        }
        bool changed = false;
        LONG result = body(s.root, changed);
        // Opening an existing key or storing an equal value ends here. The file stays untouched,
        // so other processes need not read it again.
        if (!changed) return result;
        if (!exclusive) {
            // A read does not change the tree; this is never reached.
            return result;
        }
        if (!writeFileAtomically(file, serializeRegistry(s.root))) {
            std::fprintf(stderr, "registry: %s cannot be written (%s)\n", file.c_str(), std::strerror(errno));
            // The tree already holds the change that did not reach the file. With the old
            // signature kept, later calls would serve it as if it had been saved.
            s.signature = Signature{};  // read the file again next time
            return ERROR_CANTWRITE;
        }
        // The write put a new file in place, so its signature is taken while the lock is still
        // held; this spares the process from reading back its own change.
        signatureOf(file, s.signature);
        return result;
    }
}

// The text returned is also the name of the top-level key in the tree. Null means that the handle
// is not predefined and must be looked up in State::handles.
const char* predefinedRoot(HKEY h) {
    if (h == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
    if (h == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    if (h == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
    if (h == HKEY_USERS) return "HKEY_USERS";
    return nullptr;
}

// The key a handle names plus a sub-key path; false for a bad handle.
bool keyPath(HKEY h, LPCSTR subKey, OpenKey& out) {
    // The caller must hold State::lock, because the handle set is read here; handleCopy does so.
    if (const char* root = predefinedRoot(h)) {
        out.root = root;
        out.path.clear();
    } else {
        State& s = state();
        // Membership is tested on the pointer value alone, before the line below reads through it.
        if (!s.handles.count((OpenKey*)h)) return false;
        out = *(OpenKey*)h;
    }
    if (!subKey) return true;
    std::string part;
    // Goes by GBK characters, not bytes: the second byte of a double-byte character can equal the
    // backslash, and a split by bytes would cut such a name in two.
    for (std::string_view c : GbkChars(subKey)) {
        if (c == "\\") {
            if (!part.empty()) out.path.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last name has no backslash after it to push it in the loop.
    if (!part.empty()) out.path.push_back(part);
    return true;
}

// Creates nothing: the first missing name gives null. An empty path gives the predefined key,
// which is null too when the tree does not hold it yet.
Key* findKey(Key& root, const OpenKey& k) {
    Key* key = root.child(k.root);
    for (const std::string& name : k.path) {
        if (!key) return nullptr;
        key = key->child(name);
    }
    return key;
}

// The key of a handle: a predefined key always exists; an opened one may
// have been deleted since.
LONG keyOfHandle(Key& root, const OpenKey& k, Key*& key) {
    key = findKey(root, k);
    if (key) return ERROR_SUCCESS;
    if (k.path.empty()) {
        // Stands in for a predefined key that the file does not list, without adding it to the
        // tree, so a read changes nothing. It is shared by all calls, hence cleared each time, and
        // used only under the lock that withRegistry holds.
        static Key empty;
        empty.children.clear();
        empty.values.clear();
        key = &empty;
        return ERROR_SUCCESS;
    }
    return ERROR_KEY_DELETED;
}

// The caller holds State::lock. The new object belongs to the handle set until RegCloseKey deletes
// it.
HKEY newHandle(const OpenKey& k) {
    auto* h = new OpenKey(k);
    state().handles.insert(h);
    return (HKEY)h;
}

// The handle table is guarded by the same lock as the tree; these wrap
// the steps that only look at handles.
bool validHandle(HKEY h) {
    if (predefinedRoot(h)) return true;
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.handles.count((OpenKey*)h) > 0;
}

// Returns a copy, so that another thread may close the handle while the call goes on. The lock is
// released on return, before withRegistry takes it again. When ok is false the result means
// nothing.
OpenKey handleCopy(HKEY h, LPCSTR subKey, bool& ok) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    OpenKey k;
    ok = keyPath(h, subKey, k);
    return k;
}

// Takes the lock itself, so it is called after withRegistry has returned, not from a body.
HKEY registerHandle(const OpenKey& k) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return newHandle(k);
}

}  // namespace

extern "C" {

LONG WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                            PHKEY phkResult, LPDWORD lpdwDisposition) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    bool ok = false;
    // base is the handle's own key and k the full target. Both are needed: a missing target is to
    // be made, but a missing base means that the handle's key was deleted.
    OpenKey base = handleCopy(hKey, nullptr, ok);
    OpenKey k = handleCopy(hKey, lpSubKey, ok);
    if (!ok) return ERROR_INVALID_HANDLE;
    bool created = false;
    LONG r = withRegistry(true, [&](Key& root, bool& changed) -> LONG {
        // The key the handle names must still be there to make keys under it.
        if (!base.path.empty() && !findKey(root, base)) return ERROR_KEY_DELETED;
        // The predefined key is made as well if the tree lacks it. Each missing name on the path
        // follows, so A\B\C needs only one call.
        Key* key = root.makeChild(k.root, &created);
        for (const std::string& name : k.path) key = key->makeChild(name, &created);
        changed = created;
        return ERROR_SUCCESS;
    });
    // The handle is registered only once the key is in the file; after a failed write no handle
    // exists and *phkResult is unchanged.
    if (r != ERROR_SUCCESS) return r;
    *phkResult = registerHandle(k);
    if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    bool ok = false;
    OpenKey k = handleCopy(hKey, lpSubKey, ok);
    if (!ok) return ERROR_INVALID_HANDLE;
    LONG r = withRegistry(false, [&](Key& root, bool&) -> LONG {
        Key* key = nullptr;
        LONG found = keyOfHandle(root, k, key);
        // The path may come from the caller and never have existed, so a missing key is reported
        // as not found here, not as deleted.
        return found == ERROR_KEY_DELETED ? ERROR_FILE_NOT_FOUND : found;
    });
    if (r != ERROR_SUCCESS) return r;
    *phkResult = registerHandle(k);
    return ERROR_SUCCESS;
}

LONG WINAPI RegCloseKey(HKEY hKey) {
    if (predefinedRoot(hKey)) return ERROR_SUCCESS;
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.handles.find((OpenKey*)hKey);
    if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
    // Erasing by iterator does not read through the pointer, so the object may be freed first.
    delete *it;
    s.handles.erase(it);
    return ERROR_SUCCESS;
}

LONG WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                             LPDWORD lpcbData) {
    // A buffer without its size cannot be checked. Past this line a null lpcbData implies a null
    // lpData.
    if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
    bool ok = false;
    OpenKey k = handleCopy(hKey, nullptr, ok);
    if (!ok) return ERROR_INVALID_HANDLE;
    return withRegistry(false, [&](Key& root, bool&) -> LONG {
        Key* key = nullptr;
        if (LONG r = keyOfHandle(root, k, key)) return r;
        Value* v = key->value(lpValueName ? lpValueName : "");
        if (!v) return ERROR_FILE_NOT_FOUND;
        // Set before the size checks, so the caller learns the type even when only asking for the
        // size or when the buffer is too small.
        if (lpType) *lpType = v->type;
        if (!lpcbData) return ERROR_SUCCESS;
        DWORD size = (DWORD)v->data.size();
        if (!lpData) {
            *lpcbData = size;
            return ERROR_SUCCESS;
        }
        // For 12 bytes of data and a buffer of 8, nothing is copied, *lpcbData becomes 12, and the
        // caller can retry with that size.
        if (*lpcbData < size) {
            *lpcbData = size;
            return ERROR_MORE_DATA;
        }
        std::memcpy(lpData, v->data.data(), size);
        *lpcbData = size;
        return ERROR_SUCCESS;
    });
}

LONG WINAPI RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
    // Null data with a zero size is allowed and stores an empty value.
    if (!lpData && cbData) return ERROR_NOACCESS;
    bool ok = false;
    OpenKey k = handleCopy(hKey, nullptr, ok);
    if (!ok) return ERROR_INVALID_HANDLE;
    // Copied by length, so zero bytes inside binary data are kept.
    std::string data(lpData ? (const char*)lpData : "", cbData);
    std::string name = lpValueName ? lpValueName : "";
    return withRegistry(true, [&](Key& root, bool& changed) -> LONG {
        Key* key = findKey(root, k);
        // A predefined key exists even when the file does not list it, so it is made on first use;
        // any other missing key was deleted.
        if (!key && k.path.empty()) key = root.makeChild(k.root, nullptr);
        if (!key) return ERROR_KEY_DELETED;
        Value* v = key->value(name);
        if (v && v->type == dwType && v->data == data) return ERROR_SUCCESS;
        // A replaced value keeps its place, and a new one goes to the end, so the indexes that
        // RegEnumValueA uses for the others do not shift.
        if (v) {
            v->type = dwType;
            v->data = data;
        } else {
            key->values.push_back(Value{name, dwType, data});
        }
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG WINAPI RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
    bool ok = false;
    OpenKey k = handleCopy(hKey, nullptr, ok);
    if (!ok) return ERROR_INVALID_HANDLE;
    return withRegistry(true, [&](Key& root, bool& changed) -> LONG {
        Key* key = findKey(root, k);
        // A predefined key that is not in the tree simply has no values, while an opened key that
        // is missing was deleted.
        if (!key) return k.path.empty() ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
        if (!key->removeValue(lpValueName ? lpValueName : "")) return ERROR_FILE_NOT_FOUND;
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
    if (!lpSubKey) return ERROR_INVALID_PARAMETER;
    bool ok = false;
    OpenKey k = handleCopy(hKey, lpSubKey, ok);
    if (!ok) return ERROR_INVALID_HANDLE;
    // An empty sub-key name on an opened handle passes this test and means the key of the handle
    // itself.
    if (k.path.empty()) return ERROR_ACCESS_DENIED;  // a predefined key stays
    return withRegistry(true, [&](Key& root, bool& changed) -> LONG {
        Key* key = findKey(root, k);
        if (!key) return ERROR_FILE_NOT_FOUND;
        // Only a key without sub-keys can go; its values go with it. Handles still open on it stay
        // in the set, and queries through them give ERROR_KEY_DELETED.
        if (!key->children.empty()) return ERROR_ACCESS_DENIED;
        // For Software\App the parent path is Software, or the predefined key when only one name
        // is left. The parent must exist, as the key was just found through it. Children are filed
        // under their folded names, hence foldName.
        OpenKey parentPath = k;
        parentPath.path.pop_back();
        Key* parent = findKey(root, parentPath);
        parent->children.erase(foldName(k.path.back()));
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG WINAPI RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                          LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
    if (!lpName || !lpcchName || lpReserved) return ERROR_INVALID_PARAMETER;
    bool ok = false;
    OpenKey k = handleCopy(hKey, nullptr, ok);
    if (!ok) return ERROR_INVALID_HANDLE;
    return withRegistry(false, [&](Key& root, bool&) -> LONG {
        Key* key = nullptr;
        if (LONG r = keyOfHandle(root, k, key)) return r;
        // The index counts the children as they are now. Deleting child 0 makes the former child 1
        // the new 0, so a caller that empties a key keeps asking for 0.
        if (dwIndex >= key->children.size()) return ERROR_NO_MORE_ITEMS;
        auto it = key->children.begin();
        std::advance(it, dwIndex);
        const std::string& name = it->second->name;
        // The size passed in counts the closing zero, the one given back does not: a name of 5
        // bytes needs 6 and returns 5. When it does not fit, *lpcchName is left as it was.
        if (name.size() + 1 > *lpcchName) return ERROR_MORE_DATA;
        std::memcpy(lpName, name.c_str(), name.size() + 1);
        *lpcchName = (DWORD)name.size();
        // The tree holds neither classes nor write times, so the class is reported as empty and
        // the time as zero.
        if (lpClass && lpcchClass && *lpcchClass) *lpClass = '\0';
        if (lpcchClass) *lpcchClass = 0;
        if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
        return ERROR_SUCCESS;
    });
}

LONG WINAPI RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName,
                          LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    if (!lpValueName || !lpcchValueName || lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
    bool ok = false;
    OpenKey k = handleCopy(hKey, nullptr, ok);
    if (!ok) return ERROR_INVALID_HANDLE;
    return withRegistry(false, [&](Key& root, bool&) -> LONG {
        Key* key = nullptr;
        if (LONG r = keyOfHandle(root, k, key)) return r;
        if (dwIndex >= key->values.size()) return ERROR_NO_MORE_ITEMS;
        const Value& v = key->values[dwIndex];
        // Both sizes are checked before anything is copied, so a failed call leaves the name
        // buffer alone. Only a data buffer that is too small reports the size it needs.
        if (v.name.size() + 1 > *lpcchValueName) return ERROR_MORE_DATA;
        if (lpData && *lpcbData < v.data.size()) {
            *lpcbData = (DWORD)v.data.size();
            return ERROR_MORE_DATA;
        }
        std::memcpy(lpValueName, v.name.c_str(), v.name.size() + 1);
        *lpcchValueName = (DWORD)v.name.size();
        if (lpType) *lpType = v.type;
        if (lpData) std::memcpy(lpData, v.data.data(), v.data.size());
        // Set without a data buffer too, which lets the caller ask for the size first.
        if (lpcbData) *lpcbData = (DWORD)v.data.size();
        return ERROR_SUCCESS;
    });
}

LONG WINAPI RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                             LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                             LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                             LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
    if (lpReserved) return ERROR_INVALID_PARAMETER;
    bool ok = false;
    OpenKey k = handleCopy(hKey, nullptr, ok);
    if (!ok) return ERROR_INVALID_HANDLE;
    return withRegistry(false, [&](Key& root, bool&) -> LONG {
        Key* key = nullptr;
        if (LONG r = keyOfHandle(root, k, key)) return r;
        DWORD maxSub = 0, maxName = 0, maxData = 0;
        // Lengths are in bytes without the closing zero: sub-keys App and Network give 7, so the
        // caller needs a buffer of 8. A key with no children or values gives 0.
        for (const auto& [folded, child] : key->children) maxSub = std::max(maxSub, (DWORD)child->name.size());
        for (const Value& v : key->values) {
            maxName = std::max(maxName, (DWORD)v.name.size());
            maxData = std::max(maxData, (DWORD)v.data.size());
        }
        if (lpClass && lpcchClass && *lpcchClass) *lpClass = '\0';
        if (lpcchClass) *lpcchClass = 0;
        if (lpcSubKeys) *lpcSubKeys = (DWORD)key->children.size();
        if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = maxSub;
        if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
        if (lpcValues) *lpcValues = (DWORD)key->values.size();
        if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = maxName;
        if (lpcbMaxValueLen) *lpcbMaxValueLen = maxData;
        if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
        if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};
        return ERROR_SUCCESS;
    });
}

// Nothing is left to flush, since each change is written before its call returns; only the handle
// is checked.
LONG WINAPI RegFlushKey(HKEY hKey) { return validHandle(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

// Passes no disposition pointer, so the caller cannot tell a new key from one that was there.
LONG WINAPI RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
    return RegCreateKeyExA(hKey, lpSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, phkResult,
                           nullptr);
}
LONG WINAPI RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
    return RegOpenKeyExA(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

// The plain names.
LONG WINAPI RegCreateKeyEx(HKEY h, LPCSTR s, DWORD r, LPSTR c, DWORD o, REGSAM m, LPSECURITY_ATTRIBUTES a, PHKEY k,
                           LPDWORD d) {
    // These forward every argument as it came, so the rules stay in the A functions alone.
    return RegCreateKeyExA(h, s, r, c, o, m, a, k, d);
}
LONG WINAPI RegCreateKey(HKEY h, LPCSTR s, PHKEY k) { return RegCreateKeyA(h, s, k); }
LONG WINAPI RegOpenKeyEx(HKEY h, LPCSTR s, DWORD o, REGSAM m, PHKEY k) { return RegOpenKeyExA(h, s, o, m, k); }
LONG WINAPI RegOpenKey(HKEY h, LPCSTR s, PHKEY k) { return RegOpenKeyA(h, s, k); }
LONG WINAPI RegQueryValueEx(HKEY h, LPCSTR n, LPDWORD r, LPDWORD t, LPBYTE d, LPDWORD c) {
    return RegQueryValueExA(h, n, r, t, d, c);
}
LONG WINAPI RegSetValueEx(HKEY h, LPCSTR n, DWORD r, DWORD t, const BYTE* d, DWORD c) {
    return RegSetValueExA(h, n, r, t, d, c);
}
LONG WINAPI RegDeleteValue(HKEY h, LPCSTR n) { return RegDeleteValueA(h, n); }
LONG WINAPI RegDeleteKey(HKEY h, LPCSTR s) { return RegDeleteKeyA(h, s); }
LONG WINAPI RegEnumKeyEx(HKEY h, DWORD i, LPSTR n, LPDWORD c, LPDWORD r, LPSTR cl, LPDWORD cc, PFILETIME t) {
    return RegEnumKeyExA(h, i, n, c, r, cl, cc, t);
}
LONG WINAPI RegEnumValue(HKEY h, DWORD i, LPSTR n, LPDWORD c, LPDWORD r, LPDWORD t, LPBYTE d, LPDWORD cb) {
    return RegEnumValueA(h, i, n, c, r, t, d, cb);
}
// Nine of the twelve arguments are LPDWORD, so the compiler would not notice two of them swapped;
// keep the order of RegQueryInfoKeyA.
LONG WINAPI RegQueryInfoKey(HKEY h, LPSTR c, LPDWORD cc, LPDWORD r, LPDWORD sk, LPDWORD msk, LPDWORD mc, LPDWORD v,
                            LPDWORD mvn, LPDWORD mv, LPDWORD sd, PFILETIME t) {
    return RegQueryInfoKeyA(h, c, cc, r, sk, msk, mc, v, mvn, mv, sd, t);
}

}  // extern "C"
