// The installer's archives; see ZipExtractor.h.
#include "ZipExtractor.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#include <unzip.h>
#include <zlib.h>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/whole_file.h"

namespace {

constexpr unsigned long kChunk = 20480;         // one buffer for every entry
constexpr unsigned long kUtf8NameFlag = 0x800;  // general purpose bit 11
constexpr unsigned long kMadeOnUnix = 3;        // the high byte of "version made by"

unzFile handle(void* archive) { return (unzFile)archive; }

// True for a zip archive that is its end record alone: no entry.
bool holdsNoEntries(const std::string& linuxPath) {
    FILE* file = fopen(linuxPath.c_str(), "rb");
    if (!file) return false;
    unsigned char end[23] = {0};
    const size_t read = fread(end, 1, sizeof end, file);
    fclose(file);
    // The end record is 22 bytes (no comment here); its entry counts are 0.
    return read == 22 && std::memcmp(end, "PK\x05\x06", 4) == 0 && std::memcmp(end + 8, "\0\0\0\0", 4) == 0;
}

// Gives the file its modification time, leaving its access time; a file
// whose time cannot be set keeps the time it was written at.
void keepModificationTime(const std::string& path, const CTime& modified) {
    struct timespec times[2]{};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = (time_t)modified.GetTime();
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

bool isFolder(const CString& path) {
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The parts of a name between its backslashes, the empty ones included.
std::vector<CString> partsOf(const CString& name) {
    std::vector<CString> parts;
    CString rest = name;
    for (;;) {
        const int cut = rest.Find('\\');
        if (cut < 0) {
            parts.push_back(rest);
            return parts;
        }
        parts.push_back(rest.Left(cut));
        rest = rest.Mid(cut + 1);
    }
}

// A part of a name as Windows finds it: without its trailing dots and
// blanks ("a." is "a"), except the parts "." and "..".
CString windowsPart(const CString& part) {
    if (part == "." || part == "..") return part;
    CString trimmed = part;
    trimmed.TrimRight(". ");
    return trimmed;
}

// The Linux file lies below the destination's folder.
bool liesBelow(const std::string& file, const std::string& folder) {
    return file.size() > folder.size() + 1 && file.compare(0, folder.size(), folder) == 0 && file[folder.size()] == '/';
}

// A link already in the folder on the way from the destination to the
// entry's file (the file itself included) would take the write elsewhere.
bool passesThroughLink(const std::string& folder, const std::string& output) {
    for (size_t at = output.find('/', folder.size() + 1);; at = output.find('/', at + 1)) {
        const std::string path = at == std::string::npos ? output : output.substr(0, at);
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) return false;    // nothing further exists yet
        if (S_ISLNK(st.st_mode)) return true;
        if (at == std::string::npos) return false;
    }
}

CString megabytes(unsigned long long bytes) {
    CString text;
    text.Format("%.1f MB", (double)bytes / (1 << 20));
    return text;
}

}  // namespace

CString EntryOutputPath(const CString& destination, const CString& name) {
    CString path = destination;
    if (path.Right(1) != "\\") path += "\\";
    return path + name;
}

bool DosTimeToTime(unsigned long dosDate, CTime& time) {
    const int year = 1980 + (int)((dosDate >> 25) & 0x7F);
    const int month = (int)((dosDate >> 21) & 0x0F);
    const int day = (int)((dosDate >> 16) & 0x1F);
    const int hour = (int)((dosDate >> 11) & 0x1F);
    const int minute = (int)((dosDate >> 5) & 0x3F);
    const int second = (int)(dosDate & 0x1F) * 2;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return false;
    // Taken as the local time of this machine, as the file time it becomes.
    time = CTime(year, month, day, hour, minute, second);
    return time.GetTime() > 0;
}

ZipExtractor::~ZipExtractor() { Close(); }

int ZipExtractor::Open(const CString& path) {
    Close();
    m_written.clear();
    m_refused.clear();
    const std::string file = vaelmor::resolveWindowsPathExact((LPCSTR)path);
    m_archive = unzOpen64(file.c_str());
    m_archivePath = file;
    // minizip opens no archive without entries; such an archive unpacks nothing.
    if (!m_archive && !holdsNoEntries(file)) return 0;
    const int dot = path.ReverseFind('.');
    m_defaultFolder = dot > path.ReverseFind('\\') ? path.Left(dot) : path;
    return 1;
}

void ZipExtractor::Close() {
    if (m_archive) unzClose(handle(m_archive));
    m_archive = nullptr;
}

int ZipExtractor::EntryCount() {
    if (!m_archive) return 0;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(handle(m_archive), &global) != UNZ_OK) return 0;
    return (int)global.number_entry;
}

