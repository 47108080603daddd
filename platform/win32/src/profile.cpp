// The settings-file ("profile") calls with Windows' rules, which the suite
// relies on: a missing file, section or key reads as the default; sections
// and keys match without regard to ASCII case (GBK characters compare
// exactly); the first section and the first key of a name win; values are
// trimmed and lose one pair of matching quotes; results are cut to the
// caller's buffer as Windows cuts them. A write rewrites the whole file
// through a temporary file and a rename, in CRLF lines, and keeps every line
// it does not change. A settings file named without a folder lives in the
// Windows folder, C:\WINDOWS ($VAELMOR_DRIVES/c/WINDOWS).
//
// A file is parsed once and kept while it is unchanged on disk (the same
// file, size, modification and change times), so that a list read key by
// key is not read again for every key, nor one written key by key after
// every key; a file edited by hand or by another process is still seen at
// the next call, as the suite's users expect.
//
// An update of a file (BeginUpdatePrivateProfile, in the manner of
// BeginUpdateResource) holds the file in memory from its beginning to its
// end: every profile call on the file reads and changes that copy, and the
// end writes the file once, whole, or leaves it as it was. A list written
// key by key is then one rewrite, not one for every key, and a record of
// many keys is on disk all or not at all.
#include "win32_internal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/profile_update.h"

using namespace vaelmor;
using namespace vaelmor::win32;

unsigned long vaelmor::win32::profileFilesParsed = 0;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

// The last "]" of a section line that starts a character.
size_t lastClosingBracket(std::string_view s) {
    size_t found = std::string_view::npos;
    const char* p = s.data();
    const char* end = p + s.size();
    for (const char* q = p; q < end; q += gbkCharLength(q, end))
        if (*q == ']') found = (size_t)(q - p);
    return found;
}

// A name as every lookup compares it: ASCII letters without regard to
// case; a two-byte GBK character exactly, since its second byte may look
// like a letter.
std::string foldedName(std::string_view s) {
    std::string folded(s);
    char* p = folded.data();
    char* end = p + folded.size();
    while (p < end) {
        size_t n = gbkCharLength(p, end);
        if (n == 1) *p = asciiLower(*p);
        p += n;
    }
    return folded;
}

constexpr size_t kNone = std::string::npos;

std::string sectionLine(LPCSTR name) {
    std::string line(1, '[');
    line += trim(name);
    line += ']';
    return line;
}

struct IniLine {
    enum Kind { Blank, Section, Key, Other, Removed };
    std::string raw;    // the line as read, without its line end
    Kind kind = Blank;  // Removed: a deleted key, written no more
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed, quotes kept
    size_t nextOfName = kNone;  // a key: the next key of the same name in its section
};

// The first and the last line (or section) of a name, so that the first
// is found and a copy after the last is added at once.
struct NameRun {
    size_t first;
    size_t last;
};

// A section header and the lines after it up to the next header.
struct IniSection {
    IniLine header;                 // the "[name]" line (nothing for the lines before the first)
    std::vector<IniLine> body;      // in file order
    bool removed = false;           // deleted: written no more, found no more
    size_t nextOfName = kNone;      // the next section of the same name
    std::unordered_map<std::string, NameRun> keys;  // the body's keys by folded name

    void index(size_t line) {
        IniLine& l = body[line];
        auto [it, added] = keys.try_emplace(foldedName(l.name), NameRun{line, line});
        if (added) return;
        body[it->second.last].nextOfName = line;
        it->second.last = line;
    }
    void reindex() {
        keys.clear();
        for (size_t i = 0; i < body.size(); ++i) {
            body[i].nextOfName = kNone;
            if (body[i].kind == IniLine::Key) index(i);
        }
    }
    bool hasLines() const {
        for (const IniLine& l : body)
            if (l.kind != IniLine::Removed) return true;
        return false;
    }
};

// One settings file as sections of lines, in file order, with every
// section and key found by its name at once, so that a list of thousands
// of keys is read, or written in an update, in time that grows with the
// list. Reading never fails: a broken line is kept as it stands and means
// nothing.
struct IniFile {
    std::vector<IniSection> sections = std::vector<IniSection>(1);  // [0]: the lines before the first header
    std::unordered_map<std::string, NameRun> byName;                 // sections by folded name
    bool existed = false;

