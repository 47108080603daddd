// Conversions between stored values and VARIANTs; see variant_cells.h.
#include "variant_cells.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "com_object.h"
#include "vaelmor/civildate.h"

namespace vaelmor::ado {

namespace {

// The UTF-8 bytes are widened first because a BSTR holds UTF-16.
_variant_t textVariant(const std::string& utf8Text) { return _variant_t(wide(utf8Text).c_str()); }

// Builds a one-dimensional VT_UI1 array with lower bound 0. An empty string gives an array of no
// elements, not Null, so an empty blob stays distinct from a missing one.
_variant_t bytesVariant(const std::string& bytes) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, (ULONG)bytes.size());
    if (!array) raiseError(E_OUTOFMEMORY, L"Out of memory.");
    void* data = nullptr;
    SafeArrayAccessData(array, &data);
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    SafeArrayUnaccessData(array);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = array;
    // Passing false hands the array over without copying it; the returned _variant_t destroys it,
    // so it must not be destroyed here.
    return _variant_t(v, false);
}

// The value as a number, when the cell holds one or text that reads as one.
bool cellNumber(const Cell& cell, double* out) {
    if (cell.kind == Cell::Kind::Integer) return *out = (double)cell.integer, true;
    if (cell.kind == Cell::Kind::Real) return *out = cell.real, true;
    return false;
}

// Picks the VARIANT type from the storage class alone. cellToVariant falls back on it whenever the
// declared type does not fit the value.
_variant_t storageVariant(const Cell& cell) {
    switch (cell.kind) {
    case Cell::Kind::Null: break;
    case Cell::Kind::Integer:
        // Whole numbers within 32 bits become VT_I4, larger ones a double: 3000000000 comes back
        // as VT_R8. Beyond 2^53 a double can no longer hold every whole number exactly.
        if (cell.integer >= INT32_MIN && cell.integer <= INT32_MAX) return _variant_t((long)cell.integer);
        return _variant_t((double)cell.integer);
    case Cell::Kind::Real: return _variant_t(cell.real);
    case Cell::Kind::Text: return textVariant(cell.bytes);
    case Cell::Kind::Blob: return bytesVariant(cell.bytes);
    }
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_NULL;
    return _variant_t(v, false);
}

std::wstring columnLabel(const std::string& column) {
    return column.empty() ? L"the value" : L"field '" + wide(column) + L"'";
}

// The source VARIANT is left unchanged. The result belongs to the caller, who must clear it or
// attach it to a _variant_t, since it may hold a BSTR.
VARIANT converted(const VARIANT& value, VARTYPE vt, const std::string& column) {
    VARIANT out;
    VariantInit(&out);
    const HRESULT hr = VariantChangeType(&out, &value, 0, vt);
    if (FAILED(hr)) {
        VariantClear(&out);
        // The HRESULT is passed on, so callers can tell the cases apart: 70000 asked for as VT_I2
        // raises DISP_E_OVERFLOW, "abc" asked for as a number a type mismatch.
        raiseError(hr, hr == DISP_E_OVERFLOW
                           ? L"The value is out of range for " + columnLabel(column) + L"."
                           : L"Data type mismatch: the value does not convert to the type of " +
                                 columnLabel(column) + L".");
    }
    return out;
}

// Expects a VT_BSTR. The length comes from SysStringLen, so embedded zero characters are kept; a
// null BSTR is a valid empty string.
std::string bstrUtf8(const VARIANT& v) {
    return v.bstrVal ? utf8(std::wstring(v.bstrVal, SysStringLen(v.bstrVal))) : std::string();
}

// Callers check for VT_ARRAY | VT_UI1 first, because the element count is used directly as the
// byte count.
std::string arrayBytes(const VARIANT& value) {
    SAFEARRAY* array = value.parray;
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(array, 1, &lo);
    SafeArrayGetUBound(array, 1, &hi);
    std::string bytes;
    void* data = nullptr;
    if (hi >= lo && SUCCEEDED(SafeArrayAccessData(array, &data))) {
        // Both bounds are inclusive: 0 to 3 means four bytes. An empty array has its upper bound
        // below the lower one and never gets here.
        bytes.assign((const char*)data, (size_t)(hi - lo + 1));
        SafeArrayUnaccessData(array);
    }
    return bytes;
}

