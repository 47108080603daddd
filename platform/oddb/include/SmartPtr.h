// OdSmartPtr: the reference-counting pointer through which the suite holds
// every object of the drawing library. Taking a pointer of one class from a
// pointer of another is a checked cast (the object's queryX): it raises
// OdError_NotThatKindOfClass when the object is not of the class wanted,
// which is how "open this id as an entity" fails on a layer record.
#pragma once

#include <type_traits>

#include "OdaCommon.h"

class OdRxObject;
class OdRxClass;

enum OdRxObjMod { kOdRxObjAttach };

// Raises OdError_NotThatKindOfClass for the object and the class wanted.
[[noreturn]] void odThrowNotThatKindOfClass(const OdRxObject* object, const OdRxClass* wanted);

template <class T>
class OdSmartPtr {
public:
    typedef T element_type;

    OdSmartPtr() = default;
    OdSmartPtr(const T* p) : m_p(const_cast<T*>(p)) { addRef(); }
    // Takes over a reference that the caller already holds (no addRef).
    OdSmartPtr(const T* p, OdRxObjMod) : m_p(const_cast<T*>(p)) {}
    OdSmartPtr(const OdSmartPtr& other) : m_p(other.m_p) { addRef(); }
    OdSmartPtr(OdSmartPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }

    // From a pointer of a class that is not derived from T: checked cast.
    template <class U, typename std::enable_if<!std::is_convertible<U*, T*>::value, int>::type = 0>
    OdSmartPtr(const U* p) { assignChecked(p); }
    template <class U, typename std::enable_if<std::is_convertible<U*, T*>::value, int>::type = 0>
    OdSmartPtr(const OdSmartPtr<U>& other) : m_p(other.get()) { addRef(); }
    template <class U, typename std::enable_if<!std::is_convertible<U*, T*>::value, int>::type = 0>
    OdSmartPtr(const OdSmartPtr<U>& other) { assignChecked(other.get()); }

    ~OdSmartPtr() { release(); }

    OdSmartPtr& operator=(const OdSmartPtr& other) {
        if (other.m_p != m_p) {
            T* old = m_p;
            m_p = other.m_p;
            addRef();
            if (old) old->release();
        }
        return *this;
    }
    OdSmartPtr& operator=(OdSmartPtr&& other) noexcept {
        if (this != &other) {
            release();
            m_p = other.m_p;
            other.m_p = nullptr;
        }
        return *this;
    }
    OdSmartPtr& operator=(const T* p) {
        if (p != m_p) {
            T* old = m_p;
            m_p = const_cast<T*>(p);
            addRef();
            if (old) old->release();
        }
        return *this;
    }
    template <class U>
    OdSmartPtr& operator=(const OdSmartPtr<U>& other) {
        OdSmartPtr tmp(other);
        return *this = std::move(tmp);
    }
    template <class U, typename std::enable_if<!std::is_convertible<U*, T*>::value, int>::type = 0>
    OdSmartPtr& operator=(const U* p) {
        OdSmartPtr tmp(p);
        return *this = std::move(tmp);
    }

    void attach(const T* p) { release(); m_p = const_cast<T*>(p); }
    // Gives up the pointer without releasing it; the caller owns the reference.
    T* detach() { T* p = m_p; m_p = nullptr; return p; }
    void release() {
        if (m_p) {
            T* p = m_p;
            m_p = nullptr;
            p->release();
        }
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    operator T*() const { return m_p; }
    bool isNull() const { return m_p == nullptr; }

    bool operator==(const T* p) const { return m_p == p; }
    bool operator!=(const T* p) const { return m_p != p; }
    template <class U>
    bool operator==(const OdSmartPtr<U>& o) const { return (const void*)m_p == (const void*)o.get(); }
    template <class U>
    bool operator!=(const OdSmartPtr<U>& o) const { return (const void*)m_p != (const void*)o.get(); }

private:
    void addRef() { if (m_p) m_p->addRef(); }
    template <class U>
    void assignChecked(const U* p) {
        m_p = nullptr;
        if (!p) return;
        T* q = static_cast<T*>(p->queryX(T::desc()));
        if (!q) odThrowNotThatKindOfClass(p, T::desc());
        m_p = q;  // queryX returned it with a reference for us
    }

    T* m_p = nullptr;
};
