// The text rules of the annotation palette's readers; see PaletteTexts.h.
#include "rovadad/palette/PaletteTexts.h"

#include <string_view>

#include "vaelmor/codepage.h"

namespace {

// The separators of leader texts: the comma and the two double-byte commas.
const char kEnumerationComma[] = "、";
const char kFullWidthComma[] = "，";

// The length of the separator at p, 0 when none starts there.
size_t separatorAt(const char* p, size_t charLength) {
    if (charLength == 1) return *p == ',' ? 1 : 0;
    const std::string_view c(p, charLength);
    return c == kEnumerationComma || c == kFullWidthComma ? charLength : 0;
}

}  // namespace

bool IsElevationNumber(const CString& text) {
    int dots = 0, digits = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '.') {
            ++dots;
        } else if (c == '-') {
            // A sign stands in front: "3-2" would read as 3.
            if (i != 0) return false;
        } else if (c >= '0' && c <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    // A sign or a point alone is no number: it would be written as the
    // elevation and read as 0.
    return dots <= 1 && digits > 0;
}

CString WithDecimals(const CString& text, int decimals) {
    if (decimals <= 0) return text;
    const int dot = text.Find('.');
    CString whole = dot < 0 ? text : text.Left(dot + 1);
    CString fraction = dot < 0 ? CString() : text.Mid(dot + 1);
    fraction = fraction.Left(decimals);
    while (fraction.GetLength() < decimals) fraction += '0';
    if (whole.Find('.') < 0) whole += '.';
    return whole + fraction;
}

void SplitSectionLabel(const CString& label, CString& left, CString& right) {
    left.Empty();
    right.Empty();
    CString text = label;
    text.Trim();
    if (text.IsEmpty()) return;
    const int dash = text.Find('-');
    if (dash < 0) {
        left = right = text;
        return;
    }
    left = text.Left(dash);
    right = text.Mid(dash + 1);
}

void SplitLeaderText(CStringArray& out, const CString& text, bool pieces) {
    out.RemoveAll();
    if (text.IsEmpty()) return;
    if (!pieces) {
        out.Add(text);
        return;
    }
    const char* begin = text.GetString();
    const char* end = begin + text.GetLength();
    const char* pieceStart = begin;
    bool split = false;
    for (const char* p = begin; p < end;) {
        const size_t n = vaelmor::gbkCharLength(p, end);
        const size_t sep = separatorAt(p, n);
        if (sep && p != begin) {
            CString piece(pieceStart, (int)(p - pieceStart));
            if (!split && piece.Left(1) == ",") piece = piece.Mid(1);
            out.Add(piece);
            split = true;
            pieceStart = p + sep;
        }
        p += n;
    }
    CString rest(pieceStart, (int)(end - pieceStart));
    if (!split) {
        // No separator split the text: it is one entry, unless it is just a
        // separator of its own.
        if (separatorAt(begin, vaelmor::gbkCharLength(begin, end)) == (size_t)text.GetLength()) return;
        if (rest.Left(1) == ",") rest = rest.Mid(1);
    }
    if (!rest.IsEmpty()) out.Add(rest);
}

void SplitMultiLineText(CStringArray& out, const CString& text) {
    out.RemoveAll();
    const char* p = text.GetString();
    const char* end = p + text.GetLength();
    while (p <= end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
        const std::string_view line(p, (size_t)(lineEnd - p));
        const size_t kept = vaelmor::gbkCutLength(line, 127);
        if (kept > 0) out.Add(CString(line.data(), (int)kept));
        if (lineEnd >= end) break;
        p = lineEnd + (lineEnd + 1 < end && lineEnd[0] == '\r' && lineEnd[1] == '\n' ? 2 : 1);
    }
}
