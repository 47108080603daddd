// OdRxObject: the root of the drawing library's classes, with the reference
// count, the run-time class (isA, desc), the class test (isKindOf, queryX)
// and copying (clone, copyFrom). The ODRX_ macros give a class of a module
// (a drag preview entity, say) the same members.
#pragma once

#include "OdArray.h"
#include "OdString.h"
#include "SmartPtr.h"

class OdRxClass;
class OdRxObject;

typedef OdSmartPtr<OdRxObject> OdRxObjectPtr;
typedef OdArray<OdRxObjectPtr> OdRxObjectPtrArray;

class OdRxObject {
public:
    OdRxObject() = default;
    OdRxObject(const OdRxObject&) : m_nRefCounter(0) {}  // a copy starts unowned
    OdRxObject& operator=(const OdRxObject&) { return *this; }
    virtual ~OdRxObject();

    static OdRxClass* desc();
    virtual OdRxClass* isA() const;
    // This object (with a reference added) when it is of the class asked
    // for, else what the class's protocol extension gives, else null.
    virtual OdRxObject* queryX(const OdRxClass* protocolClass) const;
    // The same as a smart pointer; raises OdError_NotThatKindOfClass when null.
    OdRxObjectPtr x(const OdRxClass* protocolClass) const;
    static OdRxObjectPtr cast(const OdRxObject* object);
    bool isKindOf(const OdRxClass* someClass) const;

    virtual void addRef() { ++m_nRefCounter; }
    virtual void release();
    long numRefs() const { return m_nRefCounter; }

    // A new object of the same class holding the same data (for database
    // objects: not in any database).
    virtual OdRxObjectPtr clone() const;
    virtual void copyFrom(const OdRxObject* source);
    virtual bool isEqualTo(const OdRxObject* other) const { return other == this; }

protected:
    // References held by smart pointers and owners. Four bytes: a database
    // object keeps its open state in the four after them.
    mutable int m_nRefCounter = 0;
};

typedef OdRxObjectPtr (*OdPseudoConstructorType)();

// Members every class of the library (and a module's class) declares.
#define ODRX_DECLARE_MEMBERS(ClassName)                                        \
public:                                                                         \
    static OdRxClass* g_pDesc;                                                  \
    static OdRxClass* desc();                                                   \
    OdRxClass* isA() const override;                                            \
    OdRxObject* queryX(const OdRxClass* protocolClass) const override;          \
    static OdSmartPtr<ClassName> cast(const OdRxObject* object) {               \
        if (!object) return OdSmartPtr<ClassName>();                            \
        return OdSmartPtr<ClassName>(                                           \
            static_cast<ClassName*>(object->queryX(ClassName::desc())), kOdRxObjAttach); \
    }                                                                           \
    static OdRxObjectPtr pseudoConstructor();                                   \
    static OdSmartPtr<ClassName> createObject();                                \
    static void rxInit();                                                       \
    static void rxUninit()

// Definitions for a module's class registered with newOdRxClass. rxInit
// raises OdError 144 when the class is registered already, rxUninit
// OdError 117 when it is not.
#define ODRX_DEFINE_MEMBERS(ClassName, ParentClass, DwgVer, MaintVer, ProxyFlags, DxfName, AppName) \
    OdRxClass* ClassName::g_pDesc = nullptr;                                      \
    OdRxClass* ClassName::desc() { return g_pDesc; }                              \
    OdRxClass* ClassName::isA() const { return g_pDesc; }                         \
    OdRxObject* ClassName::queryX(const OdRxClass* protocolClass) const {         \
        if (protocolClass && protocolClass == g_pDesc) {                          \
            const_cast<ClassName*>(this)->addRef();                               \
            return const_cast<ClassName*>(this);                                  \
        }                                                                         \
        return ParentClass::queryX(protocolClass);                                \
    }                                                                             \
    OdRxObjectPtr ClassName::pseudoConstructor() { return OdRxObjectPtr(new ClassName); } \
    OdSmartPtr<ClassName> ClassName::createObject() {                             \
        return OdSmartPtr<ClassName>(new ClassName);                              \
    }                                                                             \
    void ClassName::rxInit() {                                                    \
        if (g_pDesc) throw OdError(eAlreadyRegistered);                           \
        g_pDesc = ::newOdRxClass(OdString(#ClassName), ParentClass::desc(),       \
                                 &ClassName::pseudoConstructor, DwgVer, MaintVer, \
                                 ProxyFlags, DxfName, AppName);                   \
    }                                                                             \
    void ClassName::rxUninit() {                                                  \
        if (!g_pDesc) throw OdError(eNotRegistered);                              \
        ::deleteOdRxClass(g_pDesc);                                               \
        g_pDesc = nullptr;                                                        \
    }

#include "RxClass.h"
