// Tooltips: the tools of a window (a rectangle of it, or a whole window)
// with their texts. Nothing pops up here; the mouse moves relayed to the
// tooltip make the tool under the pointer its current tool, whose text a
// text callback tool asks its owner for (TTN_GETDISPINFO), so that what a
// person would see is there to ask for (TTM_GETCURRENTTOOL, TTM_GETTEXT).
#include <algorithm>
#include <cstring>

#include "control_paint.h"
#include "vaelmor/afx/commoncontrols.h"

namespace vaelmor::user {

namespace {

// One registered tool, identified by the pair of hwnd and id; the tools of one window therefore
// need different ids. With TTF_IDISHWND the id is itself a window handle and the mouse is matched
// against that window instead of rect.
struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    HINSTANCE hinst = nullptr;
    std::string text;
    // When set, text stays empty and textOf asks the owner each time the text is wanted.
    bool callback = false;
    LPARAM lParam = 0;
};

struct TooltipState : ControlState {
    std::vector<Tool> tools;
    bool active = true;
    // An index into tools, or -1 for none. Erasing a tool shifts the indexes after it, so whoever
    // erases must correct this too, as TTM_DELTOOLA does.
    int current = -1;
    // Indexed by the TTDT_ constants. The defaults keep the ratios of TTDT_AUTOMATIC: 500 initial
    // gives 500 / 5 = 100 for reshow and 500 * 10 = 5000 for autopop.
    int delays[4] = {500, 100, 5000, 500};
    int maxWidth = -1;
    COLORREF bk = 0xE1FFFF, text = 0;
    RECT margin{};
};

// The state is made on first use. The cast is unchecked, so this may be called only for windows
// whose control member was made here.
TooltipState& stateOf(Window& w) {
    if (!w.control) w.control = std::make_unique<TooltipState>();
    return *static_cast<TooltipState*>(w.control.get());
}

// Gives the index of the first match, or -1, also for a null ti. An index of 0 or more thus tells
// the callers that ti may be dereferenced.
int findTool(TooltipState& s, const TTTOOLINFOA* ti) {
    if (!ti) return -1;
    for (size_t i = 0; i < s.tools.size(); ++i)
        if (s.tools[i].hwnd == ti->hwnd && s.tools[i].id == ti->uId) return (int)i;
    return -1;
}

// The caller's lpszText is an input as well: text is copied only if it points to a buffer, with a
// limit of 80. For a callback tool the pointer itself is replaced by the marker and the buffer
// stays as it was.
void toInfo(const Tool& t, TTTOOLINFOA* ti) {
    ti->uFlags = t.flags;
    ti->hwnd = t.hwnd;
    ti->uId = t.id;
    ti->rect = t.rect;
    ti->hinst = t.hinst;
    ti->lParam = t.lParam;
    if (t.callback) ti->lpszText = LPSTR_TEXTCALLBACKA;
    else if (ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACKA) copyText(t.text, ti->lpszText, 80);
}

void fromInfo(Tool& t, const TTTOOLINFOA* ti, bool withText) {
    t.flags = ti->uFlags;
    t.hwnd = ti->hwnd;
    t.id = ti->uId;
    t.rect = ti->rect;
    t.hinst = ti->hinst;
    t.lParam = ti->lParam;
    if (withText) {
        t.callback = ti->lpszText == LPSTR_TEXTCALLBACKA;
        // Null has to be sorted out before the next test, because IS_INTRESOURCE is also true for
        // a null pointer.
        if (t.callback || !ti->lpszText) t.text.clear();
        else if (IS_INTRESOURCE(ti->lpszText)) {
            // Starts empty, so that a string that can't be loaded leaves the tool with an empty
            // text.
            char buffer[1024] = "";
            LoadStringA(ti->hinst, (UINT)(uintptr_t)ti->lpszText, buffer, sizeof buffer);
            t.text = buffer;
        } else {
            t.text = ti->lpszText;
        }
    }
}

// The text a tool shows now.
std::string textOf(HWND hwnd, Tool& t) {
    if (!t.callback) return t.text;
    NMTTDISPINFOA di{};
    di.hdr.hwndFrom = hwnd;
    di.hdr.idFrom = t.id;
    di.hdr.code = TTN_GETDISPINFOA;
    di.uFlags = t.flags;
    di.lParam = t.lParam;
    // The owner can answer in three ways: write into szText, point lpszText to a string of its
    // own, or put a resource id there with hinst. The code after the send handles each.
    di.lpszText = di.szText;
    HWND owner = t.hwnd;
    // For a tooltip with an owner window, a tool that is a window itself has its parent asked,
    // since the parent is what handles notifications. If there is no parent, the send falls back
    // to t.hwnd.
    if (Window* w = find(hwnd))
        if (w->owner) owner = t.flags & TTF_IDISHWND ? GetParent((HWND)t.id) : t.hwnd;
    send(owner ? owner : t.hwnd, WM_NOTIFY, (WPARAM)t.id, (LPARAM)&di);
    if (!di.lpszText) return "";
    if (IS_INTRESOURCE(di.lpszText)) {
        char buffer[1024] = "";
        LoadStringA(di.hinst, (UINT)(uintptr_t)di.lpszText, buffer, sizeof buffer);
        return buffer;
    }
    // Copied into the returned string while di, whose szText this may point to, still exists. The
    // tool isn't read after the send, because the owner may change the tool list in its handler.
    return di.lpszText;
}

// Sets the current tool from a relayed message. A press, release or double click of the left,
// right or middle button clears it; other messages, such as keys, leave it alone.
void relay(HWND hwnd, TooltipState& s, const MSG* m) {
    if (!m || !s.active) return;
    if (m->message != WM_MOUSEMOVE) {
        if (m->message >= WM_LBUTTONDOWN && m->message <= WM_MBUTTONDBLCLK) s.current = -1;
        return;
    }
    // The casts to short keep coordinates left of or above the window negative: a low word of
    // 0xFFFB becomes -5, not 65531.
    POINT p{(short)LOWORD(m->lParam), (short)HIWORD(m->lParam)};
    int found = -1;
    // The first match in the order of adding wins where tools overlap. With no match found stays
    // -1, so moving off the tools clears the current one.
    for (size_t i = 0; i < s.tools.size() && found < 0; ++i) {
        const Tool& t = s.tools[i];
        if (t.flags & TTF_IDISHWND) {
            if ((HWND)t.id == m->hwnd) found = (int)i;
        } else if (t.hwnd == m->hwnd && PtInRect(&t.rect, p)) {
            found = (int)i;
        }
    }
    s.current = found;
    (void)hwnd;
}

}  // namespace

