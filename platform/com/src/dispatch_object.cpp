// The base of the platform's automation objects: reference counting,
// names to dispatch ids, and Invoke unpacked into natural-order arguments
// with the server's failures turned into what a caller of IDispatch expects.
#include <cwctype>
#include <new>
#include <utility>

#include "vaelmor/comserver.h"

namespace vaelmor::com {

namespace {

bool sameNameNoCase(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b)
        if (std::towlower((wint_t)*a) != std::towlower((wint_t)*b)) return false;
    // True only if both names ended together: "Count" matches "COUNT" but not "Counts".
    return *a == *b;
}

// Codes that Invoke returns as they are when the error has no description. With a description,
// even these go out as DISP_E_EXCEPTION so that the words reach the caller.
bool isProtocolCode(HRESULT hr) {
    return hr == DISP_E_TYPEMISMATCH || hr == DISP_E_BADPARAMCOUNT || hr == DISP_E_PARAMNOTOPTIONAL ||
           hr == DISP_E_MEMBERNOTFOUND || hr == DISP_E_OVERFLOW || hr == DISP_E_BADINDEX ||
           hr == DISP_E_PARAMNOTFOUND || hr == DISP_E_NONAMEDARGS || hr == E_OUTOFMEMORY;
}

// Automation marks a skipped optional argument as VT_ERROR with DISP_E_PARAMNOTFOUND. An empty
// variant counts as skipped too; VT_NULL counts as given.
bool isOmitted(const VARIANT& v) {
    return v.vt == VT_EMPTY || (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND);
}

// Follows one level of reference to a VARIANT; other by-reference types are left for the
// conversion or for toDispatch.
const VARIANT& followed(const VARIANT& v) {
    if (v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal) return *v.pvarVal;
    return v;
}

// Zeroed, so its type is VT_EMPTY. It has static storage because at() and value() return
// references to it.
const VARIANT kEmpty = {};

}  // namespace

// argument is the index in natural order; Invoke turns it into a position in rgvarg.
void raiseDispatchError(HRESULT code, std::wstring description, UINT argument) {
    throw DispatchError{code, std::move(description), argument};
}

// Keeps pointers into params, which must outlive this object. count_ covers the member's own
// arguments only, not a put value.
DispatchArguments::DispatchArguments(const DISPPARAMS* params, bool isPut)
    : params_(params), count_(0), value_(nullptr) {
    if (!params_) return;
    UINT named = params_->cNamedArgs;
    // Unsigned, so it relies on Invoke having refused more named arguments than arguments.
    count_ = params_->cArgs - named;
    // A put carries its value as the one named argument DISPID_PROPERTYPUT.
    if (isPut && params_->cArgs > 0) {
        if (named == 1 && params_->rgdispidNamedArgs && params_->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT) {
            // With cArgs 3 and one named, count_ is 2: the value is rgvarg[0], argument 0 is
            // rgvarg[2] and argument 1 is rgvarg[1].
            value_ = &params_->rgvarg[0];
        } else if (named == 0) {
            // A caller that did not name the value still has it at the front. With cArgs 2, count_
            // drops to 1 and argument 0 is rgvarg[1].
            value_ = &params_->rgvarg[0];
            count_ = params_->cArgs - 1;
        }
    }
}

const VARIANT& DispatchArguments::at(size_t i) const {
    // Reading past the end gives an empty variant, so members can probe optional arguments without
    // checking a count.
    if (i >= count_) return kEmpty;
    // Arguments arrive last first, after the named ones.
    return followed(params_->rgvarg[params_->cArgs - 1 - i]);
}

bool DispatchArguments::has(size_t i) const { return i < count_ && !isOmitted(at(i)); }

const VARIANT& DispatchArguments::value() const { return value_ ? followed(*value_) : kEmpty; }

void DispatchArguments::require(size_t i) const {
    if (!has(i)) raiseDispatchError(DISP_E_PARAMNOTOPTIONAL, {}, (UINT)i);
}

namespace {

// Converts into a new VARIANT and leaves v alone. The caller owns the result, so a BSTR must be
// cleared; the numeric types hold nothing to free. Overflow keeps its code, and every other
// failure is reported as a type mismatch.
VARIANT coerced(const VARIANT& v, VARTYPE vt, size_t i) {
    VARIANT out;
    VariantInit(&out);
    HRESULT hr = VariantChangeType(&out, &v, 0, vt);
    if (FAILED(hr)) raiseDispatchError(hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH, {}, (UINT)i);
    return out;
}

}  // namespace