    void parse(const std::string& bytes) {
        sections.assign(1, IniSection{});
        byName.clear();
        size_t start = 0;
        // A UTF-8 mark some editors put first would hide the first section.
        size_t bom = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        while (start < bytes.size()) {
            size_t end = bytes.find('\n', start);
            if (end == std::string::npos) end = bytes.size();
            std::string raw = bytes.substr(start, end - start);
            while (!raw.empty() && raw.back() == '\r') raw.pop_back();
            IniLine line = interpret(std::move(raw), start == 0 ? bom : 0);
            if (line.kind == IniLine::Section) {
                addSection(std::move(line));
            } else {
                IniSection& section = sections.back();
                section.body.push_back(std::move(line));
                if (section.body.back().kind == IniLine::Key) section.index(section.body.size() - 1);
            }
            start = end + 1;
        }
    }

    static IniLine interpret(std::string raw, size_t skip) {
        IniLine line;
        line.raw = std::move(raw);
        // A NUL byte ends what a line says; the rest of it is kept unread.
        std::string_view text(line.raw.c_str() + skip);
        std::string t = trim(text);
        if (t.empty()) return line;
        if (t[0] == '[') {
            size_t close = lastClosingBracket(t);
            if (close != std::string::npos) {
                line.kind = IniLine::Section;
                line.name = trim(std::string_view(t).substr(1, close - 1));
                return line;
            }
        }
        size_t eq = t.find('=');
        if (eq == std::string::npos) {
            line.kind = IniLine::Other;
            line.name = t;
            return line;
        }
        line.kind = IniLine::Key;
        line.name = trim(std::string_view(t).substr(0, eq));
        line.value = trim(std::string_view(t).substr(eq + 1));
        return line;
    }

    // Every line that is written, header lines included, in file order.
    template <class Visit>
    void forEachLine(Visit&& visit) const {
        for (size_t s = 0; s < sections.size(); ++s) {
            if (sections[s].removed) continue;
            if (s > 0) visit(sections[s].header);
            for (const IniLine& l : sections[s].body)
                if (l.kind != IniLine::Removed) visit(l);
        }
    }

    std::string serialize() const {
        size_t size = 0;
        forEachLine([&](const IniLine& l) { size += l.raw.size() + 2; });
        std::string out;
        out.reserve(size);
        forEachLine([&](const IniLine& l) {
            out += l.raw;
            out += "\r\n";
        });
        return out;
    }

    // True when the lines read back from serialize() are these lines: no
    // line holds a line break of its own (a value written with one becomes
    // two lines on disk), and none reads as another kind of line (a key
    // named "[y]" reads as a section's header).
    bool readsBackAsItIs() const {
        bool same = true;
        forEachLine([&](const IniLine& l) {
            same = same && l.raw.find_first_of("\r\n") == std::string::npos && interpret(l.raw, 0).kind == l.kind;
        });
        return same;
    }

    // The first section of that name, or kNone.
    size_t findSection(std::string_view name) const {
        auto it = byName.find(foldedName(trim(name)));
        return it == byName.end() ? kNone : it->second.first;
    }

    // The first key of that name in the section, or null.
    const IniLine* findKey(size_t section, std::string_view key) const {
        if (section == kNone) return nullptr;
        const IniSection& s = sections[section];
        auto it = s.keys.find(foldedName(trim(key)));
        return it == s.keys.end() ? nullptr : &s.body[it->second.first];
    }

    // A new section at the end, after an empty line.
    size_t appendSection(LPCSTR name) {
        // Deleted sections at the end are dropped: nothing refers to them.
        while (sections.size() > 1 && sections.back().removed) sections.pop_back();
        std::vector<IniLine>& last = sections.back().body;
        while (!last.empty() && (last.back().kind == IniLine::Removed ||
                                 (last.back().kind == IniLine::Blank && last.back().raw.empty())))
            last.pop_back();
        if (sections.size() > 1 || !last.empty()) last.push_back(IniLine{});
        return addSection(interpret(sectionLine(name), 0));
    }

