// Message boxes: a small modal dialog with the text, the icon and the
// buttons of the type, laid out as Windows lays them out. Its caption, text,
// icon and buttons go to the console when it opens; the UI driver answers
// it ("msgbox yes", or a click on a button), else its default button ends
// it, so that a box never waits for a person who is not there; with strict
// message boxes an unanswered box fails the run and ends with its most
// cautious button instead. Help
// requests (WinHelp, HTML Help) print the topic they would open.
#include <algorithm>

#include "htmlhelp.h"
#include "user_internal.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/afx/uidriver.h"

namespace vaelmor::user {

namespace {

// The id of the static that shows the text, as Windows' message box has it.
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 20;

struct Button {
    int id;
    const char* text;
};

std::vector<Button> buttonsOf(UINT type) {
    std::vector<Button> b;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: b = {{IDOK, "确定"}, {IDCANCEL, "取消"}}; break;
    case MB_ABORTRETRYIGNORE: b = {{IDABORT, "中止(&A)"}, {IDRETRY, "重试(&R)"}, {IDIGNORE, "忽略(&I)"}}; break;
    case MB_YESNOCANCEL: b = {{IDYES, "是(&Y)"}, {IDNO, "否(&N)"}, {IDCANCEL, "取消"}}; break;
    case MB_YESNO: b = {{IDYES, "是(&Y)"}, {IDNO, "否(&N)"}}; break;
    case MB_RETRYCANCEL: b = {{IDRETRY, "重试(&R)"}, {IDCANCEL, "取消"}}; break;
    case MB_CANCELTRYCONTINUE: b = {{IDCANCEL, "取消"}, {IDTRYAGAIN, "重试(&T)"}, {IDCONTINUE, "继续(&C)"}}; break;
    default: b = {{IDOK, "确定"}}; break;
    }
    if (type & MB_HELP) b.push_back({IDHELP, "帮助"});
    return b;
}

const char* iconName(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return "错误";
    case MB_ICONQUESTION: return "询问";
    case MB_ICONEXCLAMATION: return "警告";
    case MB_ICONASTERISK: return "信息";
    default: return nullptr;
    }
}

LPCSTR systemIconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

// The state the box's procedure reads.
struct BoxParams {
    UINT type;
    HWND owner;
    std::vector<Button> buttons;
};

bool hasButton(const BoxParams& p, int id) {
    for (const Button& b : p.buttons)
        if (b.id == id) return true;
    return false;
}

INT_PTR CALLBACK boxProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* p = (BoxParams*)GetPropA(dlg, "vaelmor.msgbox");
    switch (msg) {
    case WM_INITDIALOG: {
        SetPropA(dlg, "vaelmor.msgbox", (HANDLE)lParam);
        p = (BoxParams*)lParam;
        if (LPCSTR icon = systemIconOf(p->type)) SendDlgItemMessageA(dlg, kIconId, STM_SETICON, (WPARAM)LoadIconA(nullptr, icon), 0);
        int def = (int)((p->type & MB_DEFMASK) >> 8);
        if (def >= (int)p->buttons.size()) def = 0;
        HWND b = GetDlgItem(dlg, p->buttons[(size_t)def].id);
        SetFocus(b);
        return FALSE;
    }
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (!p) return FALSE;
        if (id == IDHELP) {
            if (p->owner) {
                HELPINFO hi{};
                hi.cbSize = sizeof hi;
                hi.iContextType = HELPINFO_WINDOW;
                hi.hItemHandle = dlg;
                SendMessageA(p->owner, WM_HELP, 0, (LPARAM)&hi);
            }
            return TRUE;
        }
        // Escape and the close box end a box that has a Cancel button, and
        // one that has only OK; the others wait for an answer.
        if (id == IDCANCEL && !hasButton(*p, IDCANCEL)) {
            if ((p->type & MB_TYPEMASK) == MB_OK) EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (hasButton(*p, id)) EndDialog(dlg, id);
        return TRUE;
    }
    case WM_NCDESTROY: RemovePropA(dlg, "vaelmor.msgbox"); return FALSE;
    default: return FALSE;
    }
}

int textWidthInBytes(const std::string& line) { return (int)line.size(); }

// The answer that lets nothing go on as if agreed to: Cancel, No, Abort,
// else the only or default button.
int mostCautious(const std::vector<Button>& buttons, int fallback) {
    for (int id : {IDCANCEL, IDNO, IDABORT})
        for (const Button& b : buttons)
            if (b.id == id) return id;
    return fallback;
}

}  // namespace

std::vector<MessageBoxButton> messageBoxButtons(HWND box) {
    Window* w = find(box);
    auto* p = w && w->dialog && w->dialog->messageBox ? (BoxParams*)GetPropA(box, "vaelmor.msgbox") : nullptr;
    if (!p) return {};
    int def = (int)((p->type & MB_DEFMASK) >> 8);
    if (def >= (int)p->buttons.size()) def = 0;
    std::vector<MessageBoxButton> out;
    for (size_t i = 0; i < p->buttons.size(); ++i)
        out.push_back({p->buttons[i].id, p->buttons[i].text, (int)i == def});
    return out;
}

}  // namespace vaelmor::user

