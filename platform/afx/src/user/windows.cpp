// Window classes and windows: registration, creation with the messages of
// creation (WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE), destruction in
// Windows' order (WM_DESTROY parent first, WM_NCDESTROY children first),
// the family of a window, its text, its longs and its properties.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <unistd.h>

#include "paint.h"
#include "user_internal.h"

namespace vaelmor::user {

namespace {

// Owns the window objects. retire moves an object from windows to dead, after which neither find
// nor findAny gives it, while a Window pointer held further up the stack stays good until
// freeDeadWindows. topLevel holds handles only; a child's handle stands in its parent's children
// instead, so each linked window is in one of these lists according to WS_CHILD.
struct WindowTable {
    std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel;                 // z-order, top first
    std::vector<std::unique_ptr<Window>> dead;  // destroyed, freed when no message call is running
};

// Built at the first call, so it can be used whatever the order in which the static objects of the
// program are set up.
WindowTable& table() {
    static WindowTable t;
    return t;
}

// The records are held by pointer because Window::cls points straight at them: the vector may grow
// without moving a record. Atoms count up from 0xC000 and are not given out again after a class is
// unregistered.
struct ClassTable {
    std::vector<std::unique_ptr<ClassRecord>> classes;
    ATOM nextAtom = 0xC000;
};

void registerBuiltinClasses(ClassTable& t);
}  // namespace
void registerCommonControlClasses();
namespace {

ClassTable* tablePointer = nullptr;

// The pointer is set before the classes are registered, because registerSystemClass itself calls
// classTable: such a call in the middle of the set-up gets the table being filled instead of
// starting a second one. The builtin classes go in first, so a later registerSystemClass of the
// same name leaves them as they are.
ClassTable& classTable() {
    if (!tablePointer) {
        tablePointer = new ClassTable;
        registerBuiltinClasses(*tablePointer);
        registerCommonControlClasses();
    }
    return *tablePointer;
}

// Handles run 0x10000, 0x10004, 0x10008 and so on. Starting above 16 bits keeps them apart from
// atoms and from the desktop's handle 0xFFF0.
uintptr_t nextHandle = 0x10000;

// Takes a window out of the list that holds it. WS_CHILD and parent choose the list, so this must
// run before either is changed. The parent is looked up with findAny because during destruction it
// is already marked as not alive.
void unlink(Window& w) {
    if (w.isChild()) {
        if (Window* p = findAny(w.parent)) {
            auto& c = p->children;
            c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
        }
    } else {
        auto& t = table().topLevel;
        t.erase(std::remove(t.begin(), t.end(), w.handle), t.end());
    }
}

}  // namespace

uintptr_t newHandleValue() {
    uintptr_t v = nextHandle;
    nextHandle += 4;
    return v;
}

// A window past its WM_NCDESTROY may still be in the table with alive false; it counts as gone
// here, and only findAny reaches it until it is retired.
Window* find(HWND hwnd) {
    Window* w = findAny(hwnd);
    return w && w->alive ? w : nullptr;
}

Window* findAny(HWND hwnd) {
    if (!hwnd) return nullptr;
    auto& m = table().windows;
    auto it = m.find((uintptr_t)hwnd);
    return it == m.end() ? nullptr : it->second.get();
}

std::vector<HWND> topLevelWindows() { return table().topLevel; }

// Each handle is put at the very front, so the walk goes from last to first to keep the order
// asked for. With A, B raised over C, B, A the list becomes B, C, A and then A, B, C.
void reorderTopLevel(const std::vector<HWND>& raised) {
    auto& t = table().topLevel;
    for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
        t.erase(std::remove(t.begin(), t.end(), *it), t.end());
        t.insert(t.begin(), *it);
    }
}

void freeDeadWindows() {
    if (queue().sendDepth == 0) table().dead.clear();
}

// Class table.

ClassRecord* findClass(const char* nameOrAtom) {
    if (!nameOrAtom) return nullptr;
    auto& t = classTable();
    // An atom comes as a small number in place of a pointer, so this test must come before the
    // name is read as a string.
    if (IS_INTRESOURCE(nameOrAtom)) {
        ATOM atom = (ATOM)(uintptr_t)nameOrAtom;
        for (auto& c : t.classes)
            if (c->atom == atom) return c.get();
        return nullptr;
    }
    for (auto& c : t.classes)
        if (equalNoCase(c->name, nameOrAtom)) return c.get();
    return nullptr;
}

void registerSystemClass(const char* name, WNDPROC proc, UINT style, int cbWndExtra) {
    auto& t = classTable();
    // The first registration of a name wins; repeating it changes nothing and uses up no atom.
    for (auto& c : t.classes)
        if (equalNoCase(c->name, name)) return;
    auto c = std::make_unique<ClassRecord>();
    c->name = name;
    c->proc = proc;
    c->style = style;
    c->cbWndExtra = cbWndExtra;
    c->system = true;
    c->atom = t.nextAtom++;
    c->cursor = (HCURSOR)IDC_ARROW;
    t.classes.push_back(std::move(c));
}

