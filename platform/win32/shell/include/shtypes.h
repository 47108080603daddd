// Item identifier lists, the shell's names for the things it shows: a list
// is a chain of items, each a 16-bit byte count (the count included)
// followed by its bytes, ended by a count of 0. The empty list is the
// desktop. STRRET is how a folder hands back a name.
#pragma once

#include "wintypes.h"

#pragma pack(push, 1)
typedef struct _SHITEMID {
    USHORT cb;      // bytes of this item, these two included
    BYTE abID[1];   // the item's own bytes, cb - 2 of them
} SHITEMID, *LPSHITEMID;
typedef const SHITEMID* LPCSHITEMID;

typedef struct _ITEMIDLIST {
    SHITEMID mkid;  // the first item; the next starts cb bytes further
} ITEMIDLIST, *LPITEMIDLIST;
#pragma pack(pop)

typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef ITEMIDLIST* PIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;
typedef ITEMIDLIST* PIDLIST_RELATIVE;
typedef const ITEMIDLIST* PCUIDLIST_RELATIVE;
typedef ITEMIDLIST* PITEMID_CHILD;
typedef const ITEMIDLIST* PCUITEMID_CHILD;
typedef const ITEMIDLIST** PCUITEMID_CHILD_ARRAY;

#define STRRET_WSTR 0x0000
#define STRRET_OFFSET 0x0001
#define STRRET_CSTR 0x0002

typedef struct _STRRET {
    UINT uType;             // STRRET_*
    union {
        WCHAR* pOleStr;     // STRRET_WSTR: from the task allocator, the caller frees it
        UINT uOffset;       // STRRET_OFFSET: the name is inside the item, at this offset
        char cStr[MAX_PATH];// STRRET_CSTR: GBK
    };
} STRRET, *LPSTRRET;
