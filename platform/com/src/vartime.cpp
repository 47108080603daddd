// Automation dates: a DATE counts days from 30 December 1899, with the time
// of day as the fraction; before that day the fraction still counts forward
// from midnight (-1.25 is 29 December 1899, 06:00). Text uses the Chinese
// (PRC) regional settings of the original platform: "2024/1/5 15:04:05",
// a whole day without its time, a time on day 0 without its date.
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>

#include "oleauto.h"
#include "vartext.h"
#include "vaelmor/civildate.h"

namespace {

using vaelmor::civilFromDays;
using vaelmor::daysFromCivil;
using vaelmor::kAutomationEpochDays;

// The range Windows accepts: 1 January 100 to 31 December 9999.
const double kMinDate = -657434.0;
const double kMaxDate = 2958465.99999999;

bool isLeap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned daysInMonth(long y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Splits into the day number and the seconds of the day, rounded to the
// nearest second (a time of 23:59:59.6 rolls into the next day).
void splitDate(double date, long& day, long& seconds) {
    double whole = std::trunc(date);
    double fraction = std::fabs(date - whole);
    day = (long)whole;
    seconds = std::lround(fraction * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        day += 1;  // the next calendar day, also before the epoch
    }
}

double joinDate(long day, double fractionOfDay) {
    return day < 0 ? (double)day - fractionOfDay : (double)day + fractionOfDay;
}

void skipBlanks(const OLECHAR*& p) {
    while (*p && std::iswspace((wint_t)*p)) ++p;
}

bool readNumber(const OLECHAR*& p, long& value, int maxDigits = 9) {
    if (*p < L'0' || *p > L'9') return false;
    value = 0;
    int digits = 0;
    while (*p >= L'0' && *p <= L'9') {
        if (++digits > maxDigits) return false;
        value = value * 10 + (*p++ - L'0');
    }
    return true;
}

bool isDateSeparator(OLECHAR c) { return c == L'/' || c == L'-' || c == L'.' || c == L'年' || c == L'月'; }

// "h:mm[:ss]" with an optional AM/PM, or the Chinese 上午/下午 before it.
bool parseTime(const OLECHAR*& p, double& fraction) {
    skipBlanks(p);
    int meridiem = 0;  // 1 morning, 2 afternoon
    if (p[0] == L'上' && p[1] == L'午') meridiem = 1, p += 2;
    else if (p[0] == L'下' && p[1] == L'午') meridiem = 2, p += 2;
    skipBlanks(p);
    long h, mi = 0, s = 0;
    if (!readNumber(p, h, 2) || *p != L':') return false;
    ++p;
    if (!readNumber(p, mi, 2)) return false;
    if (*p == L':') {
        ++p;
        if (!readNumber(p, s, 2)) return false;
    }
    skipBlanks(p);
    if ((p[0] == L'A' || p[0] == L'a' || p[0] == L'P' || p[0] == L'p') && (p[1] == L'M' || p[1] == L'm')) {
        meridiem = (p[0] == L'A' || p[0] == L'a') ? 1 : 2;
        p += 2;
    }
    if (meridiem) {
        if (h < 1 || h > 12) return false;
        if (h == 12) h = 0;
        if (meridiem == 2) h += 12;
    }
    if (h > 23 || mi > 59 || s > 59) return false;
    fraction = (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

}  // namespace

namespace vaelmor::com {

std::wstring formatDate(double date, unsigned long flags) {
    long day, seconds;
    splitDate(date, day, seconds);
    long y;
    unsigned m, d;
    civilFromDays(kAutomationEpochDays + day, y, m, d);
    wchar_t datePart[32], timePart[32];
    swprintf(datePart, 32, L"%ld/%u/%u", y, m, d);
    swprintf(timePart, 32, L"%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    if (flags & VAR_DATEVALUEONLY) return datePart;
    if (flags & VAR_TIMEVALUEONLY) return timePart;
    if (seconds == 0 && day != 0) return datePart;
    if (day == 0) return timePart;
    return std::wstring(datePart) + L" " + timePart;
}

}  // namespace vaelmor::com

extern "C" {

INT WINAPI SystemTimeToVariantTime(LPSYSTEMTIME st, double* pvtime) {
    if (!st || !pvtime) return FALSE;
    if (st->wYear > 9999 || st->wMonth < 1 || st->wMonth > 12 || st->wHour > 23 || st->wMinute > 59 ||
        st->wSecond > 59)
        return FALSE;
    long year = st->wYear;
    // Two-digit years as the automation library reads them.
    if (year < 30) year += 2000;
    else if (year < 100) year += 1900;
    if (st->wDay < 1 || st->wDay > daysInMonth(year, st->wMonth)) return FALSE;
    long day = daysFromCivil(year, st->wMonth, st->wDay) - kAutomationEpochDays;
    double fraction = (st->wHour * 3600 + st->wMinute * 60 + st->wSecond) / 86400.0;
    *pvtime = joinDate(day, fraction);
    return TRUE;
}

INT WINAPI VariantTimeToSystemTime(double vtime, LPSYSTEMTIME st) {
    if (!st || !(vtime >= kMinDate && vtime <= kMaxDate)) return FALSE;
    long day, seconds;
    splitDate(vtime, day, seconds);
    long y;
    unsigned m, d;
    civilFromDays(kAutomationEpochDays + day, y, m, d);
    st->wYear = (WORD)y;
    st->wMonth = (WORD)m;
    st->wDay = (WORD)d;
    // 1899-12-30 was a Saturday.
    st->wDayOfWeek = (WORD)(((day % 7) + 7 + 6) % 7);
    st->wHour = (WORD)(seconds / 3600);
    st->wMinute = (WORD)(seconds / 60 % 60);
    st->wSecond = (WORD)(seconds % 60);
    st->wMilliseconds = 0;
    return TRUE;
}

HRESULT WINAPI VarBstrFromDate(DATE dateIn, LCID, ULONG dwFlags, BSTR* pbstrOut) {
    if (!pbstrOut) return E_INVALIDARG;
    if (!(dateIn >= kMinDate && dateIn <= kMaxDate)) return E_INVALIDARG;
    std::wstring text = vaelmor::com::formatDate(dateIn, dwFlags);
    *pbstrOut = SysAllocStringLen(text.data(), (UINT)text.size());
    return *pbstrOut ? S_OK : E_OUTOFMEMORY;
}

// Dates as a Chinese user types them: year first ("2024/1/5", "2024-01-05",
// "2024年1月5日"), optionally followed by a time; or a time alone.
HRESULT WINAPI VarDateFromStr(const OLECHAR* strIn, LCID, ULONG, DATE* pdateOut) {
    if (!strIn || !pdateOut) return E_INVALIDARG;
    const OLECHAR* p = strIn;
    skipBlanks(p);
    const OLECHAR* start = p;
    long day = 0;
    bool haveDate = false;
    long y, m, d;
    if (readNumber(p, y, 4) && isDateSeparator(*p)) {
        ++p;
        if (!readNumber(p, m, 2) || !isDateSeparator(*p)) return DISP_E_TYPEMISMATCH;
        ++p;
        if (!readNumber(p, d, 2)) return DISP_E_TYPEMISMATCH;
        if (*p == L'日') ++p;
        if (y < 30) y += 2000;
        else if (y < 100) y += 1900;
        if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > (long)daysInMonth(y, (unsigned)m))
            return DISP_E_TYPEMISMATCH;
        day = daysFromCivil(y, (unsigned)m, (unsigned)d) - kAutomationEpochDays;
        haveDate = true;
    } else {
        p = start;
    }
    double fraction = 0;
    skipBlanks(p);
    if (*p) {
        if (!parseTime(p, fraction)) return DISP_E_TYPEMISMATCH;
        skipBlanks(p);
        if (*p) return DISP_E_TYPEMISMATCH;
    } else if (!haveDate) {
        return DISP_E_TYPEMISMATCH;
    }
    *pdateOut = joinDate(day, fraction);
    return S_OK;
}

}  // extern "C"
