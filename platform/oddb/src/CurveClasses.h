// The run-time classes of the curve kinds (ellipse, spline, 2D and 3D
// polylines with their vertices, ray, construction line): they register
// themselves, under both names, when the library is loaded or one of them
// is first asked for.
#pragma once

#include "RxInit.h"

void odrxRegisterCurveClasses();

#define ODDB_DEFINE_CURVE_MEMBERS(ClassName, ParentClass)                                  \
    OdRxClass* ClassName::g_pDesc = nullptr;                                                \
    OdRxClass* ClassName::desc() {                                                          \
        if (!g_pDesc) odrxRegisterCurveClasses();                                           \
        return g_pDesc;                                                                     \
    }                                                                                       \
    OdRxClass* ClassName::isA() const { return desc(); }                                    \
    OdRxObject* ClassName::queryX(const OdRxClass* c) const { return ParentClass::queryX(c); } \
    void ClassName::rxInit() {}                                                             \
    void ClassName::rxUninit() {}                                                           \
    OdRxObjectPtr ClassName::pseudoConstructor() { return OdRxObjectPtr(new ClassName); }   \
    OdSmartPtr<ClassName> ClassName::createObject() { return OdSmartPtr<ClassName>(new ClassName); } \
    OdRxObjectPtr ClassName::clone() const { return OdRxObjectPtr(new ClassName(*this)); }
