// Late-bound calls from C++ code: the IDispatch protocol (arguments last
// first, the put value as the named argument DISPID_PROPERTYPUT) in one
// place, and a failed call thrown as _com_error with the server's words.
#include <vector>

#include "vaelmor/dispatchcall.h"

namespace vaelmor::com {

IErrorInfo* takeErrorInfo(EXCEPINFO& info) {
    // A server may put off filling in its strings until they are wanted, so this has to come
    // before they are read.
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    ICreateErrorInfo* create = nullptr;
    IErrorInfo* error = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        create->SetSource(info.bstrSource);
        create->SetDescription(info.bstrDescription);
        create->SetHelpFile(info.bstrHelpFile);
        create->SetHelpContext(info.dwHelpContext);
        create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&error));
        // error holds its own reference from QueryInterface, so the object lives on without
        // create.
        create->Release();
    }
    // Freed even when no error object could be made, since the caller of Invoke owns them. The
    // nulls below keep a second call from freeing them again.
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    info.bstrSource = info.bstrDescription = info.bstrHelpFile = nullptr;
    return error;
}

HRESULT failureCode(HRESULT hr, const EXCEPINFO& info) {
    if (hr != DISP_E_EXCEPTION) return hr;
    // A server fills in either scode or wCode. With scode 0 and wCode 5 the result is 0x80040205.
    return info.scode ? info.scode : _com_error::WCodeToHRESULT(info.wCode);
}

HRESULT invokeRaw(IDispatch* object, DISPID id, WORD flags, std::initializer_list<_variant_t> args,
                  const _variant_t* putValue, _variant_t* result, EXCEPINFO* info) {
    // Plain VARIANTs, not _variant_t: these are bitwise copies whose strings and objects still
    // belong to args and putValue. They must not be cleared here, and the originals must outlive
    // the call.
    std::vector<VARIANT> reversed;
    reversed.reserve(args.size() + 1);
    if (putValue) reversed.push_back(*putValue);
    // For arguments a, b and a put value v the array becomes v, b, a; without a put value it is b,
    // a. Named arguments come first in rgvarg, which is why the put value was pushed before this
    // loop.
    for (auto it = args.end(); it != args.begin();) reversed.push_back(*--it);
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed.data(), putValue ? &putId : nullptr, (UINT)reversed.size(), putValue ? 1u : 0u};
    UINT argError = 0;
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, putValue ? nullptr : result, info,
                          &argError);
}

namespace {

// The throwing path shared by invoke and put. For a put, invokeRaw passes no result pointer, so
// the returned variant stays empty.
_variant_t invokeWith(IDispatch* object, DISPID id, WORD flags, std::initializer_list<_variant_t> args,
                      const _variant_t* putValue) {
    if (!object) _com_issue_error(E_POINTER);
    _variant_t result;
    EXCEPINFO info = {};
    HRESULT hr = invokeRaw(object, id, flags, args, putValue, &result, &info);
    if (FAILED(hr)) _com_raise_error(failureCode(hr, info), takeErrorInfo(info));
    return result;
}

}  // namespace

// A failure is thrown with the bare HRESULT, because GetIDsOfNames has no EXCEPINFO to take the
// server's words from.
DISPID dispatchIdOf(IDispatch* object, const wchar_t* name) {
    if (!object || !name) _com_issue_error(E_POINTER);
    DISPID id = DISPID_UNKNOWN;
    // The cast only fits the interface's non-const parameter.
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) _com_issue_error(hr);
    return id;
}

_variant_t invoke(IDispatch* object, DISPID id, WORD flags, std::initializer_list<_variant_t> args) {
    return invokeWith(object, id, flags, args, nullptr);
}

_variant_t invoke(IDispatch* object, const wchar_t* name, WORD flags, std::initializer_list<_variant_t> args) {
    // The name is looked up on each call; callers that repeat a call can keep the id and use the
    // other overload.
    return invokeWith(object, dispatchIdOf(object, name), flags, args, nullptr);
}

void put(IDispatch* object, DISPID id, const _variant_t& value, std::initializer_list<_variant_t> args) {
    invokeWith(object, id, DISPATCH_PROPERTYPUT, args, &value);
}

void put(IDispatch* object, const wchar_t* name, const _variant_t& value, std::initializer_list<_variant_t> args) {
    invokeWith(object, dispatchIdOf(object, name), DISPATCH_PROPERTYPUT, args, &value);
}

// Accepts VT_DISPATCH alone, not VT_UNKNOWN or a by-reference variant. The smart pointer adds its
// own reference, so it may outlive value.
IDispatchPtr object(const _variant_t& value) {
    if (value.vt != VT_DISPATCH || !value.pdispVal) _com_issue_error(DISP_E_TYPEMISMATCH);
    return IDispatchPtr(value.pdispVal);
}

}  // namespace vaelmor::com