// Window procedures of the system classes (controls/*.cpp, dialog_manager.cpp).
LRESULT CALLBACK ButtonWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ScrollBarWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK DialogClassWndProc(HWND, UINT, WPARAM, LPARAM);

namespace {
// Fills the table it is given without looking for duplicates, so it is meant to run once, on a new
// table. Unlike registerSystemClass it also marks each class CS_GLOBALCLASS.
void registerBuiltinClasses(ClassTable& t) {
    auto add = [&](const char* name, WNDPROC proc, UINT style, int extra = 0) {
        auto c = std::make_unique<ClassRecord>();
        c->name = name;
        c->proc = proc;
        c->style = style | CS_GLOBALCLASS;
        c->cbWndExtra = extra;
        c->system = true;
        c->atom = t.nextAtom++;
        c->cursor = (HCURSOR)IDC_ARROW;
        t.classes.push_back(std::move(c));
    };
    add("Button", ButtonWndProc, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW);
    add("Static", StaticWndProc, CS_DBLCLKS | CS_PARENTDC);
    add("Edit", EditWndProc, CS_DBLCLKS | CS_PARENTDC);
    add("ComboBox", ComboBoxWndProc, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW);
    add("ListBox", ListBoxWndProc, CS_DBLCLKS | CS_PARENTDC);
    add("ScrollBar", ScrollBarWndProc, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW);
    add("#32770", DialogClassWndProc, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA);
}
}  // namespace

// Text helpers.

std::string stripMnemonic(const std::string& text) {
    // Walks whole GBK characters, so that a two-byte character is copied in one piece. A doubled
    // "&" stands for one real "&" and a single one is dropped, also at the very end: "A&&B(&Y)"
    // gives "A&B(Y)".
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t n = vaelmor::gbkCharLength(text.data() + i, text.data() + text.size());
        if (n == 1 && text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                i += 2;
                continue;
            }
            ++i;
            continue;
        }
        out.append(text, i, n);
        i += n;
    }
    return out;
}

// Strips the text step by step and compares on the way, so that a fuller name matches too.
// "插座(&S)...\tCtrl+S" becomes "插座(S)...\tCtrl+S", then "插座(S)..." without the accelerator, then
// "插座(S)", then "插座". The name itself is not stripped, and its case counts.
bool namesText(const std::string& text, const std::string& name) {
    std::string t = stripMnemonic(text);
    if (t == name) return true;
    if (size_t tab = t.find('\t'); tab != std::string::npos) t.erase(tab);
    auto endsWith = [&](const std::string& tail) {
        return t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith("...")) t.erase(t.size() - 3);
    if (t == name) return true;
    // "(S)" or "（S）" after the words: the mnemonic letter shown in brackets.
    if (t.size() >= 3 && t[t.size() - 3] == '(' && t.back() == ')') t.erase(t.size() - 3);
    // A second time, for texts with the dots before the bracket: "插座...(&S)" shows them at the end
    // only once "(S)" is gone.
    if (endsWith("...")) t.erase(t.size() - 3);
    return t == name;
}

