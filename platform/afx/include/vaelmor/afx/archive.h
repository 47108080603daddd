// CArchive: the binary serialisation stream of MFC over a CFile, in the
// original's byte layout (little-endian, as written on Windows), so that
// files written by the original read here and the other way round.
//
//  - a CString is its length, then its bytes: one byte below 255; else 0xFF
//    and a 16-bit length below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit
//    length (0xFFFE after 0xFF marks a UTF-16 string, which is read and
//    converted to GBK);
//  - a count (WriteCount, ReadCount) is 16 bits below 0xFFFF, else 0xFFFF
//    and 32 bits;
//  - int, LONG, UINT and DWORD are 4 bytes; LONGLONG (which a long is on
//    this platform) and long long are 8.
//
// Reading past the end throws CArchiveException (endOfFile). Objects
// written by pointer (ar << pObject) are not supported. Included through
// afx.h.
#pragma once

#include <vector>

#include "cstringt.h"
#include "vaelmor/afx/object.h"
#include "wintypes.h"

class CFile;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_nBufferPos == m_nBufferEnd; }
    CFile* GetFile() const { return m_pFile; }

    // Read returns what it could read, fewer bytes at the end of the file;
    // EnsureRead throws CArchiveException (endOfFile) instead.
    UINT Read(void* lpBuf, UINT nMax);
    void EnsureRead(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: seeks the file back
    // to what has been read.
    void Flush();
    void Close();
    // Lets go of the file without writing the buffer.
    void Abort();

    // A line of text: WriteString writes the bytes as they are; ReadString
    // reads to the next line feed and drops the line end (CR LF or LF).
    void WriteString(LPCSTR lpsz);
    BOOL ReadString(CString& rString);
    LPSTR ReadString(LPSTR lpsz, UINT nMax);

    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    CArchive& operator<<(bool b) { return put<BYTE>(b ? 1 : 0); }
    CArchive& operator<<(char ch) { return put<BYTE>((BYTE)ch); }
    CArchive& operator<<(BYTE by) { return put<BYTE>(by); }
    CArchive& operator<<(short w) { return put<WORD>((WORD)w); }
    CArchive& operator<<(WORD w) { return put<WORD>(w); }
    CArchive& operator<<(int i) { return put<DWORD>((DWORD)i); }
    CArchive& operator<<(UINT u) { return put<DWORD>(u); }
    CArchive& operator<<(LONGLONG dwdw) { return put<ULONGLONG>((ULONGLONG)dwdw); }
    CArchive& operator<<(ULONGLONG dwdw) { return put<ULONGLONG>(dwdw); }
    CArchive& operator<<(long long dwdw) { return put<ULONGLONG>((ULONGLONG)dwdw); }
    CArchive& operator<<(unsigned long long dwdw) { return put<ULONGLONG>((ULONGLONG)dwdw); }
    CArchive& operator<<(float f) { return put<float>(f); }
    CArchive& operator<<(double d) { return put<double>(d); }

    CArchive& operator>>(bool& b) { b = get<BYTE>() != 0; return *this; }
    CArchive& operator>>(char& ch) { ch = (char)get<BYTE>(); return *this; }
    CArchive& operator>>(BYTE& by) { by = get<BYTE>(); return *this; }
    CArchive& operator>>(short& w) { w = (short)get<WORD>(); return *this; }
    CArchive& operator>>(WORD& w) { w = get<WORD>(); return *this; }
    CArchive& operator>>(int& i) { i = (int)get<DWORD>(); return *this; }
    CArchive& operator>>(UINT& u) { u = get<DWORD>(); return *this; }
    CArchive& operator>>(LONGLONG& dwdw) { dwdw = (LONGLONG)get<ULONGLONG>(); return *this; }
    CArchive& operator>>(ULONGLONG& dwdw) { dwdw = get<ULONGLONG>(); return *this; }
    CArchive& operator>>(long long& dwdw) { dwdw = (long long)get<ULONGLONG>(); return *this; }
    CArchive& operator>>(unsigned long long& dwdw) { dwdw = get<ULONGLONG>(); return *this; }
    CArchive& operator>>(float& f) { f = get<float>(); return *this; }
    CArchive& operator>>(double& d) { d = get<double>(); return *this; }

    CString m_strFileName;  // for the messages of the exceptions

private:
    template <class T>
    CArchive& put(T value) {
        Write(&value, sizeof value);
        return *this;
    }
    template <class T>
    T get() {
        T value;
        EnsureRead(&value, sizeof value);
        return value;
    }
    void fillBuffer();

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    size_t m_nBufferPos = 0;  // next byte to read, or the number of bytes waiting to be written
    size_t m_nBufferEnd = 0;  // loading: the end of the bytes read ahead
};

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string);
CArchive& AFXAPI operator>>(CArchive& ar, CString& string);
// The length prefix of a string, as the original wrote and read it.
void AFXAPI AfxWriteStringLength(CArchive& ar, UINT_PTR nLength, BOOL bUnicode);
UINT_PTR AFXAPI AfxReadStringLength(CArchive& ar, int& nCharSize);
