// What the spreadsheet makes of text put into a cell, as if typed: numbers
// (with thousands separators, a sign, an exponent, a percent sign),
// dates and times in the Chinese order, truth values, formulas; anything
// else, and text after an apostrophe, stays text. "001" becomes the
// number 1, as it does there.
#include <cmath>
#include <cwctype>

#include "vaelmor/civildate.h"
#include "vaelmor/office/spreadsheet.h"

namespace vaelmor::office {

namespace {

std::wstring_view trimmed(std::wstring_view s) {
    while (!s.empty() && (s.front() == L' ' || s.front() == 0x3000)) s.remove_prefix(1);
    while (!s.empty() && (s.back() == L' ' || s.back() == 0x3000)) s.remove_suffix(1);
    return s;
}

bool equalsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper((wint_t)a[i]) != std::towupper((wint_t)b[i])) return false;
    return true;
}

// A plain number: sign, digits with "," every three, decimals, exponent.
bool parseNumber(std::wstring_view s, double& value, bool& grouped, int& decimals) {
    grouped = false;
    decimals = 0;
    std::string clean;
    size_t i = 0;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) clean += (char)s[i++];
    size_t intStart = i;
    int sinceComma = -1;
    while (i < s.size() && ((s[i] >= L'0' && s[i] <= L'9') || s[i] == L',')) {
        if (s[i] == L',') {
            if (i == intStart || (sinceComma >= 0 && sinceComma != 3)) return false;
            grouped = true;
            sinceComma = 0;
        } else {
            clean += (char)s[i];
            if (sinceComma >= 0) ++sinceComma;
        }
        ++i;
    }
    if (grouped && sinceComma != 3) return false;
    bool digits = i > intStart;
    if (i < s.size() && s[i] == L'.') {
        clean += '.';
        ++i;
        while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') clean += (char)s[i++], ++decimals, digits = true;
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
        clean += 'e';
        ++i;
        if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) clean += (char)s[i++];
        bool expDigits = false;
        while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') clean += (char)s[i++], expDigits = true;
        if (!expDigits) return false;
    }
    if (i != s.size()) return false;
    char* end;
    value = std::strtod(clean.c_str(), &end);
    return *end == 0 && std::isfinite(value);
}

bool readInt(std::wstring_view s, size_t& i, long& v, int maxDigits) {
    size_t start = i;
    v = 0;
    while (i < s.size() && s[i] >= L'0' && s[i] <= L'9' && (int)(i - start) < maxDigits) v = v * 10 + (s[i++] - L'0');
    return i > start;
}

bool validDate(long y, long m, long d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// "h:mm", "h:mm:ss" from position i to the end.
bool parseTime(std::wstring_view s, size_t i, double& fraction, bool& withSeconds) {
    long h, m, sec = 0;
    if (!readInt(s, i, h, 2) || i >= s.size() || s[i] != L':') return false;
    ++i;
    if (!readInt(s, i, m, 2)) return false;
    withSeconds = false;
    if (i < s.size() && s[i] == L':') {
        ++i;
        if (!readInt(s, i, sec, 2)) return false;
        withSeconds = true;
    }
    if (i != s.size() || h > 23 || m > 59 || sec > 59) return false;
    fraction = (h * 3600 + m * 60 + sec) / 86400.0;
    return true;
}

// Dates year first, separated by "-" or "/", optionally with a time.
bool parseDate(std::wstring_view s, double& serial, std::wstring& format) {
    size_t i = 0;
    long y, m, d;
    if (!readInt(s, i, y, 4) || i - 0 != 4 || i >= s.size() || (s[i] != L'-' && s[i] != L'/')) return false;
    wchar_t sep = s[i++];
    if (!readInt(s, i, m, 2) || i >= s.size() || s[i] != sep) return false;
    ++i;
    if (!readInt(s, i, d, 2) || !validDate(y, m, d)) return false;
    serial = (double)(daysFromCivil(y, (unsigned)m, (unsigned)d) - kAutomationEpochDays);
    format = L"yyyy-m-d";
    if (i == s.size()) return true;
    if (s[i] != L' ') return false;
    while (i < s.size() && s[i] == L' ') ++i;
    double fraction;
    bool withSeconds;
    if (!parseTime(s, i, fraction, withSeconds)) return false;
    serial += fraction;
    format = withSeconds ? L"yyyy-m-d h:mm:ss" : L"yyyy-m-d h:mm";
    return true;
}

}  // namespace

TypedInput parseTypedText(std::wstring_view text) {
    TypedInput in;
    if (text.empty()) return in;
    if (text[0] == L'\'') {
        in.value = CellValue::ofText(std::wstring(text.substr(1)));
        return in;
    }
    if (text[0] == L'=' && text.size() > 1) {
        in.formula = std::wstring(text.substr(1));
        return in;
    }
    std::wstring_view t = trimmed(text);
    if (equalsNoCase(t, L"TRUE")) return in.value = CellValue::ofBoolean(true), in;
    if (equalsNoCase(t, L"FALSE")) return in.value = CellValue::ofBoolean(false), in;
    double v;
    bool grouped;
    int decimals;
    if (parseNumber(t, v, grouped, decimals)) {
        in.value = CellValue::ofNumber(v);
        if (grouped) in.numberFormat = decimals ? L"#,##0.00" : L"#,##0";
        return in;
    }
    if (!t.empty() && t.back() == L'%' && parseNumber(trimmed(t.substr(0, t.size() - 1)), v, grouped, decimals)) {
        in.value = CellValue::ofNumber(v / 100);
        in.numberFormat = decimals ? L"0.00%" : L"0%";
        return in;
    }
    double serial;
    std::wstring format;
    if (parseDate(t, serial, format)) {
        in.value = CellValue::ofNumber(serial);
        in.numberFormat = format;
        return in;
    }
    bool withSeconds;
    if (parseTime(t, 0, serial, withSeconds)) {
        in.value = CellValue::ofNumber(serial);
        in.numberFormat = withSeconds ? L"h:mm:ss" : L"h:mm";
        return in;
    }
    in.value = CellValue::ofText(std::wstring(text));
    return in;
}

}  // namespace vaelmor::office
