// The UI driver's actions in C++: finding windows and controls, and doing
// to them what a person would do, through the messages the person's mouse
// and keyboard would send. Each action pumps the message queue after its
// input, so that what the input causes has happened when it returns.
#include <algorithm>
#include <map>

#include "../controls/controls_internal.h"
#include "../user/menus.h"
#include "../user/paint.h"
#include "../user/user_internal.h"
#include "driver_internal.h"
#include "vaelmor/afx/commoncontrols.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/format.h"
#include "vaelmor/gdi.h"

namespace vaelmor::ui {

using namespace vaelmor::user;

namespace {

// Set by setTargetWindow() and not cleared when the window goes; targetWindow() therefore tests it
// on each use.
HWND explicitTarget = nullptr;

// Keyed by the class name as it was registered. The map compares case, so driverOf() does its own
// search.
std::map<std::string, ControlDriver>& controlDrivers() {
    static std::map<std::string, ControlDriver> m;
    return m;
}

// The result is false every time, so that a caller can store the reason and leave in one
// statement.
bool fail(std::string& error, const std::string& message) {
    error = message;
    return false;
}

std::string className(HWND h) {
    Window* w = find(h);
    return w ? w->cls->name : "";
}

// How messages name a window: a child by its id, a top-level window by its quoted title, "?" when
// it is gone. The id is cut to 16 bits, so -1 shows as 65535.
std::string nameOf(HWND control) {
    Window* w = find(control);
    if (!w) return "?";
    return w->isChild() ? std::to_string((int)(WORD)w->id) : "“" + w->text + "”";
}

const ControlDriver* driverOf(HWND control) {
    auto& m = controlDrivers();
    std::string name = className(control);
    // Window class names do not depend on case, hence a scan instead of a lookup. The pointer
    // stays good when more drivers are registered, since map entries do not move.
    for (auto& [k, d] : m)
        if (equalNoCase(k, name)) return &d;
    return nullptr;
}

// Posts through the queue, as real input arrives, then pumps. The handlers may have destroyed the
// window by the time this returns, so callers test IsWindow() before they use it again.
void post(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    PostMessageA(h, msg, wParam, lParam);
    pumpOnce();
}

void pressAndRelease(HWND target, int vk) {
    // A negative key state means the key is down. With Alt held, Windows sends the system
    // variants, and the release below has to match the press.
    UINT down = GetKeyState(VK_MENU) < 0 ? WM_SYSKEYDOWN : WM_KEYDOWN;
    post(target, down, (WPARAM)vk, 1);
    // The press may have moved the focus, as Tab does; the release goes to the window that has it
    // now, as with a real keyboard.
    HWND now = GetFocus() ? GetFocus() : target;
    post(IsWindow(now) ? now : target, down == WM_SYSKEYDOWN ? WM_SYSKEYUP : WM_KEYUP, (WPARAM)vk, (LPARAM)0xC0000001);
}

// Keeps a key marked as down for the length of a scope. The messages that depend on it must be
// pumped inside that scope, because handlers read the key state when they run, not when the
// message is posted. Copying is barred, since the first copy destroyed would let the key up early.
struct HeldKey {
    int vk;
    bool held;
    HeldKey(int key, bool hold) : vk(key), held(hold) {
        if (held) input().keysDown[vk] = true;
    }
    ~HeldKey() {
        if (held) input().keysDown[vk] = false;
    }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
};

}  // namespace

void registerControlDriver(const std::string& name, ControlDriver driver) { controlDrivers()[name] = driver; }

// Reads "#12" as index 12. "12", "#" and "#-1" are not indices, so callers look them up as item
// text. On false, index is unchanged.
bool itemIndex(const std::string& item, int& index) {
    if (item.size() < 2 || item[0] != '#' || item.find_first_not_of("0123456789", 1) != std::string::npos) return false;
    index = std::stoi(item.substr(1));
    return true;
}

// The test made before input: the control exists, is visible, and neither it nor any window above
// it up to the top-level one is disabled. The reason for a refusal goes into error.
bool canReach(HWND control, std::string& error) {
    Window* w = find(control);
    if (!w) return fail(error, "控件不存在。");
    if (!IsWindowVisible(control)) return fail(error, "控件 " + nameOf(control) + " 不可见，无法操作。");
    // The step uses w, which the body has just set to the window of this round, to find its
    // parent. A dialog disabled by a modal window is met on the last round and named instead of
    // the control.
    for (HWND h = control; h; h = w->isChild() ? w->parent : nullptr) {
        w = find(h);
        if (!w) break;
        if (w->style & WS_DISABLED)
            return fail(error, h == control ? "控件 " + nameOf(control) + " 已禁用，无法操作。"
                                            : "窗口 " + nameOf(h) + " 已禁用，无法操作（有模态窗口在它前面）。");
        if (!w->isChild()) break;
    }
    return true;
}

// False only when canReach() refuses. A window that eats the click, or goes away halfway, still
// gives true: the person's click has been made, whatever came of it. The point is in client
// coordinates of the window.
bool clickAt(HWND window, POINT client, bool right, bool twice, bool control, std::string& error) {
    if (!canReach(window, error)) return false;
    HWND root = rootOf(window);
    if (root != GetActiveWindow()) {
        // An inactive window is asked first, as Windows does. An answer of 0 is treated like
        // MA_ACTIVATE, and the two "eat" answers end the click here, before any button message.
        LRESULT how = send(window, WM_MOUSEACTIVATE, (WPARAM)root, MAKELPARAM(HTCLIENT, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN));
        if (how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT || how == 0) SetActiveWindow(root);
        if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT) return true;
    }
    POINT screen = client;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    // Stays down until the function returns, so a handler sees Ctrl both in the message's flags
    // and in the key state.
    HeldKey ctrl(VK_CONTROL, control);
    WPARAM keys = control ? MK_CONTROL : 0;
    LPARAM at = MAKELPARAM(client.x, client.y);
    UINT down = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, up = right ? WM_RBUTTONUP : WM_LBUTTONUP;
    WPARAM button = right ? MK_RBUTTON : MK_LBUTTON;
    // A window holding the capture hears of the move first, wherever the
    // mouse goes, and may let the capture go when it sees where.
    if (HWND holder = GetCapture(); holder && holder != window && IsWindow(holder)) {
        POINT p = screen;
        ScreenToClient(holder, &p);
        post(holder, WM_MOUSEMOVE, keys, MAKELPARAM(p.x, p.y));
        // The move may have closed the window that was to be clicked.
        if (!IsWindow(window)) return true;
    }
    // The pointer arrives before the button goes down, so a control that follows the mouse is up
    // to date at the press.
    post(window, WM_MOUSEMOVE, keys, at);
    auto upTo = [&]() {
        // The button comes up where the mouse is held: the window that captured it.
        HWND c = GetCapture();
        HWND target = c && IsWindow(c) ? c : window;
        POINT p = screen;
        // Client coordinates differ from window to window, so the point is worked out again from
        // the screen for whichever one gets the message.
        ScreenToClient(target, &p);
        // The button is in the flags of the press but not of the release: at that moment it is no
        // longer down.
        if (IsWindow(target)) post(target, up, keys, MAKELPARAM(p.x, p.y));
    };
    if (!IsWindow(window)) return true;
    post(window, down, keys | button, at);
    upTo();
    if (twice && IsWindow(window)) {
        Window* w = find(window);
        bool dbl = w && (w->cls->style & CS_DBLCLKS);
        // Only a class with CS_DBLCLKS is sent double-click messages by Windows; any other gets a
        // second plain press. Both come after a full first click.
        UINT second = dbl ? (right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK) : down;
        post(window, second, keys | button, at);
        upTo();
    }
    return true;
}

