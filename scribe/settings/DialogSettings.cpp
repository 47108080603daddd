// The dialogs' state in "scribe.ini"; see DialogSettings.h.
#include "scribe/settings/DialogSettings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "KpIniFileBatch.h"
#include "scribe/module/TextModule.h"
#include "crt.h"
#include "winbase.h"

namespace {

const DWORD kValueBytes = 260;

// Farther from the screen's origin than this no window of a desktop lies:
// a saved edge or size beyond it is no place the dialog was left at, and
// moving there would overflow the window's own arithmetic.
const long long kFarthestEdge = 100000;

CString captionOf(CWnd* dialog) {
    CString caption;
    dialog->GetWindowText(caption);
    return caption;
}

bool fileExists(const CString& path) {
    CFileStatus status;
    return CFile::GetStatus(path, status) != FALSE;
}

}  // namespace

CString DialogSettingsFile() {
    char module[MAX_PATH] = {};
    GetModuleFileName(TextModule().instance, module, MAX_PATH);
    char title[_MAX_FNAME] = {};
    _splitpath(module, nullptr, nullptr, title, nullptr);
    return TextModule().globals.textFolder + title + ".ini";
}

void LoadDialogRect(CWnd* dialog) {
    if (!dialog || !::IsWindow(dialog->GetSafeHwnd())) return;
    const CString section = captionOf(dialog);
    const CString file = DialogSettingsFile();
    const char* keys[4] = {"CX", "CY", "X", "Y"};
    long long values[4] = {};
    for (int i = 0; i < 4; ++i) {
        char text[kValueBytes] = {};
        GetPrivateProfileString(section, keys[i], "", text, kValueBytes, file);
        // A key that is missing or holds no number leaves the window where
        // it is; an edge at 0 is a place like any other.
        char* end = nullptr;
        errno = 0;
        values[i] = std::strtoll(text, &end, 10);
        if (end == text || errno == ERANGE) return;
    }
    const long long width = values[0], height = values[1], left = values[2], top = values[3];
    if (!IsRestorableWindowRect(left, top, left + width, top + height)) return;
    dialog->MoveWindow((int)left, (int)top, (int)width, (int)height, TRUE);
}

bool IsRestorableWindowRect(long long left, long long top, long long right, long long bottom) {
    const auto within = [](long long v) { return v >= -kFarthestEdge && v <= kFarthestEdge; };
    return within(left) && within(top) && within(right) && within(bottom) && right > left && bottom > top;
}

void SaveDialogRect(CWnd* dialog) {
    if (!dialog || !::IsWindow(dialog->GetSafeHwnd())) return;
    CRect rect;
    dialog->GetWindowRect(&rect);
    const CString section = captionOf(dialog);
    KpIniFileBatch batch(DialogSettingsFile());
    WriteDialogInt(section, "CX", rect.right - rect.left);
    WriteDialogInt(section, "CY", rect.bottom - rect.top);
    WriteDialogInt(section, "X", rect.left);
    WriteDialogInt(section, "Y", rect.top);
    batch.Commit();
}

void WriteDialogString(const char* section, const char* key, const char* value) {
    WritePrivateProfileString(section, key, value, DialogSettingsFile());
}

void WriteDialogInt(const char* section, const char* key, int value) {
    CString text;
    text.Format("%d", value);
    WriteDialogString(section, key, text);
}

CString ReadDialogString(const char* section, CString key, CString defaultValue) {
    const CString file = DialogSettingsFile();
    if (!fileExists(file)) return defaultValue;
    char text[kValueBytes] = {};
    GetPrivateProfileString(section, key, "", text, kValueBytes, file);
    return text[0] ? CString(text) : defaultValue;
}

int ReadDialogInt(const char* section, CString key, int defaultValue) {
    CString fallback;
    fallback.Format("%d", defaultValue);
    const CString text = ReadDialogString(section, key, fallback);
    if (text.IsEmpty()) return defaultValue;
    // The leading number as atoi reads it ("12abc" 12, "abc" 0), but one
    // beyond int is no value a dialog wrote: the default.
    errno = 0;
    const long long value = std::strtoll(text, nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return defaultValue;
    return (int)value;
}