// Gives -1, 0 or 1. When one string is the beginning of the other, the shorter comes first.
int compareNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        // Only ASCII letters fold, and never a trail byte: both walk alike
        // up to the first difference, so a lead byte is met at the same place.
        if (x >= 'A' && x <= 'Z') x = (unsigned char)(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = (unsigned char)(y - 'A' + 'a');
        if (x != y) return x < y ? -1 : 1;
        // The trail byte of a two-byte character may have the value of an ASCII letter, so it is
        // compared here unfolded and stepped over; folded, two different characters could pass as
        // equal. Looking at a alone is enough, since the lead bytes have just been found equal.
        if (vaelmor::gbkCharLength(a.data() + i, a.data() + n) == 2) {
            ++i;
            if (a[i] != b[i]) return (unsigned char)a[i] < (unsigned char)b[i] ? -1 : 1;
        }
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalNoCase(const std::string& a, const std::string& b) { return a.size() == b.size() && compareNoCase(a, b) == 0; }

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    // A prefix must end at a whole character of the text.
    size_t i = 0;
    while (i < prefix.size()) i += vaelmor::gbkCharLength(text.data() + i, text.data() + text.size());
    // When the prefix stops inside a two-byte character, i steps past its size: 3 bytes against
    // two such characters gives 0, 2, 4, and 4 is not 3.
    if (i != prefix.size()) return false;
    return compareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

int copyText(const std::string& text, LPSTR buffer, int size) {
    // The size is tested while it is still signed; a negative one would turn into a huge size_t in
    // the call below.
    if (!buffer || size <= 0) return 0;
    return (int)vaelmor::gbkCopyCut(buffer, (size_t)size, text);
}

// Creation.

namespace {

// Makes the object, links it into the tree, and only then sends the messages of creation. Any
// handler may destroy the window, so after each message it is looked up again by its handle, and
// null is returned once it is gone. The caller therefore gets a handle only for a window that is
// still alive at the end.
HWND createWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                  HWND parentHwnd, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    ClassRecord* cls = findClass(className);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    Window* parent = nullptr;
    HWND owner = nullptr;
    // A child cannot exist without a living parent, so a bad handle fails the creation. For other
    // windows the same argument names the owner: a child given there is replaced by its top-level
    // window, and an unknown handle just means no owner.
    if (style & WS_CHILD) {
        parent = find(parentHwnd);
        if (!parent) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
    } else if (parentHwnd && parentHwnd != HWND_MESSAGE) {
        owner = find(parentHwnd) ? rootOf(parentHwnd) : nullptr;
    }
    if (!(style & WS_CHILD)) {
        // An overlapped window always has a caption; a popup has what it asks for.
        if (!(style & WS_POPUP)) style |= WS_CAPTION | WS_CLIPSIBLINGS;
        // CW_USEDEFAULT in x decides for both coordinates, whatever y holds, and in cx for both
        // sizes. The default size is three quarters of the screen: 768 x 576 on one of 1024 x 768.
        if (x == CW_USEDEFAULT) x = y = 0;
        if (cx == CW_USEDEFAULT) {
            cx = metric(SM_CXSCREEN) * 3 / 4;
            cy = metric(SM_CYSCREEN) * 3 / 4;
        }
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (cx == CW_USEDEFAULT) cx = cy = 0;
    }

    auto created = std::make_unique<Window>();
    Window& w = *created;
    w.handle = (HWND)newHandleValue();
    w.cls = cls;
    // The window starts hidden even when WS_VISIBLE was asked for. ShowWindow at the end makes it
    // visible, after the messages of creation, while the CREATESTRUCT still carries the style with
    // the bit.
    w.style = style & ~WS_VISIBLE;
    w.exStyle = exStyle;
    // One argument serves two purposes: the control id for a child, the menu bar for any other
    // window.
    if (style & WS_CHILD) w.id = (UINT_PTR)menuOrId;
    else w.menu = menuOrId;
    w.text = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
    w.parent = parent ? parent->handle : nullptr;
    w.owner = owner;
    // The place is held to 16 bits here, while the CREATESTRUCT below reports the numbers before
    // that limit.
    w.rect = windowPlace(x, y, cx, cy);
    w.proc = cls->proc;
    w.instance = instance;
    w.extra.assign((size_t)std::max(cls->cbWndExtra, 0), 0);
    HWND hwnd = w.handle;
    // The window must be in the table before the first message, since send finds it by its handle.
    // Moving the pointer does not move the object, so the reference w stays good.
    table().windows.emplace((uintptr_t)hwnd, std::move(created));
    // Child windows go to the bottom of the z-order, so that it follows
    // creation order (the tab order of a dialog); new top-level windows go on top.
    if (parent) parent->children.push_back(hwnd);
    else table().topLevel.insert(table().topLevel.begin(), hwnd);

    // A CWnd that creates the window takes it over before its first message.
    MfcHooks& hooks = mfcHooks();
    if (hooks.onCreate && hooks.createContext) {
        // The context is cleared before the hook runs, so that another window created from the
        // hook or from WM_CREATE is not taken for the one that the CWnd is waiting for.
        void* context = hooks.createContext;
        hooks.createContext = nullptr;
        hooks.onCreate(hwnd, context);
    }

    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parentHwnd;
    cs.cx = cx;
    cs.cy = cy;
    cs.x = x;
    cs.y = y;
    cs.style = (LONG)style;
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // A zero from WM_NCCREATE or a -1 from WM_CREATE refuses the window. Both go through
    // DestroyWindow, which undoes the links made above and sends the messages of destruction even
    // to a window that was never finished.
    if (!send(hwnd, WM_NCCREATE, 0, (LPARAM)&cs)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!find(hwnd)) return nullptr;
    if (send(hwnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    Window* now = find(hwnd);
    if (!now) return nullptr;
    RECT client = clientRectOf(*now);
    send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if ((now = find(hwnd)) == nullptr) return nullptr;
    // WM_MOVE carries the corner of the client area: in the parent's client coordinates for a
    // child, in screen coordinates otherwise. A child at 10, 20 with a frame 2 pixels wide reports
    // 12, 22.
    POINT origin = now->isChild() ? POINT{now->rect.left + nonClientInsets(*now).left,
                                           now->rect.top + nonClientInsets(*now).top}
                                  : clientOriginOnScreen(*now);
    send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (!find(hwnd)) return nullptr;
    if (parent && !(exStyle & WS_EX_NOPARENTNOTIFY))
        send(parent->handle, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, (WORD)(UINT_PTR)menuOrId), (LPARAM)hwnd);
    if ((style & WS_VISIBLE) && find(hwnd)) ShowWindow(hwnd, SW_SHOW);
    return find(hwnd) ? hwnd : nullptr;
}

// Sends WM_DESTROY to the window and then down the tree. The children are read after the window's
// own handler has run, since it may destroy some of them, and are copied because their handlers
// may change the list as well.
void sendDestroy(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    send(hwnd, WM_DESTROY, 0, 0);
    if (!(w = findAny(hwnd))) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) sendDestroy(k);
}

// Sends WM_NCDESTROY from the bottom of the tree up, then cuts the window off from the shared
// state. The window is alive during its own message, so its procedure can still use the handle;
// from then on find gives null. The state is checked again after the children, whose handlers may
// have finished this window already.
void sendNcDestroy(HWND hwnd) {
    Window* w = findAny(hwnd);
    if (!w || !w->alive) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) sendNcDestroy(k);
    if (!(w = findAny(hwnd)) || !w->alive) return;
    send(hwnd, WM_NCDESTROY, 0, 0);
    if (!(w = findAny(hwnd))) return;
    w->alive = false;
    // Its timers stop; messages still queued for it are dropped at dispatch.
    auto& t = timers();
    t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd; }), t.end());
    InputState& in = input();
    if (in.capture == hwnd) in.capture = nullptr;
    if (in.focus == hwnd) in.focus = nullptr;
    // DestroyWindow relies on this: an active window of null afterwards tells it that activation
    // has to be passed on.
    if (in.active == hwnd) in.active = nullptr;
    if (in.foreground == hwnd) in.foreground = nullptr;
    if (mfcHooks().onDestroyed) mfcHooks().onDestroyed(hwnd);
    if (!w->isChild()) vaelmor::afx::paint::forgetSurface(hwnd);
}

