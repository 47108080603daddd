// The text tools' string functions; see StringFields.h.
#include "scribe/text/StringFields.h"

#include <string>

#include "vaelmor/codepage.h"
#include "vaelmor/whole_file.h"

int IsSameTrimmed(CString a, CString b) {
    a.Trim();
    b.Trim();
    return a == b ? 1 : 0;
}

CString TextBefore(CString text, CString separator) {
    if (text.GetLength() <= separator.GetLength() || separator.IsEmpty()) return CString();
    const int at = text.Find(separator);
    return at < 0 ? CString() : text.Left(at);
}

CString TextAfter(CString text, CString separator) {
    if (text.GetLength() <= separator.GetLength() || separator.IsEmpty()) return CString();
    const int at = text.Find(separator);
    return at < 0 ? CString() : text.Mid(at + separator.GetLength());
}

namespace {

// The separator occurs in the text as TextBefore and TextAfter find it.
bool holdsSeparator(const CString& text, const CString& separator) {
    return text.GetLength() > separator.GetLength() && !separator.IsEmpty() && text.Find(separator) >= 0;
}

}  // namespace

CString GetSeparatedField(CString text, CString separator, int index) {
    CString field;
    CString rest = text;
    for (int counter = 0; !rest.IsEmpty(); ++counter) {
        if (!holdsSeparator(rest, separator)) return rest;
        field = TextBefore(rest, separator);
        if (counter == index) return field;
        rest = TextAfter(rest, separator);
    }
    return field;
}

int CountSeparatedFields(CString text, CString separator) {
    int count = 0;
    for (CString rest = text; !rest.IsEmpty(); rest = TextAfter(rest, separator)) ++count;
    return count;
}

// One pass over the text, each line cut where its break begins: the lines
// that GetSeparatedField gives for every index CountSeparatedFields counts,
// without scanning the text again from its start for each of them (the
// placement's preview splits the text window's lines at every drag
// sample). A line break's bytes are never a double-byte character's trail
// byte, so a plain search finds only whole breaks.
void SplitTextLines(CString text, CStringArray& lines) {
    lines.RemoveAll();
    const std::string_view all((LPCSTR)text, (size_t)text.GetLength());
    const std::string_view brk("\r\n");
    size_t at = 0;
    while (at < all.size()) {
        const std::string_view rest = all.substr(at);
        // A rest no longer than the break holds no further line end: it is
        // the last line, or, when it is the break itself, an empty one.
        const size_t found = rest.size() > brk.size() ? rest.find(brk) : (rest == brk ? 0 : std::string_view::npos);
        if (found == std::string_view::npos) {
            lines.Add(CString(rest.data(), (int)rest.size()));
            break;
        }
        lines.Add(CString(rest.data(), (int)found));
        at += found + brk.size();
    }
}

CString ReplaceAll(CString text, CString pattern, CString replacement) {
    if (pattern.IsEmpty() || text.IsEmpty()) return text;
    const char* p = text;
    const char* end = p + text.GetLength();
    const std::string_view wanted((LPCSTR)pattern, (size_t)pattern.GetLength());
    std::string out;
    for (const char* q = p; q < end;) {
        if ((size_t)(end - q) >= wanted.size() && std::string_view(q, wanted.size()) == wanted) {
            out.append((LPCSTR)replacement, (size_t)replacement.GetLength());
            q += wanted.size();
            continue;
        }
        const size_t step = vaelmor::gbkCharLength(q, end);
        out.append(q, step);
        q += step;
    }
    return CString(out.c_str(), (int)out.size());
}

CString FormatNumber(double value) {
    CString written;
    written.Format("%f", value);
    const int dot = written.Find('.');
    if (dot < 0) return written;
    CString integer = written.Left(dot);
    CString fraction = written.Mid(dot + 1);
    integer.TrimLeft('0');
    fraction.TrimRight('0');
    if (integer.IsEmpty()) integer = "0";
    if (IsSameTrimmed(" ", fraction)) return integer;
    return integer + "." + fraction;
}

namespace {

int isNumberText(CString text, bool allowPoint) {
    text.Trim();
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') continue;
        if ((c == '+' || c == '-') && i == 0) continue;
        if (c == '.' && allowPoint) continue;
        return 0;
    }
    return 1;
}

}  // namespace

int IsIntegerText(CString text) { return isNumberText(text, false); }

int IsRealText(CString text) { return isNumberText(text, true); }

namespace scribe {

int WriteTextLines(CStringArray& lines, CString path) {
    if (path.IsEmpty()) return 0;
    std::string bytes;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        bytes.append((LPCSTR)lines[i], (size_t)lines[i].GetLength());
        bytes += "\r\n";
    }
    if (lines.GetSize() == 0) bytes = "\r\n";
    return vaelmor::replaceWholeFile((LPCSTR)path, bytes) ? 1 : 0;
}

int ReadTextLines(CStringArray& lines, CString path) {
    if (path.IsEmpty()) return 0;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return 0;
    std::string bytes;
    try {
        bytes.resize((size_t)file.GetLength());
        if (!bytes.empty()) bytes.resize(file.Read(bytes.data(), (UINT)bytes.size()));
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
    lines.RemoveAll();
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.Add(CString(bytes.data() + start, (int)(stop - start)));
        start = end + 1;
    }
    return 1;
}

}  // namespace scribe
