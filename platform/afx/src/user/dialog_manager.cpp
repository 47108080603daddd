// The dialog manager: dialogs made from resource tables (dialog units
// mapped by the template font's base units, the controls created in
// template order, which is also their tab order), DefDlgProc with the
// default button, focus keeping and WM_CLOSE as Cancel, IsDialogMessage
// with Tab, the arrow keys of a group, Enter and Escape, EndDialog, and the
// calls on the items of a dialog.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>

#include "atltypes.h"
#include "paint.h"
#include "user_internal.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/format.h"

namespace vaelmor::user {

namespace {

// What createDialogWindow hands to the dialog's WM_NCCREATE.
struct PendingDialog {
    const afx::DialogResource* resource = nullptr;
    DLGPROC dlgProc = nullptr;
    // The same 6 by 12 that MapDialogRect falls back to for a window without dialog state.
    SIZE baseUnits{6, 12};
    bool modal = false;
};
// Points to a PendingDialog on the stack of createDialogWindow and is valid only while that
// function creates the dialog window. DefDlgProcA reads it at WM_NCCREATE.
PendingDialog* pending = nullptr;

// Results are kept by handle, outside the window's own state, because the window may be gone by
// the time runModalLoop reads them. EndDialog writes an entry and runModalLoop removes it.
std::map<HWND, INT_PTR>& endedResults() {
    static std::map<HWND, INT_PTR> m;
    return m;
}

// Creates the state on first use, so a window of another class that reaches DefDlgProcA or
// EndDialog gets one too. The reference is good only while the window exists.
DialogState& stateOf(Window& w) {
    if (!w.dialog) w.dialog = std::make_unique<DialogState>();
    return *w.dialog;
}

// Check boxes, radio buttons and owner-drawn buttons share the Button class but are not push
// buttons here, so they neither take Enter nor get restyled as the default.
bool isPushButton(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w || !equalNoCase(w->cls->name, "Button")) return false;
    DWORD type = w->style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Looks at the control's own style bits only; a hidden or disabled parent is dealt with in
// collectControls.
bool canTakeFocus(const Window& w) { return (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED); }

// The controls of a dialog in tab order, nested control parents included.
void collectControls(HWND parent, std::vector<HWND>& out) {
    Window* p = find(parent);
    if (!p) return;
    for (HWND k : p->children) {
        Window* c = find(k);
        if (!c) continue;
        // A control parent stands for its children and is never listed itself. If it is hidden or
        // disabled, its whole subtree drops out of the tab order.
        if (c->exStyle & WS_EX_CONTROLPARENT) {
            if (canTakeFocus(*c)) collectControls(k, out);
            continue;
        }
        out.push_back(k);
    }
}

// Focus as the dialog manager gives it: an edit that gets the focus this
// way has its whole text selected, ready to be typed over.
void dialogSetFocus(HWND dialog, HWND control) {
    if (!control) return;
    if (send(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) send(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    (void)dialog;
}

}  // namespace

// The results are pixels per 4 horizontal and per 8 vertical dialog units.
SIZE dialogBaseUnits(const std::string& face, int points) {
    // Adding 36, half of 72, rounds points to the nearest pixel at 96 dpi: 8 points give 804 / 72
    // = 11, and 10 points give 996 / 72 = 13.
    int height = (points * 96 + 36) / 72;
    static const char* const western[] = {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Microsoft Sans Serif",
                                          "Tahoma"};
    for (const char* f : western)
        if (equalNoCase(face, f) && points == 8) return {6, 13};
    // The CJK fonts of the suite's templates: a single-byte character is
    // half as wide as the font is high (宋体 9: 6 x 12).
    return {(height + 1) / 2, height};
}

// Works in a fixed order: measure, create the hidden dialog window, fill its state, create the
// controls, send WM_INITDIALOG, then show. It returns null when the class is missing, when
// creation fails or when a handler destroys the dialog on the way. The caller owns the window it
// gets back.
HWND createDialogWindow(HINSTANCE instance, const afx::DialogResource& res, HWND parent, DLGPROC dlgProc,
                        LPARAM initParam, bool modal, void* mfcContext) {
    SIZE bu = dialogBaseUnits(res.fontFace, res.fontPoints);
    // WS_VISIBLE is held back so that the dialog does not appear before its controls exist and
    // WM_INITDIALOG has run; the end of the function shows it.
    DWORD style = (res.style | DS_SETFONT) & ~WS_VISIBLE;
    bool child = (style & WS_CHILD) != 0;
    // With base units of 6 by 12, a template of 200 by 100 units becomes 300 by 150 pixels.
    RECT r{0, 0, vaelmor::atl::mulDiv(res.cx, bu.cx, 4), vaelmor::atl::mulDiv(res.cy, bu.cy, 8)};
    // The probe is never a real window. It only carries the styles to nonClientInsets, since the
    // outer size must be known before the window can be created.
    Window probe;
    probe.style = style;
    probe.exStyle = res.exStyle;
    probe.dialog = std::make_unique<DialogState>();
    RECT in = nonClientInsets(probe);
    int x = vaelmor::atl::mulDiv(res.x, bu.cx, 4), y = vaelmor::atl::mulDiv(res.y, bu.cy, 8);
    // The template position of a non-child dialog counts from the client origin of the parent's
    // root window, unless DS_ABSALIGN makes it a screen position.
    if (!child && parent && !(style & DS_ABSALIGN)) {
        if (Window* p = find(rootOf(parent))) {
            POINT o = clientOriginOnScreen(*p);
            x += o.x;
            y += o.y;
        }
    }
    // The template gives the client size, so the border and caption are added to reach the window
    // size that CreateWindowExA takes.
    int cx = r.right + in.left + in.right, cy = r.bottom + in.top + in.bottom;
    // Centring replaces the position worked out above. A child is centred in its parent's client
    // area, other dialogs on the screen and not over their owner: 400 pixels on a 1024 pixel
    // screen start at 312.
    if (style & DS_CENTER) {
        RECT area{0, 0, metric(SM_CXSCREEN), metric(SM_CYSCREEN)};
        if (child) {
            if (Window* p = find(parent)) area = clientRectOf(*p);
        }
        x = area.left + (area.right - area.left - cx) / 2;
        y = area.top + (area.bottom - area.top - cy) / 2;
    }

    // A template without a class name uses #32770, the system's dialog class.
    ClassRecord* cls = findClass(res.className.empty() ? "#32770" : res.className.c_str());
    if (!cls) {
        vaelmor::ui::print("\n无法创建对话框 " + res.key.toString() + "：窗口类 “" + res.className + "” 不存在。");
        return nullptr;
    }
    PendingDialog p;
    p.resource = &res;
    p.dlgProc = dlgProc;
    p.baseUnits = bu;
    p.modal = modal;
    // Creating this window may run code that creates another dialog, so the outer record is saved
    // and put back afterwards.
    PendingDialog* saved = pending;
    pending = &p;
    mfcHooks().createContext = mfcContext;
    HMENU menu = nullptr;
    // CreateWindowExA takes a menu and a child's control id through the same argument, so only a
    // non-child dialog loads a menu. A numeric menu id takes precedence over a name.
    if (!child && (res.menu.id || !res.menu.name.empty()))
        menu = LoadMenuA(instance, res.menu.id ? MAKEINTRESOURCE(res.menu.id) : res.menu.name.c_str());
    HWND dlg = CreateWindowExA(res.exStyle, cls->name.c_str(), res.caption.c_str(), style, x, y, cx, cy, parent,
                               child ? (HMENU)nullptr : menu, instance, (LPVOID)initParam);
    pending = saved;
    mfcHooks().createContext = nullptr;
    if (!dlg) return nullptr;
    Window* w = find(dlg);
    // Filled in again for classes whose procedure did not pass WM_NCCREATE to DefDlgProcA. A
    // dialog procedure already in place is kept.
    DialogState& d = stateOf(*w);
    d.templateId = res.key.id;
    d.templateName = res.key.name;
    d.fontFace = res.fontFace;
    d.fontPoints = res.fontPoints;
    d.baseUnits = bu;
    d.modal = modal;
    if (!d.dlgProc) d.dlgProc = dlgProc;
    d.font = vaelmor::afx::paint::dialogFont(res.fontFace, res.fontPoints);

    for (const auto& item : res.items) {
        // The edges are mapped, not the width and height, so neighbours stay flush: with a base
        // width of 6, one control ending at unit 50 and another starting there both land on pixel
        // 75.
        RECT ir{item.x, item.y, item.x + item.cx, item.y + item.cy};
        ir.left = vaelmor::atl::mulDiv(ir.left, bu.cx, 4);
        ir.right = vaelmor::atl::mulDiv(ir.right, bu.cx, 4);
        ir.top = vaelmor::atl::mulDiv(ir.top, bu.cy, 8);
        ir.bottom = vaelmor::atl::mulDiv(ir.bottom, bu.cy, 8);
        // Only the low 16 bits of the id are kept, so -1 becomes 65535; GetDlgItem compares the
        // same 16 bits.
        HWND ctl = CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(),
                                   item.style | WS_CHILD, ir.left, ir.top, ir.right - ir.left, ir.bottom - ir.top,
                                   dlg, (HMENU)(UINT_PTR)(WORD)item.id, instance, nullptr);
        if (!ctl) {
            vaelmor::ui::print(vaelmor::format("\n无法创建对话框 %s：控件 %d 的窗口类 “%s” 不存在。",
                                               res.key.toString().c_str(), item.id, item.className.c_str()));
            // DS_NOFAILCREATE accepts a dialog with the failed control left out; without it one
            // failure takes down the whole dialog.
            if (!(style & DS_NOFAILCREATE)) {
                DestroyWindow(dlg);
                return nullptr;
            }
            continue;
        }
        if (d.font) send(ctl, WM_SETFONT, (WPARAM)d.font, FALSE);
        if (equalNoCase(item.className, "Button") && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            d.defId = (UINT)(WORD)item.id;
    }
    // Creating the controls can run handlers that destroy the dialog.
    if (!find(dlg)) return nullptr;
    std::vector<HWND> controls;
    collectControls(dlg, controls);
    HWND first = nullptr;
    // The first tab stop that is visible and enabled is offered to WM_INITDIALOG as the focus
    // candidate; it may be null.
    for (HWND c : controls) {
        Window* cw = find(c);
        if (cw && (cw->style & WS_TABSTOP) && canTakeFocus(*cw)) {
            first = c;
            break;
        }
    }
    if (send(dlg, WM_INITDIALOG, (WPARAM)first, initParam) && IsWindow(dlg)) {
        // The control may be gone, or the procedure may have moved the focus.
        HWND f = GetNextDlgTabItem(dlg, nullptr, FALSE);
        if (f) dialogSetFocus(dlg, f);
    }
    if (!IsWindow(dlg)) return nullptr;
    // The template's own style is consulted, as WS_VISIBLE was stripped from the local copy. A
    // dialog that its procedure has already shown is not shown twice.
    if ((res.style & WS_VISIBLE) && !(find(dlg)->style & WS_VISIBLE)) ShowWindow(dlg, SW_SHOWNORMAL);
    return IsWindow(dlg) ? dlg : nullptr;
}

// The dialog class: everything is the dialog manager's default.
LRESULT CALLBACK DialogClassWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcA(hwnd, msg, wParam, lParam);
}

// Alternates between pumping messages and letting the UI driver perform its next action until the
// dialog is ended or destroyed. The window is left for the caller to destroy. A dialog destroyed
// without EndDialog gives -1.
INT_PTR runModalLoop(HWND dialog, UINT noInputCommand) {
    if (Window* w = find(dialog)) stateOf(*w).modal = true;
    if (IsWindow(dialog) && !IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
    for (;;) {
        pumpOnce();
        Window* w = find(dialog);
        // Looked up on each round because the messages just pumped may have destroyed the window.
        if (!w || stateOf(*w).ended) break;
        if (vaelmor::ui::runNextAction(dialog)) continue;
        // Nobody is left to act: the dialog ends as a person would end it,
        // and for good when its handlers keep it open.
        char title[256] = "";
        GetWindowTextA(dialog, title, sizeof title);
        // Strict mode reports a message box nobody answered as a failure instead of noting which
        // button closes it.
        if (w->dialog && w->dialog->messageBox && vaelmor::ui::strictMessageBoxes()) {
            vaelmor::ui::reportFailure(std::string("[严格模式：消息框“") + title + "”没有脚本回答，运行失败]");
        } else {
            // A message box names the button it takes, as the answer is
            // taken without anyone's word.
            std::string how = noInputCommand == IDCANCEL ? "取消" : "默认按钮";
            if (w->dialog && w->dialog->messageBox)
                for (const MessageBoxButton& b : messageBoxButtons(dialog))
                    if (b.id == (int)noInputCommand) how = "默认按钮“" + stripMnemonic(b.text) + "”";
            vaelmor::ui::print(std::string("\n[“") + title + "”没有后续操作，按" + how + "关闭]");
        }
        // The command goes through the dialog's own handler first, as a click would, so its code
        // runs and can choose its own result. Only if the dialog is still open after another pump
        // is it ended with the command id, for example IDCANCEL.
        send(dialog, WM_COMMAND, MAKEWPARAM(noInputCommand, BN_CLICKED), (LPARAM)GetDlgItem(dialog, (int)noInputCommand));
        pumpOnce();
        if ((w = find(dialog)) != nullptr && !stateOf(*w).ended) EndDialog(dialog, (INT_PTR)noInputCommand);
        break;
    }
    auto& ended = endedResults();
    auto it = ended.find(dialog);
    INT_PTR result = -1;
    if (it != ended.end()) {
        result = it->second;
        // The entry is removed so that a later dialog given the same handle value cannot pick up
        // this result.
        ended.erase(it);
    }
    return result;
}

}  // namespace vaelmor::user

using namespace vaelmor::user;

extern "C" {

// Offers each message to the dialog procedure first and runs the default only when that returns
// zero. The return value of a handled message is normally msgResult, not what the procedure
// returned.
LRESULT WINAPI DefDlgProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    DialogState& d = stateOf(*w);
    // The procedure has to be in place this early, because messages sent while CreateWindowExA is
    // still running must already reach it.
    if (msg == WM_NCCREATE && pending) {
        d.dlgProc = pending->dlgProc;
        d.baseUnits = pending->baseUnits;
        d.modal = pending->modal;
        if (pending->resource) {
            d.templateId = pending->resource->key.id;
            d.templateName = pending->resource->key.name;
            d.fontFace = pending->resource->fontFace;
            d.fontPoints = pending->resource->fontPoints;
        }
    }
    if (d.dlgProc) {
        // Cleared before each call, so that a procedure which sets no result yields 0 and not the
        // value left by an earlier message.
        d.msgResult = 0;
        INT_PTR handled = d.dlgProc(hwnd, msg, wParam, lParam);
        // The procedure may have destroyed the window, and the dialog state with it; nothing below
        // may touch the state then.
        if (!(w = find(hwnd))) return handled;
        if (handled) {
            // For these messages the procedure's return value is itself the answer, such as the
            // brush for WM_CTLCOLORSTATIC, so it is passed on unchanged.
            switch (msg) {
            case WM_CTLCOLORMSGBOX:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSCROLLBAR:
            case WM_CTLCOLORSTATIC:
            case WM_COMPAREITEM:
            case WM_VKEYTOITEM:
            case WM_CHARTOITEM:
            case WM_QUERYDRAGICON:
            case WM_INITDIALOG: return handled;
            default: return w->dialog ? w->dialog->msgResult : 0;
            }
        }
    }
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_ERASEBKGND:
        // A dialog is drawn on the button face colour.
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SHOWWINDOW:
        // Remembers the focused control while the dialog is being hidden, for WM_ACTIVATE and
        // WM_SETFOCUS to restore.
        if (!wParam && (IsChild(hwnd, GetFocus()))) d.savedFocus = GetFocus();
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (IsChild(hwnd, GetFocus())) d.savedFocus = GetFocus();
        } else if (!IsChild(hwnd, GetFocus())) {
            // The saved handle may be out of date, so it must still be an enabled, visible child;
            // otherwise the first tab stop gets the focus. Focus already inside the dialog is left
            // alone.
            HWND f = (d.savedFocus && IsChild(hwnd, d.savedFocus) && IsWindowEnabled(d.savedFocus) &&
                      IsWindowVisible(d.savedFocus))
                         ? d.savedFocus
                         : GetNextDlgTabItem(hwnd, nullptr, FALSE);
            if (f) SetFocus(f);
            else SetFocus(hwnd);
        }
        return 0;
    // The dialog hands focus on to a control. With no candidate it keeps the focus itself, which
    // also stops the SetFocus(hwnd) made on activation from going round in circles.
    case WM_SETFOCUS: {
        HWND f = (d.savedFocus && IsChild(hwnd, d.savedFocus) && IsWindowEnabled(d.savedFocus))
                     ? d.savedFocus
                     : GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (f) SetFocus(f);
        return 0;
    }
    case DM_SETDEFID: {
        UINT old = d.defId;
        d.defId = (UINT)wParam;
        d.hasDefId = true;
        // The old button is demoted before the new one is promoted, so setting the same id again
        // still ends with the default style. Other controls are skipped, since BM_SETSTYLE would
        // turn a check box into a push button.
        if (HWND b = GetDlgItem(hwnd, (int)old); b && isPushButton(b)) send(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (HWND b = GetDlgItem(hwnd, (int)d.defId); b && isPushButton(b)) send(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case DM_GETDEFID:
        if (d.ended || !d.hasDefId) return 0;
        return MAKELONG((WORD)d.defId, DC_HASDEFID);
    case DM_REPOSITION: return 0;
    case WM_NEXTDLGCTL: {
        HWND target;
        // With lParam set, wParam is the handle of the control to focus; without it, wParam is a
        // direction and nonzero means backwards. Targets outside the dialog are ignored.
        if (lParam) target = (HWND)wParam;
        else target = GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
        if (target && (target == hwnd || IsChild(hwnd, target))) dialogSetFocus(hwnd, target);
        return 0;
    }
    case WM_GETFONT: return (LRESULT)d.font;
    // Only stored here; the controls got their font when they were created and are not told of a
    // change.
    case WM_SETFONT: d.font = (HFONT)wParam; return 0;
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        // A disabled Cancel button blocks closing with a beep. A dialog with no Cancel button
        // still gets the IDCANCEL command, and its handler decides whether the dialog ends.
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)cancel);
        return 0;
    }
    case WM_NCDESTROY: {
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        return r;
    }
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT WINAPI DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefDlgProcA(hwnd, msg, wParam, lParam); }

// TRUE means the message is finished with, including when it was simply dispatched below, so the
// caller must not dispatch it again. FALSE is for messages that belong to other windows.
BOOL WINAPI IsDialogMessageA(HWND dlg, LPMSG msg) {
    if (!dlg || !msg || !IsWindow(dlg)) return FALSE;
    if (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd)) return FALSE;
    HWND from = msg->hwnd;
    switch (msg->message) {
    case WM_KEYDOWN: {
        UINT code = (UINT)send(from, WM_GETDLGCODE, msg->wParam, (LPARAM)msg);
        // A control that wants the message itself gets it through the normal dispatch at the end,
        // past all the keyboard handling.
        if (code & DLGC_WANTMESSAGE) break;
        switch (msg->wParam) {
        case VK_TAB:
            if (!(code & DLGC_WANTTAB)) {
                // GetKeyState is negative while Shift is down, which makes wParam 1 and moves
                // backwards.
                send(dlg, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0, 0);
                return TRUE;
            }
            break;
        case VK_RIGHT:
        case VK_DOWN:
        case VK_LEFT:
        case VK_UP:
            if (!(code & DLGC_WANTARROWS)) {
                bool previous = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                HWND next = GetNextDlgGroupItem(dlg, GetFocus(), previous);
                // In a group of one, the next item is the focused control itself; nothing moves,
                // but the key is still consumed.
                if (next && next != GetFocus()) {
                    UINT nextCode = (UINT)send(next, WM_GETDLGCODE, 0, 0);
                    send(dlg, WM_NEXTDLGCTL, (WPARAM)next, TRUE);
                    // Moving onto a radio button of the group checks it.
                    if ((nextCode & DLGC_RADIOBUTTON) && send(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
                        send(next, BM_CLICK, 0, 0);
                }
                return TRUE;
            }
            break;
        case VK_CANCEL:
        case VK_ESCAPE:
            send(dlg, WM_COMMAND, IDCANCEL, (LPARAM)GetDlgItem(dlg, IDCANCEL));
            return TRUE;
        case VK_EXECUTE:
        case VK_RETURN: {
            HWND focus = GetFocus();
            // A focused push button takes Enter ahead of the dialog's default button.
            if (focus && IsChild(dlg, focus) && isPushButton(focus) && IsWindowEnabled(focus)) {
                Window* fw = find(focus);
                send(dlg, WM_COMMAND, MAKEWPARAM((WORD)fw->id, BN_CLICKED), (LPARAM)focus);
                return TRUE;
            }
            DWORD dw = (DWORD)send(dlg, DM_GETDEFID, 0, 0);
            if (HIWORD(dw) == DC_HASDEFID) {
                HWND def = GetDlgItem(dlg, LOWORD(dw));
                // A disabled default button swallows Enter without a command, while an id that has
                // no control still sends its command.
                if (!def || IsWindowEnabled(def))
                    send(dlg, WM_COMMAND, MAKEWPARAM(LOWORD(dw), BN_CLICKED), (LPARAM)def);
            } else {
                send(dlg, WM_COMMAND, IDOK, (LPARAM)GetDlgItem(dlg, IDOK));
            }
            return TRUE;
        }
        default: break;
        }
        break;
    }
    case WM_CHAR: {
        UINT code = (UINT)send(from, WM_GETDLGCODE, msg->wParam, (LPARAM)msg);
        if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) break;
        if (msg->wParam == '\t' && (code & DLGC_WANTTAB)) break;
        // Characters a control does not take (a key's character on a
        // button) are dropped, as the dialog manager drops them.
        if (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 0x1B) return TRUE;
        break;
    }
    default: break;
    }
    // Consumed keys have returned before this point, so TranslateMessage makes no WM_CHAR from a
    // Tab or Enter the dialog used.
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

BOOL WINAPI IsDialogMessage(HWND dlg, LPMSG msg) { return IsDialogMessageA(dlg, msg); }

// Does not destroy the dialog: it marks it ended, records the result, hides it and passes
// activation on. The modal loop sees the mark, and DialogBoxParamA then destroys the window.
BOOL WINAPI EndDialog(HWND dlg, INT_PTR result) {
    Window* w = find(dlg);
    if (!w) return FALSE;
    DialogState& d = stateOf(*w);
    d.ended = true;
    d.result = result;
    endedResults()[dlg] = result;
    if (w->style & WS_VISIBLE)
        SetWindowPos(dlg, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    if ((w = find(dlg)) != nullptr && input().active == dlg) {
        HWND owner = w->owner;
        // For a dialog run by DialogBoxParamA the owner is usually still disabled here, so no
        // window is made active; that function enables and activates the owner afterwards.
        if (owner && IsWindowEnabled(owner)) SetActiveWindow(owner);
        else setActive(nullptr);
    }
    // An empty message gives a waiting message loop something to wake up for, so that it notices
    // the ended mark.
    PostMessageA(dlg, WM_NULL, 0, 0);
    return TRUE;
}

namespace {

// Searches one module only, the main one when instance is null. foundIn is written only on
// success, and the resource still belongs to the module's table.
const vaelmor::afx::DialogResource* dialogOf(HINSTANCE instance, LPCSTR name, HINSTANCE* foundIn) {
    vaelmor::afx::ResourceKey key(name);
    HINSTANCE module = instance ? instance : GetModuleHandleA(nullptr);
    if (const vaelmor::afx::ResourceTable* t = vaelmor::afx::moduleResources(module))
        if (const vaelmor::afx::DialogResource* d = t->findDialog(key)) {
            if (foundIn) *foundIn = module;
            return d;
        }
    return nullptr;
}

}  // namespace

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    HINSTANCE module = nullptr;
    const vaelmor::afx::DialogResource* res = dialogOf(instance, name, &module);
    if (!res) {
        vaelmor::ui::print("\n找不到对话框资源 " + vaelmor::afx::ResourceKey(name).toString() + "。");
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The module goes along with the resource so that the dialog's menu is loaded from the same
    // place.
    return createDialogWindow(module, *res, parent, proc, param, false, nullptr);
}

HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    return CreateDialogParamA(instance, name, parent, proc, param);
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    HINSTANCE module = nullptr;
    const vaelmor::afx::DialogResource* res = dialogOf(instance, name, &module);
    if (!res) {
        vaelmor::ui::print("\n找不到对话框资源 " + vaelmor::afx::ResourceKey(name).toString() + "。");
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return -1;
    }
    // The root window is disabled rather than the given parent, which may be a child control.
    HWND owner = parent ? rootOf(parent) : nullptr;
    // Remembers whether the owner was enabled before, so that an owner disabled by someone else
    // stays disabled afterwards.
    bool disabled = owner && IsWindowEnabled(owner);
    if (disabled) EnableWindow(owner, FALSE);
    HWND dlg = createDialogWindow(module, *res, owner, proc, param, true, nullptr);
    INT_PTR result = -1;
    if (dlg) {
        result = runModalLoop(dlg, IDCANCEL);
        if (IsWindow(dlg)) DestroyWindow(dlg);
    }
    // The owner may have been destroyed while the dialog ran.
    if (disabled && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    return result;
}

INT_PTR WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    return DialogBoxParamA(instance, name, parent, proc, param);
}

// Converts dialog units to pixels in place. With 6 by 12 base units, a point at 4, 8 becomes 6,
// 12.
BOOL WINAPI MapDialogRect(HWND dlg, LPRECT r) {
    Window* w = find(dlg);
    if (!w || !r) return FALSE;
    SIZE bu = w->dialog ? w->dialog->baseUnits : SIZE{6, 12};
    r->left = vaelmor::atl::mulDiv(r->left, bu.cx, 4);
    r->right = vaelmor::atl::mulDiv(r->right, bu.cx, 4);
    r->top = vaelmor::atl::mulDiv(r->top, bu.cy, 8);
    r->bottom = vaelmor::atl::mulDiv(r->bottom, bu.cy, 8);
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits(void) { return MAKELONG(6, 12); }

// Searches direct children only, so controls inside a nested control parent are not found. The
// first match wins when ids repeat.
HWND WINAPI GetDlgItem(HWND dlg, int id) {
    Window* w = find(dlg);
    if (!w) return nullptr;
    for (HWND k : w->children) {
        Window* c = find(k);
        if (c && (WORD)c->id == (WORD)id) return k;
    }
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* w = find(hwnd);
    return w && w->isChild() ? (int)w->id : 0;
}

// Returns 0 for a missing item, which cannot be told apart from a control that answers 0.
LRESULT WINAPI SendDlgItemMessageA(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dlg, id);
    return item ? send(item, msg, wParam, lParam) : 0;
}

LRESULT WINAPI SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessageA(dlg, id, msg, wParam, lParam);
}

BOOL WINAPI SetDlgItemTextA(HWND dlg, int id, LPCSTR text) {
    HWND item = GetDlgItem(dlg, id);
    return item ? SetWindowTextA(item, text) : FALSE;
}

BOOL WINAPI SetDlgItemText(HWND dlg, int id, LPCSTR text) { return SetDlgItemTextA(dlg, id, text); }

UINT WINAPI GetDlgItemTextA(HWND dlg, int id, LPSTR buffer, int size) {
    HWND item = GetDlgItem(dlg, id);
    if (!item) {
        // A missing item leaves an empty string, so the caller does not read an uninitialised
        // buffer.
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return (UINT)GetWindowTextA(item, buffer, size);
}

UINT WINAPI GetDlgItemText(HWND dlg, int id, LPSTR buffer, int size) { return GetDlgItemTextA(dlg, id, buffer, size); }

BOOL WINAPI SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
    // The same bits print differently: 0xFFFFFFFF is "-1" when signed and "4294967295" when not.
    std::string text = isSigned ? std::to_string((int)value) : std::to_string(value);
    return SetDlgItemTextA(dlg, id, text.c_str());
}

// Spaces around the number are allowed, anything else after it is not: " 42 " gives 42, "12a"
// gives 0. Failure also returns 0, so only translated tells it from a real zero.
UINT WINAPI GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    char buffer[64];
    HWND item = GetDlgItem(dlg, id);
    if (!item) return 0;
    // Text that would not fit with its terminator is refused, as a cut-off number could pass for a
    // valid one.
    if (GetWindowTextLengthA(item) >= (int)sizeof buffer) return 0;
    GetWindowTextA(item, buffer, sizeof buffer);
    const char* p = buffer;
    while (*p == ' ') ++p;
    if (!*p || (!isSigned && *p == '-')) return 0;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 10);
    if (end == p) return 0;
    while (*end == ' ') ++end;
    if (*end || errno == ERANGE) return 0;
    // Parsing in 64 bits lets values just outside 32 bits be seen and refused: "4294967296" fails
    // instead of wrapping to 0.
    if (isSigned ? (v < INT32_MIN || v > INT32_MAX) : (v < 0 || v > (long long)UINT32_MAX)) return 0;
    if (translated) *translated = TRUE;
    return (UINT)v;
}

