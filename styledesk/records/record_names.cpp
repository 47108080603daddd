// The check of names that become files, sections and blocks; see
// record_names.h.
#include "styledesk/records/record_names.h"

#include <cstring>

#include <afxwin.h>
#include "suite_caption.h"
#include "vaelmor/codepage.h"

int IsSafeRecordName(const char* name) {
    if (!name) return 0;
    static const char kRefused[] = "\\/:*?\"<>|,;=`[]";
    bool previousDot = false;
    for (std::string_view character : vaelmor::GbkChars(name)) {
        const unsigned char c = (unsigned char)character[0];
        if (character.size() == 1 && (c < 0x20 || c == 0x7F || std::strchr(kRefused, c))) return 0;
        if (character == "." && previousDot) return 0;
        previousDot = character == ".";
    }
    return 1;
}

int CheckRecordName(const char* name, const char* kind) {
    if (IsSafeRecordName(name)) return 1;
    CString text;
    text.Format("%s名称\"%s\"不能含有 \\ / : * ? \" < > | , ; = ` [ ] 或 .. 等字符,请换一个名称!", kind, name);
    ::MessageBoxA(nullptr, text, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}