// The zip64 sizes of an entry whose header fields are all ones: the
// extra field 0x0001 holds, in this order, each of the uncompressed and
// compressed sizes whose field is all ones. minizip leaves such a size at
// 0xFFFFFFFF, which no entry of 2^31 bytes or more would match.
void takeZip64Sizes(unz_file_info64& file, const std::vector<unsigned char>& extra) {
    auto read = [&](size_t at, int bytes) {
        unsigned long long value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | extra[at + (size_t)i];
        return value;
    };
    for (size_t at = 0; at + 4 <= extra.size();) {
        const unsigned id = (unsigned)read(at, 2);
        const size_t size = (size_t)read(at + 2, 2);
        const size_t end = at + 4 + size;
        if (end > extra.size()) return;
        if (id == 0x0001) {
            size_t field = at + 4;
            for (ZPOS64_T* value : {&file.uncompressed_size, &file.compressed_size}) {
                if (*value != 0xFFFFFFFFu) continue;
                if (field + 8 > end) return;
                *value = read(field, 8);
                field += 8;
            }
            return;
        }
        at = end;
    }
}

// The data of an entry whose sizes stand in its zip64 field, read from
// the archive itself: minizip keeps the header fields' all-ones sizes for
// such an entry and reads past the end of the archive for the data it
// would have.
class Zip64EntryData {
public:
    Zip64EntryData(const std::string& archive, unsigned long long at, unsigned long long compressed, int method)
        : file_(fopen(archive.c_str(), "rb")), left_(compressed), deflated_(method == Z_DEFLATED), in_(kChunk) {
        if (!file_ || fseeko(file_, (off_t)at, SEEK_SET) != 0 || (method != 0 && !deflated_)) failed_ = true;
        if (!failed_ && deflated_) failed_ = inflateInit2(&stream_, -MAX_WBITS) != Z_OK;
        inflating_ = deflated_ && !failed_;
    }
    ~Zip64EntryData() {
        if (inflating_) inflateEnd(&stream_);
        if (file_) fclose(file_);
    }
    Zip64EntryData(const Zip64EntryData&) = delete;
    Zip64EntryData& operator=(const Zip64EntryData&) = delete;

    // Up to size bytes of the data; 0 at its end, -1 when it cannot be read.
    int Read(char* out, unsigned size) {
        if (failed_) return -1;
        if (!deflated_) {
            const size_t ask = (size_t)std::min<unsigned long long>(size, left_);
            if (ask == 0) return 0;
            const size_t read = fread(out, 1, ask, file_);
            if (read != ask) return -1;
            left_ -= read;
            return (int)read;
        }
        stream_.next_out = (Bytef*)out;
        stream_.avail_out = size;
        while (stream_.avail_out > 0 && !ended_) {
            if (stream_.avail_in == 0) {
                const size_t ask = (size_t)std::min<unsigned long long>(in_.size(), left_);
                if (ask == 0) return -1;    // the stream ends before its data does
                if (fread(in_.data(), 1, ask, file_) != ask) return -1;
                left_ -= ask;
                stream_.next_in = in_.data();
                stream_.avail_in = (uInt)ask;
            }
            const int result = inflate(&stream_, Z_NO_FLUSH);
            if (result == Z_STREAM_END) ended_ = true;
            else if (result != Z_OK) return -1;
        }
        return (int)(size - stream_.avail_out);
    }

private:
    FILE* file_;
    unsigned long long left_;       // compressed bytes not read yet
    bool deflated_;
    std::vector<unsigned char> in_;
    z_stream stream_{};
    bool inflating_ = false;
    bool ended_ = false;
    bool failed_ = false;
};

