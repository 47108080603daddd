// The message queue: SendMessage straight to the window procedure,
// PostMessage into the queue, GetMessage and PeekMessage in Windows' order
// (posted messages, then WM_PAINT, then WM_TIMER), TranslateMessage and
// DispatchMessage, timers, and one pump of the whole queue.
//
// Nothing here waits. A timer fires once in every pump of the queue (a
// "round"), not after a time: what a test or a script sees never depends on
// the speed of the machine. GetMessage with nothing to give lets the UI
// driver act, as a person would while the program waits, and returns 0
// (WM_QUIT) when the driver has nothing left, so that a message loop ends.
#include <algorithm>

#include "user_internal.h"
#include "vaelmor/afx/uidriver.h"

namespace vaelmor::user {

// Made on first use, so code that runs during static initialisation in another file can call it
// too. Callers share one instance through the reference; timers(), input() and mfcHooks() work the
// same way.
QueueState& queue() {
    static QueueState q;
    return q;
}

std::vector<Timer>& timers() {
    static std::vector<Timer> t;
    return t;
}

InputState& input() {
    static InputState s;
    return s;
}

MfcHooks& mfcHooks() {
    static MfcHooks h;
    return h;
}

namespace {

// Counts the sends in progress for as long as a window procedure runs, nested sends included. The
// destructor lowers the count first, so freeDeadWindows() runs with this send no longer counted,
// also when the procedure leaves by an exception.
struct SendDepth {
    SendDepth() { ++queue().sendDepth; }
    ~SendDepth() {
        --queue().sendDepth;
        freeDeadWindows();
    }
    // A copy would lower the count twice for one increase.
    SendDepth(const SendDepth&) = delete;
    SendDepth& operator=(const SendDepth&) = delete;
};

// A null hwnd matches messages for any window; (HWND)-1 matches those posted without a window; any
// other handle matches that window and its descendants. The range 0 to 0 means no limit on the
// message number.
bool matches(const MSG& m, HWND hwnd, UINT minMsg, UINT maxMsg) {
    if (hwnd && hwnd != (HWND)-1 && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
    if (hwnd == (HWND)-1 && m.hwnd) return false;
    if (minMsg == 0 && maxMsg == 0) return true;
    return m.message >= minMsg && m.message <= maxMsg;
}

bool inFilter(UINT message, UINT minMsg, UINT maxMsg) {
    return (minMsg == 0 && maxMsg == 0) || (message >= minMsg && message <= maxMsg);
}

// The next window that needs WM_PAINT and has not been painted in this
// round: parents before their children, bottom of the z-order first, so
// that the picture is built up as the screen would show it.
HWND nextToPaint(HWND filter) {
    DWORD round = queue().round;
    HWND found = nullptr;
    // A std::function, since the lambda has to call itself by name. It returns true once a window
    // is found, which ends the walk at every level.
    std::function<bool(HWND)> visit = [&](HWND h) {
        Window* w = find(h);
        // A hidden window ends the walk here, so its children get no WM_PAINT even if they are
        // invalid themselves.
        if (!w || !(w->style & WS_VISIBLE)) return false;
        // A window already painted in this round is passed over although it may be invalid again;
        // it waits for the next round. Without this, a procedure that never validates its window
        // would be handed WM_PAINT for ever. Children are still visited when their parent needs
        // nothing.
        if (w->invalid && (int)w->paintRound != (int)round && (!filter || h == filter || IsChild(filter, h))) {
            found = h;
            return true;
        }
        // The bottom of the z-order first, so that the top ends up on top.
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
            if (visit(*it)) return true;
        return false;
    };
    auto tops = topLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (visit(*it)) break;
    return found;
}

}  // namespace

LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : topLevelWindows()) send(top, msg, wParam, lParam);
        return 0;
    }
    Window* w = find(hwnd);
    if (!w || !w->proc) return 0;
    // Taken before the call, because the procedure may destroy the window or replace its
    // procedure. w is not touched after that.
    WNDPROC proc = w->proc;
    SendDepth depth;
    return proc(hwnd, msg, wParam, lParam);
}

