// KpIniFileBatch over the platform's update of a settings file
// (BeginUpdatePrivateProfile), which KpIniFile's key calls reach through
// the profile functions and its section calls through the update's text.
#include "KpIniFileBatch.h"

#include <windows.h>

KpIniFileBatch::KpIniFileBatch(CString file) : file_(file) { update_ = BeginUpdatePrivateProfileA(file_); }

KpIniFileBatch::~KpIniFileBatch() { Abandon(); }

int KpIniFileBatch::Commit() {
    if (!update_) return 0;
    HANDLE update = update_;
    update_ = nullptr;
    if (EndUpdatePrivateProfileA(update, FALSE)) return 1;
    error_ = GetLastError();
    return 0;
}

void KpIniFileBatch::Abandon() {
    if (!update_) return;
    EndUpdatePrivateProfileA(update_, TRUE);
    update_ = nullptr;
}

CString KpIniFileBatch::FailureReason() const {
    switch (error_) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "磁盘已满";
    case ERROR_FILE_TOO_LARGE: return "文件超过了允许的大小";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return "文件只读或没有写入权限";
    case ERROR_PATH_NOT_FOUND: return "文件夹不存在";
    case ERROR_CANCELLED: return "保存已取消";
    default: return "文件不能写入";
    }
}
