// The driver's action lines: each verb reads its words (a control, an item,
// a text; a word with blanks in double quotes) and does the action on the
// target window, the one chosen with "window" or else the active one.
#include <cstdlib>
#include <map>

#include "../controls/controls_internal.h"
#include "../user/menus.h"
#include "../user/user_internal.h"
#include "driver_internal.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/format.h"
#include "vaelmor/paths.h"

namespace vaelmor::ui {

namespace {

// Writes its own error on failure, so a caller returns false at once and doesn't pass the result
// through done(), which would replace the text with lastError().
bool needWindow(HWND& window, std::string& error) {
    window = targetWindow();
    if (!window) {
        error = "没有可操作的窗口。";
        return false;
    }
    return true;
}

// Splits the control's name off the arguments and leaves what follows in rest for the verb to
// read. A missing window is reported before a missing name, and control may be used only when this
// returns true.
bool needControl(const std::string& arguments, HWND& control, std::string& rest, std::string& error) {
    HWND window;
    if (!needWindow(window, error)) return false;
    std::string name = actionWord(arguments, rest);
    if (name.empty()) {
        error = "缺少控件。";
        return false;
    }
    control = findControl(window, name);
    if (!control) {
        char title[256] = "";
        GetWindowTextA(window, title, sizeof title);
        error = "窗口 “" + std::string(title) + "” 中没有控件 " + name + "。";
        return false;
    }
    return true;
}

// A toolbar button is no window: when the window has no control of the
// name, a button of a toolbar of its own with that id or tip stands for
// it. Its command id, with the toolbar; 0 when there is none.
int toolbarButtonNamed(const std::string& arguments, HWND& toolbar) {
    // A real control of that name wins, because any hit in findControl gives 0 here. No error is
    // written: on 0 the callers go on to needControl, which finds the control or reports why not.
    // The toolbar handle counts only when the result is not 0.
    HWND window = targetWindow();
    std::string rest;
    const std::string name = actionWord(arguments, rest);
    if (!window || name.empty() || findControl(window, name)) return 0;
    int id = 0;
    return user::findToolbarButton(window, name, toolbar, id) ? id : 0;
}

// Ends an action call whose failure reason is kept in lastError(). On success error stays as it
// was.
bool done(bool ok, std::string& error) {
    if (!ok) error = lastError();
    return ok;
}

struct KeyName {
    const char* name;
    int vk;
};

// The names must be in lower case, since parseKey compares them with a lower-cased copy of the
// input.
const KeyName keyNames[] = {
    {"enter", VK_RETURN},  {"return", VK_RETURN}, {"esc", VK_ESCAPE},    {"escape", VK_ESCAPE},
    {"tab", VK_TAB},       {"space", VK_SPACE},   {"backspace", VK_BACK}, {"delete", VK_DELETE},
    {"del", VK_DELETE},    {"insert", VK_INSERT}, {"up", VK_UP},          {"down", VK_DOWN},
    {"left", VK_LEFT},     {"right", VK_RIGHT},   {"home", VK_HOME},      {"end", VK_END},
    {"pageup", VK_PRIOR},  {"pagedown", VK_NEXT},
};

// Strips one modifier prefix per round until a plain key is left. "Ctrl+Shift+F5" sets ctrl, then
// shift, and "F5" gives VK_F1 + 4. The prefixes may come in any order and case. The flags are only
// ever set to true, so the caller must start them at false; on failure vk is untouched, but flags
// may already be set.
bool parseKey(std::string name, int& vk, bool& shift, bool& ctrl, bool& alt) {
    for (;;) {
        std::string low = name;
        for (char& c : low)
            if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        if (low.rfind("shift+", 0) == 0) {
            shift = true;
            name = name.substr(6);
        } else if (low.rfind("ctrl+", 0) == 0) {
            ctrl = true;
            name = name.substr(5);
        } else if (low.rfind("alt+", 0) == 0) {
            alt = true;
            name = name.substr(4);
        } else {
            for (const auto& k : keyNames)
                if (low == k.name) {
                    vk = k.vk;
                    return true;
                }
            // At least one digit must follow the f, so a plain "f" falls through to the letter
            // case below. "f12" is the last one accepted; "f13" ends as an unknown key.
            if (low.size() >= 2 && low[0] == 'f' && low.find_first_not_of("0123456789", 1) == std::string::npos) {
                int n = std::stoi(low.substr(1));
                if (n >= 1 && n <= 12) {
                    vk = VK_F1 + n - 1;
                    return true;
                }
            }
            if (low.size() == 1 && ((low[0] >= 'a' && low[0] <= 'z') || (low[0] >= '0' && low[0] <= '9'))) {
                // The virtual key code of a letter is its upper-case ASCII code, that of a digit
                // its own character. Digits sort below 'a' in ASCII, so one comparison tells the
                // two apart.
                vk = low[0] >= 'a' ? low[0] - 'a' + 'A' : low[0];
                return true;
            }
            return false;
        }
    }
}

// Reads a key and, after it, an optional control name. Without a control the key goes to the
// target window itself; with one, the control gets the focus first and then the key.
bool keyAction(const std::string& arguments, std::string& error) {
    std::string rest;
    std::string key = actionWord(arguments, rest);
    int vk = 0;
    bool shift = false, ctrl = false, alt = false;
    if (!parseKey(key, vk, shift, ctrl, alt)) {
        error = "不认识的按键 “" + key + "”。";
        return false;
    }
    HWND window;
    if (!needWindow(window, error)) return false;
    if (!rest.empty()) {
        HWND control = findControl(window, actionWord(rest, rest));
        if (!control) {
            error = "窗口中没有这个控件。";
            return false;
        }
        // canReach fills error itself, so its refusal is returned without done().
        if (!canReach(control, error)) return false;
        HWND root = user::rootOf(control);
        user::Window* r = user::find(root);
        // In a dialog the focus moves by WM_NEXTDLGCTL, which also keeps the default button's look
        // in step; a bare SetFocus would not. TRUE says that wParam is a control's handle and not
        // a direction.
        if (r && r->dialog) SendMessageA(root, WM_NEXTDLGCTL, (WPARAM)control, TRUE);
        else SetFocus(control);
        window = control;
    }
    // The modifiers are held down in the shared input state only while pressKey runs. They are
    // cleared before the result is looked at, so a failed key press doesn't leave shift, ctrl or
    // alt down for the next action. All three end up false, whatever they were before.
    auto& keys = user::input().keysDown;
    keys[VK_SHIFT] = shift;
    keys[VK_CONTROL] = ctrl;
    keys[VK_MENU] = alt;
    bool ok = pressKey(window, vk);
    keys[VK_SHIFT] = keys[VK_CONTROL] = keys[VK_MENU] = false;
    return done(ok, error);
}

}  // namespace

// Only A to Z is folded to lower case before the lookup, so "OK" and "Ok" both match. 0 can stand
// for "none" because every id in the table is nonzero.
int detail::answerId(const std::string& word) {
    static const std::map<std::string, int> ids = {
        {"ok", IDOK},       {"cancel", IDCANCEL}, {"yes", IDYES},         {"no", IDNO},
        {"retry", IDRETRY}, {"ignore", IDIGNORE}, {"abort", IDABORT},     {"continue", IDCONTINUE},
        {"tryagain", IDTRYAGAIN}, {"help", IDHELP}, {"确定", IDOK},       {"取消", IDCANCEL},
        {"是", IDYES},      {"否", IDNO},         {"重试", IDRETRY},      {"忽略", IDIGNORE},
        {"中止", IDABORT},  {"继续", IDCONTINUE}, {"帮助", IDHELP}};
    std::string low = word;
    for (char& c : low)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    auto it = ids.find(low);
    return it == ids.end() ? 0 : it->second;
}

namespace {

// Looks for the box among all top-level windows, so the window chosen with "window" plays no part.
// The word is checked first: an unknown answer is reported even when no box is open.
bool msgboxAction(const std::string& arguments, std::string& error) {
    std::string rest;
    std::string word = actionWord(arguments, rest);
    int id = detail::answerId(word);
    if (!id) {
        error = "消息框的回答 “" + word + "” 不认识；可用 ok、cancel、yes、no、retry、ignore、abort。";
        return false;
    }
    HWND box = nullptr;
    for (HWND top : user::topLevelWindows()) {
        user::Window* w = user::find(top);
        // A box whose dialog has ended is passed over even if it is still visible. The first match
        // in the order of topLevelWindows() is taken.
        if (w && (w->style & WS_VISIBLE) && w->dialog && w->dialog->messageBox && !w->dialog->ended) {
            box = top;
            break;
        }
    }
    if (!box) {
        error = "没有打开的消息框。";
        return false;
    }
    // The answer must be a button this box really has: "yes" to a box with only an OK button
    // fails, and the error quotes the box's text.
    HWND button = GetDlgItem(box, id);
    if (!button) {
        char text[1024] = "";
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        error = "消息框 “" + std::string(text) + "” 没有 “" + word + "” 按钮。";
        return false;
    }
    return done(click(button), error);
}

bool menuAction(const std::string& arguments, std::string& error) {
    std::string choice = actionText(arguments);
    if (user::answerOpenMenu(choice, error)) return true;
    // Only this exact message leads on to the menu bar; any other failure means a popup was open
    // and refused the choice. The text must stay the same as the one answerOpenMenu writes, or the
    // menu bar is no longer reached.
    if (error != "没有打开的菜单。") return false;
    // No popup is open: the entry of the window's menu bar.
    HWND window;
    if (!needWindow(window, error)) return false;
    HMENU bar = GetMenu(window);
    if (!bar) {
        error = "没有打开的菜单，窗口也没有菜单栏。";
        return false;
    }
    UINT id = 0;
    if (!user::findMenuEntry(bar, choice, id, error)) return false;
    // WM_INITMENU is sent, so the window has handled it before the command is queued. WM_COMMAND
    // is posted and then run by pumpMessages; its high word of 0 marks it as coming from a menu.
    SendMessageA(window, WM_INITMENU, (WPARAM)bar, 0);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    pumpMessages();
    return true;
}

// A Windows path ("C:\out\a.png", "Z:\tmp\a.png") or a Linux one. A
// relative name lies in the picture folder $VAELMOR_PNG_DIR when that is
// set (a program started by a test writes its pictures where the test
// looks), else in the current folder.
std::string linuxPathOf(const std::string& path) {
    // A leading slash or backslash counts as absolute even without a drive letter. With
    // VAELMOR_PNG_DIR set to /tmp/p, "a.png" is joined to the Windows form of that folder and
    // resolved from there; an empty variable counts as not set.
    bool absolute = (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
    const char* pictures = std::getenv("VAELMOR_PNG_DIR");
    if (!absolute && pictures && *pictures)
        return vaelmor::resolveWindowsPath(vaelmor::toWindowsPath(pictures) + "\\" + path);
    // A colon in second place or any backslash makes it a Windows path. Everything else, such as
    // "/tmp/a.png" or a bare "a.png", only has its encoding changed and stays relative if it was.
    bool windows = (path.size() >= 2 && path[1] == ':') || path.find('\\') != std::string::npos;
    return windows ? vaelmor::resolveWindowsPath(path) : vaelmor::gbkToUtf8(path);
}

}  // namespace

// Takes the first word and hands back the remainder: "My List" in quotes followed by 3 gives My
// List and 3. The word is copied out before rest is written, so one string may be passed as both
// text and rest, as keyAction and spin do. An empty pair of quotes gives an empty word, the same
// as no word at all.
std::string actionWord(const std::string& text, std::string& rest) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) {
        rest.clear();
        return "";
    }
    std::string word;
    if (text[i] == '"') {
        size_t end = text.find('"', i + 1);
        // A quote that is never closed runs to the end of the text. i then lands one past the end,
        // which the checks on text.size() below allow for.
        if (end == std::string::npos) end = text.size();
        word = text.substr(i + 1, end - i - 1);
        i = end + 1;
    } else {
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        word = text.substr(i, end - i);
        i = end;
    }
    // Just one separating blank is dropped; further blanks stay in rest, so a text that begins
    // with blanks keeps them.
    if (i < text.size() && text[i] == ' ') ++i;
    rest = i < text.size() ? text.substr(i) : "";
    return word;
}