    // Deletes every section of the name, so that none reappears from a copy.
    void removeSections(std::string_view name) {
        auto it = byName.find(foldedName(trim(name)));
        if (it == byName.end()) return;
        for (size_t s = it->second.first; s != kNone; s = sections[s].nextOfName) {
            sections[s].removed = true;
            sections[s].body.clear();
            sections[s].keys.clear();
        }
        byName.erase(it);
    }

    // Deletes every copy of the key in the section.
    void removeKey(size_t section, std::string_view key) {
        if (section == kNone) return;
        IniSection& s = sections[section];
        auto it = s.keys.find(foldedName(trim(key)));
        if (it == s.keys.end()) return;
        for (size_t l = it->second.first; l != kNone; l = s.body[l].nextOfName) s.body[l].kind = IniLine::Removed;
        s.keys.erase(it);
    }

    // Gives the first key of the name its value, or adds the key after the
    // last line of the section that is not blank.
    void setKey(size_t section, const std::string& key, LPCSTR value) {
        IniSection& s = sections[section];
        auto it = s.keys.find(foldedName(key));
        if (it != s.keys.end()) {
            IniLine& line = s.body[it->second.first];
            const size_t next = line.nextOfName;
            line = interpret(line.name + "=" + value, 0);  // the stored key keeps its spelling
            line.nextOfName = next;
            return;
        }
        // Only blank lines and deleted keys follow the last line that is
        // not blank; the deleted ones go, which moves no key.
        size_t at = s.body.size();
        while (at > 0 && (s.body[at - 1].kind == IniLine::Blank || s.body[at - 1].kind == IniLine::Removed)) --at;
        s.body.erase(std::remove_if(s.body.begin() + (long)at, s.body.end(),
                                    [](const IniLine& l) { return l.kind == IniLine::Removed; }),
                     s.body.end());
        s.body.insert(s.body.begin() + (long)at, interpret(key + "=" + value, 0));
        s.index(at);
    }

    // The section's lines become the given ones; the empty lines that part
    // it from the next stay.
    void replaceBody(size_t section, std::vector<IniLine> lines) {
        IniSection& s = sections[section];
        size_t keepFrom = s.body.size();
        while (keepFrom > 0 && (s.body[keepFrom - 1].kind == IniLine::Blank || s.body[keepFrom - 1].kind == IniLine::Removed))
            --keepFrom;
        for (size_t i = keepFrom; i < s.body.size(); ++i)
            if (s.body[i].kind == IniLine::Blank) lines.push_back(std::move(s.body[i]));
        s.body = std::move(lines);
        s.reindex();
    }

private:
    size_t addSection(IniLine header) {
        const size_t at = sections.size();
        sections.emplace_back();
        sections.back().header = std::move(header);
        auto [it, added] = byName.try_emplace(foldedName(sections.back().header.name), NameRun{at, at});
        if (!added) {
            sections[it->second.last].nextOfName = at;
            it->second.last = at;
        }
        return at;
    }
};

bool isComment(const IniLine& l) { return !l.name.empty() && l.name[0] == ';'; }

// Where Windows looks for a settings file: a bare name (no folder, no
// drive) in the Windows folder, anything else against the current folder.
std::string profilePath(LPCSTR fileName, bool forWrite) {
    std::string name = fileName ? fileName : "win.ini";
    bool bare = gbkFindFirstOf(name, "\\/:") == std::string::npos;
    if (!bare) return resolveWindowsPath(name);
    if (forWrite) makeFolders(resolveWindowsPathExact("C:\\WINDOWS"));
    return resolveWindowsPath("C:\\WINDOWS\\" + name);
}

// What identifies the contents of a file on disk: a rewrite through a
// rename is another inode, an edit in place changes the times or the size.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};
    timespec changed = {};

    static FileStamp of(const struct stat& st) {
        return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    }
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

