// VARIANT handling and conversion. The rules are the automation library's:
// numbers round half to even into integers, a value out of range is
// DISP_E_OVERFLOW, a value with no such form (a null, an error, text that
// is no number) is DISP_E_TYPEMISMATCH, an object converts through its
// default property, and a failed conversion leaves the destination as it was.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "oleauto.h"
#include "vartext.h"

namespace {

// Accepts a listed base type, alone or with the array and by-reference flags. The callers here run
// it before they copy, clear or convert by type, so a VARIANT filled with stray bits is refused.
bool isBadType(VARTYPE vt) {
    VARTYPE base = vt & VT_TYPEMASK;
    switch (base) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY:
    case VT_DATE: case VT_BSTR: case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_VARIANT:
    case VT_UNKNOWN: case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8:
    case VT_INT: case VT_UINT:
        break;
    default:
        return true;
    }
    if ((vt & ~(VT_TYPEMASK | VT_ARRAY | VT_BYREF)) != 0) return true;
    // Only by reference and in arrays may a VARIANT hold VARIANTs.
    if (base == VT_VARIANT && !(vt & (VT_BYREF | VT_ARRAY))) return true;
    // A type without a value can be neither pointed at nor an element.
    if ((base == VT_EMPTY || base == VT_NULL) && (vt & (VT_BYREF | VT_ARRAY))) return true;
    return false;
}

