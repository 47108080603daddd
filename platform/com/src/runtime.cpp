// The COM library's run time: apartments per thread, the table of
// in-process server classes by program id and class id, the running
// objects, and the error information of each thread.
//
// A class is registered by the library that serves it when that library
// is loaded. For the platform's own servers the COM library also knows
// which library that is, and loads it from its own folder on first demand,
// as Windows finds a server's DLL through the registry.
#include <dlfcn.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "objbase.h"
#include "vaelmor/comserver.h"

namespace {

// Both registration and lookup pass program ids through here, which is what makes them match
// whatever their case.
std::wstring lowerCase(std::wstring_view s) {
    std::wstring out(s);
    for (auto& c : out) c = (wchar_t)std::towlower((wint_t)c);
    return out;
}

// registerClass keeps one entry per class id and adds further program ids to it.
struct ClassEntry {
    CLSID clsid;                              // the class id
    std::vector<std::wstring> progIds;        // as registered
    vaelmor::com::ClassCreator create;        // makes one object
};

struct ClassTable {
    std::mutex lock;
    std::vector<ClassEntry> classes;
    std::map<std::wstring, CLSID> byProgId;   // lower-cased program id
};

// A static inside a function is built on first use, so a server library can register from its own
// static initializers without depending on the order in which globals are set up.
ClassTable& classTable() {
    static ClassTable table;
    return table;
}

// The platform's servers and the library of each, by program id prefix.
struct KnownServer {
    const wchar_t* progIdPrefix;  // lower case
    const char* module;           // beside the COM library
};
// Two prefixes may name the same module, since loadServerModule ignores a module it has already
// tried. The prefixes must be lower case because they are compared with a lower-cased key.
const KnownServer kKnownServers[] = {
    {L"excel.", "office.so"},
    {L"word.", "office.so"},
    {L"adodb.", "ado.so"},
};

// Asks the loader which library contains this very function and keeps its path up to and including
// the last slash, so "/a/b/com.so" gives "/a/b/". The result is empty when the loader can't tell
// or the path has no slash.
std::string ownFolder() {
    Dl_info info;
    if (!dladdr(reinterpret_cast<void*>(&ownFolder), &info) || !info.dli_fname) return {};
    std::string path = info.dli_fname;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Loads a known server library once; it registers its classes while loading.
void loadServerModule(const char* module) {
    static std::mutex lock;
    static std::vector<std::string> tried;
    // Held across the load as well, so a second thread asking for the same module waits until its
    // classes are registered instead of looking them up too early.
    std::lock_guard<std::mutex> guard(lock);
    if (std::find(tried.begin(), tried.end(), module) != tried.end()) return;
    // Noted before loading, so a library that fails to load isn't tried again on later lookups.
    tried.push_back(module);
    std::string path = ownFolder() + module;
    // RTLD_NOLOAD first asks whether the library is already in the process, and the second call
    // loads it if not. The handle is not closed: the registered creators are code inside that
    // library and must stay mapped.
    if (!dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NOLOAD)) dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
}

// The key must already be lower-cased. On failure clsid is left as it was.
bool findProgId(const std::wstring& key, CLSID& clsid) {
    ClassTable& t = classTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.byProgId.find(key);
    if (it == t.byProgId.end()) return false;
    clsid = it->second;
    return true;
}

// Hands out a copy of the creator, so the caller runs it after the table's lock is released. A
// creator that itself registers or looks up a class would otherwise block on that lock.
bool findCreator(REFCLSID clsid, vaelmor::com::ClassCreator& create) {
    ClassTable& t = classTable();
    std::lock_guard<std::mutex> guard(t.lock);
    for (const ClassEntry& e : t.classes)
        if (IsEqualCLSID(e.clsid, clsid)) {
            create = e.create;
            return true;
        }
    return false;
}

// A class id, unlike a program id, doesn't tell which library serves it, so a miss loads all the
// known servers before the second look.
bool findCreatorLoading(REFCLSID clsid, vaelmor::com::ClassCreator& create) {
    if (findCreator(clsid, create)) return true;
    for (const KnownServer& s : kKnownServers) loadServerModule(s.module);
    return findCreator(clsid, create);
}

// Each thread's apartment: how often it was entered and in which mode.
struct Apartment {
    int entered = 0;          // CoInitialize calls not yet undone
    DWORD mode = 0;           // COINIT_ flags of the first call
};
// Being per thread, it needs no lock, and initializing one thread does nothing for another.
thread_local Apartment tApartment;

// Running objects (GetActiveObject).
struct RunningObject {
    DWORD cookie;     // RegisterActiveObject's handle
    CLSID clsid;      // the class it runs as
    IUnknown* object; // one reference held
};
// Guards both the list and the next cookie.
std::mutex gRunningLock;
std::vector<RunningObject> gRunning;
DWORD gNextCookie = 1;

// The error information object of CreateErrorInfo.
class ErrorInfo final : public IErrorInfo, public ICreateErrorInfo {
public:
    // The object has two interface bases, each with its own IUnknown part. IUnknown is answered
    // through IErrorInfo whichever side asks, because COM compares objects by that pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IErrorInfo))
            *ppv = static_cast<IErrorInfo*>(this);
        else if (IsEqualIID(riid, IID_ICreateErrorInfo))
            *ppv = static_cast<ICreateErrorInfo*>(this);
        else
            return *ppv = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is taken into a local because the member is gone once the object has deleted
        // itself.
        ULONG n = --references_;
        if (n == 0) delete this;
        return n;
    }
    HRESULT STDMETHODCALLTYPE GetGUID(GUID* pGUID) override {
        if (!pGUID) return E_INVALIDARG;
        *pGUID = guid_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSource(BSTR* p) override { return give(source_, p); }
    HRESULT STDMETHODCALLTYPE GetDescription(BSTR* p) override { return give(description_, p); }
    HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* p) override { return give(helpFile_, p); }
    HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* p) override {
        if (!p) return E_INVALIDARG;
        *p = helpContext_;
        return S_OK;
    }
    // The setters use the comma operator: they assign first and then return S_OK.
    HRESULT STDMETHODCALLTYPE SetGUID(REFGUID rguid) override { return guid_ = rguid, S_OK; }
    // A null text is stored as an empty one, since a std::wstring can't be assigned from a null
    // pointer. The other text setters do the same.
    HRESULT STDMETHODCALLTYPE SetSource(LPOLESTR s) override { return source_ = s ? s : L"", S_OK; }
    HRESULT STDMETHODCALLTYPE SetDescription(LPOLESTR s) override { return description_ = s ? s : L"", S_OK; }
    HRESULT STDMETHODCALLTYPE SetHelpFile(LPOLESTR s) override { return helpFile_ = s ? s : L"", S_OK; }
    HRESULT STDMETHODCALLTYPE SetHelpContext(DWORD c) override { return helpContext_ = c, S_OK; }

