// CObject and its run-time class records: the root of the MFC class tree,
// giving class names and kind tests (IsKindOf), creation by class
// (DECLARE_DYNCREATE) and serialisation through a CArchive (DECLARE_SERIAL).
// Included through afx.h.
#pragma once

#include <cstddef>

#include "wintypes.h"

#ifndef AFXAPI
#define AFXAPI
#endif
#ifndef AFX_API_EXPORT
#define AFX_API_EXPORT
#define AFX_EXT_CLASS
#define AFX_CLASS_EXPORT
#define AFX_EXT_API
#define AFX_EXT_DATA
#define AFX_INLINE inline
#define AFX_CDECL
#define AFX_STATIC static
#define AFX_STATIC_DATA static
#define AFX_DATA
#define AFX_NOVTABLE
#endif

// The position of an element in a list or a map.
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

class CArchive;
class CDumpContext;
class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                          // 0xFFFF for classes that are not serialisable
    CObject* (PASCAL* m_pfnCreateObject)();  // null for classes that cannot be created by class
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;             // unused: FromName keeps its own list

    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Serialisable classes only (IMPLEMENT_SERIAL), as on the original platform.
    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
};

// Puts a serialisable class on the list of FromName, and takes it off again
// when the module that holds the class is unloaded.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
    ~AFX_CLASSINIT();
    AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
    AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;
    CRuntimeClass* m_pClass;
};

class CObject {
public:
    // In the order of the original's table of virtual functions.
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = 0;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;

private:
    // As on the original platform, objects are not copied unless a class says how.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) ((CRuntimeClass*)(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                     \
public:                                                 \
    static const CRuntimeClass class##class_name;       \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* PASCAL CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define VAELMOR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)          \
    const CRuntimeClass class_name::class##class_name = {                                    \
        #class_name, (int)sizeof(class class_name), wSchema, pfnNew,                         \
        RUNTIME_CLASS(base_class_name), nullptr};                                            \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    VAELMOR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                       \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }      \
    VAELMOR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF,         \
                                   class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                  \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }      \
    VAELMOR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema,        \
                                   class_name::CreateObject)                   \
    static AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

// A minimal diagnostic stream for Dump: it writes to the standard error.
class CDumpContext {
public:
    CDumpContext& operator<<(LPCSTR lpsz);
    CDumpContext& operator<<(const void* lp);
    CDumpContext& operator<<(const CObject* pOb);
    CDumpContext& operator<<(const CObject& ob);
    CDumpContext& operator<<(int n);
    CDumpContext& operator<<(UINT u);
    CDumpContext& operator<<(long l);
    CDumpContext& operator<<(unsigned long dw);
    CDumpContext& operator<<(double d);
    void Flush();
    int GetDepth() const { return m_nDepth; }
    void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }

private:
    int m_nDepth = 0;
};

extern CDumpContext afxDump;
