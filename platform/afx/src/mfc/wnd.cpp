// CWnd's core: the handle maps, creation through the creation hook (the
// CWnd is attached before the window's first message), subclassing,
// AfxWndProc, the dispatch of messages through the message map with
// commands, notifications and their reflection to the controls that sent
// them, and destruction.
#include <memory>
#include <unordered_map>
#include <vector>

#include "afxcmn.h"
#include "mfc_internal.h"
#include "vaelmor/format.h"
#include "../user/user_internal.h"

namespace vaelmor::afx {

namespace {

// Links window handles to CWnd objects and carries each message of an attached window to its
// handler. CreateEx leaves the object in a hook slot, attachCreated enters it in the permanent map
// and installs AfxWndProc, and from then on messages pass through AfxCallWndProc, WindowProc and
// OnWndMsg, with DefWindowProc for what no handler takes. The stack of current messages lets
// Default and the reflection to child controls repeat the message in hand without having it passed
// to them. Handles without an object of their own get temporary ones from FromHandle, which this
// table owns, while permanent objects belong to their creators. OnNcDestroy undoes the link, and
// PostNcDestroy comes last because the object may delete itself there.
struct HandleMaps {
    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
    std::vector<std::unique_ptr<CWnd>> retired;     // temporaries of destroyed windows, freed when idle
    std::vector<MSG> messages;                      // the messages being handled, innermost last
    HWND lockout = nullptr;
};

HandleMaps& maps() {
    static HandleMaps* m = new HandleMaps;  // outlives the objects that detach at exit
    return *m;
}

// Attach comes first so that PreSubclassWindow can already use m_hWnd; the window procedure is
// exchanged last.
void attachCreated(HWND hwnd, void* context) {
    CWnd* wnd = static_cast<CWnd*>(context);
    wnd->Attach(hwnd);
    wnd->PreSubclassWindow();
    WNDPROC old = (WNDPROC)SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    // The former procedure is kept for DefWindowProc. AfxWndProc itself must never be stored
    // there, or default handling would call back into it without end.
    if (old != AfxWndProc) *wnd->GetSuperWndProcAddr() = old;
}

BOOL preTranslate(MSG* msg);

bool hasObject(HWND hwnd) { return CWnd::FromHandlePermanent(hwnd) != nullptr; }

void onDestroyed(HWND hwnd) { forgetTemporary(hwnd); }

// Until this or DeleteTempMap runs, a pointer that FromHandle gave for a now destroyed window
// still points to an object, whose m_hWnd is null.
void onIdle() {
    maps().retired.clear();
    deleteTempGdiMaps();
}

// The constructor of the single static object fills in the hooks during static initialisation, so
// no start-up call is needed for them.
struct InstallHooks {
    InstallHooks() {
        auto& h = vaelmor::user::mfcHooks();
        h.onCreate = attachCreated;
        h.preTranslate = preTranslate;
        h.hasObject = hasObject;
        h.onDestroyed = onDestroyed;
        h.onIdle = onIdle;
    }
} installHooks;

// The walk of PreTranslateMessage that the thread's pump does before it
// translates and dispatches a message.
BOOL preTranslate(MSG* msg) {
    // A message posted to the thread has no window to start the walk from.
    if (!msg->hwnd) return FALSE;
    if (CWinThread* thread = AfxGetThread())
        if (thread->PreTranslateMessage(msg)) return TRUE;
    return FALSE;
}

// Keeps the message stack in step with the nesting of window procedure calls. The destructor also
// pops when a handler throws, and copying is barred because a second pop would remove the outer
// message.
struct MessageScope {
    explicit MessageScope(const MSG& m) { maps().messages.push_back(m); }
    ~MessageScope() { maps().messages.pop_back(); }
    MessageScope(const MessageScope&) = delete;
    MessageScope& operator=(const MessageScope&) = delete;
};

}  // namespace

// The pointer holds until the next nested message, whose push may move the vector's storage;
// callers should read the fields before sending anything. Outside a message all fields are zero.
const MSG* currentMessage() {
    auto& m = maps().messages;
    static const MSG none{};
    return m.empty() ? &none : &m.back();
}

// Returns a reference so that a caller can set the window and put the former value back. While it
// is set, OnCommand and OnNotify of that window swallow what its controls send.
HWND& lockoutNotifyWindow() { return maps().lockout; }

// Moves the object to the retired list and does not delete it, as code further up the stack may
// still hold the pointer. The cleared handle shows such code that the window is gone, and a reused
// handle value gets a new object.
void forgetTemporary(HWND hwnd) {
    auto& t = maps().temporary;
    auto it = t.find(hwnd);
    if (it == t.end()) return;
    it->second->m_hWnd = nullptr;
    maps().retired.push_back(std::move(it->second));
    t.erase(it);
}

CWnd* wndFromHandle(HWND hwnd) { return CWnd::FromHandle(hwnd); }

namespace {

// The temporary object of a window is of the control class of its window
// class, so that the casts MFC code makes of what FromHandle and
// GetDlgItem give ((CComboBox*)GetDlgItem(id), GetEditControl) reach an
// object of that class. The control classes add no data; a temporary gets
// no messages, so its class changes nothing else.
template <class Control>
std::unique_ptr<CWnd> make() {
    return std::make_unique<Control>();
}

std::unique_ptr<CWnd> temporaryFor(HWND hwnd) {
    static const struct {
        const char* windowClass;
        std::unique_ptr<CWnd> (*create)();
    } controls[] = {
        {"Button", make<CButton>},
        {"Static", make<CStatic>},
        {"Edit", make<CEdit>},
        {"ComboBox", make<CComboBox>},
        {"ListBox", make<CListBox>},
        {"ScrollBar", make<CScrollBar>},
        {WC_LISTVIEWA, make<CListCtrl>},
        {WC_HEADERA, make<CHeaderCtrl>},
        {WC_TREEVIEWA, make<CTreeCtrl>},
        {WC_TABCONTROLA, make<CTabCtrl>},
        {UPDOWN_CLASSA, make<CSpinButtonCtrl>},
        {TRACKBAR_CLASSA, make<CSliderCtrl>},
        {PROGRESS_CLASSA, make<CProgressCtrl>},
        {TOOLTIPS_CLASSA, make<CToolTipCtrl>},
        {"RichEdit20A", make<CRichEditCtrl>},
        {"RICHEDIT", make<CRichEditCtrl>},
    };
    char name[64] = "";
    ::GetClassNameA(hwnd, name, (int)sizeof name);
    // The comparison ignores case, so "EDIT" finds CEdit. A class registered under a name of its
    // own matches nothing and gets a plain CWnd.
    for (const auto& c : controls)
        if (vaelmor::user::equalNoCase(name, c.windowClass)) return c.create();
    return std::make_unique<CWnd>();
}

}  // namespace

}  // namespace vaelmor::afx

