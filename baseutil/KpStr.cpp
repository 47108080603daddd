// KpStr: text operations on GBK CStrings. Every loop that walks a text steps
// over whole characters, so a trail byte that looks like "\\", "/" or a digit
// is never taken for one.
#include "KpStr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <afxtempl.h>
#include <direct.h>
#include <windows.h>

#include "char_walk.h"

using baseutil::charLengthAt;

namespace {

CString textOrEmpty(const char* text) { return CString(text ? text : ""); }

// Byte-wise order of two texts, as the sorts of the suite compare them.
int compareBytes(const CString& a, const CString& b) {
    return std::strcmp((const char*)a, (const char*)b);
}

CString upperCopy(const CString& text) {
    CString copy(text);
    copy.MakeUpper();
    return copy;
}

bool sameText(const CString& a, const CString& b, bool ignoreCase) {
    if (!ignoreCase) return compareBytes(a, b) == 0;
    return compareBytes(upperCopy(a), upperCopy(b)) == 0;
}

// What sameText compares of a text: its bytes up to the first zero,
// upper-cased when case is ignored. Equal keys, equal texts.
std::string sameTextKey(const CString& text, bool ignoreCase) {
    return std::string((const char*)(ignoreCase ? upperCopy(text) : text));
}

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Trailing zeros of the mantissa go, but a bare point keeps one zero
// ("1." becomes "1.0"), as the scientific layout of a label is written.
CString scientificLayout(double magnitude) {
    CString text;
    text.Format("%e", magnitude);
    text.MakeUpper();
    int e = text.Find('E');
    if (e < 0) return text;
    CString mantissa = text.Left(e);
    CString exponent = text.Mid(e + 1);
    CString expSign;
    if (!exponent.IsEmpty() && (exponent[0] == '+' || exponent[0] == '-')) {
        expSign = exponent.Left(1);
        exponent = exponent.Mid(1);
    }
    if (mantissa.Find('.') >= 0) mantissa.TrimRight('0');
    if (!mantissa.IsEmpty() && mantissa[mantissa.GetLength() - 1] == '.') mantissa += "0";
    exponent.TrimLeft('0');
    if (exponent.IsEmpty()) exponent = "0";
    return mantissa + "E" + expSign + exponent;
}

}  // namespace

CString KpStr::FormatDouble(double value) {
    CString text;
    text.Format("%f", value);
    text.TrimRight('0');
    text.TrimRight('.');
    return text;
}

int KpStr::IsPath(const char* path) {
    if (!path) return 0;
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH) return 0;
    return CString(full).CompareNoCase(path) == 0 ? 1 : 0;
}

