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

// ASCII letters without regard to case; a two-byte GBK character compares
// exactly, since its second byte may look like a letter.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const char* p = a.data();
    const char* end = p + a.size();
    const char* q = b.data();
    while (p < end) {
        size_t n = gbkCharLength(p, end);
        if (n == 2) {
            if (p[0] != q[0] || p[1] != q[1]) return false;
        } else if (asciiLower(*p) != asciiLower(*q)) {
            return false;
        }
        p += n;
        q += n;
    }
    return true;
}

// A name as sameName compares it: ASCII letters in lower case, GBK
// characters as they stand. Two names are the same name when their
// folded forms are equal.
std::string foldedName(std::string_view name) {
    std::string folded(name);
    char* p = folded.data();
    char* end = p + folded.size();
    while (p < end) {
        size_t n = gbkCharLength(p, end);
        if (n != 2) *p = asciiLower(*p);
        p += n;
    }
    return folded;
}

// The last "]" of a section line that starts a character.
size_t lastClosingBracket(std::string_view s) {
    size_t found = std::string_view::npos;
    const char* p = s.data();
    const char* end = p + s.size();
    for (const char* q = p; q < end; q += gbkCharLength(q, end))
        if (*q == ']') found = (size_t)(q - p);
    return found;
}

struct IniLine {
    enum Kind { Blank, Section, Key, Other };
    std::string raw;    // the line as read, without its line end
    Kind kind = Blank;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed, quotes kept
};

// One settings file as lines, in file order. Reading never fails: a broken
// line is kept as it stands and means nothing.
//
// The first header of each section name is kept in an index, made with
// the parse and kept up to date by the changes below, so that a file of
// thousands of sections written or read key by key (the boxes of a plan)
// does not search all its lines for every key. The lines are changed
// through those calls only; a change the index cannot follow cheaply (a
// section line made or removed anywhere but at the end) makes it anew.
// A parse that is shared is only read, its index with it.
struct IniFile {
    std::vector<IniLine> lines;
    bool existed = false;

    void parse(const std::string& bytes) {
        lines.clear();
        lines.reserve((size_t)std::count(bytes.begin(), bytes.end(), '\n') + 1);
        size_t start = 0;
        // A UTF-8 mark some editors put first would hide the first section.
        size_t bom = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        while (start < bytes.size()) {
            size_t end = bytes.find('\n', start);
            if (end == std::string::npos) end = bytes.size();
            std::string raw = bytes.substr(start, end - start);
            while (!raw.empty() && raw.back() == '\r') raw.pop_back();
            lines.push_back(interpret(std::move(raw), start == 0 ? bom : 0));
            start = end + 1;
        }
        makeIndex();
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

    std::string serialize() const {
        std::string out;
        size_t size = 0;
        for (const IniLine& l : lines) size += l.raw.size() + 2;
        out.reserve(size);
        for (const IniLine& l : lines) {
            out += l.raw;
            out += "\r\n";
        }
        return out;
    }

    // True when the lines read back from serialize() are these lines: no
    // line holds a line break of its own (a value written with one becomes
    // two lines on disk).
    bool readsBackAsItIs() const {
        for (const IniLine& l : lines)
            if (l.raw.find_first_of("\r\n") != std::string::npos) return false;
        return true;
    }

    // The header line of the first section of that name, or npos.
    size_t findSection(std::string_view name) const {
        const auto found = firstHeaders_.find(foldedName(trim(name)));
        return found == firstHeaders_.end() ? std::string::npos : found->second;
    }

    // The changes of the lines.
    void insertLines(size_t at, const IniLine* first, const IniLine* last) {
        const size_t count = (size_t)(last - first);
        if (count == 0) return;
        const bool sections = std::any_of(first, last, [](const IniLine& l) { return l.kind == IniLine::Section; });
        if (!sections) shiftHeaders(at, (long)count);
        lines.insert(lines.begin() + (long)at, first, last);
        if (sections) makeIndex();
    }
    void insertLine(size_t at, IniLine line) { insertLines(at, &line, &line + 1); }
    void eraseLines(size_t from, size_t to) {
        if (from >= to) return;
        const bool sections = std::any_of(lines.begin() + (long)from, lines.begin() + (long)to,
                                          [](const IniLine& l) { return l.kind == IniLine::Section; });
        if (!sections) shiftHeaders(to, -(long)(to - from));
        lines.erase(lines.begin() + (long)from, lines.begin() + (long)to);
        if (sections) makeIndex();
    }
    void appendLine(IniLine line) {
        if (line.kind == IniLine::Section && firstHeaders_.emplace(foldedName(line.name), lines.size()).second)
            lastHeader_ = lines.size();
        lines.push_back(std::move(line));
    }
    void dropLastLine() { eraseLines(lines.size() - 1, lines.size()); }
    void replaceLine(size_t at, IniLine line) {
        const bool sections = lines[at].kind == IniLine::Section || line.kind == IniLine::Section;
        lines[at] = std::move(line);
        if (sections) makeIndex();
    }

    // One past the last line of the section whose header is at header.
    size_t sectionEnd(size_t header) const {
        size_t i = header + 1;
        while (i < lines.size() && lines[i].kind != IniLine::Section) ++i;
        return i;
    }

    size_t findKey(size_t header, std::string_view key) const {
        std::string wanted = trim(key);
        for (size_t i = header + 1, end = sectionEnd(header); i < end; ++i)
            if (lines[i].kind == IniLine::Key && sameName(lines[i].name, wanted)) return i;
        return std::string::npos;
    }

private:
    void makeIndex() {
        firstHeaders_.clear();
        lastHeader_ = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == IniLine::Section && firstHeaders_.emplace(foldedName(lines[i].name), i).second)
                lastHeader_ = i;
    }
    // The headers from line at on move by delta lines. A change after the
    // last header, where a file written section by section grows, moves
    // none.
    void shiftHeaders(size_t at, long delta) {
        if (firstHeaders_.empty() || lastHeader_ < at) return;
        for (auto& entry : firstHeaders_)
            if (entry.second >= at) entry.second = (size_t)((long)entry.second + delta);
        lastHeader_ = (size_t)((long)lastHeader_ + delta);
    }