using vaelmor::afx::maps;

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(0);
// The markers hold the values of HWND_BOTTOM, HWND_TOPMOST and HWND_NOTOPMOST, not real windows,
// which is why the destructor names them as exceptions.
const CWnd CWnd::wndBottom(1);
const CWnd CWnd::wndTopMost(-1);
const CWnd CWnd::wndNoTopMost(-2);

CWnd::CWnd() = default;
// Stores the handle without entering it in the permanent map, so the destructor leaves the window
// alone.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}
CWnd::CWnd(int marker) : m_hWnd((HWND)(intptr_t)marker) {}

CWnd::~CWnd() {
    if (m_hWnd && this != &wndTop && this != &wndBottom && this != &wndTopMost && this != &wndNoTopMost) {
        // As MFC: a CWnd that goes while its window lives takes the window with it.
        if (FromHandlePermanent(m_hWnd) == this) {
            // The derived parts are already gone here, so virtual calls made during the
            // destruction reach CWnd's versions; a derived PostNcDestroy that deletes the object
            // is not run a second time.
            DestroyWindow();
            // If the window could not be destroyed, the entry must still go, or the map would keep
            // a pointer to a dead object.
            if (m_hWnd && FromHandlePermanent(m_hWnd) == this) Detach();
        }
    }
}

namespace vaelmor::afx {
// Not inline, so that a caller's assumption that "this" is not null cannot
// take the test away: MFC code calls GetSafeHwnd through null pointers.
HWND safeHwnd(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }
}  // namespace vaelmor::afx

HWND CWnd::GetSafeHwnd() const { return vaelmor::afx::safeHwnd(this); }

// For a handle that is not null this always gives an object: the permanent one, a temporary one
// made earlier, or a new one. Do not keep the pointer, as a temporary is retired when its window
// is destroyed or attached.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd)) return p;
    auto& t = maps().temporary;
    auto it = t.find(hWnd);
    if (it != t.end()) return it->second.get();
    auto temp = vaelmor::afx::temporaryFor(hWnd);
    // Set directly and not through Attach, so the object stays out of the permanent map and the
    // window keeps its procedure.
    temp->m_hWnd = hWnd;
    CWnd* p = temp.get();
    t.emplace(hWnd, std::move(temp));
    return p;
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
    if (!hWnd) return nullptr;
    auto& m = maps().permanent;
    auto it = m.find(hWnd);
    return it == m.end() ? nullptr : it->second;
}

