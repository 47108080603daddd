// GUIDs, and the class and interface ids made of them. A GUID compares by
// value; the suite meets them only through the interface ids of the
// automation calls and the class ids that program ids resolve to.
#pragma once

#include <cstring>

#include "wintypes.h"

typedef struct _GUID {
    uint32_t Data1;             // first 8 hex digits
    unsigned short Data2;       // next 4
    unsigned short Data3;       // next 4
    unsigned char Data4[8];     // last 16, as bytes in text order
} GUID;

typedef GUID IID;
typedef GUID CLSID;
typedef GUID* LPGUID;
typedef IID* LPIID;
typedef CLSID* LPCLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

inline bool IsEqualGUID(REFGUID a, REFGUID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return IsEqualGUID(a, b); }
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }
inline bool operator!=(REFGUID a, REFGUID b) { return !IsEqualGUID(a, b); }

#define DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr IID IID_NULL = GUID_NULL;
inline constexpr CLSID CLSID_NULL = GUID_NULL;

// __uuidof: the compiler extension that gives an interface's id. Here each
// interface names its id once with VAELMOR_DECLARE_UUID, and __uuidof(I)
// reads it back. Only types are accepted, not expressions.
namespace vaelmor::com {
template <class Interface>
struct UuidOf;  // specialised by VAELMOR_DECLARE_UUID
template <class Interface>
inline constexpr GUID uuid_v = UuidOf<Interface>::value;
}  // namespace vaelmor::com

#define VAELMOR_DECLARE_UUID(Interface, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    template <>                                                                     \
    struct vaelmor::com::UuidOf<Interface> {                                        \
        static constexpr GUID value = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}; \
    }

#define __uuidof(Interface) (::vaelmor::com::uuid_v<Interface>)