    std::unordered_map<std::string, size_t> firstHeaders_;  // folded name: its first header line
    size_t lastHeader_ = 0;  // the last line firstHeaders_ holds
};

std::string sectionLine(LPCSTR name) {
    std::string line(1, '[');
    line += trim(name);
    line += ']';
    return line;
}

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
    std::shared_ptr<const IniFile> find(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = byPath_.find(path);
        return it == byPath_.end() ? nullptr : it->second.ini;
    }

    HANDLE begin(const std::string& path, LPCSTR fileName, const std::shared_ptr<const IniFile>& current) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = byPath_.find(path);
        if (it == byPath_.end()) {
            Update update;
            update.fileName = fileName ? fileName : "win.ini";
            update.ini = std::make_shared<IniFile>(*current);
            it = byPath_.emplace(path, std::move(update)).first;
        }
        ++it->second.open;
        auto handle = std::make_unique<char>();
        HANDLE h = handle.get();
        handles_.emplace(h, Handle{path, std::move(handle)});
        return h;
    }

    // Runs change on the copy when an update of the file is open: true
    // then, false when the file is not being updated. The caller's hold on
    // the copy is let go first, so that a copy nobody reads is changed in
    // place. A text written with a line break is read back as the file
    // would read it once written.
    template <class Change>
    bool change(const std::string& path, std::shared_ptr<const IniFile>& held, bool breaksLines, Change&& change) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = byPath_.find(path);
        if (it == byPath_.end()) return false;
        held.reset();
        std::shared_ptr<IniFile>& ini = it->second.ini;
        if (ini.use_count() > 1) ini = std::make_shared<IniFile>(*ini);
        change(*ini);
        if (breaksLines) ini->parse(ini->serialize());
        ini->existed = true;
        it->second.changed = true;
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
        auto it = byPath_.find(handle->second.path);
        handles_.erase(handle);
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
        return true;
    }

    // Replaces the copy by the parse of bytes; false when the file is not
    // being updated.
    bool replace(const std::string& path, std::string_view bytes) {
        std::shared_ptr<const IniFile> none;
        return change(path, none, false, [&](IniFile& ini) { ini.parse(std::string(bytes)); });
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
        std::string path;               // the update it belongs to
        std::unique_ptr<char> identity;  // what the HANDLE points at, so none is reused while open
    };

    std::mutex mutex_;
    std::map<std::string, Update> byPath_;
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
    const std::string path = profilePath(fileName, false);
    if (auto updating = pendingUpdates().find(path)) return updating;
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
    if (!key || header == std::string::npos) return header == std::string::npos && (!key || !value);
    const size_t line = ini.findKey(header, key);
    if (!value) return line == std::string::npos;
    return line != std::string::npos && ini.existed && ini.lines[line].value == trim(value);
}

