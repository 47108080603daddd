// CFile: binary files by Windows path. Every path goes through
// vaelmor::resolveWindowsPath, so drive letters, backslashes, GBK names,
// letter case and the stored formats (.dwg as .dxf, ...) are handled as
// everywhere else in the platform. Open returns FALSE and fills the
// CFileException it is given; the other members throw a CFileException*.
// The share modes are accepted and not enforced. Included through afx.h.
#pragma once

#include "cstringt.h"
#include "vaelmor/afx/exception.h"
#include "vaelmor/afx/object.h"
#include "vaelmor/afx/time.h"

struct CFileStatus {
    CTime m_ctime;          // creation (here: the last status change)
    CTime m_mtime;          // last modification
    CTime m_atime;          // last access
    ULONGLONG m_size;       // bytes
    BYTE m_attribute;       // CFile::Attribute bits
    BYTE _m_padding;
    char m_szFullName[MAX_PATH];  // the absolute Windows path
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        osNoBuffer = 0x10000,
        osWriteThrough = 0x20000,
        osRandomAccess = 0x40000,
        osSequentialScan = 0x80000,
    };
    enum Attribute { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08, directory = 0x10, archive = 0x20 };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    static const HANDLE hFileNull;

    CFile();
    // Opens the file or throws the CFileException* of the failure.
    CFile(LPCSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;

    // modeCreate empties an existing file unless modeNoTruncate is given;
    // without modeCreate the file must exist.
    virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual void Close();
    // Closes without throwing, whatever the state.
    virtual void Abort();
    virtual void Flush();

    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);

    // The path as given to Open, its last component, and that without extension.
    virtual CString GetFilePath() const { return m_strFileName; }
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual void SetFilePath(LPCSTR lpszNewName) { m_strFileName = lpszNewName; }
    virtual BOOL GetStatus(CFileStatus& rStatus) const;

    // Rename keeps an existing target (as MoveFile), Remove refuses an
    // empty, relative or root path; both throw a CFileException* on failure.
    static void PASCAL Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);
    static void PASCAL Remove(LPCSTR lpszFileName);
    // FALSE when there is no such file or folder.
    static BOOL PASCAL GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus);

    operator HANDLE() const { return m_hFile; }

    HANDLE m_hFile;  // hFileNull when closed; not a handle of the Win32 calls

protected:
    int fd() const { return m_fd; }
    [[noreturn]] void throwErrno(int nErrno) const;

    BOOL m_bCloseOnDelete = FALSE;
    CString m_strFileName;
    int m_fd = -1;
    UINT m_nOpenFlags = 0;
};
