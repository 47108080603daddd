// _variant_t: a VARIANT that owns its value, made from C++ values and
// converted back with the automation rules; a value that has no requested
// form throws _com_error with the conversion's code.
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <utility>

#include "comdef.h"

// Keeps one tagged value in the inherited VARIANT and ties its release to the object's life. Reads
// test the tag first and go through converted() on a temporary only when it differs, so reading
// leaves the object unchanged. Assignments of plain C++ values build a temporary and move it in.
// Moving, Attach and Detach shift the raw bytes and reset the giver to VT_EMPTY, so one side alone
// frees a string or interface. Failed HRESULTs become exceptions through check(), except in the
// destructor and move assignment, which ignore them.
const _variant_t vtMissing(DISP_E_PARAMNOTFOUND, VT_ERROR);

namespace {

void check(HRESULT hr) {
    if (FAILED(hr)) _com_issue_error(hr);
}

// The value converted to vt, in a fresh VARIANT the caller clears.
VARIANT converted(const VARIANT& v, VARTYPE vt) {
    VARIANT out;
    VariantInit(&out);
    // If the conversion fails, out still holds nothing, so the throw leaves nothing to release.
    check(VariantChangeType(&out, &v, 0, vt));
    return out;
}

}  // namespace

_variant_t::_variant_t() noexcept { VariantInit(this); }

_variant_t::_variant_t(const VARIANT& varSrc) {
    VariantInit(this);
    check(VariantCopy(this, &varSrc));
}

_variant_t::_variant_t(const VARIANT* pSrc) {
    VariantInit(this);
    if (!pSrc) _com_issue_error(E_POINTER);
    check(VariantCopy(this, pSrc));
}

_variant_t::_variant_t(const _variant_t& varSrc) : tagVARIANT() {
    VariantInit(this);
    check(VariantCopy(this, &varSrc));
}

// The base is copied bit by bit, so a string or interface changes owner without a new allocation
// or AddRef; resetting the source keeps its destructor from freeing it too.
_variant_t::_variant_t(_variant_t&& varSrc) noexcept : tagVARIANT(varSrc) { VariantInit(&varSrc); }

// With fCopy false the value is taken over: the caller's VARIANT ends up VT_EMPTY and must not be
// relied on for the value afterwards.
_variant_t::_variant_t(VARIANT& varSrc, bool fCopy) {
    VariantInit(this);
    if (fCopy) {
        check(VariantCopy(this, &varSrc));
    } else {
        std::memcpy(static_cast<VARIANT*>(this), &varSrc, sizeof(VARIANT));
        VariantInit(&varSrc);
    }
}

_variant_t::_variant_t(short sSrc, VARTYPE vtSrc) {
    VariantInit(this);
    if (vtSrc != VT_I2 && vtSrc != VT_BOOL) _com_issue_error(E_INVALIDARG);
    vt = vtSrc;
    // A nonzero value is normalised, so 5 is stored as VARIANT_TRUE (-1) and compares equal to
    // other true values.
    if (vtSrc == VT_BOOL) boolVal = sSrc ? VARIANT_TRUE : VARIANT_FALSE;
    else iVal = sSrc;
}

_variant_t::_variant_t(int iSrc, VARTYPE vtSrc) {
    VariantInit(this);
    switch (vtSrc) {
    case VT_I4: lVal = iSrc; break;
    case VT_INT: intVal = iSrc; break;
    case VT_ERROR: scode = iSrc; break;
    case VT_BOOL: boolVal = iSrc ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: _com_issue_error(E_INVALIDARG);
    }
    vt = vtSrc;
}

_variant_t::_variant_t(long lSrc, VARTYPE vtSrc) {
    VariantInit(this);
    // Where long has 64 bits, a value outside the 32-bit range changes the tag instead of being
    // cut: 3000000000 is kept as VT_I8, while 5 stays VT_I4.
    if (vtSrc == VT_I4 && (lSrc < INT32_MIN || lSrc > INT32_MAX)) {
        vt = VT_I8;
        llVal = lSrc;
        return;
    }
    *this = _variant_t((int)lSrc, vtSrc);
}