// Unlinks a whole tree, children first, so that each child still finds its parent in the table.
// The objects are moved to dead and not freed, because callers up the stack may hold pointers to
// them.
void retire(HWND hwnd) {
    Window* w = findAny(hwnd);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) retire(k);
    unlink(*w);
    auto& m = table().windows;
    auto it = m.find((uintptr_t)hwnd);
    if (it == m.end()) return;
    table().dead.push_back(std::move(it->second));
    m.erase(it);
}

// A property's name; an atom stands for itself as "#n".
std::string propKey(LPCSTR name) {
    // The atom 0xC001 becomes "#49153", so names and atoms share one space of keys and the string
    // "#49153" finds the same entry.
    if (!IS_INTRESOURCE(name)) return name;
    std::string key("#");
    key.append(std::to_string((uintptr_t)name));
    return key;
}

}  // namespace

}  // namespace vaelmor::user

using namespace vaelmor::user;

extern "C" {

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string name = propKey(wc->lpszClassName);
    ClassRecord* existing = findClass(name.c_str());
    // findClass does not look at the instance, so a name can be in the table only once, whichever
    // module registered it.
    if (existing) {
        // Windows refuses a second class of a name for the same module; a
        // system class name is taken over only by a class of the same module.
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto& t = classTable();
    auto c = std::make_unique<ClassRecord>();
    c->name = name;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->cbWndExtra = wc->cbWndExtra;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->iconSmall = wc->hIconSm;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menuName = wc->lpszMenuName;
    c->atom = t.nextAtom++;
    ATOM atom = c->atom;
    t.classes.push_back(std::move(c));
    return atom;
}

ATOM WINAPI RegisterClassEx(const WNDCLASSEXA* wc) { return RegisterClassExA(wc); }

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
    if (!wc) return 0;
    // Everything the older structure lacks stays zero, so such a class has no small icon of its
    // own.
    WNDCLASSEXA ex{};
    ex.cbSize = sizeof ex;
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassExA(&ex);
}

ATOM WINAPI RegisterClass(const WNDCLASSA* wc) { return RegisterClassA(wc); }

BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE) {
    ClassRecord* c = findClass(name);
    if (!c || c->system) return FALSE;
    // Window::cls is a plain pointer into the table, so a class must stay as long as a window in
    // the table uses it.
    for (auto& [h, w] : table().windows)
        if (w->cls == c) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
    auto& v = classTable().classes;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& x) { return x.get() == c; }), v.end());
    return TRUE;
}

BOOL WINAPI UnregisterClass(LPCSTR name, HINSTANCE instance) { return UnregisterClassA(name, instance); }

