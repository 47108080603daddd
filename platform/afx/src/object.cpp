// CObject and the run-time class records: kind tests walk the chain of base
// records; creation by name searches the serialisable classes that the
// loaded modules declared with IMPLEMENT_SERIAL.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "vaelmor/afx/object.h"

namespace {

// Built on first use, so that classes of modules initialised before this
// library's own statics still find it.
std::vector<CRuntimeClass*>& serialisableClasses() {
    static std::vector<CRuntimeClass*> classes;
    return classes;
}

}  // namespace

// The root of every chain: its null base pointer ends the walk in IsDerivedFrom. The schema 0xFFFF
// marks a class that cannot be serialised, which is what IsSerializable tests.
const CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};

CObject::~CObject() = default;

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const {
    // The cast picks the overload that prints an address. Without it the CObject pointer overload
    // would be chosen, and that calls Dump again without end.
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << (const void*)this << "\n";
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

CObject* CRuntimeClass::CreateObject() {
    if (!m_pfnCreateObject) return nullptr;
    return m_pfnCreateObject();
}

// Compares the addresses of records, not names, and begins with this record, so a class counts as
// derived from itself. A null pBaseClass gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == pBaseClass) return TRUE;
    return FALSE;
}

// Case matters, and if two modules declare the same name the one registered first is found.
CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName) {
    if (!lpszClassName) return nullptr;
    for (CRuntimeClass* c : serialisableClasses())
        if (std::strcmp(c->m_lpszClassName, lpszClassName) == 0) return c;
    return nullptr;
}

// Null may mean an unknown name or a class that has no creation function.
CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
    CRuntimeClass* c = FromName(lpszClassName);
    return c ? c->CreateObject() : nullptr;
}

// The list keeps the pointer alone, so the record must live as long as this object, whose
// destructor takes it out again.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) {
    serialisableClasses().push_back(pNewClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT() {
    // The first registration completes the list before its own object is complete, so at exit the
    // list is destroyed after the static registration objects that use it.
    auto& classes = serialisableClasses();
    classes.erase(std::remove(classes.begin(), classes.end(), m_pClass), classes.end());
}

CDumpContext afxDump;

CDumpContext& CDumpContext::operator<<(LPCSTR lpsz) {
    std::fputs(lpsz ? lpsz : "(null)", stderr);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* lp) {
    std::fprintf(stderr, "$%p", lp);
    return *this;
}

// Goes through the virtual Dump, so an object describes itself as its own class does.
CDumpContext& CDumpContext::operator<<(const CObject* pOb) {
    if (!pOb) return *this << "NULL";
    pOb->Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob) { return *this << &ob; }

CDumpContext& CDumpContext::operator<<(int n) {
    std::fprintf(stderr, "%d", n);
    return *this;
}

CDumpContext& CDumpContext::operator<<(UINT u) {
    std::fprintf(stderr, "%u", u);
    return *this;
}

CDumpContext& CDumpContext::operator<<(long l) {
    std::fprintf(stderr, "%ld", l);
    return *this;
}

CDumpContext& CDumpContext::operator<<(unsigned long dw) {
    std::fprintf(stderr, "%lu", dw);
    return *this;
}

CDumpContext& CDumpContext::operator<<(double d) {
    std::fprintf(stderr, "%g", d);
    return *this;
}

void CDumpContext::Flush() { std::fflush(stderr); }