// Finding windows.

HWND findWindow(UINT templateId) {
    // Only visible dialogs count, so one created but not yet shown is not found.
    for (HWND top : topLevelWindows()) {
        Window* w = find(top);
        if (w && (w->style & WS_VISIBLE) && w->dialog && w->dialog->templateId == templateId) return top;
    }
    return nullptr;
}

HWND findWindow(const std::string& titleOrId) {
    // A name of digits alone is taken as a template id and is not tried as a title.
    if (!titleOrId.empty() && titleOrId.find_first_not_of("0123456789") == std::string::npos)
        return findWindow((UINT)std::stoul(titleOrId));
    // Two passes, so that an exact title beats a longer one that merely starts the same: "Layer"
    // finds the window "Layer" even when "Layer 2" is listed before it.
    auto tops = topLevelWindows();
    for (HWND top : tops) {
        Window* w = find(top);
        if (w && (w->style & WS_VISIBLE) && w->text == titleOrId) return top;
    }
    for (HWND top : tops) {
        Window* w = find(top);
        if (w && (w->style & WS_VISIBLE) && startsWithNoCase(w->text, titleOrId)) return top;
    }
    return nullptr;
}

// The window set by setTargetWindow() counts only while it is visible and enabled. When a modal
// dialog disables it, actions pass to the active window, and failing that to the first visible,
// enabled one.
HWND targetWindow() {
    if (explicitTarget && IsWindowVisible(explicitTarget) && IsWindowEnabled(explicitTarget)) return explicitTarget;
    HWND active = GetActiveWindow();
    if (active && IsWindowVisible(active)) return active;
    for (HWND top : topLevelWindows())
        if (IsWindowVisible(top) && IsWindowEnabled(top)) return top;
    return nullptr;
}

void setTargetWindow(HWND window) { explicitTarget = window; }

namespace {

// Names that a script may use in place of a number. IDC_STATIC is -1, held here as its 16-bit form
// 0xFFFF because findControl() compares ids in 16 bits.
const std::map<std::string, int>& symbolicIds() {
    static const std::map<std::string, int> ids = {
        {"IDOK", IDOK},     {"IDCANCEL", IDCANCEL}, {"IDABORT", IDABORT}, {"IDRETRY", IDRETRY},
        {"IDIGNORE", IDIGNORE}, {"IDYES", IDYES}, {"IDNO", IDNO},         {"IDCLOSE", IDCLOSE},
        {"IDHELP", IDHELP}, {"IDC_STATIC", 0xFFFF},
        // The buttons of a property sheet.
        {"ID_WIZBACK", 0x3023}, {"ID_WIZNEXT", 0x3024}, {"ID_WIZFINISH", 0x3025}, {"ID_APPLY_NOW", 0x3021}};
    return ids;
}

// Depth first, each control ahead of its own children. findControl() takes the first match and
// describe() prints in this order.
void collect(HWND parent, std::vector<HWND>& out) {
    Window* p = find(parent);
    if (!p) return;
    for (HWND k : p->children) {
        out.push_back(k);
        collect(k, out);
    }
}

}  // namespace