BOOL WINAPI CheckDlgButton(HWND dlg, int id, UINT check) {
    HWND item = GetDlgItem(dlg, id);
    if (!item) return FALSE;
    send(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dlg, int id) {
    HWND item = GetDlgItem(dlg, id);
    return item ? (UINT)send(item, BM_GETCHECK, 0, 0) : 0;
}

BOOL WINAPI CheckRadioButton(HWND dlg, int first, int last, int checkId) {
    Window* w = find(dlg);
    if (!w) return FALSE;
    // Iterates over a copy, because BM_SETCHECK may run handlers that change the list of children.
    // A checkId outside the range clears the whole range.
    for (HWND k : std::vector<HWND>(w->children)) {
        Window* c = find(k);
        if (!c) continue;
        int id = (int)(WORD)c->id;
        if (id >= first && id <= last) send(k, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

// Walks the flattened tab order once around from ctl. When no control qualifies it returns ctl,
// which may be null.
HWND WINAPI GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
    std::vector<HWND> controls;
    collectControls(dlg, controls);
    if (controls.empty()) return nullptr;
    auto eligible = [](HWND h) {
        Window* c = find(h);
        return c && (c->style & WS_TABSTOP) && canTakeFocus(*c);
    };
    int n = (int)controls.size();
    int start = -1;
    if (ctl)
        for (int i = 0; i < n; ++i)
            if (controls[i] == ctl || IsChild(controls[i], ctl)) start = i;
    for (int step = 1; step <= n; ++step) {
        // Without a start the walk begins at the first control, or at the last when going
        // backwards. Adding n keeps the index positive: from 0 backwards among 3, (-1 % 3 + 3) % 3
        // = 2.
        int i = start < 0 ? (previous ? n - step : step - 1) : ((start + (previous ? -step : step)) % n + n) % n;
        if (eligible(controls[i])) return controls[i];
    }
    return ctl;
}

HWND WINAPI GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
    std::vector<HWND> controls;
    collectControls(dlg, controls);
    int n = (int)controls.size();
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (controls[i] == ctl) at = i;
    // A control that is not in the list itself, such as a window inside a composite control, has
    // no group here, so the first or last tab stop is used.
    if (at < 0) return GetNextDlgTabItem(dlg, nullptr, previous);
    // The group runs from the control with WS_GROUP at or before it to the
    // control before the next WS_GROUP.
    int begin = at;
    while (begin > 0 && !(find(controls[begin])->style & WS_GROUP)) --begin;
    int end = at + 1;
    while (end < n && !(find(controls[end])->style & WS_GROUP)) ++end;
    int size = end - begin;
    for (int step = 1; step < size; ++step) {
        // Wraps within the group: for indexes 2 to 4, going forward from 4 gives offset (2 + 1) %
        // 3 = 0, which is index 2. WS_TABSTOP is not required, so arrows reach radio buttons that
        // Tab skips.
        int i = begin + (((at - begin) + (previous ? -step : step)) % size + size) % size;
        Window* c = find(controls[i]);
        if (c && canTakeFocus(*c)) return controls[i];
    }
    return ctl;
}

}  // extern "C"
