// CMemFile: the bytes of the file in one malloc'd block that grows in steps
// of nGrowBytes.
#include "vaelmor/afx/memfile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "winerror.h"

// Keeps a file's contents in one block of memory and serves the CFile calls from it. Read, Write
// and Seek share m_nPosition, m_nFileSize marks the end of the contents and m_nBufferSize the room
// in the block. Write and SetLength go through growTo before they touch bytes, since growing can
// move the block. m_bOwnBuffer says whether the block is the object's to free, which decides how
// release and growTo treat it.
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() { release(); }

// Leaves an empty file that owns whatever it allocates next, so the object can be written again
// after Close. A second call only finds a null pointer, which free ignores.
void CMemFile::release() {
    if (m_bOwnBuffer) std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bOwnBuffer = true;
}

// The attached bytes are the file's contents, as on the original platform;
// the caller keeps the buffer, which the file never frees.
void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
    release();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = m_nFileSize = lpBuffer ? nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_bOwnBuffer = false;
}

BYTE* CMemFile::Detach() {
    BYTE* p = m_lpBuffer;
    // Cleared before release so that release has nothing to free; the size is lost too, so a
    // caller who needs it must ask first.
    m_lpBuffer = nullptr;
    m_bOwnBuffer = true;
    release();
    return p;
}

void CMemFile::growTo(size_t nNewSize) {
    if (nNewSize <= m_nBufferSize) return;
    // A step of zero makes the buffer fixed: a request beyond its size throws.
    if (m_nGrowBytes == 0) AfxThrowMemoryException();
    // Rounds up to whole steps: with a step of 1024, a request for 1025 bytes gives 2048.
    size_t size = (nNewSize + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    BYTE* p;
    if (m_bOwnBuffer) {
        p = (BYTE*)std::realloc(m_lpBuffer, size);
    } else {
        // A caller's buffer is not ours to reallocate: copy it into one that is.
        p = (BYTE*)std::malloc(size);
        if (p && m_nFileSize) std::memcpy(p, m_lpBuffer, m_nFileSize);
    }
    // The members still describe the old block here, so the contents survive the exception.
    if (!p) AfxThrowMemoryException();
    m_lpBuffer = p;
    m_nBufferSize = size;
    m_bOwnBuffer = true;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    if (m_nPosition >= m_nFileSize || nCount == 0) return 0;
    // Reads short at the end: size 10, position 8 and a count of 5 give 2.
    size_t n = std::min<size_t>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return (UINT)n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    growTo(m_nPosition + nCount);
    // Writing past the end leaves zeros in the gap.
    if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition += nCount;
    if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    // An unknown origin becomes -1 and is refused below.
    LONGLONG base = nFrom == begin ? 0 : nFrom == current ? (LONGLONG)m_nPosition : nFrom == end ? (LONGLONG)m_nFileSize : -1;
    if (base < 0) AfxThrowInvalidArgException();
    if (base + lOff < 0) AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    // A position past the end is allowed and allocates nothing until a Write.
    m_nPosition = (size_t)(base + lOff);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    growTo((size_t)dwNewLen);
    if (dwNewLen > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, (size_t)dwNewLen - m_nFileSize);
    m_nFileSize = (size_t)dwNewLen;
    // Truncating pulls the position back to the new end but keeps the block's room.
    if (m_nPosition > m_nFileSize) m_nPosition = m_nFileSize;
}

void CMemFile::Close() { release(); }

BOOL CMemFile::GetStatus(CFileStatus& rStatus) const {
    rStatus.m_ctime = rStatus.m_mtime = rStatus.m_atime = CTime();
    rStatus.m_size = m_nFileSize;
    rStatus.m_attribute = 0;
    rStatus._m_padding = 0;
    rStatus.m_szFullName[0] = '\0';
    return TRUE;
}
