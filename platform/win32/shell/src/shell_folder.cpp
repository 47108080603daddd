// The COM objects of the namespace: a folder (IShellFolder) over any
// container, the enumerator of its children, an empty context menu, and the
// task allocator the shell's memory comes from.
#include <atomic>
#include <cstring>
#include <cwchar>

#include "shell_internal.h"
#include "vaelmor/codepage.h"
#include "winerror.h"

namespace vaelmor::shell::detail {

namespace {

// Reference counting and QueryInterface for a class with one interface. The count starts at 1, so
// whoever calls new already holds the reference and must not add another before handing the object
// out.
template <class Interface>
class ComObject : public Interface {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local because refs_ is gone once the object has deleted
        // itself.
        ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(Interface))) {
            *ppv = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }

protected:
    // Virtual, since Release deletes through this base and the members of the derived class must
    // go too; protected, so that outside code has to call Release.
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> refs_{1};
};

// A list as it was when the enumeration began, so that files made or
// removed meanwhile do not disturb the walk.
class EnumIDList final : public ComObject<IEnumIDList> {
public:
    explicit EnumIDList(std::vector<ShellItem> items, size_t next = 0) : items_(std::move(items)), next_(next) {}

    HRESULT STDMETHODCALLTYPE Next(ULONG celt, PITEMID_CHILD* rgelt, ULONG* pceltFetched) override {
        // With more than one item asked for, the caller can learn how many arrived only from
        // pceltFetched, so it may be null just for a single one.
        if (!rgelt || (celt > 1 && !pceltFetched)) return E_INVALIDARG;
        ULONG got = 0;
        while (got < celt && next_ < items_.size()) {
            rgelt[got] = encode(ItemPath{items_[next_]});
            // Out of memory ends the batch before next_ moves, so the same item comes first in the
            // next call. The lists already handed out count as fetched and belong to the caller.
            if (!rgelt[got]) break;
            ++got;
            ++next_;
        }
        if (pceltFetched) *pceltFetched = got;
        return got == celt ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override {
        size_t left = items_.size() - next_;
        // Capped at what is left, so next_ never passes the end: Skip(5) with 3 left moves to the
        // end and returns S_FALSE.
        next_ += std::min<size_t>(celt, left);
        return celt <= left ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    // The copy takes the items and the position, so both walks go on from here independently.
    HRESULT STDMETHODCALLTYPE Clone(IEnumIDList** ppenum) override {
        if (!ppenum) return E_POINTER;
        *ppenum = new EnumIDList(items_, next_);
        return S_OK;
    }

private:
    std::vector<ShellItem> items_;
    size_t next_;
};

// The items have no shell commands here: the menu stays as the caller made it.
class EmptyContextMenu final : public ComObject<IContextMenu> {
public:
    HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU, UINT, UINT, UINT, UINT) override {
        return MAKE_HRESULT(0, 0, 0);  // no command added
    }
    HRESULT STDMETHODCALLTYPE InvokeCommand(LPCMINVOKECOMMANDINFO) override { return E_INVALIDARG; }
    HRESULT STDMETHODCALLTYPE GetCommandString(UINT_PTR, UINT, UINT*, LPSTR, UINT) override { return E_INVALIDARG; }
};

// A folder is only its path from the desktop, where_. The methods that take lists decode them
// relative to it, and all but CompareIDs join them to where_ through absolute before asking what
// the item is. The folder holds no open handle on the disk.
class ShellFolder final : public ComObject<IShellFolder> {
public:
    explicit ShellFolder(ItemPath where) : where_(std::move(where)) {}

    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx*, LPWSTR pszDisplayName, ULONG* pchEaten,
                                               PIDLIST_RELATIVE* ppidl, ULONG* pdwAttributes) override {
        if (!ppidl) return E_POINTER;
        *ppidl = nullptr;
        if (!pszDisplayName) return E_INVALIDARG;
        std::string name = wideToGbk(pszDisplayName);
        if (pchEaten) *pchEaten = 0;
        if (name.empty()) return E_INVALIDARG;
        std::optional<ItemPath> rel;
        if (where_.empty() && name.compare(0, std::strlen(kComputerParsingName), kComputerParsingName) == 0) {
            // The computer by its parsing name, alone or with a path after it.
            std::string rest = name.substr(std::strlen(kComputerParsingName));
            while (!rest.empty() && rest[0] == '\\') rest.erase(0, 1);
            // Leading backslashes are gone by now, so the parsing name followed by "\C:\plans" is
            // looked up as "C:\plans", while the parsing name alone gives the single computer
            // item.
            rel = rest.empty() ? std::optional<ItemPath>(ItemPath{ShellItem{ItemKind::Computer, ""}})
                               : itemsOfPath(rest);
        } else {
            // The list handed back must be relative to this folder, without the items of where_,
            // because absolute puts them in front again for the attributes below.
            rel = itemsBelow(where_, name);
            // From the computer, the lists are its drives and what lies below.
            if (rel && where_.size() == 1) rel->erase(rel->begin());
        }
        if (!rel) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        *ppidl = encode(*rel);
        if (!*ppidl) return E_OUTOFMEMORY;
        // The whole name is always used up, counted in the caller's wide characters and not in GBK
        // bytes, which can be more.
        if (pchEaten) *pchEaten = (ULONG)std::wcslen(pszDisplayName);
        // The caller's value is both the question and the answer: bits it did not ask for stay
        // clear.
        if (pdwAttributes) *pdwAttributes &= attributes(absolute(*rel), *pdwAttributes);
        return S_OK;
    }