int KpStr::IsDriveExist(const char* path) {
    if (!path || !path[0]) return 0;
    char drive[_MAX_DRIVE];
    _splitpath(path, drive, nullptr, nullptr, nullptr);
    char letter = drive[0];
    if (letter >= 'a' && letter <= 'z') letter = (char)(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return 0;
    int current = _getdrive();
    int changed = _chdrive(letter - 'A' + 1) == 0;
    if (current) _chdrive(current);
    return changed ? 1 : 0;
}

CString KpStr::ExcelColNoToName(int col) {
    if (col < 1) col = 1;
    if (col > 256) col = 256;
    int q = (col - 1) / 26;
    int r = (col - 1) % 26;
    CString name;
    if (q > 0) name += (char)('A' + q - 1);
    name += (char)('A' + r);
    return name;
}

int KpStr::ExcelColNameToNo(CString name) {
    name.MakeUpper();
    name.Trim();
    if (name.IsEmpty()) return 1;
    long long number = 0;
    for (int i = 0; i < name.GetLength(); ++i) {
        char c = name[i];
        if (c < 'A' || c > 'Z') continue;
        number = number * 26 + (c - 'A' + 1);
        if (number > 256) number = 257;  // clamped below; stops the growth
    }
    if (number < 1) return 1;
    if (number > 256) return 256;
    return (int)number;
}

int KpStr::IfHasChinese(CString text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if ((unsigned char)text[i] >= 0x80) return 1;
    return 0;
}

int KpStr::SplitStrBySymbol(CStringArray& out, const char* text, const char* separator) {
    out.RemoveAll();
    CString rest = textOrEmpty(text);
    rest.Trim();
    CString sep = textOrEmpty(separator);
    if (sep.IsEmpty() || rest.IsEmpty()) return 0;
    for (;;) {
        int at = rest.Find(sep);
        CString piece = at >= 0 ? rest.Left(at) : rest;
        rest = at >= 0 ? rest.Mid(at + sep.GetLength()) : CString();
        piece.Trim();
        out.Add(piece);
        if (at < 0 || rest.IsEmpty()) break;
    }
    return (int)out.GetSize();
}

int KpStr::FindStrInStrArr(const CStringArray& arr, const char* text, int exact) {
    CString wanted = textOrEmpty(text);
    if (wanted.IsEmpty() || arr.GetSize() == 0) return -1;
    for (int i = 0; i < (int)arr.GetSize(); ++i)
        if (sameText(arr.GetAt(i), wanted, exact == 0)) return i;
    return -1;
}

int KpStr::IsFileName(const char* path) {
    CString text = textOrEmpty(path);
    const int len = text.GetLength();
    if (len == 0) return 0;
    const char* p = text;
    // Whether the character before is a backslash of its own: the second
    // byte of "乗" is 5C too, and a backslash after it is no doubled one.
    bool afterBackslash = false;
    for (int i = 0, n = 1; i < len; i += n) {
        n = charLengthAt(p, i, len);
        bool backslash = n == 1 && p[i] == '\\';
        bool doubled = afterBackslash && backslash;
        afterBackslash = backslash;
        if (n == 2) continue;
        switch (p[i]) {
        case ':':
            if (i != 1) return 0;
            break;
        case '\\':
            // "\\server" opens a network path; a doubled backslash later does not.
            if (i > 1 && doubled) return 0;
            break;
        case '/': case '*': case '?': case '"': case '<': case '>': case '|':
            return 0;
        default:
            break;
        }
    }
    char drive[_MAX_DRIVE], folder[_MAX_DIR], title[_MAX_FNAME], extension[_MAX_EXT];
    _splitpath(p, drive, folder, title, extension);
    if (!title[0]) return 0;
    if (drive[0] || folder[0]) return IsPath(p);
    return 1;
}

int KpStr::RemoveSameStr(CStringArray& arr, int ignoreCase) {
    // One look-up per text, so that a list of thousands of box numbers
    // costs no more per text than a short one.
    CStringArray kept;
    std::unordered_set<std::string> seen;
    for (int i = 0; i < (int)arr.GetSize(); ++i)
        if (seen.insert(sameTextKey(arr.GetAt(i), ignoreCase != 0)).second) kept.Add(arr.GetAt(i));
    arr.RemoveAll();
    arr.Append(kept);
    return (int)arr.GetSize();
}

int KpStr::FilterStrByStr(CStringArray& out, CStringArray& in, const char* prefix, int exact) {
    out.RemoveAll();
    CString head = textOrEmpty(prefix);
    if (exact == 0) head.MakeUpper();
    const int n = head.GetLength();
    for (int i = 0; i < (int)in.GetSize(); ++i) {
        const CString& s = in.GetAt(i);
        if (s.GetLength() < n) continue;
        CString start = exact == 0 ? upperCopy(s) : s;
        if (std::memcmp((const char*)start, (const char*)head, n) == 0) out.Add(s);
    }
    return (int)out.GetSize();
}

int KpStr::IsDigitFactor(double* value, CString text) {
    text.Trim();
    CString walk = upperCopy(text);
    if (walk.IsEmpty() || (walk[0] != '+' && walk[0] != '-')) walk = "+" + walk;
    int state = 0;
    bool accepting = false;
    for (int i = 0; i < walk.GetLength(); ++i) {
        char c = walk[i];
        bool digit = isDecimalDigit(c);
        bool sign = c == '+' || c == '-';
        switch (state) {
        case 0:
            if (!sign) return 0;
            state = 1, accepting = false;
            break;
        case 1:
            if (digit) state = 1, accepting = true;
            else if (c == '.') state = 2, accepting = true;
            else if (c == 'E') state = 4, accepting = false;
            else return 0;
            break;
        case 2:
            if (!digit) return 0;
            state = 3, accepting = true;
            break;
        case 3:
            if (digit) state = 3, accepting = true;
            else if (c == 'E') state = 4, accepting = false;
            else return 0;
            break;
        case 4:
            if (!sign) return 0;
            state = 5, accepting = false;
            break;
        default:  // 5 and 6: exponent digits
            if (!digit) return 0;
            state = 6, accepting = true;
            break;
        }
    }
    if (!accepting) return 0;
    if (value) *value = std::atof(text);
    return 1;
}

int KpStr::IsFraction(double* numerator, double* denominator, CString text) {
    const int len = text.GetLength();
    if (len == 0) return 0;
    CString numText, denText;
    int slash = text.Find('/');
    int percent = text.Find('%');
    int wide = text.Find("％");
    int mille = text.Find("‰");
    if (slash > 0 && slash < len - 1) {
        numText = text.Left(slash);
        denText = text.Mid(slash + 1);
    } else if (percent > 0 && percent == len - 1) {
        numText = text.Left(percent);
        denText = "100";
    } else if (wide > 0 && wide == len - 2) {
        numText = text.Left(wide);
        denText = "100";
    } else if (mille > 0 && mille == len - 2) {
        numText = text.Left(mille);
        denText = "1000";
    } else {
        return 0;
    }
    double num = 0, den = 0;
    if (!IsDigitFactor(&num, numText) || !IsDigitFactor(&den, denText) || den == 0) return 0;
    if (numerator) *numerator = num;
    if (denominator) *denominator = den;
    return 1;
}

int KpStr::IsDigit(double* value, CString text) {
    if (IsDigitFactor(value, text)) return 1;
    double num = 0, den = 1;
    if (!IsFraction(&num, &den, text)) return 0;
    if (value) *value = num / den;
    return 1;
}

int KpStr::SplitStrInTwoPart(CString& textPart, CString& numberPart, const char* source) {
    textPart.Empty();
    numberPart.Empty();
    CString s = textOrEmpty(source);
    s.Trim();
    const int len = s.GetLength();
    if (len == 0) return 0;
    const char* p = s;
    int leadingEnd = 0;
    int trailingStart = -1;
    // Cuts fall between characters only, so a number is never made of the
    // second byte of a double-byte character.
    for (int i = 0; i < len && trailingStart < 0; i += charLengthAt(p, i, len)) {
        if (i > 0 && IsDigit(nullptr, s.Left(i))) leadingEnd = i;
        if (IsDigit(nullptr, s.Mid(i))) trailingStart = i;
    }
    if (leadingEnd > 0) {
        numberPart = s.Left(leadingEnd);
        textPart = s.Mid(leadingEnd);
        return 1;
    }
    if (trailingStart >= 0) {
        numberPart = s.Mid(trailingStart);
        textPart = s.Left(trailingStart);
        return 1;
    }
    textPart = s;
    return 0;
}

CString KpStr::IncreaseStrDigit(const char* text, double step, int keepLayout) {
    CString rest = textOrEmpty(text);
    rest.Trim();
    if (rest.IsEmpty()) rest = "0";

    CString prefix;
    double number = 0;
    while (!rest.IsEmpty() && !IsDigitFactor(&number, rest)) {
        int n = charLengthAt(rest, 0, rest.GetLength());
        prefix += rest.Left(n);
        rest = rest.Mid(n);
    }
    if (rest.IsEmpty()) number = 0;

    CString sign;
    if (!rest.IsEmpty() && (rest[0] == '+' || rest[0] == '-')) {
        sign = rest.Left(1);
        rest = rest.Mid(1);
    }
    bool scientific = rest.FindOneOf("Ee") >= 0;

    double result = number + step;
    if (!sign.IsEmpty()) {
        if (result > 0) sign = "+";
        else if (result < 0) sign = "-";
    }
    double magnitude = std::fabs(result);

    CString digits;
    if (keepLayout == 0) {
        digits = FormatDouble(magnitude);
    } else if (scientific) {
        digits = scientificLayout(magnitude);
    } else {
        int point = rest.Find('.');
        int oldIntegerDigits = point >= 0 ? point : rest.GetLength();
        digits = FormatDouble(magnitude);
        int newPoint = digits.Find('.');
        int integerDigits = newPoint >= 0 ? newPoint : digits.GetLength();
        while (integerDigits < oldIntegerDigits) {
            digits = "0" + digits;
            ++integerDigits;
        }
    }
    return prefix + sign + digits;
}

namespace {

// The key a label sorts by: its text part and its trailing number.
struct EndDigitKey {
    CString text;
    double number;
};

EndDigitKey endDigitKey(const CString& label) {
    CString trimmed = label;
    trimmed.Trim();
    CString textPart, numberPart;
    int split = KpStr::SplitStrInTwoPart(textPart, numberPart, trimmed);
    bool textLeads = textPart.IsEmpty() || trimmed.Find(textPart) == 0;
    if (split && textLeads) return {textPart, std::atof(numberPart)};
    return {trimmed, 0.0};
}

bool keyBefore(const EndDigitKey& a, const EndDigitKey& b, bool ascending) {
    int byText = compareBytes(a.text, b.text);
    return ascending ? (byText < 0 || (byText == 0 && a.number < b.number))
                     : (byText > 0 || (byText == 0 && a.number > b.number));
}

// The exchange order the suite always used; callers that list different
// labels of equal keys ("WL1", "WL01") see them in the order it leaves.
void exchangeSort(CStringArray& arr, std::vector<EndDigitKey>& keys, bool ascending) {
    const int n = (int)arr.GetSize();
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (!keyBefore(keys[(size_t)j], keys[(size_t)i], ascending)) continue;
            std::swap(arr[i], arr[j]);
            std::swap(keys[(size_t)i], keys[(size_t)j]);
        }
}

}  // namespace