// The parsed files of the last calls, the most recent first. A handful is
// enough: the suite reads one or two settings files at a time.
class ParsedFiles {
public:
    std::shared_ptr<const IniFile> find(const std::string& path, const FileStamp& stamp) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->path != path) continue;
            if (!(it->stamp == stamp)) {
                entries_.erase(it);
                return nullptr;
            }
            entries_.splice(entries_.begin(), entries_, it);
            return entries_.front().ini;
        }
        return nullptr;
    }
    void keep(const std::string& path, const FileStamp& stamp, std::shared_ptr<const IniFile> ini) {
        std::lock_guard<std::mutex> lock(mutex_);
        forgetLocked(path);
        entries_.push_front(Entry{path, stamp, std::move(ini)});
        if (entries_.size() > kKept) entries_.pop_back();
    }
    void forget(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        forgetLocked(path);
    }

private:
    struct Entry {
        std::string path;
        FileStamp stamp;
        std::shared_ptr<const IniFile> ini;
    };
    static constexpr size_t kKept = 8;

    void forgetLocked(const std::string& path) {
        entries_.remove_if([&](const Entry& e) { return e.path == path; });
    }

    std::mutex mutex_;
    std::list<Entry> entries_;
};

ParsedFiles& parsedFiles() {
    static ParsedFiles files;
    return files;
}

// The files being updated in memory, by the path their reads use. Each
// handle of BeginUpdatePrivateProfile names one of them; a file begun
// again while open joins the open update, which is written when its last
// handle ends.
class PendingUpdates {
public:
    // The copy of the file while an update of it is open, else null.
    std::shared_ptr<const IniFile> find(LPCSTR fileName) {
        std::lock_guard<std::mutex> lock(mutex_);
        Update* update = locate(fileName);
        return update ? update->ini : nullptr;
    }

    HANDLE begin(LPCSTR fileName, const std::shared_ptr<const IniFile>& current) {
        const std::string path = profilePath(fileName, false);
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = byPath_.find(path);
        if (it == byPath_.end()) {
            Update update;
            update.fileName = fileName ? fileName : "win.ini";
            update.ini = std::make_shared<IniFile>(*current);
            it = byPath_.emplace(path, std::move(update)).first;
        }
        ++it->second.open;
        byName_[fileName ? fileName : "win.ini"] = path;
        auto handle = std::make_unique<char>();
        HANDLE h = handle.get();
        handles_.emplace(h, Handle{path, std::move(handle)});
        return h;
    }

    // Runs change on the copy when an update of the file is open: true
    // then, false when the file is not being updated. The caller's hold on
    // the copy is let go first, so that a copy nobody reads is changed in
    // place. A text written that reads back otherwise (a line break, a
    // line like a section's header) is read as the file will read it.
    template <class Change>
    bool change(LPCSTR fileName, std::shared_ptr<const IniFile>& held, bool readsOtherwise, Change&& change) {
        std::lock_guard<std::mutex> lock(mutex_);
        Update* update = locate(fileName);
        if (!update) return false;
        held.reset();
        std::shared_ptr<IniFile>& ini = update->ini;
        if (ini.use_count() > 1) ini = std::make_shared<IniFile>(*ini);
        change(*ini);
        if (readsOtherwise) ini->parse(ini->serialize());
        ini->existed = true;
        update->changed = true;
        return true;
    }

    // Ends one handle; the last one of a file hands its update back to be
    // written (or not). False for a handle that is not an open update's.
    struct Ended {
        bool last = false;
        bool changed = false;
        bool discarded = false;
        std::string fileName;
        IniFile ini;
    };
    bool end(HANDLE h, bool discard, Ended& ended) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto handle = handles_.find(h);
        if (handle == handles_.end()) return false;
        const std::string path = handle->second.path;
        handles_.erase(handle);
        auto it = byPath_.find(path);
        Update& update = it->second;
        if (discard) update.discarded = true;
        if (--update.open > 0) return true;
        ended.last = true;
        ended.changed = update.changed;
        ended.discarded = update.discarded;
        ended.fileName = std::move(update.fileName);
        if (update.ini.use_count() == 1) ended.ini = std::move(*update.ini);
        else ended.ini = *update.ini;
        byPath_.erase(it);
        for (auto name = byName_.begin(); name != byName_.end();)
            name = name->second == path ? byName_.erase(name) : std::next(name);
        return true;
    }

    // Replaces the copy by the parse of bytes; false when the file is not
    // being updated.
    bool replace(LPCSTR fileName, std::string_view bytes) {
        std::shared_ptr<const IniFile> none;
        return change(fileName, none, false, [&](IniFile& ini) { ini.parse(std::string(bytes)); });
    }