    // The children are read here, once; the enumerator owns that list, and Reset goes back to its
    // start without reading the folder again.
    HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF grfFlags, IEnumIDList** ppenumIDList) override {
        if (!ppenumIDList) return E_POINTER;
        *ppenumIDList = new EnumIDList(children(where_, grfFlags));
        return S_OK;
    }

    // The list may go down several levels at once: the new folder's path is this one's plus all
    // its items. An empty list is refused, so a folder cannot be bound to itself this way.
    HRESULT STDMETHODCALLTYPE BindToObject(PCUIDLIST_RELATIVE pidl, IBindCtx*, REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        ItemPath rel;
        if (!pidl || !decode(pidl, rel) || rel.empty()) return E_INVALIDARG;
        ItemPath full = absolute(rel);
        if (!wellFormed(full)) return E_INVALIDARG;
        if (!IsEqualIID(riid, IID_IShellFolder) && !IsEqualIID(riid, IID_IUnknown)) return E_NOINTERFACE;
        // A file makes a well formed path but has nothing below it, so it is refused as an
        // interface it lacks and not as a bad argument.
        if (!isContainer(full)) return E_NOINTERFACE;
        *ppv = static_cast<IShellFolder*>(new ShellFolder(full));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE BindToStorage(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void** ppv) override {
        if (ppv) *ppv = nullptr;
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, PCUIDLIST_RELATIVE pidl1, PCUIDLIST_RELATIVE pidl2) override {
        ItemPath a, b;
        if (!decode(pidl1, a) || !decode(pidl2, b)) return E_INVALIDARG;
        // The result travels in the low 16 bits of a success code. -1 becomes 0xFFFF; without the
        // cast to USHORT its sign would spread into the upper bits and read as a failure.
        return MAKE_HRESULT(0, 0, (USHORT)(short)compareItems(a, b));
    }

    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void** ppv) override {
        if (ppv) *ppv = nullptr;
        return E_NOTIMPL;
    }

    // Gives the attributes that all the items share, since each one can only clear bits. With no
    // items the question is about this folder itself.
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT cidl, PCUITEMID_CHILD_ARRAY apidl, SFGAOF* rgfInOut) override {
        if (!rgfInOut || (cidl > 0 && !apidl)) return E_INVALIDARG;
        // The question is kept apart because the caller's value shrinks with each item; the second
        // item must still be asked for everything, SFGAO_VALIDATE included.
        SFGAOF requested = *rgfInOut;
        if (cidl == 0) {
            *rgfInOut &= attributes(where_, requested);
            return S_OK;
        }
        for (UINT i = 0; i < cidl; ++i) {
            ItemPath rel;
            if (!decode(apidl[i], rel) || rel.empty() || !wellFormed(absolute(rel))) return E_INVALIDARG;
            ItemPath full = absolute(rel);
            // Looking the path up again tells whether the item still exists. The desktop and the
            // computer are left out because they have no file system path, and the optional would
            // be empty.
            if ((requested & SFGAO_VALIDATE) && full.size() >= 2 && !itemsOfPath(*fileSystemPath(full)))
                return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
            *rgfInOut &= attributes(full, requested);
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT cidl, PCUITEMID_CHILD_ARRAY apidl, REFIID riid, UINT*,
                                            void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (cidl == 0 || !apidl) return E_INVALIDARG;
        if (!IsEqualIID(riid, IID_IContextMenu)) return E_NOINTERFACE;
        *ppv = static_cast<IContextMenu*>(new EmptyContextMenu());
        return S_OK;
    }

    // An empty list names this folder itself, since absolute then gives where_ unchanged. A null
    // one fails in decode.
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(PCUITEMID_CHILD pidl, SHGDNF uFlags, STRRET* pName) override {
        if (!pName) return E_POINTER;
        ItemPath rel;
        if (!decode(pidl, rel)) return E_INVALIDARG;
        ItemPath full = absolute(rel);
        if (!wellFormed(full)) return E_INVALIDARG;
        return wideNameOut(displayName(full, uFlags), pName);
    }

    HRESULT STDMETHODCALLTYPE SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD* ppidlOut) override {
        if (ppidlOut) *ppidlOut = nullptr;
        return E_NOTIMPL;
    }