// The name is tried as a symbolic id, then as a number, and only then as the control's text. "-1"
// becomes 65535, which equals the 16-bit id of a control created with -1.
HWND findControl(HWND window, const std::string& name) {
    if (!IsWindow(window) || name.empty()) return nullptr;
    std::vector<HWND> all;
    collect(window, all);
    int id = -1;
    auto sym = symbolicIds().find(name);
    if (sym != symbolicIds().end()) id = sym->second;
    else if (name.find_first_not_of("0123456789") == std::string::npos) id = (int)(WORD)std::stoul(name);
    else if (name[0] == '-' && name.size() > 1 && name.find_first_not_of("0123456789", 1) == std::string::npos)
        id = (int)(WORD)std::stoi(name);
    if (id >= 0) {
        // GetDlgItem() looks at direct children only; the search below covers the deeper ones,
        // such as the controls on a page.
        if (HWND direct = GetDlgItem(window, id)) return direct;
        // Among the pages of a property sheet one id can be on several: the
        // one shown is the one a person reaches.
        HWND hidden = nullptr;
        for (HWND h : all) {
            if ((int)(WORD)find(h)->id != id) continue;
            if (IsWindowVisible(h)) return h;
            if (!hidden) hidden = h;
        }
        return hidden;
    }
    // By text too, the first visible match wins. A hidden one is still returned, so that the
    // action on it can say that the control is not visible instead of that it is missing.
    HWND hidden = nullptr;
    for (HWND h : all) {
        Window* w = find(h);
        if (!namesText(w->text, name)) continue;
        if (IsWindowVisible(h)) return h;
        if (!hidden) hidden = h;
    }
    return hidden;
}

// Actions.

namespace {

// The edit control and the rich edit, which is one for typing.
bool isEditClass(const std::string& cls) {
    return equalNoCase(cls, "Edit") || equalNoCase(cls, "RichEdit20A") || equalNoCase(cls, "RICHEDIT");
}

}  // namespace

// Replaces the text of an edit, a rich edit or the edit part of a combo box by typing it. True
// means the typing was done, not that the control kept it all: a difference is printed on the
// console and is no failure.
bool setText(HWND control, const std::string& text) {
    std::string error;
    Window* w = find(control);
    if (!w) return (detail::setLastError("控件不存在。"), false);
    HWND edit = control;
    std::string cls = className(control);
    if (equalNoCase(cls, "ComboBox")) {
        // The low two bits of the style hold the kind of combo box; a drop-down list has no edit
        // field to type in.
        if ((w->style & 3) == CBS_DROPDOWNLIST) {
            detail::setLastError("下拉列表 " + nameOf(control) + " 不能输入文字，请用 select 选择。");
            return false;
        }
        edit = comboEdit(control);
    } else if (!isEditClass(cls)) {
        detail::setLastError("控件 " + nameOf(control) + " 不能输入文字。");
        return false;
    }
    if (!edit || !canReach(control, error)) return (detail::setLastError(error), false);
    Window* ew = find(edit);
    if (ew->style & ES_READONLY) {
        detail::setLastError("编辑框 " + nameOf(control) + " 是只读的，不能输入。");
        return false;
    }
    // Into the field as a click, the old text selected as a person would,
    // then typed over, and out with Tab.
    RECT c;
    GetClientRect(edit, &c);
    if (!clickAt(edit, POINT{c.right - 2, c.bottom / 2}, false, false, false, error))
        return (detail::setLastError(error), false);
    // The click can set off a handler that closes the dialog; what was to be typed then has
    // nowhere to go.
    if (!IsWindow(edit)) return true;
    // Everything is selected, so the first character typed replaces the old text. With an empty
    // new text no character comes, and Delete removes the selection instead.
    send(edit, EM_SETSEL, 0, -1);
    bool multi = (ew->style & ES_MULTILINE) != 0;
    if (text.empty()) {
        pressAndRelease(edit, VK_DELETE);
    } else {
        for (char ch : text) {
            if (!IsWindow(edit)) return true;
            // Line ends are typed from the line feed alone: "a\r\nb" becomes a, one new line, b.
            // In a single-line edit the line feed is dropped as well.
            if (ch == '\r') continue;
            if (ch == '\n') {
                if (!multi) continue;
                // Ctrl+Enter, the new line a dialog leaves to its edit.
                pumpOnce();
                HeldKey ctrl(VK_CONTROL, true);
                PostMessageA(edit, WM_CHAR, '\n', 1);
                pumpOnce();
                continue;
            }
            // One message per byte, so a two-byte GBK character is two in a row, with no pump
            // between them. The cast through unsigned char keeps a byte such as 0xB0 from being
            // sign-extended into a huge wParam.
            PostMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)ch, 1);
        }
        pumpOnce();
    }
    if (!IsWindow(edit)) return true;
    char got[4096] = "";
    GetWindowTextA(edit, got, sizeof got);
    // What the edit should now hold, by the same rules as the typing: in a multi-line edit each
    // line feed comes back as "\r\n".
    std::string typed;
    for (char ch : text)
        if (ch != '\r' && (ch != '\n' || multi)) typed += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    if (typed != got) {
        // A digits-only edit drops what is not a digit, without a sign:
        // "1e308" becomes 1308, "-1" becomes 1. A person sees the system's
        // balloon say so; the console says which characters went.
        std::string refused;
        if (ew->style & ES_NUMBER)
            for (std::string_view c : vaelmor::GbkChars(typed))
                if (!(c.size() == 1 && c[0] >= '0' && c[0] <= '9') && c != "\r" && c != "\n")
                    refused += (refused.empty() ? "“" : "、“") + std::string(c) + "”";
        if (refused.empty()) print("\n[编辑框 " + nameOf(control) + " 接受了 “" + got + "”]");
        else
            print("\n[编辑框 " + nameOf(control) + " 不能接受的字符 " + refused + "：只能在此处键入数字；接受了 “" + got +
                  "”]");
    }
    // Leaving the field lets the program's handling of the lost focus run before the next action.
    pressAndRelease(edit, VK_TAB);
    return true;
}