LRESULT notifyParentCommand(HWND control, UINT code) {
    Window* w = find(control);
    if (!w || !w->isChild()) return 0;
    // The id goes into the low word and the code into the high word: id 5 with code 2 gives
    // 0x00020005. The parent sees the control's handle in lParam.
    return send(w->parent, WM_COMMAND, MAKEWPARAM((WORD)w->id, (WORD)code), (LPARAM)control);
}

// The header is passed by address, so it may be the first member of a larger notification
// structure whose other fields the caller has filled. The send is synchronous, so a header on the
// caller's stack lives long enough.
LRESULT notifyParent(HWND control, NMHDR& header, UINT code) {
    Window* w = find(control);
    if (!w || !w->isChild()) return 0;
    header.hwndFrom = control;
    header.idFrom = w->id;
    header.code = code;
    return send(w->parent, WM_NOTIFY, (WPARAM)w->id, (LPARAM)&header);
}

// A message can be consumed at three points before it is dispatched: its window is gone, the
// preTranslate hook takes it, or the dialog manager does. A message without a window skips the
// first and last of these.
void processMessage(MSG& msg) {
    if (msg.hwnd && !IsWindow(msg.hwnd)) return;
    MfcHooks& hooks = mfcHooks();
    if (hooks.preTranslate && hooks.preTranslate(&msg)) return;
    // The dialog manager is tried here just for windows whose top-level window is unknown to the
    // hasObject hook, or when there is no such hook.
    if (msg.hwnd && !(hooks.hasObject && hooks.hasObject(rootOf(msg.hwnd)))) {
        // A Win32 dialog's own loop would pass the message to the dialog manager.
        HWND root = rootOf(msg.hwnd);
        Window* r = find(root);
        if (r && r->dialog && IsDialogMessageA(root, &msg)) return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

void pumpOnce() {
    QueueState& q = queue();
    // A new round makes the timers due again and lets windows painted in the last round be painted
    // once more.
    ++q.round;
    // A message that posts itself again would keep a round going for ever.
    int budget = 100000;
    MSG msg;
    while (budget-- > 0 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessageA cleared the flag when it took WM_QUIT out. It is set again so that a
            // loop outside this pump also sees the quit.
            q.quit = true;
            q.quitCode = (int)msg.wParam;
            break;
        }
        processMessage(msg);
    }
    freeDeadWindows();
    if (mfcHooks().onIdle) mfcHooks().onIdle();
}

}  // namespace vaelmor::user

using namespace vaelmor::user;

extern "C" {

LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return send(hwnd, msg, wParam, lParam); }
LRESULT WINAPI SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return send(hwnd, msg, wParam, lParam); }

BOOL WINAPI SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    send(hwnd, msg, wParam, lParam);
    return TRUE;
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : topLevelWindows()) PostMessageA(top, msg, wParam, lParam);
        return TRUE;
    }
    if (hwnd && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    // Time is counted in rounds, not milliseconds, so it is the same on every run.
    m.time = queue().round;
    m.pt = queue().cursor;
    queue().posted.push_back(m);
    return TRUE;
}

BOOL WINAPI PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return PostMessageA(hwnd, msg, wParam, lParam); }

// The thread id is ignored, as there is one queue; the message is posted without a window.
BOOL WINAPI PostThreadMessage(DWORD, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PostMessageA(nullptr, msg, wParam, lParam);
}

