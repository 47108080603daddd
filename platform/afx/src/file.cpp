// CFile over a POSIX descriptor. Windows paths become Linux paths through
// vaelmor::resolveWindowsPath; errno becomes the Win32 error code and the
// CFileException cause that Windows would have given.
#include "vaelmor/afx/file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "winerror.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// The byte position just after the last "\" or "/" that starts a character.
size_t nameStart(const CString& path) {
    size_t last = vaelmor::gbkFindLastOf(std::string_view(path.GetString(), (size_t)path.GetLength()), "\\/");
    return last == std::string_view::npos ? 0 : last + 1;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// A fully qualified path: a drive and a separator, or a network path.
bool isFullyQualified(const char* path) {
    if (((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':' && isSeparator(path[2])) return true;
    return isSeparator(path[0]) && isSeparator(path[1]);
}

// "C:\", "Z:\" (the Linux root) and a network share's root.
bool isRoot(const std::string& fullPath) {
    size_t n = fullPath.size();
    while (n > 0 && isSeparator(fullPath[n - 1])) --n;
    if (n <= 2 && n >= 1 && (n == 1 || fullPath[1] == ':')) return true;
    return n == 0;
}

LONG osErrorForOpen(int error, const std::string& linuxPath) {
    if (error == ENOENT) {
        // A missing folder on the way is a bad path, a missing file is not found.
        std::string folder = linuxPath.substr(0, linuxPath.find_last_of('/') + 1);
        struct stat st;
        if (!folder.empty() && stat(folder.c_str(), &st) != 0) return ERROR_PATH_NOT_FOUND;
        return ERROR_FILE_NOT_FOUND;
    }
    return CFileException::ErrnoToOsError(error);
}

void fillStatus(const struct stat& st, const char* windowsPath, CFileStatus& rStatus) {
    rStatus.m_ctime = CTime(st.st_ctime);
    rStatus.m_mtime = CTime(st.st_mtime);
    rStatus.m_atime = CTime(st.st_atime);
    rStatus.m_size = S_ISDIR(st.st_mode) ? 0 : (ULONGLONG)st.st_size;
    rStatus.m_attribute = S_ISDIR(st.st_mode) ? CFile::directory : CFile::archive;
    if (!(st.st_mode & S_IWUSR)) rStatus.m_attribute |= CFile::readOnly;
    rStatus._m_padding = 0;
    std::string full = vaelmor::fullWindowsPath(windowsPath);
    vaelmor::gbkCopyCut(rStatus.m_szFullName, sizeof rStatus.m_szFullName, full);
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
    if (m_fd < 0 || !m_bCloseOnDelete) return;
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_fd >= 0) Abort();
    auto fail = [&](LONG osError) {
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(osError);
            pError->m_lOsError = osError;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    };
    if (!lpszFileName || !*lpszFileName) return fail(ERROR_PATH_NOT_FOUND);
    int flags = O_CLOEXEC;
    switch (nOpenFlags & 3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: return fail(ERROR_INVALID_PARAMETER);
    }
    if (nOpenFlags & modeCreate) flags |= (nOpenFlags & modeNoTruncate) ? O_CREAT : (O_CREAT | O_TRUNC);

    std::string linuxPath = vaelmor::resolveWindowsPath(lpszFileName);
    // A read-only file is refused for writing before anything is
    // truncated, whoever asks: Windows keeps that attribute even for an
    // administrator, where Linux lets its superuser write.
    struct stat before;
    if ((nOpenFlags & 3) != modeRead && ::stat(linuxPath.c_str(), &before) == 0 && S_ISREG(before.st_mode) &&
        !(before.st_mode & S_IWUSR))
        return fail(ERROR_ACCESS_DENIED);
    int fd;
    do {
        fd = ::open(linuxPath.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail(osErrorForOpen(errno, linuxPath));
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        // Windows does not open a folder as a file.
        ::close(fd);
        return fail(ERROR_ACCESS_DENIED);
    }
    m_fd = fd;
    m_hFile = (HANDLE)(intptr_t)fd;
    m_nOpenFlags = nOpenFlags;
    m_bCloseOnDelete = TRUE;
    m_strFileName = vaelmor::fullWindowsPath(lpszFileName).c_str();
    return TRUE;
}

void CFile::throwErrno(int nErrno) const { CFileException::ThrowErrno(nErrno, m_strFileName); }

void CFile::Close() {
    int fd = m_fd;
    m_fd = -1;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) throwErrno(errno);
    m_strFileName.Empty();
}

void CFile::Abort() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

void CFile::Flush() {
    if (m_fd < 0) return;
    if (fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) throwErrno(errno);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::read(m_fd, (char*)lpBuf + done, nCount - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throwErrno(errno);
        if (n == 0) break;
        done += (UINT)n;
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::write(m_fd, (const char*)lpBuf + done, nCount - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throwErrno(errno);
        if (n == 0) throwErrno(ENOSPC);
        done += (UINT)n;
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    if (whence < 0) AfxThrowInvalidArgException();
    off_t pos = lseek(m_fd, (off_t)lOff, whence);
    if (pos < 0) {
        if (errno == EINVAL) AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
        throwErrno(errno);
    }
    return (ULONGLONG)pos;
}

ULONGLONG CFile::GetPosition() const {
    off_t pos = lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0) throwErrno(errno);
    return (ULONGLONG)pos;
}

ULONGLONG CFile::GetLength() const {
    struct stat st;
    if (fstat(m_fd, &st) != 0) throwErrno(errno);
    return (ULONGLONG)st.st_size;
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    if (ftruncate(m_fd, (off_t)dwNewLen) != 0) throwErrno(errno);
}

CString CFile::GetFileName() const { return m_strFileName.Mid((int)nameStart(m_strFileName)); }

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    struct stat st;
    if (m_fd < 0 || fstat(m_fd, &st) != 0) return FALSE;
    fillStatus(st, m_strFileName, rStatus);
    return TRUE;
}

BOOL PASCAL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus) {
    if (!lpszFileName || !*lpszFileName) return FALSE;
    struct stat st;
    if (stat(vaelmor::resolveWindowsPath(lpszFileName).c_str(), &st) != 0) return FALSE;
    fillStatus(st, lpszFileName, rStatus);
    return TRUE;
}

void PASCAL CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName) {
    if (!lpszOldName || !*lpszOldName || !lpszNewName || !*lpszNewName)
        AfxThrowFileException(CFileException::badPath, ERROR_PATH_NOT_FOUND, lpszOldName);
    std::string from = vaelmor::resolveWindowsPath(lpszOldName);
    std::string to = vaelmor::resolveWindowsPath(lpszNewName);
    struct stat st;
    if (lstat(from.c_str(), &st) != 0) CFileException::ThrowErrno(errno, lpszOldName);
    // As MoveFile: an existing target stays and the rename fails.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno != EINVAL && errno != ENOSYS) CFileException::ThrowErrno(errno, lpszOldName);
    if (lstat(to.c_str(), &st) == 0) CFileException::ThrowErrno(EEXIST, lpszOldName);
    if (::rename(from.c_str(), to.c_str()) != 0) CFileException::ThrowErrno(errno, lpszOldName);
}

void PASCAL CFile::Remove(LPCSTR lpszFileName) {
    // A delete refuses what could only be a mistake: nothing, a path that
    // depends on the current folder, and the root of a drive.
    if (!lpszFileName || !*lpszFileName || !isFullyQualified(lpszFileName))
        AfxThrowFileException(CFileException::badPath, ERROR_BAD_PATHNAME, lpszFileName);
    if (isRoot(vaelmor::fullWindowsPath(lpszFileName)))
        AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, lpszFileName);
    std::string path = vaelmor::resolveWindowsPath(lpszFileName);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) CFileException::ThrowErrno(errno, lpszFileName);
    if (S_ISDIR(st.st_mode)) AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, lpszFileName);
    if (unlink(path.c_str()) != 0) CFileException::ThrowErrno(errno, lpszFileName);
}