// Clicks the centre of the client area. GetClientRect() fails for a handle that is no longer a
// window, which serves as the test for existence.
bool click(HWND control) {
    std::string error;
    RECT c;
    if (!GetClientRect(control, &c)) return (detail::setLastError("控件不存在。"), false);
    POINT center{c.right / 2, c.bottom / 2};
    if (!clickAt(control, center, false, false, false, error)) return (detail::setLastError(error), false);
    return true;
}

namespace {

// Chooses the way by window class: combo box, list box, then a registered driver. What is left
// accepts only a double or right click without an item, made at the centre of the control.
bool itemAction(HWND control, const std::string& item, ItemClick how) {
    std::string error;
    if (!canReach(control, error)) return (detail::setLastError(error), false);
    Window* w = find(control);
    std::string cls = className(control);
    int index = -1;
    if (equalNoCase(cls, "ComboBox")) {
        if (how == ItemClick::Toggle || how == ItemClick::Right) {
            detail::setLastError("组合框 " + nameOf(control) + " 不能这样选择。");
            return false;
        }
        // The entry is looked for where the list shows it, open: a program
        // may fill the list as it drops down.
        const bool byText = !itemIndex(item, index);
        // Finds the index and tests it in one step, so it has to run when the list has its final
        // contents. A text not found gives -1; in a list of three entries "#3" is missing, since
        // the indices are 0 to 2.
        auto entryMissing = [&] {
            if (byText) index = (int)send(control, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)item.c_str());
            if (index >= 0 && index < (int)send(control, CB_GETCOUNT, 0, 0)) return false;
            detail::setLastError("组合框 " + nameOf(control) + " 中没有 “" + item + "”。");
            return true;
        };
        const bool drops = (w->style & 3) != CBS_SIMPLE;
        // A simple combo box shows its list all the time, so the entry can be looked for before
        // anything is touched.
        if (!drops && entryMissing()) return false;
        RECT c;
        GetClientRect(control, &c);
        if (drops) {
            // Open the list with its button, then pick the item.
            if (!clickAt(control, POINT{c.right - 4, c.bottom / 2}, false, false, false, error))
                return (detail::setLastError(error), false);
            if (!IsWindow(control)) return true;
            // If the click did not leave the list open, it is opened by message, so that the entry
            // is looked for in an open list either way.
            if (!send(control, CB_GETDROPPEDSTATE, 0, 0)) send(control, CB_SHOWDROPDOWN, TRUE, 0);
            if (entryMissing()) {
                // Closed again, so that a failed choice does not leave the list hanging open over
                // the dialog.
                send(control, CB_SHOWDROPDOWN, FALSE, 0);
                return false;
            }
        } else {
            SetFocus(control);
        }
        send(control, comboPickMessage(), (WPARAM)index, 0);
        pumpOnce();
        // The pick above carries no second click, so the parent is told of the double click
        // directly.
        if (how == ItemClick::Double && IsWindow(control)) notifyParentCommand(control, CBN_DBLCLK);
        return true;
    }
    if (equalNoCase(cls, "ListBox")) {
        // Text must match a whole entry, not just its start; the search covers the list from the
        // top, and no match gives a negative index.
        if (!itemIndex(item, index)) index = (int)send(control, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)item.c_str());
        if (index < 0 || index >= (int)send(control, LB_GETCOUNT, 0, 0)) {
            detail::setLastError("列表框 " + nameOf(control) + " 中没有 “" + item + "”。");
            return false;
        }
        int h = (int)send(control, LB_GETITEMHEIGHT, 0, 0);
        RECT c;
        GetClientRect(control, &c);
        int top = (int)send(control, LB_GETTOPINDEX, 0, 0);
        // Only whole rows count: 100 pixels at 16 a row are 6. The limits guard against an item
        // height of 0 and keep at least one row in a very low list.
        int rows = std::max(c.bottom / std::max(h, 1), 1);
        if (index < top || index >= top + rows) {
            // Scrolled to it first, as a person would.
            send(control, LB_SETTOPINDEX, (WPARAM)index, 0);
            // Asked again because the list stops scrolling at its end: with 20 items and 6 rows,
            // asking for 18 puts 14 at the top, and the item is the fifth row.
            top = (int)send(control, LB_GETTOPINDEX, 0, 0);
            GetClientRect(control, &c);
        }
        // In a multiple-selection list a click switches an item over, so clicking one already
        // selected would take it out. Selecting it again is therefore done without a click.
        if (how == ItemClick::Select && (w->style & LBS_MULTIPLESEL) && send(control, LB_GETSEL, (WPARAM)index, 0) > 0)
            return true;
        // The middle of the item's row, near the left edge: item 8 with 5 at the top and rows of
        // 16 gives 3 * 16 + 8 = 56. In a very narrow list half the width replaces the 4.
        POINT p{std::min((LONG)4, (LONG)(c.right / 2)), (LONG)((index - top) * h + h / 2)};
        // In an extended-selection list a plain click drops the other selections, so a toggle
        // there is a Ctrl+click. Other lists get the plain click.
        bool ok = clickAt(control, p, how == ItemClick::Right, how == ItemClick::Double,
                          how == ItemClick::Toggle && (w->style & LBS_EXTENDEDSEL), error);
        if (!ok) detail::setLastError(error);
        return ok;
    }
    // A driver may leave out operations it has no use for, so the member is tested as well as the
    // driver.
    if (const ControlDriver* d = driverOf(control); d && d->click) {
        if (!d->click(control, item, how, error)) return (detail::setLastError(error), false);
        return true;
    }
    if (item.empty() && (how == ItemClick::Double || how == ItemClick::Right)) {
        RECT c;
        GetClientRect(control, &c);
        if (!clickAt(control, POINT{c.right / 2, c.bottom / 2}, how == ItemClick::Right, how == ItemClick::Double, false, error))
            return (detail::setLastError(error), false);
        return true;
    }
    detail::setLastError("控件 " + nameOf(control) + " 没有可选择的项。");
    return false;
}

}  // namespace