private:
    struct Update {
        std::string fileName;          // as the first caller named it, for the write
        std::shared_ptr<IniFile> ini;  // the file as the calls have made it
        int open = 0;                  // handles not yet ended
        bool changed = false;          // some call changed the copy
        bool discarded = false;        // some handle was ended without its changes
    };
    struct Handle {
        std::string path;                // the update it belongs to
        std::unique_ptr<char> identity;  // what the HANDLE points at, so none is reused while open
    };

    // The open update of the file, if any. A file is known by the name its
    // callers give it (a record is written key by key under one name), so
    // that the calls of an update find it without resolving the path again
    // each time; another name of it is resolved once.
    Update* locate(LPCSTR fileName) {
        if (byPath_.empty()) return nullptr;
        const std::string name = fileName ? fileName : "win.ini";
        auto known = byName_.find(name);
        if (known != byName_.end()) return &byPath_.at(known->second);
        const std::string path = profilePath(fileName, false);
        auto it = byPath_.find(path);
        if (it == byPath_.end()) return nullptr;
        byName_[name] = path;
        return &it->second;
    }

    std::mutex mutex_;
    std::map<std::string, Update> byPath_;   // open updates by the path their file resolves to
    std::map<std::string, std::string> byName_;  // the names they were found by, and their paths
    std::map<HANDLE, Handle> handles_;
};

PendingUpdates& pendingUpdates() {
    static PendingUpdates updates;
    return updates;
}

std::shared_ptr<const IniFile> missingFile() {
    static const std::shared_ptr<const IniFile> none = std::make_shared<IniFile>();
    return none;
}

// The file as the calls see it: the copy of an open update of it, else the
// file as it is on disk now, the kept parse while the file is the one it
// was made from, else a new one. A file that cannot be read is empty.
std::shared_ptr<const IniFile> load(LPCSTR fileName) {
    if (auto updating = pendingUpdates().find(fileName)) return updating;
    const std::string path = profilePath(fileName, false);
    struct stat st = {};
    if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        parsedFiles().forget(path);
        return missingFile();
    }
    const bool keepable = S_ISREG(st.st_mode);  // a pipe or a device is read each time
    if (keepable)
        if (auto kept = parsedFiles().find(path, FileStamp::of(st))) return kept;
    auto ini = std::make_shared<IniFile>();
    std::string bytes;
    // The stamp is the one of the file read, taken before its bytes: a
    // change made while it is read gives it another stamp, and the next
    // call reads it again.
    struct stat read = {};
    ini->existed = readWholeFile(path, bytes, &read);
    if (!ini->existed) {
        parsedFiles().forget(path);
        return missingFile();
    }
    ini->parse(bytes);
    ++profileFilesParsed;
    if (keepable && S_ISREG(read.st_mode)) parsedFiles().keep(path, FileStamp::of(read), ini);
    return ini;
}

