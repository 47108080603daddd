// The window objects behind the handles of the window layer, and the state
// they share: the class table, the windows, focus, activation, capture, the
// message queue with its timers, and the hooks through which the MFC layer
// and the UI driver take part. Private to platform/afx.
#pragma once

#include <algorithm>
#include <climits>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vaelmor/afx/resources.h"
#include "vaelmor/codepage.h"
#include "vaelmor/afx/winwindow.h"

namespace vaelmor::user {

struct ClassRecord {
    std::string name;           // as registered; lookups ignore case
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cbWndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;
    ATOM atom = 0;
    bool system = false;        // a class of the system or the common controls
};

struct ScrollBarState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool enabled = true;
};

// What a control's window procedure keeps about its window.
struct ControlState {
    virtual ~ControlState() = default;
};

// What the dialog manager keeps about a dialog window.
struct DialogState {
    UINT templateId = 0;            // the resource id it was made from; 0 for none
    std::string templateName;       // the resource name when it has one
    std::string fontFace;           // the template font ("宋体")
    int fontPoints = 9;
    HFONT font = nullptr;           // the font given to the controls (WM_SETFONT)
    SIZE baseUnits{6, 12};          // pixels per 4 x 8 dialog units
    UINT defId = IDOK;              // DM_SETDEFID; the first default push button at creation
    bool hasDefId = true;
    bool ended = false;             // EndDialog was called
    INT_PTR result = 0;             // its result
    bool modal = false;             // run by DialogBox or CDialog::DoModal
    bool messageBox = false;        // a message box of ours
    DLGPROC dlgProc = nullptr;      // the dialog procedure of a Win32 dialog
    LRESULT msgResult = 0;          // DWLP_MSGRESULT
    LONG_PTR user = 0;              // DWLP_USER
    HWND savedFocus = nullptr;      // the control that had the focus when the dialog was deactivated
};

struct Window {
    HWND handle = nullptr;
    ClassRecord* cls = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;                // the control id of a child window
    HMENU menu = nullptr;           // the menu bar of a top-level window
    std::string text;               // the window text (GBK)
    HWND parent = nullptr;          // a child's parent
    HWND owner = nullptr;           // a top-level window's owner
    std::vector<HWND> children;     // z-order, top first: creation order, as the tab order
    RECT rect{};                    // parent client coordinates for a child, screen coordinates otherwise
    WNDPROC proc = nullptr;         // the window procedure, after any subclassing
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;          // GWLP_USERDATA
    std::vector<BYTE> extra;        // cbWndExtra bytes
    std::vector<std::pair<std::string, HANDLE>> props;
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    bool invalid = false;           // needs WM_PAINT
    bool erase = false;             // needs WM_ERASEBKGND first
    RECT invalidRect{};             // the part to repaint (client coordinates)
    bool redraw = true;             // WM_SETREDRAW
    bool everShown = false;
    ScrollBarState hbar, vbar;
    bool alive = true;              // false once WM_NCDESTROY has been sent
    bool destroying = false;        // DestroyWindow is running on it
    std::unique_ptr<ControlState> control;
    std::unique_ptr<DialogState> dialog;
    int paintRound = -1;            // the pump round it was last painted in

    bool isChild() const { return (style & WS_CHILD) != 0; }
};

// Window objects by handle. find gives null for a handle that is not (or no
// longer) a window; a destroyed window's object is kept until the outermost
// message call returns, so that a procedure that destroys its own window
// can still read it.
Window* find(HWND hwnd);
Window* findAny(HWND hwnd);                 // also dead ones not yet freed
std::vector<HWND> topLevelWindows();        // z-order, top first
void freeDeadWindows();

// A new handle value for a user object (window, menu, image list): never
// reused, so that a stale handle is never taken for another object.
uintptr_t newHandleValue();

// Class table.
ClassRecord* findClass(const char* nameOrAtom);
void registerSystemClass(const char* name, WNDPROC proc, UINT style, int cbWndExtra = 0);

// Geometry helpers.
//
// Windows keeps a window's place within 16 bits: SetWindowPos, MoveWindow,
// CreateWindowEx and the like take positions from -32768 to 32767 and sizes
// from 0 to 32767, whatever they are given. So the edges of every window,
// and their sums up a tree of windows, stay well inside an int; what a
// caller adds to them (a point to map, a rectangle to adjust) is summed in
// 64 bits and held to the range of an int.
constexpr long long kMinWindowPosition = -32768, kMaxWindowPosition = 32767, kMaxWindowExtent = 32767;
inline int windowPosition(long long v) { return (int)std::clamp(v, kMinWindowPosition, kMaxWindowPosition); }
inline int windowExtent(long long v) { return (int)std::clamp(v, 0LL, kMaxWindowExtent); }
inline int saturated(long long v) { return (int)std::clamp(v, (long long)INT_MIN, (long long)INT_MAX); }
// The rectangle of a window placed at x, y with the size cx, cy.
inline RECT windowPlace(long long x, long long y, long long cx, long long cy) {
    const int left = windowPosition(x), top = windowPosition(y);
    return {left, top, left + windowExtent(cx), top + windowExtent(cy)};
}
RECT nonClientInsets(const Window& w);      // left, top, right, bottom widths of the frame
RECT clientRectOf(const Window& w);         // in its own client coordinates (0, 0, cx, cy)
POINT clientOriginOnScreen(const Window& w);
RECT windowRectOnScreen(const Window& w);
HWND rootOf(HWND hwnd);                     // the top-level window a window belongs to
bool isVisibleOnScreen(const Window& w);    // it and its ancestors are visible