long DispatchArguments::toLong(size_t i) const {
    require(i);
    return coerced(at(i), VT_I4, i).lVal;
}

// The fallback stands in only for an omitted argument. One that is present but can't be converted
// still throws, and the other fallback overloads work the same way.
long DispatchArguments::toLong(size_t i, long fallback) const { return has(i) ? toLong(i) : fallback; }

double DispatchArguments::toDouble(size_t i) const {
    require(i);
    return coerced(at(i), VT_R8, i).dblVal;
}

double DispatchArguments::toDouble(size_t i, double fallback) const { return has(i) ? toDouble(i) : fallback; }

bool DispatchArguments::toBool(size_t i) const {
    require(i);
    return coerced(at(i), VT_BOOL, i).boolVal != VARIANT_FALSE;
}

bool DispatchArguments::toBool(size_t i, bool fallback) const { return has(i) ? toBool(i) : fallback; }

std::wstring DispatchArguments::toString(size_t i) const {
    require(i);
    VARIANT v = coerced(at(i), VT_BSTR, i);
    // Built from the BSTR's length, so embedded NULs are kept.
    std::wstring text = v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
    VariantClear(&v);
    return text;
}

std::wstring DispatchArguments::toString(size_t i, std::wstring_view fallback) const {
    return has(i) ? toString(i) : std::wstring(fallback);
}

// Returns a borrowed pointer without AddRef; a caller that keeps it must add a reference. A
// missing argument or another type gives null instead of an error.
IDispatch* DispatchArguments::toDispatch(size_t i) const {
    if (!has(i)) return nullptr;
    const VARIANT& v = at(i);
    if (v.vt == VT_DISPATCH) return v.pdispVal;
    if (v.vt == (VT_BYREF | VT_DISPATCH) && v.ppdispVal) return *v.ppdispVal;
    return nullptr;
}

// The put value has no argument index of its own; a bad one is reported
// as the first argument, which is where rgvarg keeps it.
long DispatchArguments::valueToLong() const { return coerced(value(), VT_I4, count_).lVal; }
double DispatchArguments::valueToDouble() const { return coerced(value(), VT_R8, count_).dblVal; }
bool DispatchArguments::valueToBool() const { return coerced(value(), VT_BOOL, count_).boolVal != VARIANT_FALSE; }

std::wstring DispatchArguments::valueToString() const {
    VARIANT v = coerced(value(), VT_BSTR, count_);
    std::wstring text = v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
    VariantClear(&v);
    return text;
}

// A null result means the caller wants none. VariantClear frees what an earlier setResult stored,
// so result must already be a valid VARIANT; Invoke sees to that with VariantInit.
void setResult(VARIANT* result, long value) {
    if (!result) return;
    VariantClear(result);
    result->vt = VT_I4;
    result->lVal = (LONG)value;
}

// Without this overload an int would be ambiguous among long, short, double and bool.
void setResult(VARIANT* result, int value) { setResult(result, (long)value); }

void setResult(VARIANT* result, short value) {
    if (!result) return;
    VariantClear(result);
    result->vt = VT_I2;
    result->iVal = value;
}

void setResult(VARIANT* result, double value) {
    if (!result) return;
    VariantClear(result);
    result->vt = VT_R8;
    result->dblVal = value;
}

