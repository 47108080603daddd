// _com_ptr_t, the compiler's smart interface pointer: it holds one
// reference, releases it when it goes, asks QueryInterface when assigned an
// object of another interface, and can create an object from a class id or
// program id. Its failures throw _com_error, as the original does.
#pragma once

#include <memory>
#include <type_traits>

#include "comutil.h"

// Holds a COM interface pointer together with the one reference it stands for. The traits type
// supplies the interface and its IID, and _com_ptr_t built on it does the counting. A source of
// the same interface is shared with AddRef or moved, while other pointers and VARIANT values go
// through _QueryInterface, and class ids or program ids through CreateInstance. Each of these ends
// with m_pInterface either null or owning a reference that the destructor gives back. Constructors
// and assignments turn failure codes into _com_error, except E_NOINTERFACE, which just leaves the
// pointer null.
template <class _Interface, const IID* _IID>
class _com_IIID {
public:
    typedef _Interface Interface;
    static _Interface* GetInterfacePtr() noexcept { return nullptr; }
    static _Interface& GetInterface() noexcept { return *GetInterfacePtr(); }
    static const IID& GetIID() noexcept { return *_IID; }
};

template <class _IIID>
class _com_ptr_t {
public:
    typedef _IIID ThisIIID;
    typedef typename _IIID::Interface Interface;

    static const IID& GetIID() noexcept { return ThisIIID::GetIID(); }

    _com_ptr_t() noexcept : m_pInterface(nullptr) {}
    _com_ptr_t(std::nullptr_t) noexcept : m_pInterface(nullptr) {}
    // Lets a plain 0 or NULL stand for the null pointer; another number throws E_POINTER.
    _com_ptr_t(int null) : m_pInterface(nullptr) {
        if (null != 0) _com_issue_error(E_POINTER);
    }
    _com_ptr_t(Interface* pInterface) noexcept : m_pInterface(pInterface) { _AddRef(); }
    // With fAddRef false the caller's own reference is taken over, so the caller must not release
    // it afterwards.
    _com_ptr_t(Interface* pInterface, bool fAddRef) noexcept : m_pInterface(pInterface) {
        if (fAddRef) _AddRef();
    }
    _com_ptr_t(const _com_ptr_t& cp) noexcept : m_pInterface(cp.m_pInterface) { _AddRef(); }
    _com_ptr_t(_com_ptr_t&& cp) noexcept : m_pInterface(cp.m_pInterface) { cp.m_pInterface = nullptr; }

    // From a pointer of another interface: QueryInterface; null when the
    // object does not offer this one.
    template <class _OtherIID>
    _com_ptr_t(const _com_ptr_t<_OtherIID>& p) : m_pInterface(nullptr) {
        // m_pInterface has to be null before this call, because _QueryInterface releases whatever
        // is held when it stores the result. A null source also reports E_NOINTERFACE and so gives
        // a null pointer, not an exception.
        HRESULT hr = _QueryInterface(p.GetInterfacePtr());
        if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
    }
    // Pointers of exactly Interface go to the constructor that merely calls AddRef. A pointer to a
    // derived interface matches this template better than a base conversion, so it is asked
    // through QueryInterface.
    template <class _InterfaceType,
              class = typename std::enable_if<!std::is_same<_InterfaceType, Interface>::value>::type>
    _com_ptr_t(_InterfaceType* p) : m_pInterface(nullptr) {
        HRESULT hr = _QueryInterface(p);
        if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
    }
    // From a VT_DISPATCH or VT_UNKNOWN value.
    _com_ptr_t(const _variant_t& varSrc) : m_pInterface(nullptr) {
        HRESULT hr = QueryStdInterfaces(varSrc);
        if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
    }
    // Creating: failure throws.
    explicit _com_ptr_t(const CLSID& clsid, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL)
        : m_pInterface(nullptr) {
        // An object that is created but lacks this interface gives E_NOINTERFACE, which does not
        // throw here; test the pointer after construction.
        HRESULT hr = CreateInstance(clsid, pOuter, dwClsContext);
        if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
    }
    explicit _com_ptr_t(LPCWSTR str, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL)
        : m_pInterface(nullptr) {
        HRESULT hr = CreateInstance(str, pOuter, dwClsContext);
        if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
    }
    explicit _com_ptr_t(LPCSTR str, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL)
        : m_pInterface(nullptr) {
        HRESULT hr = CreateInstance(str, pOuter, dwClsContext);
        if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
    }

    ~_com_ptr_t() noexcept { _Release(); }