// Activation and the z-order of top-level windows.
void setActive(HWND hwnd);
void raiseTopLevel(HWND hwnd);
void reorderTopLevel(const std::vector<HWND>& raised);   // moves them to the top, in this order
// Marks a window and the children over the part for WM_PAINT.
void invalidateTree(Window& w, const RECT* part, bool erase);

// The metrics of the window frames (classic Windows).
int metric(int index);

// The message queue.
struct QueueState {
    std::deque<MSG> posted;
    bool quit = false;
    int quitCode = 0;
    DWORD round = 0;                // pumps so far: MSG.time of the messages
    POINT cursor{0, 0};             // the cursor in screen coordinates
    int sendDepth = 0;              // SendMessage calls in progress
};
QueueState& queue();

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    TIMERPROC proc;
    DWORD firedRound;               // the round it last fired in
};
std::vector<Timer>& timers();

// Input state: focus, activation, capture, keys held.
struct InputState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND foreground = nullptr;
    HWND capture = nullptr;
    HCURSOR cursor = nullptr;
    std::map<int, bool> keysDown;   // VK codes held by the UI driver
};
InputState& input();

// Sends a message to a window's procedure; 0 for a handle that is no window.
LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// A WM_COMMAND and a WM_NOTIFY from a control to its parent.
LRESULT notifyParentCommand(HWND control, UINT code);
LRESULT notifyParent(HWND control, NMHDR& header, UINT code);

// The hooks of the MFC layer: the window being created by a CWnd (attached
// before WM_NCCREATE), and the walk of PreTranslateMessage over the CWnd
// objects of a message's window and its parents.
using CreateHook = void (*)(HWND hwnd, void* context);
struct MfcHooks {
    CreateHook onCreate = nullptr;
    void* createContext = nullptr;      // set for one creation, then cleared
    BOOL (*preTranslate)(MSG* msg) = nullptr;
    bool (*hasObject)(HWND hwnd) = nullptr;
    void (*onDestroyed)(HWND hwnd) = nullptr;   // after WM_NCDESTROY
    void (*onIdle)() = nullptr;                 // at the end of a pump
};
MfcHooks& mfcHooks();

// Runs one message through the pre-translation of the MFC layer (or the
// dialog manager for a Win32 dialog), then translates and dispatches it.
void processMessage(MSG& msg);

// One pump of the queue: the posted messages, then each timer once, then
// WM_PAINT for the windows that need it.
void pumpOnce();

// The modal loop shared by DialogBox, CDialog::DoModal and message boxes:
// runs the UI driver's actions until the dialog ends. When the driver has
// nothing left the dialog is cancelled (noInputCommand IDCANCEL) or, for a
// message box, its default button is pressed, and ended for good if its
// handlers refuse.
INT_PTR runModalLoop(HWND dialog, UINT noInputCommand);

// The buttons of a message box of ours as it shows them (msgbox.cpp), in
// order; empty for any other window.
struct MessageBoxButton {
    int id;             // IDOK, IDYES, ...
    std::string text;   // as on the button, with its mnemonic ("是(&Y)")
    bool isDefault;     // the button Enter presses
};
std::vector<MessageBoxButton> messageBoxButtons(HWND box);

// Whether a window is one of the file dialogs or the folder browser
// (filedlg.cpp), which take the driver's "file" and "folder" answers.
bool isFileDialog(HWND window);
bool isFolderBrowser(HWND window);

// Dialogs made from resource tables (dialog_manager.cpp).
HWND createDialogWindow(HINSTANCE instance, const afx::DialogResource& resource, HWND parent, DLGPROC dlgProc,
                        LPARAM initParam, bool modal, void* mfcContext);

// The base units of a dialog font, pixels per 4 x 8 dialog units.
SIZE dialogBaseUnits(const std::string& face, int points);

// Text helpers.
std::string stripMnemonic(const std::string& text);
// Whether a person's name for a button or menu entry names this text: the
// text without its "&", and also without a mnemonic in brackets ("插座(&S)"
// is "插座"), a trailing "..." or an accelerator after a tab.
bool namesText(const std::string& text, const std::string& name);
bool equalNoCase(const std::string& a, const std::string& b);
int compareNoCase(const std::string& a, const std::string& b);   // ASCII letters folded, then byte order
bool startsWithNoCase(const std::string& text, const std::string& prefix);

// Copies text into a caller's buffer of size bytes, cut at a whole
// character, with a NUL; returns the bytes copied.
int copyText(const std::string& text, LPSTR buffer, int size);

}  // namespace vaelmor::user
