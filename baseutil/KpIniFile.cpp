// KpIniFile: keys through the profile functions; section deletion and the
// section list read the file themselves, line by line as text mode reads it
// (a CR before the LF belongs to the line break).
//
// A section is deleted by writing the file without it to a private
// temporary file in the ini's own folder and renaming that over the ini, so
// that a failure at any step leaves the old file whole and no temporary
// file behind (the suite once went through a fixed "c:\tempini.txt" and
// removed the ini before the rename). While a batch of the file is open
// (KpIniFileBatch), both work on the batch's copy instead of the disk.
#include "KpIniFile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <afxwin.h>
#include <windows.h>

#include "char_walk.h"
#include "suite_caption.h"
#include "vaelmor/codepage.h"
#include "vaelmor/profile_update.h"
#include "whole_file.h"

namespace {

const int kReadBufferSize = 2048;

bool readBytes(const CString& file, std::string& bytes) {
    bool exists = false;
    if (vaelmor::pendingProfileText(file, bytes, exists)) return exists;
    CFile in;
    if (!in.Open(file, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return false;
    char chunk[8192];
    try {
        for (;;) {
            UINT n = in.Read(chunk, sizeof chunk);
            if (n == 0) break;
            bytes.append(chunk, n);
        }
    } catch (CException* e) {  // a folder, or a read error: nothing to go on
        e->Delete();
        in.Abort();
        return false;
    }
    in.Abort();  // read only: closing can lose nothing
    return true;
}

// The file's lines as text mode gives them: split at LF, a CR before the
// LF dropped; a last line without LF still counts.
bool readLines(const CString& file, std::vector<CString>& lines) {
    std::string bytes;
    if (!readBytes(file, bytes)) return false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        size_t next = end == std::string::npos ? bytes.size() : end + 1;
        size_t stop = end == std::string::npos ? bytes.size() : end;
        if (end != std::string::npos && stop > start && bytes[stop - 1] == '\r') --stop;
        lines.emplace_back(bytes.data() + start, (int)(stop - start));
        start = next;
    }
    return true;
}

bool startsWithBytes(const CString& text, const CString& head) {
    return text.GetLength() >= head.GetLength() &&
           std::memcmp((const char*)text, (const char*)head, head.GetLength()) == 0;
}

}  // namespace

CString KpIniFile::ReadKey(CString section, CString key, CString defaultText, CString file) {
    char buffer[kReadBufferSize];
    // A default too long for the buffer is cut, as the value would be, and
    // like it between two characters.
    CString def = defaultText.GetLength() < kReadBufferSize
                      ? defaultText
                      : defaultText.Left((int)vaelmor::gbkCutLength(defaultText.str(), kReadBufferSize - 1));
    std::strcpy(buffer, def);
    GetPrivateProfileStringA(section, key, def, buffer, kReadBufferSize, file);
    return CString(buffer);
}

int KpIniFile::ReadKey(CString section, CString key, int defaultValue, CString file) {
    return (int)GetPrivateProfileIntA(section, key, defaultValue, file);
}

long KpIniFile::ReadKey(CString section, CString key, long defaultValue, CString file) {
    return ReadKey(section, key, (int)defaultValue, file);
}

double KpIniFile::ReadKey(CString section, CString key, double defaultValue, CString file) {
    CString def;
    def.Format("%f", defaultValue);
    return std::atof(ReadKey(section, key, def, file));
}

namespace {

// The integer of a profile value by the profile functions' rule, in a
// range wide enough to tell any value an int holds from one it does not
// (a text without digits is 0, as the profile rule reads it).
long long profileInteger(const char* text) {
    const char* p = text;
    while (*p && (unsigned char)*p <= ' ') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    unsigned base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) base = 16, p += 2;
    else if (p[0] == '0' && (p[1] == 'o' || p[1] == 'O')) base = 8, p += 2;
    else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) base = 2, p += 2;
    const unsigned long long huge = 1ULL << 62;
    unsigned long long magnitude = 0;
    for (;; ++p) {
        unsigned digit;
        const char c = *p;
        if (c >= '0' && c <= '9') digit = (unsigned)(c - '0');
        else if (c >= 'a' && c <= 'f') digit = (unsigned)(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = (unsigned)(c - 'A' + 10);
        else break;
        if (digit >= base) break;
        magnitude = magnitude * base + digit;
        if (magnitude > huge) magnitude = huge;  // beyond any int: stays beyond
    }
    return negative ? -(long long)magnitude : (long long)magnitude;
}

CString numberText(double value) {
    CString text;
    text.Format("%g", value);
    return text;
}

}  // namespace

