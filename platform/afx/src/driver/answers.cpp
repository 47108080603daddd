// The windows that wait for a person, answered from a typed line: what the
// host's terminal shows while a modal dialog, a message box or a file
// dialog waits, and what a line typed there means for it. A line that is
// no answer is refused with a hint, so that it never runs as a command
// behind the window's back.
#include "../user/user_internal.h"
#include "driver_internal.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/format.h"

namespace vaelmor::ui {

using namespace vaelmor::user;

namespace {

std::string titleOf(HWND window) {
    Window* w = find(window);
    return w ? w->text : std::string();
}

// True only for a visible modal dialog that has not ended yet, so a line typed late is not taken
// for a window already closing.
bool waitingDialog(HWND window) {
    Window* w = find(window);
    return w && w->dialog && w->dialog->modal && !w->dialog->ended && (w->style & WS_VISIBLE);
}

// Strips spaces only. A line of nothing but spaces becomes empty, which a message box takes as
// Enter.
std::string trimmed(const std::string& text) {
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

// The letter after "&" in a button's text ("是(&Y)" has Y), 0 when none.
char mnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&' && text[i + 1] != '&') return text[i + 1];
    return 0;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c; }

// The button of a message box a typed word names; 0 when none.
int buttonNamed(const std::vector<MessageBoxButton>& buttons, const std::string& word) {
    // An empty word is the Enter key: the default button, or 0 when the box has none.
    if (word.empty()) {
        for (const MessageBoxButton& b : buttons)
            if (b.isDefault) return b.id;
        return 0;
    }
    // One or two digits are a place in the list that buttonList() shows, counted from 1, not a
    // button id. With three buttons "2" is the second, and "0" or "12" names none. The size limit
    // also keeps stoi within range.
    if (word.find_first_not_of("0123456789") == std::string::npos && word.size() <= 2) {
        const size_t n = (size_t)std::stoi(word);
        return n >= 1 && n <= buttons.size() ? buttons[n - 1].id : 0;
    }
    for (const MessageBoxButton& b : buttons) {
        if (namesText(b.text, word)) return b.id;
        if (word.size() == 1 && mnemonicOf(b.text) && upper(mnemonicOf(b.text)) == upper(word[0])) return b.id;
    }
    // The word may stand for an answer this box does not offer, so the id counts only when one of
    // its buttons has it.
    const int named = detail::answerId(word);
    for (const MessageBoxButton& b : buttons)
        if (b.id == named) return b.id;
    return 0;
}

// Numbers the buttons from 1 in the order of the vector; buttonNamed() reads a typed number the
// same way.
std::string buttonList(const std::vector<MessageBoxButton>& buttons) {
    std::string list;
    for (size_t i = 0; i < buttons.size(); ++i)
        list += vaelmor::format("%s%d %s", i ? " / " : "", (int)i + 1, stripMnemonic(buttons[i].text).c_str());
    return list;
}

std::string defaultButton(const std::vector<MessageBoxButton>& buttons) {
    for (const MessageBoxButton& b : buttons)
        if (b.isDefault) return stripMnemonic(b.text);
    return {};
}

}  // namespace

std::string answerPrompt(HWND waiting) {
    if (!waitingDialog(waiting)) return {};
    // A message box is known by having buttons, so it is tested before the other dialogs.
    const std::vector<MessageBoxButton> buttons = messageBoxButtons(waiting);
    if (!buttons.empty()) return "\n回答 [" + buttonList(buttons) + "] <" + defaultButton(buttons) + ">: ";
    if (isFileDialog(waiting))
        return "\n“" + titleOf(waiting) + "” 的文件名（Windows 或 Linux 路径；cancel 取消）: ";
    if (isFolderBrowser(waiting)) return "\n“" + titleOf(waiting) + "” 的文件夹（@folder 路径；@folder cancel 取消）: ";
    return "\n对话框 “" + titleOf(waiting) + "”: ";
}

// On true, action is set and the caller has still to run it; on false, hint says why and action is
// left alone.
bool answerLine(HWND waiting, const std::string& line, Action& action, std::string& hint) {
    if (!waitingDialog(waiting)) {
        hint = "没有等待回答的窗口。";
        return false;
    }
    const std::string word = trimmed(line);
    const std::vector<MessageBoxButton> buttons = messageBoxButtons(waiting);
    if (!buttons.empty()) {
        const int id = buttonNamed(buttons, word);
        if (!id) {
            hint = "“" + word + "” 不是这个消息框的回答：请输入按钮的名称或序号（" + buttonList(buttons) +
                   "），回车为 " + defaultButton(buttons) + "。";
            return false;
        }
        // Holds the box and the id, not the button's handle, and looks the button up when it runs:
        // if the box has gone by then, nothing happens. A failed click is reported here because it
        // does not pass through run().
        action = [waiting, id] {
            if (HWND button = GetDlgItem(waiting, id)) {
                if (!click(button)) reportFailure(lastError());
            }
        };
        return true;
    }
    if (isFileDialog(waiting)) {
        if (word.empty()) {
            hint = "请输入文件名（Windows 或 Linux 路径），或 cancel 取消。";
            return false;
        }
        // Goes through run(), which reports a failure itself.
        action = [word] { run("file " + word); };
        return true;
    }
    // Reached by folder browsers and plain dialogs, for every line, an empty one too.
    hint = "对话框 “" + titleOf(waiting) + "” 打开着，“" + word + "” 不作为命令运行：用 @ 行操作它（@print 列出控件，@close 关闭）。";
    return false;
}

namespace {
bool announceDialogs = false;
}  // namespace

void setAnnounceDialogs(bool announce) { announceDialogs = announce; }

void detail::dialogShown(HWND dialog, bool shown) {
    if (!announceDialogs) return;
    Window* w = find(dialog);
    // Message boxes, file dialogs and folder browsers are left out: answerPrompt() has a prompt of
    // its own for each.
    if (!w || !w->dialog || w->dialog->messageBox || isFileDialog(dialog) || isFolderBrowser(dialog)) return;
    if (!shown) {
        print("\n[对话框 “" + w->text + "” 关闭]");
        return;
    }
    print("\n[对话框 “" + w->text + "” 打开]\n  @print 看它的控件，@click、@set、@select… 操作它，@close 关闭它");
}

int cautiousAnswer(HWND box) {
    const std::vector<MessageBoxButton> buttons = messageBoxButtons(box);
    // The ids are the outer loop, so Cancel wins over No, and No over Abort, wherever the buttons
    // stand. A Yes/No box gives IDNO; a box with OK alone falls through to its default button, and
    // 0 means there is none.
    for (int id : {IDCANCEL, IDNO, IDABORT})
        for (const MessageBoxButton& b : buttons)
            if (b.id == id) return id;
    for (const MessageBoxButton& b : buttons)
        if (b.isDefault) return b.id;
    return 0;
}

}  // namespace vaelmor::ui