_variant_t::_variant_t(float fltSrc) noexcept {
    VariantInit(this);
    vt = VT_R4;
    fltVal = fltSrc;
}

_variant_t::_variant_t(double dblSrc, VARTYPE vtSrc) {
    VariantInit(this);
    if (vtSrc != VT_R8 && vtSrc != VT_DATE) _com_issue_error(E_INVALIDARG);
    vt = vtSrc;
    if (vtSrc == VT_DATE) date = dblSrc;
    else dblVal = dblSrc;
}

_variant_t::_variant_t(const CY& cySrc) noexcept {
    VariantInit(this);
    vt = VT_CY;
    cyVal = cySrc;
}

_variant_t::_variant_t(const _bstr_t& bstrSrc) {
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = bstrSrc.copy();
    // A null result from copy() is replaced by an empty string.
    if (!bstrVal) bstrVal = SysAllocString(L"");
}

_variant_t::_variant_t(const wchar_t* pSrc) {
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = SysAllocString(pSrc ? pSrc : L"");
    if (!bstrVal) _com_issue_error(E_OUTOFMEMORY);
}

_variant_t::_variant_t(const char* pSrc) {
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = _com_util::ConvertStringToBSTR(pSrc ? pSrc : "");
    if (!bstrVal) _com_issue_error(E_OUTOFMEMORY);
}

// With fAddRef false the object adopts the caller's reference, which the destructor later
// releases; with true the caller keeps its own. A null pointer is stored as VT_DISPATCH holding
// null.
_variant_t::_variant_t(IDispatch* pSrc, bool fAddRef) noexcept {
    VariantInit(this);
    vt = VT_DISPATCH;
    pdispVal = pSrc;
    if (fAddRef && pSrc) pSrc->AddRef();
}

_variant_t::_variant_t(bool boolSrc) noexcept {
    VariantInit(this);
    vt = VT_BOOL;
    boolVal = boolSrc ? VARIANT_TRUE : VARIANT_FALSE;
}

_variant_t::_variant_t(IUnknown* pSrc, bool fAddRef) noexcept {
    VariantInit(this);
    vt = VT_UNKNOWN;
    punkVal = pSrc;
    if (fAddRef && pSrc) pSrc->AddRef();
}

_variant_t::_variant_t(BYTE bSrc) noexcept {
    VariantInit(this);
    vt = VT_UI1;
    bVal = bSrc;
}

_variant_t::_variant_t(char cSrc) noexcept {
    VariantInit(this);
    vt = VT_I1;
    cVal = cSrc;
}

_variant_t::_variant_t(unsigned short usSrc) noexcept {
    VariantInit(this);
    vt = VT_UI2;
    uiVal = usSrc;
}

_variant_t::_variant_t(unsigned long ulSrc) noexcept {
    VariantInit(this);
    // Same widening as for long: 5000000000 becomes VT_UI8, and anything up to 4294967295 stays
    // VT_UI4.
    if (ulSrc > UINT32_MAX) {
        vt = VT_UI8;
        ullVal = ulSrc;
        return;
    }
    vt = VT_UI4;
    ulVal = (ULONG)ulSrc;
}

// Tagged VT_UINT, unlike the VT_UI4 of a small unsigned long, so operator== finds 5u and 5ul
// different.
_variant_t::_variant_t(unsigned int uiSrc) noexcept {
    VariantInit(this);
    vt = VT_UINT;
    uintVal = uiSrc;
}

_variant_t::_variant_t(long long i8Src) noexcept {
    VariantInit(this);
    vt = VT_I8;
    llVal = i8Src;
}

_variant_t::_variant_t(unsigned long long ui8Src) noexcept {
    VariantInit(this);
    vt = VT_UI8;
    ullVal = ui8Src;
}

// The result is dropped because a throw from a destructor would end the program.
_variant_t::~_variant_t() { VariantClear(this); }

