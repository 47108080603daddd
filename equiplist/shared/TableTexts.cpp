// The small text and list operations; see TableTexts.h.
#include "equiplist_shared/TableTexts.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "vaelmor/codepage.h"

namespace {

// Empty pairs, tried in this order.
const char* const kBracketPairs[] = {"()", "[]", "{}", "<>", "（）", "［］", "｛｝", "＜＞"};
// Separators that may end a cell text, tried in this order.
const char* const kEndSeparators[] = {"+", "-", "_", ",", ":", ";", "＋", "－", "＿", "，", "：", "；"};

std::string_view bytesOf(const CString& text) { return std::string_view(text.GetString(), (size_t)text.GetLength()); }

// Byte position of the last character, -1 for an empty text.
int lastCharStart(const CString& text) {
    const size_t at = vaelmor::gbkLastCharStart(bytesOf(text));
    return at == std::string_view::npos ? -1 : (int)at;
}

int charCount(const CString& text) {
    int count = 0;
    const char* p = text.GetString();
    const char* end = p + text.GetLength();
    for (; p < end; p += vaelmor::gbkCharLength(p, end)) ++count;
    return count;
}

bool isDigitChar(const CString& character) {
    if (character.GetLength() == 1) return character[0] >= '0' && character[0] <= '9';
    // The full-width digits ０ to ９ are A3 B0 to A3 B9.
    return character.GetLength() == 2 && (BYTE)character[0] == 0xA3 && (BYTE)character[1] >= 0xB0 &&
           (BYTE)character[1] <= 0xB9;
}

}  // namespace

int SortStrArrByLength(CStringArray& items, int shortestFirst) {
    CStringArray sorted;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const int length = items[i].GetLength();
        INT_PTR at = 0;
        while (at < sorted.GetSize()) {
            const int other = sorted[at].GetLength();
            if (shortestFirst ? other >= length : other <= length) break;
            ++at;
        }
        sorted.InsertAt(at, items[i]);
    }
    items.RemoveAll();
    items.Append(sorted);
    return (int)items.GetSize();
}

void AddStrNoRepeat(CStringArray& items, CString text) {
    CString wanted = text;
    wanted.Trim();
    wanted.MakeUpper();
    if (wanted.IsEmpty()) return;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        CString item = items[i];
        item.Trim();
        item.MakeUpper();
        if (item == wanted) return;
    }
    items.Add(text);
}

CString RemoveEmptyBrackets(CString text) {
    for (;;) {
        bool removed = false;
        for (const char* pair : kBracketPairs) {
            const int at = text.Find(pair);
            if (at < 0) continue;
            text.Delete(at, (int)std::strlen(pair));
            removed = true;
            break;
        }
        if (!removed) return text;
    }
}

CString TrimEndSeparators(CString text) {
    for (;;) {
        const int last = lastCharStart(text);
        if (last < 0) return text;
        const CString tail = text.Mid(last);
        bool separator = false;
        for (const char* s : kEndSeparators) separator = separator || tail == s;
        if (!separator) return text;
        text = text.Left(last);
    }
}

int IsNumberStr(CString text, double* value) {
    text.Trim();
    CString copy = text;
    copy.MakeUpper();
    if (copy.Left(1) != "+" && copy.Left(1) != "-") copy = "+" + copy;
    // The states of a signed decimal with an optional signed exponent:
    // 0 start, 1 integer digits, 2 a point, 3 fraction digits, 4 an "E",
    // 5 the exponent's sign, 6 exponent digits.
    int state = 0;
    bool ok = false;
    for (int i = 0; i < copy.GetLength(); ++i) {
        const char c = copy[i];
        const bool digit = c >= '0' && c <= '9';
        const bool sign = c == '+' || c == '-';
        if (state == 0 && sign) state = 1, ok = false;
        else if (state == 1 && digit) ok = true;
        else if (state == 1 && c == '.') state = 2, ok = true;
        else if (state == 1 && c == 'E') state = 4, ok = false;
        else if (state == 2 && digit) state = 3, ok = true;
        else if (state == 3 && digit) ok = true;
        else if (state == 3 && c == 'E') state = 4, ok = false;
        else if (state == 4 && sign) state = 5, ok = false;
        else if ((state == 5 || state == 6) && digit) state = 6, ok = true;
        else return 0;
    }
    if (ok && value) *value = std::atof(text.GetString());
    return ok ? 1 : 0;
}

int SplitTextByLang(CStringArray& runs, CStringArray& kinds, CString text) {
    runs.RemoveAll();
    kinds.RemoveAll();
    if (text.IsEmpty()) {
        runs.Add(CString());
        kinds.Add(CString());
        return 1;
    }
    // By whole characters: a double-byte character is Chinese even when
    // its second byte is below 0x80 (the "@" of 丂), so it is never cut; a
    // lone byte of 0x80 or above (the euro sign 80) is Chinese as well.
    const char* begin = text.GetString();
    const char* end = begin + text.GetLength();
    CString run, kind;
    for (const char* p = begin; p < end;) {
        const size_t n = vaelmor::gbkCharLength(p, end);
        const CString charKind = (n == 2 || (BYTE)*p >= 0x80) ? "C" : "E";
        if (!run.IsEmpty() && charKind != kind) {
            runs.Add(run);
            kinds.Add(kind);
            run.Empty();
        }
        kind = charKind;
        run += CString(p, (int)n);
        p += n;
    }
    runs.Add(run);
    kinds.Add(kind);
    return (int)runs.GetSize();
}

int IsChineseRun(CString kind) { return kind == "C" ? 1 : 0; }

CString StripTrailingDigits(CString name, int keep) {
    for (;;) {
        const int last = lastCharStart(name);
        if (last < 0) return name;
        if (keep > 0 && charCount(name) <= keep) return name;
        if (!isDigitChar(name.Mid(last))) return name;
        name = name.Left(last);
    }
}