void PASCAL CWnd::DeleteTempMap() {
    auto& t = maps().temporary;
    for (auto it = t.begin(); it != t.end();) {
        // Temporaries of living windows stay, so pointers to them survive this call.
        if (!::IsWindow(it->first)) {
            // Cleared before the erase deletes the object, so that its destructor finds no handle
            // to act on.
            it->second->m_hWnd = nullptr;
            it = t.erase(it);
        } else {
            ++it;
        }
    }
    maps().retired.clear();
}

// Fails for null and for a window that already has a permanent object, even this one. An object
// that still holds another handle should be detached first, as its old map entry is not removed
// here.
BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew) return FALSE;
    if (FromHandlePermanent(hWndNew)) return FALSE;
    maps().permanent[hWndNew] = this;
    // Pointers to the former temporary object now see a null handle; FromHandle gives the
    // permanent object from here on.
    vaelmor::afx::forgetTemporary(hWndNew);
    m_hWnd = hWndNew;
    return TRUE;
}

// Ends the link but leaves the window alive with its procedure unchanged; AfxWndProc then passes
// its messages to DefWindowProcA.
HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h) {
        auto& m = maps().permanent;
        auto it = m.find(h);
        // The entry is removed only if it is this object's, since a temporary may hold a handle
        // that is mapped to another.
        if (it != m.end() && it->second == this) m.erase(it);
    }
    m_hWnd = nullptr;
    return h;
}

void CWnd::PreSubclassWindow() {}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Attach does the refusing: a window with a permanent object already cannot be subclassed
    // again, and nothing has been changed at that point.
    if (!::IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    WNDPROC* super = GetSuperWndProcAddr();
    WNDPROC old = (WNDPROC)SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    // A procedure that is already stored is kept, unlike in attachCreated, which overwrites it.
    // Storing AfxWndProc would make default handling call itself.
    if (old != AfxWndProc && !*super) *super = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND item = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
    return item ? SubclassWindow(item) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    WNDPROC* super = GetSuperWndProcAddr();
    // Must come before Detach, which clears m_hWnd. With no stored procedure AfxWndProc stays in
    // place and falls through to DefWindowProcA.
    if (*super) SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*super);
    *super = nullptr;
    return Detach();
}

// Creation.

void AFXAPI AfxHookWindowCreate(CWnd* pWnd) { vaelmor::user::mfcHooks().createContext = pWnd; }

// A context that is still set means that the creation ended before any window took the object.
// CreateEx uses the result to decide who calls PostNcDestroy.
BOOL AFXAPI AfxUnhookWindowCreate() {
    auto& h = vaelmor::user::mfcHooks();
    bool stillWaiting = h.createContext != nullptr;
    h.createContext = nullptr;
    return !stillWaiting;
}

LPCSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    static std::vector<std::string> names;
    // The arguments themselves form the name, so equal requests share one class: style 8 with no
    // cursor, brush or icon gives "Afx:8:0:0:0".
    std::string name = vaelmor::format("Afx:%x:%llx:%llx:%llx", nClassStyle, (unsigned long long)(uintptr_t)hCursor,
                                       (unsigned long long)(uintptr_t)hbrBackground, (unsigned long long)(uintptr_t)hIcon);
    for (const auto& n : names)
        if (n == name) return n.c_str();
    WNDCLASSA wc{};
    wc.style = nClassStyle;
    // On creation attachCreated replaces this with AfxWndProc and keeps DefWindowProcA as the
    // procedure for unhandled messages.
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    names.push_back(name);
    wc.lpszClassName = names.back().c_str();
    ::RegisterClassA(&wc);
    return names.back().c_str();
}

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass) {
    WNDCLASSA existing;
    // A class of that name counts as success, without a comparison of its contents.
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
    return ::RegisterClassA(lpWndClass) != 0;
}

namespace {
const char* defaultClass() {
    // The initialiser runs once, at the first window created without a class name, so the class is
    // registered before CreateEx uses it.
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hCursor = (HCURSOR)IDC_ARROW;
        wc.lpszClassName = "AfxWnd";
        ::RegisterClassA(&wc);
        return "AfxWnd";
    }();
    return name;
}
}  // namespace

