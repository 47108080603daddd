// The COM plumbing every ADO object shares: reference counting,
// QueryInterface for IUnknown, IDispatch and the object's own interface,
// and the errors the objects raise (a _com_error with a description, as
// the original library leaves in the thread's error information).
#pragma once

#include <string>

#include "adodb.h"

namespace vaelmor::ado {

template <class Interface>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, __uuidof(Interface))) {
            *ppv = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    // The objects are called through their interfaces; late-bound calls
    // are not offered, as the suite makes none.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    ULONG references_ = 1;  // the creator's reference
};

// ADO's own error numbers as HRESULTs.
constexpr HRESULT adoError(ErrorValueEnum e) { return (HRESULT)(0x800A0000u | (unsigned)e); }

// Throws _com_error with the description set.
[[noreturn]] void raiseError(HRESULT hr, const std::wstring& description);
[[noreturn]] void raiseError(ErrorValueEnum e, const std::wstring& description);

// The texts ADO gives its common errors.
[[noreturn]] void raiseClosed();        // operation on a closed object
[[noreturn]] void raiseNoCurrentRow();  // BOF or EOF, or the row was deleted

// UTF-8 to wide text and back, for names and values that pass to callers.
std::wstring wide(const std::string& utf8);
std::string utf8(const std::wstring& text);
std::string utf8(const _bstr_t& text);

// The text of an argument given as a VARIANT (VT_BSTR or anything that
// converts to text); empty for a missing or null one.
std::wstring variantText(const VARIANT& value);
bool isMissing(const VARIANT& value);

}  // namespace vaelmor::ado
