// What a platform library needs to serve automation objects: registering a
// class under its program id and class id, so that CoCreateInstance and
// CLSIDFromProgID find it, and DispatchObject, a base that answers
// IUnknown and IDispatch from a table of member names and dispatch ids.
//
// Registration happens when the serving library is loaded (a static
// ClassRegistration), as installing a program registers its server. When a
// program id of a known platform server is asked for before its library is
// loaded, the COM library loads it from the folder it lives in itself.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "ole2.h"

namespace vaelmor::com {

// Makes one new object of the class with one reference held by the caller,
// or returns null when it cannot.
using ClassCreator = std::function<IUnknown*()>;

// Registers (or re-registers) a class; one class may have several program
// ids ("Excel.Application" and "Excel.Application.11").
void registerClass(std::wstring_view progId, const CLSID& clsid, ClassCreator create);
void unregisterClass(const CLSID& clsid);

struct ClassRegistration {
    ClassRegistration(std::wstring_view progId, const CLSID& clsid, ClassCreator create) {
        registerClass(progId, clsid, std::move(create));
    }
};

// A failure that a member reports to its caller. Thrown inside
// DispatchObject::invoke; Invoke returns it as DISP_E_EXCEPTION with the
// description in EXCEPINFO, or, for the protocol codes (DISP_E_TYPEMISMATCH,
// DISP_E_BADPARAMCOUNT, DISP_E_PARAMNOTOPTIONAL, DISP_E_MEMBERNOTFOUND,
// DISP_E_OVERFLOW, DISP_E_BADINDEX) without a description, as that code.
struct DispatchError {
    HRESULT code;              // scode of the failure
    std::wstring description;  // for a person; empty for protocol codes
    UINT argument = 0;         // index of the bad argument (natural order)
};

[[noreturn]] void raiseDispatchError(HRESULT code, std::wstring description = {}, UINT argument = 0);

// The arguments of one call, in natural order (first argument first),
// references followed. An omitted argument (VT_ERROR DISP_E_PARAMNOTFOUND,
// or VT_EMPTY) counts as missing. The to* readers coerce with the
// automation rules and raise DISP_E_TYPEMISMATCH naming the argument.
class DispatchArguments {
public:
    DispatchArguments(const DISPPARAMS* params, bool isPut);

    size_t count() const { return count_; }
    bool has(size_t i) const;
    const VARIANT& at(size_t i) const;  // VT_EMPTY beyond the end

    long toLong(size_t i) const;
    long toLong(size_t i, long fallback) const;
    double toDouble(size_t i) const;
    double toDouble(size_t i, double fallback) const;
    bool toBool(size_t i) const;
    bool toBool(size_t i, bool fallback) const;
    std::wstring toString(size_t i) const;
    std::wstring toString(size_t i, std::wstring_view fallback) const;
    IDispatch* toDispatch(size_t i) const;  // borrowed; null when not an object

    // The value of a property put.
    bool hasValue() const { return value_ != nullptr; }
    const VARIANT& value() const;
    long valueToLong() const;
    double valueToDouble() const;
    bool valueToBool() const;
    std::wstring valueToString() const;

    // Raises DISP_E_PARAMNOTOPTIONAL when argument i is missing.
    void require(size_t i) const;

private:
    const DISPPARAMS* params_;  // the caller's arguments
    size_t count_;              // positional arguments
    const VARIANT* value_;      // the put value, or null
};

// Result helpers: each leaves a value in *result when result is not null.
void setResult(VARIANT* result, long value);
void setResult(VARIANT* result, int value);
void setResult(VARIANT* result, short value);
void setResult(VARIANT* result, double value);
void setResult(VARIANT* result, bool value);
void setResult(VARIANT* result, std::wstring_view text);
void setResult(VARIANT* result, const wchar_t* text);
void setResult(VARIANT* result, const VARIANT& value);  // a copy
// An object: with addRef false the caller's reference is handed over
// (released when there is no result to hold it).
void setResult(VARIANT* result, IDispatch* object, bool addRef);

// A base for automation objects. It counts references (an object starts
// with one, its creator's) and answers QueryInterface for IUnknown and
// IDispatch. GetIDsOfNames looks the names up in dispatchMembers() without
// regard to case; Invoke hands the call to invoke() with its arguments in
// natural order. METHOD and PROPERTYGET are not told apart, as callers mix
// them for the members that take arguments.
class DispatchObject : public IDispatch {
public:
    struct Member {
        const wchar_t* name;  // as the object model spells it
        DISPID id;            // its dispatch id
    };

    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                            DISPID* rgDispId) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                     DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                                     UINT* puArgErr) override;

    ULONG referenceCount() const { return references_; }

protected:
    DispatchObject() = default;
    virtual ~DispatchObject() = default;

    virtual std::span<const Member> dispatchMembers() const = 0;

    // put is true for DISPATCH_PROPERTYPUT and PUTREF (the value is
    // args.value()). An unknown id raises DISP_E_MEMBERNOTFOUND.
    virtual void invoke(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) = 0;

    // The name the object's failures carry as their source ("Microsoft Excel").
    virtual std::wstring errorSource() const { return {}; }

private:
    ULONG references_ = 1;  // the creator's reference
};

}  // namespace vaelmor::com
