// CArchive: a buffer between the values and the file, and the length and
// count prefixes in the original's layout. Lengths and counts read from a
// file are not trusted: strings are read in pieces, so that a damaged
// length ends in CArchiveException at the end of the file, not in an
// allocation of gigabytes.
#include "vaelmor/afx/archive.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "vaelmor/afx/exception.h"
#include "vaelmor/afx/file.h"
#include "vaelmor/codepage.h"

// Moves bytes between typed values and a CFile through one buffer that serves both directions.
// While loading, the bytes from m_nBufferPos to m_nBufferEnd are read but not yet consumed; while
// storing, the bytes below m_nBufferPos wait to be written. The operators and the prefix functions
// rest on Read, EnsureRead and Write. Stored bytes are sure to be in the file only after Flush or
// Close, and once Close or Abort has cleared m_pFile, Read and Write throw. The CFile itself is
// neither closed nor deleted here.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "archives are little-endian, as written on Windows");

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*) : m_pFile(pFile), m_nMode(nMode) {
    if (!pFile) AfxThrowInvalidArgException();
    // The minimum also covers a zero or negative size: with an empty buffer the loop in Write
    // would never advance.
    m_buffer.resize((size_t)std::max(nBufSize, 128));
    m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive() {
    // An exception that left a destructor would end the program, so a failed flush is swallowed
    // here. Abort then clears the state that Close did not reach.
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    Abort();
}

// Overwrites the buffer, so it may run only when all bytes in it are consumed. An m_nBufferEnd of
// 0 afterwards means the end of the file.
void CArchive::fillBuffer() {
    m_nBufferPos = 0;
    m_nBufferEnd = m_pFile->Read(m_buffer.data(), (UINT)m_buffer.size());
}

// Returns the number of bytes delivered, which is below nMax only when the file gives no more;
// EnsureRead turns that shortfall into an exception.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
    if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (IsStoring()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    BYTE* out = (BYTE*)lpBuf;
    UINT done = 0;
    while (done < nMax) {
        if (m_nBufferPos == m_nBufferEnd) {
            // A large read goes straight to the file.
            if (nMax - done >= m_buffer.size()) {
                // Buffered bytes have gone out first, so the order holds: with a 4096-byte buffer
                // holding 100 bytes, a read of 10000 copies 100 and takes 9900 directly.
                UINT n = m_pFile->Read(out + done, nMax - done);
                done += n;
                break;
            }
            fillBuffer();
            if (m_nBufferEnd == 0) break;
        }
        size_t n = std::min<size_t>(nMax - done, m_nBufferEnd - m_nBufferPos);
        std::memcpy(out + done, m_buffer.data() + m_nBufferPos, n);
        m_nBufferPos += n;
        done += (UINT)n;
    }
    return done;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount) {
    if (Read(lpBuf, nCount) != nCount) AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (IsLoading()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
    const BYTE* in = (const BYTE*)lpBuf;
    while (nMax > 0) {
        // A full buffer is written only when more bytes arrive. With 128 bytes of buffer, a write
        // of 300 sends two blocks and leaves 44 waiting.
        if (m_nBufferPos == m_buffer.size()) {
            m_pFile->Write(m_buffer.data(), (UINT)m_nBufferPos);
            m_nBufferPos = 0;
        }
        size_t n = std::min<size_t>(nMax, m_buffer.size() - m_nBufferPos);
        std::memcpy(m_buffer.data() + m_nBufferPos, in, n);
        m_nBufferPos += n;
        in += n;
        nMax -= (UINT)n;
    }
}

void CArchive::Flush() {
    if (!m_pFile) return;
    if (IsLoading()) {
        // The file is ahead of the reader by the unread bytes. After 4096 bytes buffered and 100
        // consumed it moves back 3996, so that direct use of the file continues where the archive
        // stopped.
        if (m_nBufferEnd > m_nBufferPos) m_pFile->Seek(-(LONGLONG)(m_nBufferEnd - m_nBufferPos), CFile::current);
        m_nBufferPos = m_nBufferEnd = 0;
        return;
    }
    if (m_nBufferPos > 0) {
        size_t n = m_nBufferPos;
        // Reset before the write, so that if it throws, the Close in the destructor does not send
        // the same bytes again.
        m_nBufferPos = 0;
        m_pFile->Write(m_buffer.data(), (UINT)n);
    }
}

void CArchive::Close() {
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort() {
    m_pFile = nullptr;
    m_nBufferPos = m_nBufferEnd = 0;
}

// Writes neither a length nor a terminator; the caller supplies any line end that ReadString is to
// find.
void CArchive::WriteString(LPCSTR lpsz) {
    if (lpsz) Write(lpsz, (UINT)std::strlen(lpsz));
}

BOOL CArchive::ReadString(CString& rString) {
    std::string line;
    BYTE ch;
    // Tells an empty line from the end of the file: "ab\r\n\r\n" gives "ab" and TRUE, then "" and
    // TRUE, then "" and FALSE.
    bool any = false;
    while (Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\n') break;
        line.push_back((char)ch);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rString = CString(std::string_view(line));
    return any;
}

LPSTR CArchive::ReadString(LPSTR lpsz, UINT nMax) {
    if (!lpsz || nMax == 0) AfxThrowInvalidArgException();
    UINT n = 0;
    BYTE ch;
    bool any = false;
    // Keeps one place for the terminator. The rest of a longer line stays for the next call.
    while (n + 1 < nMax && Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\n') break;
        lpsz[n++] = (char)ch;
    }
    if (n > 0 && lpsz[n - 1] == '\r') --n;
    lpsz[n] = '\0';
    return any ? lpsz : nullptr;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
    // 0xFFFF announces the wider form, so that value itself must take it: 10 needs 2 bytes, 70000
    // needs 6 (the mark and a 32-bit count).
    if (dwCount < 0xFFFF) {
        *this << (WORD)dwCount;
        return;
    }
    *this << (WORD)0xFFFF;
    if (dwCount < 0xFFFFFFFF) {
        *this << (UINT)dwCount;
        return;
    }
    *this << (UINT)0xFFFFFFFF;
    *this << (ULONGLONG)dwCount;
}

DWORD_PTR CArchive::ReadCount() {
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF) return wCount;
    UINT dwCount;
    *this >> dwCount;
    if (dwCount != 0xFFFFFFFF) return dwCount;
    ULONGLONG qwCount;
    *this >> qwCount;
    return (DWORD_PTR)qwCount;
}

// A length of 300 is written as FF 2C 01, and 0xFFFE as FF FF FF FE FF 00 00. AfxReadStringLength
// must follow the same steps.
void AFXAPI AfxWriteStringLength(CArchive& ar, UINT_PTR nLength, BOOL bUnicode) {
    if (bUnicode) {
        ar << (BYTE)0xFF;
        ar << (WORD)0xFFFE;
    }
    if (nLength < 0xFF) {
        ar << (BYTE)nLength;
    } else if (nLength < 0xFFFE) {
        // 0xFFFE is the mark of a UTF-16 string, so a 16-bit length stops below it.
        ar << (BYTE)0xFF;
        ar << (WORD)nLength;
    } else if (nLength < 0xFFFFFFFF) {
        ar << (BYTE)0xFF;
        ar << (WORD)0xFFFF;
        ar << (UINT)nLength;
    } else {
        ar << (BYTE)0xFF;
        ar << (WORD)0xFFFF;
        ar << (UINT)0xFFFFFFFF;
        ar << (ULONGLONG)nLength;
    }
}

UINT_PTR AFXAPI AfxReadStringLength(CArchive& ar, int& nCharSize) {
    nCharSize = 1;
    BYTE bLength;
    ar >> bLength;
    if (bLength < 0xFF) return bLength;
    WORD wLength;
    ar >> wLength;
    if (wLength == 0xFFFE) {
        // The mark only sets the character size; the real length follows it and starts again from
        // the single byte. The result counts characters, not bytes.
        nCharSize = 2;
        ar >> bLength;
        if (bLength < 0xFF) return bLength;
        ar >> wLength;
    }
    if (wLength < 0xFFFF) return wLength;
    UINT dwLength;
    ar >> dwLength;
    if (dwLength < 0xFFFFFFFF) return dwLength;
    ULONGLONG qwLength;
    ar >> qwLength;
    return (UINT_PTR)qwLength;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string) {
    AfxWriteStringLength(ar, (UINT_PTR)string.GetLength(), FALSE);
    ar.Write(string.GetString(), (UINT)string.GetLength());
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CString& string) {
    int nCharSize;
    UINT_PTR nLength = AfxReadStringLength(ar, nCharSize);
    const UINT_PTR nPiece = 65536;
    std::string bytes;
    // Counts bytes: 150000 are read as 65536, 65536 and 18928. If EnsureRead throws, the caller's
    // string still has its old value, since it is assigned only after the loop.
    for (UINT_PTR nLeft = nLength * (UINT_PTR)nCharSize; nLeft > 0;) {
        size_t n = (size_t)std::min(nLeft, nPiece);
        size_t old = bytes.size();
        bytes.resize(old + n);
        ar.EnsureRead(bytes.data() + old, (UINT)n);
        nLeft -= n;
    }
    if (nCharSize == 1) {
        string = CString(std::string_view(bytes));
        return ar;
    }
    // UTF-16, little-endian, as the original's wide strings.
    std::wstring wide;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        unsigned unit = (BYTE)bytes[i] | (unsigned)(BYTE)bytes[i + 1] << 8;
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            unsigned low = (BYTE)bytes[i + 2] | (unsigned)(BYTE)bytes[i + 3] << 8;
            if (low >= 0xDC00 && low < 0xE000) {
                // Joins a surrogate pair into one code point, which needs a 32-bit wchar_t: D83D
                // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired half is passed on as
                // it stands.
                wide.push_back((wchar_t)(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
                i += 2;
                continue;
            }
        }
        wide.push_back((wchar_t)unit);
    }
    string = CString(std::string_view(vaelmor::wideToGbk(wide)));
    return ar;
}
