// The late-bound calls of KpExcel and KpWord; see automation_call.h.
#include "automation_call.h"

#include <afxwin.h>

#include <vector>

namespace baseutil {

namespace {

// The server's words travel in EXCEPINFO; they are handed on as the
// error information of the thrown error, where _com_error looks for them.
[[noreturn]] void raiseServerError(EXCEPINFO& info) {
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    HRESULT code = info.scode ? info.scode : _com_error::WCodeToHRESULT(info.wCode);
    ICreateErrorInfo* create = nullptr;
    IErrorInfo* error = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        create->SetSource(info.bstrSource);
        create->SetDescription(info.bstrDescription);
        create->SetHelpFile(info.bstrHelpFile);
        create->SetHelpContext(info.dwHelpContext);
        create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&error));
        create->Release();
    }
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    throw ServerError(code, error);
}

_variant_t invokeMember(IDispatch* object, DISPID id, WORD kind, std::initializer_list<_variant_t> args,
                        const _variant_t* putValue) {
    _variant_t result;
    if (!object) return result;
    // IDispatch takes the arguments last first, a put value before them all.
    std::vector<VARIANT> reversed;
    reversed.reserve(args.size() + 1);
    if (putValue) reversed.push_back(*putValue);
    for (auto it = args.end(); it != args.begin();) reversed.push_back(*--it);
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed.data(), putValue ? &putId : nullptr, (UINT)reversed.size(), putValue ? 1u : 0u};
    EXCEPINFO info = {};
    UINT argError = 0;
    HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, putValue ? nullptr : &result,
                                &info, &argError);
    if (hr == DISP_E_EXCEPTION) raiseServerError(info);
    if (FAILED(hr)) _com_issue_error(hr);
    return result;
}

}  // namespace

const _variant_t& omitted() { return vtMissing; }

_variant_t dispatchCall(IDispatch* object, DISPID id, WORD kind, std::initializer_list<_variant_t> args) {
    return invokeMember(object, id, kind, args, nullptr);
}

void dispatchPut(IDispatch* object, DISPID id, const _variant_t& value) {
    invokeMember(object, id, DISPATCH_PROPERTYPUT, {}, &value);
}

IDispatchPtr dispatchObject(IDispatch* object, DISPID id, WORD kind, std::initializer_list<_variant_t> args) {
    _variant_t result = invokeMember(object, id, kind, args, nullptr);
    if (result.vt == VT_DISPATCH) return IDispatchPtr(result.pdispVal);
    if (result.vt == VT_UNKNOWN && result.punkVal) {
        IDispatchPtr p;
        result.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&p));
        return p;
    }
    return IDispatchPtr();
}

CString dispatchText(IDispatch* object, DISPID id, WORD kind, std::initializer_list<_variant_t> args) {
    _variant_t result = invokeMember(object, id, kind, args, nullptr);
    if (result.vt == VT_EMPTY || result.vt == VT_NULL) return CString();
    return CString((const char*)(_bstr_t)result);
}

long dispatchLong(IDispatch* object, DISPID id, WORD kind, std::initializer_list<_variant_t> args) {
    _variant_t result = invokeMember(object, id, kind, args, nullptr);
    if (result.vt == VT_EMPTY || result.vt == VT_NULL) return 0;
    return (long)result;
}

double dispatchDouble(IDispatch* object, DISPID id, WORD kind, std::initializer_list<_variant_t> args) {
    _variant_t result = invokeMember(object, id, kind, args, nullptr);
    if (result.vt == VT_EMPTY || result.vt == VT_NULL) return 0;
    return (double)result;
}

bool dispatchBool(IDispatch* object, DISPID id, WORD kind, std::initializer_list<_variant_t> args) {
    _variant_t result = invokeMember(object, id, kind, args, nullptr);
    if (result.vt == VT_EMPTY || result.vt == VT_NULL) return false;
    return (bool)result;
}

CString descriptionOf(const _com_error& error) {
    _bstr_t description = error.Description();
    const char* text = description.length() ? (const char*)description : nullptr;
    return text ? CString(text) : CString();
}

void showOfficeMessage(const CString& text, UINT type, const char* caption) {
    ::MessageBoxA(nullptr, text, caption, type);
}

}  // namespace baseutil
