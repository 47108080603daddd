// The style files' common rules; see style_file.h.
#include "styledesk/records/style_file.h"

#include <string>

#include <windows.h>

#include "KpCommon.h"
#include "whole_file.h"

namespace {

bool readTextLines(const CString& file, CStringArray& lines) {
    CStdioFile in;
    if (!in.Open(file, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) return false;
    CString line;
    try {
        while (in.ReadString(line)) lines.Add(line);
    } catch (CException* e) {  // a folder, or a read error
        e->Delete();
        return false;
    }
    return true;
}

}  // namespace

namespace {
CString ownerTextFolder;
}

CString StyleTextFolder() {
    return ownerTextFolder.IsEmpty() ? KpCommon::GetTxtPath(vaelmor::thisModule()) : ownerTextFolder;
}

void UseStyleTextFolder(const CString& folder) { ownerTextFolder = folder; }

CString ReadProfileText(const char* section, const char* key, const char* defaultText, const char* file) {
    // The profile call cuts a long value before a character that would not
    // fit, so what it copies is whole.
    char buffer[256] = "";
    int n = (int)GetPrivateProfileStringA(section, key, defaultText, buffer, sizeof buffer, file);
    return CString(buffer, n);
}

int ListStyleNames(CStringArray& names, const CString& file) {
    names.RemoveAll();
    CStringArray lines;
    if (!readTextLines(file, lines)) return 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        if (line.IsEmpty() || line[0] == '#') continue;
        if (line[0] != '[' || line.ReverseFind(']') != line.GetLength() - 1) continue;
        line.TrimLeft('[');
        line.TrimRight(']');
        names.Add(line);
    }
    return 1;
}

int DeleteStyleSection(const CString& file, const CString& section) {
    CStringArray lines;
    if (!readTextLines(file, lines)) return 0;
    CString target = "[" + section + "]";
    std::string text;
    bool skipping = false;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        if (skipping) {
            if (line.IsEmpty() || line[0] != '[') continue;
            skipping = false;
        } else if (line == target) {
            skipping = true;
            continue;
        }
        text += line.GetString();
        text += "\r\n";
    }
    return baseutil::ReplaceWholeFile(file, text, "syl") ? 1 : 0;
}
