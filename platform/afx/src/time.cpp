// CTime and CTimeSpan: conversions through the C library's local time, and
// Format through strftime in the C locale after the original runtime's own
// codes have been turned into their strftime equivalents.
#include "vaelmor/afx/time.h"

#include <locale.h>

#include <cstdio>
#include <string>

#include "vaelmor/codepage.h"
#include "vaelmor/format.h"

namespace {

// The original runtime's "%c", "%x", "%X" and "#" flag, as strftime codes.
std::string translateFormat(const char* format) {
    std::string out;
    const char* end = format + std::char_traits<char>::length(format);
    for (const char* p = format; p < end;) {
        size_t n = vaelmor::gbkCharLength(p, end);
        if (n != 1 || *p != '%' || p + 1 >= end) {
            out.append(p, n);
            p += n;
            continue;
        }
        bool alternate = p[1] == '#';
        const char* code = p + (alternate ? 2 : 1);
        if (code >= end) break;
        switch (*code) {
        case 'c': out += alternate ? "%A, %B %d, %Y %H:%M:%S" : "%m/%d/%y %H:%M:%S"; break;
        case 'x': out += alternate ? "%A, %B %d, %Y" : "%m/%d/%y"; break;
        case 'X': out += "%H:%M:%S"; break;
        case 'z':
        case 'Z': out += "%Z"; break;
        case 'd': case 'H': case 'I': case 'j': case 'm': case 'M':
        case 'S': case 'U': case 'w': case 'W': case 'y': case 'Y':
            out += alternate ? "%-" : "%";
            out += *code;
            break;
        default:
            out += '%';
            out += *code;
            break;
        }
        p = code + 1;
    }
    return out;
}

CString formatTm(const struct tm& tm, LPCSTR pFormat) {
    if (!pFormat || !*pFormat) return CString();
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    std::string format = translateFormat(pFormat);
    std::string buffer(256, '\0');
    for (;;) {
        size_t n = strftime_l(buffer.data(), buffer.size(), format.c_str(), &tm, cLocale);
        // Zero is also the length of an empty result: stop at a size no format needs.
        if (n > 0 || buffer.size() > 65536) return CString(std::string_view(buffer.data(), n));
        buffer.resize(buffer.size() * 4);
    }
}

}  // namespace

CString CTimeSpan::Format(LPCSTR pFormat) const {
    std::string out;
    for (const char* p = pFormat ? pFormat : ""; *p; ++p) {
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'D': out += vaelmor::format("%lld", (long long)GetDays()); break;
        case 'H': out += vaelmor::format("%02d", GetHours()); break;
        case 'M': out += vaelmor::format("%02d", GetMinutes()); break;
        case 'S': out += vaelmor::format("%02d", GetSeconds()); break;
        case '%': out += '%'; break;
        default:
            out += '%';
            out += *p;
            break;
        }
    }
    return CString(std::string_view(out));
}

CTime PASCAL CTime::GetCurrentTime() { return CTime(::time(nullptr)); }

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
    struct tm tm = {};
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMin;
    tm.tm_sec = nSec;
    tm.tm_isdst = nDST;
    m_time = mktime(&tm);
}

CTime::CTime(const SYSTEMTIME& st, int nDST) {
    // The original gave the time 0 for a year before 1900.
    if (st.wYear < 1900) return;
    *this = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST);
}

CTime::CTime(const FILETIME& ft, int) {
    // 100-nanosecond steps since 1601, UTC.
    ULONGLONG ticks = (ULONGLONG)ft.dwHighDateTime << 32 | ft.dwLowDateTime;
    m_time = (time_t)(ticks / 10000000ULL) - (time_t)11644473600LL;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
    if (!ptm) return nullptr;
    return localtime_r(&m_time, ptm);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
    if (!ptm) return nullptr;
    return gmtime_r(&m_time, ptm);
}

struct tm CTime::local() const {
    struct tm tm = {};
    localtime_r(&m_time, &tm);
    return tm;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
    struct tm tm;
    if (m_time < 0 || !localtime_r(&m_time, &tm)) return FALSE;
    st.wYear = (WORD)(tm.tm_year + 1900);
    st.wMonth = (WORD)(tm.tm_mon + 1);
    st.wDayOfWeek = (WORD)tm.tm_wday;
    st.wDay = (WORD)tm.tm_mday;
    st.wHour = (WORD)tm.tm_hour;
    st.wMinute = (WORD)tm.tm_min;
    st.wSecond = (WORD)tm.tm_sec;
    st.wMilliseconds = 0;
    return TRUE;
}

// A time before 1970 has no text, as on the original runtime.
CString CTime::Format(LPCSTR pFormat) const {
    struct tm tm;
    if (m_time < 0 || !localtime_r(&m_time, &tm)) return CString();
    return formatTm(tm, pFormat);
}

CString CTime::FormatGmt(LPCSTR pFormat) const {
    struct tm tm;
    if (m_time < 0 || !gmtime_r(&m_time, &tm)) return CString();
    return formatTm(tm, pFormat);
}

CString CTime::Format(UINT nFormatID) const {
    CString format;
    if (!format.LoadString(nFormatID)) return CString();
    return Format(format);
}

CString CTime::FormatGmt(UINT nFormatID) const {
    CString format;
    if (!format.LoadString(nFormatID)) return CString();
    return FormatGmt(format);
}