void KpIniFile::ReportBadValue(CString file, CString section, CString key, CString value, CString range,
                               CString taken) {
    static std::set<std::string> said;
    if (said.size() > 4096) said.clear();  // a file read in a loop, a fuzzer: said again rather than kept
    const std::string which = file.str() + '\n' + section.str() + '\n' + key.str() + '\n' + value.str();
    if (!said.insert(which).second) return;
    CString message;
    message.Format("文件%s有误!\n[%s]中%s=%s不在%s之间,按%s读取.", (const char*)file, (const char*)section,
                   (const char*)key, (const char*)value, (const char*)range, (const char*)taken);
    ::MessageBoxA(nullptr, message, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
}

double KpIniFile::RealOf(CString text) {
    text.Trim();
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return NAN;
    return std::atof(text);
}

long KpIniFile::ReadKeyInRange(CString section, CString key, long defaultValue, long least, long most, CString file) {
    const CString text = ReadKey(section, key, CString(), file);
    if (text.IsEmpty()) return defaultValue;
    const long long value = profileInteger(text);
    if (value >= least && value <= most) return (long)value;
    CString range, taken;
    range.Format("%ld～%ld", least, most);
    taken.Format("%ld", defaultValue);
    ReportBadValue(file, section, key, text, range, taken);
    return defaultValue;
}

double KpIniFile::ReadKeyInRange(CString section, CString key, double defaultValue, double least, double most,
                                 CString file) {
    const CString text = ReadKey(section, key, CString(), file);
    if (text.IsEmpty()) return defaultValue;
    const double value = RealOf(text);
    if (value >= least && value <= most) return value;  // never a NaN
    ReportBadValue(file, section, key, text, numberText(least) + "～" + numberText(most), numberText(defaultValue));
    return defaultValue;
}

int KpIniFile::WriteKey(CString section, CString key, CString value, CString file) {
    return WritePrivateProfileStringA(section, key, value, file) ? 1 : 0;
}

int KpIniFile::WriteKey(CString section, CString key, int value, CString file) {
    CString text;
    text.Format("%d", value);
    return WriteKey(section, key, text, file);
}

int KpIniFile::WriteKey(CString section, CString key, long value, CString file) {
    CString text;
    text.Format("%ld", value);
    return WriteKey(section, key, text, file);
}

int KpIniFile::WriteKey(CString section, CString key, double value, CString file) {
    CString text;
    text.Format("%f", value);
    return WriteKey(section, key, text, file);
}

int KpIniFile::DeleteSeg(CString file, CString section) {
    std::vector<CString> lines;
    if (!readLines(file, lines)) return 0;

    const CString head = "[" + section + "]";
    std::string out;
    auto writeLine = [&out](const CString& line) {
        out.append((const char*)line, line.GetLength());
        out.append("\r\n");
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].IsEmpty()) {
            writeLine(lines[i]);
            continue;
        }
        CString trimmed = lines[i];
        trimmed.Trim();
        if (!startsWithBytes(trimmed, head)) {
            writeLine(trimmed);
            continue;
        }
        // Inside the section: drop lines up to the next one that starts
        // with "[" in its first byte, which is kept exactly as it stands.
        while (++i < lines.size()) {
            if (!lines[i].IsEmpty() && lines[i][0] == '[') {
                writeLine(lines[i]);
                break;
            }
        }
    }
    if (vaelmor::replacePendingProfileText(file, out)) return 1;
    return baseutil::ReplaceWholeFile(file, out, "ini") ? 1 : 0;
}

int KpIniFile::GetAllSeg(CStringArray& sections, CString file) {
    sections.RemoveAll();
    std::vector<CString> lines;
    if (!readLines(file, lines)) return 0;
    for (CString line : lines) {
        line.Trim();
        const int len = line.GetLength();
        if (len < 3 || line[0] != '[') continue;
        // The closing bracket must be a character of its own, not the second
        // byte of a double-byte character.
        if (baseutil::lastCharStart(line, len) != len - 1 || line[len - 1] != ']') continue;
        sections.Add(line.Mid(1, len - 2));
    }
    return 1;
}