private:
    ItemPath absolute(const ItemPath& rel) const {
        ItemPath full = where_;
        full.insert(full.end(), rel.begin(), rel.end());
        return full;
    }

    ItemPath where_;  // the folder, from the desktop
};

// The task allocator is the COM one: a list may be freed by any of the three.
class TaskAllocator final : public IMalloc {
public:
    // Hands out the pointer without counting, as the one allocator is a static object that is
    // never deleted.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IMalloc)) {
            *ppv = static_cast<IMalloc*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The fixed 1 keeps a caller's Release from ever appearing to be the last.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void* STDMETHODCALLTYPE Alloc(SIZE_T cb) override { return CoTaskMemAlloc(cb); }
    void* STDMETHODCALLTYPE Realloc(void* pv, SIZE_T cb) override { return CoTaskMemRealloc(pv, cb); }
    void STDMETHODCALLTYPE Free(void* pv) override { CoTaskMemFree(pv); }
    SIZE_T STDMETHODCALLTYPE GetSize(void*) override { return (SIZE_T)-1; }  // not kept
    // In IMalloc's terms -1 means that it cannot tell whether the block is its own; null is surely
    // not.
    int STDMETHODCALLTYPE DidAlloc(void* pv) override { return pv ? -1 : 0; }
    void STDMETHODCALLTYPE HeapMinimize() override {}
};

}  // namespace

IShellFolder* makeFolder(const ItemPath& where) { return new ShellFolder(where); }

// The string comes from the task allocator because whoever receives a STRRET_WSTR frees it with
// CoTaskMemFree. When there is no memory, out is left untouched.
HRESULT wideNameOut(const std::string& gbk, STRRET* out) {
    std::wstring wide = gbkToWide(gbk);
    WCHAR* mem = static_cast<WCHAR*>(CoTaskMemAlloc((wide.size() + 1) * sizeof(WCHAR)));
    if (!mem) return E_OUTOFMEMORY;
    std::memcpy(mem, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    out->uType = STRRET_WSTR;
    out->pOleStr = mem;
    return S_OK;
}

}  // namespace vaelmor::shell::detail

using namespace vaelmor::shell::detail;

extern "C" {

// The empty path is the desktop, the root from which the other folders are reached by
// BindToObject. Each call makes a new object, and the caller must release it.
HRESULT WINAPI SHGetDesktopFolder(IShellFolder** ppshf) {
    if (!ppshf) return E_INVALIDARG;
    *ppshf = makeFolder(ItemPath{});
    return S_OK;
}

HRESULT WINAPI SHGetMalloc(IMalloc** ppMalloc) {
    if (!ppMalloc) return E_INVALIDARG;
    // Made at the first call and shared by all later ones.
    static TaskAllocator allocator;
    *ppMalloc = &allocator;
    return S_OK;
}

}  // extern "C"