// Sets a flag instead of queuing a message. PeekMessageA turns it into WM_QUIT once no posted
// message matches, so messages posted even after this call are still delivered first.
void WINAPI PostQuitMessage(int code) {
    queue().quit = true;
    queue().quitCode = code;
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT minMsg, UINT maxMsg, UINT remove) {
    // A person's input arrives while the program looks at its queue.
    vaelmor::ui::fireDueTriggers();
    QueueState& q = queue();
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!matches(*it, hwnd, minMsg, maxMsg)) continue;
        if (msg) *msg = *it;
        // Erasing makes the iterator invalid, so the loop must be left at once, as the return
        // below does.
        if (remove & PM_REMOVE) q.posted.erase(it);
        return TRUE;
    }
    if (q.quit && inFilter(WM_QUIT, minMsg, maxMsg)) {
        if (msg) {
            *msg = MSG{};
            msg->message = WM_QUIT;
            msg->wParam = (WPARAM)q.quitCode;
        }
        if (remove & PM_REMOVE) q.quit = false;
        return TRUE;
    }
    if (inFilter(WM_PAINT, minMsg, maxMsg)) {
        if (HWND p = nextToPaint(hwnd && hwnd != (HWND)-1 ? hwnd : nullptr)) {
            if (msg) {
                *msg = MSG{};
                msg->hwnd = p;
                msg->message = WM_PAINT;
                msg->time = q.round;
                msg->pt = q.cursor;
            }
            // A look without PM_REMOVE leaves the window unmarked, so the next look reports it
            // again.
            if (remove & PM_REMOVE)
                if (Window* w = find(p)) w->paintRound = (int)q.round;
            return TRUE;
        }
    }
    if (inFilter(WM_TIMER, minMsg, maxMsg)) {
        // Taken by reference, since firedRound is written back below. Timers come in the order
        // they were set, and one that has fired is skipped until the round changes.
        for (auto& t : timers()) {
            if (t.firedRound == q.round) continue;
            if (t.hwnd && !IsWindow(t.hwnd)) continue;
            if (hwnd && hwnd != (HWND)-1 && t.hwnd != hwnd && !IsChild(hwnd, t.hwnd)) continue;
            if (msg) {
                *msg = MSG{};
                msg->hwnd = t.hwnd;
                msg->message = WM_TIMER;
                msg->wParam = t.id;
                // The callback travels in lParam, where DispatchMessageA looks for it; null means
                // that WM_TIMER goes to the window procedure.
                msg->lParam = (LPARAM)t.proc;
                msg->time = q.round;
                msg->pt = q.cursor;
            }
            if (remove & PM_REMOVE) t.firedRound = q.round;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL WINAPI PeekMessage(LPMSG msg, HWND hwnd, UINT minMsg, UINT maxMsg, UINT remove) {
    return PeekMessageA(msg, hwnd, minMsg, maxMsg, remove);
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT minMsg, UINT maxMsg) {
    MSG local;
    if (!msg) msg = &local;
    // Even passes start a new round, odd ones run a driver action. With an empty queue, pass 0
    // raises the round, pass 1 looks again and lets the driver act, and pass 2 picks up what the
    // action caused.
    for (int idle = 0;; ++idle) {
        if (PeekMessageA(msg, hwnd, minMsg, maxMsg, PM_REMOVE)) return msg->message != WM_QUIT;
        // Nothing to give: a new round lets the timers fire again, and the UI
        // driver acts when even a round brings nothing.
        if (idle % 2 == 0) {
            ++queue().round;
            continue;
        }
        std::string error;
        if (!vaelmor::ui::runNextAction(nullptr)) {
            *msg = MSG{};
            msg->message = WM_QUIT;
            return FALSE;
        }
    }
}

BOOL WINAPI GetMessage(LPMSG msg, HWND hwnd, UINT minMsg, UINT maxMsg) { return GetMessageA(msg, hwnd, minMsg, maxMsg); }

// Must be called before DispatchMessageA for the same key. WM_CHAR then waits at the front of the
// queue while WM_KEYDOWN is handled, and stays ahead of what that handler posts.
BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    int vk = (int)msg->wParam;
    // GetKeyState sets the top bit of a SHORT for a key that is down, which makes the value
    // negative.
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    int ch = 0;
    // For letters, Control wins over Shift: C is 67, so Control+C gives 67 - 65 + 1 = 3. Without
    // either key it gives 'c', with Shift 'C'. A key that is not listed leaves ch at 0 and
    // produces no WM_CHAR.
    if (vk == VK_RETURN) ch = control ? '\n' : '\r';
    else if (vk == VK_ESCAPE) ch = 0x1B;
    else if (vk == VK_BACK) ch = '\b';
    else if (vk == VK_TAB) ch = '\t';
    else if (vk == VK_SPACE) ch = ' ';
    else if (vk >= 'A' && vk <= 'Z') ch = control ? vk - 'A' + 1 : shift ? vk : vk - 'A' + 'a';
    else if (vk >= '0' && vk <= '9' && !control) ch = vk;
    if (!ch) return FALSE;
    MSG c = *msg;
    c.message = WM_CHAR;
    c.wParam = (WPARAM)ch;
    // The character comes next, before anything else queued.
    queue().posted.push_front(c);
    return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    // A timer with a callback bypasses the window procedure, so it works for a timer without a
    // window too.
    if (msg->message == WM_TIMER && msg->lParam) {
        TIMERPROC proc = (TIMERPROC)msg->lParam;
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd) return 0;
    queue().cursor = msg->pt;
    if (msg->message == WM_PAINT) {
        // A window repainted whole gets its frame drawn first, as Windows does.
        Window* w = find(msg->hwnd);
        if (w && w->erase) {
            RECT in = nonClientInsets(*w);
            if (in.left || in.top || in.right || in.bottom) send(msg->hwnd, WM_NCPAINT, 1, 0);
        }
    }
    // The handle is looked up again inside send, so a window destroyed during WM_NCPAINT is not
    // called through a stale pointer.
    return send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT WINAPI DispatchMessage(const MSG* msg) { return DispatchMessageA(msg); }

BOOL WINAPI WaitMessage(void) { return TRUE; }

DWORD WINAPI GetMessagePos(void) {
    POINT p = queue().cursor;
    return MAKELONG((WORD)(short)p.x, (WORD)(short)p.y);
}

LONG WINAPI GetMessageTime(void) { return (LONG)queue().round; }

BOOL WINAPI InSendMessage(void) { return FALSE; }

// The number is 0xC000 plus the position in the list: the first name gets 0xC000, the second
// 0xC001. Names are never removed, so a number stays valid for the whole process. A null or empty
// name gives 0.
UINT WINAPI RegisterWindowMessageA(LPCSTR name) {
    static std::vector<std::string> names;
    if (!name || !*name) return 0;
    for (size_t i = 0; i < names.size(); ++i)
        if (equalNoCase(names[i], name)) return (UINT)(0xC000 + i);
    names.emplace_back(name);
    return (UINT)(0xC000 + names.size() - 1);
}

UINT WINAPI RegisterWindowMessage(LPCSTR name) { return RegisterWindowMessageA(name); }

// Calls the procedure directly, without looking the window up or counting a send.
LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return proc(hwnd, msg, wParam, lParam);
}

LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(proc, hwnd, msg, wParam, lParam);
}