private:
    // Private, so that the object can't be put on the stack or deleted from outside; it ends
    // through Release.
    ~ErrorInfo() = default;
    // Makes a new BSTR for the caller to free, so the text handed out outlives later changes to
    // this object.
    static HRESULT give(const std::wstring& s, BSTR* p) {
        if (!p) return E_INVALIDARG;
        *p = SysAllocStringLen(s.data(), (UINT)s.size());
        return S_OK;
    }
    // The first reference belongs to whoever creates the object.
    ULONG references_ = 1;
    GUID guid_ = GUID_NULL;
    std::wstring source_, description_, helpFile_;
    DWORD helpContext_ = 0;
};

// Holds one reference to the thread's current error object, or null. SetErrorInfo puts it in and
// GetErrorInfo takes it out.
thread_local IErrorInfo* tErrorInfo = nullptr;

// The factory CoGetClassObject hands out for a registered class.
class ClassFactory final : public IClassFactory {
public:
    explicit ClassFactory(vaelmor::com::ClassCreator create) : create_(std::move(create)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IClassFactory))
            return *ppv = nullptr, E_NOINTERFACE;
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG n = --references_;
        if (n == 0) delete this;
        return n;
    }
    // The creator returns an object with one reference. QueryInterface adds the caller's, and the
    // Release after it drops the creator's, so an object that refuses riid is not left behind.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        // The creator takes no outer object, so aggregation can't be offered.
        if (outer) return CLASS_E_NOAGGREGATION;
        IUnknown* object = create_ ? create_() : nullptr;
        if (!object) return CO_E_SERVER_EXEC_FAILURE;
        HRESULT hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    }
    // Nothing to count here, as loadServerModule doesn't unload what it has loaded.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    ~ClassFactory() = default;
    vaelmor::com::ClassCreator create_;
    ULONG references_ = 1;
};

}  // namespace

