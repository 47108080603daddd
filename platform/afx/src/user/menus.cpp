// Menus: menu bars and popup menus by handle, loaded from the resource
// tables or built by calls, and TrackPopupMenu, which shows the entries on
// the console and takes the choice from the UI driver's next action (its
// "menu" action); any other action, or none, closes the menu with nothing
// chosen, as a click elsewhere would.
#include <algorithm>
#include <map>

#include "menus.h"
#include "user_internal.h"
#include "vaelmor/afx/uidriver.h"

namespace vaelmor::user {

namespace {

// One entry of a menu. A non-null popup is what marks a submenu in the searches here; id then
// holds the same handle value and must not be read as a command. The text keeps its "&" mnemonic
// and any shortcut after a tab, which shownText removes for display.
struct MenuItem {
    UINT flags = 0;             // MF_* of the entry (state and kind)
    UINT_PTR id = 0;            // command id, or the popup's handle
    std::string text;
    HMENU popup = nullptr;
};

// Entries are stored by value in order, so a MenuItem pointer goes stale once its menu gains or
// loses an entry. defaultItem is a position in items, -1 for none.
struct Menu {
    bool isPopup = false;
    std::vector<MenuItem> items;
    int defaultItem = -1;
};

// The table of live menus: a handle is valid just as long as it has a key here. Map nodes don't
// move, so a Menu pointer survives the creation of other menus and dies only with its own entry.
std::map<HMENU, Menu>& menus() {
    static std::map<HMENU, Menu> m;
    return m;
}

std::map<HWND, HMENU>& windowMenus() {
    static std::map<HWND, HMENU> m;
    return m;
}

// System menus by window, filled on the first GetSystemMenu and emptied by its revert or by
// forgetWindowMenus.
std::map<HWND, HMENU>& systemMenus() {
    static std::map<HWND, HMENU> m;
    return m;
}

// The answer slot of one popup being tracked. It lives on the stack of TrackPopupMenuEx, and
// openMenus holds just a pointer to it, so it must be popped before that call returns. The last
// pointer belongs to the innermost menu.
struct OpenMenu {
    HMENU menu;
    UINT chosen = 0;
    bool answered = false;
};
std::vector<OpenMenu*>& openMenus() {
    static std::vector<OpenMenu*> v;
    return v;
}

Menu* findMenu(HMENU h) {
    auto& m = menus();
    auto it = m.find(h);
    return it == m.end() ? nullptr : &it->second;
}

// The entry at a position, or the entry of a command anywhere below.
MenuItem* locate(HMENU h, UINT position, UINT flags, HMENU* owner = nullptr, int* index = nullptr) {
    // Without MF_BYPOSITION the number is a command id, and the search goes depth first in entry
    // order: the first match wins, even inside a popup that stands before a matching entry of this
    // menu. owner and index are written only on success and name the menu that really holds the
    // entry, which may lie below h.
    Menu* m = findMenu(h);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (position >= m->items.size()) return nullptr;
        if (owner) *owner = h;
        if (index) *index = (int)position;
        return &m->items[position];
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        // A popup's id is a handle value and a separator's means nothing, so neither may match a
        // command id.
        if (!it.popup && it.id == position && !(it.flags & MF_SEPARATOR)) {
            if (owner) *owner = h;
            if (index) *index = (int)i;
            return &it;
        }
        if (it.popup)
            if (MenuItem* inner = locate(it.popup, position, flags, owner, index)) return inner;
    }
    return nullptr;
}

// Turns the arguments of the append, insert and modify calls into an entry. The bits that say how
// to find or change an entry are dropped, so that flags keeps just kind and state.
MenuItem makeItem(UINT flags, UINT_PTR id, LPCSTR text) {
    MenuItem item;
    item.flags = flags & ~(MF_BYPOSITION | MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE | MF_INSERT);
    if (flags & MF_POPUP) {
        item.popup = (HMENU)id;
        item.id = id;
    } else {
        item.id = id;
    }
    // For bitmap and owner-drawn entries the pointer isn't a string, and a value that passes
    // IS_INTRESOURCE isn't one either; reading them as text would touch invalid memory. Such
    // entries keep an empty text.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text && !IS_INTRESOURCE(text)) item.text = text;
    return item;
}

// The part after the tab is the shortcut, so "\tAlt+F4" at the end of the system menu's close
// entry is not shown.
std::string shownText(const MenuItem& it) {
    std::string t = stripMnemonic(it.text);
    size_t tab = t.find('\t');
    if (tab != std::string::npos) t = t.substr(0, tab);
    return t;
}

// Builds the tree from the bottom up: a popup needs its handle before the parent can append it.
// Only the outermost call can make a bar, since the recursion passes true. An entry counts as a
// popup when its nested list isn't empty.
HMENU build(const std::vector<afx::MenuItemResource>& items, bool popup) {
    HMENU h = popup ? CreatePopupMenu() : CreateMenu();
    for (const auto& r : items) {
        if (!r.popup.empty()) {
            HMENU sub = build(r.popup, true);
            AppendMenuA(h, MF_POPUP | (r.flags & ~MF_POPUP), (UINT_PTR)sub, r.text.c_str());
        } else {
            AppendMenuA(h, r.flags, r.id, r.text.c_str());
        }
    }
    return h;
}

}  // namespace