// One value: at most size-1 bytes and a NUL; the count copied back. A cut
// falls between characters, never inside one.
DWORD copyValue(std::string_view value, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    size_t n = gbkCutLength(value, size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return (DWORD)n;
}

// A list of names, each ended by a NUL and the list by another. When it
// does not fit, Windows fills size-2 bytes, ends with two NULs and answers
// size-2; here the fill stops short of a character that would be cut, and
// NULs fill the rest, so that the answer still says the list was cut.
DWORD copyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    std::string joined;
    for (const std::string& s : items) {
        joined += s;
        joined += '\0';
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    if (joined.size() + 1 <= size) {
        std::memcpy(buffer, joined.data(), joined.size());
        buffer[joined.size()] = '\0';
        if (joined.empty() && size > 1) buffer[1] = '\0';
        return (DWORD)joined.size();
    }
    size_t n = gbkCutLength(joined, size - 2);
    std::memcpy(buffer, joined.data(), n);
    std::memset(buffer + n, 0, size - n);
    return size - 2;
}

std::string unquote(const std::string& value) {
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

// True when a write leaves the file as it is (Windows does not touch it
// then): a section or a key to delete that is not there, a value that is
// there already.
bool changesNothing(const IniFile& ini, LPCSTR section, LPCSTR key, LPCSTR value) {
    const size_t header = ini.findSection(section);
    if (!key || header == kNone) return header == kNone && (!key || !value);
    const IniLine* line = ini.findKey(header, key);
    if (!value) return !line;
    return line && ini.existed && line->value == trim(value);
}

// The parse of a file that is about to change, to be changed and saved: it
// leaves the kept parses, and is taken as it is when no caller holds it any
// more, so that a list written key by key is not copied whole for every
// key; else a copy.
IniFile takeForChange(std::shared_ptr<const IniFile>&& file, LPCSTR fileName) {
    parsedFiles().forget(profilePath(fileName, false));
    // Made here, not const: only the sharing made it so.
    if (file.use_count() == 1) return std::move(const_cast<IniFile&>(*file));
    return *file;
}

// Writes the file whole. What was written is kept as the parse of the file
// for the next call, stamped as the file read back is, provided the file
// read back holds exactly those bytes and parses into these lines: a list
// written key by key (a typical scheme, thousands of keys) is then parsed
// once, not once for every key, and a file another process changed at once
// is parsed anew as ever.
bool save(IniFile&& ini, LPCSTR fileName) {
    std::string path = profilePath(fileName, true);
    const std::string readPath = profilePath(fileName, false);
    parsedFiles().forget(readPath);
    const std::string bytes = ini.serialize();
    if (!writeFileAtomically(path, bytes)) {
        // The file itself is created on write, so ENOENT means its folder.
        if (errno == ENOENT) fail(ERROR_PATH_NOT_FOUND);
        else failWithErrno(errno);
        return false;
    }
    std::string onDisk;
    struct stat read = {};
    if (ini.readsBackAsItIs() && readWholeFile(readPath, onDisk, &read) && S_ISREG(read.st_mode) && onDisk == bytes) {
        ini.existed = true;
        parsedFiles().keep(readPath, FileStamp::of(read), std::make_shared<IniFile>(std::move(ini)));
    }
    return true;
}

// A text written that the file will read back otherwise than as it was
// written: one with a line break, or a line that starts like a section's
// header ("[x]" in a section written whole, a key named "[y]"), which
// starts a section of its own when the file is read.
bool readsBackOtherwise(LPCSTR text) {
    if (!text) return false;
    if (std::strpbrk(text, "\r\n")) return true;
    const std::string t = trim(text);
    return !t.empty() && t[0] == '[';
}

// What WritePrivateProfileString does to the lines: a NULL key deletes
// every section of the name, a NULL value every copy of the key in the
// first; else the key's value is replaced, or the key added.
void writeString(IniFile& ini, LPCSTR section, LPCSTR key, LPCSTR value) {
    if (!key) return ini.removeSections(section);
    size_t header = ini.findSection(section);
    if (!value) return ini.removeKey(header, key);
    if (header == kNone) header = ini.appendSection(section);
    ini.setKey(header, trim(key), value);
}

// What WritePrivateProfileSection does: the first section of the name
// gets the lines of the list "k=v\0k=v\0\0" as its whole body.
void writeSection(IniFile& ini, LPCSTR section, LPCSTR list) {
    std::vector<IniLine> body;
    for (const char* p = list; *p; p += std::strlen(p) + 1) body.push_back(IniFile::interpret(p, 0));
    size_t header = ini.findSection(section);
    if (header == kNone) header = ini.appendSection(section);
    ini.replaceBody(header, std::move(body));
}

// Makes a change to a file: to the copy of an open update of it, else to
// its parse, which is then saved. A change whose text reads back otherwise
// than it was written leaves the parse the file will give.
template <class Change>
BOOL changeFile(std::shared_ptr<const IniFile>&& current, LPCSTR fileName, bool readsOtherwise, Change&& change) {
    if (pendingUpdates().change(fileName, current, readsOtherwise, change)) return TRUE;
    IniFile ini = takeForChange(std::move(current), fileName);
    change(ini);
    if (readsOtherwise) ini.parse(ini.serialize());
    return save(std::move(ini), fileName);
}

}  // namespace

extern "C" {

DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                      LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
    if (!lpReturnedString || nSize == 0) return 0;
    const std::shared_ptr<const IniFile> file = load(lpFileName);
    const IniFile& ini = *file;
    if (!ini.existed) SetLastError(ERROR_FILE_NOT_FOUND);

    if (!lpAppName) {
        std::vector<std::string> names;
        for (size_t i = 1; i < ini.sections.size(); ++i)
            if (!ini.sections[i].removed) names.push_back(ini.sections[i].header.name);
        return copyList(names, lpReturnedString, nSize);
    }
    const size_t header = ini.findSection(lpAppName);
    if (!lpKeyName) {
        std::vector<std::string> keys;
        if (header != kNone)
            for (const IniLine& l : ini.sections[header].body)
                if (l.kind == IniLine::Key && !isComment(l)) keys.push_back(l.name);
        return copyList(keys, lpReturnedString, nSize);
    }
    if (const IniLine* key = ini.findKey(header, lpKeyName))
        return copyValue(unquote(key->value), lpReturnedString, nSize);
    // Windows drops the blanks at the end of a default.
    std::string def = lpDefault ? lpDefault : "";
    while (!def.empty() && def.back() == ' ') def.pop_back();
    return copyValue(def, lpReturnedString, nSize);
}

// Read as text into 30 characters like Windows, then as the run-time's
// number reader does: blanks, a sign, "0x", "0o" or "0b", digits up to the
// first that is not one. An empty value is the default.
UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
    char buf[30];
    if (GetPrivateProfileStringA(lpAppName, lpKeyName, "", buf, sizeof buf, lpFileName) == 0)
        return (UINT)nDefault;
    const char* p = buf;
    while (*p && (unsigned char)*p <= ' ') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    unsigned base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) base = 16, p += 2;
    else if (p[0] == '0' && (p[1] == 'o' || p[1] == 'O')) base = 8, p += 2;
    else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) base = 2, p += 2;
    UINT value = 0;
    for (;; ++p) {
        unsigned digit;
        char c = *p;
        if (c >= '0' && c <= '9') digit = (unsigned)(c - '0');
        else if (c >= 'a' && c <= 'f') digit = (unsigned)(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = (unsigned)(c - 'A' + 10);
        else break;
        if (digit >= base) break;
        value = value * base + digit;
    }
    return negative ? (UINT)(0u - value) : value;
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                       LPCSTR lpFileName) {
    // All NULL asks Windows to flush its cache; there is none here.
    if (!lpAppName && !lpKeyName && !lpString) return TRUE;
    if (!lpAppName) return fail(ERROR_INVALID_PARAMETER);
    std::shared_ptr<const IniFile> current = load(lpFileName);
    if (changesNothing(*current, lpAppName, lpKeyName, lpString)) return TRUE;
    const bool readsOtherwise = readsBackOtherwise(lpAppName) || readsBackOtherwise(lpKeyName) || readsBackOtherwise(lpString);
    return changeFile(std::move(current), lpFileName, readsOtherwise,
                      [&](IniFile& ini) { writeString(ini, lpAppName, lpKeyName, lpString); });
}