// An override may change any field, as CreateEx reads them all back from cs afterwards; returning
// FALSE calls the creation off.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) cs.lpszClass = defaultClass();
    return TRUE;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext) {
    // WS_CHILD is always added, and the rectangle becomes position and size: left 10, top 20,
    // right 110, bottom 70 give 100 by 50. A child's id travels in the menu argument.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, vaelmor::afx::safeHwnd(pParentWnd), (HMENU)(UINT_PTR)nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, vaelmor::afx::safeHwnd(pParentWnd), (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // Objects that delete themselves in PostNcDestroy are thus released on failure too, so the
        // caller must not delete them again.
        PostNcDestroy();
        return FALSE;
    }
    // Set after PreCreateWindow has returned, because the slot holds one object and a window
    // created in there could otherwise take it.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // If the hook has taken the object, a creation that fails later destroys the window and
    // OnNcDestroy calls PostNcDestroy; this call covers the other case, so it runs once. Nothing
    // below may touch the object, which can be deleted by now.
    if (!AfxUnhookWindowCreate()) PostNcDestroy();
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    // Noted beforehand, because after the call a permanent object may no longer exist to be asked.
    bool permanent = FromHandlePermanent(m_hWnd) == this;
    HWND h = m_hWnd;
    BOOL result = ::DestroyWindow(h);
    // A permanent object was detached by OnNcDestroy (and may be gone);
    // a temporary one lets go of the handle here.
    if (!permanent) Detach();
    return result;
}

void CWnd::PostNcDestroy() {}

// FALSE stands for a window without a menu, so the height of a menu bar is not added.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT) { ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle()); }

// The window procedure and the dispatch.

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Reached for windows that were detached while AfxWndProc was still their procedure, and for
    // messages after the link has ended.
    if (!pWnd || pWnd->m_hWnd != hWnd) return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    MSG m{};
    m.hwnd = hWnd;
    m.message = nMsg;
    m.wParam = wParam;
    m.lParam = lParam;
    // From here until the return this is the current message, which Default and the reflection
    // methods read. Messages sent by handlers stack on top and are gone again when they return.
    vaelmor::afx::MessageScope scope(m);
    RECT before{};
    DWORD styleBefore = 0;
    if (nMsg == WM_INITDIALOG) {
        ::GetWindowRect(hWnd, &before);
        // Taken before the handler runs, as the centring below depends on what OnInitDialog
        // changed.
        styleBefore = (DWORD)::GetWindowLongA(hWnd, GWL_STYLE);
    }
    LRESULT result = pWnd->WindowProc(nMsg, wParam, lParam);
    // OnInitDialog may have destroyed the window or deleted the object, so both are checked before
    // pWnd is used again.
    if (nMsg == WM_INITDIALOG && ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        // MFC centres a modal dialog that OnInitDialog did not place: one
        // that was hidden, is still hidden and unmoved, and whose owner is
        // disabled or absent.
        RECT after;
        ::GetWindowRect(hWnd, &after);
        DWORD style = (DWORD)::GetWindowLongA(hWnd, GWL_STYLE);
        HWND owner = ::GetWindow(hWnd, GW_OWNER);
        // Only left and top are compared, so a dialog that merely changed its size, with the
        // corner in place, is still centred.
        if (!(styleBefore & WS_VISIBLE) && !(style & (WS_VISIBLE | WS_CHILD)) && after.left == before.left &&
            after.top == before.top && (!owner || !::IsWindowEnabled(owner)) && pWnd->CheckAutoCenter())
            pWnd->CenterWindow();
    }
    if (nMsg == WM_NCDESTROY) {
        // A derived OnNcDestroy that did not call the base still lets go of the handle.
        auto& perm = maps().permanent;
        // Works from the map and not from pWnd, which may have deleted itself in PostNcDestroy.
        // After a normal OnNcDestroy there is no entry left.
        auto it = perm.find(hWnd);
        if (it != perm.end()) {
            it->second->m_hWnd = nullptr;
            perm.erase(it);
        }
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
    // The object's own stored procedure has precedence; the slot from GetSuperWndProcAddr serves
    // classes that keep it elsewhere, and DefWindowProcA is the last resort.
    if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
    WNDPROC* super = GetSuperWndProcAddr();
    if (super && *super) return ::CallWindowProcA(*super, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, nMsg, wParam, lParam);
}

