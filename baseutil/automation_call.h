// The late-bound calls that KpExcel and KpWord make into the office
// servers: one member by dispatch id, arguments in natural order, the
// result converted to what the caller keeps. Not part of the library's
// classes: shared only with the Excel material-table library (equipsheet),
// which drives the spreadsheet the same way.
//
// A call through an empty reference does nothing and yields nothing (an
// empty value, no object, an empty text), so that an object whose server
// never started goes through its steps harmlessly. A failure that the
// server reports itself (a file it cannot open, a name it refuses) is
// thrown as ServerError; any other failure of the call (a member that
// does not exist, a server gone) as a plain _com_error.
#pragma once

#include <afx.h>

#include <initializer_list>
#include <new>

#include "baseutil_export.h"
#include "comdef.h"
#include "suite_caption.h"

namespace baseutil {

// What the server said about a call it refused: the code and its
// description, as _com_error carries them.
class BASEUTIL_API ServerError : public _com_error {
public:
    ServerError(HRESULT hr, IErrorInfo* info) : _com_error(hr, info, false) {}
};

inline constexpr WORD kGet = DISPATCH_PROPERTYGET;
inline constexpr WORD kMethod = DISPATCH_METHOD;

// The value passed for an optional argument that is left out.
BASEUTIL_API const _variant_t& omitted();

BASEUTIL_API _variant_t dispatchCall(IDispatch* object, DISPID id, WORD kind,
                                     std::initializer_list<_variant_t> args = {});
BASEUTIL_API void dispatchPut(IDispatch* object, DISPID id, const _variant_t& value);

// A result that is an object; empty when the call gave none.
BASEUTIL_API IDispatchPtr dispatchObject(IDispatch* object, DISPID id, WORD kind = kGet,
                            std::initializer_list<_variant_t> args = {});

// A result as narrow text (GBK); empty for an empty or null value.
BASEUTIL_API CString dispatchText(IDispatch* object, DISPID id, WORD kind = kGet,
                                  std::initializer_list<_variant_t> args = {});

// A result as a number; 0 for an empty value.
BASEUTIL_API long dispatchLong(IDispatch* object, DISPID id, WORD kind = kGet,
                               std::initializer_list<_variant_t> args = {});
BASEUTIL_API double dispatchDouble(IDispatch* object, DISPID id, WORD kind = kGet,
                                   std::initializer_list<_variant_t> args = {});
BASEUTIL_API bool dispatchBool(IDispatch* object, DISPID id, WORD kind = kGet,
                               std::initializer_list<_variant_t> args = {});

// The description the server gave with a failure, as narrow text.
BASEUTIL_API CString descriptionOf(const _com_error& error);

// The message boxes of both classes: no owner window, under the caption
// "Vaelmor软件" unless the operation names its own.
BASEUTIL_API void showOfficeMessage(const CString& text, UINT type, const char* caption = kVaelmorCaption);
inline constexpr UINT kStopIcon = 0x00000010;  // MB_OK | MB_ICONSTOP

}  // namespace baseutil

namespace baseutil {

// Runs the work; when memory runs out inside it, shows the message (stop
// icon) and lets the failure go on to the caller unchanged.
// Operations call one another; only the outermost shows the message.
inline thread_local int memoryMessageDepth = 0;

template <class Work>
auto withMemoryMessage(const char* message, Work work) -> decltype(work()) {
    struct Depth {
        Depth() { ++memoryMessageDepth; }
        ~Depth() { --memoryMessageDepth; }
    } depth;
    try {
        return work();
    } catch (CMemoryException*) {
        if (memoryMessageDepth == 1) showOfficeMessage(message, kStopIcon);
        throw;
    } catch (const std::bad_alloc&) {
        if (memoryMessageDepth == 1) showOfficeMessage(message, kStopIcon);
        throw;
    }
}

}  // namespace baseutil
