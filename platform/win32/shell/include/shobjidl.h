// The shell's interfaces: folders (IShellFolder) with their enumerators
// (IEnumIDList), the context menu of an item (IContextMenu) and the task
// allocator the shell's lists come from (IMalloc).
#pragma once

#include "objbase.h"
#include "shtypes.h"
#include "unknwn.h"
#include "winbase.h"

// Just pointers to IBindCtx appear in the signatures below, so a forward declaration is enough.
struct IBindCtx;

// These three are plain integer aliases, so the compiler does not catch a flag of one family
// passed as another, and the bits overlap: 0x0020 is SHCONTF_FOLDERS here but SFGAO_CANDELETE
// among the attributes.
typedef DWORD SHCONTF;
typedef DWORD SHGDNF;
typedef ULONG SFGAOF;

// EnumObjects: which children.
#define SHCONTF_FOLDERS 0x0020
// Folders and files are asked for separately: 0x0060 lists both, and with neither bit set
// children() in namespace.cpp returns an empty list.
#define SHCONTF_NONFOLDERS 0x0040
// Widens the two flags above and selects nothing by itself; without it children() skips entries
// that carry the hidden attribute.
#define SHCONTF_INCLUDEHIDDEN 0x0080
#define SHCONTF_INIT_ON_FIRST_NEXT 0x0100
#define SHCONTF_NETPRINTERSRCH 0x0200
#define SHCONTF_SHAREABLE 0x0400
#define SHCONTF_STORAGE 0x0800

// GetDisplayNameOf: which name.
#define SHGDN_NORMAL 0x0000
// Changes the meaning of SHGDN_FORPARSING when combined with it: for a file, 0x8000 gives the full
// path "C:\plans\a.dwg", while 0x8001 gives "a.dwg".
#define SHGDN_INFOLDER 0x0001
#define SHGDN_FOREDITING 0x1000
// displayName() treats this like SHGDN_FORPARSING for drives, folders and files, but the desktop
// and the computer still answer with their shown names.
#define SHGDN_FORADDRESSBAR 0x4000
#define SHGDN_FORPARSING 0x8000

// GetAttributesOf.
#define SFGAO_CANCOPY 0x00000001L
#define SFGAO_CANMOVE 0x00000002L
#define SFGAO_CANLINK 0x00000004L
#define SFGAO_STORAGE 0x00000008L
#define SFGAO_CANRENAME 0x00000010L
#define SFGAO_CANDELETE 0x00000020L
#define SFGAO_HASPROPSHEET 0x00000040L
#define SFGAO_DROPTARGET 0x00000100L
#define SFGAO_ENCRYPTED 0x00002000L
#define SFGAO_ISSLOW 0x00004000L
#define SFGAO_GHOSTED 0x00008000L
#define SFGAO_LINK 0x00010000L
#define SFGAO_SHARE 0x00020000L
#define SFGAO_READONLY 0x00040000L
#define SFGAO_HIDDEN 0x00080000L
// Marks a place that leads to file-system items without having to be one: attributes() gives it to
// the desktop and the computer, which do not get SFGAO_FILESYSTEM.
#define SFGAO_FILESYSANCESTOR 0x10000000L
#define SFGAO_FOLDER 0x20000000L
#define SFGAO_FILESYSTEM 0x40000000L
// The one attribute that costs a folder listing: for drives and folders attributes() works it out
// when the caller's mask asks for it, so leave it out of masks that do not need it.
#define SFGAO_HASSUBFOLDER 0x80000000L
#define SFGAO_CONTENTSMASK 0x80000000L
// In attributes() this goes to files and SFGAO_FOLDER to everything else, so an item carries one
// or the other.
#define SFGAO_STREAM 0x00400000L
#define SFGAO_STORAGEANCESTOR 0x00800000L
#define SFGAO_REMOVABLE 0x02000000L
#define SFGAO_COMPRESSED 0x04000000L
#define SFGAO_BROWSABLE 0x08000000L
#define SFGAO_NONENUMERATED 0x00100000L
#define SFGAO_NEWCONTENT 0x00200000L
#define SFGAO_VALIDATE 0x01000000L

// IContextMenu.
#define CMF_NORMAL 0x00000000
#define CMF_DEFAULTONLY 0x00000001
#define CMF_VERBSONLY 0x00000002
#define CMF_EXPLORE 0x00000004
#define CMF_NOVERBS 0x00000008
#define CMF_CANRENAME 0x00000010
#define GCS_VERBA 0x00000000
#define GCS_HELPTEXTA 0x00000001
#define GCS_VALIDATEA 0x00000002

typedef struct _CMINVOKECOMMANDINFO {
    DWORD cbSize;
    DWORD fMask;
    HWND hwnd;
    // Check which form it is before reading it as text: a command offset is a small integer in the
    // pointer's low 16 bits, and following it as a string would read an invalid address.
    LPCSTR lpVerb;        // a verb, or MAKEINTRESOURCE(command offset)
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    int nShow;
    DWORD dwHotKey;
    HANDLE hIcon;
} CMINVOKECOMMANDINFO, *LPCMINVOKECOMMANDINFO;

