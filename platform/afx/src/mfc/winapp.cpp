// The application, the module state and the extension-module chain. The
// process has one module state, as every module shares the one afx; a
// process without a CWinApp of its own (the CAD host) gets one for the
// main program when AfxGetApp is first asked.
#include <algorithm>
#include <cstring>

#include "afxwin.h"
#include "mfc_internal.h"
#include "../user/user_internal.h"
#include "vaelmor/afx/uidriver.h"

namespace {

// Holds the one record of the current application, instance handle and resource handle, and starts
// and runs the application from it. AfxWinMain takes the object from AfxGetApp, stores the
// start-up values through AfxWinInit, then calls InitApplication, InitInstance and Run in that
// order; a failed step ends the sequence early. The profile methods work on an .ini file until
// SetRegistryKey has given a non-empty key, and on the registry afterwards. Each CDynLinkLibrary
// enters itself in a shared list, which extensionChain turns into module handles in search order.
AFX_MODULE_STATE& moduleState() {
    static AFX_MODULE_STATE s;
    return s;
}

// The list does not own its entries: the CDynLinkLibrary constructors put the object in and the
// destructor takes it out. Being a local static, it is built at the first call, so a library
// object constructed during static initialisation already finds it.
std::vector<CDynLinkLibrary*>& libraries() {
    static std::vector<CDynLinkLibrary*> v;  // newest first
    return v;
}

// The stem of the main program's file, as the default application name.
std::string programStem() {
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    std::string p = path;
    size_t slash = p.find_last_of("\\/");
    if (slash != std::string::npos) p = p.substr(slash + 1);
    size_t dot = p.rfind('.');
    // Only the last extension goes, so "C:\bin\plan.v2.exe" gives "plan.v2". A dot in first place
    // is kept, or a name such as ".tool" would become empty.
    if (dot != std::string::npos && dot > 0) p = p.substr(0, dot);
    return p;
}

}  // namespace

namespace vaelmor::afx {

// Gives a fresh list in the order of libraries(), so a newly loaded extension module comes before
// the older ones. Null handles are left out.
std::vector<HINSTANCE> extensionChain() {
    std::vector<HINSTANCE> v;
    for (CDynLinkLibrary* l : libraries()) {
        if (l->m_hResource) v.push_back(l->m_hResource);
        // The module follows its resource module when the two differ; AfxInitExtensionModule sets
        // them equal, which gives one entry and not two.
        if (l->m_hModule && l->m_hModule != l->m_hResource) v.push_back(l->m_hModule);
    }
    // MFC's own strings come last, as the system module's do.
    v.push_back(afxModule());
    return v;
}

HINSTANCE afxModule() {
    static HINSTANCE self = vaelmor::thisModule();
    return self;
}

}  // namespace vaelmor::afx

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)
IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

LPCSTR CUserException::DefaultMessage() const { return ""; }

void AFXAPI AfxThrowUserException() { throw new CUserException; }

// The thread's default refuses to start, while CWinApp's override below accepts; AfxWinMain enters
// Run only after TRUE.
BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return 0; }
BOOL CWinThread::OnIdle(LONG) { return FALSE; }
BOOL CWinThread::IsIdleMessage(MSG*) { return TRUE; }
CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    // From the message's window up to its top-level window, then the main
    // window when the message is for another top-level window.
    HWND root = ::GetAncestor(pMsg->hwnd, GA_ROOT);
    // The walk includes the root window itself, so every CWnd from the message's window up to
    // there has had its turn before the main window is considered.
    if (CWnd::WalkPreTranslateTree(root, pMsg)) return TRUE;
    CWnd* main = GetMainWnd();
    // The test against root keeps the main window from seeing the same message twice, as the walk
    // has already asked it when it is the root.
    if (main && main->m_hWnd && main->m_hWnd != root && ::IsWindow(main->m_hWnd) && main->PreTranslateMessage(pMsg))
        return TRUE;
    return FALSE;
}

