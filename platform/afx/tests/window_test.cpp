// Windows and messages as Win32 gives them: destruction in Windows' order,
// sent against posted messages, timers once per pump round, focus and
// capture changes with their messages, the mouse's moves to the window
// that holds the capture or lies under it, sizes and the messages of moving,
// painting only what is invalid, and handles that outlive their windows.
#include <algorithm>
#include <climits>

#include "ui_fixture.h"
#include "vaelmor/format.h"

namespace ui = vaelmor::ui;

namespace {

// Every window of the test class logs the messages the tests look at,
// named by the window's text.
std::vector<std::string>* gLog = nullptr;
// A window that holds the capture lets it go when it hears of a move.
bool gReleaseOnMove = false;
// A window asked to move puts itself as far off as an int goes, and keeps
// the place it was offered.
bool gFarOnChanging = false;
WINDOWPOS gOffered{};

std::string nameOf(HWND h) {
    char text[32] = "";
    GetWindowTextA(h, text, sizeof text);
    return text;
}

LRESULT CALLBACK loggingProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    auto log = [&](const std::string& s) {
        if (gLog) gLog->push_back(s);
    };
    switch (msg) {
    case WM_DESTROY: log("destroy " + nameOf(h)); break;
    case WM_NCDESTROY: log("ncdestroy " + nameOf(h)); break;
    case WM_SETFOCUS: log("setfocus " + nameOf(h) + " from " + nameOf((HWND)w)); break;
    case WM_KILLFOCUS: log("killfocus " + nameOf(h) + " to " + nameOf((HWND)w)); break;
    case WM_CAPTURECHANGED: log("capturechanged " + nameOf(h)); break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        const char* what = msg == WM_MOUSEMOVE ? "mousemove" : msg == WM_LBUTTONDOWN ? "lbuttondown" : "lbuttonup";
        log(vaelmor::format("%s %s %d,%d%s", what, nameOf(h).c_str(), (short)LOWORD(l), (short)HIWORD(l),
                            (w & MK_LBUTTON) ? " held" : ""));
        if (msg == WM_MOUSEMOVE && gReleaseOnMove && GetCapture() == h) ReleaseCapture();
        break;
    }
    case WM_SIZE: log(vaelmor::format("size %s %d %d", nameOf(h).c_str(), LOWORD(l), HIWORD(l))); break;
    case WM_MOVE: log(vaelmor::format("move %s %d %d", nameOf(h).c_str(), (short)LOWORD(l), (short)HIWORD(l))); break;
    case WM_TIMER: log(vaelmor::format("timer %s %d", nameOf(h).c_str(), (int)w)); return 0;
    case WM_WINDOWPOSCHANGING:
        if (gFarOnChanging) {
            auto* wp = (WINDOWPOS*)l;
            gOffered = *wp;
            wp->x = INT_MAX;
            wp->y = INT_MIN;
            wp->cx = INT_MAX;
            wp->cy = INT_MIN;
            return 0;
        }
        break;
    case WM_USER + 1: log(vaelmor::format("user %s %d", nameOf(h).c_str(), (int)w)); return (LRESULT)w * 2;
    case WM_SHOWWINDOW: log(vaelmor::format("show %s %d", nameOf(h).c_str(), (int)w)); break;
    case WM_ENABLE: log(vaelmor::format("enable %s %d", nameOf(h).c_str(), (int)w)); break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        log(vaelmor::format("paint %s %d,%d-%d,%d", nameOf(h).c_str(), (int)ps.rcPaint.left, (int)ps.rcPaint.top,
                            (int)ps.rcPaint.right, (int)ps.rcPaint.bottom));
        EndPaint(h, &ps);
        return 0;
    }
    default: break;
    }
    return DefWindowProcA(h, msg, w, l);
}

class WindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        gLog = &log;
        static bool registered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = loggingProc;
            wc.lpszClassName = "VaelmorTestLogging";
            wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
            return RegisterClassA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
    }
    void TearDown() override {
        for (HWND h : created)
            if (IsWindow(h)) DestroyWindow(h);
        gLog = nullptr;
        UiTest::TearDown();
    }
    HWND top(const char* name, DWORD style = WS_OVERLAPPEDWINDOW) {
        HWND h = CreateWindowExA(0, "VaelmorTestLogging", name, style, 10, 20, 300, 200, nullptr, nullptr, nullptr, nullptr);
        created.push_back(h);
        return h;
    }
    HWND child(HWND parent, const char* name, int id, DWORD style = WS_CHILD | WS_VISIBLE) {
        return CreateWindowExA(0, "VaelmorTestLogging", name, style, 5, 5, 50, 20, parent, (HMENU)(INT_PTR)id, nullptr,
                               nullptr);
    }
    // Runs the queue until nothing is waiting, as a message loop would.
    void drain() {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }

    std::vector<std::string> log;
    std::vector<HWND> created;
};

}  // namespace