#ifndef VAELMOR_IMALLOC_DECLARED
#define VAELMOR_IMALLOC_DECLARED
// The task allocator: the memory of every list and name the shell hands out.
struct IMalloc : public IUnknown {
    // The order of the methods is the vtable layout that COM fixes, after the three slots of
    // IUnknown. Inserting or moving one makes callers reach the wrong slot; this holds for the
    // other interfaces below too.
    virtual void* STDMETHODCALLTYPE Alloc(SIZE_T cb) = 0;
    // The block may move, so the returned pointer replaces pv; when growing fails the old block
    // remains and still has to be freed.
    virtual void* STDMETHODCALLTYPE Realloc(void* pv, SIZE_T cb) = 0;
    virtual void STDMETHODCALLTYPE Free(void* pv) = 0;
    virtual SIZE_T STDMETHODCALLTYPE GetSize(void* pv) = 0;
    virtual int STDMETHODCALLTYPE DidAlloc(void* pv) = 0;
    virtual void STDMETHODCALLTYPE HeapMinimize() = 0;

protected:
    // Protected and not virtual: deleting through an interface pointer would skip the implementing
    // class's destructor, so this makes such a delete a compile error. Lifetime goes through
    // AddRef and Release.
    ~IMalloc() = default;
};
typedef IMalloc* LPMALLOC;
// Ties the IID to the type, and has to stand before the constant below, which reads it back
// through __uuidof.
VAELMOR_DECLARE_UUID(IMalloc, 0x00000002, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
inline constexpr IID IID_IMalloc = __uuidof(IMalloc);
#endif

// The children of a folder, one relative one-item list at a time; each list
// is the caller's to free.
struct IEnumIDList : public IUnknown {
    // Loop while the result equals S_OK, not while SUCCEEDED: running out of children is reported
    // as S_FALSE, which is also a success code, so a SUCCEEDED loop would not stop there.
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, PITEMID_CHILD* rgelt, ULONG* pceltFetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    // The copy starts at the current position and then moves independently; it is a separate
    // reference that the caller releases.
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumIDList** ppenum) = 0;

protected:
    ~IEnumIDList() = default;
};
typedef IEnumIDList* LPENUMIDLIST;
VAELMOR_DECLARE_UUID(IEnumIDList, 0x000214F2, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
inline constexpr IID IID_IEnumIDList = __uuidof(IEnumIDList);

// A folder of the namespace. Lists passed in are relative to this folder
// (one or more items); names are wide text, GBK once converted.
struct IShellFolder : public IUnknown {
    // The list returned is relative to this folder and is the caller's to free. pdwAttributes
    // works both ways: it brings in the SFGAO_* bits of interest and takes back those that hold,
    // so it must be set before the call.
    virtual HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND hwnd, IBindCtx* pbc, LPWSTR pszDisplayName,
                                                       ULONG* pchEaten, PIDLIST_RELATIVE* ppidl,
                                                       ULONG* pdwAttributes) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumObjects(HWND hwnd, SHCONTF grfFlags, IEnumIDList** ppenumIDList) = 0;
    // The list may run several levels down, so the computer can bind straight to C:\plans with a
    // two-item list. The interface named by riid comes back as a reference that the caller must
    // release.
    virtual HRESULT STDMETHODCALLTYPE BindToObject(PCUIDLIST_RELATIVE pidl, IBindCtx* pbc, REFIID riid,
                                                   void** ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE BindToStorage(PCUIDLIST_RELATIVE pidl, IBindCtx* pbc, REFIID riid,
                                                    void** ppv) = 0;
    // The code part of the result orders the two: negative, 0 or positive.
    virtual HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM lParam, PCUIDLIST_RELATIVE pidl1,
                                                 PCUIDLIST_RELATIVE pidl2) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateViewObject(HWND hwndOwner, REFIID riid, void** ppv) = 0;
    // rgfInOut must hold the bits of interest on entry; on return it keeps those that the items
    // have in common. An uninitialised mask may ask for SFGAO_HASSUBFOLDER and its listing by
    // accident.
    virtual HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT cidl, PCUITEMID_CHILD_ARRAY apidl, SFGAOF* rgfInOut) = 0;
    // An item's menu is requested here, with IID_IContextMenu as riid.
    virtual HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND hwndOwner, UINT cidl, PCUITEMID_CHILD_ARRAY apidl,
                                                    REFIID riid, UINT* rgfReserved, void** ppv) = 0;
    // The answer may take any of the three STRRET forms. Hand it to StrRetToBufA or StrRetToStrA
    // with the same pidl, because an offset name is read from inside that item, and a wide name is
    // freed there.
    virtual HRESULT STDMETHODCALLTYPE GetDisplayNameOf(PCUITEMID_CHILD pidl, SHGDNF uFlags, STRRET* pName) = 0;
    // A rename makes the old list stale, since the item's bytes contain its name. ppidlOut
    // receives the replacement, which the caller frees.
    virtual HRESULT STDMETHODCALLTYPE SetNameOf(HWND hwnd, PCUITEMID_CHILD pidl, LPCWSTR pszName, SHGDNF uFlags,
                                                PITEMID_CHILD* ppidlOut) = 0;

