// The dialogs' state in "scribe.ini"; see DialogSettings.h.
#include "scribe/settings/DialogSettings.h"

#include <cstdlib>

#include "scribe/module/TextModule.h"
#include "crt.h"
#include "winbase.h"

namespace {

const DWORD kValueBytes = 260;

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
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        char text[kValueBytes] = {};
        GetPrivateProfileString(section, keys[i], "", text, kValueBytes, file);
        // A key that is missing or holds no number leaves the window where
        // it is; an edge at 0 is a place like any other.
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (end == text) return;
        values[i] = (int)value;
    }
    if (values[0] <= 0 || values[1] <= 0) return;
    dialog->MoveWindow(values[2], values[3], values[0], values[1], TRUE);
}

void SaveDialogRect(CWnd* dialog) {
    if (!dialog || !::IsWindow(dialog->GetSafeHwnd())) return;
    CRect rect;
    dialog->GetWindowRect(&rect);
    const CString section = captionOf(dialog);
    WriteDialogInt(section, "CX", rect.right - rect.left);
    WriteDialogInt(section, "CY", rect.bottom - rect.top);
    WriteDialogInt(section, "X", rect.left);
    WriteDialogInt(section, "Y", rect.top);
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
    return text.IsEmpty() ? defaultValue : std::atoi(text);
}