TEST_F(WindowTest, DestroyGoesParentFirstAndFreesChildrenFirst) {
    HWND p = top("P");
    HWND a = child(p, "A", 1);
    HWND b = child(a, "B", 2);
    log.clear();
    ASSERT_TRUE(DestroyWindow(p));
    EXPECT_EQ(log, (std::vector<std::string>{"destroy P", "destroy A", "destroy B", "ncdestroy B", "ncdestroy A",
                                             "ncdestroy P"}));
    for (HWND h : {p, a, b}) EXPECT_FALSE(IsWindow(h));
    // A handle that outlived its window answers nothing and harms nothing.
    EXPECT_EQ(SendMessageA(a, WM_USER + 1, 4, 0), 0);
    EXPECT_FALSE(PostMessageA(a, WM_USER + 1, 4, 0));
    EXPECT_EQ(GetParent(b), nullptr);
    EXPECT_FALSE(SetWindowTextA(a, "x"));
    EXPECT_FALSE(DestroyWindow(a));
}

TEST_F(WindowTest, SentMessagesRunAtOncePostedOnesWhenThePumpRuns) {
    HWND p = top("P");
    log.clear();
    EXPECT_EQ(SendMessageA(p, WM_USER + 1, 21, 0), 42);
    EXPECT_EQ(log, (std::vector<std::string>{"user P 21"}));
    log.clear();
    ASSERT_TRUE(PostMessageA(p, WM_USER + 1, 1, 0));
    ASSERT_TRUE(PostMessageA(p, WM_USER + 1, 2, 0));
    EXPECT_TRUE(log.empty());
    drain();
    EXPECT_EQ(log, (std::vector<std::string>{"user P 1", "user P 2"}));

    // What was posted to a window destroyed before the pump is dropped.
    HWND q = top("Q");
    PostMessageA(q, WM_USER + 1, 3, 0);
    DestroyWindow(q);
    log.clear();
    drain();
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowTest, TimersFireOncePerPumpRoundUntilKilled) {
    HWND p = top("P");
    SetTimer(p, 7, 1000, nullptr);
    SetTimer(p, 8, 10, nullptr);
    log.clear();
    ui::pumpMessages();
    EXPECT_EQ(log, (std::vector<std::string>{"timer P 7", "timer P 8"}));
    ui::pumpMessages();
    EXPECT_EQ(log.size(), 4u);
    ASSERT_TRUE(KillTimer(p, 7));
    EXPECT_FALSE(KillTimer(p, 7));
    log.clear();
    ui::pumpMessages();
    EXPECT_EQ(log, (std::vector<std::string>{"timer P 8"}));
    // A destroyed window's timers die with it.
    DestroyWindow(p);
    log.clear();
    ui::pumpMessages();
    EXPECT_TRUE(log.empty());

    // A timer with a callback and no window calls the callback.
    static int calls = 0;
    calls = 0;
    UINT_PTR id = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
    ASSERT_NE(id, 0u);
    ui::pumpMessages();
    ui::pumpMessages();
    EXPECT_EQ(calls, 2);
    KillTimer(nullptr, id);
}

TEST_F(WindowTest, FocusAndCaptureChangesTellBothWindows) {
    HWND p = top("P", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND a = child(p, "A", 1);
    HWND b = child(p, "B", 2);
    SetFocus(a);
    log.clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(log, (std::vector<std::string>{"killfocus A to B", "setfocus B from A"}));
    EXPECT_EQ(GetFocus(), b);
    // A hidden or disabled window does not take the focus from a person,
    // and disabling the focused window moves the focus off it.
    EnableWindow(b, FALSE);
    EXPECT_NE(GetFocus(), b);

    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    log.clear();
    SetCapture(p);
    EXPECT_EQ(log, (std::vector<std::string>{"capturechanged A"}));
    log.clear();
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"capturechanged P"}));
}