BOOL CWinThread::PumpMessage() {
    // GetMessage returns zero for WM_QUIT, which is how the caller learns that it should stop
    // pumping.
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

// Alternates between pumping messages and running one queued action. It ends on a quit, on a main
// window whose handle no longer names a window, or when runNextAction returns false; the result
// comes from ExitInstance in all three cases.
int CWinThread::Run() {
    for (;;) {
        vaelmor::user::pumpOnce();
        // Tested straight after the pump, so that no further action is started once a quit has
        // arrived.
        if (vaelmor::user::queue().quit) break;
        // A null m_pMainWnd does not end the loop, so an application may run without a main
        // window.
        if (m_pMainWnd && !::IsWindow(m_pMainWnd->m_hWnd)) break;
        if (!vaelmor::ui::runNextAction(nullptr)) break;
    }
    return ExitInstance();
}

// Makes the new object the current application at once, which AfxGetApp relies on; a later CWinApp
// would take the place of an earlier one.
CWinApp::CWinApp(LPCSTR lpszAppName) {
    AFX_MODULE_STATE& s = moduleState();
    s.m_pCurrentWinApp = this;
    m_hInstance = ::GetModuleHandleA(nullptr);
    s.m_hCurrentInstanceHandle = m_hInstance;
    // A resource handle that AfxSetResourceHandle stored before the application was constructed
    // stays in force.
    if (!s.m_hCurrentResourceHandle) s.m_hCurrentResourceHandle = m_hInstance;
    // The temporary string of programStem lives until the end of this statement, long enough for
    // CString to copy the text.
    m_appName = lpszAppName ? lpszAppName : programStem().c_str();
    // This pointer, m_pszExeName and the module state's name all point into the buffer of
    // m_appName, so a change to m_appName must be followed by setting them again.
    m_pszAppName = m_appName.GetString();
    m_pszExeName = m_pszAppName;
    s.m_lpszCurrentAppName = m_pszAppName;
}

CWinApp::~CWinApp() {
    AFX_MODULE_STATE& s = moduleState();
    // An application that has since been replaced by another must not clear the other's entry. The
    // name is cleared with the pointer because its text belongs to this object.
    if (s.m_pCurrentWinApp == this) {
        s.m_pCurrentWinApp = nullptr;
        s.m_lpszCurrentAppName = nullptr;
    }
}

BOOL CWinApp::InitInstance() { return TRUE; }
BOOL CWinApp::InitApplication() { return TRUE; }
// The exit code comes from the message queue's quitCode, both after Run and when InitInstance
// returned FALSE.
int CWinApp::ExitInstance() { return vaelmor::user::queue().quitCode; }

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT) {
    // An icon is added only when the caller named none: MB_OK (0) becomes 0x30 with the
    // exclamation mark, MB_YESNO (4) becomes 0x24 with the question mark. The other button sets
    // keep no icon.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL: nType |= MB_ICONEXCLAMATION; break;
        case MB_YESNO:
        case MB_YESNOCANCEL: nType |= MB_ICONQUESTION; break;
        default: break;
        }
    }
    HWND top = nullptr;
    // GetSafeOwner_ may also give back a top-level window in top; that window is enabled again
    // after the box closes, or it would stay deaf to input.
    HWND owner = CWnd::GetSafeOwner_(nullptr, &top);
    int r = ::MessageBoxA(owner, lpszPrompt, m_pszAppName, nType);
    if (top) ::EnableWindow(top, TRUE);
    return r;
}

// Counts nested requests, so that only the outermost pair changes the cursor back. Two begins take
// the count 0, 1, 2 and save the old cursor at the first; two ends take it 2, 1, 0 and restore at
// the last. A zero code sets the wait cursor again without counting, and does nothing when no wait
// is open.
void CWinApp::DoWaitCursor(int nCode) {
    HCURSOR wait = ::LoadCursorA(nullptr, IDC_WAIT);
    if (nCode > 0) {
        if (m_nWaitCursorCount++ == 0) m_hcurWaitCursorRestore = ::SetCursor(wait);
        else ::SetCursor(wait);
    } else if (nCode < 0) {
        // The test for a positive count makes a surplus end harmless: the count cannot go below
        // zero and no stale cursor is set.
        if (m_nWaitCursorCount > 0 && --m_nWaitCursorCount == 0) ::SetCursor(m_hcurWaitCursorRestore);
    } else if (m_nWaitCursorCount > 0) {
        ::SetCursor(wait);
    }
}

