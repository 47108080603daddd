// The compiler's COM support, as comdef.h offers it: _com_error (what the
// support classes throw: the failure code and the server's error
// information), the smart pointer typedefs of the standard interfaces, and
// _variant_t, _bstr_t and _com_ptr_t from comutil.h and comip.h.
#pragma once

#include "comip.h"

class _com_error {
public:
    // perrinfo is taken over (fAddRef false) or shared (fAddRef true).
    explicit _com_error(HRESULT hr, IErrorInfo* perrinfo = nullptr, bool fAddRef = false) noexcept;
    _com_error(const _com_error& that) noexcept;
    virtual ~_com_error() noexcept;
    _com_error& operator=(const _com_error& that) noexcept;

    HRESULT Error() const noexcept;
    WORD WCode() const noexcept;       // the code as a server's wCode, 0 below 0x80040200
    IErrorInfo* ErrorInfo() const noexcept;  // with a new reference, or null

    // From the error information; empty when there is none.
    _bstr_t Description() const;
    DWORD HelpContext() const noexcept;
    _bstr_t HelpFile() const;
    _bstr_t Source() const;
    ::GUID GUID() const noexcept;

    // The system's text for the code, in GBK ("未指定的错误" ...), or
    // "Unknown error 0x%0lX" for a code the system has no text for.
    const TCHAR* ErrorMessage() const noexcept;

    static HRESULT WCodeToHRESULT(WORD wCode) noexcept;
    static WORD HRESULTToWCode(HRESULT hr) noexcept;

private:
    HRESULT m_hresult;           // the failure
    IErrorInfo* m_perrinfo;      // its description, or null
    mutable TCHAR* m_pszMsgBuf;  // ErrorMessage's text, made on first use
};

_COM_SMARTPTR_TYPEDEF(IUnknown, __uuidof(IUnknown));
_COM_SMARTPTR_TYPEDEF(IDispatch, __uuidof(IDispatch));
_COM_SMARTPTR_TYPEDEF(IErrorInfo, __uuidof(IErrorInfo));
_COM_SMARTPTR_TYPEDEF(ICreateErrorInfo, __uuidof(ICreateErrorInfo));
_COM_SMARTPTR_TYPEDEF(IClassFactory, __uuidof(IClassFactory));