// Gives a line such as "打开 | 最近 > | 保存(灰)": ">" for a popup, then the grayed and checked marks.
// Separators are skipped, and an unknown handle gives an empty string.
std::string describeMenu(HMENU menu) {
    Menu* m = findMenu(menu);
    if (!m) return "";
    std::string out;
    for (const MenuItem& it : m->items) {
        if (it.flags & MF_SEPARATOR) continue;
        if (!out.empty()) out += " | ";
        out += shownText(it);
        if (it.popup) out += " >";
        if (it.flags & MF_GRAYED) out += "(灰)";
        if (it.flags & MF_CHECKED) out += "(√)";
    }
    return out;
}

// Fills the slot of the innermost open menu while TrackPopupMenuEx waits in runNextAction. A
// cancel counts as answered with id 0, which that function treats as nothing chosen. If the choice
// can't be found or used, the slot stays unanswered and error says why.
bool answerOpenMenu(const std::string& choice, std::string& error) {
    auto& open = openMenus();
    if (open.empty()) {
        error = "没有打开的菜单。";
        return false;
    }
    OpenMenu* top = open.back();
    if (choice == "cancel" || choice == "取消") {
        top->answered = true;
        top->chosen = 0;
        return true;
    }
    UINT id = 0;
    if (!findMenuEntry(top->menu, choice, id, error)) return false;
    top->chosen = id;
    top->answered = true;
    return true;
}

// Resolves one step of the path per call and recurses with the rest. id is written only on
// success; error has a meaning only when the result is false.
bool findMenuEntry(HMENU menu, const std::string& choice, UINT& id, std::string& error) {
    // "文件\另存为" walks into a popup by its text.
    std::string first = choice, rest;
    // In GBK the second byte of a character can equal a backslash, so a plain byte search could
    // cut a character in half.
    const size_t separator = vaelmor::gbkFindFirstOf(choice, "\\");
    if (separator != std::string::npos) {
        first = choice.substr(0, separator);
        rest = choice.substr(separator + 1);
    }
    Menu* m = findMenu(menu);
    if (!m) {
        error = "菜单不存在。";
        return false;
    }
    // A step made only of digits is compared with command ids, never with the texts.
    bool numeric = !first.empty() && first.find_first_not_of("0123456789") == std::string::npos;
    for (const MenuItem& it : m->items) {
        if (it.flags & MF_SEPARATOR) continue;
        bool match = numeric ? (!it.popup && it.id == (UINT_PTR)std::stoul(first)) : namesText(it.text, first);
        if (!match) continue;
        // The first match decides: a disabled entry ends the search in this menu, even if a later
        // one has the same text.
        if (it.flags & (MF_GRAYED | MF_DISABLED)) {
            error = "菜单项 “" + shownText(it) + "” 不可用。";
            return false;
        }
        if (it.popup) {
            // "文件" alone names a popup, which has no command to return; "文件\另存为" goes on inside it
            // with "另存为".
            if (rest.empty()) {
                error = "菜单项 “" + shownText(it) + "” 是子菜单。";
                return false;
            }
            return findMenuEntry(it.popup, rest, id, error);
        }
        id = (UINT)it.id;
        return true;
    }
    if (numeric) {
        // A command id may sit in a popup further down.
        for (const MenuItem& it : m->items)
            if (it.popup && findMenuEntry(it.popup, first, id, error)) return true;
    }
    error = "菜单中没有 “" + choice + "”。";
    return false;
}