// Passes on the parameters as they arrived, so values that a handler changed in its own arguments
// have no effect here.
LRESULT CWnd::Default() {
    const MSG* m = vaelmor::afx::currentMessage();
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

const MSG* CWnd::GetCurrentMessage() { return vaelmor::afx::currentMessage(); }

// TRUE means handled, with the answer in *pResult; on FALSE WindowProc turns to DefWindowProc.
// Commands and notifications leave early because their map entries are matched by id and code, in
// OnCmdMsg.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        if (pResult) *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* header = (NMHDR*)lParam;
        if (!header || !header->hwndFrom || !OnNotify(wParam, lParam, &result)) return FALSE;
        if (pResult) *pResult = result;
        return TRUE;
    }
    UINT lookup = message;
    int ctlColor = 0;
    // The range of colour messages shares one WM_CTLCOLOR entry, and the offset tells the handler
    // the kind of control: WM_CTLCOLORSTATIC is 0x138, less 0x132 gives 6. The reflected range is
    // folded in the same way.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        lookup = WM_CTLCOLOR;
        ctlColor = (int)(message - WM_CTLCOLORMSGBOX);
    } else if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX && message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC) {
        lookup = WM_REFLECT_BASE + WM_CTLCOLOR;
        ctlColor = (int)(message - (WM_REFLECT_BASE + WM_CTLCOLORMSGBOX));
    }
    // Starts at the most derived class and goes on to its bases, so the first match is the
    // override and the base entry is not called from here.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nSig != AfxSig_end; ++e) {
            bool match;
            // Messages in this range get their numbers from RegisterWindowMessage at run time, so
            // the entry cannot hold the number. Its nSig holds the address of the variable
            // instead, and a value above AfxSig_wm tells such an address from a plain signature.
            if (message >= 0xC000 && message <= 0xFFFF)
                match = e->nMessage == 0xC000 && e->nSig > AfxSig_wm && *(const UINT*)e->nSig == message;
            else
                match = e->nMessage == lookup && e->nCode == 0 && e->nID == 0 && e->nSig == AfxSig_wm;
            if (!match) continue;
            AFX_MSGCALL call{message, wParam, lParam, 0, ctlColor, nullptr};
            result = e->pfn(this, call);
            // A reflected WM_CTLCOLOR answered with no brush leaves it to the parent.
            if (lookup == WM_REFLECT_BASE + WM_CTLCOLOR && result == 0) return FALSE;
            if (pResult) *pResult = result;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (!hWndCtrl) {
        if (nID == 0) return FALSE;
        // A menu item and an accelerator differ in the high word, and setting CN_COMMAND brings
        // both to the same handler.
        nCode = CN_COMMAND;
    } else {
        // UpdateData holds the notifications of the dialog's controls back.
        if (vaelmor::afx::lockoutNotifyWindow() == m_hWnd) return TRUE;
        // The control's own object is asked first; the parent's map gets the command only if the
        // control declines it.
        if (ReflectLastMsg(hWndCtrl)) return TRUE;
        if (nID == 0) return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    NMHDR* header = (NMHDR*)lParam;
    HWND hWndCtrl = header->hwndFrom;
    // The id is read from the window that sent the notification, not from wParam.
    UINT nID = (UINT)::GetDlgCtrlID(hWndCtrl);
    int nCode = (int)header->code;
    if (vaelmor::afx::lockoutNotifyWindow() == m_hWnd) return TRUE;
    if (ReflectLastMsg(hWndCtrl, pResult)) return TRUE;
    AFX_NOTIFY notify{pResult, header};
    // The low word carries the code and the high word WM_NOTIFY, which keeps these entries apart
    // from commands with the same code. NM_CLICK (-2) gives 0xFFFE below 0x4E, that is 0x004EFFFE.
    return OnCmdMsg(nID, (int)MAKELONG((WORD)nCode, WM_NOTIFY), &notify, nullptr);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    // Controls without a permanent object cannot have handlers of their own, so they are not
    // asked.
    CWnd* child = FromHandlePermanent(hWndChild);
    if (!child) return FALSE;
    return child->SendChildNotifyLastMsg(pResult);
}