BOOL WINAPI GetClassInfoA(HINSTANCE, LPCSTR name, LPWNDCLASSA out) {
    ClassRecord* c = findClass(name);
    if (!c || !out) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *out = WNDCLASSA{};
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->cbWndExtra = c->cbWndExtra;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    // Both strings point into the class record: they hold until the class is unregistered, and a
    // caller that needs them longer must copy them.
    out->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
    out->lpszClassName = c->name.c_str();
    return TRUE;
}

BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR name, LPWNDCLASSA out) { return GetClassInfoA(instance, name, out); }

int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
    Window* w = find(hwnd);
    if (!w) return 0;
    return copyText(w->cls->name, buffer, size);
}

int WINAPI GetClassName(HWND hwnd, LPSTR buffer, int size) { return GetClassNameA(hwnd, buffer, size); }

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                            int cy, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return createWindow(exStyle, className, windowName, style, x, y, cx, cy, parent, menu, instance, param);
}

HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                           int cy, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return createWindow(exStyle, className, windowName, style, x, y, cx, cy, parent, menu, instance, param);
}

// Takes a window down in a fixed order: the windows it owns, hiding, focus and capture, the notice
// to the parent, WM_DESTROY, WM_NCDESTROY, removal from the table, activation. Handlers run at
// nearly every step, so the window is looked up again before it is used.
BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A handler that destroys the window again while this call is at work gets success at once,
    // and the messages are not sent twice.
    if (w->destroying) return TRUE;
    w->destroying = true;
    // Counts as a message call in progress, so that nested calls of DestroyWindow do not free
    // objects that this one still uses. Only the outermost call gets the depth back to 0 and frees
    // them.
    ++queue().sendDepth;
    // Owned windows go first, as Windows destroys them with their owner.
    if (!w->isChild()) {
        // The list is a copy, so windows may leave the table during the loop; those already gone
        // are skipped by find. An owned window takes its own owned windows with it through the
        // recursion.
        for (HWND top : topLevelWindows()) {
            Window* o = find(top);
            if (o && o->owner == hwnd) DestroyWindow(top);
        }
    }
    if ((w = find(hwnd)) != nullptr && (w->style & WS_VISIBLE))
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The focus leaves a window that goes away, for its parent.
    InputState& in = input();
    // This has to come before the messages of destruction, because IsChild can follow the parents
    // only while the windows are alive. The focus also moves when a descendant holds it; for a
    // top-level window it goes to none.
    if ((w = find(hwnd)) != nullptr && (in.focus == hwnd || IsChild(hwnd, in.focus))) {
        HWND parent = w->isChild() ? w->parent : nullptr;
        SetFocus(parent);
    }
    if (in.capture == hwnd || IsChild(hwnd, in.capture)) ReleaseCapture();
    if ((w = find(hwnd)) != nullptr && w->isChild() && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, (WORD)w->id), (LPARAM)hwnd);
    sendDestroy(hwnd);
    sendNcDestroy(hwnd);
    bool wasActive = false;
    if (Window* any = findAny(hwnd)) {
        // sendNcDestroy has cleared the active window if it was this one, so null here means that
        // no window is active and a new one must be found.
        wasActive = !any->isChild() && (in.active == nullptr);
        HWND owner = any->owner;
        // Retired before the search below, so that the window can no longer turn up among the
        // top-level windows. The owner was read first.
        retire(hwnd);
        // Activation passes to the owner, or to the topmost window left.
        if (wasActive) {
            // The owner is preferred, but only when it is visible and enabled; otherwise the
            // topmost window that is both is taken. With none left, nothing is activated.
            HWND next = (owner && IsWindowVisible(owner) && IsWindowEnabled(owner)) ? owner : nullptr;
            if (!next)
                for (HWND top : topLevelWindows())
                    if (IsWindowVisible(top) && IsWindowEnabled(top)) {
                        next = top;
                        break;
                    }
            if (next) SetActiveWindow(next);
        }
    }
    --queue().sendDepth;
    freeDeadWindows();
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return find(hwnd) != nullptr; }

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    if (!parent) return FALSE;
    // Climbs through the parents up to the top-level window. Owners do not count, and a window is
    // not its own child.
    Window* w = find(hwnd);
    while (w && w->isChild()) {
        if (w->parent == parent) return TRUE;
        w = find(w->parent);
    }
    return FALSE;
}

BOOL WINAPI IsWindowUnicode(HWND) { return FALSE; }

HWND WINAPI GetParent(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    // As Windows: a child's parent, a popup's owner, nothing for an overlapped window.
    if (w->isChild()) return w->parent;
    if (w->style & WS_POPUP) return w->owner;
    return nullptr;
}