// Destroys the window's system menu before erasing its map entry, since the iterator supplies the
// handle. A menu attached with SetMenu isn't destroyed here.
void forgetWindowMenus(HWND hwnd) {
    windowMenus().erase(hwnd);
    auto& s = systemMenus();
    auto it = s.find(hwnd);
    if (it != s.end()) {
        DestroyMenu(it->second);
        s.erase(it);
    }
}

}  // namespace vaelmor::user

using namespace vaelmor::user;

extern "C" {

HMENU WINAPI CreateMenu(void) {
    HMENU h = (HMENU)newHandleValue();
    menus()[h] = Menu{};
    return h;
}

HMENU WINAPI CreatePopupMenu(void) {
    HMENU h = (HMENU)newHandleValue();
    Menu m;
    m.isPopup = true;
    menus()[h] = m;
    return h;
}

BOOL WINAPI DestroyMenu(HMENU h) {
    Menu* m = findMenu(h);
    if (!m) return FALSE;
    // The popup handles are copied first, because erasing the menu frees its entries. Erasing
    // before the recursion also ends it if a menu contains itself: the second visit finds no such
    // handle and returns FALSE.
    std::vector<HMENU> subs;
    for (auto& it : m->items)
        if (it.popup) subs.push_back(it.popup);
    menus().erase(h);
    for (HMENU s : subs) DestroyMenu(s);
    return TRUE;
}

BOOL WINAPI IsMenu(HMENU h) { return findMenu(h) != nullptr; }

HMENU WINAPI LoadMenuA(HINSTANCE instance, LPCSTR name) {
    vaelmor::afx::ResourceKey key(name);
    // A null instance stands for the program's main module. Each successful load builds a new tree
    // of handles, so changes to one loaded menu don't show in another.
    const vaelmor::afx::ResourceTable* t = vaelmor::afx::moduleResources(instance ? instance : GetModuleHandleA(nullptr));
    const vaelmor::afx::MenuResource* r = t ? t->findMenu(key) : nullptr;
    if (!r) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return build(r->items, false);
}

HMENU WINAPI LoadMenu(HINSTANCE instance, LPCSTR name) { return LoadMenuA(instance, name); }

BOOL WINAPI AppendMenuA(HMENU h, UINT flags, UINT_PTR id, LPCSTR text) {
    Menu* m = findMenu(h);
    if (!m) return FALSE;
    m->items.push_back(makeItem(flags, id, text));
    return TRUE;
}

BOOL WINAPI AppendMenu(HMENU h, UINT flags, UINT_PTR id, LPCSTR text) { return AppendMenuA(h, flags, id, text); }

BOOL WINAPI InsertMenuA(HMENU h, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
    Menu* m = findMenu(h);
    if (!m) return FALSE;
    if (flags & MF_BYPOSITION) {
        // Position -1 or one past the end appends: with 3 entries, position 7 becomes 3.
        size_t at = position == (UINT)-1 || position > m->items.size() ? m->items.size() : position;
        m->items.insert(m->items.begin() + (long)at, makeItem(flags, id, text));
        return TRUE;
    }
    HMENU owner = nullptr;
    int index = -1;
    // By command, the new entry goes before the one found, in whichever popup holds it; if no
    // entry matches, it goes to the end of h itself.
    if (!locate(h, position, flags, &owner, &index)) {
        m->items.push_back(makeItem(flags, id, text));
        return TRUE;
    }
    Menu* om = findMenu(owner);
    om->items.insert(om->items.begin() + index, makeItem(flags, id, text));
    return TRUE;
}

BOOL WINAPI InsertMenu(HMENU h, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
    return InsertMenuA(h, position, flags, id, text);
}

// Replaces the whole entry: a check mark or gray state set earlier is gone unless flags carries it
// again.
BOOL WINAPI ModifyMenuA(HMENU h, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
    MenuItem* it = locate(h, position, flags);
    if (!it) return FALSE;
    *it = makeItem(flags, id, text);
    return TRUE;
}

BOOL WINAPI ModifyMenu(HMENU h, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
    return ModifyMenuA(h, position, flags, id, text);
}

// Takes the entry out but leaves its popup alive, so the handle can be attached again; DeleteMenu
// destroys the popup too.
BOOL WINAPI RemoveMenu(HMENU h, UINT position, UINT flags) {
    HMENU owner = nullptr;
    int index = -1;
    if (!locate(h, position, flags, &owner, &index)) return FALSE;
    Menu* m = findMenu(owner);
    m->items.erase(m->items.begin() + index);
    return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU h, UINT position, UINT flags) {
    HMENU owner = nullptr;
    int index = -1;
    MenuItem* it = locate(h, position, flags, &owner, &index);
    if (!it) return FALSE;
    // Saved before the erase, after which the entry pointer is no longer valid.
    HMENU popup = it->popup;
    Menu* m = findMenu(owner);
    m->items.erase(m->items.begin() + index);
    if (popup) DestroyMenu(popup);
    return TRUE;
}

// The enable argument carries both the way to look up the entry and its new state. MF_ENABLED is
// 0, so passing it clears both bits. The result is the former state, or -1 if there is no such
// entry.
UINT WINAPI EnableMenuItem(HMENU h, UINT item, UINT enable) {
    MenuItem* it = locate(h, item, enable);
    if (!it) return (UINT)-1;
    UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

DWORD WINAPI CheckMenuItem(HMENU h, UINT item, UINT check) {
    MenuItem* it = locate(h, item, check);
    if (!it) return (DWORD)-1;
    DWORD old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

// Checks one entry and clears the others from first to last, both included, without descending
// into popups. With positions 2 to 4 and check 3, entries 2 and 4 lose their mark; a check outside
// the range leaves the whole range unmarked.
BOOL WINAPI CheckMenuRadioItem(HMENU h, UINT first, UINT last, UINT check, UINT flags) {
    Menu* m = findMenu(h);
    if (!m) return FALSE;
    if (flags & MF_BYPOSITION) {
        for (UINT i = first; i <= last && i < m->items.size(); ++i)
            m->items[i].flags = (m->items[i].flags & ~MF_CHECKED) | (i == check ? MF_CHECKED : 0);
        return TRUE;
    }
    for (auto& it : m->items)
        if (!it.popup && it.id >= first && it.id <= last)
            it.flags = (it.flags & ~MF_CHECKED) | (it.id == check ? MF_CHECKED : 0);
    return TRUE;
}

BOOL WINAPI SetMenuDefaultItem(HMENU h, UINT item, UINT byPos) {
    Menu* m = findMenu(h);
    if (!m) return FALSE;
    if (item == (UINT)-1) {
        m->defaultItem = -1;
        return TRUE;
    }
    int index = -1;
    HMENU owner = nullptr;
    // The command search may end in a popup, but the default is a position in this menu, so an
    // entry owned by another menu is refused.
    if (!locate(h, item, byPos ? MF_BYPOSITION : MF_BYCOMMAND, &owner, &index) || owner != h) return FALSE;
    m->defaultItem = index;
    return TRUE;
}

int WINAPI GetMenuItemCount(HMENU h) {
    Menu* m = findMenu(h);
    return m ? (int)m->items.size() : -1;
}

// -1 stands for a popup, a bad position or an unknown menu, and 0 for a separator.
UINT WINAPI GetMenuItemID(HMENU h, int pos) {
    Menu* m = findMenu(h);
    if (!m || pos < 0 || (size_t)pos >= m->items.size()) return (UINT)-1;
    const MenuItem& it = m->items[(size_t)pos];
    if (it.popup) return (UINT)-1;
    return (it.flags & MF_SEPARATOR) ? 0 : (UINT)it.id;
}

HMENU WINAPI GetSubMenu(HMENU h, int pos) {
    Menu* m = findMenu(h);
    if (!m || pos < 0 || (size_t)pos >= m->items.size()) return nullptr;
    return m->items[(size_t)pos].popup;
}

UINT WINAPI GetMenuState(HMENU h, UINT id, UINT flags) {
    MenuItem* it = locate(h, id, flags);
    if (!it) return (UINT)-1;
    UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_DEFAULT);
    // A popup's entry count goes above the low byte: 3 entries add 0x300.
    if (it->popup) state |= (UINT)GetMenuItemCount(it->popup) << 8;
    return state;
}

int WINAPI GetMenuStringA(HMENU h, UINT id, LPSTR buffer, int size, UINT flags) {
    MenuItem* it = locate(h, id, flags);
    if (!it) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    // Without a usable buffer the caller gets the length of the full text, mnemonic and shortcut
    // included.
    if (!buffer || size <= 0) return (int)it->text.size();
    return copyText(it->text, buffer, size);
}

int WINAPI GetMenuString(HMENU h, UINT id, LPSTR buffer, int size, UINT flags) {
    return GetMenuStringA(h, id, buffer, size, flags);
}

// Win32 uses the menu argument of a child window for its control id, so children report no menu.
HMENU WINAPI GetMenu(HWND hwnd) {
    Window* w = find(hwnd);
    return w && !w->isChild() ? w->menu : nullptr;
}

BOOL WINAPI SetMenu(HWND hwnd, HMENU menu) {
    Window* w = find(hwnd);
    if (!w || w->isChild()) return FALSE;
    // Measured on both sides of the assignment, since a menu bar can change the height of the
    // client area; WM_SIZE is sent only if it did.
    RECT before = clientRectOf(*w);
    w->menu = menu;
    RECT after = clientRectOf(*w);
    if (before.bottom != after.bottom) send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(after.right, after.bottom));
    return TRUE;
}

// The menu is built on the first request and then kept, so a program's changes to it last until a
// revert. The revert destroys it and returns null; the next plain call builds a new one.
HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert) {
    if (!IsWindow(hwnd)) return nullptr;
    auto& s = systemMenus();
    auto it = s.find(hwnd);
    if (revert) {
        if (it != s.end()) {
            DestroyMenu(it->second);
            s.erase(it);
        }
        return nullptr;
    }
    if (it != s.end()) return it->second;
    HMENU m = CreatePopupMenu();
    AppendMenuA(m, MF_STRING, SC_RESTORE, "还原(&R)");
    AppendMenuA(m, MF_STRING, SC_MOVE, "移动(&M)");
    AppendMenuA(m, MF_STRING, SC_SIZE, "大小(&S)");
    AppendMenuA(m, MF_STRING, SC_MINIMIZE, "最小化(&N)");
    AppendMenuA(m, MF_STRING, SC_MAXIMIZE, "最大化(&X)");
    AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m, MF_STRING, SC_CLOSE, "关闭(&C)\tAlt+F4");
    s[hwnd] = m;
    return m;
}

