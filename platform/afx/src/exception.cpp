// The MFC exceptions: their messages in the system's words, the mapping
// from errno and Win32 error codes to file-exception causes, and the
// AfxThrow functions.
#include "vaelmor/afx/exception.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "vaelmor/codepage.h"
#include "winerror.h"

namespace {

AfxMessageBoxHandler messageBoxHandler = nullptr;

// Copies text into the buffer, cut before a character that does not fit.
BOOL copyMessage(const CString& text, LPSTR buffer, UINT size) {
    if (!buffer || size == 0) return FALSE;
    vaelmor::gbkCopyCut(buffer, size, std::string_view(text.GetString(), (size_t)text.GetLength()));
    return TRUE;
}

// "%1" in the message stands for the file name.
CString withFileName(LPCSTR message, const CString& fileName) {
    CString text(message);
    text.Replace("%1", fileName.IsEmpty() ? "未命名文件" : fileName.GetString());
    return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

CException::~CException() = default;

void CException::Delete() {
    if (m_bAutoDelete > 0) delete this;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext) *pnHelpContext = 0;
    if (lpszError && nMaxError > 0) *lpszError = '\0';
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID) {
    char message[512];
    if (GetErrorMessage(message, sizeof message)) return AfxShowMessageText(message, nType);
    CString text;
    if (nMessageID == 0 || !text.LoadString(nMessageID)) text = "没有可用的错误信息。";
    return AfxShowMessageText(text, nType);
}

BOOL CSimpleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext) *pnHelpContext = 0;
    return copyMessage(DefaultMessage(), lpszError, nMaxError);
}

LPCSTR CMemoryException::DefaultMessage() const { return "内存不足。"; }
LPCSTR CNotSupportedException::DefaultMessage() const { return "不支持这项操作。"; }
LPCSTR CInvalidArgException::DefaultMessage() const { return "参数无效。"; }

CFileException::CFileException(int cause, LONG lOsError, LPCSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

int PASCAL CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIRECTORY:
    case ERROR_CANNOT_MAKE: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_NOT_READY:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE: return hardIO;
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

LONG PASCAL CFileException::ErrnoToOsError(int nErrno) {
    switch (nErrno) {
    case 0: return NO_ERROR;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EIO: return ERROR_GEN_FAILURE;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_GEN_FAILURE;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName) {
    if (lOsError != 0) AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void PASCAL CFileException::ThrowErrno(int nErrno, LPCSTR lpszFileName) {
    LONG os = ErrnoToOsError(nErrno);
    AfxThrowFileException(OsErrorToException(os), os, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    static const char* const messages[] = {
        "访问 %1 时没有发生错误。",
        "访问 %1 时发生了未知的错误。",
        "找不到 %1。",
        "%1 的路径不正确。",
        "打开的文件太多，不能打开 %1。",
        "拒绝访问 %1。",
        "访问 %1 时所用的文件句柄无效。",
        "不能删除当前文件夹 %1。",
        "文件夹已满，不能创建 %1。",
        "在 %1 中定位失败。",
        "访问 %1 时发生了硬件输入输出错误。",
        "访问 %1 时发生了共享冲突。",
        "访问 %1 时发生了锁定冲突。",
        "写入 %1 时磁盘已满。",
        "读取 %1 时越过了文件末尾。",
    };
    if (pnHelpContext) *pnHelpContext = 0;
    int cause = (m_cause >= 0 && m_cause <= endOfFile) ? m_cause : genericException;
    return copyMessage(withFileName(messages[cause], m_strFileName), lpszError, nMaxError);
}

CArchiveException::CArchiveException(int cause, LPCSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

BOOL CArchiveException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    static const char* const messages[] = {
        "读写 %1 时没有发生错误。",
        "读写 %1 时发生了未知的错误。",
        "不能写入只读的 %1。",
        "读取 %1 时越过了文件末尾。",
        "不能读取只写的 %1。",
        "%1 的格式不正确。",
        "%1 中有意外的对象。",
        "%1 中有版本不对的对象。",
        "%1 的缓冲区已满。",
    };
    if (pnHelpContext) *pnHelpContext = 0;
    int cause = (m_cause >= 0 && m_cause <= bufferFull) ? m_cause : genericException;
    return copyMessage(withFileName(messages[cause], m_strFileName), lpszError, nMaxError);
}

void AFXAPI AfxThrowMemoryException() { throw new CMemoryException; }
void AFXAPI AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AFXAPI AfxThrowInvalidArgException() { throw new CInvalidArgException; }

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName) {
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AFXAPI AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName) {
    throw new CArchiveException(cause, lpszArchiveName);
}

void AfxSetMessageBoxHandler(AfxMessageBoxHandler handler) { messageBoxHandler = handler; }

int AfxShowMessageText(LPCSTR lpszText, UINT nType) {
    if (messageBoxHandler) return messageBoxHandler(lpszText, nType);
    std::fprintf(stderr, "%s\n", vaelmor::gbkToUtf8(lpszText ? lpszText : "").c_str());
    return 1;
}