protected:
    ~IShellFolder() = default;
};
typedef IShellFolder* LPSHELLFOLDER;
VAELMOR_DECLARE_UUID(IShellFolder, 0x000214E6, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
inline constexpr IID IID_IShellFolder = __uuidof(IShellFolder);

// The context menu of items. Here it offers no commands: the menu it fills
// stays as the caller made it.
struct IContextMenu : public IUnknown {
    // Success carries a number in the code part of the result (the highest command offset used,
    // plus one), so test it with SUCCEEDED or FAILED, not against S_OK.
    virtual HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU hmenu, UINT indexMenu, UINT idCmdFirst, UINT idCmdLast,
                                                       UINT uFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE InvokeCommand(LPCMINVOKECOMMANDINFO pici) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCommandString(UINT_PTR idCmd, UINT uType, UINT* pReserved, LPSTR pszName,
                                                       UINT cchMax) = 0;

protected:
    ~IContextMenu() = default;
};
typedef IContextMenu* LPCONTEXTMENU;
VAELMOR_DECLARE_UUID(IContextMenu, 0x000214E4, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
inline constexpr IID IID_IContextMenu = __uuidof(IContextMenu);

// Objects saved to and loaded from a file by name (objidl.h's IPersist and
// IPersistFile), and the shell link (IShellLinkA) that a shortcut is. A
// shortcut is saved as a desktop-entry file: the name given with
// ".desktop" added, which the desktops of this system show as a launcher.
#ifndef STG_E_FILENOTFOUND
#define STG_E_FILENOTFOUND ((HRESULT)0x80030002L)
#endif
#ifndef STG_E_CANTSAVE
#define STG_E_CANTSAVE ((HRESULT)0x80030103L)
#endif

// GetClassID takes the first slot after IUnknown's here and in IPersistFile, so an IPersistFile
// pointer can serve as an IPersist.
struct IPersist : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetClassID(CLSID* pClassID) = 0;
};
VAELMOR_DECLARE_UUID(IPersist, 0x0000010C, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
inline constexpr IID IID_IPersist = __uuidof(IPersist);

// The saving side of a shortcut: a caller fills in an IShellLinkA, asks the same object for
// IID_IPersistFile and calls Save. File names are wide here while the link's own strings are char,
// so callers convert between the two.
struct IPersistFile : public IPersist {
    // S_OK means changed and S_FALSE means unchanged; both pass SUCCEEDED, so compare with S_OK.
    virtual HRESULT STDMETHODCALLTYPE IsDirty() = 0;
    virtual HRESULT STDMETHODCALLTYPE Load(LPCOLESTR pszFileName, DWORD dwMode) = 0;
    // With fRemember TRUE the named file becomes the object's current file; with FALSE the call
    // writes a copy and the current file stays as it was.
    virtual HRESULT STDMETHODCALLTYPE Save(LPCOLESTR pszFileName, BOOL fRemember) = 0;
    virtual HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR pszFileName) = 0;
    // The name comes from the task allocator, and the caller frees it with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* ppszFileName) = 0;
};
VAELMOR_DECLARE_UUID(IPersistFile, 0x0000010B, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
inline constexpr IID IID_IPersistFile = __uuidof(IPersistFile);

#define SLGP_SHORTPATH 0x0001
#define SLGP_UNCPRIORITY 0x0002
#define SLGP_RAWPATH 0x0004

struct IShellLinkA : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetPath(LPSTR pszFile, int cch, WIN32_FIND_DATAA* pfd, DWORD fFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIDList(PIDLIST_ABSOLUTE* ppidl) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetIDList(PCIDLIST_ABSOLUTE pidl) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDescription(LPSTR pszName, int cch) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDescription(LPCSTR pszName) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetWorkingDirectory(LPSTR pszDir, int cch) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetWorkingDirectory(LPCSTR pszDir) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetArguments(LPSTR pszArgs, int cch) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetArguments(LPCSTR pszArgs) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHotkey(WORD* pwHotkey) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHotkey(WORD wHotkey) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetShowCmd(int* piShowCmd) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetShowCmd(int iShowCmd) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIconLocation(LPSTR pszIconPath, int cch, int* piIcon) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetIconLocation(LPCSTR pszIconPath, int iIcon) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRelativePath(LPCSTR pszPathRel, DWORD dwReserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE Resolve(HWND hwnd, DWORD fFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPath(LPCSTR pszFile) = 0;
};
VAELMOR_DECLARE_UUID(IShellLinkA, 0x000214EE, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
inline constexpr IID IID_IShellLinkA = __uuidof(IShellLinkA);
// The unsuffixed names mean the char interface whether or not UNICODE is defined, so strings
// passed through them are char text.
typedef IShellLinkA IShellLink;
#define IID_IShellLink IID_IShellLinkA

// The class to create, as opposed to the interface to ask it for: CoCreateInstance takes this
// together with IID_IShellLinkA.
inline constexpr CLSID CLSID_ShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