// The parse of a file that is about to change, to be changed and saved: it
// leaves the kept parses, and is taken as it is when no caller holds it any
// more, so that a list written key by key is not copied whole for every
// key; else a copy, with room for the lines a change adds.
IniFile takeForChange(std::shared_ptr<const IniFile>&& file, LPCSTR fileName) {
    parsedFiles().forget(profilePath(fileName, false));
    // Made here, not const: only the sharing made it so.
    if (file.use_count() == 1) return std::move(const_cast<IniFile&>(*file));
    IniFile ini;
    ini.existed = file->existed;
    ini.lines.reserve(file->lines.size() + 3);  // a blank, a section, a key
    ini.insertLines(0, file->lines.data(), file->lines.data() + file->lines.size());
    return ini;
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

bool lineBreakIn(LPCSTR text) { return text && std::strpbrk(text, "\r\n") != nullptr; }

// A new section goes at the end, after an empty line.
void appendSection(IniFile& ini, LPCSTR name) {
    while (!ini.lines.empty() && ini.lines.back().kind == IniLine::Blank && ini.lines.back().raw.empty())
        ini.dropLastLine();
    if (!ini.lines.empty()) ini.appendLine(IniLine{});
    ini.appendLine(IniFile::interpret(sectionLine(name), 0));
}

// What WritePrivateProfileString does to the lines: a NULL key deletes
// every section of the name, a NULL value every copy of the key in the
// first; else the key's value is replaced, or the key added.
void writeString(IniFile& ini, LPCSTR section, LPCSTR key, LPCSTR value) {
    size_t header = ini.findSection(section);
    if (!key) {
        // Every section of the name goes, so none reappears from a copy.
        while (header != std::string::npos) {
            size_t end = ini.sectionEnd(header);
            ini.eraseLines(header, end);
            header = ini.findSection(section);
        }
        return;
    }
    if (!value) {
        for (size_t line = ini.findKey(header, key); line != std::string::npos; line = ini.findKey(header, key))
            ini.eraseLines(line, line + 1);
        return;
    }
    std::string keyName = trim(key);
    if (header == std::string::npos) {
        appendSection(ini, section);
        ini.appendLine(IniFile::interpret(keyName + "=" + value, 0));
        return;
    }
    size_t line = ini.findKey(header, keyName);
    if (line != std::string::npos) {
        ini.replaceLine(line, IniFile::interpret(ini.lines[line].name + "=" + value, 0));
        return;
    }
    // A new key goes after the last line of the section that is not blank.
    size_t at = ini.sectionEnd(header);
    while (at > header + 1 && ini.lines[at - 1].kind == IniLine::Blank) --at;
    ini.insertLine(at, IniFile::interpret(keyName + "=" + value, 0));
}

// What WritePrivateProfileSection does: the first section of the name
// gets the lines of the list "k=v\0k=v\0\0" as its whole body.
void writeSection(IniFile& ini, LPCSTR section, LPCSTR list) {
    std::vector<IniLine> body;
    for (const char* p = list; *p; p += std::strlen(p) + 1) body.push_back(IniFile::interpret(p, 0));
    size_t header = ini.findSection(section);
    if (header == std::string::npos) {
        appendSection(ini, section);
        ini.insertLines(ini.lines.size(), body.data(), body.data() + body.size());
        return;
    }
    size_t end = ini.sectionEnd(header);
    // Keep the empty lines that part this section from the next.
    size_t keepFrom = end;
    while (keepFrom > header + 1 && ini.lines[keepFrom - 1].kind == IniLine::Blank) --keepFrom;
    ini.eraseLines(header + 1, keepFrom);
    ini.insertLines(header + 1, body.data(), body.data() + body.size());
}

// Makes a change to a file: to the copy of an open update of it, else to
// its parse, which is then saved.
template <class Change>
BOOL changeFile(std::shared_ptr<const IniFile>&& current, LPCSTR fileName, bool breaksLines, Change&& change) {
    if (pendingUpdates().change(profilePath(fileName, false), current, breaksLines, change)) return TRUE;
    IniFile ini = takeForChange(std::move(current), fileName);
    change(ini);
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
        for (const IniLine& l : ini.lines)
            if (l.kind == IniLine::Section) names.push_back(l.name);
        return copyList(names, lpReturnedString, nSize);
    }
    size_t header = ini.findSection(lpAppName);
    if (!lpKeyName) {
        std::vector<std::string> keys;
        if (header != std::string::npos)
            for (size_t i = header + 1, end = ini.sectionEnd(header); i < end; ++i)
                if (ini.lines[i].kind == IniLine::Key && !isComment(ini.lines[i]))
                    keys.push_back(ini.lines[i].name);
        return copyList(keys, lpReturnedString, nSize);
    }
    size_t key = header == std::string::npos ? std::string::npos : ini.findKey(header, lpKeyName);
    if (key != std::string::npos) return copyValue(unquote(ini.lines[key].value), lpReturnedString, nSize);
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
    const bool breaksLines = lineBreakIn(lpAppName) || lineBreakIn(lpKeyName) || lineBreakIn(lpString);
    return changeFile(std::move(current), lpFileName, breaksLines,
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
        size_t header = ini.findSection(lpAppName);
        if (header != std::string::npos)
            for (size_t i = header + 1, end = ini.sectionEnd(header); i < end; ++i) {
                const IniLine& l = ini.lines[i];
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
    bool breaksLines = lineBreakIn(lpAppName);
    for (const char* p = lpString; *p; p += std::strlen(p) + 1) breaksLines = breaksLines || lineBreakIn(p);
    return changeFile(load(lpFileName), lpFileName, breaksLines,
                      [&](IniFile& ini) { writeSection(ini, lpAppName, lpString); });
}

HANDLE WINAPI BeginUpdatePrivateProfileA(LPCSTR lpFileName) {
    const std::string path = profilePath(lpFileName, false);
    return pendingUpdates().begin(path, lpFileName, load(lpFileName));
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
    const std::shared_ptr<const IniFile> updating = pendingUpdates().find(profilePath(fileName, false));
    if (!updating) return false;
    exists = updating->existed;
    bytes = exists ? updating->serialize() : std::string();
    return true;
}

bool replacePendingProfileText(const char* fileName, std::string_view bytes) {
    return pendingUpdates().replace(profilePath(fileName, false), bytes);
}

}  // namespace vaelmor