HWND WINAPI SetParent(HWND child, HWND newParent) {
    Window* w = find(child);
    if (!w) return nullptr;
    HWND old = w->isChild() ? w->parent : nullptr;
    Window* p = find(newParent);
    if (newParent && !p) return nullptr;
    // The place on the screen is read while the window still hangs in its old tree, and is kept
    // under the new parent. At 300, 200 on the screen and with a new parent whose client area
    // starts at 100, 50, the window gets the position 200, 150.
    POINT screen = {windowRectOnScreen(*w).left, windowRectOnScreen(*w).top};
    int cx = w->rect.right - w->rect.left, cy = w->rect.bottom - w->rect.top;
    // Must come before the style and the parent change, because unlink uses both to find the old
    // list.
    unlink(*w);
    if (p) {
        w->style = (w->style & ~WS_POPUP) | WS_CHILD;
        w->parent = newParent;
        // Goes on top of its new siblings, unlike a newly created child, which goes to the bottom.
        p->children.insert(p->children.begin(), child);
        POINT o = clientOriginOnScreen(*p);
        w->rect = windowPlace((long long)screen.x - o.x, (long long)screen.y - o.y, cx, cy);
    } else {
        w->style &= ~WS_CHILD;
        w->parent = nullptr;
        table().topLevel.insert(table().topLevel.begin(), child);
        w->rect = windowPlace(screen.x, screen.y, cx, cy);
    }
    return old;
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return w->isChild() ? nullptr : w->owner;
    if (cmd == GW_ENABLEDPOPUP) {
        // Walks from the top of the z-order, so the topmost window that is owned directly, visible
        // and not disabled is taken.
        for (HWND top : topLevelWindows()) {
            Window* o = find(top);
            if (o && o->owner == hwnd && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return top;
        }
        return nullptr;
    }
    std::vector<HWND> siblings;
    if (w->isChild()) {
        Window* p = find(w->parent);
        if (!p) return nullptr;
        siblings = p->children;
    } else {
        siblings = topLevelWindows();
    }
    // Next means further down in the z-order and previous means further up; at either end the
    // answer is null, without wrapping around.
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return (it == siblings.end() || it + 1 == siblings.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == siblings.end() || it == siblings.begin()) ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

HWND WINAPI GetAncestor(HWND hwnd, UINT flags) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    if (flags == GA_PARENT) return w->isChild() ? w->parent : GetDesktopWindow();
    HWND root = rootOf(hwnd);
    if (flags == GA_ROOT) return root;
    // Flags other than GA_PARENT and GA_ROOT end here: from the top-level window the walk goes on
    // from owner to owner, up to a window without one.
    HWND h = root;
    while (Window* r = find(h)) {
        if (!r->owner) break;
        h = r->owner;
    }
    return h;
}

HWND WINAPI GetTopWindow(HWND hwnd) {
    if (!hwnd) {
        auto t = topLevelWindows();
        return t.empty() ? nullptr : t.front();
    }
    return GetWindow(hwnd, GW_CHILD);
}

// The desktop is no window object here; its handle stands for the screen.
HWND WINAPI GetDesktopWindow(void) { return (HWND)(uintptr_t)0x0000FFF0; }

HWND WINAPI GetLastActivePopup(HWND hwnd) {
    // No record of past activation is used: the answer is the topmost visible and enabled window
    // that hwnd owns, or hwnd itself when there is none.
    HWND popup = GetWindow(hwnd, GW_ENABLEDPOPUP);
    return popup ? popup : hwnd;
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Window* w = find(parent);
    if (!w || !proc) return FALSE;
    // All descendants are collected before the first callback, each window followed by its own
    // children: A with a child A1, then B, gives A, A1, B. The callback may therefore create or
    // destroy windows; those gone by their turn are skipped. FALSE also means that the callback
    // stopped the walk.
    std::vector<HWND> all;
    std::function<void(Window*)> collect = [&](Window* x) {
        for (HWND k : x->children) {
            all.push_back(k);
            if (Window* kw = find(k)) collect(kw);
        }
    };
    collect(w);
    for (HWND h : all)
        if (IsWindow(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    // Runs over a copy of the list, so that the callback may open, close or reorder windows.
    for (HWND h : topLevelWindows())
        if (IsWindow(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

HWND WINAPI FindWindowExA(HWND parent, HWND after, LPCSTR className, LPCSTR windowName) {
    std::vector<HWND> list;
    if (parent && parent != HWND_MESSAGE && parent != GetDesktopWindow()) {
        Window* p = find(parent);
        if (!p) return nullptr;
        list = p->children;
    } else {
        list = topLevelWindows();
    }
    auto it = list.begin();
    // The search starts behind this window, so a caller can step through all matches by passing
    // the last one found. A window that is not in the list leaves nothing to search, and the
    // result is null.
    if (after) {
        it = std::find(list.begin(), list.end(), after);
        if (it != list.end()) ++it;
    }
    // The name is resolved once, so that ignoring case and accepting atoms is left to findClass,
    // and windows are then compared by their record. An unknown class can match no window.
    ClassRecord* cls = className ? findClass(className) : nullptr;
    if (className && !cls) return nullptr;
    for (; it != list.end(); ++it) {
        Window* w = find(*it);
        if (!w) continue;
        if (cls && w->cls != cls) continue;
        // A null name matches any text, while an empty one matches only windows without text. The
        // stored text is compared exactly, with its case and without sending WM_GETTEXT.
        if (windowName && w->text != windowName) continue;
        return *it;
    }
    return nullptr;
}

HWND WINAPI FindWindowEx(HWND parent, HWND after, LPCSTR className, LPCSTR windowName) {
    return FindWindowExA(parent, after, className, windowName);
}

HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName) {
    return FindWindowExA(nullptr, nullptr, className, windowName);
}

HWND WINAPI FindWindow(LPCSTR className, LPCSTR windowName) { return FindWindowA(className, windowName); }

// Longs and properties.

LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
    Window* w = find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC: return (LONG_PTR)w->proc;
    case GWLP_HINSTANCE: return (LONG_PTR)w->instance;
    case GWLP_HWNDPARENT: return (LONG_PTR)(w->isChild() ? w->parent : w->owner);
    case GWLP_ID: return (LONG_PTR)w->id;
    // Styles pass through LONG and are sign-extended, so a style with WS_POPUP, the top bit, comes
    // back negative. Callers should test bits and not compare the whole value with an unsigned
    // one.
    case GWL_STYLE: return (LONG_PTR)(LONG)w->style;
    case GWL_EXSTYLE: return (LONG_PTR)(LONG)w->exStyle;
    case GWLP_USERDATA: return w->userData;
    default: break;
    }
    // The dialog slots have non-negative indexes just like the extra bytes, so they are tried
    // first and are served from DialogState.
    if (w->dialog && index >= 0) {
        if (index == DWLP_MSGRESULT) return w->dialog->msgResult;
        if (index == DWLP_DLGPROC) return (LONG_PTR)w->dialog->dlgProc;
        if (index == DWLP_USER) return w->dialog->user;
    }
    // The whole value must lie within the extra bytes: with 16 of them and a LONG_PTR of 8, the
    // indexes 0 to 8 are accepted and 9 is not. memcpy is used because the index need not be
    // aligned.
    if (index >= 0 && (size_t)index + sizeof(LONG_PTR) <= w->extra.size()) {
        LONG_PTR v;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

LONG_PTR WINAPI GetWindowLongPtr(HWND hwnd, int index) { return GetWindowLongPtrA(hwnd, index); }

LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Read before anything is written, since every successful branch returns the previous value.
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC: w->proc = (WNDPROC)value; return old;
    case GWLP_HINSTANCE: w->instance = (HINSTANCE)value; return old;
    case GWLP_HWNDPARENT:
        // Only a window that is not a child has its owner changed; for a child this does nothing
        // and returns the parent, which SetParent changes.
        if (!w->isChild()) w->owner = (HWND)value;
        return old;
    case GWLP_ID: w->id = (UINT_PTR)value; return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        DWORD oldStyle = index == GWL_STYLE ? w->style : w->exStyle;
        DWORD newStyle = (DWORD)value;
        if (index == GWL_STYLE) {
            // Visibility and the disabled state change only through ShowWindow
            // and EnableWindow, which send their messages.
            newStyle = (newStyle & ~(WS_VISIBLE | WS_DISABLED)) | (w->style & (WS_VISIBLE | WS_DISABLED));
            w->style = newStyle;
            // The stored style still has the old bits at this point, so ShowWindow and
            // EnableWindow see a real change. Clearing WS_VISIBLE on a visible window first stores
            // the style with the bit and then hides the window with SW_HIDE.
            if ((value & WS_VISIBLE) != (oldStyle & WS_VISIBLE)) ShowWindow(hwnd, (value & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
            if ((value & WS_DISABLED) != (oldStyle & WS_DISABLED)) EnableWindow(hwnd, !(value & WS_DISABLED));
        } else {
            w->exStyle = newStyle;
        }
        return old;
    }
    case GWLP_USERDATA: w->userData = value; return old;
    default: break;
    }
    if (w->dialog && index >= 0) {
        if (index == DWLP_MSGRESULT) {
            w->dialog->msgResult = value;
            return old;
        }
        if (index == DWLP_DLGPROC) {
            w->dialog->dlgProc = (DLGPROC)value;
            return old;
        }
        if (index == DWLP_USER) {
            w->dialog->user = value;
            return old;
        }
    }
    if (index >= 0 && (size_t)index + sizeof(LONG_PTR) <= w->extra.size()) {
        std::memcpy(w->extra.data() + index, &value, sizeof value);
        return old;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

LONG_PTR WINAPI SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) { return SetWindowLongPtrA(hwnd, index, value); }
// The value is cut to a LONG, which is enough for styles; pointers and procedures should go
// through the LongPtr forms.
LONG WINAPI GetWindowLongA(HWND hwnd, int index) { return (LONG)GetWindowLongPtrA(hwnd, index); }
LONG WINAPI GetWindowLong(HWND hwnd, int index) { return (LONG)GetWindowLongPtrA(hwnd, index); }
LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) { return (LONG)SetWindowLongPtrA(hwnd, index, value); }
LONG WINAPI SetWindowLong(HWND hwnd, int index, LONG value) { return (LONG)SetWindowLongPtrA(hwnd, index, value); }

ULONG_PTR WINAPI GetClassLongPtr(HWND hwnd, int index) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GCL_HBRBACKGROUND: return (ULONG_PTR)w->cls->background;
    case GCL_HCURSOR: return (ULONG_PTR)w->cls->cursor;
    case GCL_HICON: return (ULONG_PTR)w->cls->icon;
    case GCL_STYLE: return w->cls->style;
    default: return 0;
    }
}

// Writes to the class record, so the change reaches every window of the class, those already open
// and those created later.
ULONG_PTR WINAPI SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
    Window* w = find(hwnd);
    if (!w) return 0;
    ULONG_PTR old = GetClassLongPtr(hwnd, index);
    switch (index) {
    case GCL_HBRBACKGROUND: w->cls->background = (HBRUSH)value; break;
    case GCL_HCURSOR: w->cls->cursor = (HCURSOR)value; break;
    case GCL_HICON: w->cls->icon = (HICON)value; break;
    case GCL_STYLE: w->cls->style = (UINT)value; break;
    default: return 0;
    }
    return old;
}

DWORD WINAPI GetClassLong(HWND hwnd, int index) { return (DWORD)GetClassLongPtr(hwnd, index); }
DWORD WINAPI SetClassLong(HWND hwnd, int index, LONG value) { return (DWORD)SetClassLongPtr(hwnd, index, value); }

BOOL WINAPI SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
    Window* w = find(hwnd);
    if (!w || !name) return FALSE;
    // A window has one entry for each name, ignoring case; setting it again replaces the handle.
    // The window only stores the handle, and replacing it does not free the old one.
    std::string key = propKey(name);
    for (auto& p : w->props)
        if (equalNoCase(p.first, key)) {
            p.second = data;
            return TRUE;
        }
    w->props.emplace_back(key, data);
    return TRUE;
}

