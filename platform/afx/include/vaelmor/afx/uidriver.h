// The UI driver: what a person does with the windows, done by a test or a
// script. Every action sends the messages the person's action would send
// (a click is a button press and release on the control, typing is focus,
// characters and a Tab out of it), so that the suite's handlers run as they
// would for a person, and an action that a person could not do (a click on
// a disabled or hidden control, typing into a read-only edit) is refused.
//
// Actions are lines of text, as the "@" lines of a cadhost script give them
// (without the "@"):
//
//   window <id|title>        the window the next actions go to (default: the active one)
//   set <ctl> <text>         types the text into an edit or combo box, then tabs out
//   click <ctl>              presses and releases the mouse on a button (or any control)
//   dblclick <ctl> [item]    a double click, on an item of a list or tree when given
//   rclick <ctl> [item]      a right click (a context menu then takes a "menu" action)
//   check <ctl> / uncheck <ctl>
//   select <ctl> <item>      picks an item of a combo, list box, list control, tree or tab
//   toggle <ctl> <item>      Ctrl+click on an item of a list with several selections
//   column <list> <title>    clicks a column's heading in a list control (its title or "#n")
//   expand <tree> <item> / collapse <tree> <item>
//   spin <ctl> up|down [n]   clicks an arrow of a spin control
//   slider <ctl> <pos>       drags a slider to a position
//   hover <ctl>              moves the mouse onto the control's centre, no button held
//   press <ctl> / release    holds the left button down on a control; lets it go where the mouse is
//   key <key> [ctl]          presses a key (Enter, Esc, Tab, F1, Delete, Up, Down, a letter...)
//   enter / escape           the Enter and Escape keys
//   close                    the close box of the window
//   resize <cx> <cy> / move <x> <y>   drags the window's frame or caption (pixels)
//   menu <id|text>           chooses an entry of the popup menu that is open
//   msgbox <answer>          answers the message box: ok, cancel, yes, no, retry, ignore, abort
//   file <path> / file cancel   answers a file dialog; folder <path> answers a folder browser
//   png <file>               draws the window into a PNG file (a relative name
//                            in $VAELMOR_PNG_DIR when that is set)
//   print                    prints the window's controls and their states on the console
//   tooltip <ctl>            prints the text of the control's tooltip ("" when it has none)
//   wait [rounds]            pumps the message queue (timers fire once per round)
//   when <window> <action>   does the action once, as soon as the window (a title,
//                            the start of one, or a template id) shows: what a person
//                            does at a moment of a long job, such as 取消 when the
//                            progress window says "安装进度 [50%]"; looked at whenever
//                            the program looks at its message queue
//
// A control <ctl> is named by its id (1001, IDOK, IDCANCEL, IDYES, ...) or by
// its text ("确定"); an item <item> by its text, or "#n" for the item of index
// n; a tree item by its path of texts joined with "\".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vaelmor/afx/winwindow.h"

