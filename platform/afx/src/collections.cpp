// The run-time class records of the collection classes that are not
// templates; their members are those of CArray, CList and CMap.
#include "vaelmor/afx/collections.h"

// Defines the run-time class data and the destructors of the concrete collections. Classes under
// IMPLEMENT_SERIAL can be created by name from an archive, with schema number 0; those under
// IMPLEMENT_DYNAMIC have type information only. The macro used here must match the DECLARE macro
// in the class.
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

CStringArray::~CStringArray() = default;
// Defaulted outside the class, so the destructors are compiled once, here; a new collection that
// declares its destructor needs such a line too.
CByteArray::~CByteArray() = default;
CWordArray::~CWordArray() = default;
CDWordArray::~CDWordArray() = default;
CUIntArray::~CUIntArray() = default;
CPtrArray::~CPtrArray() = default;
CObArray::~CObArray() = default;
CStringList::~CStringList() = default;
CPtrList::~CPtrList() = default;
CObList::~CObList() = default;
CMapStringToString::~CMapStringToString() = default;
CMapStringToPtr::~CMapStringToPtr() = default;
CMapStringToOb::~CMapStringToOb() = default;
CMapPtrToPtr::~CMapPtrToPtr() = default;
CMapWordToPtr::~CMapWordToPtr() = default;