// A shallow copy of the value a by-reference VARIANT points at.
HRESULT followReference(const VARIANT* src, VARIANT& out) {
    // A value that is no reference comes back bit for bit. Either way out shares its strings,
    // objects and arrays with the source, so it must not be cleared.
    out = *src;
    if (!(src->vt & VT_BYREF)) return S_OK;
    if (!src->byref) return E_INVALIDARG;
    VARTYPE vt = src->vt & ~VT_BYREF;
    out.vt = vt;
    if (vt & VT_ARRAY) {
        // One step further than plain values: the reference points at the variable holding the
        // array pointer.
        out.parray = *src->pparray;
        return S_OK;
    }
    switch (vt) {
    case VT_VARIANT:
        // One level is followed. A reference to a VARIANT that is a reference itself is refused.
        if (src->pvarVal->vt & VT_BYREF) return E_INVALIDARG;
        // Replaces the type as well, as the inner VARIANT brings its own.
        out = *src->pvarVal;
        return S_OK;
    case VT_I2: out.iVal = *src->piVal; break;
    case VT_I4: out.lVal = *src->plVal; break;
    case VT_R4: out.fltVal = *src->pfltVal; break;
    case VT_R8: out.dblVal = *src->pdblVal; break;
    case VT_CY: out.cyVal = *src->pcyVal; break;
    case VT_DATE: out.date = *src->pdate; break;
    case VT_BSTR: out.bstrVal = *src->pbstrVal; break;
    case VT_DISPATCH: out.pdispVal = *src->ppdispVal; break;
    case VT_ERROR: out.scode = *src->pscode; break;
    case VT_BOOL: out.boolVal = *src->pboolVal; break;
    case VT_UNKNOWN: out.punkVal = *src->ppunkVal; break;
    case VT_I1: out.cVal = *src->pcVal; break;
    case VT_UI1: out.bVal = *src->pbVal; break;
    case VT_UI2: out.uiVal = *src->puiVal; break;
    case VT_UI4: out.ulVal = *src->pulVal; break;
    case VT_I8: out.llVal = *src->pllVal; break;
    case VT_UI8: out.ullVal = *src->pullVal; break;
    case VT_INT: out.intVal = *src->pintVal; break;
    case VT_UINT: out.uintVal = *src->puintVal; break;
    default: return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

// A numeric value on its way between types: exact integers, reals, and
// currency (ten-thousandths) kept apart so that none loses precision.
struct Number {
    // In Currency, i counts ten-thousandths: 1.5 is 15000.
    enum Kind { Integer, Real, Currency } kind;
    int64_t i;  // Integer and Currency
    double d;   // Real
};

// Goes by the stored length, so zeros inside the text survive. A null BSTR reads as empty text.
std::wstring bstrText(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }

// A number as the user typed it: blanks around, a sign, digits with
// thousands separators, a decimal point, an exponent.
bool parseNumberText(const std::wstring& text, double& out) {
    // The accepted characters are collected here in the plain form strtod reads.
    std::string clean;
    size_t i = 0, n = text.size();
    while (i < n && std::iswspace((wint_t)text[i])) ++i;
    while (n > i && std::iswspace((wint_t)text[n - 1])) --n;
    if (i < n && (text[i] == L'+' || text[i] == L'-')) clean += (char)text[i++];
    bool digits = false, point = false;
    for (; i < n; ++i) {
        wchar_t c = text[i];
        if (c >= L'0' && c <= L'9') {
            clean += (char)c;
            digits = true;
        } else if (c == L',' && digits && !point) {
            // Separators are dropped wherever they stand between the first digit and the point,
            // without checking groups of three: "1,2,3" reads as 123.
            continue;
        } else if (c == L'.' && !point) {
            clean += '.';
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point is no number.
    if (!digits) return false;
    if (i < n && (text[i] == L'e' || text[i] == L'E' || text[i] == L'd' || text[i] == L'D')) {
        // D is accepted as an exponent mark but strtod doesn't know it, so "1.5D3" is passed on as
        // "1.5e3" and gives 1500.
        clean += 'e';
        ++i;
        if (i < n && (text[i] == L'+' || text[i] == L'-')) clean += (char)text[i++];
        bool expDigits = false;
        for (; i < n && text[i] >= L'0' && text[i] <= L'9'; ++i) {
            clean += (char)text[i];
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    // Anything left over, such as a unit or a second point, makes the whole text no number.
    if (i != n) return false;
    char* end = nullptr;
    // A huge exponent such as "1e999" yields infinity and still counts as parsed; numberOf turns
    // it into an overflow.
    out = std::strtod(clean.c_str(), &end);
    return end && *end == 0;
}

bool equalsNoCase(const std::wstring& a, const wchar_t* b) {
    size_t n = std::wcslen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::towlower((wint_t)a[i]) != std::towlower((wint_t)b[i])) return false;
    return true;
}

std::wstring trimmed(const std::wstring& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::iswspace((wint_t)s[b])) ++b;
    while (e > b && std::iswspace((wint_t)s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Expects a value with references already followed. An empty one counts as zero; nulls, errors,
// objects and arrays end in the default case.
HRESULT numberOf(const VARIANT& v, Number& n) {
    n = {Number::Integer, 0, 0};
    switch (v.vt) {
    case VT_EMPTY: return S_OK;
    case VT_I1: n.i = v.cVal; return S_OK;
    case VT_UI1: n.i = v.bVal; return S_OK;
    case VT_I2: n.i = v.iVal; return S_OK;
    case VT_UI2: n.i = v.uiVal; return S_OK;
    case VT_I4: n.i = v.lVal; return S_OK;
    case VT_UI4: n.i = v.ulVal; return S_OK;
    case VT_INT: n.i = v.intVal; return S_OK;
    case VT_UINT: n.i = v.uintVal; return S_OK;
    case VT_I8: n.i = v.llVal; return S_OK;
    case VT_UI8:
        // Such a value doesn't fit the signed field, so it travels as a real. toBstr prints this
        // type by itself to keep all its digits.
        if (v.ullVal > (ULONGLONG)INT64_MAX) n = {Number::Real, 0, (double)v.ullVal};
        else n.i = (int64_t)v.ullVal;
        return S_OK;
    // Automation's True has all bits set, which is -1 as a number.
    case VT_BOOL: n.i = v.boolVal ? -1 : 0; return S_OK;
    case VT_R4: n = {Number::Real, 0, v.fltVal}; return S_OK;
    case VT_R8: n = {Number::Real, 0, v.dblVal}; return S_OK;
    case VT_DATE: n = {Number::Real, 0, v.date}; return S_OK;
    case VT_CY: n = {Number::Currency, v.cyVal.int64, 0}; return S_OK;
    case VT_BSTR: {
        double d;
        if (!parseNumberText(bstrText(v.bstrVal), d)) return DISP_E_TYPEMISMATCH;
        if (!std::isfinite(d)) return DISP_E_OVERFLOW;
        n = {Number::Real, 0, d};
        return S_OK;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

double realOf(const Number& n) {
    switch (n.kind) {
    case Number::Integer: return (double)n.i;
    case Number::Currency: return (double)n.i / 10000.0;
    default: return n.d;
    }
}

// Rounds half to even, as every automation conversion into an integer does.
double roundHalfEven(double x) {
    double r = std::nearbyint(x);  // the default rounding mode is to nearest, ties to even
    return r;
}

// Turns a number into an integer between lo and hi. out may be written even when the result is an
// overflow, so use it on success alone.
HRESULT integerOf(const Number& n, int64_t lo, int64_t hi, int64_t& out) {
    if (n.kind == Number::Integer) {
        out = n.i;
    } else if (n.kind == Number::Currency) {
        // Works on the integer parts so that ties are exact. 2.5 is 25000: q is 2, r is 5000, and
        // the even q stays 2. 3.5 gives q 3, which is odd and goes to 4. For -3.5 the remainder is
        // negative, and -3 goes to -4.
        int64_t q = n.i / 10000, r = n.i % 10000;
        if (r > 5000 || (r == 5000 && (q & 1))) ++q;
        else if (r < -5000 || (r == -5000 && (q & 1))) --q;
        out = q;
    } else {
        // Comparisons with a NaN are false, so it would slip through the range test below.
        if (std::isnan(n.d)) return DISP_E_OVERFLOW;
        double r = roundHalfEven(n.d);
        // The bound is 2 to the 63rd. It is itself too large for int64_t, hence >=, while its
        // negative still fits. A cast from outside this range would be undefined.
        if (r < -9.2233720368547758e18 || r >= 9.2233720368547758e18) return DISP_E_OVERFLOW;
        out = (int64_t)r;
    }
    if (out < lo || out > hi) return DISP_E_OVERFLOW;
    return S_OK;
}

// Writes the text of a value that isn't itself a string; coerceValue copies strings on its own. An
// empty value gives an empty text.
HRESULT toBstr(const VARIANT& v, USHORT flags, BSTR& out) {
    wchar_t buf[64];
    std::wstring text;
    switch (v.vt) {
    case VT_EMPTY: break;
    case VT_BOOL:
        // Without either flag True becomes "-1", the number it stands for.
        if (flags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL))
            text = v.boolVal ? L"True" : L"False";
        else
            text = v.boolVal ? L"-1" : L"0";
        break;
    case VT_R4:
        if (!std::isfinite(v.fltVal)) return DISP_E_OVERFLOW;
        // Seven digits are what a float reliably holds: 0.1 prints as "0.1", without the noise of
        // its binary form.
        swprintf(buf, 64, L"%.7G", (double)v.fltVal);
        text = buf;
        break;
    case VT_R8:
        if (!std::isfinite(v.dblVal)) return DISP_E_OVERFLOW;
        // Fifteen digits likewise hide the binary remainder, so 0.1 + 0.2 prints as "0.3".
        swprintf(buf, 64, L"%.15G", v.dblVal);
        text = buf;
        break;
    case VT_DATE: {
        BSTR s = nullptr;
        HRESULT hr = VarBstrFromDate(v.date, LOCALE_USER_DEFAULT, 0, &s);
        if (FAILED(hr)) return hr;
        out = s;
        return S_OK;
    }
    case VT_CY: {
        BSTR s = nullptr;
        HRESULT hr = VarBstrFromCy(v.cyVal, LOCALE_USER_DEFAULT, 0, &s);
        if (FAILED(hr)) return hr;
        out = s;
        return S_OK;
    }
    case VT_UI8:
        // Printed directly, because values above INT64_MAX would lose digits as a Number.
        swprintf(buf, 64, L"%llu", (unsigned long long)v.ullVal);
        text = buf;
        break;
    default: {
        Number n;
        HRESULT hr = numberOf(v, n);
        if (FAILED(hr)) return hr;
        // The reals, currency and large unsigned values have their own cases above, so what
        // numberOf accepts here is an integer and n.i holds it.
        swprintf(buf, 64, L"%lld", (long long)n.i);
        text = buf;
        break;
    }
    }
    // %G keeps the sign of a negative zero, and so does a tiny rounding result; the text drops it.
    if (text == L"-0") text = L"0";
    out = SysAllocStringLen(text.data(), (UINT)text.size());
    return out ? S_OK : E_OUTOFMEMORY;
}

// A string is tried as a word first and then as a number: " true " is True, "0" is False, "2" is
// True, and other text is a type mismatch.
HRESULT toBool(const VARIANT& v, VARIANT_BOOL& out) {
    if (v.vt == VT_BSTR) {
        std::wstring text = trimmed(bstrText(v.bstrVal));
        if (equalsNoCase(text, L"True") || text == L"真") return out = VARIANT_TRUE, S_OK;
        if (equalsNoCase(text, L"False") || text == L"假") return out = VARIANT_FALSE, S_OK;
    }
    Number n;
    HRESULT hr = numberOf(v, n);
    if (FAILED(hr)) return hr;
    out = realOf(n) != 0 || (n.kind != Number::Real && n.i != 0) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// Converts a plain value (no reference, no array, no object) to vt.
HRESULT coerceValue(VARIANT& dest, const VARIANT& src, USHORT flags, VARTYPE vt) {
    // A null converts to a null and nothing else. An error value converts to nothing here; the
    // copy to its own type is made earlier, in coerce.
    if (src.vt == VT_NULL) return vt == VT_NULL ? (dest.vt = VT_NULL, S_OK) : DISP_E_TYPEMISMATCH;
    if (src.vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
    // Of the other values, just an empty one may become empty or null.
    if (vt == VT_EMPTY || vt == VT_NULL)
        return src.vt == VT_EMPTY ? (dest.vt = vt, S_OK) : DISP_E_TYPEMISMATCH;
    if (vt == VT_BSTR) {
        BSTR s = nullptr;
        if (src.vt == VT_BSTR) {
            s = SysAllocStringLen(src.bstrVal, SysStringLen(src.bstrVal));
            if (!s) return E_OUTOFMEMORY;
        } else {
            HRESULT hr = toBstr(src, flags, s);
            if (FAILED(hr)) return hr;
        }
        dest.vt = VT_BSTR;
        dest.bstrVal = s;
        return S_OK;
    }
    if (vt == VT_BOOL) {
        VARIANT_BOOL b;
        HRESULT hr = toBool(src, b);
        if (FAILED(hr)) return hr;
        dest.vt = VT_BOOL;
        dest.boolVal = b;
        return S_OK;
    }
    Number n;
    HRESULT hr;
    if (src.vt == VT_BSTR && vt == VT_DATE) {
        DATE date;
        // Text the date parser refuses falls through to numberOf, which may still read it as a day
        // number.
        if (src.bstrVal && SUCCEEDED(VarDateFromStr(src.bstrVal, LOCALE_USER_DEFAULT, 0, &date))) {
            dest.vt = VT_DATE;
            dest.date = date;
            return S_OK;
        }
    }
    if (src.vt == VT_BSTR && vt == VT_CY) {
        CY cy;
        // Takes its own path because going through a double would lose the exactness of the
        // decimals.
        hr = VarCyFromStr(src.bstrVal, LOCALE_USER_DEFAULT, 0, &cy);
        if (FAILED(hr)) return hr;
        dest.vt = VT_CY;
        dest.cyVal = cy;
        return S_OK;
    }
    hr = numberOf(src, n);
    if (FAILED(hr)) return hr;
    int64_t i = 0;
    // The integer cases store their value before hr is looked at. That does no harm, as dest.vt is
    // set after the check and a failed conversion leaves dest marked empty.
    switch (vt) {
    case VT_I1: hr = integerOf(n, SCHAR_MIN, SCHAR_MAX, i); dest.cVal = (CHAR)i; break;
    case VT_UI1: hr = integerOf(n, 0, UCHAR_MAX, i); dest.bVal = (BYTE)i; break;
    case VT_I2: hr = integerOf(n, SHRT_MIN, SHRT_MAX, i); dest.iVal = (SHORT)i; break;
    case VT_UI2: hr = integerOf(n, 0, USHRT_MAX, i); dest.uiVal = (USHORT)i; break;
    case VT_I4: hr = integerOf(n, INT32_MIN, INT32_MAX, i); dest.lVal = (LONG)i; break;
    case VT_INT: hr = integerOf(n, INT32_MIN, INT32_MAX, i); dest.intVal = (INT)i; break;
    case VT_UI4: hr = integerOf(n, 0, UINT32_MAX, i); dest.ulVal = (ULONG)i; break;
    case VT_UINT: hr = integerOf(n, 0, UINT32_MAX, i); dest.uintVal = (UINT)i; break;
    case VT_I8: hr = integerOf(n, INT64_MIN, INT64_MAX, i); dest.llVal = i; break;
    case VT_UI8:
        // Reals from 2 to the 63rd up to just below 2 to the 64th fit the unsigned type but not
        // int64_t, so they are rounded and cast here instead of in integerOf.
        if (n.kind == Number::Real && n.d >= 9.2233720368547758e18) {
            double r = roundHalfEven(n.d);
            if (r >= 1.8446744073709552e19) return DISP_E_OVERFLOW;
            dest.ullVal = (ULONGLONG)r;
            hr = S_OK;
        } else {
            hr = integerOf(n, 0, INT64_MAX, i);
            dest.ullVal = (ULONGLONG)i;
        }
        break;
    case VT_R4: {
        double d = realOf(n);
        // Checked before the cast, since a double beyond the float range can't be narrowed
        // meaningfully.
        if (std::fabs(d) > FLT_MAX) return DISP_E_OVERFLOW;
        dest.fltVal = (FLOAT)d;
        hr = S_OK;
        break;
    }
    case VT_R8: dest.dblVal = realOf(n); hr = S_OK; break;
    case VT_DATE: {
        double d = realOf(n);
        // The lower limit is included and the upper one isn't, so a time of day on the last date
        // still passes. Written as a negated test so that a NaN fails it too.
        if (!(d >= -657434.0 && d < 2958466.0)) return DISP_E_OVERFLOW;
        dest.date = d;
        hr = S_OK;
        break;
    }
    case VT_CY: {
        if (n.kind == Number::Currency) {
            dest.cyVal.int64 = n.i;
        } else {
            double scaled = realOf(n) * 10000.0;
            // Also negated so that a NaN is refused. 1.25 scales to 12500 and passes.
            if (!(std::fabs(scaled) < 9.2233720368547758e18)) return DISP_E_OVERFLOW;
            dest.cyVal.int64 = n.kind == Number::Integer ? n.i * 10000 : (int64_t)roundHalfEven(scaled);
            if (n.kind == Number::Integer && (n.i > INT64_MAX / 10000 || n.i < INT64_MIN / 10000))
                return DISP_E_OVERFLOW;
        }
        hr = S_OK;
        break;
    }
    default:
        return DISP_E_BADVARTYPE;
    }
    if (FAILED(hr)) return hr;
    // Set last, so that dest carries the new type just when its value is good.
    dest.vt = vt;
    return S_OK;
}

// Converts into dest, which is taken as raw memory: it is initialized, not cleared, so the caller
// must not pass a VARIANT that still owns something. src is a borrowed view of the source and is
// not cleared here.
HRESULT coerce(VARIANT& dest, const VARIANT* source, USHORT flags, VARTYPE vt) {
    VARIANT src;
    HRESULT hr = followReference(source, src);
    if (FAILED(hr)) return hr;
    VariantInit(&dest);
    // The same type needs no conversion, but strings, arrays and objects are still duplicated or
    // counted, so that dest owns its value.
    if (src.vt == vt) return VariantCopy(&dest, &src);
    // An array converts to its own type alone, which the line above has handled.
    if ((src.vt & VT_ARRAY) || (vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
        if (src.vt != VT_DISPATCH && src.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
        IUnknown* object = src.vt == VT_DISPATCH ? static_cast<IUnknown*>(src.pdispVal) : src.punkVal;
        // A null object can become a null IUnknown, but not an IDispatch.
        if (!object) {
            if (vt == VT_DISPATCH) return DISP_E_TYPEMISMATCH;
            dest.vt = VT_UNKNOWN;
            dest.punkVal = nullptr;
            return S_OK;
        }
        void* p = nullptr;
        hr = object->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &p);
        // An object without the wanted interface is reported as a mismatch; other failures pass
        // through unchanged.
        if (FAILED(hr)) return hr == E_NOINTERFACE ? DISP_E_TYPEMISMATCH : hr;
        dest.vt = vt;
        // byref shares its storage with the object pointers. QueryInterface has already counted
        // the reference, so none is added.
        dest.byref = p;
        return S_OK;
    }
    // An object turned into a plain value: its default property is read and that result is
    // converted in its place.
    if (src.vt == VT_DISPATCH || src.vt == VT_UNKNOWN) {
        if (flags & VARIANT_NOVALUEPROP) return DISP_E_TYPEMISMATCH;
        IDispatch* object = nullptr;
        if (src.vt == VT_DISPATCH) {
            object = src.pdispVal;
            // Counted so that both ways of getting the pointer end in the one Release below;
            // QueryInterface has counted its own.
            if (object) object->AddRef();
        } else if (src.punkVal) {
            src.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
        }
        if (!object) return DISP_E_TYPEMISMATCH;
        DISPPARAMS none = {nullptr, nullptr, 0, 0};
        VARIANT value;
        VariantInit(&value);
        hr = object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value,
                            nullptr, nullptr);
        object->Release();
        // An object without a default property is a mismatch. Errors from the property itself
        // reach the caller.
        if (FAILED(hr)) return hr == DISP_E_MEMBERNOTFOUND ? DISP_E_TYPEMISMATCH : hr;
        // A default property that hands back another object isn't asked for its own default in
        // turn, so objects that point at each other can't send this round in circles.
        if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
            VariantClear(&value);
            return DISP_E_TYPEMISMATCH;
        }
        // Goes through coerce again because the property may return a reference. value is owned
        // here and is cleared whatever the outcome.
        hr = coerce(dest, &value, flags, vt);
        VariantClear(&value);
        return hr;
    }
    return coerceValue(dest, src, flags, vt);
}

}  // namespace

extern "C" {

// Overwrites without releasing, so it is for fresh memory or for values whose contents belong
// elsewhere; VariantClear is for the rest.
void WINAPI VariantInit(VARIANTARG* pvarg) {
    if (!pvarg) return;
    std::memset(pvarg, 0, sizeof *pvarg);
    pvarg->vt = VT_EMPTY;
}

// Releases what the VARIANT owns and leaves it empty. On a bad type or a locked array it fails and
// leaves the value untouched.
HRESULT WINAPI VariantClear(VARIANTARG* pvarg) {
    if (!pvarg) return E_INVALIDARG;
    if (isBadType(pvarg->vt)) return DISP_E_BADVARTYPE;
    // A reference doesn't own what it points at, so it is merely forgotten.
    if (!(pvarg->vt & VT_BYREF)) {
        if (pvarg->vt & VT_ARRAY) {
            HRESULT hr = SafeArrayDestroy(pvarg->parray);
            if (FAILED(hr)) return hr;
        } else if (pvarg->vt == VT_BSTR) {
            SysFreeString(pvarg->bstrVal);
        } else if ((pvarg->vt == VT_DISPATCH || pvarg->vt == VT_UNKNOWN) && pvarg->punkVal) {
            pvarg->punkVal->Release();
        }
    }
    VariantInit(pvarg);
    return S_OK;
}

// Builds the whole copy before it touches the destination, so running out of memory leaves the old
// value there. A reference is copied as a reference; VariantCopyInd is the one that follows it.
HRESULT WINAPI VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
    if (!pvargDest || !pvargSrc) return E_INVALIDARG;
    // Copying onto itself would otherwise clear the value being copied.
    if (pvargDest == pvargSrc) return S_OK;
    if (isBadType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
    // Starts with the same pointers as the source. The branches below replace or count what the
    // copy must own.
    VARIANT copy = *pvargSrc;
    if (!(copy.vt & VT_BYREF)) {
        if (copy.vt & VT_ARRAY) {
            if (pvargSrc->parray) {
                HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray);
                if (FAILED(hr)) return hr;
            }
        } else if (copy.vt == VT_BSTR) {
            if (pvargSrc->bstrVal) {
                copy.bstrVal = SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal));
                if (!copy.bstrVal) return E_OUTOFMEMORY;
            }
        } else if ((copy.vt == VT_DISPATCH || copy.vt == VT_UNKNOWN) && copy.punkVal) {
            copy.punkVal->AddRef();
        }
    }
    HRESULT hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        // The destination could not be cleared, for instance because its array is locked, so the
        // new copy is given up.
        VariantClear(&copy);
        return hr;
    }
    *pvargDest = copy;
    return S_OK;
}

// Follows a reference and makes an owned copy of the value behind it.
HRESULT WINAPI VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
    if (!pvarDest || !pvargSrc) return E_INVALIDARG;
    VARIANT value;
    HRESULT hr = followReference(pvargSrc, value);
    if (FAILED(hr)) return hr;
    VARIANT copy;
    VariantInit(&copy);
    // value merely borrows from the source. The copy into a fresh VARIANT gives this function
    // strings, arrays and references of its own.
    hr = VariantCopy(&copy, &value);
    if (FAILED(hr)) return hr;
    if (pvarDest == pvargSrc) {
        // The source was a reference: nothing of it is owned here.
        *pvarDest = copy;
        return S_OK;
    }
    hr = VariantClear(pvarDest);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *pvarDest = copy;
    return S_OK;
}

HRESULT WINAPI VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
    return VariantChangeTypeEx(pvargDest, pvarSrc, LOCALE_USER_DEFAULT, wFlags, vt);
}

// The result is built in a separate VARIANT, so source and destination may be the same one, and a
// failed conversion leaves the destination as it was. The locale argument isn't used.
HRESULT WINAPI VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID, USHORT wFlags,
                                   VARTYPE vt) {
    if (!pvargDest || !pvarSrc) return E_INVALIDARG;
    // A conversion yields a value, so a reference can't be asked for.
    if (isBadType(pvarSrc->vt) || isBadType(vt) || (vt & VT_BYREF)) return DISP_E_BADVARTYPE;
    VARIANT result;
    HRESULT hr = coerce(result, pvarSrc, wFlags, vt);
    if (FAILED(hr)) return hr;
    // In place: the old value goes once the new one stands.
    hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        // The old value stays, as with a locked array, so the finished result has to be released.
        VariantClear(&result);
        return hr;
    }
    *pvargDest = result;
    return S_OK;
}

HRESULT WINAPI VarBstrFromI2(SHORT iVal, LCID, ULONG, BSTR* pbstrOut) {
    return VarBstrFromI4(iVal, LOCALE_USER_DEFAULT, 0, pbstrOut);
}

HRESULT WINAPI VarBstrFromI4(LONG lIn, LCID, ULONG, BSTR* pbstrOut) {
    if (!pbstrOut) return E_INVALIDARG;
    wchar_t buf[32];
    swprintf(buf, 32, L"%ld", (long)lIn);
    *pbstrOut = SysAllocString(buf);
    return *pbstrOut ? S_OK : E_OUTOFMEMORY;
}

// Goes through toBstr, so the text is the same as a VARIANT conversion gives. An infinity or a NaN
// is an overflow and leaves the output unwritten.
HRESULT WINAPI VarBstrFromR4(FLOAT fltIn, LCID, ULONG, BSTR* pbstrOut) {
    if (!pbstrOut) return E_INVALIDARG;
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R4;
    v.fltVal = fltIn;
    return toBstr(v, 0, *pbstrOut);
}

HRESULT WINAPI VarBstrFromR8(double dblIn, LCID, ULONG, BSTR* pbstrOut) {
    if (!pbstrOut) return E_INVALIDARG;
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = dblIn;
    return toBstr(v, 0, *pbstrOut);
}

HRESULT WINAPI VarBstrFromCy(CY cyIn, LCID, ULONG, BSTR* pbstrOut) {
    if (!pbstrOut) return E_INVALIDARG;
    // Exact: whole part, then up to four decimals without trailing zeros.
    unsigned long long magnitude = cyIn.int64 < 0 ? 0ull - (unsigned long long)cyIn.int64 : cyIn.int64;
    wchar_t buf[48];
    // For -12500 the magnitude is 12500: the whole part is 1 and the fraction 2500, which ends as
    // "-1.25". Taking the magnitude unsigned lets the lowest int64 value through, whose positive
    // form has no signed counterpart. The sign is written separately so that -0.5 keeps it.
    swprintf(buf, 48, L"%s%llu", cyIn.int64 < 0 ? "-" : "", magnitude / 10000);
    std::wstring text = buf;
    unsigned fraction = (unsigned)(magnitude % 10000);
    if (fraction) {
        // Padded to four digits so that leading zeros count: 5 ten-thousandths give ".0005". The
        // fraction isn't zero here, so the loop that strips zeros stops at a digit.
        swprintf(buf, 48, L".%04u", fraction);
        std::wstring f = buf;
        while (f.back() == L'0') f.pop_back();
        text += f;
    }
    *pbstrOut = SysAllocStringLen(text.data(), (UINT)text.size());
    return *pbstrOut ? S_OK : E_OUTOFMEMORY;
}

HRESULT WINAPI VarBstrFromBool(VARIANT_BOOL boolIn, LCID, ULONG, BSTR* pbstrOut) {
    if (!pbstrOut) return E_INVALIDARG;
    *pbstrOut = SysAllocString(boolIn ? L"True" : L"False");
    return *pbstrOut ? S_OK : E_OUTOFMEMORY;
}

}  // extern "C"

namespace {

// Wraps the text in a temporary VARIANT and converts it by the rules of VariantChangeType. member
// names the field that vt fills, so the two must match. It serves plain value types, as dest isn't
// cleared. out is written on success alone.
template <class T>
HRESULT fromText(const OLECHAR* strIn, VARTYPE vt, T& out, T VARIANT::*member) {
    if (!strIn) return E_INVALIDARG;
    VARIANT src, dest;
    VariantInit(&src);
    VariantInit(&dest);
    src.vt = VT_BSTR;
    src.bstrVal = SysAllocString(strIn);
    HRESULT hr = coerceValue(dest, src, 0, vt);
    SysFreeString(src.bstrVal);
    if (SUCCEEDED(hr)) out = dest.*member;
    return hr;
}

}  // namespace

extern "C" {

// The null check comes first because *psOut is bound to a reference in the call. This and the
// following functions ignore the locale and flags.
HRESULT WINAPI VarI2FromStr(const OLECHAR* strIn, LCID, ULONG, SHORT* psOut) {
    return psOut ? fromText(strIn, VT_I2, *psOut, &VARIANT::iVal) : E_INVALIDARG;
}
HRESULT WINAPI VarI4FromStr(const OLECHAR* strIn, LCID, ULONG, LONG* plOut) {
    return plOut ? fromText(strIn, VT_I4, *plOut, &VARIANT::lVal) : E_INVALIDARG;
}
HRESULT WINAPI VarR4FromStr(const OLECHAR* strIn, LCID, ULONG, FLOAT* pfltOut) {
    return pfltOut ? fromText(strIn, VT_R4, *pfltOut, &VARIANT::fltVal) : E_INVALIDARG;
}
HRESULT WINAPI VarR8FromStr(const OLECHAR* strIn, LCID, ULONG, double* pdblOut) {
    return pdblOut ? fromText(strIn, VT_R8, *pdblOut, &VARIANT::dblVal) : E_INVALIDARG;
}
HRESULT WINAPI VarBoolFromStr(const OLECHAR* strIn, LCID, ULONG, VARIANT_BOOL* pboolOut) {
    // Takes the words as well as numbers, through toBool.
    return pboolOut ? fromText(strIn, VT_BOOL, *pboolOut, &VARIANT::boolVal) : E_INVALIDARG;
}

HRESULT WINAPI VarCyFromStr(const OLECHAR* strIn, LCID, ULONG, CY* pcyOut) {
    if (!strIn || !pcyOut) return E_INVALIDARG;
    // Parsed by digits, so that "0.1" is exactly 1000 ten-thousandths.
    std::wstring text = trimmed(strIn);
    double check;
    // Checks the form first, so the loop below can pass over the sign and the separators without
    // checking them again.
    if (!parseNumberText(text, check)) return DISP_E_TYPEMISMATCH;
    // An exponent shifts the point, so such text goes through the double and is rounded half to
    // even from there.
    if (text.find_first_of(L"eEdD") != std::wstring::npos) {
        double scaled = check * 10000.0;
        if (!(std::fabs(scaled) < 9.2233720368547758e18)) return DISP_E_OVERFLOW;
        pcyOut->int64 = (int64_t)roundHalfEven(scaled);
        return S_OK;
    }
    bool negative = !text.empty() && text[0] == L'-';
    unsigned long long whole = 0;
    // -1 until the point is seen, then the number of decimals taken, up to four.
    int decimals = -1;
    unsigned long long fraction = 0;
    // The fifth decimal, or -1 if there is none. stickyRest tells whether a digit other than zero
    // follows it.
    int roundDigit = -1;
    bool stickyRest = false;
    for (wchar_t c : text) {
        if (c == L'.') {
            decimals = 0;
        } else if (c >= L'0' && c <= L'9') {
            if (decimals < 0) {
                whole = whole * 10 + (unsigned)(c - L'0');
                // This is INT64_MAX / 10000 without its remainder. Testing after each digit keeps
                // whole, and the product below, from wrapping round.
                if (whole > 922337203685477ull) return DISP_E_OVERFLOW;
            } else if (decimals < 4) {
                fraction = fraction * 10 + (unsigned)(c - L'0');
                ++decimals;
            } else if (roundDigit < 0) {
                roundDigit = c - L'0';
            } else if (c != L'0') {
                stickyRest = true;
            }
        }
    }
    // Fills up to four decimals: "0.1" has fraction 1 with one decimal, and three more steps make
    // it 1000.
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) fraction *= 10;
    unsigned long long value = whole * 10000 + fraction;
    // Half to even on the digits: "1.00005" is 10000 with a bare 5 and stays, "1.00015" is 10001
    // and goes to 10002, and "1.000051" goes up to 10001 because more follows the 5.
    if (roundDigit > 5 || (roundDigit == 5 && (stickyRest || (value & 1)))) ++value;
    // whole may be at its limit while the fraction still takes the sum past INT64_MAX. The test
    // comes before the sign, as the cast needs a magnitude that fits.
    if (value > (unsigned long long)INT64_MAX) return DISP_E_OVERFLOW;
    pcyOut->int64 = negative ? -(int64_t)value : (int64_t)value;
    return S_OK;
}

}  // extern "C"
