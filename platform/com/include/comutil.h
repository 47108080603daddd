// The compiler's COM support classes for text and values: _bstr_t (a
// shared, reference-counted BSTR that also answers as narrow GBK text) and
// _variant_t (a VARIANT that frees itself and converts on extraction,
// throwing _com_error when a value does not convert).
#pragma once

#include <cstddef>

#include "ole2.h"

class _com_error;
class _variant_t;

// Throws _com_error for the code; the one way the support classes fail.
[[noreturn]] void WINAPI _com_issue_error(HRESULT hr);
// The same, taking the thread's error information when the object offers it.
[[noreturn]] void WINAPI _com_issue_errorex(HRESULT hr, IUnknown* punk, REFIID riid);
[[noreturn]] void WINAPI _com_raise_error(HRESULT hr, IErrorInfo* perrinfo = nullptr);

namespace _com_util {
// Narrow (GBK) to a new BSTR and back to a new char[] (delete[] it).
BSTR WINAPI ConvertStringToBSTR(const char* pSrc);
char* WINAPI ConvertBSTRToString(BSTR pSrc);
}  // namespace _com_util

class _bstr_t {
public:
    _bstr_t() noexcept;
    _bstr_t(const _bstr_t& s) noexcept;
    _bstr_t(const char* s);
    _bstr_t(const wchar_t* s);
    _bstr_t(const _variant_t& var);
    _bstr_t(BSTR bstr, bool fCopy);  // fCopy false: takes ownership
    ~_bstr_t() noexcept;

    _bstr_t& operator=(const _bstr_t& s) noexcept;
    _bstr_t& operator=(const char* s);
    _bstr_t& operator=(const wchar_t* s);
    _bstr_t& operator=(const _variant_t& var);

    _bstr_t& operator+=(const _bstr_t& s);
    _bstr_t operator+(const _bstr_t& s) const;
    friend _bstr_t operator+(const char* s1, const _bstr_t& s2);
    friend _bstr_t operator+(const wchar_t* s1, const _bstr_t& s2);

    // Wide text, null when empty-from-null; narrow GBK text, made on first
    // use and kept until the text changes.
    operator const wchar_t*() const noexcept;
    operator wchar_t*() const noexcept;
    operator const char*() const;
    operator char*() const;

    bool operator!() const noexcept;
    bool operator==(const _bstr_t& s) const noexcept;
    bool operator!=(const _bstr_t& s) const noexcept;
    bool operator<(const _bstr_t& s) const noexcept;
    bool operator>(const _bstr_t& s) const noexcept;
    bool operator<=(const _bstr_t& s) const noexcept;
    bool operator>=(const _bstr_t& s) const noexcept;

    BSTR copy(bool fCopy = true) const;  // a new BSTR the caller frees
    unsigned int length() const noexcept;
    void Assign(BSTR s);
    BSTR& GetBSTR();
    BSTR* GetAddress();  // frees the held text first; for out parameters
    void Attach(BSTR s);
    BSTR Detach();

private:
    class Data_t;
    Data_t* m_Data;  // shared text, or null for the empty text

    void _Free() noexcept;
    int _Compare(const _bstr_t& s) const noexcept;
};

class _variant_t : public ::tagVARIANT {
public:
    _variant_t() noexcept;
    _variant_t(const VARIANT& varSrc);
    _variant_t(const VARIANT* pSrc);
    _variant_t(const _variant_t& varSrc);
    _variant_t(_variant_t&& varSrc) noexcept;
    _variant_t(VARIANT& varSrc, bool fCopy);  // fCopy false: takes the value over
    _variant_t(short sSrc, VARTYPE vtSrc = VT_I2);   // VT_I2 or VT_BOOL
    // long is 64 bits here: a value beyond 32 bits becomes VT_I8, not cut.
    _variant_t(long lSrc, VARTYPE vtSrc = VT_I4);    // VT_I4, VT_ERROR or VT_BOOL
    // LONG and HRESULT are int here, so int is the 32-bit form (VT_I4,
    // VT_ERROR, VT_BOOL or VT_INT).
    _variant_t(int iSrc, VARTYPE vtSrc = VT_I4);
    _variant_t(float fltSrc) noexcept;
    _variant_t(double dblSrc, VARTYPE vtSrc = VT_R8);  // VT_R8 or VT_DATE
    _variant_t(const CY& cySrc) noexcept;
    _variant_t(const _bstr_t& bstrSrc);
    _variant_t(const wchar_t* pSrc);
    _variant_t(const char* pSrc);
    _variant_t(IDispatch* pSrc, bool fAddRef = true) noexcept;
    _variant_t(bool boolSrc) noexcept;
    _variant_t(IUnknown* pSrc, bool fAddRef = true) noexcept;
    _variant_t(BYTE bSrc) noexcept;
    _variant_t(char cSrc) noexcept;
    _variant_t(unsigned short usSrc) noexcept;
    _variant_t(unsigned long ulSrc) noexcept;
    _variant_t(unsigned int uiSrc) noexcept;
    _variant_t(long long i8Src) noexcept;
    _variant_t(unsigned long long ui8Src) noexcept;
    ~_variant_t();

    // Extraction converts a copy with VariantChangeType and throws
    // _com_error when the value has no such form.
    operator short() const;
    operator long() const;
    operator float() const;
    operator double() const;
    operator CY() const;
    operator _bstr_t() const;
    operator IDispatch*() const;  // with a new reference
    operator bool() const;
    operator IUnknown*() const;   // with a new reference
    operator BYTE() const;
    operator char() const;
    operator unsigned short() const;
    operator unsigned long() const;
    operator int() const;
    operator unsigned int() const;
    operator long long() const;
    operator unsigned long long() const;

    _variant_t& operator=(const VARIANT& varSrc);
    _variant_t& operator=(const VARIANT* pSrc);
    _variant_t& operator=(const _variant_t& varSrc);
    _variant_t& operator=(_variant_t&& varSrc) noexcept;
    _variant_t& operator=(short sSrc);
    _variant_t& operator=(long lSrc);
    _variant_t& operator=(float fltSrc);
    _variant_t& operator=(double dblSrc);
    _variant_t& operator=(const CY& cySrc);
    _variant_t& operator=(const _bstr_t& bstrSrc);
    _variant_t& operator=(const wchar_t* pSrc);
    _variant_t& operator=(const char* pSrc);
    _variant_t& operator=(IDispatch* pSrc);
    _variant_t& operator=(bool boolSrc);
    _variant_t& operator=(IUnknown* pSrc);
    _variant_t& operator=(BYTE bSrc);
    _variant_t& operator=(int iSrc);
    _variant_t& operator=(unsigned int uiSrc);
    _variant_t& operator=(long long i8Src);

    // Same type and same value, by VARIANT rules (texts compare exactly).
    bool operator==(const VARIANT& varSrc) const;
    bool operator==(const VARIANT* pSrc) const;
    bool operator!=(const VARIANT& varSrc) const;
    bool operator!=(const VARIANT* pSrc) const;

    void Clear();
    void Attach(VARIANT& varSrc);
    VARIANT Detach();
    VARIANT& GetVARIANT() noexcept;
    VARIANT* GetAddress();  // clears first; for out parameters
    void ChangeType(VARTYPE vartype, const _variant_t* pSrc = nullptr);
    void SetString(const char* pSrc);
};

// The value of an omitted optional argument: VT_ERROR, DISP_E_PARAMNOTFOUND.
extern const _variant_t vtMissing;
