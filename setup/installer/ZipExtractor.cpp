// The installer's archives; see ZipExtractor.h.
#include "ZipExtractor.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#include <unzip.h>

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
void keepModificationTime(const CString& file, const CTime& modified) {
    const std::string path = vaelmor::resolveWindowsPath(file.GetString());
    struct timespec times[2]{};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = (time_t)modified.GetTime();
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

bool isFolder(const CString& path) {
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isLink(const CString& path) {
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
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

// A link already in the folder on the way from the destination to the
// entry's file (the file itself included) would take the write elsewhere.
bool passesThroughLink(const CString& destination, const CString& name) {
    CString path = destination;
    if (path.Right(1) != "\\") path += "\\";
    const std::vector<CString> parts = partsOf(name);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].IsEmpty()) break;
        path += parts[i];
        if (isLink(path)) return true;
        if (i + 1 < parts.size()) path += "\\";
    }
    return false;
}

// The Linux file of a Windows path lies below the destination's folder.
bool liesBelow(const CString& output, const CString& destination) {
    std::string folder = vaelmor::resolveWindowsPathExact((LPCSTR)destination);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::string file = vaelmor::resolveWindowsPathExact((LPCSTR)output);
    return file.size() > folder.size() + 1 && file.compare(0, folder.size(), folder) == 0 && file[folder.size()] == '/';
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

bool ZipExtractor::ReadInfo(ZipEntryInfo& info) {
    unz_file_info64 file{};
    char name[261] = "";
    if (unzGetCurrentFileInfo64(handle(m_archive), &file, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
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
        if (parts[i] == "." || parts[i] == "..") return "含有 . 或 .. 路径";
        if (parts[i].IsEmpty() && !(last && entry.folder)) return "含有空的路径";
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

bool ZipExtractor::CopyEntry(const ZipEntryInfo& info, const CString& output) {
    unz_file_info64 file{};
    if (unzGetCurrentFileInfo64(handle(m_archive), &file, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    // The permissions of a file packed on Linux (a program keeps its x bits).
    mode_t mode = (mode_t)-1;
    if ((file.version >> 8) == kMadeOnUnix && ((file.external_fa >> 16) & 0777)) mode = ((file.external_fa >> 16) & 0755) | 0600;
    vaelmor::FileReplacement replacement(vaelmor::resolveWindowsPathExact((LPCSTR)output), mode);
    if (!replacement.isOpen()) return false;
    if (unzOpenCurrentFile(handle(m_archive)) != UNZ_OK) return false;
    std::vector<char> buffer(kChunk);
    unsigned long long copied = 0;
    bool whole = true;
    for (;;) {
        const int read = unzReadCurrentFile(handle(m_archive), buffer.data(), (unsigned)buffer.size());
        if (read == 0) break;
        if (read < 0 || !replacement.write(buffer.data(), (size_t)read)) {
            whole = false;
            break;
        }
        copied += (unsigned long long)read;
    }
    // The close checks the check sum of what was read to the end.
    if (unzCloseCurrentFile(handle(m_archive)) != UNZ_OK) whole = false;
    if (!whole || copied != info.size || !replacement.commit()) return false;

    CTime modified;
    if (DosTimeToTime(info.dosDate, modified)) keepModificationTime(output, modified);
    return true;
}

int ZipExtractor::ExtractCurrent(const CString& destination) {
    if (!m_archive || !EnsureFolder(destination)) return 0;
    ZipEntryInfo info;
    if (!ReadInfo(info)) return 0;
    if (const CString reason = UnsafeNameReason(info); !reason.IsEmpty()) {
        Refuse(info, reason);
        return 0;
    }
    if (info.folder) return 1;
    const CString output = EntryOutputPath(destination, info.name);
    if (!liesBelow(output, destination) || passesThroughLink(destination, info.name)) {
        Refuse(info, "会写到目标文件夹之外");
        return 0;
    }
    const int cut = output.ReverseFind('\\');
    if (!EnsureFolder(output.Left(cut))) return 0;
    if (!CopyEntry(info, output)) {
        Refuse(info, "无法完整写出");
        return 0;
    }
    m_written.push_back(output);
    return 1;
}

int ZipExtractor::ExtractAll(const CString& destination, UnpackProgress* progress) {
    if (!m_archive) return 0;
    const CString folder = destination.IsEmpty() ? m_defaultFolder : destination;
    if (folder.IsEmpty() || !EnsureFolder(folder)) return 0;
    if (EntryCount() == 0 || unzGoToFirstFile(handle(m_archive)) != UNZ_OK) return 0;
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
    return 1;
}
