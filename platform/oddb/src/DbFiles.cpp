// Files of the library: streams over Linux files reached through the
// platform's path mapping (a ".dwg" is stored as ".dxf"), written beside
// their target and renamed over it only when complete; the system and host
// application services; and reading and writing of databases.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DbHostAppServices.h"
#include "DbImpl.h"
#include "DxfReader.h"
#include "DxfWriter.h"
#include "OdTestHooks.h"
#include "vaelmor/paths.h"
#include "vaelmor/whole_file.h"

namespace {

// Carries bytes between Linux files and databases, and finds files for the host application.
// createFile hands out a ReadFileBuf or a WriteFileBuf, and OdDbDatabase::readFile and writeFile
// pass the contents on to the DXF reader and writer. Failures are thrown as OdError with a text
// built by describe. Both directions protect what was there before: a read fills a separate
// database and takes it over at the end, and a write replaces its target only in commit, which
// must therefore be the last step.
long long g_failWritesAfter = -1;

// Opening, access checks and searches in these functions all go through this mapping, so that they
// agree on which Linux file a Windows name means.
std::string linuxPathOf(const OdString& fileName) { return vaelmor::resolveWindowsPath(fileName.toNarrow(CP_ANSI_936)); }

// Builds a message such as "a.dwg: cannot be opened: No such file or directory". An err of 0
// leaves the system's text out.
OdString describe(const OdString& fileName, const char* what, int err) {
    OdString s(fileName);
    s += L": ";
    s += OdString(what);
    if (err) {
        s += L": ";
        s += OdString(std::strerror(err), CP_UTF_8);
    }
    return s;
}

// A file open for reading, whole in memory (mapped, or read when it cannot
// be mapped).
class ReadFileBuf : public OdStreamBuf {
public:
    // m_data views m_copy, which works because m_copy is declared before it and so is filled
    // first. Reordering the two fields would make the view refer to a string not yet constructed.
    ReadFileBuf(const OdString& name, std::string data) : m_name(name), m_copy(std::move(data)), m_data(m_copy) {}
    // Takes over the mapping, which the destructor unmaps; the caller must not unmap it.
    ReadFileBuf(const OdString& name, void* map, size_t size)
        : m_name(name), m_map(map), m_mapSize(size), m_data((const char*)map, size) {}
    ~ReadFileBuf() override {
        if (m_map) ::munmap(m_map, m_mapSize);
    }
    OdString fileName() const override { return m_name; }
    OdUInt64 length() override { return m_data.size(); }
    OdUInt64 tell() override { return m_pos; }
    // The position is clamped to the data instead of failing. In 100 bytes at position 40, seeking
    // -60 from the current position gives 0, and +10 from the end gives 100. A whence other than
    // SEEK_CUR and SEEK_END counts from the start.
    OdUInt64 seek(OdInt64 offset, int whence) override {
        OdInt64 base = whence == SEEK_CUR ? (OdInt64)m_pos : whence == SEEK_END ? (OdInt64)m_data.size() : 0;
        OdInt64 p = base + offset;
        if (p < 0) p = 0;
        if ((OdUInt64)p > m_data.size()) p = (OdInt64)m_data.size();
        m_pos = (OdUInt64)p;
        return m_pos;
    }
    bool isEof() override { return m_pos >= m_data.size(); }
    // Gives all the bytes asked for or throws; a refused read copies nothing and leaves the
    // position where it was.
    void getBytes(void* buffer, OdUInt32 count) override {
        if (m_pos + count > m_data.size()) throw OdError(eFileReadError, describe(m_name, "read past the end", 0));
        std::memcpy(buffer, m_data.data() + m_pos, count);
        m_pos += count;
    }
    void putBytes(const void*, OdUInt32) override { throw OdError(eFileWriteError, describe(m_name, "opened for reading", 0)); }
    // The view is valid only while this buffer exists, since the destructor releases the bytes
    // behind it.
    std::string_view data() const { return m_data; }
    // True when the data is a mapping of the file (pages the read has
    // passed may then be given back; they are read again if touched).
    bool isMapped() const { return m_map != nullptr; }

private:
    OdString m_name;
    std::string m_copy;        // the bytes, when read
    void* m_map = nullptr;     // the mapping, when mapped
    size_t m_mapSize = 0;
    std::string_view m_data;   // the bytes, either way
    OdUInt64 m_pos = 0;
};

// A file being written, through the platform's one writer of whole files:
// a temporary file beside the target (beside a link's target), renamed over
// it by commit() with the old file's permissions. Dropped without commit, it
// goes and the target stays.
class WriteFileBuf : public OdStreamBuf {
public:
    WriteFileBuf(const OdString& name, const std::string& target) : m_name(name), m_file(target) {
        if (!m_file.isOpen()) throw OdError(eCantOpenFile, describe(name, "cannot be created", errno));
        // The limit is taken once, when the file is opened, so a later change of the test setting
        // does not affect a file already being written.
        m_limit = g_failWritesAfter;
    }
    OdString fileName() const override { return m_name; }
    OdUInt64 length() override { return m_written; }
    OdUInt64 tell() override { return m_written; }
    // Writing is strictly sequential: a seek moves nothing and reports the number of bytes written
    // so far.
    OdUInt64 seek(OdInt64, int) override { return m_written; }
    bool isEof() override { return true; }
    void getBytes(void*, OdUInt32) override { throw OdError(eFileReadError, describe(m_name, "opened for writing", 0)); }
    void putBytes(const void* buffer, OdUInt32 count) override {
        // Imitates a full disk for tests. With a limit of 100 and 90 bytes written, a block of 20
        // is refused whole and counts for nothing. A negative limit turns the check off.
        if (m_limit >= 0 && (long long)(m_written + count) > m_limit) {
            errno = ENOSPC;
            throw OdError(eFileWriteError, describe(m_name, "cannot be written", ENOSPC));
        }
        if (!m_file.write(buffer, count)) throw OdError(eFileWriteError, describe(m_name, "cannot be written", errno));
        m_written += count;
    }
    void commit() override {
        // A second commit does nothing, so the finished file is not replaced twice.
        if (m_committed) return;
        if (!m_file.commit()) throw OdError(eFileWriteError, describe(m_name, "cannot replace the file", errno));
        m_committed = true;
    }

private:
    OdString m_name;
    vaelmor::FileReplacement m_file;
    OdUInt64 m_written = 0;
    long long m_limit = -1;
    bool m_committed = false;
};

std::string readWholeFile(const OdString& name, const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw OdError(eCantOpenFile, describe(name, "cannot be opened", errno));
    std::string data;
    struct stat st;
    // Linux lets a folder be opened for reading and fails only at the read, so it is caught here
    // with a clearer message.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw OdError(eCantOpenFile, describe(name, "is a folder", 0));
    }
    if (st.st_size > 0) data.reserve((size_t)st.st_size);
    char buf[1 << 16];
    // Reads until the end is reported and not up to the size from fstat, so a file that grows
    // meanwhile, or whose size is given as 0, is still read to its end. A read interrupted by a
    // signal is tried again.
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may itself change errno.
            int e = errno;
            ::close(fd);
            throw OdError(eFileReadError, describe(name, "cannot be read", e));
        }
        if (n == 0) break;
        data.append(buf, (size_t)n);
    }
    ::close(fd);
    return data;
}

}  // namespace