bool select(HWND control, const std::string& item) { return itemAction(control, item, ItemClick::Select); }
bool toggle(HWND control, const std::string& item) { return itemAction(control, item, ItemClick::Toggle); }
bool doubleClick(HWND control, const std::string& item) { return itemAction(control, item, ItemClick::Double); }
bool rightClick(HWND control, const std::string& item) { return itemAction(control, item, ItemClick::Right); }

// Clicks a header by its exact text or by "#n". Only a list view with a visible header has columns
// to click.
bool clickColumn(HWND list, const std::string& column) {
    std::string error;
    if (!canReach(list, error)) return (detail::setLastError(error), false);
    HWND header = equalNoCase(className(list), WC_LISTVIEWA) ? (HWND)send(list, LVM_GETHEADER, 0, 0) : nullptr;
    if (!header || !IsWindowVisible(header)) {
        detail::setLastError("控件 " + nameOf(list) + " 没有列标题。");
        return false;
    }
    const int count = (int)send(header, HDM_GETITEMCOUNT, 0, 0);
    int index = -1;
    if (!itemIndex(column, index))
        for (int i = 0; i < count && index < 0; ++i) {
            char text[256] = "";
            HDITEMA item{};
            item.mask = HDI_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            send(header, HDM_GETITEMA, (WPARAM)i, (LPARAM)&item);
            if (column == text) index = i;
        }
    if (index < 0 || index >= count) {
        detail::setLastError("列表 " + nameOf(list) + " 没有列 “" + column + "”。");
        return false;
    }
    RECT r{};
    send(header, HDM_GETITEMRECT, (WPARAM)index, (LPARAM)&r);
    RECT c{};
    GetClientRect(header, &c);
    // A column of no width, or one scrolled out of the list, cannot be hit.
    const LONG left = std::max(r.left, c.left), right = std::min(r.right, c.right);
    if (right <= left) {
        detail::setLastError("列表 " + nameOf(list) + " 的列 “" + column + "” 看不见，点不到。");
        return false;
    }
    // The middle of the part that shows: a column from 300 to 380 in a header 320 wide is clicked
    // at 310.
    if (!clickAt(header, POINT{(left + right) / 2, (r.top + r.bottom) / 2}, false, false, false, error))
        return (detail::setLastError(error), false);
    return true;
}