// These objects and the Begin and End calls of CCmdTarget share the application's one count, so
// they may be nested in each other; each begin needs its end.
CWaitCursor::CWaitCursor() { AfxGetApp()->DoWaitCursor(1); }
CWaitCursor::~CWaitCursor() { AfxGetApp()->DoWaitCursor(-1); }
void CWaitCursor::Restore() { AfxGetApp()->DoWaitCursor(0); }

void CCmdTarget::BeginWaitCursor() { AfxGetApp()->DoWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { AfxGetApp()->DoWaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { AfxGetApp()->DoWaitCursor(0); }

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    ::WinHelpA(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, m_pszHelpFilePath, nCmd, dwData);
}

HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const {
    // The module that holds the icon is looked up first, so icons of extension modules are found
    // as well as those of the program.
    return ::LoadIconA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}
HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }
HICON CWinApp::LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }
HCURSOR CWinApp::LoadCursor(LPCSTR lpszResourceName) const {
    // AfxFindResourceHandle has no case for RT_CURSOR, so the cursor is loaded from the current
    // resource module.
    return ::LoadCursorA(AfxFindResourceHandle(lpszResourceName, RT_CURSOR), lpszResourceName);
}
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCE(nIDResource)); }
HCURSOR CWinApp::LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursorA(nullptr, lpszCursorName); }
HCURSOR CWinApp::LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursorA(nullptr, MAKEINTRESOURCE(nIDCursor)); }

// Decides where the profile methods read and write, so it belongs before their first use; a null
// or empty key means the .ini file. m_pszRegistryKey points into m_registryKey and must be set
// again with it.
void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
    m_registryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_registryKey.GetString();
}

namespace {
// The path is relative to HKEY_CURRENT_USER: key "Vendor", application "Plan" and section "View"
// give "Software\Vendor\Plan\View".
CString profileKey(const CString& registryKey, LPCSTR appName, LPCSTR section) {
    return CString("Software\\") + registryKey + "\\" + appName + "\\" + section;
}
}  // namespace

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    // A null default comes back as an empty string, which serves as the mark for a missing entry;
    // an entry stored empty therefore gives nDefault too.
    CString s = GetProfileString(lpszSection, lpszEntry, nullptr);
    if (s.IsEmpty()) return (UINT)nDefault;
    // Text that does not start with a number gives 0 and not the default; "12px" gives 12.
    return (UINT)std::strtol(s, nullptr, 10);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    CString s;
    // Numbers are kept as decimal text in both stores, since GetProfileInt reads through
    // GetProfileString, which accepts nothing but REG_SZ.
    s.Format("%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, s);
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    if (m_registryKey.IsEmpty()) {
        char buffer[4096];
        CString file = CString(m_pszAppName) + ".ini";
        ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "", buffer, sizeof buffer, file);
        return CString(buffer);
    }
    HKEY key = nullptr;
    CString path = profileKey(m_registryKey, m_pszAppName, lpszSection);
    // The key is opened and not created, so reading leaves no empty keys behind. CString turns a
    // null default into an empty string.
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString(lpszDefault);
    char buffer[4096];
    DWORD size = sizeof buffer, type = 0;
    LONG r = ::RegQueryValueExA(key, lpszEntry, nullptr, &type, (LPBYTE)buffer, &size);
    ::RegCloseKey(key);
    // A value of another type, or one that does not fit the buffer, is answered with the default,
    // just like a missing one.
    if (r != ERROR_SUCCESS || type != REG_SZ) return CString(lpszDefault);
    return CString(buffer);
}

