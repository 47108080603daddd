// The toolbar: a row of buttons laid out from the left, each a command id
// and a picture cut from the toolbar's bitmap strip, separators between
// groups. A person's click on an enabled button (pressed and released
// over it) sends WM_COMMAND with the button's id to the parent, as the
// real control does; the text of a button's tip is asked of the parent
// with TTN_NEEDTEXT, whose idFrom is the button's id. The UI driver finds
// a button by its id or the text of its tip, so that a script can click
// it as it clicks any control.
#include <algorithm>

#include "control_paint.h"
#include "controls_internal.h"
#include "vaelmor/afx/commoncontrols.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/gdi.h"

namespace vaelmor::user {

namespace {

const int kSeparatorWidth = 8;   // a separator whose iBitmap gives no width
const int kEdge = 2;             // the room around the row of buttons

// The toolbar owns strip and deletes it with the state, so a bitmap handed over must not be
// deleted by its giver as well. The field pressed is an index into buttons, with -1 for none, and
// has to be dropped when the indexes shift.
struct ToolbarState : ControlState {
    SIZE bitmapSize{16, 15};
    SIZE buttonSize{23, 22};
    std::vector<TBBUTTON> buttons;
    HBITMAP strip = nullptr;     // the pictures, side by side
    int pressed = -1;            // the button held down by the mouse
    ~ToolbarState() override {
        if (strip) DeleteObject(strip);
    }
};

ToolbarState& stateOf(Window& w) {
    if (!w.control) w.control = std::make_unique<ToolbarState>();
    return *static_cast<ToolbarState*>(w.control.get());
}

// For callers that hold only a handle; the result is null when the window does not exist.
ToolbarState* stateOf(HWND hwnd) {
    Window* w = find(hwnd);
    return w ? &stateOf(*w) : nullptr;
}

bool isSeparator(const TBBUTTON& b) { return (b.fsStyle & TBSTYLE_SEP) != 0; }

// The rectangles of the buttons, in their order; a hidden button has an empty one.
std::vector<RECT> layout(const ToolbarState& s) {
    // Exactly one rectangle is pushed for each button, so both vectors share their indexes, which
    // painting and hit testing rely on. With the default sizes, a button, a separator without a
    // width and another button span 2 to 25, 25 to 33 and 33 to 56.
    std::vector<RECT> out;
    int x = kEdge;
    for (const TBBUTTON& b : s.buttons) {
        if (b.fsState & TBSTATE_HIDDEN) {
            // The entry keeps the indexes aligned, but x does not advance, so the next button
            // takes the hidden one's place.
            out.push_back(RECT{x, kEdge, x, kEdge});
            continue;
        }
        // In a separator iBitmap is a width in pixels, not the number of a picture.
        const int width = isSeparator(b) ? (b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth) : s.buttonSize.cx;
        out.push_back(RECT{x, kEdge, x + width, kEdge + s.buttonSize.cy});
        x += width;
    }
    return out;
}

// Hidden buttons need no test of their own, because PtInRect finds no point in an empty rectangle.
int buttonAt(const ToolbarState& s, POINT p) {
    const std::vector<RECT> rects = layout(s);
    for (size_t i = 0; i < rects.size(); ++i)
        if (!isSeparator(s.buttons[i]) && PtInRect(&rects[i], p)) return (int)i;
    return -1;
}

// Separators are passed over since their idCommand may equal that of a real button. The first
// match wins.
int indexOfCommand(const ToolbarState& s, int id) {
    for (size_t i = 0; i < s.buttons.size(); ++i)
        if (!isSeparator(s.buttons[i]) && s.buttons[i].idCommand == id) return (int)i;
    return -1;
}

// Without a module, nID is the bitmap handle itself; with one, it is the number of a bitmap
// resource in that module.
HBITMAP bitmapOf(const TBADDBITMAP& add) {
    if (!add.hInst) return (HBITMAP)add.nID;
    return LoadBitmapA(add.hInst, MAKEINTRESOURCEA((UINT)add.nID));
}

void paint(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    ToolbarState& s = stateOf(*w);
    PaintScope p(hwnd, vaelmor::afx::paint::guiFont(), WM_CTLCOLORBTN);
    if (!p) return;
    HDC dc = p.dc();
    RECT c = p.client();
    FillRect(dc, &c, GetSysColorBrush(COLOR_3DFACE));
    const std::vector<RECT> rects = layout(s);
    const bool flat = (w->style & TBSTYLE_FLAT) != 0;
    // One memory DC serves all the buttons. Without a strip it stays null, and the buttons get
    // their edges but no picture.
    HDC mem = s.strip ? CreateCompatibleDC(dc) : nullptr;
    HGDIOBJ old = mem ? SelectObject(mem, s.strip) : nullptr;
    for (size_t i = 0; i < s.buttons.size(); ++i) {
        const TBBUTTON& b = s.buttons[i];
        RECT r = rects[i];
        if (b.fsState & TBSTATE_HIDDEN) continue;
        if (isSeparator(b)) {
            // Only a flat toolbar draws a line in the middle of the separator; in a raised one the
            // gap itself parts the groups.
            if (flat) {
                RECT line{(r.left + r.right) / 2 - 1, r.top + 1, (r.left + r.right) / 2 + 1, r.bottom - 1};
                DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
            }
            continue;
        }
        // A button looks pressed while the mouse holds it, and also when its state says pressed or
        // checked.
        const bool down = (int)i == s.pressed || (b.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED));
        if (down) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        else if (!flat) DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        if (!mem) continue;
        // The picture is centred and moves one pixel right and down with a pressed button. In a
        // button from 2 to 25 a picture 16 wide starts at (27 - 16) / 2 = 5, or at 6 when pressed.
        const int x = (r.left + r.right - s.bitmapSize.cx) / 2 + (down ? 1 : 0);
        const int y = (r.top + r.bottom - s.bitmapSize.cy) / 2 + (down ? 1 : 0);
        // The pictures stand side by side, so number 3 at a width of 16 starts at x = 48 in the
        // strip.
        BitBlt(dc, x, y, s.bitmapSize.cx, s.bitmapSize.cy, mem, b.iBitmap * s.bitmapSize.cx, 0, SRCCOPY);
        if (!(b.fsState & TBSTATE_ENABLED)) {
            // A disabled button shows its picture greyed over.
            RECT face{x, y, x + s.bitmapSize.cx, y + s.bitmapSize.cy};
            HBRUSH veil = CreateHatchBrush(HS_DIAGCROSS, GetSysColor(COLOR_3DFACE));
            FillRect(dc, &face, veil);
            DeleteObject(veil);
        }
    }
    if (mem) {
        // The strip must leave the DC here, because a bitmap still selected into one cannot be
        // deleted, and TB_ADDBITMAP or the destructor may do that later.
        SelectObject(mem, old);
        DeleteDC(mem);
    }
}

// Clears first and sets afterwards, so a bit named in both ends up set. An id without a button
// changes nothing.
void setButtonState(HWND hwnd, ToolbarState& s, int id, BYTE set, BYTE clear) {
    const int i = indexOfCommand(s, id);
    if (i < 0) return;
    s.buttons[(size_t)i].fsState = (BYTE)((s.buttons[(size_t)i].fsState & ~clear) | set);
    InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

LRESULT CALLBACK ToolbarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    ToolbarState& s = stateOf(*w);
    switch (msg) {
    case TB_BUTTONSTRUCTSIZE:
    case TB_SETTOOLTIPS: return 0;
    case TB_GETTOOLTIPS: return 0;
    case TB_SETBITMAPSIZE:
        // The width is in the low word and the height in the high word. The pictures are cut from
        // the strip by this size, so it has to match the strip.
        s.bitmapSize = SIZE{LOWORD(lParam), HIWORD(lParam)};
        return TRUE;
    case TB_SETBUTTONSIZE:
        s.buttonSize = SIZE{LOWORD(lParam), HIWORD(lParam)};
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TB_GETBUTTONSIZE: return MAKELONG(s.buttonSize.cx, s.buttonSize.cy);
    case TB_ADDBITMAP: {
        // One strip per toolbar: a second one takes the first one's place.
        const TBADDBITMAP* add = (const TBADDBITMAP*)lParam;
        HBITMAP strip = add ? bitmapOf(*add) : nullptr;
        // On failure the old strip stays in use.
        if (!strip) return -1;
        // Adding the same handle again must not delete it, as it remains the strip in use.
        if (s.strip && s.strip != strip) DeleteObject(s.strip);
        s.strip = strip;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case TB_ADDBUTTONSA: {
        const TBBUTTON* added = (const TBBUTTON*)lParam;
        if (!added) return FALSE;
        // The count is in wParam, so the array must hold at least that many entries. The
        // structures are copied, and the caller may drop its array afterwards.
        s.buttons.insert(s.buttons.end(), added, added + wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TB_DELETEBUTTON:
        if (wParam >= s.buttons.size()) return FALSE;
        s.buttons.erase(s.buttons.begin() + (long)wParam);
        // The indexes after the deleted button shift, so a held index could mean another button or
        // lie past the end. Once it is dropped, letting go of the mouse sends no command.
        s.pressed = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TB_BUTTONCOUNT: return (LRESULT)s.buttons.size();
    case TB_GETBUTTON:
        if (wParam >= s.buttons.size() || !lParam) return FALSE;
        *(TBBUTTON*)lParam = s.buttons[wParam];
        return TRUE;
    case TB_COMMANDTOINDEX: return indexOfCommand(s, (int)wParam);
    case TB_GETITEMRECT: {
        const std::vector<RECT> rects = layout(s);
        if (wParam >= rects.size() || !lParam) return FALSE;
        *(RECT*)lParam = rects[wParam];
        return TRUE;
    }
    case TB_ENABLEBUTTON:
        // Sets or clears the one bit and keeps the others, as do the three messages after it.
        setButtonState(hwnd, s, (int)wParam, LOWORD(lParam) ? TBSTATE_ENABLED : 0, LOWORD(lParam) ? 0 : TBSTATE_ENABLED);
        return TRUE;
    case TB_CHECKBUTTON:
        setButtonState(hwnd, s, (int)wParam, LOWORD(lParam) ? TBSTATE_CHECKED : 0, LOWORD(lParam) ? 0 : TBSTATE_CHECKED);
        return TRUE;
    case TB_PRESSBUTTON:
        setButtonState(hwnd, s, (int)wParam, LOWORD(lParam) ? TBSTATE_PRESSED : 0, LOWORD(lParam) ? 0 : TBSTATE_PRESSED);
        return TRUE;
    case TB_HIDEBUTTON:
        setButtonState(hwnd, s, (int)wParam, LOWORD(lParam) ? TBSTATE_HIDDEN : 0, LOWORD(lParam) ? 0 : TBSTATE_HIDDEN);
        return TRUE;
    case TB_ISBUTTONENABLED: {
        const int i = indexOfCommand(s, (int)wParam);
        return i >= 0 && (s.buttons[(size_t)i].fsState & TBSTATE_ENABLED) ? TRUE : FALSE;
    }
    case TB_ISBUTTONCHECKED: {
        const int i = indexOfCommand(s, (int)wParam);
        return i >= 0 && (s.buttons[(size_t)i].fsState & TBSTATE_CHECKED) ? TRUE : FALSE;
    }
    case TB_SETSTATE:
        // Clearing all eight bits first makes this replace the whole state, where the messages
        // above change a single bit.
        setButtonState(hwnd, s, (int)wParam, (BYTE)LOWORD(lParam), 0xFF);
        return TRUE;
    case TB_GETSTATE: {
        const int i = indexOfCommand(s, (int)wParam);
        // The answer -1 tells an unknown id from a button whose state is 0.
        return i >= 0 ? s.buttons[(size_t)i].fsState : -1;
    }
    case TB_SETSTYLE:
        // The control's own styles are in the low word, while the WS_ bits in the high word must
        // survive. A style of 0x50000001 set to 0x0800 becomes 0x50000800.
        w->style = (w->style & 0xFFFF0000) | (DWORD)(lParam & 0xFFFF);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TB_GETSTYLE: return (LRESULT)(w->style & 0xFFFF);
    case TB_AUTOSIZE: return 0;
    case WM_LBUTTONDOWN: {
        const int i = buttonAt(s, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
        if (i < 0 || !(s.buttons[(size_t)i].fsState & TBSTATE_ENABLED)) return 0;
        s.pressed = i;
        // The capture brings WM_LBUTTONUP here even when the mouse is let go outside the toolbar;
        // without it the button could stay pressed.
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (GetCapture() == hwnd) ReleaseCapture();
        // The press is ended and the repaint requested before the command goes out, because the
        // parent's handler may run for long or destroy the toolbar. Nothing of the state is used
        // after the send.
        const int held = s.pressed;
        s.pressed = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        // The command goes when the button is let go over the button it was pressed on.
        if (held < 0 || buttonAt(s, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)}) != held) return 0;
        const int id = s.buttons[(size_t)held].idCommand;
        if (w->isChild()) send(w->parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)hwnd);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// Asks the parent for a tip and returns it as a string of its own. The parent may write into
// szText, point lpszText at its own text, or put a string resource's number there with its module
// in hinst. As lpszText starts at the empty szText, a parent that does not answer gives an empty
// tip.
std::string toolbarTip(HWND toolbar, int commandId) {
    Window* w = find(toolbar);
    if (!w || !w->isChild()) return "";
    NMTTDISPINFOA di{};
    di.hdr.hwndFrom = toolbar;
    di.hdr.idFrom = (UINT_PTR)commandId;
    di.hdr.code = TTN_NEEDTEXTA;
    di.lpszText = di.szText;
    send(w->parent, WM_NOTIFY, (WPARAM)commandId, (LPARAM)&di);
    if (!di.lpszText) return "";
    // A pointer value below 65536 is a resource number and must not be read as text. The buffer
    // starts empty, so a string that cannot be loaded gives an empty tip.
    if (IS_INTRESOURCE(di.lpszText)) {
        char buffer[1024] = "";
        LoadStringA(di.hinst, (UINT)(uintptr_t)di.lpszText, buffer, sizeof buffer);
        return buffer;
    }
    return di.lpszText;
}

// Searches the toolbars among the direct children of the window, in their order, and stops at the
// first match. The two output arguments are written only on success.
bool findToolbarButton(HWND window, const std::string& name, HWND& toolbar, int& commandId) {
    Window* root = find(window);
    if (!root || name.empty()) return false;
    // A name made only of digits is taken as a command id, and any other as the text of a tip. The
    // check above has ruled out an empty name, which would otherwise pass as digits.
    const bool byId = name.find_first_not_of("0123456789") == std::string::npos;
    for (HWND child : root->children) {
        Window* c = find(child);
        if (!c || !equalNoCase(c->cls->name, TOOLBARCLASSNAMEA)) continue;
        for (const TBBUTTON& b : stateOf(*c).buttons) {
            if (isSeparator(b)) continue;
            // Comparing by tip sends the parent a message for each button tried; comparing by id
            // sends none.
            if (byId ? b.idCommand == std::stoi(name) : toolbarTip(child, b.idCommand) == name) {
                toolbar = child;
                commandId = b.idCommand;
                return true;
            }
        }
    }
    return false;
}

namespace {

// An item that itemIndex accepts is a position in buttons, with separators and hidden buttons
// counted. Any other goes through findToolbarButton.
bool clickButton(HWND control, const std::string& item, vaelmor::ui::ItemClick how, std::string& error) {
    ToolbarState* s = stateOf(control);
    int index = -1;
    if (!vaelmor::ui::itemIndex(item, index)) {
        HWND found = nullptr;
        int id = 0;
        Window* w = find(control);
        // The search covers all the toolbars of the parent, so a match counts only if it lies in
        // the toolbar that was asked for.
        if (w && w->isChild() && findToolbarButton(w->parent, item, found, id) && found == control)
            index = indexOfCommand(*s, id);
    }
    if (index < 0 || index >= (int)s->buttons.size() || isSeparator(s->buttons[(size_t)index])) {
        error = "工具栏中没有按钮 “" + item + "”。";
        return false;
    }
    const TBBUTTON& b = s->buttons[(size_t)index];
    // A hidden button has an empty rectangle that starts where the next one does, so a click on
    // its centre would hit the neighbour.
    if (b.fsState & TBSTATE_HIDDEN) {
        error = "工具栏按钮 “" + item + "” 不可见，无法操作。";
        return false;
    }
    // WM_LBUTTONDOWN ignores a disabled button without a word, so the script is told here.
    if (!(b.fsState & TBSTATE_ENABLED)) {
        error = "工具栏按钮 “" + item + "” 已禁用，无法操作。";
        return false;
    }
    RECT r = layout(*s)[(size_t)index];
    // With the default sizes the first button spans 2 to 25 and 2 to 24, so its centre is (13,
    // 13).
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return vaelmor::ui::clickAt(control, centre, how == vaelmor::ui::ItemClick::Right,
                                how == vaelmor::ui::ItemClick::Double, false, error);
}

// Lists the buttons by id, with the tip and any disabled or hidden mark, and a bar for each
// separator, as in "按钮 101“打开” | 102(禁用)". Each tip is asked of the parent at that moment.
std::string describeToolbar(HWND control) {
    ToolbarState* s = stateOf(control);
    std::string out = "按钮";
    for (const TBBUTTON& b : s->buttons) {
        if (isSeparator(b)) {
            out += " |";
            continue;
        }
        out += ' ';
        out += std::to_string(b.idCommand);
        const std::string tip = toolbarTip(control, b.idCommand);
        if (!tip.empty()) out += "“" + tip + "”";
        if (!(b.fsState & TBSTATE_ENABLED)) out += "(禁用)";
        if (b.fsState & TBSTATE_HIDDEN) out += "(隐藏)";
    }
    return out;
}

// Registers the functions above under the toolbar's class name while globals are being
// constructed, so it runs without a call from elsewhere.
struct RegisterDriver {
    RegisterDriver() {
        vaelmor::ui::ControlDriver d;
        d.click = clickButton;
        d.describe = describeToolbar;
        vaelmor::ui::registerControlDriver(TOOLBARCLASSNAMEA, d);
    }
} registerDriver;

}  // namespace

}  // namespace vaelmor::user
