// CStdioFile over a C stream opened on the descriptor of CFile::Open. Text
// mode translates line ends here, as the Windows C runtime did: CR LF reads
// as LF, LF writes as CR LF; a lone CR stays as it is.
#include "vaelmor/afx/stdiofile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "winerror.h"

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(FILE* pOpenStream) {
    if (!pOpenStream) AfxThrowInvalidArgException();
    m_pStream = pOpenStream;
    m_fd = fileno(pOpenStream);
    m_hFile = (HANDLE)(intptr_t)m_fd;
    m_bOwnStream = false;
}

CStdioFile::CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile() {
    if (!m_pStream) return;
    if (!m_bOwnStream) {
        m_pStream = nullptr;
        m_fd = -1;
        return;
    }
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

BOOL CStdioFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_pStream) Abort();
    if (!CFile::Open(lpszFileName, nOpenFlags, pError)) return FALSE;
    // The descriptor is already truncated or created as asked: "w" here
    // only names the access.
    const char* mode = (nOpenFlags & 3) == modeRead ? "rb" : (nOpenFlags & 3) == modeWrite ? "wb" : "r+b";
    m_pStream = fdopen(m_fd, mode);
    if (!m_pStream) {
        int error = errno;
        CFile::Abort();
        if (pError) {
            pError->m_lOsError = CFileException::ErrnoToOsError(error);
            pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_bOwnStream = true;
    return TRUE;
}

void CStdioFile::checkStream() const {
    if (!m_pStream) AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
}

void CStdioFile::Close() {
    FILE* stream = m_pStream;
    bool own = m_bOwnStream;
    m_pStream = nullptr;
    m_bOwnStream = false;
    int result = (stream && own) ? fclose(stream) : 0;
    int error = errno;
    // fclose closed the descriptor too.
    m_fd = -1;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (result != 0) CFileException::ThrowErrno(error, m_strFileName);
    m_strFileName.Empty();
}

void CStdioFile::Abort() {
    if (m_pStream && m_bOwnStream) fclose(m_pStream);
    m_pStream = nullptr;
    m_bOwnStream = false;
    m_fd = -1;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

void CStdioFile::Flush() {
    if (m_pStream && fflush(m_pStream) != 0) throwErrno(errno);
}

// The suite has one thread, so the stream is read without locking it per byte.
int CStdioFile::getChar() {
    int c = getc_unlocked(m_pStream);
    if (c == '\r' && textMode()) {
        int next = getc_unlocked(m_pStream);
        if (next == '\n') return '\n';
        if (next != EOF) ungetc(next, m_pStream);
    }
    return c;
}

BOOL CStdioFile::ReadString(CString& rString) {
    checkStream();
    std::string line;
    int c = EOF;
    while ((c = getChar()) != EOF) {
        if (c == '\n') break;
        line.push_back((char)c);
    }
    if (ferror(m_pStream)) {
        clearerr(m_pStream);
        throwErrno(errno ? errno : EIO);
    }
    rString = CString(std::string_view(line));
    return c == '\n' || !line.empty();
}

LPSTR CStdioFile::ReadString(LPSTR lpsz, UINT nMax) {
    checkStream();
    if (!lpsz || nMax == 0) AfxThrowInvalidArgException();
    UINT n = 0;
    while (n + 1 < nMax) {
        int c = getChar();
        if (c == EOF) break;
        lpsz[n++] = (char)c;
        if (c == '\n') break;
    }
    lpsz[n] = '\0';
    if (ferror(m_pStream)) {
        clearerr(m_pStream);
        throwErrno(errno ? errno : EIO);
    }
    return n == 0 && nMax > 1 ? nullptr : lpsz;
}

void CStdioFile::WriteString(LPCSTR lpsz) {
    checkStream();
    if (!lpsz) AfxThrowInvalidArgException();
    Write(lpsz, (UINT)std::strlen(lpsz));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    checkStream();
    UINT n = 0;
    char* out = (char*)lpBuf;
    if (!textMode()) {
        n = (UINT)fread(out, 1, nCount, m_pStream);
    } else {
        for (int c; n < nCount && (c = getChar()) != EOF;) out[n++] = (char)c;
    }
    if (ferror(m_pStream)) {
        clearerr(m_pStream);
        throwErrno(errno ? errno : EIO);
    }
    return n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    checkStream();
    const char* p = (const char*)lpBuf;
    bool ok = true;
    if (!textMode()) {
        ok = fwrite(p, 1, nCount, m_pStream) == nCount;
    } else {
        for (UINT i = 0; i < nCount && ok;) {
            const void* lf = std::memchr(p + i, '\n', nCount - i);
            UINT run = lf ? (UINT)((const char*)lf - (p + i)) : nCount - i;
            ok = fwrite(p + i, 1, run, m_pStream) == run;
            i += run;
            if (ok && lf) {
                ok = fwrite("\r\n", 1, 2, m_pStream) == 2;
                ++i;
            }
        }
    }
    if (!ok) {
        clearerr(m_pStream);
        throwErrno(errno ? errno : EIO);
    }
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
    checkStream();
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    if (whence < 0) AfxThrowInvalidArgException();
    if (fseeko(m_pStream, (off_t)lOff, whence) != 0)
        AfxThrowFileException(CFileException::badSeek, CFileException::ErrnoToOsError(errno), m_strFileName);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const {
    checkStream();
    off_t pos = ftello(m_pStream);
    if (pos < 0) throwErrno(errno);
    return (ULONGLONG)pos;
}

ULONGLONG CStdioFile::GetLength() const {
    checkStream();
    // Bytes still in the stream's buffer belong to the length too.
    if (fflush(m_pStream) != 0) throwErrno(errno);
    struct stat st;
    if (fstat(fileno(m_pStream), &st) != 0) throwErrno(errno);
    return (ULONGLONG)st.st_size;
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
    checkStream();
    if (fflush(m_pStream) != 0 || ftruncate(fileno(m_pStream), (off_t)dwNewLen) != 0) throwErrno(errno);
}