LRESULT CALLBACK TooltipWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    TooltipState& s = stateOf(*w);
    auto* ti = (TTTOOLINFOA*)lParam;
    switch (msg) {
    case TTM_ACTIVATE:
        s.active = wParam != 0;
        // No tool is current while inactive; relay ignores events until the tooltip is activated
        // again.
        if (!s.active) s.current = -1;
        return 0;
    case TTM_ADDTOOLA: {
        if (!ti) return FALSE;
        Tool t;
        fromInfo(t, ti, true);
        int at = findTool(s, ti);
        // Adding a known tool again replaces it in place, so the count and the index in current
        // stay right.
        if (at >= 0) s.tools[(size_t)at] = t;
        else s.tools.push_back(t);
        return TRUE;
    }
    case TTM_DELTOOLA: {
        int at = findTool(s, ti);
        if (at >= 0) {
            s.tools.erase(s.tools.begin() + at);
            // Keeps current on the same tool: if 3 is current and 1 is deleted, it becomes 2.
            if (s.current == at) s.current = -1;
            else if (s.current > at) --s.current;
        }
        return 0;
    }
    case TTM_NEWTOOLRECTA: {
        int at = findTool(s, ti);
        if (at >= 0) s.tools[(size_t)at].rect = ti->rect;
        return 0;
    }
    case TTM_GETTOOLINFOA: {
        int at = findTool(s, ti);
        if (at < 0) return FALSE;
        toInfo(s.tools[(size_t)at], ti);
        return TRUE;
    }
    case TTM_SETTOOLINFOA: {
        int at = findTool(s, ti);
        if (at >= 0) fromInfo(s.tools[(size_t)at], ti, true);
        return 0;
    }
    case TTM_UPDATETIPTEXTA: {
        int at = findTool(s, ti);
        if (at >= 0) {
            // Only the text and its callback mark change here; flags, rectangle and item data
            // stay.
            Tool& t = s.tools[(size_t)at];
            t.callback = ti->lpszText == LPSTR_TEXTCALLBACKA;
            t.text = t.callback || !ti->lpszText ? "" : ti->lpszText;
        }
        return 0;
    }
    case TTM_GETTEXTA: {
        int at = findTool(s, ti);
        if (at < 0 || !ti->lpszText) return 0;
        // wParam is the size of the caller's buffer; 0 stands for the customary 80.
        int size = wParam ? (int)wParam : 80;
        copyText(textOf(hwnd, s.tools[(size_t)at]), ti->lpszText, size);
        return 0;
    }
    case TTM_GETTOOLCOUNT: return (LRESULT)s.tools.size();
    case TTM_ENUMTOOLSA:
        if (!ti || wParam >= s.tools.size()) return FALSE;
        toInfo(s.tools[wParam], ti);
        return TRUE;
    case TTM_GETCURRENTTOOLA:
        if (s.current < 0) return FALSE;
        // A null ti is allowed and merely asks whether there is a current tool.
        if (ti) toInfo(s.tools[(size_t)s.current], ti);
        return TRUE;
    case TTM_HITTESTA: {
        auto* ht = (TTHITTESTINFOA*)lParam;
        if (!ht) return FALSE;
        // Looks only at rectangle tools and leaves the current tool as it is.
        for (auto& t : s.tools)
            if (t.hwnd == ht->hwnd && !(t.flags & TTF_IDISHWND) && PtInRect(&t.rect, ht->pt)) {
                toInfo(t, &ht->ti);
                return TRUE;
            }
        return FALSE;
    }
    case TTM_RELAYEVENT: relay(hwnd, s, (const MSG*)lParam); return 0;
    case TTM_POP: s.current = -1; return 0;
    case TTM_UPDATE: return 0;
    case TTM_SETDELAYTIME:
        if (wParam == TTDT_AUTOMATIC) {
            // One value sets three delays: 400 gives initial 400, reshow 80 and autopop 4000.
            int d = (short)LOWORD(lParam);
            s.delays[TTDT_INITIAL] = d;
            s.delays[TTDT_RESHOW] = d / 5;
            s.delays[TTDT_AUTOPOP] = d * 10;
        } else if (wParam < 4) {
            s.delays[wParam] = (short)LOWORD(lParam);
        }
        return 0;
    case TTM_GETDELAYTIME: return wParam < 4 ? s.delays[wParam] : 0;
    case TTM_SETMAXTIPWIDTH: {
        int old = s.maxWidth;
        s.maxWidth = (int)lParam;
        return old;
    }
    case TTM_GETMAXTIPWIDTH: return s.maxWidth;
    case TTM_SETTIPBKCOLOR: s.bk = (COLORREF)wParam; return 0;
    case TTM_GETTIPBKCOLOR: return (LRESULT)s.bk;
    case TTM_SETTIPTEXTCOLOR: s.text = (COLORREF)wParam; return 0;
    case TTM_GETTIPTEXTCOLOR: return (LRESULT)s.text;
    case TTM_SETMARGIN:
        if (lParam) s.margin = *(LPRECT)lParam;
        return 0;
    case TTM_GETMARGIN:
        if (lParam) *(LPRECT)lParam = s.margin;
        return 0;
    case TTM_TRACKACTIVATE:
    case TTM_TRACKPOSITION:
    case TTM_WINDOWFROMPOINT: return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK ListViewWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK HeaderWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TreeViewWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TabWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK UpDownWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TrackbarWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ProgressWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ToolbarWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK RichEditWndProc(HWND, UINT, WPARAM, LPARAM);

// Ties each class name to its window procedure, so it has to run before windows of these classes
// are created. Both rich edit names share one procedure.
void registerCommonControlClasses() {
    registerSystemClass(WC_LISTVIEWA, ListViewWndProc, CS_DBLCLKS);
    registerSystemClass(WC_HEADERA, HeaderWndProc, CS_DBLCLKS);
    registerSystemClass(WC_TREEVIEWA, TreeViewWndProc, CS_DBLCLKS);
    registerSystemClass(WC_TABCONTROLA, TabWndProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    registerSystemClass(UPDOWN_CLASSA, UpDownWndProc, CS_HREDRAW | CS_VREDRAW);
    registerSystemClass(TRACKBAR_CLASSA, TrackbarWndProc, 0);
    registerSystemClass(PROGRESS_CLASSA, ProgressWndProc, CS_HREDRAW | CS_VREDRAW);
    registerSystemClass(TOOLTIPS_CLASSA, TooltipWndProc, CS_SAVEBITS);
    registerSystemClass(TOOLBARCLASSNAMEA, ToolbarWndProc, CS_DBLCLKS);
    registerSystemClass("RichEdit20A", RichEditWndProc, CS_DBLCLKS);
    registerSystemClass("RICHEDIT", RichEditWndProc, CS_DBLCLKS);
}

}  // namespace vaelmor::user

extern "C" {

// Nothing to do in either call, since registerCommonControlClasses does the registering.
void WINAPI InitCommonControls(void) {}
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX*) { return TRUE; }

}  // extern "C"