// Accepts only these six words, in any case and with spaces around them. For anything else it
// returns false and leaves *yes alone, so the caller can try the ordinary conversion.
bool yesNoWord(const VARIANT& value, bool* yes) {
    if (value.vt != VT_BSTR) return false;
    std::wstring w = variantText(value);
    for (wchar_t& c : w) c = (wchar_t)std::towlower(c);
    while (!w.empty() && w.back() == L' ') w.pop_back();
    while (!w.empty() && w.front() == L' ') w.erase(w.begin());
    if (w == L"yes" || w == L"on" || w == L"true") return *yes = true, true;
    if (w == L"no" || w == L"off" || w == L"false") return *yes = false, true;
    return false;
}

}  // namespace

bool storedDateToOle(std::string_view s, double* date) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    const std::string text(s);
    const int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec);
    // sscanf counts the fields it read: 3 is a date alone, 5 a time without seconds, 6 the full
    // form. Parts not read stay 0, so a date alone means midnight.
    if (n != 3 && n != 5 && n != 6) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31) return false;
    const double days = (double)(daysFromCivil(y, (unsigned)mo, (unsigned)d) - kAutomationEpochDays);
    const double time = (h * 3600.0 + mi * 60.0 + sec) / 86400.0;
    // Before the epoch the fraction still counts forward from midnight.
    *date = days >= 0 ? days + time : days - time;
    return true;
}

// The sign belongs to the day only, so the fraction is taken as an absolute value: -1.25 splits
// into day -1 and 0.25, giving 1899-12-29 06:00:00.
std::string oleDateToStored(double date) {
    double dayPart = std::trunc(date);
    double fraction = std::fabs(date - dayPart);
    long seconds = std::lround(fraction * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        dayPart += date >= 0 ? 1 : -1;
    }
    long y;
    unsigned m, d;
    civilFromDays((long)dayPart + kAutomationEpochDays, y, m, d);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04ld-%02u-%02u %02ld:%02ld:%02ld", y, m, d, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return buffer;
}

_variant_t cellToVariant(const Cell& cell, const ColumnType& type) {
    if (cell.isNull()) return storageVariant(cell);
    double number = 0;
    // Only Integer and Real cells count as numeric. Text "12" in a Double column therefore skips
    // the numeric branch and comes back as VT_BSTR.
    const bool numeric = cellNumber(cell, &number);
    switch (type.type) {
    case JetType::Text:
    case JetType::Memo:
    case JetType::Guid:
        if (cell.kind == Cell::Kind::Text || cell.kind == Cell::Kind::Blob) return textVariant(cell.bytes);
        // A Real goes through formatAccessNumber, so 1.0 in a text column reads "1".
        return textVariant(cell.kind == Cell::Kind::Integer ? std::to_string(cell.integer)
                                                            : formatAccessNumber(cell.real));
    case JetType::Bit:
        if (numeric) return _variant_t(number != 0);
        break;
    case JetType::Byte:
        // The range is checked before the cast, which would otherwise wrap: 300 in a Byte column
        // comes back as VT_I4 300, not 44.
        if (cell.kind == Cell::Kind::Integer && cell.integer >= 0 && cell.integer <= 255)
            return _variant_t((BYTE)cell.integer);
        break;
    case JetType::SmallInt:
        if (cell.kind == Cell::Kind::Integer && cell.integer >= INT16_MIN && cell.integer <= INT16_MAX)
            return _variant_t((short)cell.integer);
        break;
    case JetType::Long:
        break;  // the storage class gives VT_I4 for every whole number that fits
    case JetType::Single:
        if (numeric) return _variant_t((float)number);
        break;
    case JetType::Double:
    case JetType::Decimal:
        if (numeric) return _variant_t(number);
        break;
    case JetType::Currency:
        if (numeric) {
            CY cy;
            // CY counts ten-thousandths, so the number is scaled and rounded: 12.34567 becomes
            // 123457, read as 12.3457.
            cy.int64 = std::llround(number * 10000.0);
            return _variant_t(cy);
        }
        break;
    case JetType::DateTime: {
        double date = 0;
        // A number in a date column is taken as an automation date already: 2.5 is noon on 1
        // January 1900.
        if (numeric) return _variant_t(number, VT_DATE);
        if (cell.kind == Cell::Kind::Text && storedDateToOle(cell.bytes, &date)) return _variant_t(date, VT_DATE);
        break;
    }
    case JetType::Binary:
    case JetType::Image:
        if (cell.kind == Cell::Kind::Blob || cell.kind == Cell::Kind::Text) return bytesVariant(cell.bytes);
        break;
    case JetType::Unknown:
        break;
    }
    // A value that does not fit its column's type (SQLite keeps what it is
    // given) comes back as what is stored rather than as something else.
    return storageVariant(cell);
}