namespace vaelmor::com {

// Registering a class id again replaces its creator and keeps its earlier program ids. An empty
// program id leaves the class reachable by class id alone. A program id that was already mapped to
// another class now leads to this one.
void registerClass(std::wstring_view progId, const CLSID& clsid, ClassCreator create) {
    ClassTable& t = classTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = std::find_if(t.classes.begin(), t.classes.end(),
                           [&](const ClassEntry& e) { return IsEqualCLSID(e.clsid, clsid); });
    if (it == t.classes.end()) {
        t.classes.push_back({clsid, {}, nullptr});
        // Taken afresh, because push_back may move the entries and invalidate the old iterator.
        it = t.classes.end() - 1;
    }
    it->create = std::move(create);
    if (!progId.empty()) {
        // Compared as spelled, unlike the lookup key, so a second spelling is kept as a further
        // name. The first one registered is what ProgIDFromCLSID returns.
        if (std::find(it->progIds.begin(), it->progIds.end(), progId) == it->progIds.end())
            it->progIds.emplace_back(progId);
        t.byProgId[lowerCase(progId)] = clsid;
    }
}

void unregisterClass(const CLSID& clsid) {
    ClassTable& t = classTable();
    std::lock_guard<std::mutex> guard(t.lock);
    // erase returns the following element, so the loop steps in its body and not in its header.
    for (auto it = t.byProgId.begin(); it != t.byProgId.end();)
        it = IsEqualCLSID(it->second, clsid) ? t.byProgId.erase(it) : std::next(it);
    t.classes.erase(std::remove_if(t.classes.begin(), t.classes.end(),
                                   [&](const ClassEntry& e) { return IsEqualCLSID(e.clsid, clsid); }),
                    t.classes.end());
}

}  // namespace vaelmor::com

extern "C" {

// The first call on a thread fixes its mode. A repeated call with the same mode returns S_FALSE
// but still counts, so it needs its own CoUninitialize; one refused with RPC_E_CHANGED_MODE isn't
// counted and must not be undone.
HRESULT WINAPI CoInitializeEx(LPVOID, DWORD dwCoInit) {
    Apartment& a = tApartment;
    // Modes are compared by this one flag, so calls that differ in other COINIT_ bits still agree.
    DWORD mode = dwCoInit & COINIT_APARTMENTTHREADED;
    if (a.entered > 0) {
        if ((a.mode & COINIT_APARTMENTTHREADED) != mode) return RPC_E_CHANGED_MODE;
        ++a.entered;
        return S_FALSE;
    }
    a.entered = 1;
    a.mode = dwCoInit;
    return S_OK;
}

HRESULT WINAPI CoInitialize(LPVOID pvReserved) { return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED); }

void WINAPI CoUninitialize(void) {
    Apartment& a = tApartment;
    // Surplus calls are ignored. The mode may stay behind at zero, since the next first call
    // overwrites it.
    if (a.entered > 0) --a.entered;
}

HRESULT WINAPI OleInitialize(LPVOID pvReserved) { return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED); }
void WINAPI OleUninitialize(void) { CoUninitialize(); }

// Looks in the table first and loads a library on a miss. "Excel.Application" becomes
// "excel.application", matches the prefix "excel." and brings in office.so, after which the lookup
// is repeated. A name with no known prefix fails without loading anything.
HRESULT WINAPI CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid) {
    if (!lpszProgID || !lpclsid) return E_INVALIDARG;
    std::wstring key = lowerCase(lpszProgID);
    if (!findProgId(key, *lpclsid)) {
        // rfind with position 0 can match just at the start, which makes it a prefix test.
        for (const KnownServer& s : kKnownServers)
            if (key.rfind(s.progIdPrefix, 0) == 0) loadServerModule(s.module);
        if (!findProgId(key, *lpclsid)) {
            *lpclsid = CLSID_NULL;
            return CO_E_CLASSSTRING;
        }
    }
    return S_OK;
}

// Answers from the classes registered so far and loads no library. The caller frees the text with
// CoTaskMemFree.
HRESULT WINAPI ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID) {
    if (!lplpszProgID) return E_INVALIDARG;
    *lplpszProgID = nullptr;
    ClassTable& t = classTable();
    // Kept until the text is copied, as id refers to a string inside the table.
    std::lock_guard<std::mutex> guard(t.lock);
    for (const ClassEntry& e : t.classes) {
        if (!IsEqualCLSID(e.clsid, clsid) || e.progIds.empty()) continue;
        const std::wstring& id = e.progIds.front();
        *lplpszProgID = static_cast<LPOLESTR>(CoTaskMemAlloc((id.size() + 1) * sizeof(OLECHAR)));
        if (!*lplpszProgID) return E_OUTOFMEMORY;
        // The extra element is the terminating zero.
        std::copy(id.c_str(), id.c_str() + id.size() + 1, *lplpszProgID);
        return S_OK;
    }
    return REGDB_E_CLASSNOTREG;
}