// Sets the byte limit for files opened for writing from now on, counted for each file separately;
// a negative value means no limit.
void odTestFailFileWritesAfter(long long bytes) { g_failWritesAfter = bytes; }

// --- Streams

OdUInt8 OdStreamBuf::getByte() {
    OdUInt8 b;
    getBytes(&b, 1);
    return b;
}

void OdStreamBuf::putByte(OdUInt8 value) { putBytes(&value, 1); }

// Any access that includes writing gives a stream that can only be written and that starts empty,
// even when the target exists. The old contents stay in place until commit. The share mode has no
// effect here.
OdStreamBufPtr OdRxSystemServices::createFile(const OdString& fileName, Oda::FileAccessMode access, Oda::FileShareMode,
                                              Oda::FileCreationDisposition creation) {
    std::string path = linuxPathOf(fileName);
    if (access & Oda::kFileWrite) {
        // The writer would create a missing file, so kOpenExisting needs its own check first.
        if (creation == Oda::kOpenExisting && ::access(path.c_str(), F_OK) != 0)
            throw OdError(eCantOpenFile, describe(fileName, "does not exist", ENOENT));
        return OdStreamBufPtr(new WriteFileBuf(fileName, path));
    }
    // A regular file is mapped: a drawing of tens of megabytes is read
    // without a copy.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st;
        // Only regular files with contents are mapped, because mmap refuses a length of 0. Empty
        // files and other kinds fall through to readWholeFile.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* map = ::mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
            ::close(fd);
            // The descriptor is already closed at this point; a mapping stays valid without it. If
            // mapping failed, the file is read into memory below.
            if (map != MAP_FAILED) {
                ::madvise(map, (size_t)st.st_size, MADV_SEQUENTIAL);
                return OdStreamBufPtr(new ReadFileBuf(fileName, map, (size_t)st.st_size));
            }
        } else {
            ::close(fd);
        }
    }
    // Also reached when the open above failed: readWholeFile tries again and throws with the
    // reason.
    return OdStreamBufPtr(new ReadFileBuf(fileName, readWholeFile(fileName, path)));
}