bool ZipExtractor::ReadInfo(ZipEntryInfo& info) {
    unz_file_info64 file{};
    char name[261] = "";
    std::vector<unsigned char>& extra = m_extra;
    extra.resize(65535);
    if (unzGetCurrentFileInfo64(handle(m_archive), &file, name, sizeof name - 1, extra.data(), (uLong)extra.size(),
                                nullptr, 0) != UNZ_OK)
        return false;
    extra.resize(std::min<size_t>(extra.size(), file.size_file_extra));
    info.zip64 = file.uncompressed_size == 0xFFFFFFFFu || file.compressed_size == 0xFFFFFFFFu;
    if (info.zip64) takeZip64Sizes(file, extra);
    info.compressedSize = file.compressed_size;
    info.method = (int)file.compression_method;
    name[sizeof name - 1] = '\0';
    const std::string raw = name;
    info.name = (file.flag & kUtf8NameFlag) ? vaelmor::utf8ToGbk(raw).c_str() : raw.c_str();
    info.name.Replace('/', '\\');
    info.dosDate = file.dosDate;
    info.size = file.uncompressed_size;
    info.folder = info.name.Right(1) == "\\";
    info.link = (file.version >> 8) == kMadeOnUnix && S_ISLNK((mode_t)(file.external_fa >> 16));
    // A name longer than the buffer is cut: it cannot be written as stored.
    if (file.size_filename >= sizeof name - 1) info.name.Empty();
    return true;
}

CString ZipExtractor::UnsafeNameReason(const ZipEntryInfo& entry) {
    if (entry.link) return "是符号链接";
    if (entry.name.IsEmpty()) return "没有名称或名称过长";
    if (entry.name[0] == '\\') return "是绝对路径";
    if (entry.name.Find(':') >= 0) return "含有盘符或冒号";
    const std::vector<CString> parts = partsOf(entry.name);
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        // Windows reads ".. " as ".." and "..." as nothing: a part of dots
        // alone, trailing blanks aside, is no name.
        CString dots = parts[i];
        dots.TrimRight(' ');
        if (!dots.IsEmpty() && dots.SpanIncluding(".") == dots) return "含有 . 或 .. 路径";
        if (windowsPart(parts[i]).IsEmpty() && !(last && entry.folder)) return "含有空的路径";
    }
    return CString();
}

bool ZipExtractor::EnsureFolder(CString folder) {
    folder.Trim();
    if (folder.IsEmpty()) return false;
    if (folder.Right(1) == "\\") folder = folder.Left(folder.GetLength() - 1);
    if (folder.IsEmpty()) return false;
    if (isFolder(folder)) return true;
    if (::CreateDirectoryA(folder, nullptr) || isFolder(folder)) return true;
    const int cut = folder.ReverseFind('\\');
    const CString parent = cut < 0 ? CString() : folder.Left(cut);
    if (parent.IsEmpty() || parent.Right(1) == ":") return false;
    if (!EnsureFolder(parent)) return false;
    return ::CreateDirectoryA(folder, nullptr) || isFolder(folder);
}

void ZipExtractor::Refuse(const ZipEntryInfo& info, const CString& reason) {
    m_refused.push_back(RefusedEntry{info.name, reason});
}

UnpackSession::UnpackSession(unsigned long long limit) : m_limit(limit) {}

UnpackSession::~UnpackSession() { Finish(); }

bool UnpackSession::Finish() {
    // One wait for each disk written to: the files went into their places
    // without waiting, each whole.
    bool ok = true;
    std::set<dev_t> disks;
    for (const std::string& folder : m_flush) {
        struct stat st;
        if (stat(folder.c_str(), &st) != 0 || !disks.insert(st.st_dev).second) continue;
        ok = vaelmor::flushFileSystem(folder) && ok;
    }
    m_flush.clear();
    return ok;
}