// Brings a check box or radio button to the wanted state by clicking it, and does not click when
// it is already there.
bool check(HWND control, bool checked) {
    Window* w = find(control);
    if (!w || !equalNoCase(w->cls->name, "Button")) {
        detail::setLastError("控件不是复选框或单选按钮。");
        return false;
    }
    DWORD type = w->style & BS_TYPEMASK;
    bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    bool box = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
    if (!radio && !box) {
        detail::setLastError("控件 " + nameOf(control) + " 不是复选框或单选按钮。");
        return false;
    }
    // A click never clears a radio button; it goes off when another in its group is chosen.
    if (radio && !checked) {
        detail::setLastError("单选按钮 " + nameOf(control) + " 不能直接取消，请选中同组的另一个。");
        return false;
    }
    UINT want = checked ? BST_CHECKED : BST_UNCHECKED;
    // More than one click can be needed: an automatic three-state box goes from checked to
    // indeterminate and only then to unchecked. The state is read again before each click.
    for (int tries = 0; tries < 3 && IsWindow(control); ++tries) {
        if ((UINT)send(control, BM_GETCHECK, 0, 0) == want) return true;
        if (!click(control)) return false;
        // A box that the program checks itself may not follow the click.
        if (type == BS_CHECKBOX || type == BS_3STATE || type == BS_RADIOBUTTON) return true;
    }
    return true;
}

// Works on any class whose registered driver can expand, not on a fixed tree class.
bool expand(HWND tree, const std::string& item, bool expanded) {
    std::string error;
    if (!canReach(tree, error)) return (detail::setLastError(error), false);
    const ControlDriver* d = driverOf(tree);
    if (!d || !d->expand) {
        detail::setLastError("控件 " + nameOf(tree) + " 不是树。");
        return false;
    }
    if (!d->expand(tree, item, expanded, error)) return (detail::setLastError(error), false);
    return true;
}

bool spin(HWND control, bool up, int times) {
    std::string error;
    if (!canReach(control, error)) return (detail::setLastError(error), false);
    const ControlDriver* d = driverOf(control);
    if (!d || !d->step) {
        detail::setLastError("控件 " + nameOf(control) + " 不是微调控件。");
        return false;
    }
    // A count below 1 still makes one step. The first step that fails ends the loop, and those
    // already made stay.
    for (int i = 0; i < std::max(times, 1); ++i)
        if (!d->step(control, up ? 1 : -1, error)) return (detail::setLastError(error), false);
    return true;
}

bool slide(HWND control, int position) {
    std::string error;
    if (!canReach(control, error)) return (detail::setLastError(error), false);
    const ControlDriver* d = driverOf(control);
    if (!d || !d->step) {
        detail::setLastError("控件 " + nameOf(control) + " 不是滑块。");
        return false;
    }
    // The same driver member that spin() uses for a direction, 1 or -1, gets the position here;
    // the driver of the class decides how to read the number.
    if (!d->step(control, position, error)) return (detail::setLastError(error), false);
    return true;
}

// Sends one key press and release to the window that has the focus. The enabled test is on the
// top-level window, as that is what a modal dialog disables.
bool pressKey(HWND window, int vk) {
    std::string error;
    if (!IsWindow(window)) return (detail::setLastError("窗口不存在。"), false);
    HWND root = rootOf(window);
    if (!IsWindowEnabled(root)) return (detail::setLastError("窗口已禁用（有模态窗口在它前面）。"), false);
    if (root != GetActiveWindow()) SetActiveWindow(root);
    // Read after the activation, which can itself move the focus. A focus outside this top-level
    // window is ignored, and the key goes to the window given.
    HWND focus = GetFocus();
    HWND target = focus && (focus == window || IsChild(window, focus) || IsChild(root, focus)) ? focus : window;
    pressAndRelease(target, vk);
    return true;
}

namespace {

// Set by press() and cleared by release(). clickAt() posts its button messages without touching
// it.
bool leftButtonHeld() { return input().keysDown[VK_LBUTTON]; }

// Where a mouse message at a screen point goes: the capture, else the
// window under the point when it takes input.
HWND mouseTarget(POINT screen) {
    // The window with the capture is taken even when it is disabled or away from the pointer,
    // because a drag belongs to it until it lets go.
    if (HWND holder = GetCapture(); holder && IsWindow(holder)) return holder;
    HWND under = WindowFromPoint(screen);
    return under && IsWindowEnabled(under) ? under : nullptr;
}

// Works from the current cursor position, so SetCursorPos() must come first. With no window to
// take the message, it is dropped.
void postMouse(UINT message, WPARAM keys) {
    POINT screen;
    GetCursorPos(&screen);
    HWND target = mouseTarget(screen);
    if (!target) return;
    POINT p = screen;
    ScreenToClient(target, &p);
    post(target, message, keys, MAKELPARAM(p.x, p.y));
}

}  // namespace

// The point is relative to the window given, but the message goes wherever mouseTarget() says,
// which may be a window lying over it.
bool moveMouse(HWND window, POINT client) {
    if (!IsWindow(window)) return (detail::setLastError("窗口不存在。"), false);
    if (!IsWindowVisible(window)) return (detail::setLastError("窗口 " + nameOf(window) + " 不可见。"), false);
    POINT screen = client;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    const WPARAM keys = leftButtonHeld() ? MK_LBUTTON : 0;
    // Kept from before the move, to tell afterwards whether the capture was let go.
    HWND holder = GetCapture();
    postMouse(WM_MOUSEMOVE, keys);
    // A window that let the capture go on seeing where the pointer went:
    // the pointer moves on, and its next move reaches the window under it.
    if (holder && GetCapture() != holder) postMouse(WM_MOUSEMOVE, keys);
    return true;
}