TEST_F(WindowTest, SizesAndMovesSendTheirMessages) {
    HWND p = top("P");
    RECT w{}, c{};
    GetWindowRect(p, &w);
    GetClientRect(p, &c);
    EXPECT_EQ(w.right - w.left, 300);
    // The caption and the frame are outside the client area.
    EXPECT_LT(c.right, 300);
    EXPECT_LT(c.bottom, 200 - GetSystemMetrics(SM_CYCAPTION));

    log.clear();
    SetWindowPos(p, nullptr, 40, 50, 400, 300, SWP_NOZORDER);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("move P", 0), 0u);
    GetClientRect(p, &c);
    EXPECT_EQ(log[1], vaelmor::format("size P %d %d", (int)c.right, (int)c.bottom));
    log.clear();
    SetWindowPos(p, nullptr, 60, 50, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("move P", 0), 0u);
    log.clear();
    SetWindowPos(p, nullptr, 60, 50, 400, 300, SWP_NOZORDER);
    EXPECT_TRUE(log.empty());

    // A child moves in its parent's client coordinates.
    HWND a = child(p, "A", 1);
    log.clear();
    MoveWindow(a, 15, 25, 70, 30, TRUE);
    EXPECT_EQ(log, (std::vector<std::string>{"move A 15 25", "size A 70 30"}));
    POINT origin{0, 0};
    ClientToScreen(a, &origin);
    POINT parentOrigin{0, 0};
    ClientToScreen(p, &parentOrigin);
    EXPECT_EQ(origin.x - parentOrigin.x, 15);
    EXPECT_EQ(origin.y - parentOrigin.y, 25);
}

TEST_F(WindowTest, VisibilityFollowsTheParentAndPaintingOnlyWhatIsInvalid) {
    HWND p = top("P");
    HWND a = child(p, "A", 1);
    // A visible child of a hidden window is not visible.
    EXPECT_FALSE(IsWindowVisible(a));
    log.clear();
    ShowWindow(p, SW_SHOW);
    EXPECT_EQ(log.front(), "show P 1");
    EXPECT_TRUE(IsWindowVisible(a));

    // Each window is painted once; after that it is valid until told otherwise.
    UpdateWindow(p);
    UpdateWindow(a);
    log.clear();
    UpdateWindow(p);
    UpdateWindow(a);
    EXPECT_TRUE(log.empty());
    RECT part{10, 10, 30, 20};
    InvalidateRect(a, &part, FALSE);
    UpdateWindow(a);
    EXPECT_EQ(log, (std::vector<std::string>{"paint A 10,10-30,20"}));
    log.clear();
    InvalidateRect(a, nullptr, TRUE);
    ValidateRect(a, nullptr);
    UpdateWindow(a);
    EXPECT_TRUE(log.empty());

    log.clear();
    EnableWindow(p, FALSE);
    EnableWindow(p, FALSE);
    EXPECT_EQ(std::count(log.begin(), log.end(), "enable P 0"), 1);
    EXPECT_FALSE(IsWindowEnabled(p));
}

