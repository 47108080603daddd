// The edit control, single- and multi-line: its text with the selection
// (byte positions of GBK text, never inside a character), the text limit,
// read-only, password, number-only and case styles, the modified flag, the
// lines of a multi-line edit, undo, and the notifications EN_SETFOCUS,
// EN_KILLFOCUS, EN_UPDATE, EN_CHANGE and EN_MAXTEXT.
//
// A person's typing arrives as WM_CHAR (a double-byte character as its two
// bytes) and is held to the limit and the styles; text set by a program
// (WM_SETTEXT, EM_REPLACESEL) is not typing and is not held to the styles.
#include <algorithm>
#include <cstring>

#include "control_paint.h"

namespace vaelmor::user {

namespace {

// Runs an edit window by turning messages into changes of the window's text and of an EditState
// that stateOf creates on first use. Typing, pasting, deleting and EM_REPLACESEL meet in
// replaceSelection, which applies the limit, keeps the undo copy, places the caret and notifies
// the parent; WM_SETTEXT and undo change the text themselves. Positions are bytes of GBK text, so
// steps and given positions go through prevChar, nextChar or charStart to stay on character
// starts. A parent can destroy the window while it handles a notification, so after one the window
// is looked up again or left alone.
constexpr size_t kDefaultLimit = 30000;

// Owned by Window::control, so a reference to it dies with the window. selStart must not exceed
// selEnd, because their difference is taken as an unsigned size.
struct EditState : ControlState {
    size_t selStart = 0;        // the selection, in bytes; the caret is at caretAtStart ? start : end
    size_t selEnd = 0;
    bool caretAtStart = false;
    size_t limit = kDefaultLimit;
    bool modified = false;
    char passwordChar = 0;
    // The whole text before the last undoable change; it counts only while canUndo is set.
    std::string undoText;
    bool canUndo = false;
    // Zero-based; paint leaves out the lines above it.
    int firstLine = 0;
    char pendingLead = 0;       // the first byte of a double-byte character being typed
    bool tracking = false;
    // The left margin is in the low word and the right one in the high word.
    DWORD margins = 0;
    FontHolder font;
};

// One buffer shared by the edits of this process; cut and copy write it and paste reads it,
// without the system clipboard.
std::string& clipboard() {
    static std::string c;
    return c;
}

// ES_PASSWORD is read only when the state is created; after that the mask changes through
// EM_SETPASSWORDCHAR.
EditState& stateOf(Window& w) {
    if (!w.control) {
        auto s = std::make_unique<EditState>();
        if (w.style & ES_PASSWORD) s->passwordChar = '*';
        w.control = std::move(s);
    }
    return *static_cast<EditState*>(w.control.get());
}

bool multiline(const Window& w) { return (w.style & ES_MULTILINE) != 0; }

// The start of the character a byte position falls in.
size_t charStart(const std::string& t, size_t pos) {
    if (pos >= t.size()) return t.size();
    // The walk begins at the front because a GBK trail byte can look like a lead byte or an ASCII
    // letter. With a double-byte character at bytes 0 and 1 and 'a' at 2, position 1 gives 0 and
    // position 2 gives 2.
    size_t i = 0;
    while (i < t.size()) {
        size_t n = vaelmor::gbkCharLength(t.data() + i, t.data() + t.size());
        if (i + n > pos) return i;
        i += n;
    }
    return t.size();
}

// Walks forward and remembers the last start it passed, since GBK cannot be read backwards. For
// 'a' followed by a double-byte character, position 3 gives 1.
size_t prevChar(const std::string& t, size_t pos) {
    if (pos == 0) return 0;
    size_t i = 0, last = 0;
    while (i < pos) {
        last = i;
        i += vaelmor::gbkCharLength(t.data() + i, t.data() + t.size());
    }
    return last;
}

// Needs pos to be a character start, or the length would be read from a trail byte. At the end it
// returns the text's size, so callers can step without a check.
size_t nextChar(const std::string& t, size_t pos) {
    if (pos >= t.size()) return t.size();
    return pos + vaelmor::gbkCharLength(t.data() + pos, t.data() + t.size());
}

void notify(HWND hwnd, UINT code) { notifyParentCommand(hwnd, code); }

// Replaces the selection, for typing (held to the limit) or for a program.
bool replaceSelection(HWND hwnd, const std::string& text, bool honorLimit, bool canUndo) {
    Window* w = find(hwnd);
    if (!w) return false;
    EditState& s = stateOf(*w);
    // A copy, because text may be the clipboard buffer itself, which a handler run by a
    // notification could change.
    std::string insert = text;
    // The bytes left once the selection is gone. With a limit of 5, "abcd" and no selection, keep
    // is 4 and "xyz" is cut to "x"; with "cd" selected, keep is 2 and all of it fits.
    size_t keep = w->text.size() - (s.selEnd - s.selStart);
    if (honorLimit && keep + insert.size() > s.limit) {
        // Only whole characters that fit go in, as the control cuts them.
        size_t room = s.limit > keep ? s.limit - keep : 0;
        insert = insert.substr(0, vaelmor::gbkCutLength(insert, room));
        notify(hwnd, EN_MAXTEXT);
        // The parent may destroy the window during EN_MAXTEXT, and s with it, so neither is
        // touched before this lookup.
        if (!(w = find(hwnd))) return false;
        // Nothing to insert and nothing selected means no change, so the undo copy stays and no
        // EN_CHANGE follows. A selection is still removed even if nothing fits in its place.
        if (insert.empty() && s.selEnd == s.selStart) return false;
    }
    if (canUndo) {
        // Taken before the text changes and overwritten by the next undoable change, so undo
        // reaches back one step.
        s.undoText = w->text;
        s.canUndo = true;
    }
    w->text.replace(s.selStart, s.selEnd - s.selStart, insert);
    s.selStart = s.selEnd = s.selStart + insert.size();
    s.modified = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    notify(hwnd, EN_UPDATE);
    // The handler of EN_UPDATE may have destroyed the window; w and s are not used past this
    // point.
    if (IsWindow(hwnd)) notify(hwnd, EN_CHANGE);
    return true;
}

// Takes one byte of WM_CHAR. A waiting lead byte is settled before the case styles are looked at,
// so a trail byte that equals an ASCII letter is not folded.
void typeChar(HWND hwnd, unsigned char ch) {
    Window* w = find(hwnd);
    if (!w) return;
    EditState& s = stateOf(*w);
    if (w->style & ES_READONLY) {
        MessageBeep(0);
        return;
    }
    if (s.pendingLead && !vaelmor::isGbkTrailByte(ch)) {
        // A lead byte before a byte that cannot end a character is typed as
        // a byte of its own, as the text's walk reads it, and the key after
        // it is a key of its own.
        std::string lone(1, s.pendingLead);
        // Cleared before the repeated call below, which then finds no lead waiting and goes no
        // deeper.
        s.pendingLead = 0;
        if (w->style & ES_NUMBER) MessageBeep(0);
        else replaceSelection(hwnd, lone, true, true);
        if (!IsWindow(hwnd)) return;
        typeChar(hwnd, ch);
        return;
    }
    if (s.pendingLead) {
        std::string two{s.pendingLead, (char)ch};
        s.pendingLead = 0;
        if (w->style & ES_NUMBER) {
            MessageBeep(0);
            return;
        }
        replaceSelection(hwnd, two, true, true);
        return;
    }
    if (vaelmor::isGbkLeadByte(ch)) {
        s.pendingLead = (char)ch;
        return;
    }
    if (ch == '\b') {
        // With no selection, Backspace first selects the character before the caret; at position 0
        // the selection stays empty and nothing is reported. Deletions skip the limit, since text
        // set by a program may already exceed it and would raise EN_MAXTEXT.
        if (s.selStart == s.selEnd) s.selStart = prevChar(w->text, s.selStart);
        if (s.selStart != s.selEnd) replaceSelection(hwnd, "", false, true);
        return;
    }
    // In a dialog, the key that moved the focus on (Tab) or pressed the
    // default button (Enter without ES_WANTRETURN) types nothing; Ctrl
    // with it types the character.
    Window* parent = w->isChild() ? find(w->parent) : nullptr;
    // GetKeyState is negative while a key is held, so >= 0 means that Ctrl is up.
    bool inDialog = parent && parent->dialog && GetKeyState(VK_CONTROL) >= 0;
    if (ch == '\r' || ch == '\n') {
        if (multiline(*w) && !(inDialog && !(w->style & ES_WANTRETURN))) replaceSelection(hwnd, "\r\n", true, true);
        return;
    }
    if (ch == '\t') {
        if (multiline(*w) && !inDialog) replaceSelection(hwnd, "\t", true, true);
        return;
    }
    if (ch < 0x20) {
        switch (ch) {
        case 3: clipboard() = w->text.substr(s.selStart, s.selEnd - s.selStart); break;   // Ctrl+C
        case 22: replaceSelection(hwnd, clipboard(), true, true); break;                   // Ctrl+V
        case 24:                                                                            // Ctrl+X
            clipboard() = w->text.substr(s.selStart, s.selEnd - s.selStart);
            replaceSelection(hwnd, "", false, true);
            break;
        case 26: send(hwnd, EM_UNDO, 0, 0); break;                                         // Ctrl+Z
        default: break;
        }
        return;
    }
    if ((w->style & ES_NUMBER) && !(ch >= '0' && ch <= '9')) {
        MessageBeep(0);
        return;
    }
    char c = (char)ch;
    if ((w->style & ES_UPPERCASE) && c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    if ((w->style & ES_LOWERCASE) && c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    replaceSelection(hwnd, std::string(1, c), true, true);
}

// The lines of a multi-line edit: starts and lengths in bytes (hard breaks).
std::vector<std::pair<size_t, size_t>> linesOf(const std::string& t) {
    // There is at least one line, as empty text gives (0, 0), and "ab\r\n" gives (0, 2) and (4,
    // 0). No GBK trail byte equals CR or LF, so the search cannot match inside a character.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = t.find("\r\n", start);
        if (nl == std::string::npos) {
            lines.emplace_back(start, t.size() - start);
            break;
        }
        lines.emplace_back(start, nl - start);
        start = nl + 2;
    }
    return lines;
}

int lineOfChar(const std::string& t, size_t pos) {
    auto lines = linesOf(t);
    for (size_t i = 0; i < lines.size(); ++i)
        if (pos <= lines[i].first + lines[i].second) return (int)i;
    return (int)lines.size() - 1;
}

// The mask stands once for each character, not each byte: 'a' and a double-byte character are 3
// bytes and show as 2 marks.
std::string shownText(const Window& w, const EditState& s) {
    if (!s.passwordChar) return w.text;
    std::string out;
    for (size_t i = 0; i < w.text.size(); i = nextChar(w.text, i)) out += s.passwordChar;
    return out;
}

void paint(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    EditState& s = stateOf(*w);
    bool grey = (w->style & (ES_READONLY | WS_DISABLED)) != 0;
    PaintScope p(hwnd, s.font.get(), grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    if (!p) return;
    HDC dc = p.dc();
    RECT r = p.client();
    FillRect(dc, &r, p.brush());
    RECT text = r;
    InflateRect(&text, -1, -1);
    text.left += LOWORD(s.margins) + 1;
    text.right -= HIWORD(s.margins);
    SetBkMode(dc, TRANSPARENT);
    if (w->style & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    UINT align = (w->style & ES_CENTER) ? DT_CENTER : (w->style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
    std::string shown = shownText(*w, s);
    if (multiline(*w)) {
        auto lines = linesOf(shown);
        int h = lineHeight(s.font.get());
        std::string visible;
        for (size_t i = (size_t)std::max(s.firstLine, 0); i < lines.size(); ++i) {
            // The second test keeps blank lines at the top: with the lines "" and "a", visible is
            // still empty at the second line, and without the break "a" would move up a row.
            if (!visible.empty() || i > (size_t)s.firstLine) visible += "\r\n";
            visible += shown.substr(lines[i].first, lines[i].second);
        }
        UINT wrap = (w->style & ES_AUTOHSCROLL) ? 0 : DT_WORDBREAK;
        DrawTextA(dc, visible.c_str(), -1, &text, align | wrap | DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL);
        (void)h;
    } else {
        int h = lineHeight(s.font.get());
        // Centres the line: a height of 20 and a line of 14 start it 3 down. A line taller than
        // the control starts at the top.
        text.top = r.top + std::max(0, ((r.bottom - r.top) - h) / 2);
        text.bottom = text.top + h;
        DrawTextA(dc, shown.c_str(), -1, &text, align | DT_SINGLELINE | DT_NOPREFIX);
        // The selection of a focused edit shows in the highlight colours.
        if (GetFocus() == hwnd && s.selEnd > s.selStart && align == DT_LEFT) {
            std::string before = shown.substr(0, s.selStart), sel = shown.substr(s.selStart, s.selEnd - s.selStart);
            int x = text.left + textWidth(s.font.get(), before);
            RECT hl{x, text.top, std::min((LONG)(x + textWidth(s.font.get(), sel)), text.right), text.bottom};
            // The whole text is already drawn; the selected part is painted over and drawn again
            // at a place measured from the left edge, which suits only left-aligned text.
            FillRect(dc, &hl, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            RECT st = hl;
            DrawTextA(dc, sel.c_str(), -1, &st, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }
    }
}

// Adds up character widths until x lies before a character's middle. With a first character 10
// wide, spanning 2 to 12, x = 6 gives 0 and x = 8 gives the start of the next.
size_t charFromX(const Window& w, EditState& s, int x) {
    std::string shown = shownText(w, s);
    size_t i = 0;
    int left = 2;
    while (i < shown.size()) {
        size_t n = nextChar(shown, i);
        int width = textWidth(s.font.get(), shown.substr(i, n - i));
        if (left + width / 2 > x) break;
        left += width;
        i = n;
    }
    return std::min(i, w.text.size());
}

}  // namespace

// The first message to arrive creates the state, so the cases use s without a check.
LRESULT CALLBACK EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    EditState& s = stateOf(*w);
    switch (msg) {
    case WM_SETTEXT: {
        w->text = lParam ? (LPCSTR)lParam : "";
        if (!multiline(*w)) {
            // A single-line edit keeps one line.
            size_t nl = w->text.find_first_of("\r\n");
            if (nl != std::string::npos) w->text.resize(nl);
        }
        s.selStart = s.selEnd = 0;
        s.modified = false;
        s.canUndo = false;
        s.firstLine = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        // A multi-line edit reports no change for text a program sets, as Windows.
        if (!multiline(*w)) {
            notify(hwnd, EN_UPDATE);
            if (IsWindow(hwnd)) notify(hwnd, EN_CHANGE);
        }
        return TRUE;
    }
    case EM_GETSEL:
        if (wParam) *(LPDWORD)wParam = (DWORD)s.selStart;
        if (lParam) *(LPDWORD)lParam = (DWORD)s.selEnd;
        // The packed result holds 16 bits for each end, so 70000 comes back as 65535 there, while
        // the pointers receive the full value.
        return MAKELONG((WORD)std::min<size_t>(s.selStart, 0xFFFF), (WORD)std::min<size_t>(s.selEnd, 0xFFFF));
    case EM_SETSEL: {
        int a = (int)wParam, b = (int)lParam;
        size_t len = w->text.size();
        if (a == -1) {
            // Deselects, leaving the caret where it was.
            size_t caret = s.caretAtStart ? s.selStart : s.selEnd;
            s.selStart = s.selEnd = caret;
        } else {
            // Both ends are clamped to the text and moved back to a character start. In "abcdef",
            // 5 and 2 select 2 to 5 with the caret at the front, and 0 and -1 select everything.
            size_t from = charStart(w->text, std::min((size_t)std::max(a, 0), len));
            size_t to = b < 0 ? len : charStart(w->text, std::min((size_t)b, len));
            s.caretAtStart = to < from;
            s.selStart = std::min(from, to);
            s.selEnd = std::max(from, to);
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case EM_REPLACESEL: {
        std::string text = lParam ? (LPCSTR)lParam : "";
        if (!multiline(*w)) {
            size_t nl = text.find_first_of("\r\n");
            if (nl != std::string::npos) text.resize(nl);
        }
        // A zero wParam makes the change without storing an undo copy.
        replaceSelection(hwnd, text, true, wParam != 0);
        return 0;
    }
    case EM_LIMITTEXT: s.limit = wParam ? (size_t)wParam : 0x7FFFFFFE; return 0;
    case EM_GETLIMITTEXT: return (LRESULT)s.limit;
    case EM_SETREADONLY:
        w->style = wParam ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_GETMODIFY: return s.modified;
    case EM_SETMODIFY: s.modified = wParam != 0; return 0;
    case EM_CANUNDO: return s.canUndo;
    case EM_UNDO:
    case WM_UNDO:
        if (!s.canUndo) return FALSE;
        // The swap keeps the text being undone, so a second undo brings it back: "abc" goes to
        // "ab" and then to "abc" again.
        std::swap(w->text, s.undoText);
        s.selStart = s.selEnd = w->text.size();
        s.modified = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        notify(hwnd, EN_UPDATE);
        if (IsWindow(hwnd)) notify(hwnd, EN_CHANGE);
        return TRUE;
    case EM_EMPTYUNDOBUFFER: s.canUndo = false; s.undoText.clear(); return 0;
    case EM_SETPASSWORDCHAR: s.passwordChar = (char)wParam; InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case EM_GETPASSWORDCHAR: return (unsigned char)s.passwordChar;
    case EM_GETLINECOUNT: return multiline(*w) ? (LRESULT)linesOf(w->text).size() : 1;
    case EM_LINEINDEX: {
        if (!multiline(*w)) return (int)wParam <= 0 ? 0 : -1;
        auto lines = linesOf(w->text);
        int line = (int)wParam < 0 ? lineOfChar(w->text, s.selEnd) : (int)wParam;
        return line < (int)lines.size() ? (LRESULT)lines[(size_t)line].first : -1;
    }
    case EM_LINELENGTH: {
        if (!multiline(*w)) return (LRESULT)w->text.size();
        auto lines = linesOf(w->text);
        int line = (int)wParam < 0 ? lineOfChar(w->text, s.selEnd) : lineOfChar(w->text, (size_t)wParam);
        return (LRESULT)lines[(size_t)line].second;
    }
    case EM_LINEFROMCHAR: {
        if (!multiline(*w)) return 0;
        size_t pos = (int)wParam < 0 ? s.selEnd : (size_t)wParam;
        return lineOfChar(w->text, pos);
    }
    case EM_GETLINE: {
        auto lines = linesOf(w->text);
        size_t line = multiline(*w) ? (size_t)wParam : 0;
        if (line >= lines.size() || !lParam) return 0;
        // The caller puts the buffer's size in its first word, which must be read before the copy
        // overwrites it. No terminating zero is written; the returned count tells where the text
        // ends.
        WORD size = *(WORD*)lParam;
        std::string text = w->text.substr(lines[line].first, lines[line].second);
        size_t n = std::min<size_t>(size, text.size());
        std::memcpy((char*)lParam, text.data(), n);
        return (LRESULT)n;
    }
    case EM_GETFIRSTVISIBLELINE: return multiline(*w) ? s.firstLine : 0;
    case EM_LINESCROLL:
        if (multiline(*w)) {
            int lines = (int)linesOf(w->text).size();
            // With 5 lines and firstLine 3, scrolling by 4 stops at 4, so the last line stays in
            // view.
            s.firstLine = std::clamp(s.firstLine + (int)lParam, 0, std::max(lines - 1, 0));
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return TRUE;
    case EM_SCROLLCARET: return TRUE;
    case EM_SCROLL: return 0;
    case EM_SETMARGINS:
        if (wParam & 1) s.margins = MAKELONG(LOWORD(lParam), HIWORD(s.margins));
        if (wParam & 2) s.margins = MAKELONG(LOWORD(s.margins), HIWORD(lParam));
        return 0;
    case EM_GETMARGINS: return (LRESULT)s.margins;
    case EM_GETRECT:
        if (lParam) {
            GetClientRect(hwnd, (LPRECT)lParam);
            InflateRect((LPRECT)lParam, -1, -1);
        }
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
    case EM_SETTABSTOPS:
    case EM_FMTLINES: return TRUE;
    case EM_POSFROMCHAR: {
        size_t pos = std::min<size_t>((size_t)wParam, w->text.size());
        int x = 2 + textWidth(s.font.get(), shownText(*w, s).substr(0, pos));
        return MAKELONG(x, 1);
    }
    case EM_CHARFROMPOS: return (LRESULT)charFromX(*w, s, (short)LOWORD(lParam));
    case WM_CUT:
        clipboard() = w->text.substr(s.selStart, s.selEnd - s.selStart);
        // A read-only edit copies the selection but keeps it in the text.
        if (!(w->style & ES_READONLY)) replaceSelection(hwnd, "", false, true);
        return 0;
    case WM_COPY: clipboard() = w->text.substr(s.selStart, s.selEnd - s.selStart); return 0;
    case WM_PASTE:
        if (!(w->style & ES_READONLY)) replaceSelection(hwnd, clipboard(), true, true);
        return 0;
    case WM_CLEAR:
        // Without a selection, replaceSelection would store an undo copy and report a change where
        // there was none.
        if (!(w->style & ES_READONLY) && s.selEnd > s.selStart) replaceSelection(hwnd, "", false, true);
        return 0;
    case WM_CHAR: typeChar(hwnd, (unsigned char)wParam); return 0;
    case WM_KEYDOWN: {
        bool shift = GetKeyState(VK_SHIFT) < 0;
        size_t caret = s.caretAtStart ? s.selStart : s.selEnd;
        auto moveTo = [&](size_t pos) {
            if (shift) {
                // With Shift, the end opposite the caret stays put. From 2 to 5 with the caret at
                // 5, moving to 4 selects 2 to 4; moving to 0 selects 0 to 2 and puts the caret at
                // the start.
                size_t anchor = s.caretAtStart ? s.selEnd : s.selStart;
                s.selStart = std::min(anchor, pos);
                s.selEnd = std::max(anchor, pos);
                s.caretAtStart = pos < anchor;
            } else {
                s.selStart = s.selEnd = pos;
            }
            InvalidateRect(hwnd, nullptr, FALSE);
        };
        switch (wParam) {
        case VK_LEFT: moveTo(prevChar(w->text, caret)); return 0;
        case VK_RIGHT: moveTo(nextChar(w->text, caret)); return 0;
        case VK_HOME: moveTo(0); return 0;
        case VK_END: moveTo(w->text.size()); return 0;
        case VK_DELETE:
            if (w->style & ES_READONLY) return 0;
            // Takes in the character after the caret; at the end of the text the position does not
            // move and nothing is removed.
            if (s.selStart == s.selEnd) s.selEnd = nextChar(w->text, s.selEnd);
            if (s.selStart != s.selEnd) replaceSelection(hwnd, "", false, true);
            return 0;
        default: break;
        }
        // A multi-line edit takes every key; in a dialog, Tab, Escape and
        // Enter still do what they do for the dialog.
        if (multiline(*w) && w->isChild()) {
            Window* p = find(w->parent);
            if (p && p->dialog) {
                if (wParam == VK_TAB) {
                    send(w->parent, WM_NEXTDLGCTL, shift, 0);
                    return 0;
                }
                if (wParam == VK_ESCAPE) {
                    // Posted, so this edit is done with the key before the dialog handles the
                    // close.
                    PostMessageA(w->parent, WM_CLOSE, 0, 0);
                    return 0;
                }
                if (wParam == VK_RETURN && !(w->style & ES_WANTRETURN) && GetKeyState(VK_CONTROL) >= 0) {
                    DWORD dw = (DWORD)send(w->parent, DM_GETDEFID, 0, 0);
                    // DM_GETDEFID marks a valid id with DC_HASDEFID in the high word; without the
                    // mark, Enter stands for IDOK.
                    WORD id = HIWORD(dw) == DC_HASDEFID ? LOWORD(dw) : (WORD)IDOK;
                    send(w->parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(w->parent, id));
                    return 0;
                }
            }
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // This makes the dialog leave Tab, Enter and Escape to the edit, so WM_KEYDOWN has to
        // carry them out itself.
        if (multiline(*w)) code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(hwnd);
        // The focus change runs handlers that may destroy this window.
        if (!(w = find(hwnd))) return 0;
        size_t pos = charFromX(*w, s, (short)LOWORD(lParam));
        if (msg == WM_LBUTTONDBLCLK) {
            s.selStart = 0;
            s.selEnd = w->text.size();
        } else {
            s.selStart = s.selEnd = pos;
            s.tracking = true;
            // The capture brings the button's release here even after the mouse has left the
            // window.
            SetCapture(hwnd);
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_LBUTTONUP:
        if (s.tracking) {
            s.tracking = false;
            if (GetCapture() == hwnd) ReleaseCapture();
        }
        return 0;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        notify(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // A waiting lead byte would otherwise join a byte typed after the focus comes back.
        s.pendingLead = 0;
        InvalidateRect(hwnd, nullptr, FALSE);
        notify(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_SETFONT:
        s.font.font = (HFONT)wParam;
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return (LRESULT)s.font.font;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // paint fills the whole client area, so erasing first is not needed.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace vaelmor::user
