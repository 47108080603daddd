// The word list, read once and kept while its file is unchanged.
#include "acadutil_words.h"

#include <sys/stat.h>

#include <memory>
#include <string>

#include "acadutil_registry.h"
#include "vaelmor/paths.h"

namespace acadutil {

namespace {

// Keeps one word list in memory and loads it again when the path or the file's presence, size or
// modification time differs from what was kept. wordList takes a fresh stamp at each call with a
// path and compares it with this record. A reload replaces the list, so a reference returned
// earlier is valid only until then.
struct LoadedList {
    CString path;
    bool present = false;
    long long size = 0;
    long long modifiedNs = 0;
    std::unique_ptr<CWordsLt> list = std::make_unique<CWordsLt>();
};

LoadedList loaded;
bool everLoaded = false;
long reads = 0;

// The file's size and modification time; false when it is not there.
bool stamp(const CString& path, long long& size, long long& modifiedNs) {
    struct stat st {};
    const std::string linux = vaelmor::resolveWindowsPath(std::string((const char*)path));
    if (linux.empty() || ::stat(linux.c_str(), &st) != 0) return false;
    size = (long long)st.st_size;
    // Nanoseconds tell apart two saves of equal size within one second, where the file system
    // records them: 5 s and 20 ns give 5000000020.
    modifiedNs = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

}  // namespace

CString wordFilePath() {
    char text[256] = {};
    AccessCommonRegValue(0, "", "KPWORDSFILE", "C:\\kpWords.wds", text, nullptr, nullptr);
    return text;
}

const CWordsLt& wordList(const CString& path) {
    long long size = 0, modified = 0;
    const bool present = !path.IsEmpty() && stamp(path, size, modified);
    if (everLoaded && path == loaded.path && present == loaded.present && size == loaded.size &&
        modified == loaded.modifiedNs)
        return *loaded.list;
    // A missing file leaves the new list unloaded, and that state is kept too, so asking again
    // builds nothing.
    auto list = std::make_unique<CWordsLt>();
    if (present) {
        ++reads;
        list->LoadFile(path);
    }
    loaded.path = path;
    loaded.present = present;
    loaded.size = size;
    loaded.modifiedNs = modified;
    loaded.list = std::move(list);
    everLoaded = true;
    return *loaded.list;
}

long wordListReads() { return reads; }

}  // namespace acadutil