void ZipExtractor::UseSession(UnpackSession* session) { m_session = session; }

UnpackSession& ZipExtractor::Session() {
    if (m_session) return *m_session;
    if (!m_ownSession) m_ownSession = std::make_unique<UnpackSession>(kDefaultUnpackLimit);
    return *m_ownSession;
}

std::string ZipExtractor::DestinationFolder(const CString& destination) {
    UnpackSession& session = Session();
    std::string folder = session.m_names.resolveExact((LPCSTR)destination);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (session.m_folders.count(folder)) return folder;
    if (!EnsureFolder(destination)) return std::string();
    // Made by the Win32 calls, which the kept names do not see: read again.
    folder = session.m_names.resolveExact((LPCSTR)destination);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::string();
    session.m_folders.insert(folder);
    return folder;
}

CString ZipExtractor::MakeEntryFolders(const std::string& folder, const std::string& output) {
    UnpackSession& session = Session();
    const size_t last = output.rfind('/');
    for (size_t at = output.find('/', folder.size() + 1); at != std::string::npos && at <= last;
         at = output.find('/', at + 1)) {
        const std::string path = output.substr(0, at);
        if (session.m_folders.count(path)) continue;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return "其文件夹的位置已有同名的文件";
        } else if (mkdir(path.c_str(), 0777) != 0) {
            return "无法建立其文件夹";
        } else {
            session.m_names.made(path, true);
        }
        session.m_folders.insert(path);
    }
    return CString();
}

CString ZipExtractor::SizeRefusal(const CString& folder) {
    unsigned long long total = 0;
    if (unzGoToFirstFile(handle(m_archive)) != UNZ_OK) return CString();
    do {
        ZipEntryInfo info;
        if (ReadInfo(info) && !info.folder) total += info.size;
    } while (unzGoToNextFile(handle(m_archive)) == UNZ_OK);
    CString refusal;
    const unsigned long long limit = Session().Limit();
    if (total > limit) {
        refusal.Format("解压后有 %s,超过了 setup.ini 的解压上限 %s,没有安装!", (LPCSTR)megabytes(total),
                       (LPCSTR)megabytes(limit));
        return refusal;
    }
    ULARGE_INTEGER available{};
    if (::GetDiskFreeSpaceExA(folder, &available, nullptr, nullptr) && total > available.QuadPart)
        refusal.Format("解压后有 %s,目标磁盘只剩 %s,没有安装!", (LPCSTR)megabytes(total),
                       (LPCSTR)megabytes(available.QuadPart));
    return refusal;
}