// Called on the child while its parent is handling the message: the current message is the
// parent's, and its parameters go on unchanged.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
    const MSG* m = vaelmor::afx::currentMessage();
    return OnChildNotify(m->message, m->wParam, m->lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    // The added WM_REFLECT_BASE keeps a message about the control apart from the same message sent
    // to the control itself. The qualified call searches the child's message map without going
    // through an override of OnWndMsg.
    case WM_COMPAREITEM: return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        int nCode = HIWORD(wParam);
        // The call names CCmdTarget's version, so just the control's own maps are searched and the
        // command is not routed onward. The id is 0, since reflected entries are told apart by
        // code alone.
        if (CCmdTarget::OnCmdMsg(0, (int)MAKELONG((WORD)nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (pResult) *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        NMHDR* header = (NMHDR*)lParam;
        AFX_NOTIFY notify{pResult, header};
        return CCmdTarget::OnCmdMsg(0, (int)MAKELONG((WORD)header->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
        return FALSE;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        CWnd* wnd = FromHandlePermanent(h);
        if (wnd && wnd->PreTranslateMessage(pMsg)) return TRUE;
        // Tested after the window has been asked, so hWndStop itself takes part; the walk does not
        // go on to a parent or owner beyond it.
        if (h == hWndStop) break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateInput(LPMSG lpMsg) {
    // IsDialogMessage is meant for keyboard and mouse input here; everything else returns FALSE
    // and is dispatched normally.
    if ((lpMsg->message < WM_KEYFIRST || lpMsg->message > WM_KEYLAST) &&
        (lpMsg->message < WM_MOUSEFIRST || lpMsg->message > WM_MOUSELAST))
        return FALSE;
    return IsDialogMessage(lpMsg);
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg) { return ::IsDialogMessageA(m_hWnd, lpMsg); }

// CWnd's own map: the messages it reflects to the controls that sent them,
// and the end of the window.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_NCDESTROY()
    ON_MESSAGE(WM_COMPAREITEM, OnCompareItemReflect)
    ON_MESSAGE(WM_DELETEITEM, OnDeleteItemReflect)
END_MESSAGE_MAP()

LRESULT CWnd::OnCompareItemReflect(WPARAM, LPARAM lParam) {
    auto* cis = (LPCOMPAREITEMSTRUCT)lParam;
    LRESULT r = 0;
    // The answer of the control is used only if it handled the message; otherwise the procedure
    // before AfxWndProc decides.
    if (cis && ReflectLastMsg(cis->hwndItem, &r)) return r;
    return Default();
}

LRESULT CWnd::OnDeleteItemReflect(WPARAM, LPARAM lParam) {
    auto* dis = (LPDELETEITEMSTRUCT)lParam;
    LRESULT r = 0;
    // Goes by the window named in the structure, so the control whose item is being deleted can
    // release what belongs to it.
    if (dis && ReflectLastMsg(dis->hwndItem, &r)) return r;
    return Default();
}

void CWnd::OnNcDestroy() {
    if (CWinThread* thread = AfxGetThread()) {
        // The thread must not keep pointers to an object that may delete itself below.
        if (thread->m_pMainWnd == this) thread->m_pMainWnd = nullptr;
        if (thread->m_pActiveWnd == this) thread->m_pActiveWnd = nullptr;
    }
    WNDPROC proc = (WNDPROC)GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
    // Needs m_hWnd and therefore runs before Detach.
    Default();
    // The former procedure is put back only if default handling left the window's procedure as it
    // was; one that has been exchanged meanwhile is not overwritten.
    if ((WNDPROC)GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == proc) {
        WNDPROC super = *GetSuperWndProcAddr();
        if (super) SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)super);
    }
    Detach();
    // Must stay last, as an override may delete the object.
    PostNcDestroy();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // For a menu item hwndItem holds a menu handle and not a window, so it must not be looked up
    // as a control.
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem)) return;
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType != ODT_MENU) {
        // This structure names no window, so the control is found by its id; if there is none yet,
        // default handling answers.
        HWND item = ::GetDlgItem(m_hWnd, nIDCtl);
        if (item && ReflectLastMsg(item)) return;
    }
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    LRESULT r = 0;
    // OnWndMsg reports a reflected colour message with a null brush as not handled, so the default
    // brush is used then.
    if (pWnd && pWnd->SendChildNotifyLastMsg(&r)) return (HBRUSH)r;
    return (HBRUSH)Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
    // pScrollBar is null when the window's own scroll bar sent the message, and there is no
    // control to reflect it to.
    if (pScrollBar && reinterpret_cast<CWnd*>(pScrollBar)->SendChildNotifyLastMsg()) return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
    // As for the horizontal case, a control that handles the reflected message keeps it from
    // default handling.
    if (pScrollBar && reinterpret_cast<CWnd*>(pScrollBar)->SendChildNotifyLastMsg()) return;
    Default();
}
