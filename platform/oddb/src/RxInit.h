// How the library defines the run-time members of its own classes, and the
// registration of those classes in the class dictionary under both names
// the suite uses ("AcDbLine" and "OdDbLine").
#pragma once

#include "RxObject.h"

// Creates the class records of every class of the library (once).
void odrxInitBuiltIns();

// Registers one class of the library; used by odrxInitBuiltIns.
void odrxRegisterBuiltIn(OdRxClass** slot, const char* name, const char* odName, OdRxClass* parent,
                         OdPseudoConstructorType constructor, const char* dxfName);

#define ODDB_DEFINE_RTTI(ClassName, ParentClass)                                         \
    OdRxClass* ClassName::g_pDesc = nullptr;                                              \
    OdRxClass* ClassName::desc() {                                                        \
        if (!g_pDesc) odrxInitBuiltIns();                                                 \
        return g_pDesc;                                                                   \
    }                                                                                     \
    OdRxClass* ClassName::isA() const { return desc(); }                                  \
    OdRxObject* ClassName::queryX(const OdRxClass* c) const { return ParentClass::queryX(c); } \
    void ClassName::rxInit() {}                                                           \
    void ClassName::rxUninit() {}

// A class with a constructor (pseudoConstructor, createObject).
#define ODRX_DEFINE_BUILTIN(ClassName, ParentClass)                                       \
    ODDB_DEFINE_RTTI(ClassName, ParentClass)                                              \
    OdRxObjectPtr ClassName::pseudoConstructor() { return OdRxObjectPtr(new ClassName); } \
    OdSmartPtr<ClassName> ClassName::createObject() { return OdSmartPtr<ClassName>(new ClassName); }

// A database class: constructor and clone.
#define ODDB_DEFINE_MEMBERS(ClassName, ParentClass)  \
    ODRX_DEFINE_BUILTIN(ClassName, ParentClass)      \
    OdRxObjectPtr ClassName::clone() const { return OdRxObjectPtr(new ClassName(*this)); }