BOOL WINAPI DrawMenuBar(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    // A wParam of 1 asks for the whole frame to be painted.
    send(hwnd, WM_NCPAINT, 1, 0);
    return TRUE;
}

BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND hwnd, LPVOID) {
    if (!findMenu(menu) || !IsWindow(hwnd)) return FALSE;
    // Sent before the entries are printed, so that what the handlers gray or check shows in the
    // line and counts for the choice.
    if (!(flags & TPM_NONOTIFY)) {
        send(hwnd, WM_INITMENU, (WPARAM)menu, 0);
        send(hwnd, WM_INITMENUPOPUP, (WPARAM)menu, MAKELPARAM(0, FALSE));
    }
    vaelmor::ui::print("\n[菜单] " + describeMenu(menu));
    OpenMenu open{menu};
    // Must be in place before the next action runs, as answerOpenMenu looks here. A menu opened
    // during that action pushes and pops its own slot, so the pop below removes this one.
    openMenus().push_back(&open);
    SetCursorPos(x, y);
    vaelmor::ui::runNextAction(hwnd);
    openMenus().pop_back();
    if (!open.answered || !open.chosen) return FALSE;
    // With TPM_RETURNCMD the caller gets the id itself and no WM_COMMAND follows; else the command
    // is posted, not sent, and is handled only when the message is taken from the queue.
    if (flags & TPM_RETURNCMD) return (BOOL)open.chosen;
    PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(open.chosen, 0), 0);
    return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND hwnd, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, hwnd, nullptr);
}

}  // extern "C"