bool hover(HWND control) {
    RECT c;
    if (!GetClientRect(control, &c)) return (detail::setLastError("控件不存在。"), false);
    return moveMouse(control, POINT{c.right / 2, c.bottom / 2});
}

// Leaves the button down, so that moveMouse() calls after it make a drag, until release() ends it.
bool press(HWND control) {
    std::string error;
    if (!canReach(control, error)) return (detail::setLastError(error), false);
    HWND root = rootOf(control);
    if (root != GetActiveWindow()) SetActiveWindow(root);
    // The pointer has to be over the control first, since postMouse() picks its target from the
    // cursor position.
    if (!hover(control)) return false;
    // Marked before the message is posted, so that the handler of the press already finds the
    // button down.
    input().keysDown[VK_LBUTTON] = true;
    postMouse(WM_LBUTTONDOWN, MK_LBUTTON);
    return true;
}

bool release() {
    if (!leftButtonHeld()) return (detail::setLastError("鼠标左键没有按下。"), false);
    // Cleared first, so that the handler of the release sees the button up; the flags of the
    // message carry no button either.
    input().keysDown[VK_LBUTTON] = false;
    postMouse(WM_LBUTTONUP, 0);
    return true;
}

// Any control of the window will do, as its top-level window is the one closed. The request goes
// the way of the title bar's button, so the program may ask or refuse: true does not mean that the
// window is gone.
bool close(HWND window) {
    Window* w = find(rootOf(window));
    if (!w) return (detail::setLastError("窗口不存在。"), false);
    if (!(w->style & WS_SYSMENU)) return (detail::setLastError("窗口 “" + w->text + "” 没有关闭按钮。"), false);
    if (!IsWindowEnabled(w->handle)) return (detail::setLastError("窗口已禁用（有模态窗口在它前面）。"), false);
    post(w->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

// The size is that of the whole frame, not of the client area.
bool resize(HWND window, int cx, int cy) {
    Window* w = find(rootOf(window));
    if (!w) return (detail::setLastError("窗口不存在。"), false);
    if (!(w->style & WS_THICKFRAME)) return (detail::setLastError("窗口 “" + w->text + "” 不能改变大小。"), false);
    HWND h = w->handle;
    // A drag of the lower right corner of the frame.
    send(h, WM_ENTERSIZEMOVE, 0, 0);
    RECT r = windowRectOnScreen(*w);
    // The sums are made in long long and brought back into range by saturated(), since a script
    // may give numbers that would overflow a LONG.
    RECT want{r.left, r.top, saturated((long long)r.left + cx), saturated((long long)r.top + cy)};
    send(h, WM_SIZING, 8 /* WMSZ_BOTTOMRIGHT */, (LPARAM)&want);
    // Taken from want after WM_SIZING, because the program may have changed the rectangle there,
    // to keep a smallest size for instance.
    SetWindowPos(h, nullptr, 0, 0, saturated((long long)want.right - want.left), saturated((long long)want.bottom - want.top),
                 SWP_NOMOVE | SWP_NOZORDER);
    if (IsWindow(h)) send(h, WM_EXITSIZEMOVE, 0, 0);
    pumpOnce();
    return true;
}

bool move(HWND window, int x, int y) {
    Window* w = find(rootOf(window));
    if (!w) return (detail::setLastError("窗口不存在。"), false);
    // WS_CAPTION is two bits, the border and the dialog frame. A window with only one of them has
    // no title bar, so both are compared.
    if ((w->style & WS_CAPTION) != WS_CAPTION) return (detail::setLastError("窗口没有标题栏，不能拖动。"), false);
    HWND h = w->handle;
    send(h, WM_ENTERSIZEMOVE, 0, 0);
    RECT r = windowRectOnScreen(*w);
    RECT want{x, y, saturated((long long)x + (r.right - r.left)), saturated((long long)y + (r.bottom - r.top))};
    send(h, WM_MOVING, 9 /* WMSZ_BOTTOM + 1: a move */, (LPARAM)&want);
    // WM_MOVING may have changed the rectangle, to hold the window at an edge for instance. Only
    // its corner is used; the size stays as it was.
    SetWindowPos(h, nullptr, want.left, want.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (IsWindow(h)) send(h, WM_EXITSIZEMOVE, 0, 0);
    pumpOnce();
    return true;
}

// Draws the whole top-level window even when given a control in it. The painting comes first, so
// the bitmap shows the present state.
bool renderPng(HWND window, const std::string& linuxPath) {
    HWND root = rootOf(window);
    if (!root || !IsWindowVisible(root)) return (detail::setLastError("窗口不可见，不能绘制。"), false);
    vaelmor::afx::paint::paintTree(root);
    HBITMAP bitmap = vaelmor::afx::paint::surfaceBitmap(root);
    if (!bitmap || !vaelmor::gdi::writePng(bitmap, linuxPath)) {
        detail::setLastError("无法写入图片 " + linuxPath + "。");
        return false;
    }
    return true;
}

// One line for one control: id, class, text, state, then marks such as hidden or disabled. A
// handle that is gone gives an empty string.
std::string describeControl(HWND control) {
    Window* w = find(control);
    if (!w) return "";
    std::string cls = w->cls->name;
    std::string state;
    if (equalNoCase(cls, "Button")) {
        DWORD t = w->style & BS_TYPEMASK;
        // Push buttons, group boxes and owner-drawn buttons have no check mark to show.
        if (t != BS_PUSHBUTTON && t != BS_DEFPUSHBUTTON && t != BS_GROUPBOX && t != BS_OWNERDRAW) {
            UINT c = (UINT)send(control, BM_GETCHECK, 0, 0);
            state = c == BST_CHECKED ? "[√]" : c == BST_INDETERMINATE ? "[-]" : "[ ]";
        }
    } else if (equalNoCase(cls, "ComboBox")) {
        int n = (int)send(control, CB_GETCOUNT, 0, 0), cur = (int)send(control, CB_GETCURSEL, 0, 0);
        char text[1024] = "";
        GetWindowTextA(control, text, sizeof text);
        state = vaelmor::format("“%s” 选中 %d，共 %d 项", text, cur, n);
    } else if (equalNoCase(cls, "ListBox")) {
        int n = (int)send(control, LB_GETCOUNT, 0, 0);
        state = vaelmor::format("共 %d 项", n);
        std::string sel;
        for (int i = 0; i < n; ++i)
            if (send(control, LB_GETSEL, (WPARAM)i, 0) > 0) {
                char text[1024] = "";
                send(control, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
                sel += std::string(sel.empty() ? "" : "、") + "“" + text + "”";
            }
        if (!sel.empty()) state += "，选中 " + sel;
    } else if (const ControlDriver* d = driverOf(control); d && d->describe) {
        state = d->describe(control);
    }
    std::string line = vaelmor::format("%5d %-16s", (int)(WORD)w->id, cls.c_str());
    // The text of a combo box is already in its state part.
    if (!equalNoCase(cls, "ComboBox") && !w->text.empty()) line += " “" + w->text + "”";
    if (!state.empty()) line += " " + state;
    // This is the control's own style bit: one that is hidden only because its page is hidden does
    // not get the mark.
    if (!(w->style & WS_VISIBLE)) line += " (隐藏)";
    if (w->style & WS_DISABLED) line += " (禁用)";
    if (isEditClass(cls) && (w->style & ES_READONLY)) line += " (只读)";
    if (GetFocus() == control) line += " (焦点)";
    return line;
}

// Looks through the tooltip windows for a tool that covers the control and returns the text of the
// first one found, without waiting for the tip to show.
std::string tooltipText(HWND control) {
    Window* w = find(control);
    if (!w) return "";
    HWND root = rootOf(control);
    // Tested below against tool rectangles in the parent. A top-level window has no such place, so
    // it can match only as a whole window.
    const RECT place = w->isChild() ? w->rect : RECT{};
    POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    for (HWND top : topLevelWindows()) {
        Window* tip = find(top);
        // Only tooltips whose owner is in the same top-level window count, so another dialog's
        // tips are not searched.
        if (!tip || !equalNoCase(tip->cls->name, TOOLTIPS_CLASSA) || !tip->owner || rootOf(tip->owner) != root) continue;
        const int tools = (int)send(top, TTM_GETTOOLCOUNT, 0, 0);
        for (int i = 0; i < tools; ++i) {
            TTTOOLINFOA tool{};
            tool.cbSize = sizeof tool;
            if (!send(top, TTM_ENUMTOOLSA, (WPARAM)i, (LPARAM)&tool)) continue;
            // A tool is either a whole window, named by its handle in uId, or a rectangle in the
            // window hwnd. A control matches the second kind when its centre lies in the
            // rectangle.
            const bool whole = (tool.uFlags & TTF_IDISHWND) && (HWND)tool.uId == control;
            const bool part = !(tool.uFlags & TTF_IDISHWND) && w->isChild() && tool.hwnd == w->parent &&
                              PtInRect(&tool.rect, centre);
            if (!whole && !part) continue;
            char text[1024] = "";
            // The tool was listed without a text buffer, so its text is asked for separately; hwnd
            // and uId together name the tool.
            TTTOOLINFOA ask{};
            ask.cbSize = sizeof ask;
            ask.hwnd = tool.hwnd;
            ask.uId = tool.uId;
            ask.lpszText = text;
            send(top, TTM_GETTEXTA, sizeof text, (LPARAM)&ask);
            return text;
        }
    }
    return "";
}

// The window's title, template id and client size, then a line for each control at any depth,
// hidden ones too.
std::string describe(HWND window) {
    Window* w = find(window);
    if (!w) return "";
    RECT c = clientRectOf(*w);
    std::string out = "窗口 “" + w->text + "”";
    if (w->dialog && w->dialog->templateId) out += vaelmor::format(" (对话框 %u)", w->dialog->templateId);
    out += vaelmor::format(" %ld×%ld", (long)c.right, (long)c.bottom);
    std::vector<HWND> all;
    collect(window, all);
    for (HWND h : all) {
        Window* k = find(h);
        // The edit part of a combo box is the combo's own business.
        if (k && k->isChild() && equalNoCase(className(k->parent), "ComboBox")) continue;
        out += '\n';
        out += describeControl(h);
    }
    return out;
}

}  // namespace vaelmor::ui
