// The late-bound calls of KpExcel and KpWord; see automation_call.h.
#include "automation_call.h"

#include <afxwin.h>

#include "vaelmor/dispatchcall.h"

namespace baseutil {

namespace {

_variant_t invokeMember(IDispatch* object, DISPID id, WORD kind, std::initializer_list<_variant_t> args,
                        const _variant_t* putValue) {
    _variant_t result;
    if (!object) return result;
    EXCEPINFO info = {};
    HRESULT hr = vaelmor::com::invokeRaw(object, id, kind, args, putValue, &result, &info);
    // The server's own words travel in EXCEPINFO and are handed on as the
    // error information of the thrown error, where _com_error looks for them.
    if (hr == DISP_E_EXCEPTION) {
        HRESULT code = vaelmor::com::failureCode(hr, info);
        throw ServerError(code, vaelmor::com::takeErrorInfo(info));
    }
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