// Needs an initialized thread. The new factory starts with one reference, QueryInterface adds the
// caller's and Release drops the first, so a refused riid destroys the factory again.
HRESULT WINAPI CoGetClassObject(REFCLSID rclsid, DWORD, LPVOID, REFIID riid, LPVOID* ppv) {
    if (!ppv) return E_INVALIDARG;
    *ppv = nullptr;
    if (tApartment.entered == 0) return CO_E_NOTINITIALIZED;
    vaelmor::com::ClassCreator create;
    if (!findCreatorLoading(rclsid, create)) return REGDB_E_CLASSNOTREG;
    ClassFactory* factory = new ClassFactory(std::move(create));
    HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
}

// Takes the same steps as the factory's CreateInstance but without making a factory. The out
// pointer is cleared before the other checks, so a caller sees null on those failures.
HRESULT WINAPI CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD, REFIID riid, LPVOID* ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (tApartment.entered == 0) return CO_E_NOTINITIALIZED;
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    vaelmor::com::ClassCreator create;
    if (!findCreatorLoading(rclsid, create)) return REGDB_E_CLASSNOTREG;
    IUnknown* object = create ? create() : nullptr;
    if (!object) return CO_E_SERVER_EXEC_FAILURE;
    // As in the factory, the creator's reference is dropped once the caller has its own or has
    // been refused.
    HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
}

// The list keeps its own reference, so the object stays alive until RevokeActiveObject gets the
// cookie. A class may be registered more than once; GetActiveObject then finds the earliest one
// still listed.
HRESULT WINAPI RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, DWORD, DWORD* pdwRegister) {
    if (!punk || !pdwRegister) return E_INVALIDARG;
    std::lock_guard<std::mutex> guard(gRunningLock);
    punk->AddRef();
    *pdwRegister = gNextCookie++;
    gRunning.push_back({*pdwRegister, rclsid, punk});
    return S_OK;
}

HRESULT WINAPI RevokeActiveObject(DWORD dwRegister, void*) {
    IUnknown* object = nullptr;
    {
        std::lock_guard<std::mutex> guard(gRunningLock);
        auto it = std::find_if(gRunning.begin(), gRunning.end(),
                               [&](const RunningObject& r) { return r.cookie == dwRegister; });
        if (it == gRunning.end()) return E_INVALIDARG;
        object = it->object;
        gRunning.erase(it);
    }
    // Released after the lock is gone: this may be the last reference, and a destructor that came
    // back to the running object functions would block on the mutex its own thread holds.
    object->Release();
    return S_OK;
}

HRESULT WINAPI GetActiveObject(REFCLSID rclsid, void*, IUnknown** ppunk) {
    if (!ppunk) return E_INVALIDARG;
    *ppunk = nullptr;
    std::lock_guard<std::mutex> guard(gRunningLock);
    for (const RunningObject& r : gRunning)
        if (IsEqualCLSID(r.clsid, rclsid)) {
            // Done under the lock, so that a revoke on another thread can't drop the last
            // reference between finding the object and counting it.
            r.object->AddRef();
            *ppunk = r.object;
            return S_OK;
        }
    return MK_E_UNAVAILABLE;
}

// The object's initial reference passes to the caller, who fills it through ICreateErrorInfo and
// asks it for IErrorInfo to give to SetErrorInfo.
HRESULT WINAPI CreateErrorInfo(ICreateErrorInfo** pperrinfo) {
    if (!pperrinfo) return E_INVALIDARG;
    *pperrinfo = static_cast<ICreateErrorInfo*>(new ErrorInfo);
    return S_OK;
}

HRESULT WINAPI SetErrorInfo(ULONG, IErrorInfo* perrinfo) {
    // Counted before the old one is released, so that setting the object already in place doesn't
    // destroy it. A null argument just clears the slot.
    if (perrinfo) perrinfo->AddRef();
    if (tErrorInfo) tErrorInfo->Release();
    tErrorInfo = perrinfo;
    return S_OK;
}

// Moves the thread's reference to the caller, who must release it. The slot is empty afterwards,
// so a second call returns S_FALSE and null.
HRESULT WINAPI GetErrorInfo(ULONG, IErrorInfo** pperrinfo) {
    if (!pperrinfo) return E_INVALIDARG;
    *pperrinfo = tErrorInfo;
    tErrorInfo = nullptr;
    return *pperrinfo ? S_OK : S_FALSE;
}

}  // extern "C"