BOOL WINAPI SetProp(HWND hwnd, LPCSTR name, HANDLE data) { return SetPropA(hwnd, name, data); }

HANDLE WINAPI GetPropA(HWND hwnd, LPCSTR name) {
    Window* w = find(hwnd);
    if (!w || !name) return nullptr;
    std::string key = propKey(name);
    for (auto& p : w->props)
        if (equalNoCase(p.first, key)) return p.second;
    return nullptr;
}

HANDLE WINAPI GetProp(HWND hwnd, LPCSTR name) { return GetPropA(hwnd, name); }

HANDLE WINAPI RemovePropA(HWND hwnd, LPCSTR name) {
    Window* w = find(hwnd);
    if (!w || !name) return nullptr;
    std::string key = propKey(name);
    for (auto it = w->props.begin(); it != w->props.end(); ++it)
        if (equalNoCase(it->first, key)) {
            // The handle goes back to the caller, since removing the property does not free what
            // it stands for.
            HANDLE h = it->second;
            w->props.erase(it);
            return h;
        }
    return nullptr;
}

HANDLE WINAPI RemoveProp(HWND hwnd, LPCSTR name) { return RemovePropA(hwnd, name); }

// Text goes through WM_SETTEXT and WM_GETTEXT, so that controls keep their own.
BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (!find(hwnd)) return FALSE;
    return (BOOL)send(hwnd, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
}

BOOL WINAPI SetWindowText(HWND hwnd, LPCSTR text) { return SetWindowTextA(hwnd, text); }

int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Emptied first, so that the caller reads an empty string when the window is gone or its
    // procedure writes nothing.
    buffer[0] = '\0';
    if (!find(hwnd)) return 0;
    return (int)send(hwnd, WM_GETTEXT, (WPARAM)size, (LPARAM)buffer);
}

int WINAPI GetWindowText(HWND hwnd, LPSTR buffer, int size) { return GetWindowTextA(hwnd, buffer, size); }

int WINAPI GetWindowTextLengthA(HWND hwnd) {
    if (!find(hwnd)) return 0;
    return (int)send(hwnd, WM_GETTEXTLENGTH, 0, 0);
}

int WINAPI GetWindowTextLength(HWND hwnd) { return GetWindowTextLengthA(hwnd); }

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    if (!find(hwnd)) return 0;
    // Every window belongs to this process and counts as made by one thread, whose id is given as
    // 1; 0 is left for a bad handle.
    if (processId) *processId = (DWORD)getpid();
    return 1;
}

}  // extern "C"