// A matching tag reads the member directly; any other goes through a converted temporary, which
// throws if the value does not fit. The temporary needs no VariantClear because these numeric
// types own no memory.
#define VAELMOR_EXTRACT(type, vartype, member)              \
    _variant_t::operator type() const {                     \
        if (vt == vartype) return (type)member;             \
        VARIANT v = converted(*this, vartype);              \
        return (type)v.member;                              \
    }

VAELMOR_EXTRACT(short, VT_I2, iVal)
VAELMOR_EXTRACT(long, VT_I4, lVal)
VAELMOR_EXTRACT(float, VT_R4, fltVal)
VAELMOR_EXTRACT(double, VT_R8, dblVal)
VAELMOR_EXTRACT(BYTE, VT_UI1, bVal)
VAELMOR_EXTRACT(char, VT_I1, cVal)
VAELMOR_EXTRACT(unsigned short, VT_UI2, uiVal)
VAELMOR_EXTRACT(unsigned long, VT_UI4, ulVal)
VAELMOR_EXTRACT(int, VT_I4, lVal)
VAELMOR_EXTRACT(unsigned int, VT_UI4, ulVal)
VAELMOR_EXTRACT(long long, VT_I8, llVal)
VAELMOR_EXTRACT(unsigned long long, VT_UI8, ullVal)
#undef VAELMOR_EXTRACT

_variant_t::operator CY() const {
    if (vt == VT_CY) return cyVal;
    VARIANT v = converted(*this, VT_CY);
    return v.cyVal;
}

_variant_t::operator bool() const {
    if (vt == VT_BOOL) return boolVal != VARIANT_FALSE;
    VARIANT v = converted(*this, VT_BOOL);
    return v.boolVal != VARIANT_FALSE;
}

_variant_t::operator _bstr_t() const {
    // The flag decides ownership: true copies the string this object still owns, while false below
    // hands the converted BSTR to the _bstr_t, which is why v is never cleared.
    if (vt == VT_BSTR) return _bstr_t(bstrVal, true);
    VARIANT v = converted(*this, VT_BSTR);
    return _bstr_t(v.bstrVal, false);
}

// The pointer returned carries its own reference, which the caller must Release. A matching tag
// adds one here; otherwise the reference made by the conversion is passed on.
_variant_t::operator IDispatch*() const {
    if (vt == VT_DISPATCH) {
        if (pdispVal) pdispVal->AddRef();
        return pdispVal;
    }
    VARIANT v = converted(*this, VT_DISPATCH);
    return v.pdispVal;
}

_variant_t::operator IUnknown*() const {
    if (vt == VT_UNKNOWN) {
        if (punkVal) punkVal->AddRef();
        return punkVal;
    }
    VARIANT v = converted(*this, VT_UNKNOWN);
    return v.punkVal;
}

_variant_t& _variant_t::operator=(const VARIANT& varSrc) {
    check(VariantCopy(this, &varSrc));
    return *this;
}

_variant_t& _variant_t::operator=(const VARIANT* pSrc) {
    if (!pSrc) _com_issue_error(E_POINTER);
    check(VariantCopy(this, pSrc));
    return *this;
}

_variant_t& _variant_t::operator=(const _variant_t& varSrc) {
    check(VariantCopy(this, &varSrc));
    return *this;
}

_variant_t& _variant_t::operator=(_variant_t&& varSrc) noexcept {
    // Without this test a self-move would clear the value before copying it.
    if (this != &varSrc) {
        VariantClear(this);
        std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&varSrc), sizeof(VARIANT));
        VariantInit(&varSrc);
    }
    return *this;
}

// Each assignment of a C++ value replaces the whole VARIANT.
#define VAELMOR_ASSIGN(type)                                 \
    _variant_t& _variant_t::operator=(type value) {          \
        return *this = _variant_t(value);                    \
    }