bool ZipExtractor::CopyEntry(const ZipEntryInfo& info, const std::string& output) {
    unz_file_info64 file{};
    if (unzGetCurrentFileInfo64(handle(m_archive), &file, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    // The permissions of a file packed on Linux (a program keeps its x bits).
    mode_t mode = (mode_t)-1;
    if ((file.version >> 8) == kMadeOnUnix && ((file.external_fa >> 16) & 0777)) mode = ((file.external_fa >> 16) & 0755) | 0600;
    vaelmor::FileReplacement replacement(output, mode);
    if (!replacement.isOpen()) return false;
    if (unzOpenCurrentFile(handle(m_archive)) != UNZ_OK) return false;
    std::unique_ptr<Zip64EntryData> zip64;
    if (info.zip64)
        zip64 = std::make_unique<Zip64EntryData>(m_archivePath, unzGetCurrentFileZStreamPos64(handle(m_archive)),
                                                 info.compressedSize, info.method);
    std::vector<char> buffer(kChunk);
    unsigned long long copied = 0;
    uLong crc = crc32(0, nullptr, 0);
    bool whole = true;
    // No more is read than the entry's length: the sum of the lengths is
    // what was let through.
    while (copied < info.size) {
        const unsigned ask = (unsigned)std::min<unsigned long long>(buffer.size(), info.size - copied);
        const int read = zip64 ? zip64->Read(buffer.data(), ask)
                               : unzReadCurrentFile(handle(m_archive), buffer.data(), ask);
        if (read == 0) break;
        if (read < 0 || !replacement.write(buffer.data(), (size_t)read)) {
            whole = false;
            break;
        }
        crc = crc32(crc, (const Bytef*)buffer.data(), (uInt)read);
        copied += (unsigned long long)read;
    }
    // minizip checks the sum of the entries it reads to their end, not of
    // a zip64 one: the sum is checked here for every entry.
    if (unzCloseCurrentFile(handle(m_archive)) != UNZ_OK) whole = false;
    // The disk is waited for once, when the installation ends.
    if (!whole || copied != info.size || crc != file.crc || !replacement.commitUnflushed()) return false;

    CTime modified;
    if (DosTimeToTime(info.dosDate, modified)) keepModificationTime(output, modified);
    return true;
}

int ZipExtractor::ExtractCurrent(const CString& destination) {
    if (!m_archive) return 0;
    const std::string folder = DestinationFolder(destination);
    if (folder.empty()) return 0;
    ZipEntryInfo info;
    if (!ReadInfo(info)) return 0;
    if (const CString reason = UnsafeNameReason(info); !reason.IsEmpty()) {
        Refuse(info, reason);
        return 0;
    }
    if (info.folder) return 1;
    UnpackSession& session = Session();
    const CString windowsOutput = EntryOutputPath(destination, info.name);
    const std::string output = session.m_names.resolveExact((LPCSTR)windowsOutput);
    if (!liesBelow(output, folder) || passesThroughLink(folder, output)) {
        Refuse(info, "会写到目标文件夹之外");
        return 0;
    }
    // Names that differ in case only are one file here, as on Windows:
    // the second would silently replace the first.
    if (session.m_written.count(output)) {
        Refuse(info, "与先前安装的文件同名(不分大小写)");
        return 0;
    }
    if (const CString reason = MakeEntryFolders(folder, output); !reason.IsEmpty()) {
        Refuse(info, reason);
        return 0;
    }
    struct stat st;
    if (session.m_folders.count(output) || (lstat(output.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
        Refuse(info, "其位置已有同名的文件夹");
        return 0;
    }
    if (!CopyEntry(info, output)) {
        Refuse(info, "无法完整写出");
        return 0;
    }
    session.m_names.made(output, false);
    session.m_written.insert(output);
    if (session.m_flush.empty() || session.m_flush.back() != folder) session.m_flush.push_back(folder);
    m_written.push_back(windowsOutput);
    return 1;
}

int ZipExtractor::ExtractAll(const CString& destination, UnpackProgress* progress) {
    m_archiveRefusal.Empty();
    if (!m_archive) return 0;
    const CString folder = destination.IsEmpty() ? m_defaultFolder : destination;
    if (folder.IsEmpty() || !EnsureFolder(folder)) return 0;
    const int entries = EntryCount();
    if (entries == 0 || unzGoToFirstFile(handle(m_archive)) != UNZ_OK) return 0;
    m_archiveRefusal = SizeRefusal(folder);
    if (!m_archiveRefusal.IsEmpty()) {
        // Nothing of it is written; the progress still counts its entries.
        for (int i = 0; progress && i < entries; ++i) progress->Step();
        return 0;
    }
    if (unzGoToFirstFile(handle(m_archive)) != UNZ_OK) return 0;
    do {
        ZipEntryInfo info;
        const bool known = ReadInfo(info);
        ExtractCurrent(folder);
        if (!progress) continue;
        progress->Step();
        const bool shown = known && !info.folder && UnsafeNameReason(info).IsEmpty();
        progress->SetStatusText(CString("正在安装文件") + (shown ? EntryOutputPath(folder, info.name) : CString()));
        progress->ProcessPendingMessages();
        if (progress->Cancelled()) break;
    } while (unzGoToNextFile(handle(m_archive)) == UNZ_OK);
    if (!m_session && m_ownSession) m_ownSession->Finish();
    return 1;
}