// For a last argument that is a text: blanks need no quotes here, and just the outermost pair is
// removed. Quotes inside stay, and a single lone quote is returned as it is.
std::string actionText(const std::string& rest) {
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') return rest.substr(1, rest.size() - 2);
    return rest;
}

namespace detail {

// In most verbs needControl and done are joined by &&. The order matters: rest is filled before
// actionText reads it, and when needControl fails, done doesn't run and the error text survives.
// Verbs that take nothing after the control ignore what is left in rest.
void registerDriverVerbs() {
    registerVerb("window", [](const std::string& a, std::string& error) {
        std::string name = actionText(a);
        HWND w = findWindow(name);
        if (!w) {
            error = "没有窗口 “" + name + "”。";
            return false;
        }
        // Reached only when the window was found, so a wrong name leaves the earlier target in
        // place.
        setTargetWindow(w);
        return true;
    });
    registerVerb("set", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(setText(c, actionText(rest)), error);
    });
    registerVerb("click", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        // An id of 0 falls through to the ordinary control. A toolbar button is clicked by
        // selecting its command id, written as a decimal string, on the toolbar.
        if (HWND toolbar; int id = toolbarButtonNamed(a, toolbar)) return done(select(toolbar, std::to_string(id)), error);
        return needControl(a, c, rest, error) && done(click(c), error);
    });
    registerVerb("dblclick", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(doubleClick(c, actionText(rest)), error);
    });
    registerVerb("rclick", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(rightClick(c, actionText(rest)), error);
    });
    registerVerb("check", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(check(c, true), error);
    });
    registerVerb("uncheck", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(check(c, false), error);
    });
    registerVerb("select", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(select(c, actionText(rest)), error);
    });
    registerVerb("toggle", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(toggle(c, actionText(rest)), error);
    });
    registerVerb("column", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(clickColumn(c, actionText(rest)), error);
    });
    registerVerb("expand", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(expand(c, actionText(rest), true), error);
    });
    registerVerb("collapse", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(expand(c, actionText(rest), false), error);
    });
    registerVerb("spin", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        if (!needControl(a, c, rest, error)) return false;
        // For "up 3" this leaves dir as up and rest as 3. The direction is compared as written, so
        // "Up" is refused.
        std::string dir = actionWord(rest, rest);
        if (dir != "up" && dir != "down") {
            error = "spin 后面要写 up 或 down。";
            return false;
        }
        // No number means one step; a word that is no number gives 0.
        int times = rest.empty() ? 1 : std::atoi(rest.c_str());
        return done(spin(c, dir == "up", times), error);
    });
    registerVerb("slider", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(slide(c, std::atoi(rest.c_str())), error);
    });
    registerVerb("hover", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(hover(c), error);
    });
    registerVerb("press", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        return needControl(a, c, rest, error) && done(press(c), error);
    });
    // Takes no control and ignores its arguments, unlike press.
    registerVerb("release", [](const std::string&, std::string& error) { return done(release(), error); });
    registerVerb("key", keyAction);
    // Goes to the target window, and unlike "key enter" it leaves the stored modifier state alone.
    registerVerb("enter", [](const std::string&, std::string& error) {
        HWND w;
        return needWindow(w, error) && done(pressKey(w, VK_RETURN), error);
    });
    registerVerb("escape", [](const std::string&, std::string& error) {
        HWND w;
        return needWindow(w, error) && done(pressKey(w, VK_ESCAPE), error);
    });
    registerVerb("close", [](const std::string&, std::string& error) {
        HWND w;
        return needWindow(w, error) && done(close(w), error);
    });
    registerVerb("resize", [](const std::string& a, std::string& error) {
        HWND w;
        std::string rest;
        // The declarators are evaluated from left to right, so rest is filled before cy reads it.
        // "800 600" gives 800 and 600, while "800x600" is one word: cx is 800, cy is 0, and the
        // check below refuses it.
        int cx = std::atoi(actionWord(a, rest).c_str()), cy = std::atoi(rest.c_str());
        if (cx <= 0 || cy <= 0) {
            error = "resize 要写宽和高（像素）。";
            return false;
        }
        return needWindow(w, error) && done(resize(w, cx, cy), error);
    });
    registerVerb("move", [](const std::string& a, std::string& error) {
        HWND w;
        std::string rest;
        // No range check as in resize: zero and negative positions are valid on the desktop. A
        // missing number reads as 0.
        int x = std::atoi(actionWord(a, rest).c_str()), y = std::atoi(rest.c_str());
        return needWindow(w, error) && done(move(w, x, y), error);
    });
    registerVerb("menu", menuAction);
    registerVerb("msgbox", msgboxAction);
    // This verb and folder get their error straight from the answer function, so they don't use
    // done().
    registerVerb("file", [](const std::string& a, std::string& error) { return answerFileDialog(actionText(a), error); });
    registerVerb("folder", [](const std::string& a, std::string& error) { return answerFolderBrowser(actionText(a), error); });
    registerVerb("png", [](const std::string& a, std::string& error) {
        HWND w;
        std::string path = actionText(a);
        if (path.empty()) {
            error = "png 要写文件名。";
            return false;
        }
        return needWindow(w, error) && done(renderPng(w, linuxPathOf(path)), error);
    });
    registerVerb("print", [](const std::string&, std::string& error) {
        HWND w;
        if (!needWindow(w, error)) return false;
        std::string text(1, '\n');
        text += describe(w);
        print(text);
        return true;
    });
    registerVerb("tooltip", [](const std::string& a, std::string& error) {
        HWND c;
        std::string rest;
        if (HWND toolbar; int id = toolbarButtonNamed(a, toolbar)) {
            print(vaelmor::format("\n%d 提示 “%s”", id, user::toolbarTip(toolbar, id).c_str()));
            return true;
        }
        if (!needControl(a, c, rest, error)) return false;
        // The cast to WORD keeps the low 16 bits, so a control with id -1 is shown as 65535.
        print(vaelmor::format("\n%d 提示 “%s”", (int)(WORD)GetDlgCtrlID(c), tooltipText(c).c_str()));
        return true;
    });
    registerVerb("when", [](const std::string& a, std::string& error) {
        std::string rest;
        const std::string window = actionWord(a, rest);
        const size_t start = rest.find_first_not_of(' ');
        if (window.empty() || start == std::string::npos) {
            error = "when 要有窗口和操作：when <窗口> <操作>。";
            return false;
        }
        // The action is passed on as plain text with its quotes kept, since it is a whole action
        // line of its own; its verb and words are not looked at here.
        addTrigger(window, rest.substr(start));
        return true;
    });
    registerVerb("wait", [](const std::string& a, std::string&) {
        // Counts rounds of message pumping, not time. There is at least one round: an empty
        // argument, 0, a negative number or a word all give 1.
        int rounds = a.empty() ? 1 : std::max(std::atoi(a.c_str()), 1);
        for (int i = 0; i < rounds; ++i) pumpMessages();
        return true;
    });
}

}  // namespace detail

}  // namespace vaelmor::ui
