// AccessCommonRegValue: the suite's registry values.
#include "AccessCommonRegValue.h"

#include <cstdlib>
#include <cstring>

#include "winerror.h"
#include "winreg.h"
#include "winuser.h"

namespace {

// Values are read into this many bytes, terminating zero included.
const DWORD kValueBufferBytes = 254;

LONG writeText(HKEY key, const CString& valueName, const CString& text) {
    return RegSetValueEx(key, valueName, 0, REG_SZ, (const BYTE*)text.GetString(), (DWORD)text.GetLength() + 1);
}

// Copies the text into a caller's buffer of the given size, cut before the
// first character that would not fit.
void copyWhole(char* buffer, int size, const char* text) {
    if (size <= 0) return;
    const char* end = text;
    while (*end) {
        const char* next = CharNext(end);
        if (next - text > size - 1) break;
        end = next;
    }
    memcpy(buffer, text, (size_t)(end - text));
    buffer[end - text] = '\0';
}

}  // namespace

int AccessCommonRegValue(int write, CString subKey, CString valueName, CString defaultText, char* text,
                         int* integer, double* real, int textSize) {
    CString keyName = "Software\\Vaelmor\\Common";
    if (!subKey.IsEmpty()) keyName += "\\" + subKey;
    HKEY key = nullptr;
    DWORD disposition = 0;
    LONG result = RegCreateKeyEx(HKEY_CURRENT_USER, keyName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                 nullptr, &key, &disposition);
    if (result != ERROR_SUCCESS) return (int)result;

    if (write) {
        CString value;
        if (text) value = text;
        else if (integer) value.Format("%d", *integer);
        else if (real) value.Format("%f", *real);
        else value = defaultText;
        result = writeText(key, valueName, value);
        RegCloseKey(key);
        return (int)result;
    }

    char buffer[kValueBufferBytes] = "";
    DWORD type = 0, size = kValueBufferBytes;
    result = RegQueryValueEx(key, valueName, nullptr, &type, (BYTE*)buffer, &size);
    if (result != ERROR_SUCCESS || buffer[0] == '\0') {
        // The default may be longer than the buffer: the registry gets it
        // whole, the caller what fits.
        copyWhole(buffer, (int)kValueBufferBytes, defaultText);
        result = writeText(key, valueName, defaultText);
        if (result != ERROR_SUCCESS) {
            RegCloseKey(key);
            return (int)result;
        }
    }
    buffer[kValueBufferBytes - 1] = '\0';

    int status = 0;
    if (text) copyWhole(text, textSize, buffer);
    else if (integer) *integer = atoi(buffer);
    else if (real) *real = atof(buffer);
    else status = 1;
    RegCloseKey(key);
    return status;
}
