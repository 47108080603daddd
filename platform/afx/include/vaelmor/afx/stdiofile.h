// CStdioFile: a buffered file of lines. In text mode (the default) a CR LF
// pair reads as a line feed and a line feed is written as CR LF, as on
// Windows; typeBinary leaves the bytes alone. Included through afx.h.
#pragma once

#include <cstdio>

#include "vaelmor/afx/file.h"

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    // Works on a stream opened elsewhere, which Close leaves open.
    explicit CStdioFile(FILE* pOpenStream);
    CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    void Close() override;
    void Abort() override;
    void Flush() override;

    // The next line without its line end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);
    // As fgets: at most nMax - 1 bytes, the line feed kept; null at the end.
    virtual LPSTR ReadString(LPSTR lpsz, UINT nMax);
    virtual void WriteString(LPCSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;

    FILE* m_pStream = nullptr;

private:
    bool textMode() const { return !(m_nOpenFlags & typeBinary); }
    int getChar();
    void checkStream() const;
    bool m_bOwnStream = false;
};