void KpStr::SortStrArrByEndDigit(CStringArray& arr, int ascending) {
    const int n = (int)arr.GetSize();
    std::vector<EndDigitKey> keys;
    keys.reserve((size_t)n);
    for (int i = 0; i < n; ++i) keys.push_back(endDigitKey(arr[i]));
    // The exchange leaves the keys in order, and only labels of equal keys
    // in an order of its own: where no two different labels share a key
    // (a list of box or circuit numbers), a sort of the keys gives its
    // order in n log n. A number that is no number orders nothing.
    std::vector<int> order((size_t)n);
    for (int i = 0; i < n; ++i) order[(size_t)i] = i;
    bool orderable = true;
    for (const EndDigitKey& key : keys) orderable = orderable && !std::isnan(key.number);
    if (orderable)
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return keyBefore(keys[(size_t)a], keys[(size_t)b], ascending != 0);
        });
    for (int k = 1; k < n && orderable; ++k) {
        const int a = order[(size_t)k - 1], b = order[(size_t)k];
        const bool sameKey = !keyBefore(keys[(size_t)a], keys[(size_t)b], ascending != 0);
        orderable = !sameKey || arr[a].str() == arr[b].str();
    }
    if (!orderable) {
        exchangeSort(arr, keys, ascending != 0);
        return;
    }
    std::vector<CString> sorted;
    sorted.reserve((size_t)n);
    for (int i : order) sorted.push_back(std::move(arr[i]));
    for (int k = 0; k < n; ++k) arr[k] = std::move(sorted[(size_t)k]);
}