// A null lpszValue deletes the entry in either store.
BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    if (m_registryKey.IsEmpty()) {
        CString file = CString(m_pszAppName) + ".ini";
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, file);
    }
    HKEY key = nullptr;
    CString path = profileKey(m_registryKey, m_pszAppName, lpszSection);
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    // The length includes the terminating zero, as REG_SZ data should: "abc" is stored as 4 bytes.
    LONG r = lpszValue ? ::RegSetValueExA(key, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue, (DWORD)std::strlen(lpszValue) + 1)
                       : ::RegDeleteValueA(key, lpszEntry);
    ::RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

// On success the caller owns *ppData and must free it with delete[]. The outputs are cleared
// first, so every later failure leaves null and 0.
BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
    if (!ppData || !pBytes) return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    if (m_registryKey.IsEmpty()) {
        CString text = GetProfileString(lpszSection, lpszEntry, nullptr);
        if (text.IsEmpty()) return FALSE;
        // Two letters make one byte, so an odd letter at the end is dropped.
        const int bytes = text.GetLength() / 2;
        auto* data = new BYTE[(size_t)std::max(bytes, 1)];
        // The low half of the byte comes first: "PE" gives 15 and 4, which make 0x4F. This must
        // stay the mirror of the loop in WriteProfileBinary.
        for (int i = 0; i < bytes; ++i)
            data[i] = (BYTE)(((text[2 * i] - 'A') & 0x0F) | (((text[2 * i + 1] - 'A') & 0x0F) << 4));
        *ppData = data;
        *pBytes = (UINT)bytes;
        return TRUE;
    }
    HKEY key = nullptr;
    CString path = profileKey(m_registryKey, m_pszAppName, lpszSection);
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return FALSE;
    DWORD size = 0, type = 0;
    // The first query has no buffer and fetches just type and size; the second fills a buffer of
    // that size.
    LONG r = ::RegQueryValueExA(key, lpszEntry, nullptr, &type, nullptr, &size);
    if (r != ERROR_SUCCESS || type != REG_BINARY) {
        ::RegCloseKey(key);
        return FALSE;
    }
    auto* data = new BYTE[(size_t)std::max<DWORD>(size, 1)];
    r = ::RegQueryValueExA(key, lpszEntry, nullptr, &type, data, &size);
    ::RegCloseKey(key);
    // The value can change between the two queries, so the second may fail too, and the buffer
    // must then be freed here.
    if (r != ERROR_SUCCESS) {
        delete[] data;
        return FALSE;
    }
    *ppData = data;
    *pBytes = (UINT)size;
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes) {
    if (m_registryKey.IsEmpty()) {
        CString text;
        // Each byte becomes two letters from A to P, low half first, so 0x4F is written as "PE".
        // The text contains no character that an .ini file treats specially.
        for (UINT i = 0; i < nBytes; ++i) {
            text += (char)('A' + (pData[i] & 0x0F));
            text += (char)('A' + ((pData[i] >> 4) & 0x0F));
        }
        return WriteProfileString(lpszSection, lpszEntry, text);
    }
    HKEY key = nullptr;
    CString path = profileKey(m_registryKey, m_pszAppName, lpszSection);
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    LONG r = ::RegSetValueExA(key, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

CWinApp* AFXAPI AfxGetApp() {
    AFX_MODULE_STATE& s = moduleState();
    // The constructor enters itself in the module state, so nothing needs to be assigned here. The
    // static makes sure that this happens once.
    if (!s.m_pCurrentWinApp) {
        // The host's application: never deleted, as the host's lives as long as the process.
        static CWinApp* hostApp = new CWinApp();
        (void)hostApp;
    }
    return s.m_pCurrentWinApp;
}

// The application object also stands for the thread, so there is no separate object per thread.
CWinThread* AFXAPI AfxGetThread() { return AfxGetApp(); }

CWnd* AFXAPI AfxGetMainWnd() {
    CWinThread* t = AfxGetThread();
    return t ? t->GetMainWnd() : nullptr;
}

HINSTANCE AFXAPI AfxGetInstanceHandle() {
    AFX_MODULE_STATE& s = moduleState();
    if (!s.m_hCurrentInstanceHandle) s.m_hCurrentInstanceHandle = ::GetModuleHandleA(nullptr);
    return s.m_hCurrentInstanceHandle;
}

HINSTANCE AFXAPI AfxGetResourceHandle() {
    AFX_MODULE_STATE& s = moduleState();
    return s.m_hCurrentResourceHandle ? s.m_hCurrentResourceHandle : AfxGetInstanceHandle();
}

// A null handle is allowed and sends AfxGetResourceHandle back to the instance handle.
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) { moduleState().m_hCurrentResourceHandle = hInstResource; }

LPCSTR AFXAPI AfxGetAppName() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pszAppName : "";
}