// The interval is ignored. A new timer is marked as fired in the current round, so it first fires
// in the next one.
UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT, TIMERPROC proc) {
    if (hwnd && !IsWindow(hwnd)) return 0;
    auto& t = timers();
    if (hwnd) {
        for (auto& x : t)
            if (x.hwnd == hwnd && x.id == id) {
                // The same window and id replace the callback instead of adding a second timer;
                // firedRound is kept, so the timer does not fire twice in one round.
                x.proc = proc;
                return id ? id : 1;
            }
    } else {
        // A timer without a window gets an id of its own.
        static UINT_PTR nextId = 0x7FF0;
        // The id passed in is dropped: the first such timer gets 0x7FF1. KillTimer needs the
        // returned id together with a null window.
        id = ++nextId;
    }
    t.push_back({hwnd, id, proc, queue().round});
    return id ? id : 1;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
    auto& t = timers();
    auto it = std::find_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
    if (it == t.end()) return FALSE;
    t.erase(it);
    return TRUE;
}

BOOL WINAPI MessageBeep(UINT) { return TRUE; }

// Focus, activation and capture.

HWND WINAPI GetFocus(void) { return input().focus; }

HWND WINAPI SetFocus(HWND hwnd) {
    InputState& in = input();
    HWND old = in.focus;
    if (!hwnd) {
        in.focus = nullptr;
        if (old && IsWindow(old)) send(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    Window* w = find(hwnd);
    if (!w) return nullptr;
    // A minimized or disabled window anywhere up the parent chain refuses the focus.
    for (Window* x = w; x; x = x->isChild() ? find(x->parent) : nullptr)
        if (x->style & (WS_MINIMIZE | WS_DISABLED)) return nullptr;
    HWND root = rootOf(hwnd);
    if (root != in.active) {
        setActive(root);
        // Activation may run handlers that destroy this window or move the focus, so both are read
        // afresh.
        if (!IsWindow(hwnd)) return nullptr;
        old = in.focus;
    }
    if (old == hwnd) return old;
    // Set before the messages go out, so GetFocus already names the new window inside the
    // WM_KILLFOCUS handler.
    in.focus = hwnd;
    if (old && IsWindow(old)) {
        send(old, WM_KILLFOCUS, (WPARAM)hwnd, 0);
        // A handler that moved the focus elsewhere has the last word.
        if (in.focus != hwnd) return old;
    }
    if (IsWindow(hwnd)) send(hwnd, WM_SETFOCUS, (WPARAM)old, 0);
    return old;
}

HWND WINAPI GetActiveWindow(void) { return input().active; }

// A child may be given: its top-level window is the one raised and activated.
HWND WINAPI SetActiveWindow(HWND hwnd) {
    HWND old = input().active;
    Window* w = find(hwnd);
    if (!w) return nullptr;
    HWND root = rootOf(hwnd);
    raiseTopLevel(root);
    setActive(root);
    return old;
}

HWND WINAPI GetForegroundWindow(void) { return input().foreground; }

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    SetActiveWindow(hwnd);
    input().foreground = rootOf(hwnd);
    return TRUE;
}

HWND WINAPI SetCapture(HWND hwnd) {
    InputState& in = input();
    HWND old = in.capture;
    if (!IsWindow(hwnd)) return old;
    // Changed before the old holder is told, so its handler sees the new capture. Setting the same
    // window again sends nothing.
    in.capture = hwnd;
    if (old && old != hwnd && IsWindow(old)) send(old, WM_CAPTURECHANGED, 0, (LPARAM)hwnd);
    return old;
}

HWND WINAPI GetCapture(void) { return input().capture; }

BOOL WINAPI ReleaseCapture(void) {
    InputState& in = input();
    HWND old = in.capture;
    // Cleared first, so a WM_CAPTURECHANGED handler that calls ReleaseCapture again finds no
    // capture and sends nothing more.
    in.capture = nullptr;
    if (old && IsWindow(old)) send(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

SHORT WINAPI GetKeyState(int vk) {
    auto& k = input().keysDown;
    auto it = k.find(vk);
    // An entry for the general key decides by itself. Without one, either side counts as down;
    // each right-hand code is the left-hand one plus 1, such as VK_LSHIFT 0xA0 and VK_RSHIFT 0xA1.
    if (it == k.end() && (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU)) {
        int left = vk == VK_SHIFT ? VK_LSHIFT : vk == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
        auto l = k.find(left), r = k.find(left + 1);
        if ((l != k.end() && l->second) || (r != k.end() && r->second)) return (SHORT)0x8000;
    }
    return (it != k.end() && it->second) ? (SHORT)0x8000 : 0;
}

SHORT WINAPI GetAsyncKeyState(int vk) { return GetKeyState(vk); }

BOOL WINAPI GetCursorPos(LPPOINT p) {
    if (!p) return FALSE;
    *p = queue().cursor;
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
    queue().cursor = {x, y};
    return TRUE;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    HCURSOR old = input().cursor;
    input().cursor = cursor;
    return old;
}

HCURSOR WINAPI GetCursor(void) { return input().cursor; }

int WINAPI ShowCursor(BOOL show) { return show ? 0 : -1; }

BOOL WINAPI ClipCursor(const RECT*) { return TRUE; }

BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT event) { return event != nullptr; }

UINT WINAPI GetDoubleClickTime(void) { return 500; }

}  // extern "C"