    // The new pointer gets its reference before the old one is released, since the old object may
    // hold the last other reference to the new one. Assigning the pointer already held changes no
    // count, which also covers self-assignment by copy.
    _com_ptr_t& operator=(Interface* pInterface) noexcept {
        if (m_pInterface != pInterface) {
            Interface* old = m_pInterface;
            m_pInterface = pInterface;
            _AddRef();
            if (old) old->Release();
        }
        return *this;
    }
    _com_ptr_t& operator=(const _com_ptr_t& cp) noexcept { return operator=(cp.m_pInterface); }
    _com_ptr_t& operator=(_com_ptr_t&& cp) noexcept {
        // std::addressof is needed because this class's operator& would release the interface and
        // empty cp.
        if (this != std::addressof(cp)) {
            _Release();
            m_pInterface = cp.m_pInterface;
            cp.m_pInterface = nullptr;
        }
        return *this;
    }
    _com_ptr_t& operator=(std::nullptr_t) noexcept {
        _Release();
        m_pInterface = nullptr;
        return *this;
    }
    _com_ptr_t& operator=(int null) {
        if (null != 0) _com_issue_error(E_POINTER);
        return operator=(nullptr);
    }
    template <class _OtherIID>
    _com_ptr_t& operator=(const _com_ptr_t<_OtherIID>& p) {
        // The old interface is gone whatever the outcome: on E_NOINTERFACE the pointer is left
        // null, and on another failure it is already null when the exception leaves.
        HRESULT hr = _QueryInterface(p.GetInterfacePtr());
        if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
        return *this;
    }
    template <class _InterfaceType,
              class = typename std::enable_if<!std::is_same<_InterfaceType, Interface>::value>::type>
    _com_ptr_t& operator=(_InterfaceType* p) {
        HRESULT hr = _QueryInterface(p);
        if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
        return *this;
    }
    _com_ptr_t& operator=(const _variant_t& varSrc) {
        HRESULT hr = QueryStdInterfaces(varSrc);
        if (FAILED(hr) && hr != E_NOINTERFACE) _com_issue_error(hr);
        return *this;
    }

    void Attach(Interface* pInterface) noexcept {
        _Release();
        m_pInterface = pInterface;
    }
    void Attach(Interface* pInterface, bool fAddRef) noexcept {
        _Release();
        m_pInterface = pInterface;
        if (fAddRef) _AddRef();
    }
    // The reference goes to the caller, who must release it; the destructor then finds null and
    // does nothing.
    Interface* Detach() noexcept {
        Interface* p = m_pInterface;
        m_pInterface = nullptr;
        return p;
    }

    // Lends the pointer without AddRef, so it is good only while something still holds a
    // reference.
    operator Interface*() const noexcept { return m_pInterface; }
    operator Interface&() const {
        if (!m_pInterface) _com_issue_error(E_POINTER);
        return *m_pInterface;
    }
    Interface& operator*() const {
        if (!m_pInterface) _com_issue_error(E_POINTER);
        return *m_pInterface;
    }
    // For out parameters: the held reference is released first.
    Interface** operator&() noexcept {
        _Release();
        m_pInterface = nullptr;
        return &m_pInterface;
    }
    Interface* operator->() const {
        if (!m_pInterface) _com_issue_error(E_POINTER);
        return m_pInterface;
    }
    explicit operator bool() const noexcept { return m_pInterface != nullptr; }

    // Compares addresses only. COM promises a stable identity just for IUnknown, so unequal
    // pointers may still belong to one object.
    bool operator==(Interface* p) const noexcept { return m_pInterface == p; }
    bool operator!=(Interface* p) const noexcept { return m_pInterface != p; }
    bool operator==(const _com_ptr_t& p) const noexcept { return m_pInterface == p.m_pInterface; }
    bool operator!=(const _com_ptr_t& p) const noexcept { return m_pInterface != p.m_pInterface; }
    bool operator==(std::nullptr_t) const noexcept { return m_pInterface == nullptr; }
    bool operator!=(std::nullptr_t) const noexcept { return m_pInterface != nullptr; }

    // Adds a reference that the destructor will not give back; the caller has to balance it
    // through the raw pointer.
    void AddRef() {
        if (!m_pInterface) _com_issue_error(E_POINTER);
        m_pInterface->AddRef();
    }
    // Not the mirror of AddRef, as it also empties the pointer. From a count of 1, AddRef makes 2
    // and Release makes 1 with the pointer null, so the destructor releases nothing more.
    void Release() {
        if (!m_pInterface) _com_issue_error(E_POINTER);
        m_pInterface->Release();
        m_pInterface = nullptr;
    }
    Interface* GetInterfacePtr() const noexcept { return m_pInterface; }
    // Writing through this reference bypasses the counting: the old interface is not released and
    // the new one gets no AddRef.
    Interface*& GetInterfacePtr() noexcept { return m_pInterface; }