DWORD WINAPI GetPrivateProfileSectionNamesA(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName) {
    return GetPrivateProfileStringA(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}

// Every line of the first section of the name as "key=value" (trimmed,
// quotes kept), lines without "=" as they stand; no comments, no blanks.
DWORD WINAPI GetPrivateProfileSectionA(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize,
                                       LPCSTR lpFileName) {
    if (!lpReturnedString || nSize == 0) return 0;
    std::vector<std::string> entries;
    if (lpAppName) {
        const std::shared_ptr<const IniFile> file = load(lpFileName);
        const IniFile& ini = *file;
        const size_t header = ini.findSection(lpAppName);
        if (header != kNone)
            for (const IniLine& l : ini.sections[header].body) {
                if (l.kind == IniLine::Key && !isComment(l)) entries.push_back(l.name + "=" + l.value);
                else if (l.kind == IniLine::Other && !isComment(l)) entries.push_back(l.name);
            }
    }
    return copyList(entries, lpReturnedString, nSize);
}

// Replaces the whole of a section by the list "k=v\0k=v\0\0"; a NULL list
// deletes the section.
BOOL WINAPI WritePrivateProfileSectionA(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName) {
    if (!lpAppName) return fail(ERROR_INVALID_PARAMETER);
    if (!lpString) return WritePrivateProfileStringA(lpAppName, nullptr, nullptr, lpFileName);
    bool readsOtherwise = readsBackOtherwise(lpAppName);
    for (const char* p = lpString; *p; p += std::strlen(p) + 1) readsOtherwise = readsOtherwise || readsBackOtherwise(p);
    return changeFile(load(lpFileName), lpFileName, readsOtherwise,
                      [&](IniFile& ini) { writeSection(ini, lpAppName, lpString); });
}

HANDLE WINAPI BeginUpdatePrivateProfileA(LPCSTR lpFileName) {
    return pendingUpdates().begin(lpFileName, load(lpFileName));
}

BOOL WINAPI EndUpdatePrivateProfileA(HANDLE hUpdate, BOOL fDiscard) {
    PendingUpdates::Ended ended;
    if (!pendingUpdates().end(hUpdate, fDiscard != FALSE, ended)) return fail(ERROR_INVALID_HANDLE);
    if (!ended.last) return TRUE;
    // Changes a caller abandoned inside are not written by another's end.
    if (ended.discarded) return fDiscard ? TRUE : fail(ERROR_CANCELLED);
    if (fDiscard || !ended.changed) return TRUE;
    return save(std::move(ended.ini), ended.fileName.c_str());
}

DWORD WINAPI GetPrivateProfileString(LPCSTR a, LPCSTR k, LPCSTR d, LPSTR r, DWORD n, LPCSTR f) {
    return GetPrivateProfileStringA(a, k, d, r, n, f);
}
UINT WINAPI GetPrivateProfileInt(LPCSTR a, LPCSTR k, INT d, LPCSTR f) { return GetPrivateProfileIntA(a, k, d, f); }
BOOL WINAPI WritePrivateProfileString(LPCSTR a, LPCSTR k, LPCSTR s, LPCSTR f) {
    return WritePrivateProfileStringA(a, k, s, f);
}
DWORD WINAPI GetPrivateProfileSectionNames(LPSTR b, DWORD n, LPCSTR f) { return GetPrivateProfileSectionNamesA(b, n, f); }
DWORD WINAPI GetPrivateProfileSection(LPCSTR a, LPSTR r, DWORD n, LPCSTR f) {
    return GetPrivateProfileSectionA(a, r, n, f);
}
BOOL WINAPI WritePrivateProfileSection(LPCSTR a, LPCSTR s, LPCSTR f) { return WritePrivateProfileSectionA(a, s, f); }
HANDLE WINAPI BeginUpdatePrivateProfile(LPCSTR f) { return BeginUpdatePrivateProfileA(f); }
BOOL WINAPI EndUpdatePrivateProfile(HANDLE h, BOOL d) { return EndUpdatePrivateProfileA(h, d); }

}  // extern "C"

namespace vaelmor {

bool pendingProfileText(const char* fileName, std::string& bytes, bool& exists) {
    const std::shared_ptr<const IniFile> updating = pendingUpdates().find(fileName);
    if (!updating) return false;
    exists = updating->existed;
    bytes = exists ? updating->serialize() : std::string();
    return true;
}

bool replacePendingProfileText(const char* fileName, std::string_view bytes) {
    return pendingUpdates().replace(fileName, bytes);
}

}  // namespace vaelmor
