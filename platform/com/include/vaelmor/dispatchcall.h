// Late-bound calls from C++: one member of an IDispatch by dispatch id or
// by name, arguments in natural order, result as a _variant_t. A failure
// throws _com_error carrying the server's description, as the compiler's
// dispatch helpers do. For tests and for platform code; the suite itself
// calls through COleDispatchDriver or IDispatch::Invoke.
#pragma once

#include <initializer_list>

#include "comdef.h"

namespace vaelmor::com {

// The call itself, for callers that treat a server's exception apart from
// other failures: the IDispatch protocol applied (arguments last first, a
// put value as the named argument DISPID_PROPERTYPUT), the HRESULT returned,
// the result in *result (null for a put) and the server's words in *info.
HRESULT invokeRaw(IDispatch* object, DISPID id, WORD flags, std::initializer_list<_variant_t> args,
                  const _variant_t* putValue, _variant_t* result, EXCEPINFO* info);

// The server's words of a failed call as error information (the strings of
// info are freed); null when none could be made. The caller owns the reference.
IErrorInfo* takeErrorInfo(EXCEPINFO& info);

// The HRESULT a failed call stands for: the server's own code after
// DISP_E_EXCEPTION, else hr.
HRESULT failureCode(HRESULT hr, const EXCEPINFO& info);

DISPID dispatchIdOf(IDispatch* object, const wchar_t* name);

_variant_t invoke(IDispatch* object, DISPID id, WORD flags, std::initializer_list<_variant_t> args = {});
_variant_t invoke(IDispatch* object, const wchar_t* name, WORD flags, std::initializer_list<_variant_t> args = {});

inline _variant_t get(IDispatch* object, const wchar_t* name, std::initializer_list<_variant_t> args = {}) {
    return invoke(object, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args);
}
inline _variant_t call(IDispatch* object, const wchar_t* name, std::initializer_list<_variant_t> args = {}) {
    return invoke(object, name, DISPATCH_METHOD, args);
}
// Puts value into the property; args are the property's own arguments.
void put(IDispatch* object, DISPID id, const _variant_t& value, std::initializer_list<_variant_t> args = {});
void put(IDispatch* object, const wchar_t* name, const _variant_t& value, std::initializer_list<_variant_t> args = {});

// The object a call returned, as a smart pointer; throws when it is none.
IDispatchPtr object(const _variant_t& value);

}  // namespace vaelmor::com