// Never gives null just because the resource is missing: the current resource module is the answer
// then, and the load that follows reports the failure.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType) {
    vaelmor::afx::ResourceKey key(lpszName);
    HINSTANCE found = nullptr;
    // A type given by name has no number and becomes 0, which matches no case.
    UINT type = IS_INTRESOURCE(lpszType) ? (UINT)(uintptr_t)lpszType : 0;
    switch (type) {
    case 5: vaelmor::afx::findDialogResource(key, &found); break;
    case 4: vaelmor::afx::findMenuResource(key, &found); break;
    case 2: vaelmor::afx::findBitmapResource(key, &found); break;
    case 3:
    case 14: vaelmor::afx::findIconResource(key, &found); break;
    // Strings are looked up by number alone, so just the id of the key is passed.
    case 6: vaelmor::afx::findStringResource(key.id, &found); break;
    case 241: vaelmor::afx::findToolbarResource(key, &found); break;
    default: break;
    }
    return found ? found : AfxGetResourceHandle();
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    AFX_MODULE_STATE& s = moduleState();
    s.m_hCurrentInstanceHandle = hInstance;
    // Replaces any resource handle set earlier, so a call of AfxSetResourceHandle has to come
    // after this.
    s.m_hCurrentResourceHandle = hInstance;
    if (CWinApp* app = AfxGetApp()) {
        app->m_hInstance = hInstance;
        app->m_hPrevInstance = hPrevInstance;
        app->m_lpCmdLine = lpCmdLine;
        app->m_nCmdShow = nCmdShow;
    }
    return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    CWinApp* app = AfxGetApp();
    if (!app || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow)) return -1;
    if (!app->InitApplication()) return -1;
    // ExitInstance runs even when InitInstance refuses, but the message loop does not.
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}

void AFXAPI AfxEnableControlContainer() {}
BOOL AFXAPI AfxInitRichEdit() { return TRUE; }
BOOL AFXAPI AfxInitRichEdit2() { return TRUE; }

AFX_MODULE_STATE* AFXAPI AfxGetModuleState() {
    // Called for its effect: it makes sure that the state handed out has an application.
    AfxGetApp();
    return &moduleState();
}

AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState() { return AfxGetModuleState(); }

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
    // Inserted at the front, so that extensionChain searches the newest library first.
    libraries().insert(libraries().begin(), this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE) {
    libraries().insert(libraries().begin(), this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    auto& l = libraries();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
    // A repeated call keeps the handles of the first, until AfxTermExtensionModule clears the
    // flag.
    if (state.bInitialized) return TRUE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
    // The matching libraries are collected first, because each delete removes the object from
    // libraries() and would upset a loop running over that list. The objects must have been made
    // with new.
    std::vector<CDynLinkLibrary*> of;
    for (CDynLinkLibrary* l : libraries())
        if (l->m_hModule == state.hModule) of.push_back(l);
    for (CDynLinkLibrary* l : of) delete l;
    state.bInitialized = FALSE;
}

// Returns a copy, so the caller can go on walking it while libraries come and go; the pointers
// remain owned elsewhere.
std::vector<CDynLinkLibrary*> AfxExtensionLibraries() { return libraries(); }