// F_OK is 0, so the file must exist whatever mode is asked for. Asking for write access to a file
// not yet created gives false, although createFile might create it.
bool OdRxSystemServices::accessFile(const OdString& fileName, int accessMode) {
    std::string path = linuxPathOf(fileName);
    int mode = F_OK;
    if (accessMode & Oda::kFileRead) mode |= R_OK;
    if (accessMode & Oda::kFileWrite) mode |= W_OK;
    return ::access(path.c_str(), mode) == 0;
}

OdRxSystemServices* odSystemServices() {
    static OdRxSystemServices services;
    return &services;
}

// --- Host application services

namespace {
// Not owned: nothing here deletes the services, so whoever sets them must keep them alive while
// they are the default. Null selects the built-in ones.
OdDbHostAppServices* g_defaultServices = nullptr;
}

OdDbHostAppServices* odDbDefaultAppServices() {
    static OdDbHostAppServices builtIn;
    return g_defaultServices ? g_defaultServices : &builtIn;
}

void odDbSetDefaultAppServices(OdDbHostAppServices* services) { g_defaultServices = services; }

OdDbDatabasePtr OdDbHostAppServices::createDatabase(bool defaultContents, OdDb::MeasurementValue measurement) {
    OdDbDatabasePtr db(new OdDbDatabase);
    // A database made by the current default services is given null instead of a pointer to them.
    db->setAppServices(this == odDbDefaultAppServices() ? nullptr : this);
    if (defaultContents) db->initialize(measurement);
    return db;
}

OdDbDatabasePtr OdDbHostAppServices::readFile(const OdString& fileName, bool, bool partialLoad,
                                              Oda::FileShareMode shareMode, const OdString& password) {
    // Made without default contents, since the file supplies them. If reading throws, the caller
    // gets no database.
    OdDbDatabasePtr db = createDatabase(false);
    db->readFile(fileName, partialLoad, shareMode, password);
    return db;
}

