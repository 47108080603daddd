// KPStr: byte-wise number tests over GBK text (a trail byte of a
// double-byte character is never below 0x40, so it is never taken for a
// digit, a sign or a point), searches through CString's character walk.
#include "KPStr.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "KpStr.h"

// Edits, splits, sorts and filters strings by the numbers or words found in them.
// SortStrArrByEndDigit takes its keys from SplitStrInTwoPart, while the other methods work alone
// and some only pass the call on to KpStr. Results go out through reference arguments, and the int
// results tell success or a count.
KPStr::~KPStr() = default;

namespace {

bool isDigitByte(char c) { return c >= '0' && c <= '9'; }
// strchr also finds the terminating zero of its list, so a zero byte has to be ruled out first.
bool isNumberChar(char c) { return c != 0 && std::strchr("-0123456789.", c) != nullptr; }

}  // namespace

void KPStr::IncreaseStrDigit(CString& text, int step) {
    CString t = text;
    t.Trim();
    if (t.IsEmpty()) {
        text = "1";
        return;
    }
    int end = t.GetLength();
    if (!isDigitByte(t[end - 1])) {
        text = t + "1";
        return;
    }
    int start = end;
    while (start > 0 && isDigitByte(t[start - 1])) --start;
    CString prefix = t.Left(start);
    // Only the closing digits count, so a minus before them stays in the prefix: "A-5" with step 1
    // becomes "A-6". Leading zeros are not kept: "A09" becomes "A10", but "A007" becomes "A8".
    long sum = std::atol(t.Mid(start)) + step;
    // A negative sum drops the number altogether: "A1" with step -3 leaves "A".
    if (sum < 0) {
        text = prefix;
        return;
    }
    CString number;
    number.Format("%ld", sum);
    text = prefix + number;
}

void KPStr::FormatDouble(CString& out, double value) { out = KpStr::FormatDouble(value); }

int KPStr::SplitStrBySymbol(CStringArray& out, CString text, CString separator) {
    out.RemoveAll();
    if (separator.IsEmpty() || text.IsEmpty()) return 0;
    CString rest = text;
    int at;
    // Empty parts between separators are kept but one at the end is not: "a,,b" gives "a", "" and
    // "b", while "a," gives only "a".
    while ((at = rest.Find(separator)) >= 0) {
        out.Add(rest.Left(at));
        rest = rest.Mid(at + separator.GetLength());
    }
    if (!rest.IsEmpty()) out.Add(rest);
    return (int)out.GetSize();
}

int KPStr::FindStrInStrArr(CStringArray& array, CString text, int caseSensitive) {
    return KpStr::FindStrInStrArr(array, text, caseSensitive);
}

// Cuts once, at the first change between number and other characters: "12.5kg" gives "12.5" and
// "kg", "DN100x5" gives "DN" and "100x5". A text wholly of one sort returns 0 and leaves both
// parts untouched.
int KPStr::SplitStrInTwoPart(CString& textPart, CString& numberPart, CString source) {
    CString s = source;
    s.Trim();
    int n = s.GetLength();
    if (n == 0) return 0;
    int i = 0;
    if (isNumberChar(s[0])) {
        while (i < n && isNumberChar(s[i])) ++i;
        if (i == n) return 0;
        numberPart = s.Left(i);
        textPart = s.Mid(i);
        return 1;
    }
    while (i < n && !isNumberChar(s[i])) ++i;
    if (i == n) return 0;
    textPart = s.Left(i);
    numberPart = s.Mid(i);
    return 1;
}

void KPStr::SortStrArrByEndDigit(CStringArray& array, int ascending) {
    int n = (int)array.GetSize();
    std::vector<double> keys(n);
    for (int i = 0; i < n; ++i) {
        CString textPart, numberPart;
        // atof stops at the first character that does not fit, so "100x5" counts as 100. A text
        // that does not split gets key 0.
        keys[i] = SplitStrInTwoPart(textPart, numberPart, array[i]) ? std::atof(numberPart) : 0.0;
    }
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i; j < n; ++j)
            if (ascending ? keys[j] < keys[i] : keys[j] > keys[i]) {
                // Keys and strings must be swapped together to stay paired. Equal keys may change
                // their order.
                std::swap(keys[i], keys[j]);
                CString held = array[i];
                array[i] = array[j];
                array[j] = held;
            }
}

int KPStr::IsDigit(double& value, CString text) {
    CString copy = text;
    copy.MakeUpper();
    copy.Trim();
    // A sign is put in front when there is none, because the state table below starts with one.
    if (copy.IsEmpty() || (copy[0] != '+' && copy[0] != '-')) copy = "+" + copy;
    int state = 0;
    int accept = 0;
    for (int i = 0; i < copy.GetLength(); ++i) {
        char c = copy[i];
        bool digit = isDigitByte(c);
        bool sign = c == '+' || c == '-';
        // States: 1 whole part, 2 point, 3 decimals, 4 E, 5 its sign, 6 exponent digits. The
        // exponent needs a sign, so "1E+5" passes and "1E5" returns 0.
        if (state == 0 && sign) state = 1, accept = 0;
        else if (state == 1 && digit) state = 1, accept = 1;
        else if (state == 1 && c == '.') state = 2, accept = 0;
        else if (state == 1 && c == 'E') state = 4, accept = 0;
        else if ((state == 2 || state == 3) && digit) state = 3, accept = 1;
        else if (state == 3 && c == 'E') state = 4, accept = 0;
        else if (state == 4 && sign) state = 5, accept = 0;
        else if ((state == 5 || state == 6) && digit) state = 6, accept = 1;
        else return 0;
    }
    // Reached with an unfinished number too: "5." sets value to 5 but returns 0, so use value only
    // after a 1.
    value = std::atof(text);
    return accept;
}

void KPStr::RemoveSameStr(CStringArray& array, int ignoreCase) { KpStr::RemoveSameStr(array, ignoreCase); }

int KPStr::FilterStrByStr(CStringArray& out, CStringArray& source, CString word, int ignoreCase) {
    // Emptied before source is read, so the two must be different arrays.
    out.RemoveAll();
    out.SetSize(0, 16);
    CString w = word;
    if (ignoreCase) w.MakeUpper();
    for (int i = 0; i < source.GetSize(); ++i) {
        CString element = source[i];
        if (ignoreCase) element.MakeUpper();
        // Keeps the elements that do not contain the word, in their original spelling; the
        // upper-case copy serves only the comparison.
        if (element.Find(w) < 0) out.Add(source[i]);
    }
    return (int)out.GetSize();
}
