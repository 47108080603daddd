// The seams between the host's command line and the window layer.
//
// The host loop is single-threaded. At every input request, and whenever it
// waits for the next command, it
//   1. calls every message-pump hook, so that posted window messages run;
//   2. answers the pending request with cancel when the typed input holds an
//      Escape (a palette button sends WM_COPYDATA Esc Esc to the main
//      window); the rest of the typed input runs once the command has
//      unwound;
//   3. reads the next script line: a line that starts with "@" is a
//      UI-driver action, run at once through the handler registered for its
//      first word, and the loop goes back to 1;
//   4. takes any other line as the answer.
// While a modal dialog, a message box or a file dialog waits, its modal
// loop asks for the next action instead: in a script the next "@" line
// (any other line ends the window as if cancelled, or with a message
// box's default button); from a person at the terminal a line that the
// window takes as its answer (ui::answerPrompt, ui::answerLine), a line
// that is none being refused, never run as a command.
#pragma once

#include <functional>
#include <string>

#include "wintypes.h"

namespace vaelmor::host {

// Step 1: a hook the window layer registers to pump its message queue.
// Returns an id for removeMessagePumpHook.
int addMessagePumpHook(std::function<void()> hook);
void removeMessagePumpHook(int id);

// The handle sds_getmainhwnd gives. The window layer may put the handle of
// its own main-window object in its place, so that messages sent to the
// handle reach that object.
HWND mainWindowHandle();
void setMainWindowHandle(HWND window);
bool isMainWindow(HWND window);

// What a WM_COPYDATA message sent to the main window does: with dwData 1 the
// bytes (up to a NUL or the length) are typed on the command line, where an
// Escape (27) cancels the pending request and a carriage return is Enter.
// Returns TRUE when the host took the data.
LRESULT deliverCopyData(ULONG_PTR dwData, const void* bytes, DWORD length);

// Step 3: the handler of the script lines "@verb rest"; it gets "rest".
// A later registration of the same verb replaces the earlier one.
using UiAction = std::function<void(const std::string& arguments)>;
void registerUiAction(const std::string& verb, UiAction action);
void unregisterUiAction(const std::string& verb);

// Puts the window layer's pump, driver verbs and main window into the
// session. The window layer is there from the first session of a process;
// startSession calls this so that a later session in the same process has
// it too.
void installWindowLayer();

}  // namespace vaelmor::host