TEST_F(WindowTest, TextsAndFamily) {
    HWND p = top("灯具布置");
    char buf[8];
    EXPECT_EQ(GetWindowTextLengthA(p), 8);
    // A short buffer gets what fits, never half a character.
    EXPECT_EQ(GetWindowTextA(p, buf, 6), 4);
    EXPECT_STREQ(buf, "灯具");
    HWND a = child(p, "A", 11);
    HWND b = child(p, "B", 12);
    EXPECT_EQ(GetParent(a), p);
    EXPECT_EQ(GetDlgItem(p, 12), b);
    EXPECT_EQ(GetDlgCtrlID(b), 12);
    EXPECT_EQ(GetWindow(p, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_TRUE(IsChild(p, b));
    EXPECT_FALSE(IsChild(a, b));
    SetDlgItemInt(p, 11, (UINT)-25, TRUE);
    BOOL ok = FALSE;
    EXPECT_EQ((int)GetDlgItemInt(p, 11, &ok, TRUE), -25);
    EXPECT_TRUE(ok);
    SetDlgItemTextA(p, 12, "12a");
    GetDlgItemInt(p, 12, &ok, FALSE);
    EXPECT_FALSE(ok);
}

// The driver's mouse goes where Windows sends it: to the window under the
// pointer, or to the one holding the capture wherever the pointer is (so
// that a control lit while the mouse is over it sees it leave); a disabled
// window hears nothing; press and release hold the left button.
TEST_F(WindowTest, TheMouseMovesToTheCaptureOrTheWindowUnderIt) {
    HWND p = top("P", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND a = child(p, "A", 1);
    HWND b = child(p, "B", 2);
    SetWindowPos(b, nullptr, 100, 5, 50, 20, SWP_NOZORDER);
    // Only the mouse's messages, not the painting that each pump brings.
    auto mouse = [this] {
        std::vector<std::string> out;
        for (const std::string& e : log)
            if (e.rfind("mouse", 0) == 0 || e.rfind("lbutton", 0) == 0) out.push_back(e);
        return out;
    };
    log.clear();
    ASSERT_TRUE(ui::hover(a));
    EXPECT_EQ(mouse(), (std::vector<std::string>{"mousemove A 25,10"}));
    SetCapture(a);
    log.clear();
    ASSERT_TRUE(ui::run("hover 2"));
    EXPECT_EQ(mouse(), (std::vector<std::string>{"mousemove A 120,10"}));
    ReleaseCapture();
    log.clear();
    ASSERT_TRUE(ui::moveMouse(p, POINT{200, 100}));
    EXPECT_EQ(mouse(), (std::vector<std::string>{"mousemove P 200,100"}));
    EnableWindow(b, FALSE);
    log.clear();
    ASSERT_TRUE(ui::hover(b));
    EXPECT_TRUE(mouse().empty());
    EnableWindow(b, TRUE);
    // A click elsewhere tells the capture of the move first.
    SetCapture(a);
    log.clear();
    ASSERT_TRUE(ui::click(b));
    ASSERT_GE(mouse().size(), 3u);
    EXPECT_EQ(mouse()[0], "mousemove A 120,10");
    ReleaseCapture();
    log.clear();
    ASSERT_TRUE(ui::run("press 1"));
    ASSERT_TRUE(ui::moveMouse(a, POINT{3, 4}));
    ASSERT_TRUE(ui::run("release"));
    EXPECT_EQ(mouse(), (std::vector<std::string>{"mousemove A 25,10", "lbuttondown A 25,10 held", "mousemove A 3,4 held",
                                             "lbuttonup A 3,4"}));
    EXPECT_FALSE(ui::release());
    // A capture let go on the way: the pointer moves on to the window under it.
    gReleaseOnMove = true;
    SetCapture(a);
    log.clear();
    ASSERT_TRUE(ui::hover(b));
    gReleaseOnMove = false;
    EXPECT_EQ(mouse(), (std::vector<std::string>{"mousemove A 120,10", "mousemove B 25,10"}));
}

// Any int given for a window's place is held to what Windows keeps: a
// position from -32768 to 32767, a size from 0 to 32767; whatever a caller
// adds to a window's coordinates (a point mapped, a rectangle adjusted) is
// held to the range of an int. Nothing overflows on the way (the test runs
// under the sanitizers too).
TEST_F(WindowTest, ExtremePlacesAreHeldToTheRangeWindowsKeeps) {
    struct Case {
        int x, cx;    // given (the same for y and cy)
        int left, width;  // kept
    };
    const Case cases[] = {
        {INT_MIN, INT_MAX, -32768, 32767}, {INT_MAX, INT_MAX, 32767, 32767}, {INT_MAX, INT_MIN, 32767, 0},
        {INT_MIN, INT_MIN, -32768, 0},     {-32769, 32768, -32768, 32767},   {32768, -1, 32767, 0},
        {-32768, 32767, -32768, 32767},    {-5, 10, -5, 10},                 {INT_MIN + 1, 1, -32768, 1},
    };
    HWND p = top("P", WS_POPUP);
    HWND a = child(p, "A", 1);
    auto placeOf = [](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        if (HWND parent = GetParent(h)) MapWindowPoints(nullptr, parent, (LPPOINT)&r, 2);
        return r;
    };
    for (const Case& c : cases) {
        const std::string at = vaelmor::format("%d, %d", c.x, c.cx);
        const RECT want{c.left, c.left, c.left + c.width, c.left + c.width};
        for (HWND h : {p, a}) {
            ASSERT_TRUE(SetWindowPos(h, nullptr, c.x, c.x, c.cx, c.cx, SWP_NOZORDER | SWP_NOACTIVATE)) << at;
            const RECT got = placeOf(h);
            EXPECT_EQ(got.left, want.left) << at;
            EXPECT_EQ(got.right, want.right) << at;
            EXPECT_EQ(got.bottom, want.bottom) << at;
            ASSERT_TRUE(MoveWindow(h, 0, 0, 1, 1, FALSE));
            ASSERT_TRUE(MoveWindow(h, c.x, c.x, c.cx, c.cx, FALSE)) << at;
            EXPECT_EQ(placeOf(h).right, want.right) << at;
            // A rectangle whose width is past an int: CWnd's MoveWindow.
            CWnd* wnd = CWnd::FromHandle(h);
            const RECT far{c.x, c.x, c.x < 0 ? INT_MAX : INT_MIN, c.x < 0 ? INT_MAX : INT_MIN};
            wnd->MoveWindow(&far, FALSE);
            const RECT kept = placeOf(h);
            EXPECT_EQ(kept.left, want.left) << at;
            EXPECT_EQ(kept.right - kept.left, c.x < 0 ? 32767 : 0) << at;
            WINDOWPLACEMENT placement{};
            placement.length = sizeof placement;
            GetWindowPlacement(h, &placement);
            placement.rcNormalPosition = far;
            placement.showCmd = SW_SHOWNA;
            EXPECT_TRUE(SetWindowPlacement(h, &placement)) << at;
            EXPECT_EQ(placeOf(h).left, want.left) << at;
        }
        HWND made = CreateWindowExA(0, "VaelmorTestLogging", "M", WS_CHILD, c.x, c.x, c.cx, c.cx, p, nullptr, nullptr,
                                    nullptr);
        ASSERT_NE(made, nullptr) << at;
        // INT_MIN is CW_USEDEFAULT, which puts a child at 0, 0 with no size.
        const int left = c.x == CW_USEDEFAULT ? 0 : c.left, width = c.cx == CW_USEDEFAULT ? 0 : c.width;
        const RECT madeAt = placeOf(made);
        EXPECT_EQ(madeAt.left, left) << at;
        EXPECT_EQ(madeAt.right, left + width) << at;
        DestroyWindow(made);
    }

    // What a window's own WM_WINDOWPOSCHANGING makes of its place is held
    // too; the place it is offered is already in range.
    MoveWindow(a, 0, 0, 10, 10, FALSE);
    gFarOnChanging = true;
    SetWindowPos(a, nullptr, INT_MIN, INT_MAX, INT_MAX, INT_MIN, SWP_NOZORDER | SWP_NOACTIVATE);
    gFarOnChanging = false;
    EXPECT_EQ(gOffered.x, -32768);
    EXPECT_EQ(gOffered.y, 32767);
    EXPECT_EQ(gOffered.cx, 32767);
    EXPECT_EQ(gOffered.cy, 0);
    RECT r = placeOf(a);
    EXPECT_EQ(r.left, 32767);
    EXPECT_EQ(r.top, -32768);
    EXPECT_EQ(r.right, 32767 + 32767);
    EXPECT_EQ(r.bottom, -32768);

    // Children scrolled, and a child moved to another parent, stay in range.
    MoveWindow(a, 100, 100, 10, 10, FALSE);
    ScrollWindow(p, INT_MAX, INT_MIN, nullptr, nullptr);
    r = placeOf(a);
    EXPECT_EQ(r.left, 32767);
    EXPECT_EQ(r.top, -32768);
    EXPECT_EQ(r.right - r.left, 10);
    SetWindowPos(p, nullptr, -32768, -32768, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    HWND q = top("Q", WS_POPUP);
    SetWindowPos(q, nullptr, 32767, 32767, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    SetParent(a, q);
    r = placeOf(a);
    EXPECT_EQ(r.left, -32768);
    EXPECT_EQ(r.right - r.left, 10);

    // The frame and the caption dragged as far as an int goes.
    HWND framed = top("F", WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(ui::resize(framed, INT_MAX, INT_MIN));
    ASSERT_TRUE(ui::move(framed, INT_MAX, INT_MIN));
    GetWindowRect(framed, &r);
    EXPECT_EQ(r.left, 32767);
    EXPECT_EQ(r.top, -32768);

    // Points and rectangles of any int.
    MoveWindow(a, 32767, 32767, 10, 10, FALSE);
    POINT far{INT_MAX, INT_MIN};
    ClientToScreen(a, &far);
    EXPECT_EQ(far.x, INT_MAX);
    EXPECT_EQ(far.y, INT_MIN + 32767 + 32767);
    far = {INT_MIN, INT_MAX};
    ScreenToClient(a, &far);
    EXPECT_EQ(far.x, INT_MIN);
    EXPECT_EQ(far.y, INT_MAX - 32767 - 32767);
    POINT points[2] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
    MapWindowPoints(a, nullptr, points, 2);
    EXPECT_EQ(points[0].x, INT_MAX);
    EXPECT_EQ(points[1].y, INT_MIN + 32767 + 32767);
    RECT whole{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    ASSERT_TRUE(AdjustWindowRectEx(&whole, WS_OVERLAPPEDWINDOW, TRUE, WS_EX_CLIENTEDGE));
    EXPECT_EQ(whole.left, INT_MIN);
    EXPECT_EQ(whole.top, INT_MIN);
    EXPECT_EQ(whole.right, INT_MAX);
    EXPECT_EQ(whole.bottom, INT_MAX);
}