    // The old interface is released before creation is tried, so a failure does not bring it back.
    HRESULT CreateInstance(const CLSID& rclsid, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL) noexcept {
        _Release();
        m_pInterface = nullptr;
        return CoCreateInstance(rclsid, pOuter, dwClsContext, GetIID(), reinterpret_cast<void**>(&m_pInterface));
    }
    HRESULT CreateInstance(LPCWSTR clsidString, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL) noexcept {
        if (!clsidString) return E_INVALIDARG;
        CLSID clsid;
        // A leading brace selects the parser for class id text; a name such as "Some.Object" is
        // looked up as a program id. If either fails, the method returns before anything is
        // released and the old interface stays.
        HRESULT hr = clsidString[0] == L'{' ? CLSIDFromString(clsidString, &clsid)
                                            : CLSIDFromProgID(clsidString, &clsid);
        if (FAILED(hr)) return hr;
        return CreateInstance(clsid, pOuter, dwClsContext);
    }
    HRESULT CreateInstance(LPCSTR clsidStringA, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL) noexcept {
        if (!clsidStringA) return E_INVALIDARG;
        BSTR wide = _com_util::ConvertStringToBSTR(clsidStringA);
        HRESULT hr = CreateInstance(wide, pOuter, dwClsContext);
        SysFreeString(wide);
        return hr;
    }
    HRESULT GetActiveObject(const CLSID& rclsid) noexcept {
        _Release();
        m_pInterface = nullptr;
        IUnknown* pUnknown = nullptr;
        // The leading :: reaches the system function, which the member of the same name hides.
        HRESULT hr = ::GetActiveObject(rclsid, nullptr, &pUnknown);
        if (SUCCEEDED(hr)) {
            hr = pUnknown->QueryInterface(GetIID(), reinterpret_cast<void**>(&m_pInterface));
            // QueryInterface has taken its own reference, so the one from the running object table
            // is returned whether or not that call succeeded.
            pUnknown->Release();
        }
        if (FAILED(hr)) m_pInterface = nullptr;
        return hr;
    }
    HRESULT GetActiveObject(LPCWSTR clsidString) noexcept {
        if (!clsidString) return E_INVALIDARG;
        CLSID clsid;
        HRESULT hr = clsidString[0] == L'{' ? CLSIDFromString(clsidString, &clsid)
                                            : CLSIDFromProgID(clsidString, &clsid);
        if (FAILED(hr)) return hr;
        return GetActiveObject(clsid);
    }

    // The result carries a reference the caller must release; the interface held here is
    // unaffected.
    template <class _InterfaceType>
    HRESULT QueryInterface(const IID& iid, _InterfaceType*& p) noexcept {
        if (!m_pInterface) return E_POINTER;
        return m_pInterface->QueryInterface(iid, reinterpret_cast<void**>(&p));
    }
    template <class _InterfaceType>
    HRESULT QueryInterface(const IID& iid, _InterfaceType** p) noexcept {
        return QueryInterface(iid, *p);
    }

private:
    Interface* m_pInterface;  // the one reference held, or null

    // Leaves m_pInterface pointing at the released interface, so each caller except the destructor
    // must overwrite it.
    void _Release() noexcept {
        if (m_pInterface) m_pInterface->Release();
    }
    void _AddRef() noexcept {
        if (m_pInterface) m_pInterface->AddRef();
    }
    template <class _InterfaceType>
    HRESULT _QueryInterface(_InterfaceType* p) noexcept {
        HRESULT hr;
        if (p) {
            Interface* pInterface = nullptr;
            hr = p->QueryInterface(GetIID(), reinterpret_cast<void**>(&pInterface));
            // Attach keeps the reference QueryInterface returned, without another AddRef. The old
            // interface is released only now, so p may safely depend on it during the query.
            Attach(SUCCEEDED(hr) ? pInterface : nullptr);
        } else {
            operator=(nullptr);
            hr = E_NOINTERFACE;
        }
        return hr;
    }
    HRESULT QueryStdInterfaces(const _variant_t& varSrc) noexcept {
        // Only the exact types are read in place; a by-reference value has another VARTYPE and
        // takes the conversion below.
        if (V_VT(&varSrc) == VT_DISPATCH) return _QueryInterface(V_DISPATCH(&varSrc));
        if (V_VT(&varSrc) == VT_UNKNOWN) return _QueryInterface(V_UNKNOWN(&varSrc));
        VARIANT varDest;
        VariantInit(&varDest);
        HRESULT hr = VariantChangeType(&varDest, &varSrc, 0, VT_DISPATCH);
        if (SUCCEEDED(hr)) hr = _QueryInterface(V_DISPATCH(&varDest));
        if (hr == E_NOINTERFACE) {
            VariantInit(&varDest);
            hr = VariantChangeType(&varDest, &varSrc, 0, VT_UNKNOWN);
            if (SUCCEEDED(hr)) hr = _QueryInterface(V_UNKNOWN(&varDest));
        }
        // The held interface has its own reference from _QueryInterface, so clearing the temporary
        // does not take it away.
        VariantClear(&varDest);
        return hr;
    }
};

// IDispatch becomes IDispatchPtr, for example. The IID's address is a template argument, so it
// must name an object with static storage, not a temporary.
#define _COM_SMARTPTR_TYPEDEF(Interface, IID) \
    typedef _com_ptr_t<_com_IIID<Interface, &IID>> Interface##Ptr