// Tries the name as given, then the bare file name in the folder of the drawing, then in each
// search path in order. The first match wins, and an empty string means that none was found.
OdString OdDbHostAppServices::findFile(const OdString& fileName, OdDbDatabase* db, FindFileHint) {
    if (fileName.isEmpty()) return OdString();
    auto exists = [](const OdString& name) {
        return ::access(linuxPathOf(name).c_str(), F_OK) == 0;
    };
    if (exists(fileName)) return fileName;
    // Only a bare name is looked for elsewhere.
    OdString bare = fileName;
    // Either kind of slash may separate folders, so the later of the two counts. "C:\fonts\a.shx"
    // is looked for elsewhere as "a.shx", and a name without a folder is kept whole.
    int sep = std::max(bare.reverseFind(L'\\'), bare.reverseFind(L'/'));
    if (sep >= 0) bare = bare.mid(sep + 1);
    auto inFolder = [&](OdString folder) -> OdString {
        if (folder.isEmpty()) return OdString();
        // The last character can be looked at because an empty folder was turned away above.
        if (folder[folder.getLength() - 1] != L'\\' && folder[folder.getLength() - 1] != L'/') folder += L'\\';
        OdString candidate = folder + bare;
        return exists(candidate) ? candidate : OdString();
    };
    if (db) {
        OdString drawing = db->getFilename();
        int s = std::max(drawing.reverseFind(L'\\'), drawing.reverseFind(L'/'));
        if (s >= 0) {
            // The s + 1 keeps the separator, so a drawing in the root, "C:\a.dwg", gives "C:\" and
            // not "C:".
            OdString found = inFolder(drawing.left(s + 1));
            if (!found.isEmpty()) return found;
        }
    }
    for (const OdString& folder : m_searchPaths) {
        OdString found = inFolder(folder);
        if (!found.isEmpty()) return found;
    }
    return OdString();
}

// --- Reading and writing databases

void OdDbDatabase::readFile(const OdString& fileName, bool partialLoad, Oda::FileShareMode, const OdString& password) {
    OdStreamBufPtr stream = odSystemServices()->createFile(fileName, Oda::kFileRead);
    readFile(stream.get(), partialLoad, password);
    m_impl->fileName = fileName;
}

void OdDbDatabase::readFile(OdStreamBuf* stream, bool, const OdString&) {
    if (!stream) throw OdError(eInvalidInput);
    // A file of the library is in memory already; another stream is read whole.
    std::string copy;
    std::string_view data;
    bool mapped = false;
    // The view points into the stream itself here, so the stream must stay alive until readDxf
    // returns.
    if (ReadFileBuf* file = dynamic_cast<ReadFileBuf*>(stream)) {
        data = file->data();
        mapped = file->isMapped();
    } else {
        // Another stream may have been read from already, so it is taken back to its start before
        // its whole length is read.
        stream->seek(0, SEEK_SET);
        OdUInt64 n = stream->length();
        copy.resize((size_t)n);
        if (n) stream->getBytes(copy.data(), (OdUInt32)n);
        data = copy;
    }
    // Read into a database of its own, so that a file that fails half way
    // leaves this one as it was.
    OdDbDatabasePtr fresh(new OdDbDatabase);
    oddb::readDxf(*fresh->impl(), data, stream->fileName(), mapped);
    // Reached only when the whole file was read, since readDxf reports failure by throwing. The
    // contents move over and the fresh database goes at the end of the function.
    m_impl->takeContents(*fresh->impl());
    m_impl->fileName = stream->fileName();
}

void OdDbDatabase::writeFile(OdStreamBuf* stream, OdDb::SaveType, OdDb::DwgVersion, bool, int dxfPrecision) {
    if (!stream) throw OdError(eInvalidInput);
    // The writer hands over the text piece by piece. If a putBytes throws, commit is never called,
    // and for a file of this library the old target stays. DXF is written whatever save type and
    // version are asked for.
    oddb::writeDxf(*m_impl, dxfPrecision, [&](const char* data, size_t size) { stream->putBytes(data, (OdUInt32)size); });
    stream->commit();
    // The database takes the new name only after the commit has succeeded; a stream without a name
    // leaves the old one.
    if (!stream->fileName().isEmpty()) m_impl->fileName = stream->fileName();
}

void OdDbDatabase::writeFile(const OdString& fileName, OdDb::SaveType fileType, OdDb::DwgVersion version,
                             bool saveThumbnailImage, int dxfPrecision) {
    OdStreamBufPtr stream =
        odSystemServices()->createFile(fileName, Oda::kFileWrite, Oda::kShareDenyReadWrite, Oda::kCreateAlways);
    writeFile(stream.get(), fileType, version, saveThumbnailImage, dxfPrecision);
}