VAELMOR_ASSIGN(short)
VAELMOR_ASSIGN(long)
VAELMOR_ASSIGN(float)
VAELMOR_ASSIGN(double)
VAELMOR_ASSIGN(const CY&)
VAELMOR_ASSIGN(const _bstr_t&)
VAELMOR_ASSIGN(const wchar_t*)
VAELMOR_ASSIGN(const char*)
VAELMOR_ASSIGN(IDispatch*)
VAELMOR_ASSIGN(bool)
VAELMOR_ASSIGN(IUnknown*)
VAELMOR_ASSIGN(BYTE)
VAELMOR_ASSIGN(int)
VAELMOR_ASSIGN(unsigned int)
VAELMOR_ASSIGN(long long)
#undef VAELMOR_ASSIGN

bool _variant_t::operator==(const VARIANT& varSrc) const {
    if (this == &varSrc) return true;
    // No conversion is tried: VT_I2 holding 5 and VT_I4 holding 5 are unequal.
    if (vt != varSrc.vt) return false;
    switch (vt) {
    case VT_EMPTY: case VT_NULL: return true;
    // Signed and unsigned types of one size share a case, since equal tags make comparing the bits
    // enough.
    case VT_I1: case VT_UI1: return bVal == varSrc.bVal;
    case VT_I2: case VT_UI2: case VT_BOOL: return iVal == varSrc.iVal;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: return lVal == varSrc.lVal;
    case VT_I8: case VT_UI8: case VT_CY: return llVal == varSrc.llVal;
    case VT_R4: return fltVal == varSrc.fltVal;
    case VT_R8: case VT_DATE: return dblVal == varSrc.dblVal;
    case VT_BSTR: {
        // Comparing by length lets embedded nulls count, and makes a null BSTR equal to an empty
        // one; the n == 0 test keeps null pointers away from wmemcmp.
        UINT n = SysStringLen(bstrVal);
        return n == SysStringLen(varSrc.bstrVal) && (n == 0 || std::wmemcmp(bstrVal, varSrc.bstrVal, n) == 0);
    }
    // Interfaces are equal only if the pointers are the same; QueryInterface is not used to
    // establish identity.
    case VT_DISPATCH: case VT_UNKNOWN: return punkVal == varSrc.punkVal;
    default: return byref == varSrc.byref;
    }
}

bool _variant_t::operator==(const VARIANT* pSrc) const {
    if (!pSrc) return false;
    return *this == *pSrc;
}
bool _variant_t::operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }
bool _variant_t::operator!=(const VARIANT* pSrc) const { return !(*this == pSrc); }

void _variant_t::Clear() { check(VariantClear(this)); }

void _variant_t::Attach(VARIANT& varSrc) {
    Clear();
    // Raw bytes are copied because plain assignment would pick the operator= that calls
    // VariantCopy and duplicate the value.
    std::memcpy(static_cast<VARIANT*>(this), &varSrc, sizeof(VARIANT));
    VariantInit(&varSrc);
}

// Ownership passes to the caller, who must call VariantClear on the result; this object is left
// VT_EMPTY and can be reused.
VARIANT _variant_t::Detach() {
    VARIANT v;
    std::memcpy(&v, static_cast<VARIANT*>(this), sizeof(VARIANT));
    VariantInit(this);
    return v;
}

VARIANT& _variant_t::GetVARIANT() noexcept { return *this; }

// Meant for output parameters: the old value is released first so that a callee can overwrite the
// storage without leaking it. Use GetVARIANT to reach the current value.
VARIANT* _variant_t::GetAddress() {
    Clear();
    return this;
}

void _variant_t::ChangeType(VARTYPE vartype, const _variant_t* pSrc) {
    if (!pSrc) pSrc = this;
    // Converting in place to the type already held is skipped; a separate pSrc is always
    // converted, which replaces the current value.
    if (pSrc != this || vt != vartype) check(VariantChangeType(this, pSrc, 0, vartype));
}

void _variant_t::SetString(const char* pSrc) { *this = _variant_t(pSrc); }
