// Late-bound calls from C++: one member of an IDispatch by dispatch id or
// by name, arguments in natural order, result as a _variant_t. A failure
// throws _com_error carrying the server's description, as the compiler's
// dispatch helpers do. For tests and for platform code; the suite itself
// calls through COleDispatchDriver or IDispatch::Invoke.
#pragma once

#include <initializer_list>

#include "comdef.h"

namespace vaelmor::com {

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