using namespace vaelmor::user;

extern "C" {

int WINAPI MessageBoxA(HWND hwnd, LPCSTR text, LPCSTR caption, UINT type) {
    std::string body = text ? text : "";
    std::string title = caption ? caption : "错误";
    BoxParams params{type, nullptr, buttonsOf(type)};

    // Lines of the text, measured in the font's base units: a byte is 4
    // dialog units wide, a line 8 high.
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        size_t nl = body.find('\n', start);
        std::string line = body.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, textWidthInBytes(l));
    bool icon = systemIconOf(type) != nullptr;
    short textX = icon ? 41 : 10;
    short textW = (short)std::min(std::max(widest * 4 + 4, 40), 520);
    short textH = (short)(8 * (int)lines.size());
    short top = icon ? (short)std::max(10, 10 + (21 - textH) / 2) : 10;
    short bodyBottom = (short)std::max(top + textH, icon ? 31 : 0);
    short buttonsW = (short)(params.buttons.size() * 50 + (params.buttons.size() - 1) * 6);
    short cx = (short)std::max<int>(textX + textW + 10, buttonsW + 20);
    short by = (short)(bodyBottom + 10);
    short cy = (short)(by + 14 + 8);

    using namespace vaelmor::rc;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    vaelmor::afx::DialogResource res = DIALOG(0, title, 0, 0, cx, cy, style);
    if (icon) res.add(ICON("", kIconId, 10, 10, 21, 20));
    res.add(LTEXT(body, kTextId, textX, top, textW, textH, SS_NOPREFIX));
    short bx = (short)((cx - buttonsW) / 2);
    int def = (int)((type & MB_DEFMASK) >> 8);
    if (def >= (int)params.buttons.size()) def = 0;
    for (size_t i = 0; i < params.buttons.size(); ++i) {
        const Button& b = params.buttons[i];
        res.add((int)i == def ? DEFPUSHBUTTON(b.text, b.id, bx, by, 50, 14) : PUSHBUTTON(b.text, b.id, bx, by, 50, 14));
        bx = (short)(bx + 56);
    }

    std::string shown = std::string("\n[") + title + "] " + body;
    std::string choices = "\n  ";
    if (const char* name = iconName(type)) choices += std::string("(") + name + ") ";
    for (size_t i = 0; i < params.buttons.size(); ++i) {
        if (i) choices += " ";
        choices += '[';
        choices += stripMnemonic(params.buttons[i].text);
        choices += (int)i == def ? "*]" : "]";
    }
    vaelmor::ui::print(shown + choices);

    HWND owner = hwnd ? rootOf(hwnd) : nullptr;
    params.owner = owner;
    bool disabled = owner && IsWindowEnabled(owner);
    if (disabled) EnableWindow(owner, FALSE);
    HWND box = createDialogWindow(nullptr, res, owner, boxProc, (LPARAM)&params, true, nullptr);
    int result = IDCANCEL;
    if (box) {
        if (Window* w = find(box)) w->dialog->messageBox = true;
        int unanswered = params.buttons[(size_t)def].id;
        if (vaelmor::ui::strictMessageBoxes()) unanswered = mostCautious(params.buttons, unanswered);
        result = (int)runModalLoop(box, (UINT)unanswered);
        if (IsWindow(box)) DestroyWindow(box);
    }
    if (disabled && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    std::string answer = "?";
    for (const Button& b : params.buttons)
        if (b.id == result) answer = stripMnemonic(b.text);
    vaelmor::ui::print("\n  → " + answer);
    return result;
}

int WINAPI MessageBox(HWND hwnd, LPCSTR text, LPCSTR caption, UINT type) { return MessageBoxA(hwnd, text, caption, type); }

BOOL WINAPI WinHelpA(HWND, LPCSTR file, UINT command, ULONG_PTR data) {
    if (command == HELP_QUIT) return TRUE;
    std::string topic = file ? file : "";
    vaelmor::ui::print("\n[帮助] " + topic + (command == HELP_CONTEXT ? " #" + std::to_string((unsigned long long)data) : std::string()));
    return TRUE;
}

BOOL WINAPI WinHelp(HWND hwnd, LPCSTR file, UINT command, ULONG_PTR data) { return WinHelpA(hwnd, file, command, data); }

HWND WINAPI HtmlHelpA(HWND, LPCSTR file, UINT command, DWORD_PTR data) {
    if (command == HH_CLOSE_ALL) return nullptr;
    std::string topic = file ? file : "";
    if (command == HH_DISPLAY_TOPIC && data) {
        // The topic inside the file, given with or without its "::/".
        std::string inside = (const char*)data;
        if (inside.compare(0, 2, "::") != 0) inside = (inside.compare(0, 1, "/") == 0 ? "::" : "::/") + inside;
        topic += inside;
    } else if (command == HH_HELP_CONTEXT) topic += " #" + std::to_string((unsigned long long)data);
    vaelmor::ui::print("\n[帮助] " + topic);
    return GetDesktopWindow();
}

HWND WINAPI HtmlHelp(HWND hwnd, LPCSTR file, UINT command, DWORD_PTR data) { return HtmlHelpA(hwnd, file, command, data); }

}  // extern "C"