void setResult(VARIANT* result, bool value) {
    if (!result) return;
    VariantClear(result);
    result->vt = VT_BOOL;
    // Automation's true is -1, not 1, so the bool is mapped and not cast.
    result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void setResult(VARIANT* result, std::wstring_view text) {
    if (!result) return;
    VariantClear(result);
    result->vt = VT_BSTR;
    // An empty view gives a zero-length BSTR, not a null one.
    result->bstrVal = SysAllocStringLen(text.data(), (UINT)text.size());
}

// Without this overload a wide literal would convert to bool before std::wstring_view. Null is
// stored as the empty string.
void setResult(VARIANT* result, const wchar_t* text) { setResult(result, std::wstring_view(text ? text : L"")); }

void setResult(VARIANT* result, const VARIANT& value) {
    if (!result) return;
    // This clears the target before the copy, so value must not be the same VARIANT as result.
    VariantClear(result);
    VariantCopy(result, &value);
}

// With addRef false the caller's reference passes to result.
void setResult(VARIANT* result, IDispatch* object, bool addRef) {
    if (!result) {
        // Nobody will receive the reference handed over, so it is released here to avoid a leak.
        if (object && !addRef) object->Release();
        return;
    }
    VariantClear(result);
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
    if (object && addRef) object->AddRef();
}

HRESULT STDMETHODCALLTYPE DispatchObject::QueryInterface(REFIID riid, void** ppvObject) {
    if (!ppvObject) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
        *ppvObject = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE DispatchObject::AddRef() { return ++references_; }

ULONG STDMETHODCALLTYPE DispatchObject::Release() {
    // The count is kept in a local because the member is gone after delete.
    ULONG n = --references_;
    if (n == 0) delete this;
    return n;
}

HRESULT STDMETHODCALLTYPE DispatchObject::GetTypeInfoCount(UINT* pctinfo) {
    // Reports no type information, in keeping with GetTypeInfo, which refuses every index.
    if (!pctinfo) return E_INVALIDARG;
    *pctinfo = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
    if (ppTInfo) *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE DispatchObject::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                                                        DISPID* rgDispId) {
    if (!rgszNames || !rgDispId || cNames == 0) return E_INVALIDARG;
    // Every slot gets a defined value first, so names that are not resolved read as
    // DISPID_UNKNOWN.
    for (UINT i = 0; i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
    // Only the first name is looked up, ignoring case, and the first matching member wins. With
    // more names its id is still filled in, though the call reports DISP_E_UNKNOWNNAME.
    for (const Member& m : dispatchMembers())
        if (rgszNames[0] && sameNameNoCase(m.name, rgszNames[0])) {
            rgDispId[0] = m.id;
            // Arguments are not known by name here.
            return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    return DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE DispatchObject::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags,
                                                 DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                                 EXCEPINFO* pExcepInfo, UINT* puArgErr) {
    // Method and property-get flags are not told apart further on; the member's invoke sees only
    // whether this is a put.
    bool put = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    if (!put && !(wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return E_INVALIDARG;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    if (!pDispParams) pDispParams = &none;
    // Also guards the unsigned subtractions in DispatchArguments and in the error path below.
    if (pDispParams->cNamedArgs > pDispParams->cArgs) return E_INVALIDARG;
    if (!put && pDispParams->cNamedArgs > 0) return DISP_E_NONAMEDARGS;
    if (put && pDispParams->cArgs == 0) return DISP_E_BADPARAMCOUNT;
    if (put && (pDispParams->cNamedArgs > 1 ||
                (pDispParams->cNamedArgs == 1 && pDispParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)))
        return DISP_E_NONAMEDARGS;
    // The caller's variant may be uninitialised, so it is initialised and not cleared. From here
    // on setResult can clear it.
    if (pVarResult) VariantInit(pVarResult);
    // Keep the object alive through calls that release the last outside reference.
    AddRef();
    HRESULT hr = S_OK;
    try {
        DispatchArguments args(pDispParams, put);
        invoke(dispIdMember, put, args, pVarResult);
    } catch (const DispatchError& e) {
        // The member may have stored a result before it threw; a failed call leaves none.
        if (pVarResult) VariantClear(pVarResult);
        if (isProtocolCode(e.code) && e.description.empty()) {
            if (puArgErr && (e.code == DISP_E_TYPEMISMATCH || e.code == DISP_E_PARAMNOTFOUND ||
                             e.code == DISP_E_PARAMNOTOPTIONAL || e.code == DISP_E_OVERFLOW)) {
                // With three arguments, argument 0 is reported as 3 - 1 - 0 = 2. A named put value
                // carries an index equal to count and is reported as 0, its place in rgvarg.
                UINT count = pDispParams->cArgs - pDispParams->cNamedArgs;
                // puArgErr counts in rgvarg's order, last argument first.
                *puArgErr = e.argument < count ? pDispParams->cArgs - 1 - e.argument : 0;
            }
            hr = e.code;
        } else {
            // The strings allocated here pass to the caller, who frees them. wCode stays 0 because
            // the error is given in scode.
            if (pExcepInfo) {
                *pExcepInfo = EXCEPINFO{};
                std::wstring source = errorSource();
                pExcepInfo->bstrSource = SysAllocStringLen(source.data(), (UINT)source.size());
                pExcepInfo->bstrDescription = SysAllocStringLen(e.description.data(), (UINT)e.description.size());
                pExcepInfo->scode = e.code;
            }
            // The real code travels in scode; this return value tells the caller to look into
            // pExcepInfo.
            hr = DISP_E_EXCEPTION;
        }
    } catch (const std::bad_alloc&) {
        if (pVarResult) VariantClear(pVarResult);
        hr = E_OUTOFMEMORY;
    }
    // May delete the object, so no member is touched after it; hr is a local.
    Release();
    return hr;
}

}  // namespace vaelmor::com