// Follows references to the actual value, turns a missing or Null one into a Null cell, then
// converts by column type. A column of Unknown type lets the value's own type choose the storage.
Cell variantToCell(const VARIANT& given, const ColumnType& type, const std::string& column) {
    const VARIANT* v = &given;
    while (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal) v = v->pvarVal;
    if (isMissing(*v) || v->vt == VT_NULL) return Cell::null();
    const VARIANT& value = *v;
    auto take = [&](VARTYPE vt) {
        _variant_t out;
        VARIANT c = converted(value, vt, column);
        // Attach takes ownership of the converted value, so a BSTR made by the conversion is freed
        // once its bytes have been copied into the cell.
        out.Attach(c);
        return out;
    };
    switch (type.type) {
    case JetType::Text:
    case JetType::Memo:
    case JetType::Guid:
        if (value.vt == (VT_ARRAY | VT_UI1)) return Cell::ofText(arrayBytes(value));
        return Cell::ofText(bstrUtf8(take(VT_BSTR)));
    case JetType::Bit: {
        bool yes = false;
        // The words are tried before VT_BOOL, so "On" is stored as -1. Other values go through
        // VT_BOOL, and whatever is true is stored as -1: 5 becomes -1 too.
        if (yesNoWord(value, &yes)) return Cell::ofInteger(yes ? -1 : 0);
        return Cell::ofInteger(take(VT_BOOL).boolVal ? -1 : 0);
    }
    case JetType::Byte: {
        // Converting to the wider VT_I4 first lets 300 or -1 through to the range check below.
        const long n = take(VT_I4).lVal;
        if (n < 0 || n > 255) raiseError(DISP_E_OVERFLOW, L"The value is out of range for " + columnLabel(column) + L".");
        return Cell::ofInteger(n);
    }
    case JetType::SmallInt: return Cell::ofInteger(take(VT_I2).iVal);
    case JetType::Long: return Cell::ofInteger(take(VT_I4).lVal);
    case JetType::Single: return Cell::ofReal(take(VT_R4).fltVal);
    case JetType::Double:
    case JetType::Decimal: return Cell::ofReal(take(VT_R8).dblVal);
    // Going through VT_CY limits the stored Real to four decimals: 12.34567 is stored as 12.3457.
    case JetType::Currency: return Cell::ofReal((double)take(VT_CY).cyVal.int64 / 10000.0);
    // The time is written even at midnight, so 2 January 2008 is stored as '2008-01-02 00:00:00'.
    case JetType::DateTime: return Cell::ofText(oleDateToStored(take(VT_DATE).date));
    case JetType::Binary:
    case JetType::Image:
        if (value.vt == (VT_ARRAY | VT_UI1)) return Cell::ofBlob(arrayBytes(value));
        // Anything but a byte array is stored as the UTF-8 bytes of its text form.
        return Cell::ofBlob(bstrUtf8(take(VT_BSTR)));
    case JetType::Unknown: break;
    }
    switch (value.vt) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT: case VT_UI1: case VT_UI2: case VT_UI4:
    case VT_UINT: case VT_UI8:
        return Cell::ofInteger(take(VT_I8).llVal);
    case VT_BOOL: return Cell::ofInteger(value.boolVal ? -1 : 0);
    case VT_R4: case VT_R8: case VT_CY: case VT_DECIMAL: return Cell::ofReal(take(VT_R8).dblVal);
    case VT_DATE: return Cell::ofText(oleDateToStored(value.date));
    case VT_ARRAY | VT_UI1: return Cell::ofBlob(arrayBytes(value));
    // Remaining types are stored as text if they convert to a BSTR, and are refused with a type
    // mismatch if not.
    default: return Cell::ofText(bstrUtf8(take(VT_BSTR)));
    }
}

}  // namespace vaelmor::ado
