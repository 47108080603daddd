// CMemFile: a file in memory, for archives kept in a buffer (a byte value
// of the registry, a clipboard block). The buffer grows by nGrowBytes; a
// buffer attached with nGrowBytes 0 has a fixed size, and writing past it
// throws CMemoryException. Memory the file allocates comes from malloc, so
// that what Detach returns is released with free. Included through afx.h.
#pragma once

#include "vaelmor/afx/file.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    BYTE* Detach();

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }
    BOOL GetStatus(CFileStatus& rStatus) const override;

private:
    void growTo(size_t nNewSize);
    void release();

    BYTE* m_lpBuffer = nullptr;
    size_t m_nBufferSize = 0;  // bytes of the buffer
    size_t m_nFileSize = 0;    // bytes of the file
    size_t m_nPosition = 0;
    UINT m_nGrowBytes;
    bool m_bOwnBuffer = true;  // false for a buffer attached that may not grow
};