namespace vaelmor::ui {

using Action = std::function<void()>;

// Where the driver's actions come from once its own queue is empty: the
// rest of a cadhost script. A modal dialog, a message box, a menu and a
// file dialog take their actions from here while they wait; `waiting` is
// the window that waits (a dialog, or null for a message loop).
class ActionSource {
public:
    virtual ~ActionSource() = default;
    virtual bool next(Action& action, HWND waiting) = 0;
};

// Installs the source behind the queue (null removes it).
void setActionSource(ActionSource* source);

// A window that waits for a person (a modal dialog, a message box, a file
// dialog), as a person at the host's terminal answers it: the terminal
// shows answerPrompt and reads a line; an action line ("@...") is run,
// and any other line goes to answerLine, never to the command line.
//   answerPrompt    the prompt (GBK): a message box's buttons, what a file
//                   dialog takes, how to work a dialog; "" for a window
//                   that takes no typed line (a menu's owner, a message
//                   loop)
//   answerLine      the action a typed line means for the window: a message
//                   box's button named by its text, its mnemonic letter,
//                   its English name or its number (an empty line presses
//                   the default button, as Enter does); a file dialog's
//                   file name (Windows or Linux path) or "cancel". false,
//                   with a hint (GBK) of what the window takes, for a line
//                   that is no answer.
//   cautiousAnswer  the button of a message box that lets nothing go on as
//                   if agreed to (Cancel, else No, else Abort, else its
//                   default); 0 for another window
std::string answerPrompt(HWND waiting);
// Whether the console hears of dialogs as they show and hide: the caption
// and how to see and work it (@print, @close) when one shows, a line when
// it goes. The host's command line has it on, so that a person sees that
// a command opened a dialog; message boxes and file dialogs print their
// own texts instead. Off until asked for.
void setAnnounceDialogs(bool announce);
bool answerLine(HWND waiting, const std::string& line, Action& action, std::string& hint);
int cautiousAnswer(HWND box);

// The queue of actions for the windows that will wait: a test queues what
// the person will do, then calls the code that opens the dialog.
void queueAction(const std::string& line);
void queueAction(Action action);
void clearQueuedActions();
size_t queuedActions();

// Runs the next action (the queue first, then the source); false when
// there is none. Used by every loop that waits for the person.
bool runNextAction(HWND waiting);

// Runs one action line at once; false, with the reason in lastError()
// and on the console, when it cannot be done.
bool run(const std::string& line);
const std::string& lastError();

// The "when" actions: added by the verb, fired (each once, the first due
// one) whenever the program looks at its message queue (PeekMessage), and
// never while one of them runs.
void addTrigger(const std::string& window, const std::string& action);
void fireDueTriggers();
size_t pendingTriggers();
void clearTriggers();

// Registers a verb for action lines (platform libraries add theirs: the
// grid control's "cell"). The handler returns false with a message (GBK)
// when the action cannot be done. A listener hears about every verb, so
// that the host can offer it to its "@" lines.
using VerbHandler = std::function<bool(const std::string& arguments, std::string& error)>;
void registerVerb(const std::string& verb, VerbHandler handler);
std::vector<std::string> verbs();
void setVerbListener(std::function<void(const std::string& verb)> listener);

// Where the driver and the message boxes print (GBK text); by default the
// standard output, converted to UTF-8. The host sends it to its command line.
// Gives the console it replaces, so that a test that listens for a while
// can give the host's back.
std::function<void(const std::string& gbk)> setConsole(std::function<void(const std::string& gbk)> write);
void print(const std::string& gbk);

// What a refused action does besides printing its reason (the host marks
// its session failed).
void setFailureHandler(std::function<void(const std::string& gbk)> onFailure);
// Reports a failure of the run that is not an action's (a message box that
// strict mode finds unanswered): printed, then the failure handler.
void reportFailure(const std::string& gbk);

// Strict message boxes: a message box that no action answers fails the run
// (reportFailure) instead of taking its default button; it then ends with
// its most cautious button (Cancel, else No, else Abort, else its default),
// so that nothing goes on as if a person had agreed. Asked for by a test
// with setStrictMessageBoxes(true), or by the environment variable
// VAELMOR_STRICT_MSGBOX set to anything but "" or "0" (which a program
// started by a test inherits).
void setStrictMessageBoxes(bool strict);
bool strictMessageBoxes();

// Pumps the message queue once: posted messages, each timer once, painting.
void pumpMessages();

// The C++ side of the same actions, for tests. A dialog is found by its
// template id or its title; a control by id. Each returns false (with
// lastError()) when refused.
HWND findWindow(const std::string& titleOrId);
HWND findWindow(UINT templateId);
HWND targetWindow();                    // where actions go: "window", else the active window
void setTargetWindow(HWND window);      // null: back to the active window
HWND findControl(HWND window, const std::string& nameOrId);

bool setText(HWND control, const std::string& text);
bool click(HWND control);
bool doubleClick(HWND control, const std::string& item = "");
bool rightClick(HWND control, const std::string& item = "");
// A click on the heading of a list control's column, named by its title or
// "#n"; refused for a column that shows no width.
bool clickColumn(HWND list, const std::string& column);
bool check(HWND control, bool checked);
bool select(HWND control, const std::string& item);
bool toggle(HWND control, const std::string& item);
bool expand(HWND tree, const std::string& item, bool expanded);
bool spin(HWND control, bool up, int times = 1);
bool slide(HWND control, int position);
bool pressKey(HWND window, int virtualKey);
// The mouse moving: WM_MOUSEMOVE goes to the window that holds the
// capture, else to the enabled window under the point (WindowFromPoint),
// as Windows sends it, with MK_LBUTTON while press holds the button. When
// the capture is let go on the way, the window under the pointer hears the
// next move, as it would of a person's mouse moving on.
bool hover(HWND control);                       // onto its centre
bool moveMouse(HWND window, POINT client);      // onto a point of a window's client area
bool press(HWND control);                       // onto its centre, then the left button down
bool release();                                 // the left button up where the mouse is
bool close(HWND window);
bool resize(HWND window, int cx, int cy);
bool move(HWND window, int x, int y);
bool renderPng(HWND window, const std::string& linuxPath);
std::string describe(HWND window);      // the controls and their states, a line each (GBK)
// The text a person sees when the mouse rests on the control: the tool of
// a tooltip of its window that names the control, or a rectangle of its
// parent holding the control's centre; "" when none does (GBK).
std::string tooltipText(HWND control);

// How the driver acts on the items of a kind of control: a control class
// (the list and tree controls here, the grid control in its own library)
// registers what a person's select, Ctrl+click, double and right click on
// an item are, and how its state reads in describe().
enum class ItemClick { Select, Toggle, Double, Right };
struct ControlDriver {
    bool (*click)(HWND control, const std::string& item, ItemClick how, std::string& error) = nullptr;
    bool (*expand)(HWND control, const std::string& item, bool expanded, std::string& error) = nullptr;
    bool (*step)(HWND control, int amount, std::string& error) = nullptr;   // spin arrows, slider position
    std::string (*describe)(HWND control) = nullptr;
};
void registerControlDriver(const std::string& className, ControlDriver driver);

// The helpers a control driver acts with. clickAt posts a click (button
// down and up, or a double click, right button, Ctrl held) at a point of a
// window's client area, activating its window as a click would, and pumps
// the queue; false with an error when a person could not click there.
bool clickAt(HWND window, POINT client, bool right, bool twice, bool control, std::string& error);
bool canReach(HWND control, std::string& error);
// "#3" is index 3; anything else is not an index.
bool itemIndex(const std::string& item, int& index);

// The words of an action line, as every verb reads them. actionWord gives
// the first word of the text (a word in double quotes keeps its blanks)
// and leaves what follows it in rest; actionText gives the rest of a line
// as one text, without the double quotes around it that keep blanks at
// its ends.
std::string actionWord(const std::string& text, std::string& rest);
std::string actionText(const std::string& rest);

}  // namespace vaelmor::ui
